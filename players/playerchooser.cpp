#include "players/playerchooser.h"

#include <QCloseEvent>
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

  file1_ = new QListWidget(this);
  file1_->setGeometry(10, 10, 161, 215);
  file1_->setFont(gamefont(9.75));
  file1_->setSelectionMode(QAbstractItemView::SingleSelection);
  file1_->setSortingEnabled(false);

  face_ = stretchedface(sheet.image("button"), 145, 41);
  okface_ = stretchedface(sheet.image("button"), 101, 41);
  auto facebutton = [this](int x, int y, int w) {
    auto* b = new PictureButton(w, 41, this);
    b->move(x, y);
    return b;
  };
  cp_ = facebutton(190, 10, 145);
  np_ = facebutton(190, 60, 145);
  delete_ = facebutton(190, 110, 145);
  okk_ = facebutton(212, 210, 101);

  ln_ = textarea(this, 190, 160, 147, 21);
  namee_ = textarea(this, 190, 160, 147, 21);
  allmovess_ = textarea(this, 190, 180, 147, 21);
  allpushess_ = textarea(this, 190, 200, 147, 21);
  playernumber_ = textarea(this, 65, 230, 105, 21);
  text1_ = new QLineEdit(this);
  text1_->setGeometry(190, 180, 147, 27);
  text1_->setFont(gamefont(9.75));

  connect(file1_, &QListWidget::itemSelectionChanged, this, [this] { readselected(); });
  connect(file1_, &QListWidget::itemDoubleClicked, this, [this] { cplayer(); });
  connect(cp_, &QAbstractButton::clicked, this, [this] { cplayer(); });
  connect(np_, &QAbstractButton::clicked, this, [this] { newplayer(); });
  connect(delete_, &QAbstractButton::clicked, this, [this] { deleteplayer(); });
  connect(okk_, &QAbstractButton::clicked, this, [this] { okpressed(); });
  connect(text1_, &QLineEdit::textChanged, this, [this] { namechanged(); });
  connect(text1_, &QLineEdit::returnPressed, this, [this] {
    if (okk_->isEnabled()) okpressed();
  });
  connect(&redraw_, &QTimer::timeout, this, [this] { repaint(); });

  liststate();
  repaint();
}

bool PlayerChooser::english() const { return window_.game().state.language != 0; }

void PlayerChooser::click() { window_.game().playsound(Sound::valin); }

void PlayerChooser::open() {
  liststate();
  text1_->clear();
  refreshlist();
  repaint();
  showover(*this, window_);
}

void PlayerChooser::refreshlist() {
  const QStringList names = listfolder(window_.game().files.players());
  const QSignalBlocker quiet(file1_);
  file1_->clear();
  file1_->addItems(names);
}

std::string PlayerChooser::selected() const {
  const auto items = file1_->selectedItems();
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

void PlayerChooser::cplayer() {
  click();
  const std::string name = selected();
  if (name.empty()) return;
  // The file is read again: it may have changed since it was selected.
  if (!readshown(name)) return;

  hide();
  window_.setEnabled(true);
  window_.game().chooseplayer(name, shown_);
  window_.resume();
}

void PlayerChooser::newplayer() {
  click();
  naming_ = true;
  for (QWidget* w : {static_cast<QWidget*>(np_), static_cast<QWidget*>(cp_),
                     static_cast<QWidget*>(delete_), static_cast<QWidget*>(file1_)})
    w->setEnabled(false);
  ln_->hide();
  allmovess_->hide();
  allpushess_->hide();
  namee_->show();
  text1_->show();
  okk_->show();
  okk_->setEnabled(false);
  namechanged();
  text1_->setFocus();
  repaint();
}

void PlayerChooser::namechanged() {
  const qsizetype characters = text1_->text().toUcs4().size();
  okk_->setEnabled(characters > 0 && characters <= kMaxName);
  toolong_ = characters > kMaxName;
  // The prompt says why Ok stays grey.
  QPalette prompt = namee_->palette();
  prompt.setColor(QPalette::WindowText, toolong_ ? QColor(255, 210, 90) : QColor(255, 255, 255));
  namee_->setPalette(prompt);
  repaint();
}

void PlayerChooser::liststate() {
  naming_ = false;
  for (QWidget* w : {static_cast<QWidget*>(np_), static_cast<QWidget*>(cp_),
                     static_cast<QWidget*>(delete_), static_cast<QWidget*>(file1_)})
    w->setEnabled(true);
  ln_->show();
  allmovess_->show();
  allpushess_->show();
  namee_->hide();
  text1_->hide();
  okk_->hide();
}

void PlayerChooser::okpressed() {
  click();
  liststate();
  const std::string name = text1_->text().toStdString();
  text1_->clear();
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
  const auto found = file1_->findItems(QString::fromStdString(name), Qt::MatchExactly);
  if (!found.isEmpty()) {
    file1_->setCurrentItem(found.front());  // reads the new player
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
  const std::array<int64_t, 11> painted{english(), file1_->count(), shown_.progress, shown_.allmoves,
                                        shown_.allpushes, toolong_, on(cp_), on(np_), on(delete_), on(okk_),
                                        naming_};
  if (painted == painted_) return;
  painted_ = painted;
  const ChooserTexts& t = choosertexts(english());
  paintbutton(*cp_, face_, t.choose, -1, 7);
  paintbutton(*np_, face_, t.newplayer, -1, 7);
  paintbutton(*delete_, face_, t.deleteplayer, -1, 7);
  paintbutton(*okk_, okface_, t.ok, -1, 7);
  playernumber_->setText(QString::number(file1_->count()) + t.players);
  ln_->setText(t.levelsdone + QString::number(shown_.progress));
  allmovess_->setText(t.allmoves + QString::number(shown_.allmoves));
  allpushess_->setText(t.allpushes + QString::number(shown_.allpushes));
  namee_->setText(toolong_ ? t.toolong : t.prompt);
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

// Closing the chooser by its frame goes back to the game when a player is
// playing; before the first player is chosen there is no game to go back
// to, so the game ends as its Exit command would end it.
void PlayerChooser::closeEvent(QCloseEvent* event) {
  event->accept();
  GameState& s = window_.game().state;
  if (s.playername.empty()) {
    window_.endgame();
    return;
  }
  window_.resume();
}

}  // namespace vardelo
