#include "presentation/keymap.h"

#include "core/game.h"

namespace vardelo {

int keycode(int qtkey, Qt::KeyboardModifiers modifiers) {
  switch (qtkey) {
    case Qt::Key_Left: case Qt::Key_4: return key::left;
    case Qt::Key_Up: case Qt::Key_8: return key::up;
    case Qt::Key_Right: case Qt::Key_6: return key::right;
    case Qt::Key_Down: case Qt::Key_2: return key::down;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_5: return key::enter;
    // Keypad 5 with NumLock off.
    case Qt::Key_Clear: return modifiers & Qt::KeypadModifier ? key::enter : 0;
    default: return 0;
  }
}

KeyCommand keycommand(int qtkey, Qt::KeyboardModifiers modifiers) {
  // The keypad's own flag says nothing about the command.
  const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
  const bool ctrl = m == Qt::ControlModifier, ctrlshift = m == (Qt::ControlModifier | Qt::ShiftModifier);
  switch (qtkey) {
    case Qt::Key_Backspace: return m == Qt::NoModifier ? KeyCommand::stepback : KeyCommand::none;
    case Qt::Key_Z: return ctrl ? KeyCommand::stepback : ctrlshift ? KeyCommand::stepforward : KeyCommand::none;
    case Qt::Key_Y: return ctrl ? KeyCommand::stepforward : KeyCommand::none;
    case Qt::Key_R: return m == Qt::NoModifier || m == Qt::ShiftModifier ? KeyCommand::retry : KeyCommand::none;
    case Qt::Key_U: return m == Qt::NoModifier || m == Qt::ShiftModifier ? KeyCommand::undo : KeyCommand::none;
    // Plus is shifted on most layouts, and "=" shares its key.
    case Qt::Key_Plus: case Qt::Key_Equal: return ctrl || ctrlshift ? KeyCommand::zoomin : KeyCommand::none;
    case Qt::Key_Minus: return ctrl ? KeyCommand::zoomout : KeyCommand::none;
    case Qt::Key_0: return ctrl ? KeyCommand::zoomreset : KeyCommand::none;
    case Qt::Key_L: return m == Qt::NoModifier || m == Qt::ShiftModifier ? KeyCommand::levels : KeyCommand::none;
    case Qt::Key_P: return m == Qt::NoModifier || m == Qt::ShiftModifier ? KeyCommand::pause : KeyCommand::none;
    case Qt::Key_F11: return m == Qt::NoModifier ? KeyCommand::fullscreen : KeyCommand::none;
    case Qt::Key_Escape: return m == Qt::NoModifier ? KeyCommand::leavefullscreen : KeyCommand::none;
    default: return KeyCommand::none;
  }
}

}  // namespace vardelo
