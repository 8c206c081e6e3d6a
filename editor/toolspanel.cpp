#include "editor/toolspanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "editor/fieldrules.h"
#include "levelfile/leveldata.h"

namespace quillmap {
namespace {

std::string text(const QLineEdit* field) { return field->text().toStdString(); }
QString qtext(const std::string& s) { return QString::fromStdString(s); }

QComboBox* list(QWidget* parent, const char* name, const QStringList& items, bool editable) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(editable);
  box->addItems(items);
  box->setCurrentIndex(-1);
  if (editable) box->setEditText(QString());
  box->setFixedWidth(editable ? 44 : 84);
  return box;
}

QLineEdit* field(QWidget* parent, const char* name, const QString& initial = QString()) {
  auto* edit = new QLineEdit(initial, parent);
  edit->setObjectName(name);
  return edit;
}

QLabel* label(QWidget* parent, const char* name, const QString& initial = QString()) {
  auto* l = new QLabel(initial, parent);
  l->setObjectName(name);
  return l;
}

// A button that never takes the keyboard focus: the canvas keeps it, so the
// Delete key goes on deleting objects and never empties a field.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QStringList colornames() {
  QStringList names;
  for (const auto& c : levelfile::kTextColors) names << c.name;
  return names;
}

// Puts `value` into an empty list (an editable list's text, or a choice).
void defaultto(QComboBox* box, const QString& value) {
  if (!box->currentText().isEmpty()) return;
  if (box->isEditable())
    box->setEditText(value);
  else
    box->setCurrentIndex(box->findText(value));
}

// Sets a field's text unless it already says `value` in its own words (a
// field being typed in keeps "2.50" for 2.5); no change signal is sent.
void showtext(QLineEdit* f, const QString& wanted, bool same) {
  if (same) return;
  if (f->text() == wanted) return;
  const QSignalBlocker quiet(f);
  f->setText(wanted);
}

bool numbersays(const QLineEdit* f, double value) {
  auto n = fieldnumber(text(f));
  return n && *n == value;
}

// A target field: its number rounds to the whole target.
bool roundsto(const QLineEdit* f, int16_t value) {
  auto n = fieldnumber(text(f));
  return n && wholevalue(*n) == value;
}

QString cellnumber(double pixels) { return QString::number(static_cast<long>(pixels / board::cellsize)); }

bool styleok(const std::string& t) { return t.empty() || t == "1" || t == "2"; }

const char* styleerror(Kind k) {
  switch (k) {
    case Kind::wall: return "Wall style error.";
    case Kind::exit: return "Exit style error.";
    case Kind::door: return "Door style error.";
    default: return "Text style error.";
  }
}

}  // namespace

ToolsPanel::ToolsPanel(History& history, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), history_(history), doc_(history.document()), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("Tool box"));
  // Narrow enough to stand left of the canvas, which opens at x = 360.
  setFixedWidth(318);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(2);
  outer->addWidget(buildtools());
  outer->addWidget(buildselection());
  outer->addWidget(buildlevelinfo());
  outer->addWidget(buildcoordinates());
  outer->addStretch();
  connectfields();
  // Bringing the panel's window to the front hands the keyboard to its
  // first field; a click on a control that takes no keyboard gives it back.
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (b->focusPolicy() == Qt::NoFocus) connect(b, &QAbstractButton::clicked, this, &ToolsPanel::handback);
  refresh();
}

QGroupBox* ToolsPanel::buildtools() {
  auto* tools = new QGroupBox(QStringLiteral("Tools"), this);
  auto* tl = new QGridLayout(tools);
  tl->setHorizontalSpacing(4);
  tl->setContentsMargins(6, 4, 4, 4);
  tl->setVerticalSpacing(1);
  tool_ = new QButtonGroup(this);
  tool_->setObjectName("tool");
  for (int i = 0; i < kToolCount; ++i) {
    auto* option = new QRadioButton(kTools[i].caption, tools);
    option->setObjectName(QStringLiteral("tool%1").arg(i));
    option->setToolTip(QStringLiteral("Key %1").arg(kTools[i].key));
    option->setFocusPolicy(Qt::NoFocus);
    tool_->addButton(option, i);
    tl->addWidget(option, i % 7, (i / 7) * 2);
  }
  tool_->button(0)->setChecked(true);
  wallstylelist_ = list(tools, "wallstylelist", {"1", "2"}, true);
  exitstylelist_ = list(tools, "exitstylelist", {"1", "2"}, true);
  doorstylelist_ = list(tools, "doorstylelist", {"1", "2"}, true);
  textstylelist_ = list(tools, "textstylelist", {"8", "10", "12", "14", "16", "18", "20", "22", "24"}, true);
  textcolorlist_ = list(tools, "textcolorlist", colornames(), false);
  // Each list sits beside the option it serves.
  tl->addWidget(wallstylelist_, 1, 1);
  tl->addWidget(exitstylelist_, 3, 3);
  tl->addWidget(textstylelist_, 4, 3);
  tl->addWidget(textcolorlist_, 7, 2, 1, 2, Qt::AlignRight);
  tl->addWidget(doorstylelist_, 5, 3);
  holes_ = field(tools, "holes", "0");
  tl->addWidget(new QLabel(QStringLiteral("Boxes to holes"), tools), 7, 0);
  holes_->setFixedWidth(52);
  tl->addWidget(holes_, 7, 1);
  return tools;
}

QGroupBox* ToolsPanel::buildselection() {
  auto* sel = new QGroupBox(QStringLiteral("Selected object"), this);
  auto* sl = new QGridLayout(sel);
  sl->setVerticalSpacing(2);
  type_ = field(sel, "type");
  type_->setReadOnly(true);
  type_->setFocusPolicy(Qt::NoFocus);
  number_ = field(sel, "number");
  number_->setReadOnly(true);
  number_->setFocusPolicy(Qt::NoFocus);
  pointx_ = field(sel, "pointx");
  pointy_ = field(sel, "pointy");
  style_ = field(sel, "style");
  targetx_ = field(sel, "targetx");
  targety_ = field(sel, "targety");
  color_ = list(sel, "color", colornames(), false);
  delete_ = button(sel, "delete", QStringLiteral("Delete"));
  const std::pair<const char*, QWidget*> rows[] = {
      {"Type", type_},       {"Number", number_},     {"Point x", pointx_},
      {"Point y", pointy_},  {"Style", style_},       {"Target x", targetx_},
      {"Target y", targety_},      {"Color", color_}};
  for (int i = 0; i < 8; ++i) {
    if (rows[i].second != color_) rows[i].second->setFixedWidth(i < 2 ? 84 : 52);
    sl->addWidget(new QLabel(rows[i].first, sel), i / 2, (i % 2) * 2);
    sl->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
  }
  sl->addWidget(delete_, 4, 3);
  return sel;
}

QGroupBox* ToolsPanel::buildlevelinfo() {
  auto* info = new QGroupBox(QStringLiteral("Level information"), this);
  auto* il = new QGridLayout(info);
  il->setVerticalSpacing(2);
  levelname_ = field(info, "levelname");
  timelimit_ = new QCheckBox(QStringLiteral("Time limit (s)"), info);
  timelimit_->setObjectName("timelimit");
  timelimit_->setFocusPolicy(Qt::NoFocus);
  time_ = field(info, "time", "0");
  lineofsight_ = new QCheckBox(QStringLiteral("Line of sight"), info);
  lineofsight_->setObjectName("lineofsight");
  lineofsight_->setFocusPolicy(Qt::NoFocus);
  check_ = button(info, "check", QStringLiteral("Count && test level"));
  walls_ = label(info, "walls");
  water_ = label(info, "water");
  boxes_ = label(info, "boxes");
  error_ = label(info, "error");
  info_ = label(info, "info");
  info_->setWordWrap(true);
  info_->setMinimumHeight(32);
  time_->setFixedWidth(52);
  il->addWidget(new QLabel(QStringLiteral("Author/name:"), info), 0, 0);
  il->addWidget(levelname_, 0, 1, 1, 3);
  il->addWidget(timelimit_, 1, 0);
  il->addWidget(time_, 1, 1);
  il->addWidget(lineofsight_, 1, 2, 1, 2);
  il->addWidget(check_, 2, 0, 1, 2);
  il->addWidget(new QLabel(QStringLiteral("Errors:"), info), 2, 2);
  il->addWidget(error_, 2, 3);
  il->addWidget(new QLabel(QStringLiteral("Walls"), info), 3, 0);
  il->addWidget(walls_, 3, 1);
  il->addWidget(new QLabel(QStringLiteral("Water"), info), 3, 2);
  il->addWidget(water_, 3, 3);
  il->addWidget(new QLabel(QStringLiteral("Boxes:"), info), 4, 0);
  il->addWidget(boxes_, 4, 1);
  il->addWidget(info_, 5, 0, 1, 4);
  return info;
}

QGroupBox* ToolsPanel::buildcoordinates() {
  auto* coords = new QGroupBox(QStringLiteral("Coordinates"), this);
  auto* cl = new QGridLayout(coords);
  x_ = label(coords, "x", "0");
  y_ = label(coords, "y", "0");
  grid_ = new QCheckBox(QStringLiteral("Grid"), coords);
  grid_->setObjectName("grid");
  grid_->setChecked(true);
  grid_->setFocusPolicy(Qt::NoFocus);
  center_ = button(coords, "centre", QStringLiteral("Center"));
  center_->setFixedWidth(58);
  cl->addWidget(new QLabel(QStringLiteral("X"), coords), 0, 0);
  cl->addWidget(x_, 0, 1);
  cl->addWidget(new QLabel(QStringLiteral("Y"), coords), 0, 2);
  cl->addWidget(y_, 0, 3);
  cl->addWidget(grid_, 1, 4);
  cl->addWidget(center_, 0, 4);
  const char* const moves[] = {"Left", "Right", "Up", "Down"};
  for (int i = 0; i < 4; ++i) {
    shifts_[i] = button(coords, "", moves[i]);
    shifts_[i]->setObjectName(QStringLiteral("shift%1").arg(i));
    shifts_[i]->setFixedWidth(58);
    cl->addWidget(shifts_[i], 1, i);
  }
  return coords;
}

void ToolsPanel::connectfields() {
  connect(tool_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) toolchosen(id);
  });
  connect(wallstylelist_, &QComboBox::activated, this, [this] { settool(Tool::wall); });
  connect(exitstylelist_, &QComboBox::activated, this, [this] { settool(Tool::exit); });
  connect(doorstylelist_, &QComboBox::activated, this, [this] { settool(Tool::door); });
  connect(textstylelist_, &QComboBox::activated, this, [this] { settool(Tool::text); });
  connect(textcolorlist_, &QComboBox::activated, this, [this] { settool(Tool::text); });
  connect(pointx_, &QLineEdit::textChanged, this, [this] { pointchanged(Axis::x); });
  connect(pointy_, &QLineEdit::textChanged, this, [this] { pointchanged(Axis::y); });
  connect(targetx_, &QLineEdit::textChanged, this, [this] { targetchanged(Axis::x); });
  connect(targety_, &QLineEdit::textChanged, this, [this] { targetchanged(Axis::y); });
  connect(style_, &QLineEdit::textChanged, this, &ToolsPanel::stylechanged);
  connect(color_, &QComboBox::textActivated, this, &ToolsPanel::colorchosen);
  connect(delete_, &QPushButton::clicked, this, &ToolsPanel::deleteselected);
  connect(levelname_, &QLineEdit::textChanged, this, &ToolsPanel::namechanged);
  connect(time_, &QLineEdit::textChanged, this, &ToolsPanel::timechanged);
  connect(holes_, &QLineEdit::textChanged, this, &ToolsPanel::holeschanged);
  // A field left empty or half typed shows the document's value again.
  for (QLineEdit* f : {pointx_, pointy_, targetx_, targety_, style_, levelname_, time_, holes_})
    connect(f, &QLineEdit::editingFinished, this, [this, f] {
      f->clearFocus();
      refresh();
    });
  connect(timelimit_, &QCheckBox::toggled, this, [this](bool on) {
    edit("Time limit", [on](EditorDocument& d) { d.settings.timelimit = on; });
  });
  connect(lineofsight_, &QCheckBox::toggled, this, [this](bool on) {
    edit("Line of sight", [on](EditorDocument& d) { d.settings.lineofsight = on; });
  });
  connect(check_, &QPushButton::clicked, this, [this] { emit checked(runcheck()); });
  connect(grid_, &QCheckBox::toggled, this, &ToolsPanel::gridchanged);
  connect(center_, &QPushButton::clicked, this, [this] { edit("Center", center); });
  for (int i = 0; i < 4; ++i)
    connect(shifts_[i], &QPushButton::clicked, this,
            [this, i] { edit(shifts_[i]->text(), [i](EditorDocument& d) { shiftbycell(d, i); }); });
}

void ToolsPanel::edit(const QString& text, const std::function<void(EditorDocument&)>& change,
                      int key) {
  if (refreshing_) return;
  history_.edit(text, change, key);
}

Tool ToolsPanel::tool() const { return static_cast<Tool>(std::max(0, tool_->checkedId())); }
void ToolsPanel::settool(Tool t) {
  if (auto* b = tool_->button(static_cast<int>(t))) b->setChecked(true);
}

NewLook ToolsPanel::newlook() const {
  NewLook look;
  look.wallstyle = wallstylelist_->currentText().toStdString();
  look.exitstyle = exitstylelist_->currentText().toStdString();
  look.doorstyle = doorstylelist_->currentText().toStdString();
  auto size = fieldnumber(textstylelist_->currentText().toStdString());
  look.textsize = size && *size >= 0 && *size <= 50 ? *size : 10;
  look.textcolor = textcolorlist_->currentText().toStdString();
  return look;
}

void ToolsPanel::toolchosen(int index) {
  switch (static_cast<Tool>(index)) {
    case Tool::wall: defaultto(wallstylelist_, "1"); break;
    case Tool::exit: defaultto(exitstylelist_, "1"); break;
    case Tool::text:
      defaultto(textstylelist_, "10");
      defaultto(textcolorlist_, "White");
      break;
    case Tool::door: defaultto(doorstylelist_, "1"); break;
    default: break;
  }
}

void ToolsPanel::setcursorcell(int column, int row) {
  x_->setText(QString::number(std::clamp(column, 0, board::columns - 1)));
  y_->setText(QString::number(std::clamp(row, 0, board::rows - 1)));
}
Cell ToolsPanel::cursorcell() const { return Cell{x_->text().toInt(), y_->text().toInt()}; }
bool ToolsPanel::gridon() const { return grid_->isChecked(); }

void ToolsPanel::select(ObjectRef r) {
  const Item* item = doc_.find(r);
  if (!item) return;
  history_.document().selection = r;
  // The fields show the cell; an object off its corner goes onto it.
  const double x = board::cellsize * static_cast<long>(item->x / board::cellsize), y = board::cellsize * static_cast<long>(item->y / board::cellsize);
  if (x != item->x || y != item->y) {
    history_.edit("Move", [r, x, y](EditorDocument& d) {
      d.find(r)->x = x;
      d.find(r)->y = y;
    });
  }
  for (QLineEdit* f : {pointx_, pointy_, style_, targetx_, targety_}) f->clearFocus();
  history_.notify();
}

void ToolsPanel::deleteselected() {
  if (!doc_.selected()) return;
  const ObjectRef r = *doc_.selection;
  history_.edit(QStringLiteral("Delete %1").arg(kindname(r.kind)),
                [r](EditorDocument& d) { d.remove(r.kind, r.index); });
}

void ToolsPanel::refresh() {
  refreshing_ = true;
  refreshselection();
  refreshlevel();
  refreshing_ = false;
}

void ToolsPanel::refreshselection() {
  const Item* item = doc_.selected();
  const Kind k = item ? doc_.selection->kind : Kind::player;
  const int index = item ? doc_.selection->index : 0;
  const bool button = item && (k == Kind::dbutton || k == Kind::wbutton);
  const bool text = item && k == Kind::text;
  showtext(type_, item ? kindname(k) : "", false);
  showtext(number_, item ? QString::number(index) : "", false);
  showtext(pointx_, item ? cellnumber(item->x) : "", item && numbersays(pointx_, item->x / board::cellsize));
  showtext(pointy_, item ? cellnumber(item->y) : "", item && numbersays(pointy_, item->y / board::cellsize));
  if (item && styled(k))
    showtext(style_, qtext(item->style), false);
  else if (text)
    showtext(style_, qtext(numbertext(item->size)), numbersays(style_, item->size));
  else
    showtext(style_, item ? "1" : "", false);
  if (button) {
    const auto& col = k == Kind::dbutton ? doc_.dbuttontargetcol : doc_.wbuttontargetcol;
    const auto& row = k == Kind::dbutton ? doc_.dbuttontargetrow : doc_.wbuttontargetrow;
    showtext(targetx_, QString::number(col[index]), roundsto(targetx_, col[index]));
    showtext(targety_, QString::number(row[index]), roundsto(targety_, row[index]));
  } else {
    showtext(targetx_, "", false);
    showtext(targety_, "", false);
  }
  pointx_->setEnabled(item != nullptr);
  pointy_->setEnabled(item != nullptr);
  style_->setEnabled(item && (styled(k) || text));
  targetx_->setEnabled(button);
  targety_->setEnabled(button);
  {
    const QSignalBlocker quiet(color_);
    color_->setCurrentIndex(text ? color_->findText(qtext(doc_.textcolorname[index])) : -1);
  }
  color_->setEnabled(text);
  delete_->setEnabled(item != nullptr);
}

void ToolsPanel::refreshlevel() {
  const QString name = qtext(doc_.levelname);
  showtext(levelname_, name, levelnamerule(text(levelname_)).name == doc_.levelname);
  {
    const QSignalBlocker a(timelimit_), b(lineofsight_);
    timelimit_->setChecked(doc_.settings.timelimit);
    lineofsight_->setChecked(doc_.settings.lineofsight);
  }
  showtext(time_, qtext(doc_.settings.timetext), text(time_) == doc_.settings.timetext);
  time_->setEnabled(doc_.settings.timelimit);
  showtext(holes_, QString::number(doc_.holestofill), numbersays(holes_, doc_.holestofill));
}

void ToolsPanel::refuse(const QString& message) {
  dialogs_.message(message);
  refresh();
}

void ToolsPanel::pointchanged(Axis axis) {
  if (refreshing_) return;
  QLineEdit* f = axis == Axis::x ? pointx_ : pointy_;
  const double last = axis == Axis::x ? board::columns - 1 : board::rows - 1;
  const auto n = fieldnumber(text(f));
  if (n && *n >= 0 && *n <= last) {
    if (!doc_.selected()) return;
    const ObjectRef r = *doc_.selection;
    const double v = *n * board::cellsize;
    edit("Move", [r, axis, v](EditorDocument& d) { (axis == Axis::x ? d.find(r)->x : d.find(r)->y) = v; },
         axis == Axis::x ? pointx : pointy);
    return;
  }
  if (f->text().isEmpty()) return;
  refuse(axis == Axis::x ? "Point X error." : "Point Y error.");
}

void ToolsPanel::targetchanged(Axis axis) {
  if (refreshing_) return;
  QLineEdit* f = axis == Axis::x ? targetx_ : targety_;
  const double last = axis == Axis::x ? board::columns - 1 : board::rows - 1;
  const auto n = fieldnumber(text(f));
  if (n && *n >= 0 && *n <= last) {
    if (!doc_.selected()) return;
    const ObjectRef r = *doc_.selection;
    const auto value = static_cast<int16_t>(wholevalue(*n));
    edit("Target", [r, axis, value](EditorDocument& d) {
      if (r.kind == Kind::dbutton) (axis == Axis::x ? d.dbuttontargetcol : d.dbuttontargetrow)[r.index] = value;
      if (r.kind == Kind::wbutton) (axis == Axis::x ? d.wbuttontargetcol : d.wbuttontargetrow)[r.index] = value;
    }, axis == Axis::x ? targetx : targety);
    return;
  }
  if (f->text().isEmpty()) return;
  refuse(axis == Axis::x ? "Target X error." : "Target Y error.");
}

void ToolsPanel::stylechanged() {
  if (refreshing_ || !doc_.selected()) return;
  const std::string t = text(style_);
  const ObjectRef r = *doc_.selection;
  if (styled(r.kind)) {
    if (!styleok(t)) return refuse(styleerror(r.kind));
    edit("Style", [r, t](EditorDocument& d) {
      Item& item = *d.find(r);
      item.style = t;
      // An empty style keeps the picture it had.
      if (!t.empty()) item.sprite = t[0] - '0';
    }, style);
  } else if (r.kind == Kind::text) {
    if (t.empty()) return;
    auto n = fieldnumber(t);
    if (!n || *n < 0 || *n > 50) return refuse(styleerror(r.kind));
    const double size = *n;
    edit("Text size", [r, size](EditorDocument& d) { d.find(r)->size = size; }, style);
  }
}

void ToolsPanel::colorchosen(const QString& name) {
  if (!doc_.selected() || doc_.selection->kind != Kind::text) return;
  const int i = doc_.selection->index;
  const long value = colorvalue(name.toStdString());
  if (value < 0) return;
  edit("Text colour", [i, value, name](EditorDocument& d) {
    d.find(Kind::text, i)->color = value;
    d.textcolorname[i] = name.toStdString();
  });
}

void ToolsPanel::namechanged() {
  if (refreshing_) return;
  const NameRule typed = levelnamerule(text(levelname_), true);
  if (typed.toolong) {
    emit notice(kTooLongName);
    refresh();
    return;
  }
  const NameRule stored = levelnamerule(typed.name);
  const bool cleaned = typed.name != text(levelname_);
  edit("Level name", [n = stored.name](EditorDocument& d) { d.levelname = n; }, name);
  if (cleaned) {
    const int cursor = std::max(0, levelname_->cursorPosition() - 1);
    {
      const QSignalBlocker quiet(levelname_);
      levelname_->setText(qtext(typed.name));
      levelname_->setCursorPosition(std::min(cursor, static_cast<int>(levelname_->text().size())));
    }
    if (!typed.dropped.empty()) emit notice(qtext(droppedmessage(typed.dropped)));
  }
}

void ToolsPanel::timechanged() {
  if (refreshing_) return;
  const std::string t = text(time_);
  if (t.empty()) return;
  auto n = fieldnumber(t);
  if (!n || *n > 3540) return refuse("Time error");
  edit("Time limit", [t](EditorDocument& d) { d.settings.timetext = t; }, time);
}

void ToolsPanel::holeschanged() {
  if (refreshing_) return;
  // The count is 8 bits wide in the document and in the level file.
  const std::string t = text(holes_);
  if (t.empty()) return;
  auto n = fieldnumber(t);
  if (!n || *n < 0 || wholevalue(*n) > 255) return refuse("Number error.");
  const auto v = static_cast<uint8_t>(wholevalue(*n));
  edit("Boxes to holes", [v](EditorDocument& d) { d.holestofill = v; }, holes);
}

void ToolsPanel::seterror(const QString& value) {
  error_->setText(value);
  QPalette p = error_->palette();
  p.setColor(QPalette::WindowText, value == "0" ? QColor(0, 255, 0) : QColor(255, 0, 0));
  error_->setPalette(p);
}

void ToolsPanel::addcheckline(const QString& line) { info_->setText(info_->text() + "\n" + line); }

LevelCheck ToolsPanel::runcheck() {
  seterror("0");
  const auto r = checklevel(doc_);
  walls_->setText(QString::number(r.walls));
  water_->setText(QString::number(r.water));
  boxes_->setText(QString::number(r.boxes));
  info_->setText(qtext(r.info));
  seterror(QString::number(r.errors));
  return r;
}

}  // namespace quillmap
