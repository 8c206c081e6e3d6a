#include "presentation/surface.h"

#include <QPainter>
#include <algorithm>

namespace vardelo {

namespace {

template <typename Op>
void transfer(QImage& dst, int x, int y, const QImage& src, Op op) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width(), x + src.width());
  const int y1 = std::min(dst.height(), y + src.height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    auto* d = reinterpret_cast<uint32_t*>(dst.scanLine(row)) + x0;
    const auto* s = reinterpret_cast<const uint32_t*>(src.constScanLine(row - y)) + (x0 - x);
    for (int n = x1 - x0; n > 0; --n, ++d, ++s) *d = op(*d, *s) | 0xff000000u;
  }
}

bool thirtytwobit(const QImage& img) {
  return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32;
}

}  // namespace

void blit(QImage& dst, int x, int y, const QImage& src, RasterOp op) {
  if (src.isNull() || dst.isNull()) return;
  if (!thirtytwobit(src)) {
    blit(dst, x, y, src.convertToFormat(QImage::Format_RGB32), op);
    return;
  }
  switch (op) {
    case RasterOp::srccopy: transfer(dst, x, y, src, [](uint32_t, uint32_t s) { return s; }); break;
    case RasterOp::mergepaint: transfer(dst, x, y, src, [](uint32_t d, uint32_t s) { return d | ~s; }); break;
    case RasterOp::srcand: transfer(dst, x, y, src, [](uint32_t d, uint32_t s) { return d & s; }); break;
    case RasterOp::srcpaint: transfer(dst, x, y, src, [](uint32_t d, uint32_t s) { return d | s; }); break;
  }
}

Surface::Surface(int width, int height, QColor background)
    : image_(width, height, QImage::Format_RGB32), background_(background) {
  clear();
}

void Surface::clear() {
  if (picture_.isNull()) {
    image_.fill(background_);
  } else {
    image_.fill(background_);
    vardelo::blit(image_, 0, 0, picture_, RasterOp::srccopy);
  }
}

void Surface::setbackground(const QImage& picture) { picture_ = picture.convertToFormat(QImage::Format_RGB32); }

void Surface::drawmasked(int x, int y, const QImage& mask, const QImage& sprite) {
  if (mask.isNull() || sprite.isNull()) return;
  blit(x, y, mask, RasterOp::mergepaint);
  blit(x, y, sprite, RasterOp::srcand);
}

void Surface::line(int x0, int y0, int x1, int y1, QColor colour) {
  QPainter p(&image_);
  p.setPen(colour);
  p.drawLine(x0, y0, x1, y1);
}

void drawtext(QImage& dst, int x, int y, const QString& text, const QFont& font, QColor colour) {
  if (dst.isNull()) return;
  QPainter p(&dst);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QRect(x, y, dst.width() + 1000, dst.height() + 1000), Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace vardelo
