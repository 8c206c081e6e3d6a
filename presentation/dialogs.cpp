#include "presentation/dialogs.h"

#include <QMessageBox>
#include <QStyle>

namespace vardelo {

void zoommessagebox(QMessageBox& box, int zoom) {
  if (zoom <= 1) return;
  QFont font = box.font();
  if (font.pixelSize() > 0)
    font.setPixelSize(font.pixelSize() * zoom);
  else
    font.setPointSizeF(font.pointSizeF() * zoom);
  box.setFont(font);
  // The icon grows with the text, drawn anew at its size rather than blown up.
  QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
  if (box.icon() == QMessageBox::Question) icon = QStyle::SP_MessageBoxQuestion;
  if (box.icon() == QMessageBox::Warning) icon = QStyle::SP_MessageBoxWarning;
  if (box.icon() == QMessageBox::Critical) icon = QStyle::SP_MessageBoxCritical;
  if (box.icon() != QMessageBox::NoIcon) {
    const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box) * zoom;
    box.setIconPixmap(box.style()->standardIcon(icon, nullptr, &box).pixmap(side, side));
  }
}

void MessageBoxDialogs::message(const QString& text) {
  QMessageBox box(QMessageBox::Information, "Vardelo", text, QMessageBox::Ok, parent_);
  zoommessagebox(box, zoom_ ? *zoom_ : 1);
  box.exec();
}

bool MessageBoxDialogs::ask(const QString& text) {
  QMessageBox box(QMessageBox::Question, "Vardelo", text, QMessageBox::Yes | QMessageBox::No, parent_);
  box.setDefaultButton(QMessageBox::No);
  zoommessagebox(box, zoom_ ? *zoom_ : 1);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace vardelo
