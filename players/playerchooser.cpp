#include "players/playerchooser.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "players/captions.h"
#include "players/folderlist.h"
#include "players/ownedwindow.h"
#include "players/faces.h"
#include "presentation/gamefont.h"
#include "presentation/gamewindow.h"
#include "presentation/palettepicture.h"
#include "presentation/spritesheet.h"

namespace vardelo {

namespace {

constexpr const char* kInvalidName =
    "Invalid player name. Do not use any of the following characters: \\ / : * ?  < >";
constexpr const char* kInvalidFile = "Not a valid player file.";
constexpr int kMaxName = 12;

QLabel* textarea(QWidget* parent, int x, int y, int w, int h) {
  auto* label = new QLabel(parent);
  label->setGeometry(x, y, w, h);
  label->setFont(gamefont(9.75, true));
  // White by the palette (the label draws no background of its own): a
  // style sheet would bring the style sheet machinery in for one colour.
  QPalette white = label->palette();
  white.setColor(QPalette::WindowText, QColor(255, 255, 255));
  label->setPalette(white);
  return label;
}

}  // namespace

PlayerChooser::PlayerChooser(GameWindow& window, const SpriteSheet& sheet) : window_(window) {
  setWindowTitle("Vardelo");
  setFixedSize(349, 259);
  back_ = new ImageWidget(this);
  back_->setGeometry(0, 0, 349, 259);
  // A part of the title's picture, held as colour numbers and made anew for
  // each paint.
  auto back = std::make_shared<const PalettePicture>(sheet.image("start").copy(0, 0, 349, 259));
  back_->setsource([back] { return back->image(); });

  list_ = new QListWidget(this);
  list_->setGeometry(10, 10, 161, 215);
  list_->setFont(gamefont(9.75));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSortingEnabled(false);
  list_->installEventFilter(this);

  face_ = stretchedface(sheet.image("button"), 145, 41);
  okface_ = stretchedface(sheet.image("button"), 101, 41);
  auto facebutton = [this](int x, int y, int w) {
    auto* b = new PictureButton(w, 41, this);
    b->move(x, y);
    return b;
  };
  choosebutton_ = facebutton(190, 10, 145);
  newbutton_ = facebutton(190, 60, 145);
  deletebutton_ = facebutton(190, 110, 145);
  okbutton_ = facebutton(212, 210, 101);

  progressline_ = textarea(this, 190, 160, 147, 21);
  promptline_ = textarea(this, 190, 160, 147, 21);
  movesline_ = textarea(this, 190, 180, 147, 21);
  pushesline_ = textarea(this, 190, 200, 147, 21);
  playercount_ = textarea(this, 65, 230, 105, 21);
  namefield_ = new QLineEdit(this);
  namefield_->setGeometry(190, 180, 147, 27);
  namefield_->setFont(gamefont(9.75));

  // The keyboard works it all: Tab goes round the list and the buttons,
  // the arrows move in the list, Enter chooses, Escape closes.
  for (PictureButton* b : {choosebutton_, newbutton_, deletebutton_, okbutton_}) b->setFocusPolicy(Qt::StrongFocus);
  setTabOrder(list_, choosebutton_);
  setTabOrder(choosebutton_, newbutton_);
  setTabOrder(newbutton_, deletebutton_);
  setTabOrder(deletebutton_, namefield_);
  setTabOrder(namefield_, okbutton_);

  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { readselected(); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { playselected(); });
  connect(choosebutton_, &QAbstractButton::clicked, this, [this] { playselected(); });
  connect(newbutton_, &QAbstractButton::clicked, this, [this] { newplayer(); });
  connect(deletebutton_, &QAbstractButton::clicked, this, [this] { deleteplayer(); });
  connect(okbutton_, &QAbstractButton::clicked, this, [this] { okpressed(); });
  connect(namefield_, &QLineEdit::textChanged, this, [this] { namechanged(); });
  connect(&redraw_, &QTimer::timeout, this, [this] { repaint(); });

  liststate();
  repaint();
}

bool PlayerChooser::english() const { return window_.game().state.language != languagebyte::finnish; }

void PlayerChooser::click() { window_.game().playsound(Sound::click); }

void PlayerChooser::open() {
  liststate();
  namefield_->clear();
  refreshlist();
  // The figures shown are read anew with the selection: none of an earlier
  // opening stay.
  shown_ = PlayerProfile{};
  // The player who plays, or else the one who played last, is selected:
  // Enter goes on at once.
  std::string current = window_.game().state.playername;
  if (current.empty()) current = window_.preferences().value("lastplayer").value_or("");
  const auto found = list_->findItems(QString::fromStdString(current), Qt::MatchExactly);
  if (!found.isEmpty()) {
    list_->setCurrentItem(found.front());
    found.front()->setSelected(true);
  }
  repaint();
  showover(*this, window_);
  list_->setFocus();
}

void PlayerChooser::refreshlist() {
  const QStringList names = listfolder(window_.game().files.players());
  const QSignalBlocker quiet(list_);
  list_->clear();
  list_->addItems(names);
}

std::string PlayerChooser::selected() const {
  const auto items = list_->selectedItems();
  return items.isEmpty() ? std::string() : items.front()->text().toStdString();
}

// Reads the named player into the shown figures; an unreadable file is
// reported and read as nothing.
bool PlayerChooser::readshown(const std::string& name) {
  auto profile = readplayer(window_.game().files, name);
  if (!profile) {
    window_.messagefrom(*this, kInvalidFile);
    return false;
  }
  shown_ = *profile;
  return true;
}

void PlayerChooser::readselected() {
  const std::string name = selected();
  if (!name.empty() && readshown(name)) repaint();
}

void PlayerChooser::playselected() {
  click();
  const std::string name = selected();
  if (name.empty()) {
    window_.messagefrom(*this, choosertexts(english()).noneselected.toStdString());
    return;
  }
  // The file is read again: it may have changed since it was selected.
  if (!readshown(name)) return;
  window_.preferences().set("lastplayer", name);

  hide();
  window_.setEnabled(true);
  window_.game().chooseplayer(name, shown_);
  window_.resume();
  if (onchosen) onchosen();
}

void PlayerChooser::newplayer() {
  click();
  naming_ = true;
  for (QWidget* w : {static_cast<QWidget*>(newbutton_), static_cast<QWidget*>(choosebutton_),
                     static_cast<QWidget*>(deletebutton_), static_cast<QWidget*>(list_)})
    w->setEnabled(false);
  progressline_->hide();
  movesline_->hide();
  pushesline_->hide();
  promptline_->show();
  namefield_->show();
  okbutton_->show();
  okbutton_->setEnabled(false);
  namechanged();
  namefield_->setFocus();
  repaint();
}

void PlayerChooser::namechanged() {
  const qsizetype characters = namefield_->text().toUcs4().size();
  okbutton_->setEnabled(characters > 0 && characters <= kMaxName);
  toolong_ = characters > kMaxName;
  // The prompt says why Ok stays grey.
  QPalette prompt = promptline_->palette();
  prompt.setColor(QPalette::WindowText, toolong_ ? QColor(255, 210, 90) : QColor(255, 255, 255));
  promptline_->setPalette(prompt);
  repaint();
}

void PlayerChooser::liststate() {
  naming_ = false;
  for (QWidget* w : {static_cast<QWidget*>(newbutton_), static_cast<QWidget*>(choosebutton_),
                     static_cast<QWidget*>(deletebutton_), static_cast<QWidget*>(list_)})
    w->setEnabled(true);
  progressline_->show();
  movesline_->show();
  pushesline_->show();
  promptline_->hide();
  namefield_->hide();
  okbutton_->hide();
}

void PlayerChooser::okpressed() {
  click();
  liststate();
  const std::string name = namefield_->text().toStdString();
  namefield_->clear();
  // The name becomes a file name: only names that stay inside "players"
  // on every system are taken.
  levelfile::FileError error;
  switch (createplayer(window_.game().files, name, &error)) {
    case NewPlayer::created:
      break;
    case NewPlayer::taken: {
      // The player who has the name keeps the file; nothing is written.
      const std::string holder = takenplayername(window_.game().files, name);
      window_.messagefrom(*this, choosertexts(english()).nametaken.arg(
                                     QString::fromStdString(holder.empty() ? name : holder))
                                     .toStdString());
      repaint();
      return;
    }
    case NewPlayer::invalidname:
      window_.messagefrom(*this, kInvalidName);
      repaint();
      return;
    case NewPlayer::notwritten:
      window_.messagefrom(*this, choosertexts(english()).notcreated.arg(QString::fromStdString(error.text())).toStdString());
      repaint();
      return;
  }
  refreshlist();
  const auto found = list_->findItems(QString::fromStdString(name), Qt::MatchExactly);
  if (!found.isEmpty()) {
    list_->setCurrentItem(found.front());  // reads the new player
    found.front()->setSelected(true);
  }
  repaint();
}

void PlayerChooser::deleteplayer() {
  click();
  const std::string name = selected();
  if (name.empty() || !validplayername(name)) return;
  GameState& s = window_.game().state;
  const bool playing = name == s.playername;
  // Deleting the player who plays leaves the game without one: asked first.
  if (playing && !window_.askfrom(*this, choosertexts(english()).deletecurrent.arg(QString::fromStdString(name))))
    return;
  std::error_code ec;
  std::filesystem::remove(window_.game().files.playerfile(name), ec);
  if (playing) window_.game().dropplayer();
  // The deleted player's figures go with the file.
  shown_ = PlayerProfile{};
  refreshlist();
  repaint();
}

void PlayerChooser::repaint() {
  // The timer asks twenty times a second; the faces are painted again only
  // when something they show has changed.
  const auto on = [](const QWidget* w) { return w->isEnabledTo(w->window()); };
  const std::array<int64_t, 11> painted{english(), list_->count(), shown_.progress, shown_.allmoves,
                                        shown_.allpushes, toolong_, on(choosebutton_), on(newbutton_), on(deletebutton_), on(okbutton_),
                                        naming_};
  if (painted == painted_) return;
  painted_ = painted;
  const ChooserTexts& t = choosertexts(english());
  paintbutton(*choosebutton_, face_, t.choose, -1, 7);
  paintbutton(*newbutton_, face_, t.newplayer, -1, 7);
  paintbutton(*deletebutton_, face_, t.deleteplayer, -1, 7);
  paintbutton(*okbutton_, okface_, t.ok, -1, 7);
  playercount_->setText(QString::number(list_->count()) + (list_->count() == 1 ? t.oneplayer : t.players));
  progressline_->setText(t.levelsdone + QString::number(shown_.progress));
  movesline_->setText(t.allmoves + QString::number(shown_.allmoves));
  pushesline_->setText(t.allpushes + QString::number(shown_.allpushes));
  promptline_->setText(toolong_ ? t.toolong : t.prompt);
  setWindowTitle(t.choose);
}

void PlayerChooser::showEvent(QShowEvent* event) {
  redraw_.start(50);
  QWidget::showEvent(event);
}

void PlayerChooser::hideEvent(QHideEvent* event) {
  redraw_.stop();
  QWidget::hideEvent(event);
}

// Closing the chooser (its frame, Escape) goes back to the game when a
// player is playing. While no one plays there is no game to go back to:
// the game ends only when the player says so, else the chooser stays.
void PlayerChooser::closeEvent(QCloseEvent* event) {
  GameState& s = window_.game().state;
  if (window_.ending()) {  // the game ends (Exit, a signal): nothing to ask
    event->accept();
    return;
  }
  if (s.playername.empty()) {
    if (!window_.askfrom(*this, choosertexts(english()).leavegame)) {
      event->ignore();
      return;
    }
    event->accept();
    window_.endgame();
    return;
  }
  event->accept();
  window_.resume();
}

// With no one selected, the list's focus makes its first row current
// without selecting it, so that the first arrow would pass it by: that
// arrow selects the current row instead of moving on.
bool PlayerChooser::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress && list_->count() > 0 &&
      list_->selectedItems().isEmpty()) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
      const int row = list_->currentRow() >= 0 ? list_->currentRow() : key == Qt::Key_Down ? 0 : list_->count() - 1;
      list_->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PlayerChooser::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // Escape leaves the name field first, then the chooser.
      if (naming_) {
        liststate();
        namefield_->clear();
        list_->setFocus();
        repaint();
      } else {
        close();
      }
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The name field leaves its Enter to the chooser.
      if (pressfocused(*this)) return;
      if (naming_) {
        if (okbutton_->isEnabled()) okpressed();
      } else {
        playselected();
      }
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace vardelo
