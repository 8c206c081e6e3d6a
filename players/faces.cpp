#include "players/faces.h"

#include <QFontMetrics>

#include "presentation/gamefont.h"
#include "presentation/picturebutton.h"

namespace vardelo {

namespace {

constexpr int kFrame = 4;  // the bevel of the button picture

// A destination coordinate mapped into the source: the frame as it stands,
// the inside repeated.
int sourceof(int at, int size, int sourcesize) {
  if (sourcesize <= 2 * kFrame) return std::min(at, sourcesize - 1);
  if (at < kFrame) return at;
  if (at >= size - kFrame) return sourcesize - (size - at);
  return kFrame + (at - kFrame) % (sourcesize - 2 * kFrame);
}

}  // namespace

QImage stretchedface(const QImage& picture, int width, int height) {
  QImage face(width, height, QImage::Format_RGB32);
  if (picture.isNull()) {
    face.fill(QColor(0xe0, 0xe0, 0xe0));  // the faces' light grey
    return face;
  }
  const QImage src = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(sourceof(y, height, src.height())));
    auto* out = reinterpret_cast<QRgb*>(face.scanLine(y));
    for (int x = 0; x < width; ++x) out[x] = in[sourceof(x, width, src.width())];
  }
  return face;
}

void paintbutton(PictureButton& button, const QImage& face, const QString& caption, int x, int y) {
  Surface& f = button.face();
  f.blit(0, 0, face, RasterOp::srccopy);
  const QFont font = gamefont(14.25);
  if (x < 0) x = std::max(0, (f.width() - QFontMetrics(font).horizontalAdvance(caption)) / 2);
  // Enabled as far as the button itself goes: a disabled window around it
  // does not turn its caption black.
  const bool on = button.isEnabledTo(button.window());
  f.text(x, y, caption, font, on ? kCaptionOn : kCaptionOff);
  button.setText(caption);
  button.update();
}

}  // namespace vardelo

namespace vardelo {

FaceLine::FaceLine(const QImage& face, QWidget* parent) : ImageWidget(parent), face_(face) {
  setFixedSize(face.size());
  setimage(face_);
}

void FaceLine::print(const QString& text, int x, int y) {
  if (text == text_ && !image().isNull()) return;
  text_ = text;
  QImage img = face_;
  drawtext(img, x, y, text, gamefont(9.75, true), kLineText);
  setimage(img);
}

}  // namespace vardelo
