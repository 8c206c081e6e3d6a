#include "presentation/padmap.h"

#include <cstdlib>

namespace vardelo {

std::optional<PadKey> padkey(PadButton button, bool dialog) {
  if (dialog) {
    switch (button) {
      case PadButton::up: return PadKey{Qt::Key_Up};
      case PadButton::down: return PadKey{Qt::Key_Down};
      // Left and right go between the controls, as Tab does.
      case PadButton::left: return PadKey{Qt::Key_Backtab, Qt::ShiftModifier};
      case PadButton::right: return PadKey{Qt::Key_Tab};
      case PadButton::a: return PadKey{Qt::Key_Return};
      case PadButton::b: return PadKey{Qt::Key_Escape};
      default: return std::nullopt;
    }
  }
  switch (button) {
    case PadButton::up: return PadKey{Qt::Key_Up};
    case PadButton::down: return PadKey{Qt::Key_Down};
    case PadButton::left: return PadKey{Qt::Key_Left};
    case PadButton::right: return PadKey{Qt::Key_Right};
    case PadButton::a: return PadKey{Qt::Key_Return};
    case PadButton::b: return PadKey{Qt::Key_Backspace};
    case PadButton::y: return PadKey{Qt::Key_Y, Qt::ControlModifier};
    case PadButton::x: return PadKey{Qt::Key_H};
    case PadButton::start: return PadKey{Qt::Key_R};
    case PadButton::back: return PadKey{Qt::Key_L};
  }
  return std::nullopt;
}

std::optional<PadButton> stickdirection(int x, int y) {
  constexpr int kDeadZone = 16000;  // about half way out
  if (std::abs(x) < kDeadZone && std::abs(y) < kDeadZone) return std::nullopt;
  if (std::abs(x) >= std::abs(y)) return x < 0 ? PadButton::left : PadButton::right;
  return y < 0 ? PadButton::up : PadButton::down;
}

}  // namespace vardelo
