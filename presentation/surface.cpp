#include "presentation/surface.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "levelfile/board.h"

namespace vardelo {

namespace {

// The transfer loops are the hot path of every frame: rows are walked by
// stride (no per-row detach checks) and the pixel loops are simple enough
// for the compiler to vectorise.
template <typename Op>
void transfer(const Pixels& dst, int x, int y, const ConstPixels& src, Op op) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + src.width);
  const int y1 = std::min(dst.height, y + src.height);
  if (x0 >= x1 || y0 >= y1) return;
  const int n = x1 - x0;
  uint32_t* d = dst.bits + y0 * dst.stride + x0;
  const uint32_t* s = src.bits + (y0 - y) * src.stride + (x0 - x);
  for (int row = y0; row < y1; ++row, d += dst.stride, s += src.stride) op(d, s, n);
}

// The bitwise operations have a fixed-width form for the 20-pixel rows of the
// tiles, which the compiler unrolls into a few vector operations.
struct Copy {
  static uint32_t op(uint32_t, uint32_t s) { return s; }
};
struct MergePaint {
  static uint32_t op(uint32_t d, uint32_t s) { return d | ~s; }
};
struct And {
  static uint32_t op(uint32_t d, uint32_t s) { return d & s; }
};
struct Paint {
  static uint32_t op(uint32_t d, uint32_t s) { return d | s; }
};

template <typename Op>
void row(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
  if constexpr (std::is_same_v<Op, Copy>) {
    // The library's copy (wide vector moves) beats an inline loop even on
    // the 20-pixel rows, measured by bench/screen_bench.
    std::memcpy(d, s, static_cast<size_t>(n) * 4);
  } else if (n == levelfile::board::cellsize) {
    for (int i = 0; i < levelfile::board::cellsize; ++i) d[i] = Op::op(d[i], s[i]) | 0xff000000u;
  } else {
    for (int i = 0; i < n; ++i) d[i] = Op::op(d[i], s[i]) | 0xff000000u;
  }
}

bool thirtytwobit(const QImage& img) {
  return img.format() == QImage::Format_RGB32 || img.format() == QImage::Format_ARGB32;
}

}  // namespace

Pixels::Pixels(QImage& img) {
  if (img.isNull() || !thirtytwobit(img)) return;
  bits = reinterpret_cast<uint32_t*>(img.bits());
  width = img.width();
  height = img.height();
  stride = img.bytesPerLine() / 4;
}

ConstPixels::ConstPixels(const QImage& img) {
  if (img.isNull() || !thirtytwobit(img)) return;
  bits = reinterpret_cast<const uint32_t*>(img.constBits());
  width = img.width();
  height = img.height();
  stride = img.bytesPerLine() / 4;
}

void blit(const Pixels& dst, int x, int y, const ConstPixels& src, RasterOp op) {
  if (!dst.bits || !src.bits) return;
  switch (op) {
    case RasterOp::srccopy: transfer(dst, x, y, src, row<Copy>); break;
    case RasterOp::mergepaint: transfer(dst, x, y, src, row<MergePaint>); break;
    case RasterOp::srcand: transfer(dst, x, y, src, row<And>); break;
    case RasterOp::srcpaint: transfer(dst, x, y, src, row<Paint>); break;
  }
}

void drawmasked(const Pixels& dst, int x, int y, const ConstPixels& mask, const ConstPixels& sprite) {
  if (mask.null() || sprite.null()) return;
  blit(dst, x, y, mask, RasterOp::mergepaint);
  blit(dst, x, y, sprite, RasterOp::srcand);
}

namespace {

// A copy from an 8-bit picture, each pixel's colour looked up in its table.
void copyindexed(const Pixels& dst, int x, int y, const QImage& src) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(dst.width, x + src.width());
  const int y1 = std::min(dst.height, y + src.height());
  if (!dst.bits || x0 >= x1 || y0 >= y1) return;
  QList<QRgb> table = src.colorTable();
  table.resize(256, 0);
  for (QRgb& c : table) c |= 0xff000000u;
  const QRgb* colour = table.constData();
  for (int row = y0; row < y1; ++row) {
    const uchar* s = src.constScanLine(row - y) + (x0 - x);
    uint32_t* d = dst.bits + row * dst.stride;
    for (int col = x0; col < x1; ++col) d[col] = colour[*s++];
  }
}

}  // namespace

void blit(QImage& dst, int x, int y, const QImage& src, RasterOp op) {
  if (src.isNull() || dst.isNull()) return;
  if (src.format() == QImage::Format_Indexed8 && op == RasterOp::srccopy) {
    copyindexed(Pixels(dst), x, y, src);
    return;
  }
  if (!thirtytwobit(src)) {
    blit(dst, x, y, src.convertToFormat(QImage::Format_RGB32), op);
    return;
  }
  blit(Pixels(dst), x, y, ConstPixels(src), op);
}

Surface::Surface(int width, int height, QColor background) : width_(width), height_(height), background_(background) {}

QImage& Surface::made() const {
  if (image_.isNull() && width_ > 0 && height_ > 0) {
    image_ = QImage(width_, height_, QImage::Format_RGB32);
    paintbackground();
  }
  return image_;
}

void Surface::paintbackground() const {
  image_.fill(background_);
  if (!picture_.isNull()) vardelo::blit(image_, 0, 0, picture_, RasterOp::srccopy);
}

// A surface not made yet shows its background when it is.
void Surface::clear() {
  if (!image_.isNull()) paintbackground();
}

void Surface::setbackground(const QImage& picture) { picture_ = picture.convertToFormat(QImage::Format_RGB32); }

void Surface::drawmasked(int x, int y, const QImage& mask, const QImage& sprite) {
  if (mask.isNull() || sprite.isNull()) return;
  blit(x, y, mask, RasterOp::mergepaint);
  blit(x, y, sprite, RasterOp::srcand);
}

void Surface::line(int x0, int y0, int x1, int y1, QColor colour) {
  QPainter p(&image());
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
