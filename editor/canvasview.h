#pragma once
// The canvas in a scrolling view, with row and column numbers on the sides
// the canvas leaves free (above and to the left; the canvas itself numbers
// the board below and to the right), following the scroll and the zoom.
#include <QScrollArea>

namespace quillmap {

class Canvas;

class CanvasView : public QScrollArea {
  Q_OBJECT

 public:
  explicit CanvasView(Canvas* canvas, QWidget* parent = nullptr);

  Canvas* canvas() const { return canvas_; }
  // The numbers show with the grid, as the canvas's own do.
  void setrulers(bool on);
  bool rulers() const { return rulers_; }
  // The outer size that shows the whole canvas at its zoom.
  QSize wholesize() const;

  static constexpr int kLeftRuler = 20, kTopRuler = 16;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  void placerulers();

  Canvas* canvas_;
  QWidget *top_, *left_;
  bool rulers_ = true;
};

}  // namespace quillmap
