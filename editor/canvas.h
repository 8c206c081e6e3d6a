#pragma once
// The level window: the 30 x 25 board of 20-pixel cells with the margins of
// the grid overlay. A placing tool paints: a click places one object, a
// drag a line of them cell by cell, Shift+drag a rectangle (walls: its
// outline, with Ctrl its inside too). The right button (or the eraser)
// removes what it passes over; a right click on a text edits its caption.
// A placing tool always paints (a click on an object where it cannot place
// selects that object); the Pointer drags an object, and a release on the
// same cell selects it. Each gesture is one step.
#include <QColor>
#include <array>
#include <QWidget>
#include <optional>
#include <set>

#include "editor/dialogs.h"
#include "editor/history.h"
#include "editor/painting.h"
#include "editor/playback.h"

class QTimer;

namespace vardelo {
class SpriteSheet;
}

namespace quillmap {

class ToolsPanel;

class Canvas : public QWidget {
  Q_OBJECT

 public:
  // The grid overlay's outer sizes of the canvas window.
  static constexpr QSize kGridSize{632, 546}, kPlainSize{605, 525};
  // The canvas at zoom 1: the board with the margins of its numbers.
  static constexpr QSize kSize{630, 522};
  static constexpr std::array<double, 9> kZoomSteps{0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4};
  static const QColor kGray, kWhite, kBlack;

  Canvas(History& history, ToolsPanel& panel, Dialogs& dialogs,
         const vardelo::SpriteSheet& sprites, QWidget* parent = nullptr);

  // Everything drawn `zoom` times its size; points are read back in board
  // pixels, so that no rule knows about the zoom.
  void setzoom(double zoom);
  double zoom() const { return zoom_; }
  // One step of `kZoomSteps` in (1) or out (-1).
  void zoomstep(int steps);
  QPoint boardpoint(QPointF widget) const;

  void setbackground(const QColor& color);
  QColor background() const { return background_; }
  // Starts or stops the grid's redraw timer and shows or hides the row numbers.
  void setgrid(bool on);
  QTimer* gridtimer() const { return gridtimer_; }
  // Lines from buttons to their targets and between paired teleports, for
  // every object (the selected one always has them).
  void setlinks(bool on);
  bool links() const { return links_; }

  // While a solution plays back the canvas shows `scene` (and the
  // document's texts) in place of the document's objects; nothing can be
  // edited on it then, and a click or Esc asks for the playback to stop.
  void showscene(const std::vector<Piece>& scene);
  void endscene();
  bool showingscene() const { return scene_.has_value(); }

  // The next click on the canvas gives the button its target (a door for a
  // door button, a wall for a wall button); Esc cancels.
  void startpick(ObjectRef button);

  // A rectangle of cells chosen with the Pointer on empty floor: its
  // objects are moved by a drag or the arrow keys, deleted, copied, cut.
  std::optional<CellRect> region() const { return region_; }
  void setregion(std::optional<CellRect> r);
  Clip copy() const;
  bool deleteregion();
  // The clip with its top-left at the cell under the pointer (or the
  // region's corner), selected afterwards; false (and a word) if refused.
  bool paste(const Clip& clip);
  // The empty floor under the pointer filled with the placing tool's kind,
  // in one step (F).
  void fill();
  bool picking() const { return picking_.has_value(); }

  // The object under a canvas point, the one drawn on top first.
  std::optional<ObjectRef> objectat(QPoint p) const;
  // Where an object covers the canvas (a text: its caption's box, in the
  // game's font at the game's size).
  QRect bounds(Kind k, const Item& item) const;

 signals:
  void hovered(Cell cell);
  // A word for the status bar.
  void notice(const QString& text);
  void stopasked();
  void zoomed(double zoom);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  enum class Gesture { none, drag, paint, rectangle, erase, eraserectangle, select, moveregion };

  void track(QPoint p);
  // A typed caption without what the file cannot hold (with a word why).
  std::string keptcaption(const QString& typed);
  Cell cellat(QPoint p) const;
  void paintto(Cell c);
  void eraseto(Cell c);
  void finish(QPoint p);
  // An arrow key: the selected object one cell that way.
  void nudge(int dcol, int drow);
  void drawitem(QPainter& painter, Kind k, const Item& item) const;
  void drawlevel(QPainter& painter) const;
  void drawlinks(QPainter& painter) const;
  void drawgesture(QPainter& painter) const;
  QImage sprite(Kind k, const Item& item) const;
  QImage sprite(Look look) const;
  void drawscene(QPainter& painter) const;

  History& history_;
  const EditorDocument& doc_;
  ToolsPanel& panel_;
  Dialogs& dialogs_;
  const vardelo::SpriteSheet& sprites_;
  QColor background_;
  QTimer* gridtimer_;
  QWidget* rownumbers_;
  bool links_ = false;
  double zoom_ = 1;

  Gesture gesture_ = Gesture::none;
  Kind painting_ = Kind::wall;
  bool filled_ = false;
  std::optional<ObjectRef> dragging_;
  std::optional<ObjectRef> presshit_;  // the object under a painting press
  QPoint dragpoint_;
  Cell anchor_, last_;
  std::set<std::pair<int, int>> erased_;
  std::string refusal_;
  std::optional<std::vector<Piece>> scene_;
  std::optional<ObjectRef> picking_;
  std::optional<CellRect> region_;
  bool underpointer_ = false;  // the pointer is over the canvas
  bool shiftregion(int dcol, int drow);
  // Points `button` at `c` in one step; false (with a word why) when `c`
  // holds nothing the button works on.
  bool link(ObjectRef button, Cell c);
};

}  // namespace quillmap
