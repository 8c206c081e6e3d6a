#pragma once
// The level window: the 30 x 25 board of 20-pixel cells with the margins of
// the grid overlay. A click places what the tools panel's `tool` says, a
// press on an object drags it, a release selects or drops.
#include <QColor>
#include <QWidget>
#include <optional>

#include "editor/dialogs.h"
#include "editor/editordocument.h"

class QTimer;

namespace vardelo {
class SpriteSheet;
}

namespace quillmap {

class ToolsPanel;

struct ObjectRef {
  Kind kind;
  int index;
  bool operator==(const ObjectRef&) const = default;
};

class Canvas : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBoardWidth = 600, kBoardHeight = 500;
  // The grid overlay's outer sizes of the canvas window.
  static constexpr QSize kGridSize{632, 546}, kPlainSize{605, 525};
  static const QColor kGray, kWhite, kBlack;

  Canvas(EditorDocument& doc, ToolsPanel& panel, Dialogs& dialogs,
         const vardelo::SpriteSheet& sprites, QWidget* parent = nullptr);

  void setbackground(const QColor& color);
  QColor background() const { return background_; }
  // Starts or stops `Timer1` and shows or hides the row numbers.
  void setgrid(bool on);
  QTimer* timer1() const { return timer1_; }

  // The object under a canvas point, the one drawn on top first.
  std::optional<ObjectRef> objectat(QPoint p) const;
  // Where an object covers the canvas (a text: its caption's box).
  QRect bounds(Kind k, const Item& item) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void place();
  void track(QPoint p);
  void drawitem(QPainter& painter, Kind k, const Item& item) const;
  QImage sprite(Kind k, const Item& item) const;

  EditorDocument& doc_;
  ToolsPanel& panel_;
  Dialogs& dialogs_;
  const vardelo::SpriteSheet& sprites_;
  QColor background_;
  QTimer* timer1_;
  QWidget* ynumbers_;
  std::optional<ObjectRef> dragging_;
  QPoint dragpoint_;
};

// Bold "Comic Sans MS" (with "Comic Neue" standing in) at `points`.
QFont textfont(double points);
// A colour value 0x00BBGGRR as a colour.
QColor fromcolorvalue(long value);

}  // namespace quillmap
