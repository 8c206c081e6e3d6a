// Platform keys to key handler codes: every typed move goes through the
// recorded arrow and Enter codes; the digit codes are never produced here.
#include <gtest/gtest.h>

#include "core/game.h"
#include "presentation/keymap.h"
#include "presentation/padmap.h"

using namespace vardelo;

TEST(KeyMap, MapsArrowsDigitsAndEnter) {
  struct Row {
    int qtkey;
    Qt::KeyboardModifiers mods;
    int code;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, pad = Qt::KeypadModifier;
  const Row rows[] = {
      {Qt::Key_Left, none, key::left},   {Qt::Key_Up, none, key::up},
      {Qt::Key_Right, none, key::right}, {Qt::Key_Down, none, key::down},
      {Qt::Key_Return, none, key::enter}, {Qt::Key_Enter, pad, key::enter},
      // Main-row digits and the keypad with NumLock on.
      {Qt::Key_2, none, key::down},  {Qt::Key_4, none, key::left},  {Qt::Key_6, none, key::right},
      {Qt::Key_8, none, key::up},    {Qt::Key_5, none, key::enter}, {Qt::Key_2, pad, key::down},
      {Qt::Key_4, pad, key::left},   {Qt::Key_6, pad, key::right},  {Qt::Key_8, pad, key::up},
      {Qt::Key_5, pad, key::enter},
      // The keypad with NumLock off.
      {Qt::Key_Down, pad, key::down}, {Qt::Key_Left, pad, key::left}, {Qt::Key_Right, pad, key::right},
      {Qt::Key_Up, pad, key::up},     {Qt::Key_Clear, pad, key::enter},
      // Keys the game does not use.
      {Qt::Key_1, none, 0}, {Qt::Key_3, none, 0}, {Qt::Key_7, none, 0}, {Qt::Key_9, none, 0},
      {Qt::Key_Space, none, 0}, {Qt::Key_Tab, none, 0}, {Qt::Key_Clear, none, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.qtkey);
    EXPECT_EQ(keycode(r.qtkey, r.mods), r.code);
  }
  for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) {
    const int c = keycode(k);
    EXPECT_TRUE(c < key::digit2 || c > key::digit8) << "a typed digit must not give its digit code";
  }
}

TEST(KeyMap, CommandsNeedTheirModifiers) {
  struct Row {
    int qtkey;
    Qt::KeyboardModifiers mods;
    KeyCommand command;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                              alt = Qt::AltModifier, pad = Qt::KeypadModifier;
  const Row rows[] = {
      {Qt::Key_Backspace, none, KeyCommand::stepback}, {Qt::Key_Z, ctrl, KeyCommand::stepback},
      {Qt::Key_Y, ctrl, KeyCommand::stepforward},      {Qt::Key_Z, ctrl | shift, KeyCommand::stepforward},
      {Qt::Key_R, none, KeyCommand::retry},            {Qt::Key_R, shift, KeyCommand::retry},
      {Qt::Key_U, none, KeyCommand::undo},             {Qt::Key_Plus, ctrl, KeyCommand::zoomin},
      {Qt::Key_Plus, ctrl | shift, KeyCommand::zoomin}, {Qt::Key_Equal, ctrl, KeyCommand::zoomin},
      {Qt::Key_Plus, ctrl | pad, KeyCommand::zoomin},  {Qt::Key_Minus, ctrl | pad, KeyCommand::zoomout},
      {Qt::Key_Minus, ctrl, KeyCommand::zoomout},      {Qt::Key_0, ctrl, KeyCommand::zoomreset},
      {Qt::Key_F11, none, KeyCommand::fullscreen},    {Qt::Key_Escape, none, KeyCommand::leavefullscreen},
      // Without their modifiers, or with others, they are nothing.
      {Qt::Key_Z, none, KeyCommand::none},   {Qt::Key_Y, none, KeyCommand::none},
      {Qt::Key_Z, alt, KeyCommand::none},    {Qt::Key_R, ctrl, KeyCommand::none},
      {Qt::Key_U, ctrl, KeyCommand::none},   {Qt::Key_Plus, none, KeyCommand::none},
      {Qt::Key_Minus, none, KeyCommand::none}, {Qt::Key_0, none, KeyCommand::none},
      {Qt::Key_Backspace, ctrl, KeyCommand::none}, {Qt::Key_Right, none, KeyCommand::none}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.qtkey);
    EXPECT_EQ(keycommand(r.qtkey, r.mods), r.command);
  }
  // A command key is never a key of the key handler.
  for (const Row& r : rows) {
    if (r.command != KeyCommand::none) {
      EXPECT_EQ(keycode(r.qtkey, r.mods), 0) << r.qtkey;
    }
  }

}

// A controller's buttons as keys: the game's commands in the game, lists,
// controls, choosing and closing in the game's own windows; the left stick
// steps once it leaves the middle.
TEST(PadMap, ButtonsAreTheKeysOfTheGameAndOfItsWindows) {
  using vardelo::PadButton;
  using vardelo::PadKey;
  struct Row {
    PadButton button;
    std::optional<PadKey> game, dialog;
  } rows[] = {
      {PadButton::up, PadKey{Qt::Key_Up}, PadKey{Qt::Key_Up}},
      {PadButton::left, PadKey{Qt::Key_Left}, PadKey{Qt::Key_Backtab, Qt::ShiftModifier}},
      {PadButton::right, PadKey{Qt::Key_Right}, PadKey{Qt::Key_Tab}},
      {PadButton::a, PadKey{Qt::Key_Return}, PadKey{Qt::Key_Return}},
      {PadButton::b, PadKey{Qt::Key_Backspace}, PadKey{Qt::Key_Escape}},
      {PadButton::y, PadKey{Qt::Key_Y, Qt::ControlModifier}, std::nullopt},
      {PadButton::x, PadKey{Qt::Key_H}, std::nullopt},
      {PadButton::start, PadKey{Qt::Key_R}, std::nullopt},
      {PadButton::back, PadKey{Qt::Key_L}, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.button));
    EXPECT_EQ(vardelo::padkey(r.button, false), r.game);
    EXPECT_EQ(vardelo::padkey(r.button, true), r.dialog);
  }
  // Each game key is a command or a step of the window's own keys.
  for (PadButton b : {PadButton::b, PadButton::y, PadButton::start, PadButton::back}) {
    const PadKey k = *vardelo::padkey(b, false);
    EXPECT_NE(vardelo::keycommand(k.key, k.modifiers), vardelo::KeyCommand::none) << static_cast<int>(b);
  }
  struct Stick {
    int x, y;
    std::optional<PadButton> direction;
  } sticks[] = {{0, 0, std::nullopt}, {15000, -15000, std::nullopt}, {32767, 100, PadButton::right},
                {-20000, 5000, PadButton::left}, {3000, -32768, PadButton::up}, {-100, 20000, PadButton::down}};
  for (const Stick& s : sticks) EXPECT_EQ(vardelo::stickdirection(s.x, s.y), s.direction) << s.x << "," << s.y;
}
