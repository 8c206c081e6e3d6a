#pragma once
// The faces of the chooser's and the browser's buttons and text lines, made
// from the game's one button picture at any size, with their captions.
#include <QColor>
#include <QImage>
#include <QString>

namespace vardelo {

class PictureButton;

// The picture's frame kept at its corners and edges, its inside repeated to
// fill a face of `width` x `height`.
QImage stretchedface(const QImage& picture, int width, int height);

// Caption colours of an enabled and a disabled button.
inline const QColor kCaptionOn{0x80, 0xff, 0xff};  // light cyan
inline const QColor kCaptionOff{0, 0, 0};
// The text of the lines on a face.
inline const QColor kLineText{232, 236, 255};

// The button's face anew with its caption at (x, y) (x < 0 centres it), in
// the colour of its enabled state. The caption is also the button's text.
void paintbutton(PictureButton& button, const QImage& face, const QString& caption, int x, int y);

}  // namespace vardelo

#include "presentation/imagewidget.h"

namespace vardelo {

// A line of text on a face of its own, cleared to the face at every print.
class FaceLine : public ImageWidget {
 public:
  FaceLine(const QImage& face, QWidget* parent = nullptr);
  void print(const QString& text, int x, int y);
  const QString& text() const { return text_; }

 private:
  QImage face_;
  QString text_;
};

}  // namespace vardelo
