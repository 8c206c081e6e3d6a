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

}  // namespace vardelo
