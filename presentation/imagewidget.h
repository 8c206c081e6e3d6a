#pragma once
// A widget that shows a retained picture at its top-left corner, pixel for
// pixel: on a high-DPI screen the whole-factor scaling stays unsmoothed, so
// the pixel art stays sharp.
#include <QImage>
#include <QWidget>

namespace vardelo {

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent = nullptr);
  // The picture shown; set it anew or change it and call update().
  QImage& image() { return image_; }
  void setimage(const QImage& image);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
};

}  // namespace vardelo
