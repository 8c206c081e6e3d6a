#include "presentation/picturebutton.h"

#include <QPainter>

namespace vardelo {

PictureButton::PictureButton(int width, int height, QWidget* parent)
    : QAbstractButton(parent), face_(width, height) {
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(width, height);
}

void PictureButton::setzoom(int zoom) {
  zoom_ = zoom < 1 ? 1 : zoom;
  setFixedSize(face_.width() * zoom_, face_.height() * zoom_);
  update();
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(rect(), face_.image());
  if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 70));  // pressed in
  // A button reached by Tab shows it by a frame in the captions' colour.
  if (hasFocus()) {
    const int w = 2 * zoom_;
    p.setPen(QPen(QColor(255, 214, 90), w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(w / 2, w / 2, -(w + 1) / 2, -(w + 1) / 2));
  }
}

}  // namespace vardelo
