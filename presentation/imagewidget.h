#pragma once
// A widget that shows a retained picture at its top-left corner, pixel for
// pixel: on a high-DPI screen the whole-factor scaling stays unsmoothed, so
// the pixel art stays sharp.
#include <QImage>
#include <QWidget>
#include <functional>

namespace vardelo {

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent = nullptr);
  // The picture shown; set it anew or change it and call update().
  QImage& image() { return image_; }
  void setimage(const QImage& image);
  // A still picture that is not kept: `make` makes it anew for every paint,
  // from what it is made of, and it is let go again once painted. `first`,
  // when given, is the picture already made, for the first paint. Setting
  // an image ends this.
  void setsource(std::function<QImage()> make, QImage first = {});
  // What is shown: the image, or the source's picture made now.
  QImage picture() const;
  // Each picture pixel is shown as zoom x zoom pixels, never smoothed.
  void setzoom(int zoom);
  // A left press at this pixel of the picture, and its release.
  std::function<void(QPoint)> onpress;
  std::function<void(QPoint)> onrelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage image_;
  std::function<QImage()> make_;
  QImage first_;
  int zoom_ = 1;
};

}  // namespace vardelo
