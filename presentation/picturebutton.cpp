#include "presentation/picturebutton.h"

#include <QPainter>

namespace vardelo {

PictureButton::PictureButton(int width, int height, QWidget* parent)
    : QAbstractButton(parent), face_(width, height) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(width, height);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, face_.image());
  if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 70));  // pressed in
}

}  // namespace vardelo
