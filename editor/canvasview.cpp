#include "editor/canvasview.h"

#include <QPainter>
#include <QScrollBar>

#include "editor/canvas.h"

namespace quillmap {
namespace {

// One side's numbers: columns along the top or rows down the left.
class Ruler : public QWidget {
 public:
  Ruler(Canvas* canvas, Qt::Orientation along, QWidget* parent)
      : QWidget(parent), canvas_(canvas), along_(along) {
    setObjectName(along == Qt::Horizontal ? "columnruler" : "rowruler");
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    p.setPen(palette().windowText().color());
    // Where the canvas stands in the view, scrolled and zoomed.
    const QPoint at = canvas_->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    const double cell = board::cellsize * canvas_->zoom();
    const int count = along_ == Qt::Horizontal ? board::columns : board::rows;
    for (int i = 0; i < count; ++i) {
      const QRectF box = along_ == Qt::Horizontal
                             ? QRectF(at.x() + i * cell, 0, cell, height())
                             : QRectF(0, at.y() + i * cell, width() - 3, cell);
      p.drawText(box,
                 (along_ == Qt::Horizontal ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter,
                 QString::number(i));
    }
  }

 private:
  Canvas* canvas_;
  Qt::Orientation along_;
};

}  // namespace

CanvasView::CanvasView(Canvas* canvas, QWidget* parent) : QScrollArea(parent), canvas_(canvas) {
  setObjectName("canvasview");
  setWindowTitle(canvas->windowTitle());
  setWidget(canvas);
  setWidgetResizable(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFrameShape(QFrame::NoFrame);
  top_ = new Ruler(canvas, Qt::Horizontal, this);
  left_ = new Ruler(canvas, Qt::Vertical, this);
  setrulers(true);
  connect(canvas, &Canvas::zoomed, this, [this] {
    top_->update();
    left_->update();
  });
}

void CanvasView::setrulers(bool on) {
  rulers_ = on;
  setViewportMargins(on ? kLeftRuler : 0, on ? kTopRuler : 0, 0, 0);
  top_->setVisible(on);
  left_->setVisible(on);
  placerulers();
}

QSize CanvasView::wholesize() const {
  const QMargins m = viewportMargins();
  return canvas_->size() +
         QSize(m.left() + m.right() + 2 * frameWidth(), m.top() + m.bottom() + 2 * frameWidth());
}

void CanvasView::placerulers() {
  const QRect vp = viewport()->geometry();
  top_->setGeometry(vp.left(), vp.top() - kTopRuler, vp.width(), kTopRuler);
  left_->setGeometry(vp.left() - kLeftRuler, vp.top(), kLeftRuler, vp.height());
  top_->update();
  left_->update();
}

void CanvasView::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  placerulers();
}

void CanvasView::scrollContentsBy(int dx, int dy) {
  QScrollArea::scrollContentsBy(dx, dy);
  top_->update();
  left_->update();
}

}  // namespace quillmap
