// Platform keys to key handler codes: every typed move goes through the
// recorded arrow and Enter codes; the digit codes are never produced here.
#include <gtest/gtest.h>

#include "core/game.h"
#include "presentation/keymap.h"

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
