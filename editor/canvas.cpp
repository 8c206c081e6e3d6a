#include "editor/canvas.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "editor/fieldrules.h"
#include "editor/toolspanel.h"
#include "presentation/spritesheet.h"

namespace quillmap {

const QColor Canvas::kGray{224, 224, 224};
const QColor Canvas::kWhite{244, 244, 244};
const QColor Canvas::kBlack{0, 0, 0};

namespace {

constexpr int kCell = 20;
const QColor kGridLine(125, 125, 125);

// The kind each option of `tool` creates (option 0 "Pointer" creates none).
constexpr Kind kToolKinds[ToolsPanel::kToolCount] = {
    Kind::wall, Kind::wall,    Kind::water,    Kind::player, Kind::box,  Kind::boxplace, Kind::hole,
    Kind::dbutton, Kind::wbutton, Kind::teleport, Kind::exit, Kind::text, Kind::door};

// Drawn bottom to top; found top to bottom.
constexpr Kind kDrawOrder[] = {Kind::wall,    Kind::water, Kind::boxplace, Kind::hole,
                               Kind::dbutton, Kind::wbutton, Kind::teleport, Kind::exit,
                               Kind::door,    Kind::box,   Kind::player,   Kind::text};

QColor numbercolor(const QColor& background) {
  return background == Canvas::kBlack ? Qt::white : Qt::black;
}

// The row numbers `ynumbers` at the board's right edge, one beside each row.
class RowNumbers : public QWidget {
 public:
  explicit RowNumbers(QWidget* parent) : QWidget(parent) {
    setObjectName("ynumbers");
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QColor color = Qt::black;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont f = font();
    f.setBold(true);
    f.setPointSize(12);
    p.setFont(f);
    p.setPen(color);
    for (int r = 0; r < 25; ++r)
      p.drawText(QRect(0, r * kCell, width(), kCell), Qt::AlignLeft | Qt::AlignVCenter,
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

}  // namespace

QFont textfont(double points) {
  static const bool substituted = [] {
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
    return true;
  }();
  (void)substituted;
  QFont f(QStringLiteral("Comic Sans MS"));
  f.setBold(true);
  f.setPointSizeF(std::max(1.0, points));
  return f;
}

QColor fromcolorvalue(long value) {
  return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

Canvas::Canvas(EditorDocument& doc, ToolsPanel& panel, Dialogs& dialogs,
               const vardelo::SpriteSheet& sprites, QWidget* parent)
    : QWidget(parent), doc_(doc), panel_(panel), dialogs_(dialogs), sprites_(sprites),
      background_(kGray) {
  setObjectName("kuva");
  setFixedSize(630, 522);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(200);
  connect(timer1_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  ynumbers_ = new RowNumbers(this);
  ynumbers_->setGeometry(kBoardWidth + 1, 0, 28, kBoardHeight);
  ynumbers_->hide();
}

void Canvas::setbackground(const QColor& color) {
  background_ = color;
  static_cast<RowNumbers*>(ynumbers_)->color = numbercolor(color);
  ynumbers_->update();
  update();
}

void Canvas::setgrid(bool on) {
  if (on)
    timer1_->start();
  else
    timer1_->stop();
  ynumbers_->setVisible(on);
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
    case Kind::teleport: return masked(sprites_.image("teleport", 0), sprites_.image("teleportm", 0));
    case Kind::exit: return sprites_.image("exit", style);
    case Kind::door: return sprites_.image("door", style);
    case Kind::player: return masked(sprites_.image("playerdown"), sprites_.image("playermask"));
    case Kind::text: break;
  }
  return QImage();
}

QRect Canvas::bounds(Kind k, const Item& item) const {
  const QPoint at(static_cast<int>(std::floor(item.x)), static_cast<int>(std::floor(item.y)));
  if (k != Kind::text) return QRect(at, QSize(kCell, kCell));
  QFontMetrics fm(textfont(item.size));
  const QString caption = QString::fromStdString(item.caption);
  // An empty caption still leaves something to grab.
  return QRect(at, QSize(std::max(fm.horizontalAdvance(caption), 10), fm.height()));
}

std::optional<ObjectRef> Canvas::objectat(QPoint p) const {
  for (int o = static_cast<int>(std::size(kDrawOrder)) - 1; o >= 0; --o) {
    const Kind k = kDrawOrder[o];
    if (k == Kind::player) {
      if (doc_.player.shown && bounds(k, doc_.player).contains(p)) return ObjectRef{k, 1};
      continue;
    }
    for (int i = doc_.count(k); i >= 1; --i)
      if (bounds(k, *doc_.find(k, i)).contains(p)) return ObjectRef{k, i};
  }
  return std::nullopt;
}

void Canvas::drawitem(QPainter& painter, Kind k, const Item& item) const {
  const QRect r = bounds(k, item);
  if (k == Kind::text) {
    painter.setFont(textfont(item.size));
    painter.setPen(fromcolorvalue(item.color));
    painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(item.caption));
    return;
  }
  const QImage img = sprite(k, item);
  if (img.isNull())
    painter.fillRect(r, Qt::magenta);  // a picture the sheet does not hold
  else
    painter.drawImage(r.topLeft(), img);
}

void Canvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), background_);
  for (Kind k : kDrawOrder) {
    if (k == Kind::player) {
      if (doc_.player.shown) drawitem(p, k, doc_.player);
      continue;
    }
    for (int i = 1; i <= doc_.count(k); ++i) drawitem(p, k, *doc_.find(k, i));
  }
  if (panel_.gridon()) {
    p.setPen(kGridLine);
    for (int i = 1; i <= 30; ++i) {
      p.drawLine(kCell * i, 0, kCell * i, kBoardHeight);
      p.drawLine(0, kCell * i, kBoardWidth, kCell * i);
    }
    QFont f = font();
    f.setPointSize(7);
    p.setFont(f);
    p.setPen(numbercolor(background_));
    const QFontMetrics fm(f);
    for (int i = 0; i < 30; ++i)
      p.drawText(kCell * i + (i < 10 ? 2 : -2), kBoardHeight + fm.ascent(), QString::number(i));
  }
  if (dragging_) {
    p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(dragpoint_.x() / kCell * kCell, dragpoint_.y() / kCell * kCell, kCell - 1,
                     kCell - 1));
  }
}

void Canvas::track(QPoint p) {
  if (auto hit = objectat(p)) {
    const Item& item = *doc_.find(hit->kind, hit->index);
    panel_.setcursorcell(static_cast<int>(item.x / kCell), static_cast<int>(item.y / kCell));
  } else {
    panel_.setcursorcell(p.x() / kCell, p.y() / kCell);
  }
}

void Canvas::place() {
  const int option = panel_.tool();
  if (option < 1 || option >= ToolsPanel::kToolCount) return;
  const Kind k = kToolKinds[option];
  const double x = kCell * panel_.cursorcolumn(), y = kCell * panel_.cursorrow();
  if (k == Kind::player) {
    doc_.player.x = x;
    doc_.player.y = y;
    doc_.player.shown = true;
    update();
    return;
  }
  std::string refused;
  const int n = doc_.add(k, &refused);
  if (n == 0) {
    dialogs_.message(QString::fromStdString(refused));
    return;
  }
  Item& item = *doc_.find(k, n);
  if (styled(k)) {
    const QString list = k == Kind::wall   ? panel_.wallstyle()
                         : k == Kind::exit ? panel_.exitstyle()
                                           : panel_.doorstyle();
    // An edited list may hold something that is no style: style 1 then.
    item.style = list.isEmpty() || list == "1" || list == "2" ? list.toStdString() : "1";
    item.sprite = item.style == "2" ? 2 : 1;
  }
  item.x = x;
  item.y = y;
  if (k == Kind::text) {
    item.caption = dialogs_.prompt("Text?", QString()).value_or(QString()).toStdString();
    auto size = fieldnumber(panel_.textstyle().toStdString());
    item.size = size && *size >= 0 && *size <= 50 ? *size : 10;
    const std::string name = panel_.textcolor().toStdString();
    if (long value = colorvalue(name); value >= 0) {
      item.color = value;
      doc_.textcolorname[n] = name;
    }
  }
  update();
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  track(e->position().toPoint());
  if (dragging_) {
    dragpoint_ = e->position().toPoint();
    update();
  }
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  setFocus();
  auto hit = objectat(p);
  if (e->button() == Qt::RightButton) {
    if (hit && hit->kind == Kind::text) {
      Item& t = *doc_.find(Kind::text, hit->index);
      t.caption = dialogs_.prompt("Text?", QString::fromStdString(t.caption))
                      .value_or(QString())
                      .toStdString();
      update();
    }
    return;
  }
  if (e->button() != Qt::LeftButton) return;
  if (hit) {
    dragging_ = hit;
    dragpoint_ = p;
    return;
  }
  track(p);
  place();
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !dragging_) return;
  const ObjectRef dragged = *dragging_;
  dragging_.reset();
  const QPoint p = e->position().toPoint();
  // A drop needs the canvas under the pointer.
  if (rect().contains(p)) {
    if (auto hit = objectat(p)) {
      panel_.select(hit->kind, hit->index);
    } else if (Item* item = doc_.find(dragged.kind, dragged.index)) {
      item->x = kCell * (p.x() / kCell);
      item->y = kCell * (p.y() / kCell);
    }
  }
  update();
}

void Canvas::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Delete) {
    panel_.del();
    update();
    return;
  }
  QWidget::keyPressEvent(e);
}

}  // namespace quillmap
