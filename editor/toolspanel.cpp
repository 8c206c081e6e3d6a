#include "editor/toolspanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QEvent>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "editor/fieldranges.h"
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

// Sets a field's text unless it already says `value` in its own words;
// no change signal is sent.
void showtext(QLineEdit* f, const QString& wanted) {
  if (f->text() == wanted) return;
  const QSignalBlocker quiet(f);
  f->setText(wanted);
}

// A number field that holds only what its range allows: a keystroke that
// would leave the range is refused (and the status bar says the range).
// The value applies on Enter, when the field is left, or by its arrows.
QSpinBox* numberfield(QWidget* parent, const char* name, const FieldRange& range) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(range.min, range.max);
  box->setKeyboardTracking(false);
  box->setAccelerated(true);
  const QString tip = QString::fromStdString(rangetext(range));
  box->setToolTip(tip);
  box->setStatusTip(tip);
  return box;
}

void setrange(QSpinBox* box, const FieldRange& range) {
  const QSignalBlocker quiet(box);
  box->setRange(range.min, range.max);
  const QString tip = QString::fromStdString(rangetext(range));
  box->setToolTip(tip);
  box->setStatusTip(tip);
}

// Shows `value` (nothing for no value); no change signal is sent.
void showvalue(QSpinBox* box, std::optional<int> value) {
  const QSignalBlocker quiet(box);
  if (!value) {
    box->clear();
    return;
  }
  if (box->value() != *value || box->text().isEmpty()) {
    box->setValue(*value);
    // A value outside the range (a level from elsewhere) is shown as the
    // nearest one the field holds.
    if (box->text().isEmpty()) box->setValue(box->minimum());
  }
}

int cellnumber(double pixels) { return static_cast<int>(std::floor(pixels / board::cellsize)); }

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
    if (b->focusPolicy() == Qt::NoFocus)
      connect(b, &QAbstractButton::clicked, this, &ToolsPanel::handback);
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
  textstylelist_ =
      list(tools, "textstylelist", {"8", "10", "12", "14", "16", "18", "20", "22", "24"}, true);
  textcolorlist_ = list(tools, "textcolorlist", colornames(), false);
  // Each list sits beside the option it serves.
  tl->addWidget(wallstylelist_, 1, 1);
  tl->addWidget(exitstylelist_, 3, 3);
  tl->addWidget(textstylelist_, 4, 3);
  tl->addWidget(textcolorlist_, 7, 2, 1, 2, Qt::AlignRight);
  tl->addWidget(doorstylelist_, 5, 3);
  holes_ = numberfield(tools, "holes", kHolesRange);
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
  pointx_ = numberfield(sel, "pointx", kColumnRange);
  pointy_ = numberfield(sel, "pointy", kRowRange);
  style_ = numberfield(sel, "style", kStyleRange);
  targetx_ = numberfield(sel, "targetx", kColumnRange);
  targety_ = numberfield(sel, "targety", kRowRange);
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
  pick_ = button(sel, "picktarget", QStringLiteral("Pick"));
  pick_->setToolTip(
      QStringLiteral("Click the door (or the wall) this button works on; Esc cancels"));
  sl->addWidget(pick_, 4, 1);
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
  time_ = numberfield(info, "time", kTimeRange);
  time_->setSuffix(QStringLiteral(" s"));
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
  // One line per problem; a click selects the object it is about.
  problems_ = new QListWidget(info);
  problems_->setObjectName("problems");
  problems_->setWordWrap(true);
  problems_->setFocusPolicy(Qt::NoFocus);
  problems_->setFixedHeight(84);
  problems_->hide();
  time_->setFixedWidth(64);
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
  il->addWidget(problems_, 6, 0, 1, 4);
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
  connect(pointx_, &QSpinBox::valueChanged, this, [this] { pointchanged(Axis::x); });
  connect(pointy_, &QSpinBox::valueChanged, this, [this] { pointchanged(Axis::y); });
  connect(targetx_, &QSpinBox::valueChanged, this, [this] { targetchanged(Axis::x); });
  connect(targety_, &QSpinBox::valueChanged, this, [this] { targetchanged(Axis::y); });
  connect(style_, &QSpinBox::valueChanged, this, &ToolsPanel::stylechanged);
  connect(color_, &QComboBox::textActivated, this, &ToolsPanel::colorchosen);
  connect(delete_, &QPushButton::clicked, this, &ToolsPanel::deleteselected);
  connect(pick_, &QPushButton::clicked, this, [this] {
    if (doc_.selected()) emit pickasked(*doc_.selection);
  });
  connect(levelname_, &QLineEdit::textChanged, this, &ToolsPanel::namechanged);
  connect(time_, &QSpinBox::valueChanged, this, &ToolsPanel::timechanged);
  connect(holes_, &QSpinBox::valueChanged, this, &ToolsPanel::holeschanged);
  connect(levelname_, &QLineEdit::editingFinished, this, [this] {
    history_.endmerge();
    levelname_->clearFocus();
    refresh();
  });
  // A number field says its range when it takes the keyboard and when it
  // refuses a keystroke; a field left half typed shows the document again.
  for (QSpinBox* f : {pointx_, pointy_, targetx_, targety_, style_, time_, holes_}) {
    f->installEventFilter(this);
    if (auto* line = f->findChild<QLineEdit*>())
      connect(line, &QLineEdit::inputRejected, this, [this, f] { emit notice(f->toolTip()); });
    connect(f, &QSpinBox::editingFinished, this, [this, f] {
      f->clearFocus();
      refresh();
    });
  }
  connect(timelimit_, &QCheckBox::toggled, this, [this](bool on) {
    // A limit ticked on starts at a time the level can be saved with.
    edit("Time limit", [on](EditorDocument& d) {
      d.settings.timelimit = on;
      const auto secs = fieldnumber(d.settings.timetext);
      if (on && !(secs && inrange(kTimeRange, *secs)))
        d.settings.timetext = std::to_string(kDefaultTimeLimit);
    });
  });
  connect(lineofsight_, &QCheckBox::toggled, this, [this](bool on) {
    edit("Line of sight", [on](EditorDocument& d) { d.settings.lineofsight = on; });
  });
  connect(check_, &QPushButton::clicked, this, [this] { emit checked(runcheck()); });
  connect(problems_, &QListWidget::itemClicked, this, [this](QListWidgetItem* line) {
    const QVariant kind = line->data(Qt::UserRole), index = line->data(Qt::UserRole + 1);
    if (kind.isValid()) select(ObjectRef{static_cast<Kind>(kind.toInt()), index.toInt()});
    emit handback();
  });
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
      defaultto(textcolorlist_, darkcanvas_ ? "White" : "Black");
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

ToolsPanel::Settings ToolsPanel::settings() const {
  return Settings{tool(),
                  wallstylelist_->currentText(),
                  exitstylelist_->currentText(),
                  doorstylelist_->currentText(),
                  textstylelist_->currentText(),
                  textcolorlist_->currentText(),
                  grid_->isChecked()};
}

void ToolsPanel::setsettings(const Settings& s) {
  wallstylelist_->setEditText(s.wallstyle);
  exitstylelist_->setEditText(s.exitstyle);
  doorstylelist_->setEditText(s.doorstyle);
  textstylelist_->setEditText(s.textsize);
  textcolorlist_->setCurrentIndex(textcolorlist_->findText(s.textcolor));
  settool(s.tool);
  grid_->setChecked(s.grid);
}

void ToolsPanel::select(ObjectRef r) {
  const Item* item = doc_.find(r);
  if (!item) return;
  history_.document().selection = r;
  // The fields show the cell; an object off its corner goes onto it.
  const double x = board::cellsize * static_cast<long>(item->x / board::cellsize);
  const double y = board::cellsize * static_cast<long>(item->y / board::cellsize);
  if (x != item->x || y != item->y) {
    history_.edit("Move", [r, x, y](EditorDocument& d) {
      d.find(r)->x = x;
      d.find(r)->y = y;
    });
  }
  for (QSpinBox* f : {pointx_, pointy_, style_, targetx_, targety_}) f->clearFocus();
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
  showtext(type_, item ? kindname(k) : "");
  showtext(number_, item ? QString::number(index) : "");
  showvalue(pointx_, item ? std::optional(cellnumber(item->x)) : std::nullopt);
  showvalue(pointy_, item ? std::optional(cellnumber(item->y)) : std::nullopt);
  setrange(style_, text ? kTextSizeRange : kStyleRange);
  if (item && styled(k))
    showvalue(style_, item->style == "2" ? 2 : 1);
  else if (text)
    showvalue(style_, static_cast<int>(std::lround(item->size)));
  else
    showvalue(style_, item ? std::optional(1) : std::nullopt);
  if (button) {
    const auto& col = k == Kind::dbutton ? doc_.dbuttontargetcol : doc_.wbuttontargetcol;
    const auto& row = k == Kind::dbutton ? doc_.dbuttontargetrow : doc_.wbuttontargetrow;
    showvalue(targetx_, col[index]);
    showvalue(targety_, row[index]);
  } else {
    showvalue(targetx_, std::nullopt);
    showvalue(targety_, std::nullopt);
  }
  pointx_->setEnabled(item != nullptr);
  pointy_->setEnabled(item != nullptr);
  style_->setEnabled(item && (styled(k) || text));
  targetx_->setEnabled(button);
  targety_->setEnabled(button);
  pick_->setEnabled(button);
  {
    const QSignalBlocker quiet(color_);
    color_->setCurrentIndex(text ? color_->findText(qtext(doc_.textcolorname[index])) : -1);
  }
  color_->setEnabled(text);
  delete_->setEnabled(item != nullptr);
}

void ToolsPanel::refreshlevel() {
  const QString name = qtext(doc_.levelname);
  if (levelnamerule(text(levelname_)).name != doc_.levelname) showtext(levelname_, name);
  {
    const QSignalBlocker a(timelimit_), b(lineofsight_);
    timelimit_->setChecked(doc_.settings.timelimit);
    lineofsight_->setChecked(doc_.settings.lineofsight);
  }
  const auto secs = fieldnumber(doc_.settings.timetext);
  showvalue(time_, secs ? std::optional(static_cast<int>(std::lround(std::clamp(*secs, -1e6, 1e6))))
                        : std::nullopt);
  time_->setEnabled(doc_.settings.timelimit);
  showvalue(holes_, doc_.holestofill);
}

bool ToolsPanel::eventFilter(QObject* watched, QEvent* e) {
  // Taken by a click or Tab (not handed over when a window comes up).
  if (e->type() == QEvent::FocusIn) {
    const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
    const bool chosen =
        why == Qt::MouseFocusReason || why == Qt::TabFocusReason || why == Qt::BacktabFocusReason;
    if (auto* box = qobject_cast<QSpinBox*>(watched); box && chosen) emit notice(box->toolTip());
  }
  return QWidget::eventFilter(watched, e);
}

void ToolsPanel::pointchanged(Axis axis) {
  if (refreshing_ || !doc_.selected()) return;
  const ObjectRef r = *doc_.selection;
  const Item& item = *doc_.selected();
  Cell to = cellof(item);
  (axis == Axis::x ? to.col : to.row) = (axis == Axis::x ? pointx_ : pointy_)->value();
  if (to == cellof(item)) return;
  // The same rule as a drag: a place that is taken is refused, and the
  // field shows the object's cell again.
  if (auto blocker = placeblocker(doc_, r.kind, to, r)) {
    emit notice(
        QStringLiteral("Column %1, row %2 holds a %3: a %4 cannot go there.")
            .arg(to.col)
            .arg(to.row)
            .arg(QString(kindname(blocker->kind)).toLower(), QString(kindname(r.kind)).toLower()));
    refresh();
    return;
  }
  edit(QStringLiteral("Move %1").arg(kindname(r.kind)),
       [r, to](EditorDocument& d) { moveto(d, r, to); });
}

void ToolsPanel::targetchanged(Axis axis) {
  if (refreshing_ || !doc_.selected()) return;
  const ObjectRef r = *doc_.selection;
  const auto value = static_cast<int16_t>((axis == Axis::x ? targetx_ : targety_)->value());
  edit("Target", [r, axis, value](EditorDocument& d) {
    if (r.kind == Kind::dbutton)
      (axis == Axis::x ? d.dbuttontargetcol : d.dbuttontargetrow)[r.index] = value;
    if (r.kind == Kind::wbutton)
      (axis == Axis::x ? d.wbuttontargetcol : d.wbuttontargetrow)[r.index] = value;
  });
}

void ToolsPanel::stylechanged() {
  if (refreshing_ || !doc_.selected()) return;
  const ObjectRef r = *doc_.selection;
  const int v = style_->value();
  if (styled(r.kind)) {
    edit("Style", [r, v](EditorDocument& d) {
      Item& item = *d.find(r);
      item.style = std::to_string(v);
      item.sprite = v;
    });
  } else if (r.kind == Kind::text) {
    edit("Text size", [r, v](EditorDocument& d) { d.find(r)->size = v; });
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
  const std::string t = std::to_string(time_->value());
  edit("Time limit", [t](EditorDocument& d) { d.settings.timetext = t; });
}

void ToolsPanel::holeschanged() {
  if (refreshing_) return;
  const auto v = static_cast<uint8_t>(holes_->value());
  edit("Boxes to holes", [v](EditorDocument& d) { d.holestofill = v; });
}

void ToolsPanel::seterror(const QString& value) {
  error_->setText(value);
  QPalette p = error_->palette();
  p.setColor(QPalette::WindowText, value == "0" ? QColor(0, 255, 0) : QColor(255, 0, 0));
  error_->setPalette(p);
}

void ToolsPanel::addproblem(const QString& line) {
  lastcheck_.problems.push_back({line.toStdString(), std::nullopt});
  showresult();
}

void ToolsPanel::showresult() {
  const LevelCheck& r = lastcheck_;
  // The five conditions keep their words and their count; when they pass
  // but something else is wrong, "Level Ok!" would say the opposite.
  if (r.errors > 0)
    info_->setText(qtext(r.info));
  else if (r.problems.empty())
    info_->setText(qtext(r.info));
  else
    info_->setText(QStringLiteral("The five checks pass, but:"));
  problems_->clear();
  for (const Problem& p : r.problems) {
    auto* line = new QListWidgetItem(qtext(p.text), problems_);
    if (p.object) {
      line->setData(Qt::UserRole, static_cast<int>(p.object->kind));
      line->setData(Qt::UserRole + 1, p.object->index);
      line->setToolTip(QStringLiteral("Click to select it"));
    }
  }
  problems_->setVisible(!r.problems.empty());
  // The panel's window grows (or shrinks) with the list, so that no line
  // is squeezed out of sight.
  if (QWidget* frame = parentWidget()) {
    layout()->activate();
    frame->resize(frame->width(), frame->sizeHint().height());
  }
}

LevelCheck ToolsPanel::runcheck() {
  seterror("0");
  lastcheck_ = checklevel(doc_, numberedlevel());
  const LevelCheck& r = lastcheck_;
  walls_->setText(QString::number(r.walls));
  water_->setText(QString::number(r.water));
  boxes_->setText(QString::number(r.boxes));
  showresult();
  seterror(QString::number(r.errors));
  return r;
}

}  // namespace quillmap
