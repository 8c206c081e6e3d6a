#include "presentation/imagewidget.h"

#include <algorithm>
#include <utility>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vardelo {

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void ImageWidget::setimage(const QImage& image) {
  image_ = image;
  make_ = nullptr;
  first_ = QImage();
  update();
}

void ImageWidget::setsource(std::function<QImage()> make, QImage first) {
  image_ = QImage();
  make_ = std::move(make);
  first_ = std::move(first);
  update();
}

QImage ImageWidget::picture() const {
  if (!make_) return image_;
  return first_.isNull() ? make_() : first_;
}

void ImageWidget::setzoom(int zoom) {
  zoom_ = std::max(zoom, 1);
  update();
}

// The picture is painted in bands of a few thousand pixels: Qt's raster
// engine hands a larger transfer to a pool of threads, which costs more
// than the copy itself and keeps the threads and their memory alive.
void ImageWidget::paintEvent(QPaintEvent* event) {
  QImage made;
  if (make_) made = first_.isNull() ? make_() : std::exchange(first_, QImage());
  const QImage& image = make_ ? made : image_;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Only the part to repaint, from the picture pixels it covers.
  const QRect area = event->rect();
  const QRect source =
      QRect(area.x() / zoom_, area.y() / zoom_, area.width() / zoom_ + 2, area.height() / zoom_ + 2).intersected(image.rect());
  if (source.isEmpty()) return;
  const int band = std::max(1, 8191 / (source.width() * zoom_ * zoom_));
  for (int y = source.top(); y <= source.bottom(); y += band) {
    const QRect part(source.left(), y, source.width(), std::min(band, source.bottom() + 1 - y));
    if (zoom_ == 1)
      p.drawImage(part.topLeft(), image, part);
    else
      p.drawImage(QRect(part.topLeft() * zoom_, part.size() * zoom_), image, part);
  }
}

void ImageWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onpress) {
    const QPoint at = event->position().toPoint();
    onpress(QPoint(at.x() / zoom_, at.y() / zoom_));
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && onrelease) {
    const QPoint at = event->position().toPoint();
    onrelease(QPoint(at.x() / zoom_, at.y() / zoom_));
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace vardelo
