#pragma once
// A push button that shows only its retained face picture; the captions are
// printed into that picture by the button panel's repaint.
#include <QAbstractButton>

#include "presentation/surface.h"

namespace vardelo {

class PictureButton : public QAbstractButton {
 public:
  // Without the keyboard's focus unless given it (the game window's panel
  // leaves every key to the game); a button that has it is framed.
  PictureButton(int width, int height, QWidget* parent = nullptr);
  Surface& face() { return face_; }
  QSize sizeHint() const override { return {face_.width() * zoom_, face_.height() * zoom_}; }
  // The face shown zoom times its size, never smoothed.
  void setzoom(int zoom);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Surface face_;
  int zoom_ = 1;
};

}  // namespace vardelo
