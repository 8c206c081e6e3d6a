#include "players/levelbrowser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/highscores.h"
#include "core/solutionfile.h"
#include "levelfile/levelreader.h"
#include "levelfile/textlines.h"
#include "players/captions.h"
#include "players/folderlist.h"
#include "players/ownedwindow.h"
#include "presentation/gamefont.h"
#include "presentation/gamewindow.h"
#include "presentation/hintsettings.h"
#include "presentation/hinttexts.h"
#include "presentation/spritesheet.h"

namespace vardelo {

namespace {

constexpr const char* kInvalidLevel = "Not a valid level file.";
constexpr int kLevels = 120;
constexpr double kDefaultSpeed = 2;  // the speed box's first value

QLabel* heading(QWidget* parent, int x, int y) {
  auto* label = new QLabel(parent);
  label->move(x, y);
  label->setFont(gamefont(12, true));
  return label;
}

// The number a speed text stands for; text that is no number counts as 0.
double speedof(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  return ok ? v : 0;
}

}  // namespace

LevelBrowser::LevelBrowser(GameWindow& window, const SpriteSheet& sheet) : window_(window) {
  setWindowTitle("Vardelo");
  setFixedSize(381, 434);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
  setPalette(p);

  levelsheading_ = heading(this, 20, 35);
  customheading_ = heading(this, 150, 35);
  speedcaption_ = heading(this, 190, 390);

  levellist_ = new QComboBox(this);
  levellist_->setGeometry(20, 60, 91, 24);
  levellist_->setFont(gamefont(9.75));
  for (int n = 1; n <= kLevels; ++n) levellist_->addItem(QString::number(n));
  // A scrolling list of about twenty levels; the style's own popup would
  // open as tall as the screen for the 120 levels.
  levellist_->setStyleSheet("QComboBox { combobox-popup: 0; }");
  levellist_->setMaxVisibleItems(20);

  filelist_ = new QListWidget(this);
  filelist_->setGeometry(150, 60, 211, 158);
  filelist_->setFont(gamefont(9.75));
  filelist_->setSelectionMode(QAbstractItemView::SingleSelection);

  const QImage& button = sheet.image("button");
  countline_ = new FaceLine(stretchedface(button, 99, 21), this);
  countline_->move(257, 220);
  nameline_ = new FaceLine(stretchedface(button, 347, 21), this);
  nameline_->move(10, 260);
  holderline_ = new FaceLine(stretchedface(button, 200, 21), this);
  holderline_->move(10, 280);
  recordline_ = new FaceLine(stretchedface(button, 147, 21), this);
  recordline_->move(210, 280);

  face_ = stretchedface(button, 145, 41);
  auto facebutton = [this](int x, int y) {
    auto* b = new PictureButton(145, 41, this);
    b->move(x, y);
    return b;
  };
  loadlevelbutton_ = facebutton(30, 320);
  solutionbutton_ = facebutton(190, 320);
  backbutton_ = facebutton(30, 380);

  speedbox_ = new QLineEdit("2", this);
  speedbox_->setGeometry(310, 390, 25, 27);
  speedbox_->setFont(gamefont(9.75));
  collectionsbutton_ = new QPushButton(this);
  collectionsbutton_->setObjectName("collections");
  collectionsbutton_->setGeometry(20, 180, 111, 28);
  connect(collectionsbutton_, &QPushButton::clicked, this, [this] {
    click();
    hide();
    if (oncollections) oncollections();
  });

  // Tab goes round the lists, the buttons and the speed; Enter loads the
  // chosen level (or presses the focused button), Escape goes back.
  for (PictureButton* b : {loadlevelbutton_, solutionbutton_, backbutton_}) b->setFocusPolicy(Qt::StrongFocus);
  setTabOrder(levellist_, filelist_);
  setTabOrder(filelist_, loadlevelbutton_);
  setTabOrder(loadlevelbutton_, solutionbutton_);
  setTabOrder(solutionbutton_, backbutton_);
  setTabOrder(backbutton_, speedbox_);

  connect(levellist_, &QComboBox::activated, this, [this](int index) { choosenumbered(index + 1); });
  // Only a pick chooses: the list makes its first entry current by itself
  // when it gets the focus, which selects nothing.
  connect(filelist_, &QListWidget::itemSelectionChanged, this, [this] {
    const auto items = filelist_->selectedItems();
    if (!items.isEmpty()) choosecustom(items.front()->text());
  });
  connect(loadlevelbutton_, &QAbstractButton::clicked, this, [this] { loadlevelclicked(); });
  connect(solutionbutton_, &QAbstractButton::clicked, this, [this] { loadsolutionclicked(); });
  connect(backbutton_, &QAbstractButton::clicked, this, [this] { backclicked(); });
  connect(speedbox_, &QLineEdit::textChanged, this, [this] { speedchanged(); });
  connect(&repaint_, &QTimer::timeout, this, [this] { repaint(); });

  loadlevelbutton_->setEnabled(false);
  solutionbutton_->setEnabled(false);
  headings();
  repaint();
}

bool LevelBrowser::english() const { return window_.game().state.language != languagebyte::finnish; }

void LevelBrowser::click() { window_.game().playsound(Sound::click); }

void LevelBrowser::headings() {
  const BrowserTexts& t = browsertexts(english());
  levelsheading_->setText(t.levels);
  customheading_->setText(t.customlevels);
  speedcaption_->setText(t.speed);
  collectionsbutton_->setText(english() ? "Collections..." : "Kokoelmat...");
  setWindowTitle(t.levels);
  speedcaption_->setFont(gamefont(t.speedpoints, true));
  for (QLabel* l : {levelsheading_, customheading_, speedcaption_}) l->adjustSize();
  levelsheading_->move(20, 60 - levelsheading_->height() - 2);
  customheading_->move(150, 60 - customheading_->height() - 2);
}

void LevelBrowser::open() {
  // A missing record file is made whole, 250 pairs, as at start-up: a
  // shorter one would make the records of the later levels fail.
  ensurehighscores(window_.game().files);
  loadlevelbutton_->setEnabled(false);
  solutionbutton_->setEnabled(false);
  browsenumbered_ = false;
  chosen_ = 0;
  levelarg_.clear();
  previewname_.clear();
  holder_.clear();
  record_ = 0;
  levellist_->setCurrentIndex(-1);
  refreshlist();
  headings();
  repaint();
  showover(*this, window_);
  levellist_->setFocus();
}

// Only the names of the folder listing become level names: the files that
// end in ".level" and whose stem names nothing but themselves.
void LevelBrowser::refreshlist() {
  QStringList names = listfolder(window_.game().files.custom(), ".level");
  names.removeIf([](const QString& n) { return n.contains('\\'); });
  const QSignalBlocker quiet(filelist_);
  filelist_->clear();
  filelist_->addItems(names);
  filelist_->setCurrentRow(-1);
  // A file that cannot be played is listed greyed out; what is wrong with
  // it is said when it is picked.
  for (int row = 0; row < filelist_->count(); ++row) {
    QListWidgetItem* item = filelist_->item(row);
    if (!readcustom(item->text())) item->setForeground(QColor(0x80, 0x80, 0x80));
  }
}

// The name and the record of custom level file `file`, none when it cannot
// be read as a level.
std::optional<LevelBrowser::Preview> LevelBrowser::readcustom(const QString& file) const {
  const std::string name = file.toStdString();
  const auto path = window_.game().files.levelfile("custom\\" + name.substr(0, name.size() - 6));
  levelfile::FileError error;
  auto lines = levelfile::TextLines::load(path, error);
  if (!lines || lines->count() < 2) return std::nullopt;
  if (!levelfile::parselevel(*lines, levelfile::TargetUnits::Pixels, path.string(), error)) return std::nullopt;
  auto record = levelfile::parsehighscorerecord(*lines, path.string(), error);
  if (!record) return std::nullopt;
  return Preview{std::string(lines->line(1)), record->holder, record->score};
}

void LevelBrowser::choosenumbered(int n) {
  if (n < 1 || n > kLevels) return;
  Game& game = window_.game();
  previewname_.clear();
  levelfile::FileError error;
  if (auto lines = levelfile::TextLines::load(game.files.levelfile(std::to_string(n)), error);
      lines && lines->count() >= 2)
    previewname_ = std::string(lines->line(1));
  browsenumbered_ = true;
  chosen_ = n;
  levelarg_ = std::to_string(n);
  solutionbutton_->setEnabled(false);
  const bool reached = n <= game.state.levelsdone;
  loadlevelbutton_->setEnabled(reached);
  solutionbutton_->setEnabled(reached);
  // The level's pair in the record file.
  const auto record = readrecord(game.files, n);
  holder_ = record ? record->holder : std::string();
  record_ = record ? record->score : 0;
  if (!solutionexists(game.files, levelarg_)) solutionbutton_->setEnabled(false);
  {
    const QSignalBlocker quiet(filelist_);
    filelist_->clearSelection();
    filelist_->setCurrentRow(-1);
  }
  repaint();
}

void LevelBrowser::choosecustom(const QString& file) {
  if (filelist_->findItems(file, Qt::MatchExactly).isEmpty()) return;
  Game& game = window_.game();
  const std::string name = file.toStdString();
  const std::string stem = name.substr(0, name.size() - 6);
  loadlevelbutton_->setEnabled(true);
  solutionbutton_->setEnabled(true);
  browsenumbered_ = false;
  chosen_ = 0;
  levelarg_ = "custom\\" + stem;
  {
    const QSignalBlocker quiet(levellist_);
    levellist_->setCurrentIndex(-1);
  }

  const auto preview = readcustom(file);
  if (!preview) {
    // Nothing of a file that cannot be read can be played or watched.
    previewname_.clear();
    holder_.clear();
    record_ = 0;
    loadlevelbutton_->setEnabled(false);
    solutionbutton_->setEnabled(false);
    repaint();
    window_.messagefrom(*this, kInvalidLevel);
    return;
  }
  previewname_ = preview->name;
  holder_ = preview->holder;
  record_ = preview->score;
  if (!solutionexists(game.files, levelarg_)) solutionbutton_->setEnabled(false);
  repaint();
}

void LevelBrowser::loadchoice() { window_.game().choosebrowsed(levelarg_, browsenumbered_ ? chosen_ : 0); }

void LevelBrowser::loadlevelclicked() {
  if (levelarg_.empty()) return;
  click();
  hide();
  loadchoice();
  // The moves of the level left behind would otherwise be stored as this
  // level's best solution.
  window_.game().state.moverecord.clear();
  window_.game().loadlevel(levelarg_);
  backtogame();
}

void LevelBrowser::loadsolutionclicked() {
  if (levelarg_.empty()) return;
  Game& game = window_.game();
  click();
  loadchoice();
  const std::string record = readsolution(game.files, levelarg_).value_or(std::string());
  // Enabled first, so that the panel shows STOP at once.
  window_.setEnabled(true);
  game.startplayback(levelarg_, record, playbackinterval());
  hide();
  backtogame();
}

void LevelBrowser::backclicked() {
  click();
  hide();
  backtogame();
}

void LevelBrowser::backtogame() { window_.resume(); }

void LevelBrowser::speedchanged() {
  const QString text = speedbox_->text();
  if (text.isEmpty()) return;
  const double v = speedof(text);
  if (v < 1 || v > 10) speedbox_->setText("1");
}

int LevelBrowser::playbackinterval() const {
  // An empty box would stop the playback timer for good and leave the
  // buttons disabled: it plays at the first speed instead.
  const double v = speedbox_->text().trimmed().isEmpty() ? kDefaultSpeed : speedof(speedbox_->text());
  return static_cast<int>(std::lround(std::clamp(v, 1.0, 10.0) * 100));
}

void LevelBrowser::repaint() {
  const bool en = english();
  const BrowserTexts& t = browsertexts(en);
  const CaptionPlace l = loadlevelcaption(en), s = loadsolutioncaption(en), b = backcaption(en);
  paintbutton(*loadlevelbutton_, face_, t.loadlevel, l.x, l.y);
  paintbutton(*solutionbutton_, face_, t.loadsolution, s.x, s.y);
  paintbutton(*backbutton_, face_, t.back, b.x, b.y);
  nameline_->print(t.author + QString::fromStdString(previewname_), 5, 1);
  // A record set after a hint says so beside its holder, where the line
  // has room for it.
  const bool hinted = !levelarg_.empty() && recordwithhints(window_.preferences(), levelarg_, holder_, record_);
  holderline_->print(t.holder + QString::fromStdString(holder_) + (hinted ? withhintstext(en) : QString()), 5, 1);
  recordline_->print(t.record + QString::number(record_), 5, 1);
  countline_->print(QString::number(filelist_->count()) + t.count, en ? 20 : 16, 0);
}

void LevelBrowser::showEvent(QShowEvent* event) {
  repaint_.start(150);
  QWidget::showEvent(event);
}

void LevelBrowser::hideEvent(QHideEvent* event) {
  repaint_.stop();
  QWidget::hideEvent(event);
}

// Closing the browser by its frame is its Back button.
void LevelBrowser::closeEvent(QCloseEvent* event) {
  event->accept();
  backclicked();
}

void LevelBrowser::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape: backclicked(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (pressfocused(*this)) return;
      if (loadlevelbutton_->isEnabled()) loadlevelclicked();
      return;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace vardelo
