#include "presentation/imagewidget.h"

#include <QPainter>

namespace vardelo {

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void ImageWidget::setimage(const QImage& image) {
  image_ = image;
  update();
}

void ImageWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(0, 0, image_);
}

}  // namespace vardelo
