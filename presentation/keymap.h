#pragma once
// Platform keys to the key handler's codes. The direction digits of the
// main row and the keypad act as the arrows and 5 as Enter, so that every
// move a player types is recorded and a stored solution always replays; the
// digit codes themselves come only from posted keys (playback and the
// language switch), which move without recording.
#include <Qt>

namespace vardelo {

// The code for the key handler, or 0 for a key the game does not use.
int keycode(int qtkey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The keys of the window's own commands.
enum class KeyCommand {
  none,
  stepback,     // Backspace, Ctrl+Z
  stepforward,  // Ctrl+Y, Ctrl+Shift+Z
  retry,        // R: the Retry button
  undo,         // U: the Undo button
  zoomin,       // Ctrl+Plus (Ctrl+= on keyboards without a plus key)
  zoomout,      // Ctrl+Minus
  zoomreset,    // Ctrl+0
  fullscreen,   // F11
  leavefullscreen,  // Escape: the information page closed, or full screen left
  pause,        // P: the field hidden and the time limit standing
  levels,       // L: the Levels button
};
KeyCommand keycommand(int qtkey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace vardelo
