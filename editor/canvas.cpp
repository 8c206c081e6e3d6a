#include "editor/canvas.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "editor/fieldrules.h"
#include "editor/toolspanel.h"
#include "presentation/gamefont.h"
#include "presentation/spritesheet.h"

namespace quillmap {

const QColor Canvas::kGray{224, 224, 224};
const QColor Canvas::kWhite{244, 244, 244};
const QColor Canvas::kBlack{0, 0, 0};

namespace {

constexpr int kCell = board::cellsize;

const QColor kGridLine(125, 125, 125);
const QColor kSelection(0, 120, 255);
// A box or the player over a button, a teleport or an exit lets it show.
constexpr double kSeeThrough = 0.6;

QColor numbercolor(const QColor& background) {
  return background == Canvas::kBlack ? Qt::white : Qt::black;
}

QPointF centre(Cell c) { return QPointF(kCell * c.col + kCell / 2.0, kCell * c.row + kCell / 2.0); }
QPointF centre(const Item& item) { return QPointF(item.x + kCell / 2.0, item.y + kCell / 2.0); }

constexpr int kRowNumbersWidth = 28;

// The row numbers at the board's right edge, one beside each row.
class RowNumbers : public QWidget {
 public:
  explicit RowNumbers(QWidget* parent) : QWidget(parent) {
    setObjectName("rownumbers");
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QColor color = Qt::black;
  double zoom = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.scale(zoom, zoom);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(12);
    p.setFont(f);
    p.setPen(color);
    for (int r = 0; r < board::rows; ++r)
      p.drawText(QRect(0, r * kCell, kRowNumbersWidth, kCell), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::number(r));
  }
};

// Pictures with a mask show the canvas through the mask's white pixels.
QImage masked(const QImage& picture, const QImage& mask) {
  if (mask.isNull() || mask.size() != picture.size()) return picture;
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (qGray(mask.pixel(x, y)) > 128) out.setPixel(x, y, qRgba(0, 0, 0, 0));
  return out;
}

QString stepname(const char* verb, Kind k) {
  return QStringLiteral("%1 %2").arg(verb, kindname(k));
}

}  // namespace

Canvas::Canvas(History& history, ToolsPanel& panel, Dialogs& dialogs,
               const vardelo::SpriteSheet& sprites, QWidget* parent)
    : QWidget(parent), history_(history), doc_(history.document()), panel_(panel),
      dialogs_(dialogs), sprites_(sprites), background_(kGray) {
  setObjectName("canvas");
  setFixedSize(kSize);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  gridtimer_ = new QTimer(this);
  gridtimer_->setObjectName("gridtimer");
  gridtimer_->setInterval(200);
  connect(gridtimer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  rownumbers_ = new RowNumbers(this);
  rownumbers_->setGeometry(board::width + 1, 0, kRowNumbersWidth, board::height);
  rownumbers_->hide();
}

void Canvas::setzoom(double zoom) {
  zoom_ = std::clamp(zoom, kZoomSteps.front(), kZoomSteps.back());
  setFixedSize(QSize(static_cast<int>(std::lround(kSize.width() * zoom_)),
                     static_cast<int>(std::lround(kSize.height() * zoom_))));
  static_cast<RowNumbers*>(rownumbers_)->zoom = zoom_;
  rownumbers_->setGeometry(static_cast<int>((board::width + 1) * zoom_), 0,
                           static_cast<int>(std::ceil(kRowNumbersWidth * zoom_)),
                           static_cast<int>(std::ceil(board::height * zoom_)));
  update();
  emit zoomed(zoom_);
}

void Canvas::zoomstep(int steps) {
  // The next step of the table up or down from the zoom now.
  auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ + 1e-9);
  auto prev = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), zoom_ - 1e-9);
  if (steps > 0 && next != kZoomSteps.end()) setzoom(*next);
  if (steps < 0 && prev != kZoomSteps.begin()) setzoom(*(prev - 1));
}

QPoint Canvas::boardpoint(QPointF widget) const {
  return QPoint(static_cast<int>(std::floor(widget.x() / zoom_)),
                static_cast<int>(std::floor(widget.y() / zoom_)));
}

void Canvas::wheelEvent(QWheelEvent* e) {
  // Ctrl+wheel zooms; the wheel alone scrolls the view around the canvas.
  if (!(e->modifiers() & Qt::ControlModifier)) {
    e->ignore();
    return;
  }
  const int steps = e->angleDelta().y() > 0 ? 1 : e->angleDelta().y() < 0 ? -1 : 0;
  if (steps != 0) zoomstep(steps);
  e->accept();
}

void Canvas::setbackground(const QColor& color) {
  background_ = color;
  static_cast<RowNumbers*>(rownumbers_)->color = numbercolor(color);
  rownumbers_->update();
  update();
}

void Canvas::setgrid(bool on) {
  if (on)
    gridtimer_->start();
  else
    gridtimer_->stop();
  rownumbers_->setVisible(on);
  update();
}

void Canvas::setlinks(bool on) {
  links_ = on;
  update();
}

QImage Canvas::sprite(Kind k, const Item& item) const {
  const int style = item.sprite == 2 ? 2 : 1;
  switch (k) {
    case Kind::wall: return sprites_.image("wall", style);
    case Kind::water: return sprites_.image("water", 0);
    case Kind::box: return sprites_.image("box1");
    case Kind::boxplace: return sprites_.image("boxplace", 0);
    case Kind::hole: return sprites_.image("hole1");
    case Kind::dbutton: return masked(sprites_.image("dbutton1"), sprites_.image("dbutton1m"));
    case Kind::wbutton: return masked(sprites_.image("wbutton1"), sprites_.image("wbutton1m"));
    case Kind::teleport:
      return masked(sprites_.image("teleport", 0), sprites_.image("teleportm", 0));
    case Kind::exit: return sprites_.image("exit", style);
    case Kind::door: return sprites_.image("door", style);
    case Kind::player: return masked(sprites_.image("playerdown"), sprites_.image("playermask"));
    case Kind::text: break;
  }
  return QImage();
}

QImage Canvas::sprite(Look look) const {
  auto withmask = [this](const char* name, int index, const char* mask, int maskindex) {
    return masked(sprites_.image(name, index), sprites_.image(mask, maskindex));
  };
  switch (look) {
    case Look::wall1: return sprites_.image("wall", 1);
    case Look::wall2: return sprites_.image("wall", 2);
    case Look::blownwall: return sprites_.image("explosionmark");
    case Look::water: return sprites_.image("water", 0);
    case Look::sunkbox: return sprites_.image("box1blue");
    case Look::boxplace: return sprites_.image("boxplace", 0);
    case Look::hole: case Look::filledhole: return sprites_.image("hole1");
    case Look::door1: return sprites_.image("door", 1);
    case Look::door2: return sprites_.image("door", 2);
    case Look::door1open: return withmask("dooropen", 1, "doorm", 1);
    case Look::door2open: return withmask("dooropen", 2, "doorm", 2);
    case Look::dbutton: return withmask("dbutton1", 0, "dbutton1m", 0);
    case Look::dbuttondown: return withmask("dbutton1pressed", 0, "dbutton1m", 0);
    case Look::wbutton: return withmask("wbutton1", 0, "wbutton1m", 0);
    case Look::wbuttondown: return withmask("wbutton1pressed", 0, "wbutton1m", 0);
    case Look::teleport: return withmask("teleport", 0, "teleportm", 0);
    case Look::exit1: return sprites_.image("exit", 1);
    case Look::exit2: return sprites_.image("exit", 2);
    case Look::box: return sprites_.image("box1");
    case Look::boxonplace: return sprites_.image("box1green");
    case Look::playerdown: return withmask("playerdown", 0, "playermask", 0);
    case Look::playerleft: return withmask("playerleft", 0, "playermask", 0);
    case Look::playerright: return withmask("playerright", 0, "playermask", 0);
    case Look::playerup: return withmask("playerup", 0, "playermask", 0);
    case Look::playerwater: return withmask("playerwater", 0, "playermask", 0);
  }
  return QImage();
}

void Canvas::startpick(ObjectRef button) {
  if (button.kind != Kind::dbutton && button.kind != Kind::wbutton) return;
  picking_ = button;
  setCursor(Qt::CrossCursor);
  setFocus();
  emit notice(QStringLiteral("Click the %1 that %2 %3 works on (Esc leaves it for later).")
                  .arg(button.kind == Kind::dbutton ? "door" : "wall")
                  .arg(QString(kindname(button.kind)).toLower())
                  .arg(button.index));
}

void Canvas::setregion(std::optional<CellRect> r) {
  region_ = r;
  update();
}

Clip Canvas::copy() const {
  if (region_) return copyregion(doc_, *region_);
  // Without a rectangle, the selected object alone.
  if (const Item* item = doc_.selected())
    return copyregion(doc_, CellRect::between(cellof(*item), cellof(*item)));
  return {};
}

bool Canvas::deleteregion() {
  if (!region_) return false;
  const CellRect r = *region_;
  history_.edit(QStringLiteral("Delete rectangle"),
                [r](EditorDocument& d) { eraserectangle(d, r.first, r.last); });
  return true;
}

bool Canvas::paste(const Clip& clip) {
  if (clip.empty()) {
    emit notice(
        QStringLiteral("Nothing to paste: copy a rectangle (Pointer drag on the floor) first."));
    return false;
  }
  const Cell at = underpointer_ ? panel_.cursorcell() : region_ ? region_->first : Cell{0, 0};
  std::string why;
  bool done = false;
  history_.edit(QStringLiteral("Paste"),
                [&](EditorDocument& d) { done = pasteclip(d, clip, at, why); });
  if (!done) {
    emit notice(QStringLiteral("Not pasted: %1.").arg(QString::fromStdString(why)));
    return false;
  }
  setregion(CellRect{at, Cell{at.col + clip.width - 1, at.row + clip.height - 1}});
  return true;
}

bool Canvas::shiftregion(int dcol, int drow) {
  const CellRect r = *region_;
  std::string why;
  bool done = false;
  history_.edit(QStringLiteral("Move rectangle"),
                [&](EditorDocument& d) { done = moveregion(d, r, dcol, drow, why); });
  if (!done) {
    emit notice(QStringLiteral("Not moved: %1.").arg(QString::fromStdString(why)));
    return false;
  }
  setregion(CellRect{Cell{r.first.col + dcol, r.first.row + drow},
                     Cell{r.last.col + dcol, r.last.row + drow}});
  return true;
}

bool Canvas::link(ObjectRef button, Cell c) {
  const bool door = button.kind == Kind::dbutton;
  const Kind wanted = door ? Kind::door : Kind::wall;
  bool holds = false;
  for (const ObjectRef& r : objectsat(doc_, c)) holds = holds || r.kind == wanted;
  if (!holds || !onboard(c)) {
    emit notice(QStringLiteral("Column %1, row %2 holds no %3: the target stays as it was.")
                    .arg(c.col)
                    .arg(c.row)
                    .arg(door ? "door" : "wall"));
    return false;
  }
  history_.edit(QStringLiteral("Target of %1").arg(kindname(button.kind)), [button, c, door](
                                                                               EditorDocument& d) {
    (door ? d.dbuttontargetcol : d.wbuttontargetcol)[button.index] = static_cast<int16_t>(c.col);
    (door ? d.dbuttontargetrow : d.wbuttontargetrow)[button.index] = static_cast<int16_t>(c.row);
  });
  emit notice(QStringLiteral("%1 %2 now works on the %3 at column %4, row %5.")
                  .arg(kindname(button.kind))
                  .arg(button.index)
                  .arg(door ? "door" : "wall")
                  .arg(c.col)
                  .arg(c.row));
  return true;
}

void Canvas::showscene(const std::vector<Piece>& scene) {
  if (gesture_ != Gesture::none) {
    gesture_ = Gesture::none;
    dragging_.reset();
    history_.cancel();
  }
  scene_ = scene;
  update();
}

void Canvas::endscene() {
  scene_.reset();
  update();
}

void Canvas::drawscene(QPainter& p) const {
  for (const Piece& piece : *scene_) {
    const QImage img = sprite(piece.look);
    const QRect r(piece.x, piece.y, kCell, kCell);
    if (img.isNull()) {
      p.fillRect(r, Qt::magenta);
      continue;
    }
    p.drawImage(r.topLeft(), img);
    if (piece.look == Look::filledhole) {
      // The game shows a filled hole as a hole; the box that fell in is
      // shown faintly so that the designer sees it went there.
      p.setOpacity(0.45);
      p.drawImage(r.topLeft(), sprites_.image("box1"));
      p.setOpacity(1);
    }
  }
  for (int i = 1; i <= doc_.count(Kind::text); ++i)
    drawitem(p, Kind::text, *doc_.find(Kind::text, i));
  // A frame in the selection's colour tells the playback from the level.
  p.setPen(QPen(kSelection, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(1, 1, board::width - 2, board::height - 2));
}

QRect Canvas::bounds(Kind k, const Item& item) const {
  const QPoint at(static_cast<int>(std::floor(item.x)), static_cast<int>(std::floor(item.y)));
  if (k != Kind::text) return QRect(at, QSize(kCell, kCell));
  QFontMetrics fm(vardelo::gamefont(item.size > 0 ? item.size : 10, true));
  const QString caption = QString::fromStdString(item.caption);
  // An empty caption still leaves something to grab.
  return QRect(at, QSize(std::max(fm.horizontalAdvance(caption), 10), fm.height()));
}

std::optional<ObjectRef> Canvas::objectat(QPoint p) const {
  for (auto o = kDrawOrder.rbegin(); o != kDrawOrder.rend(); ++o) {
    const Kind k = *o;
    for (int i = doc_.count(k); i >= 1; --i)
      if (bounds(k, *doc_.find(k, i)).contains(p)) return ObjectRef{k, i};
  }
  return std::nullopt;
}

void Canvas::drawitem(QPainter& painter, Kind k, const Item& item) const {
  const QRect r = bounds(k, item);
  if (k == Kind::text) {
    // As the game draws it: its font at its size, in its colour.
    painter.setFont(vardelo::gamefont(item.size > 0 ? item.size : 10, true));
    painter.setPen(vardelo::textcolour(item.color));
    painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(item.caption));
    return;
  }
  const QImage img = sprite(k, item);
  if (img.isNull())
    painter.fillRect(r, Qt::magenta);  // a picture the sheet does not hold
  else
    painter.drawImage(r.topLeft(), img);
}

void Canvas::drawlinks(QPainter& p) const {
  const auto selected = doc_.selection;
  auto wanted = [&](Kind k, int i) {
    return links_ || (selected && selected->kind == k && selected->index == i);
  };
  p.setRenderHint(QPainter::Antialiasing);
  // A link to a cell without its door (wall) is dashed and ends in a cross:
  // the button would do nothing.
  auto arrow = [&](QPointF from, QPointF to, const QColor& colour, bool holds) {
    p.setPen(QPen(colour, 2, holds ? Qt::SolidLine : Qt::DashLine));
    p.drawLine(from, to);
    if (holds) {
      p.setBrush(colour);
      p.drawEllipse(to, 4, 4);
      p.setBrush(Qt::NoBrush);
      return;
    }
    p.setPen(QPen(colour, 2));
    p.drawLine(to + QPointF(-5, -5), to + QPointF(5, 5));
    p.drawLine(to + QPointF(-5, 5), to + QPointF(5, -5));
  };
  for (Kind k : {Kind::dbutton, Kind::wbutton}) {
    const auto& col = k == Kind::dbutton ? doc_.dbuttontargetcol : doc_.wbuttontargetcol;
    const auto& row = k == Kind::dbutton ? doc_.dbuttontargetrow : doc_.wbuttontargetrow;
    for (int i = 1; i <= doc_.count(k); ++i)
      if (wanted(k, i))
        arrow(centre(*doc_.find(k, i)), centre(Cell{col[i], row[i]}),
              k == Kind::dbutton ? QColor(220, 120, 0) : QColor(200, 0, 0), linkholds(doc_, k, i));
  }
  // Teleports work in pairs by index: 1 with 2, 3 with 4, ...
  for (int i = 1; i + 1 <= doc_.count(Kind::teleport); i += 2)
    if (wanted(Kind::teleport, i) || wanted(Kind::teleport, i + 1)) {
      p.setPen(QPen(QColor(140, 0, 200), 2, Qt::DashLine));
      p.drawLine(centre(*doc_.find(Kind::teleport, i)), centre(*doc_.find(Kind::teleport, i + 1)));
    }
  p.setRenderHint(QPainter::Antialiasing, false);
}

void Canvas::drawgesture(QPainter& p) const {
  if (const Item* item = doc_.selected()) {
    p.setPen(QPen(kSelection, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bounds(doc_.selection->kind, *item).adjusted(-1, -1, 0, 0));
  }
  if (gesture_ == Gesture::drag) {
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.drawRect(QRect(dragpoint_.x() / kCell * kCell, dragpoint_.y() / kCell * kCell, kCell - 1,
                     kCell - 1));
  }
  if (region_ || gesture_ == Gesture::moveregion) {
    // The chosen rectangle, where a drag of it would put it.
    CellRect r = *region_;
    if (gesture_ == Gesture::moveregion)
      r = CellRect{
          Cell{r.first.col + last_.col - anchor_.col, r.first.row + last_.row - anchor_.row},
          Cell{r.last.col + last_.col - anchor_.col, r.last.row + last_.row - anchor_.row}};
    p.setPen(QPen(kSelection, 2, Qt::DashDotLine));
    p.setBrush(QColor(0, 120, 255, 40));
    p.drawRect(QRect(r.first.col * kCell, r.first.row * kCell,
                     r.width() * kCell, r.height() * kCell));
    p.setBrush(Qt::NoBrush);
  }
  if (gesture_ == Gesture::rectangle || gesture_ == Gesture::eraserectangle ||
      gesture_ == Gesture::select) {
    const int c0 = std::min(anchor_.col, last_.col), c1 = std::max(anchor_.col, last_.col);
    const int r0 = std::min(anchor_.row, last_.row), r1 = std::max(anchor_.row, last_.row);
    p.setPen(QPen(kSelection, 2, Qt::DashLine));
    p.drawRect(QRect(c0 * kCell, r0 * kCell, (c1 - c0 + 1) * kCell, (r1 - r0 + 1) * kCell));
  }
}

void Canvas::drawlevel(QPainter& p) const {
  // What lies under a box or the player: a box on a box place looks as the
  // game shows it, and anything else under them shows through them.
  std::vector<char> place(board::columns * board::rows, 0), floor(board::columns * board::rows, 0);
  auto index = [](Cell c) { return c.col + board::columns * c.row; };
  for (Kind k : {Kind::boxplace, Kind::dbutton, Kind::wbutton, Kind::teleport, Kind::exit})
    for (int i = 1; i <= doc_.count(k); ++i) {
      const Cell c = cellof(*doc_.find(k, i));
      if (!onboard(c)) continue;
      (k == Kind::boxplace ? place : floor)[index(c)] = 1;
    }
  for (Kind k : kDrawOrder)
    for (int i = 1; i <= doc_.count(k); ++i) {
      const Item& item = *doc_.find(k, i);
      const Cell c = cellof(item);
      const bool mover = k == Kind::box || k == Kind::player;
      if (!mover || !onboard(c) || !(place[index(c)] || floor[index(c)])) {
        drawitem(p, k, item);
        continue;
      }
      if (k == Kind::box && place[index(c)] && !floor[index(c)]) {
        const QImage done = sprite(Look::boxonplace);
        if (!done.isNull()) {
          p.drawImage(bounds(k, item).topLeft(), done);
          continue;
        }
      }
      p.setOpacity(kSeeThrough);
      drawitem(p, k, item);
      p.setOpacity(1);
    }
}

void Canvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  p.scale(zoom_, zoom_);
  if (scene_) {
    drawscene(p);
  } else {
    drawlevel(p);
  }
  if (panel_.gridon()) {
    p.setPen(kGridLine);
    for (int i = 1; i <= board::columns; ++i) {
      p.drawLine(kCell * i, 0, kCell * i, board::height);
      p.drawLine(0, kCell * i, board::width, kCell * i);
    }
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    p.setPen(numbercolor(background_));
    const QFontMetrics fm(f);
    for (int i = 0; i < board::columns; ++i)
      p.drawText(kCell * i + (i < 10 ? 2 : -2), board::height + fm.ascent(), QString::number(i));
  }
  if (scene_) return;
  drawlinks(p);
  drawgesture(p);
}

Cell Canvas::cellat(QPoint p) const {
  return Cell{std::clamp(p.x() / kCell, 0, board::columns - 1),
              std::clamp(p.y() / kCell, 0, board::rows - 1)};
}

void Canvas::track(QPoint p) {
  if (auto hit = objectat(p)) {
    const Item& item = *doc_.find(*hit);
    panel_.setcursorcell(static_cast<int>(item.x / kCell), static_cast<int>(item.y / kCell));
  } else {
    panel_.setcursorcell(p.x() / kCell, p.y() / kCell);
  }
  emit hovered(panel_.cursorcell());
}

std::string Canvas::keptcaption(const QString& typed) {
  const NameRule r = captionrule(typed.toStdString());
  if (!r.dropped.empty())
    dialogs_.message(
        QStringLiteral("A text cannot keep %1: left out.").arg(QString::fromStdString(r.dropped)));
  return r.name;
}

void Canvas::paintto(Cell c) {
  for (Cell at : linecells(last_, c)) {
    history_.edit("", [&](EditorDocument& d) {
      if (placeat(d, painting_, at, panel_.newlook(), &refusal_) != Placed::full) return;
    });
  }
  last_ = c;
}

void Canvas::eraseto(Cell c) {
  for (Cell at : linecells(last_, c)) {
    if (!erased_.insert({at.col, at.row}).second) continue;
    history_.edit("", [at](EditorDocument& d) { eraseat(d, at); });
  }
  last_ = c;
}

void Canvas::leaveEvent(QEvent*) { underpointer_ = false; }

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  underpointer_ = true;
  const QPoint p = boardpoint(e->position());
  track(p);
  const Cell c = cellat(p);
  switch (gesture_) {
    case Gesture::drag: dragpoint_ = p; break;
    case Gesture::paint:
      if (!(c == last_)) paintto(c);
      break;
    case Gesture::erase:
      if (!(c == last_)) eraseto(c);
      break;
    case Gesture::rectangle:
    case Gesture::eraserectangle:
    case Gesture::select:
    case Gesture::moveregion: last_ = c; break;
    case Gesture::none: return;
  }
  update();
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  const QPoint p = boardpoint(e->position());
  setFocus();
  if (scene_) {
    emit stopasked();
    return;
  }
  if (gesture_ != Gesture::none) return;  // a second button during a gesture
  track(p);
  const Cell c = cellat(p);
  if (picking_) {
    const ObjectRef button = *picking_;
    if (e->button() == Qt::LeftButton && doc_.find(button) && !link(button, c)) return;
    picking_.reset();
    unsetCursor();
    return;
  }
  auto hit = objectat(p);
  const Tool tool = panel_.tool();
  const bool erase =
      e->button() == Qt::RightButton || (e->button() == Qt::LeftButton && tool == Tool::eraser);
  if (e->button() == Qt::RightButton && hit && hit->kind == Kind::text) {
    // The caption of a text; a cancelled prompt changes nothing.
    const std::string old = doc_.find(*hit)->caption;
    if (auto answer = dialogs_.prompt("Text?", QString::fromStdString(old))) {
      const ObjectRef r = *hit;
      history_.edit("Edit text", [r, t = keptcaption(*answer)](EditorDocument& d) {
        d.find(r)->caption = t;
      });
    }
    return;
  }
  if (erase && (e->modifiers() & Qt::ShiftModifier)) {
    // Shift: the rectangle from here to the release is emptied.
    gesture_ = Gesture::eraserectangle;
    anchor_ = last_ = c;
    update();
    return;
  }
  if (erase) {
    gesture_ = Gesture::erase;
    history_.begin();
    erased_.clear();
    last_ = c;
    erased_.insert({c.col, c.row});
    history_.edit("", [c](EditorDocument& d) { eraseat(d, c); });
    update();
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  const auto kind = toolinfo(tool).kind;
  // A placing tool always paints, from a taken cell too (a wall drawn on
  // from its end); moving objects is the Pointer's.
  if (kind) {
    painting_ = *kind;
    refusal_.clear();
    anchor_ = last_ = c;
    presshit_ = hit;
    if (*kind == Kind::text) {
      // A text needs its caption first; a cancelled prompt places nothing.
      auto caption = dialogs_.prompt("Text?", QString());
      if (!caption) return;
      NewLook look = panel_.newlook();
      look.caption = keptcaption(*caption);
      history_.edit(stepname("Place", Kind::text),
                    [&](EditorDocument& d) { placeat(d, Kind::text, c, look, &refusal_); });
      if (!refusal_.empty()) dialogs_.message(QString::fromStdString(refusal_));
      return;
    }
    history_.begin();
    if (e->modifiers() & Qt::ShiftModifier) {
      gesture_ = Gesture::rectangle;
      filled_ = *kind != Kind::wall || (e->modifiers() & Qt::ControlModifier);
    } else {
      gesture_ = Gesture::paint;
      history_.edit(
          "", [&](EditorDocument& d) { placeat(d, painting_, c, panel_.newlook(), &refusal_); });
    }
    update();
    return;
  }
  // The Pointer: inside the rectangle it moves the rectangle's objects; on
  // empty floor it draws a new rectangle; on an object it drags it.
  if (region_ && region_->contains(c) && onboard(c)) {
    gesture_ = Gesture::moveregion;
    anchor_ = last_ = c;
    return;
  }
  if (!hit && onboard(c)) {
    setregion(std::nullopt);
    gesture_ = Gesture::select;
    anchor_ = last_ = c;
    update();
    return;
  }
  setregion(std::nullopt);
  if (hit) {
    gesture_ = Gesture::drag;
    dragging_ = hit;
    dragpoint_ = p;
    anchor_ = Cell{p.x() / kCell, p.y() / kCell};
  }
}

void Canvas::finish(QPoint p) {
  const Gesture g = gesture_;
  gesture_ = Gesture::none;
  switch (g) {
    case Gesture::paint: {
      // A click that placed nothing on an object selects it.
      const bool placed = history_.commit(stepname("Place", painting_));
      if (!placed && presshit_ && last_ == anchor_ && doc_.find(*presshit_))
        panel_.select(*presshit_);
      // A new button is aimed at once: the next click picks its door (wall).
      if (placed && last_ == anchor_ &&
          (painting_ == Kind::dbutton || painting_ == Kind::wbutton)) {
        const ObjectRef button{painting_, doc_.count(painting_)};
        panel_.select(button);
        startpick(button);
      }
      break;
    }
    case Gesture::erase:
      history_.commit(QStringLiteral("Erase"));
      break;
    case Gesture::select:
      // A click on the floor chooses nothing.
      if (!(last_ == anchor_)) setregion(CellRect::between(anchor_, last_));
      break;
    case Gesture::moveregion:
      if (!(last_ == anchor_)) shiftregion(last_.col - anchor_.col, last_.row - anchor_.row);
      break;
    case Gesture::eraserectangle:
      history_.edit(QStringLiteral("Erase rectangle"),
                    [this](EditorDocument& d) { eraserectangle(d, anchor_, last_); });
      break;
    case Gesture::rectangle:
      for (Cell at : rectanglecells(anchor_, last_, filled_))
        history_.edit(
            "", [&](EditorDocument& d) { placeat(d, painting_, at, panel_.newlook(), &refusal_); });
      history_.commit(stepname("Place", painting_));
      break;
    case Gesture::drag: {
      const ObjectRef dragged = *dragging_;
      dragging_.reset();
      // A drop needs the canvas under the pointer.
      if (!QRect(QPoint(0, 0), kSize).contains(p)) break;
      const Cell to{p.x() / kCell, p.y() / kCell};
      const Item* item = doc_.find(dragged);
      if (!item) break;
      if (to == cellof(*item) || to == anchor_) {
        panel_.select(dragged);
        break;
      }
      // A button dropped on its door (or wall) is linked to it, not moved.
      if (dragged.kind == Kind::dbutton || dragged.kind == Kind::wbutton) {
        const Kind wanted = dragged.kind == Kind::dbutton ? Kind::door : Kind::wall;
        bool onit = false;
        for (const ObjectRef& r : objectsat(doc_, to)) onit = onit || r.kind == wanted;
        if (onit) {
          link(dragged, to);
          panel_.select(dragged);
          break;
        }
      }
      if (canplace(doc_, dragged.kind, to, dragged)) {
        history_.edit(stepname("Move", dragged.kind),
                      [dragged, to](EditorDocument& d) { moveto(d, dragged, to); });
        panel_.select(dragged);
      } else if (auto hit = objectat(p)) {
        panel_.select(*hit);
      }
      break;
    }
    case Gesture::none: break;
  }
  if (!refusal_.empty()) {
    const std::string message = std::move(refusal_);
    refusal_.clear();
    dialogs_.message(QString::fromStdString(message));
  }
  update();
}

void Canvas::fill() {
  const auto kind = toolinfo(panel_.tool()).kind;
  if (!kind || *kind == Kind::player || *kind == Kind::text) {
    emit notice(QStringLiteral(
        "F fills the floor with the kind of the tool: choose a tool such as Wall or Water first."));
    return;
  }
  const Cell start = panel_.cursorcell();
  const std::vector<Cell> cells = floorcells(doc_, start);
  if (cells.empty()) {
    emit notice(QStringLiteral("Column %1, row %2 is no empty floor to fill.")
                    .arg(start.col)
                    .arg(start.row));
    return;
  }
  const int room = capacity(*kind) - doc_.count(*kind);
  if (static_cast<int>(cells.size()) > room) {
    emit notice(
        QStringLiteral(
            "The floor there has %1 cells, but only %2 more of the kind fit: nothing filled.")
            .arg(cells.size())
            .arg(room));
    return;
  }
  const NewLook look = panel_.newlook();
  history_.edit(QStringLiteral("Fill with %1").arg(kindname(*kind)), [&](EditorDocument& d) {
    for (Cell c : cells) placeat(d, *kind, c, look);
  });
  emit notice(QStringLiteral("%1 cells filled.").arg(cells.size()));
}

void Canvas::nudge(int dcol, int drow) {
  if (region_) {
    shiftregion(dcol, drow);
    return;
  }
  const Item* item = doc_.selected();
  if (!item) return;
  const ObjectRef r = *doc_.selection;
  const Cell from = cellof(*item), to{from.col + dcol, from.row + drow};
  if (!onboard(to)) return;
  if (auto blocker = placeblocker(doc_, r.kind, to, r)) {
    emit notice(QStringLiteral("Column %1, row %2 holds a %3.")
                    .arg(to.col)
                    .arg(to.row)
                    .arg(QString(kindname(blocker->kind)).toLower()));
    return;
  }
  history_.edit(stepname("Move", r.kind), [r, to](EditorDocument& d) { moveto(d, r, to); });
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  if (gesture_ == Gesture::none) return;
  const bool right = (gesture_ == Gesture::erase || gesture_ == Gesture::eraserectangle) &&
                     e->button() == Qt::RightButton;
  if (e->button() != Qt::LeftButton && !right) return;
  finish(boardpoint(e->position()));
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  if (scene_) {
    if (e->key() == Qt::Key_Escape) emit stopasked();
    return;
  }
  if (e->key() == Qt::Key_Delete) {
    panel_.deleteselected();
    return;
  }
  const std::pair<int, Cell> arrows[] = {{Qt::Key_Left, {-1, 0}},
                                         {Qt::Key_Right, {1, 0}},
                                         {Qt::Key_Up, {0, -1}},
                                         {Qt::Key_Down, {0, 1}}};
  for (const auto& [key, step] : arrows)
    if (e->key() == key && gesture_ == Gesture::none) {
      nudge(step.col, step.row);
      return;
    }
  if (e->key() == Qt::Key_Escape && region_ && gesture_ == Gesture::none) {
    setregion(std::nullopt);
    return;
  }
  if (e->key() == Qt::Key_Escape && picking_) {
    picking_.reset();
    unsetCursor();
    emit notice(QStringLiteral("No target picked."));
    return;
  }
  if (e->key() == Qt::Key_Escape && gesture_ != Gesture::none) {
    gesture_ = Gesture::none;
    dragging_.reset();
    history_.cancel();
    update();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace quillmap
