#include "presentation/gamefont.h"

#include <cmath>

namespace vardelo {

QFont gamefont(double points, bool bold) {
  static const bool substituted = [] {
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    return true;
  }();
  (void)substituted;
  QFont font("Comic Sans MS");
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
  font.setBold(bold);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

}  // namespace vardelo
