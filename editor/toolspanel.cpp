#include "editor/toolspanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/fieldrules.h"
#include "editor/levelcheck.h"
#include "levelfile/leveldata.h"

namespace quillmap {
namespace {

const char* const kToolCaptions[ToolsPanel::kToolCount] = {
    "Pointer", "Wall",        "Water",    "Player", "Box",  "Box place", "Hole",
    "Door button", "Wall button", "Teleport", "Exit", "Text", "Door"};

std::string text(const QLineEdit* field) { return field->text().toStdString(); }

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

}  // namespace

ToolsPanel::ToolsPanel(EditorDocument& doc, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), doc_(doc), dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("Tool box"));
  build();
}

void ToolsPanel::build() {
  // Narrow enough to stand left of the canvas, which opens at x = 360.
  setFixedWidth(318);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(2);

  // Tools
  auto* tools = new QGroupBox(QStringLiteral("Tools"), this);
  auto* tl = new QGridLayout(tools);
  tl->setHorizontalSpacing(4);
  tl->setContentsMargins(6, 4, 4, 4);
  tl->setVerticalSpacing(1);
  tool_ = new QButtonGroup(this);
  tool_->setObjectName("tool");
  for (int i = 0; i < kToolCount; ++i) {
    auto* option = new QRadioButton(kToolCaptions[i], tools);
    option->setObjectName(QStringLiteral("tool%1").arg(i));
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
  tl->addWidget(textcolorlist_, 6, 2, 1, 2, Qt::AlignRight);
  tl->addWidget(doorstylelist_, 5, 3);
  holeboxtext_ = field(tools, "Holeboxtext", "0");
  tl->addWidget(new QLabel(QStringLiteral("Boxes to holes"), tools), 7, 0);
  holeboxtext_->setFixedWidth(52);
  tl->addWidget(holeboxtext_, 7, 1);
  outer->addWidget(tools);

  // Selected object
  auto* sel = new QGroupBox(QStringLiteral("Selected object"), this);
  auto* sl = new QGridLayout(sel);
  sl->setVerticalSpacing(2);
  typee_ = field(sel, "Typee");
  typee_->setReadOnly(true);
  number_ = field(sel, "number");
  number_->setReadOnly(true);
  point1x_ = field(sel, "Point1x");
  point1y_ = field(sel, "Point1y");
  style_ = field(sel, "style");
  style_->setEnabled(false);
  tx_ = field(sel, "Tx");
  tx_->setEnabled(false);
  ty_ = field(sel, "ty");
  ty_->setEnabled(false);
  color_ = list(sel, "color", colornames(), false);
  color_->setEnabled(false);
  delete_ = new QPushButton(QStringLiteral("Delete"), sel);
  delete_->setObjectName("delete");
  const std::pair<const char*, QWidget*> rows[] = {
      {"Type", typee_},       {"Number", number_},     {"Point x", point1x_},
      {"Point y", point1y_},  {"Style", style_},       {"Target x", tx_},
      {"Target y", ty_},      {"Color", color_}};
  for (int i = 0; i < 8; ++i) {
    if (rows[i].second != color_) rows[i].second->setFixedWidth(i < 2 ? 84 : 52);
    sl->addWidget(new QLabel(rows[i].first, sel), i / 2, (i % 2) * 2);
    sl->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
  }
  sl->addWidget(delete_, 4, 3);
  outer->addWidget(sel);

  // Level information
  auto* info = new QGroupBox(QStringLiteral("Level information"), this);
  auto* il = new QGridLayout(info);
  il->setVerticalSpacing(2);
  namee_ = field(info, "namee", QString::fromStdString(doc_.levelname));
  timelimit_ = new QCheckBox(QStringLiteral("Time limit (s)"), info);
  timelimit_->setObjectName("timelimit");
  aika_ = field(info, "aika", "0");
  aika_->setEnabled(false);
  lineofsight_ = new QCheckBox(QStringLiteral("Line of sight"), info);
  lineofsight_->setObjectName("lineofsight");
  auto* command1 = new QPushButton(QStringLiteral("Count && test level"), info);
  command1->setObjectName("Command1");
  walls_ = label(info, "walls");
  water_ = label(info, "Water");
  boxes_ = label(info, "boxes");
  error_ = label(info, "error");
  info_ = label(info, "info");
  info_->setWordWrap(true);
  info_->setMinimumHeight(32);
  aika_->setFixedWidth(52);
  il->addWidget(new QLabel(QStringLiteral("Author/name:"), info), 0, 0);
  il->addWidget(namee_, 0, 1, 1, 3);
  il->addWidget(timelimit_, 1, 0);
  il->addWidget(aika_, 1, 1);
  il->addWidget(lineofsight_, 1, 2, 1, 2);
  il->addWidget(command1, 2, 0, 1, 2);
  il->addWidget(new QLabel(QStringLiteral("Errors:"), info), 2, 2);
  il->addWidget(error_, 2, 3);
  il->addWidget(new QLabel(QStringLiteral("Walls"), info), 3, 0);
  il->addWidget(walls_, 3, 1);
  il->addWidget(new QLabel(QStringLiteral("Water"), info), 3, 2);
  il->addWidget(water_, 3, 3);
  il->addWidget(new QLabel(QStringLiteral("Boxes:"), info), 4, 0);
  il->addWidget(boxes_, 4, 1);
  il->addWidget(info_, 5, 0, 1, 4);
  outer->addWidget(info);

  // Coordinates
  auto* coords = new QGroupBox(QStringLiteral("Coordinates"), this);
  auto* cl = new QGridLayout(coords);
  x_ = label(coords, "x", "0");
  y_ = label(coords, "y", "0");
  grid_ = new QCheckBox(QStringLiteral("Grid"), coords);
  grid_->setObjectName("Grid");
  grid_->setChecked(true);
  auto* centerb = new QPushButton(QStringLiteral("Center"), coords);
  centerb->setFixedWidth(58);
  centerb->setObjectName("Center");
  cl->addWidget(new QLabel(QStringLiteral("X"), coords), 0, 0);
  cl->addWidget(x_, 0, 1);
  cl->addWidget(new QLabel(QStringLiteral("Y"), coords), 0, 2);
  cl->addWidget(y_, 0, 3);
  cl->addWidget(grid_, 1, 4);
  cl->addWidget(centerb, 0, 4);
  const char* const moves[] = {"Left", "Right", "Up", "Down"};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(moves[i], coords);
    b->setFixedWidth(58);
    b->setObjectName(QStringLiteral("Moving%1").arg(i));
    cl->addWidget(b, 1, i);
    connect(b, &QPushButton::clicked, this, [this, i] {
      moving(doc_, i);
      emit changed();
    });
  }
  outer->addWidget(coords);
  outer->addStretch();

  connect(tool_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) toolchosen(id);
  });
  connect(wallstylelist_, &QComboBox::activated, this, [this] { settool(1); });
  connect(exitstylelist_, &QComboBox::activated, this, [this] { settool(10); });
  connect(doorstylelist_, &QComboBox::activated, this, [this] { settool(12); });
  connect(textstylelist_, &QComboBox::activated, this, [this] { settool(11); });
  connect(textcolorlist_, &QComboBox::activated, this, [this] { settool(11); });
  connect(point1x_, &QLineEdit::textChanged, this, [this] { pointchanged(Axis::x); });
  connect(point1y_, &QLineEdit::textChanged, this, [this] { pointchanged(Axis::y); });
  connect(tx_, &QLineEdit::textChanged, this, [this] { targetchanged(Axis::x); });
  connect(ty_, &QLineEdit::textChanged, this, [this] { targetchanged(Axis::y); });
  connect(style_, &QLineEdit::textChanged, this, &ToolsPanel::stylechange);
  connect(color_, &QComboBox::textActivated, this, &ToolsPanel::colorchosen);
  connect(delete_, &QPushButton::clicked, this, &ToolsPanel::del);
  connect(namee_, &QLineEdit::textChanged, this, &ToolsPanel::namechanged);
  connect(timelimit_, &QCheckBox::toggled, aika_, &QLineEdit::setEnabled);
  connect(aika_, &QLineEdit::textChanged, this, &ToolsPanel::timechanged);
  connect(holeboxtext_, &QLineEdit::textChanged, this, &ToolsPanel::holeschanged);
  connect(command1, &QPushButton::clicked, this, &ToolsPanel::checklevel);
  connect(grid_, &QCheckBox::toggled, this, &ToolsPanel::gridchanged);
  connect(centerb, &QPushButton::clicked, this, [this] { shift(center); });
}

int ToolsPanel::tool() const { return tool_->checkedId(); }
void ToolsPanel::settool(int index) {
  if (auto* b = tool_->button(index)) b->setChecked(true);
}
QString ToolsPanel::wallstyle() const { return wallstylelist_->currentText(); }
QString ToolsPanel::exitstyle() const { return exitstylelist_->currentText(); }
QString ToolsPanel::doorstyle() const { return doorstylelist_->currentText(); }
QString ToolsPanel::textstyle() const { return textstylelist_->currentText(); }
QString ToolsPanel::textcolor() const { return textcolorlist_->currentText(); }

void ToolsPanel::toolchosen(int index) {
  switch (index) {
    case 1: defaultto(wallstylelist_, "1"); break;
    case 10: defaultto(exitstylelist_, "1"); break;
    case 11:
      defaultto(textstylelist_, "10");
      defaultto(textcolorlist_, "White");
      break;
    case 12: defaultto(doorstylelist_, "1"); break;
    default: break;
  }
}

void ToolsPanel::setcursorcell(int column, int row) {
  x_->setText(QString::number(std::clamp(column, 0, 29)));
  y_->setText(QString::number(std::clamp(row, 0, 24)));
}
int ToolsPanel::cursorcolumn() const { return x_->text().toInt(); }
int ToolsPanel::cursorrow() const { return y_->text().toInt(); }
bool ToolsPanel::gridon() const { return grid_->isChecked(); }

std::optional<Kind> ToolsPanel::selectedkind() const { return kindfromname(text(typee_)); }
int ToolsPanel::selectednumber() const { return number_->text().toInt(); }

Item* ToolsPanel::selected() {
  auto k = selectedkind();
  return k ? doc_.find(*k, selectednumber()) : nullptr;
}

void ToolsPanel::select(Kind k, int index) {
  const Item* item = doc_.find(k, index);
  if (!item) return;
  const Item it = *item;  // the fields below may move the object
  typee_->setText(kindname(k));
  number_->setText(QString::number(index));
  point1x_->setText(QString::number(static_cast<long>(it.x / 20)));
  point1y_->setText(QString::number(static_cast<long>(it.y / 20)));
  const bool button = k == Kind::dbutton || k == Kind::wbutton;
  if (styled(k))
    style_->setText(QString::fromStdString(it.style));
  else if (k == Kind::text)
    style_->setText(QString::fromStdString(numbertext(it.size)));
  else
    style_->setText("1");
  style_->setEnabled(styled(k) || k == Kind::text);
  if (button) {
    const auto& col = k == Kind::dbutton ? doc_.dbuttontargetcol : doc_.wbuttontargetcol;
    const auto& row = k == Kind::dbutton ? doc_.dbuttontargetrow : doc_.wbuttontargetrow;
    tx_->setText(QString::number(col[index]));
    ty_->setText(QString::number(row[index]));
  } else {
    tx_->setText(QString());
    ty_->setText(QString());
  }
  tx_->setEnabled(button);
  ty_->setEnabled(button);
  if (k == Kind::text)
    color_->setCurrentIndex(color_->findText(QString::fromStdString(doc_.textcolorname[index])));
  color_->setEnabled(k == Kind::text);
  delete_->setEnabled(true);
}

void ToolsPanel::pointchanged(Axis axis) {
  QLineEdit* f = axis == Axis::x ? point1x_ : point1y_;
  const double last = axis == Axis::x ? 29 : 24;
  const auto n = fieldnumber(text(f));
  if (n && *n >= 0 && *n <= last) {
    if (Item* item = selected()) {
      (axis == Axis::x ? item->x : item->y) = *n * 20;
      emit changed();
    }
    return;
  }
  if (f->text().isEmpty()) return;
  dialogs_.message(axis == Axis::x ? "Point X error." : "Point Y error.");
  f->setText("0");
}

void ToolsPanel::targetchanged(Axis axis) {
  QLineEdit* f = axis == Axis::x ? tx_ : ty_;
  const double last = axis == Axis::x ? 29 : 24;
  const auto n = fieldnumber(text(f));
  if (n && *n >= 0 && *n <= last) {
    auto k = selectedkind();
    const int i = selectednumber();
    if (!k || !doc_.find(*k, i)) return;
    auto value = static_cast<int16_t>(wholevalue(*n));
    if (*k == Kind::dbutton) (axis == Axis::x ? doc_.dbuttontargetcol : doc_.dbuttontargetrow)[i] = value;
    if (*k == Kind::wbutton) (axis == Axis::x ? doc_.wbuttontargetcol : doc_.wbuttontargetrow)[i] = value;
    return;
  }
  if (f->text().isEmpty()) return;
  dialogs_.message(axis == Axis::x ? "Target X error." : "Target Y error.");
  f->setText("0");
}

void ToolsPanel::stylechange() {
  const std::string t = text(style_);
  const auto k = selectedkind();
  if (!k) return;
  if (Item* item = selected()) {
    if (styled(*k)) {
      item->style = t;
      // Only styles with a picture change it; any other text keeps the old one.
      if (t == "1" || t == "2") item->sprite = t[0] - '0';
    } else if (*k == Kind::text) {
      if (auto n = fieldnumber(t)) item->size = *n;
    }
    emit changed();
  }
  const bool styleok = t.empty() || t == "1" || t == "2";
  if (*k == Kind::wall && !styleok) {
    dialogs_.message("Wall style error.");
    style_->setText("1");
  } else if (*k == Kind::exit && !styleok) {
    dialogs_.message("Exit style error.");
    style_->setText("1");
  } else if (*k == Kind::text && !t.empty()) {
    auto n = fieldnumber(t);
    if (!n || *n < 0 || *n > 50) {
      dialogs_.message("Text style error.");
      style_->setText("10");
    }
  } else if (*k == Kind::door && !styleok) {
    dialogs_.message("Door style error.");
    style_->setText("1");
  }
}

void ToolsPanel::colorchosen(const QString& name) {
  if (selectedkind() != Kind::text) return;
  const int i = selectednumber();
  Item* item = doc_.find(Kind::text, i);
  const long value = colorvalue(name.toStdString());
  if (!item || value < 0) return;
  item->color = value;
  doc_.textcolorname[i] = name.toStdString();
  emit changed();
}

void ToolsPanel::del() {
  if (!delete_->isEnabled()) return;
  if (auto k = selectedkind()) doc_.remove(*k, selectednumber());
  delete_->setEnabled(false);
  emit changed();
}

void ToolsPanel::namechanged() {
  const std::string typed = text(namee_);
  doc_.levelname = typed;
  emit titlechanged(namee_->text());
  const std::string kept = levelnamerule(typed);
  if (kept != typed) namee_->setText(QString::fromStdString(kept));
}

void ToolsPanel::timechanged() {
  auto n = fieldnumber(text(aika_));
  if (n && *n <= 3540) return;
  dialogs_.message("Time error");
  aika_->setText("0");
}

void ToolsPanel::holeschanged() {
  // The count is 8 bits wide in the document and in the level file.
  auto n = fieldnumber(text(holeboxtext_));
  if (n && *n >= 0 && wholevalue(*n) <= 255) {
    doc_.holestofill = static_cast<uint8_t>(wholevalue(*n));
    return;
  }
  if (holeboxtext_->text().isEmpty()) return;
  dialogs_.message("Number error.");
  holeboxtext_->setText("0");
}

void ToolsPanel::seterror(const QString& value) {
  error_->setText(value);
  QPalette p = error_->palette();
  p.setColor(QPalette::WindowText, value == "0" ? QColor(0, 255, 0) : QColor(255, 0, 0));
  error_->setPalette(p);
}

void ToolsPanel::checklevel() {
  emit saveenabled();
  seterror("0");
  const auto r = quillmap::checklevel(doc_, text(namee_), timelimit_->isChecked(), text(aika_));
  walls_->setText(QString::number(r.walls));
  water_->setText(QString::number(r.water));
  boxes_->setText(QString::number(r.boxes));
  info_->setText(QString::fromStdString(r.info));
  seterror(QString::number(r.errors));
}

void ToolsPanel::shift(void (*command)(EditorDocument&)) {
  command(doc_);
  emit changed();
}

LevelSettings ToolsPanel::settings() const {
  return LevelSettings{lineofsight_->isChecked(), timelimit_->isChecked(), text(aika_)};
}

void ToolsPanel::showlevel(const LevelSettings& s) {
  lineofsight_->setChecked(s.lineofsight);
  timelimit_->setChecked(s.timelimit);
  aika_->setText(QString::fromStdString(s.timetext));
  holeboxtext_->setText(QString::number(doc_.holestofill));
  shownamee();
}

void ToolsPanel::shownamee() {
  const QString name = QString::fromStdString(doc_.levelname);
  if (namee_->text() == name)
    namechanged();  // the same text still sets the title
  else
    namee_->setText(name);
}

}  // namespace quillmap
