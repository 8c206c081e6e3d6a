#include "presentation/gamewindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <cstdio>

#include "core/gamefile.h"
#include "core/highscores.h"
#include "core/walkpath.h"
#include "presentation/gamefont.h"
#include "presentation/heapreturn.h"
#include "presentation/keymap.h"
#include "presentation/noticepicture.h"
#include "presentation/singleinstance.h"
#include "presentation/sdlwavemix.h"
#include "presentation/texts.h"

namespace vardelo {

namespace {

// A key press posted to the window itself, delivered after the handler that
// posted it has returned.
const QEvent::Type kPostedKey = static_cast<QEvent::Type>(QEvent::registerEventType());
struct PostedKey : QEvent {
  explicit PostedKey(int c) : QEvent(kPostedKey), code(c) {}
  int code;
};

constexpr int kWalkStepMs = 50;  // a walk steps about as fast as keys repeat
const int kButtonY[kButtonCount] = {20, 75, 185, 240, 311, 365};  // in Button order
const QColor kCaptionOn(0x80, 0xff, 0xff);  // light cyan
const QColor kCaptionOff(0, 0, 0);
const QColor kPanelText(232, 236, 255);
const QColor kBarText(236, 240, 255);

// Before each data folder kept its own choices, they lay in Qt's settings
// of the user ("~/.config/vardelo/vardelo.ini"): a data folder without
// choices of its own starts with those. A file larger than any this game
// wrote is left unread.
void takeoldpreferences(Preferences& preferences) {
  const QString file = QSettings(QSettings::IniFormat, QSettings::UserScope, "vardelo", "vardelo").fileName();
  const QFileInfo info(file);
  if (!info.isFile() || info.size() > static_cast<qint64>(levelfile::kMaxFileBytes)) return;
  QSettings old(file, QSettings::IniFormat);
  for (const QString& key : old.allKeys()) {
    const std::string name = key.toStdString();
    if (name == "zoom" || name == "hints/warnings" || name.rfind("hints/withhints-", 0) == 0)
      preferences.set(name, old.value(key).toString().toStdString());
  }
}

// The zoom the player chose, when one is kept.
std::optional<int> storedzoom(const Preferences& preferences) {
  bool stored = false;
  const int zoom = QString::fromStdString(preferences.value("zoom").value_or("")).toInt(&stored);
  if (!stored) return std::nullopt;
  return zoom;
}

}  // namespace

void preparehighdpi() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

GameWindow::GameWindow(DataFolder datafolder, GameWindowParts parts)
    : datafolder_(std::move(datafolder)),
      clock_(parts.clock ? parts.clock : &steadyclock_),
      mixer_(parts.mixer ? std::move(parts.mixer) : std::make_unique<SdlWaveMix>()),
      messageboxes_(this),
      dialogs_(parts.dialogs ? parts.dialogs : &messageboxes_),
      nativelanguage_(parts.nativelanguage),
      sound_(*mixer_),
      composer_(sheet_),
      game_(std::make_unique<Game>(*this, *clock_, datafolder_)) {
  setWindowTitle("Vardelo");
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  // Black around the game in full screen.
  setAutoFillBackground(true);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  // Each data folder keeps its own choices, in the folder the game writes.
  preferences_ = std::make_unique<Preferences>(parts.preferences.isEmpty()
                                                   ? datafolder_.root / "vardelo.ini"
                                                   : std::filesystem::path(parts.preferences.toStdString()));
  if (!preferences_->existed() && parts.preferences.isEmpty()) takeoldpreferences(*preferences_);
  isactive = [] { return QApplication::activeWindow() != nullptr; };
  onquit = [] { QCoreApplication::quit(); };

  stage_ = new QWidget(this);
  field_ = new ImageWidget(stage_);
  // Black until the first page is shown.
  field_->setsource([] {
    QImage black(board::width, board::height, QImage::Format_RGB32);
    black.fill(Qt::black);
    return black;
  });
  field_->onpress = [this](QPoint at) { fieldclicked(at.x(), at.y()); };
  field_->onrelease = [this](QPoint at) { fieldreleased(at.x(), at.y()); };
  notice_ = new ImageWidget(stage_);
  notice_->hide();
  notice_->onpress = [this](QPoint) { dismissnotice(); };
  panel_ = new ImageWidget(stage_);
  showpanel(PatchedPicture(sheet_.image("rightb"), sheet_.image("rightb")));
  bar_ = new ImageWidget(stage_);
  // The status bar is made from its picture and its lines whenever it is
  // painted.
  bar_->setsource([this] { return composebar(); });

  for (int b = 0; b < kButtonCount; ++b) {
    buttons_[b] = new PictureButton(101, 41, panel_);
    buttons_[b]->move(12, kButtonY[b]);
    // Any of the panel's commands goes on from a notice.
    connect(buttons_[b], &QAbstractButton::pressed, this, [this] { dismissnotice(); });
  }
  connect(button(Button::player), &QAbstractButton::clicked, this, [this] {
    click();
    if (onplayerbutton) onplayerbutton();
  });
  connect(button(Button::newlevel), &QAbstractButton::clicked, this, [this] { game_->newlevelclick(); });
  connect(button(Button::about), &QAbstractButton::clicked, this, [this] { aboutclicked(); });
  connect(button(Button::exitgame), &QAbstractButton::clicked, this, [this] { endgame(); });
  connect(button(Button::undo), &QAbstractButton::clicked, this, [this] { game_->undoclick(); });
  connect(button(Button::retry), &QAbstractButton::clicked, this, [this] { game_->retryclick(); });

  auto checkbox = [this](int y, int h) {
    auto* box = new QCheckBox(panel_);
    box->setGeometry(12, y, 14, h);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
  };
  grid_ = checkbox(430, 19);
  fx_ = checkbox(450, 21);
  language_ = checkbox(470, 21);
  applyzoom();
  connect(grid_, &QCheckBox::clicked, this, [this] { gridclicked(); });
  connect(fx_, &QCheckBox::clicked, this, [this] { fxclicked(); });
  connect(language_, &QCheckBox::clicked, this, [this] { languageclicked(); });

  connect(&timer(Timer::clock), &QTimer::timeout, this, [this] { game_->clocktick(); });
  connect(&timer(Timer::startup), &QTimer::timeout, this, [this] { startuptick(); });
  connect(&timer(Timer::wallexplosion), &QTimer::timeout, this, [this] { game_->wallexplosiontick(); });
  connect(&timer(Timer::solution), &QTimer::timeout, this, [this] { game_->solutiontick(); });
  connect(&walk_, &QTimer::timeout, this, [this] { walkstep(); });
}

GameWindow::~GameWindow() {
  for (auto& t : timers_) t.stop();
  walk_.stop();
  sound_.shutdown();
}

// The lock is taken, or another copy answers on the socket and comes to
// the front. A lock that no copy answers for is stale, whatever it holds (an
// empty file, another host's name, a process id that a later process has
// been given), and is taken over. Two copies that start at once on a stale
// lock race for it: the loser finds the winner answering.
bool GameWindow::takelock(const QString& socket) {
  const QString lockname = QString::fromStdString((datafolder_.root / "vardelo.lock").string());
  lock_ = std::make_unique<QLockFile>(lockname);
  // Only a lock whose process has died is stale; a game may run for hours.
  lock_->setStaleLockTime(0);
  constexpr int kAttempts = 50;  // 5 s and more: a loaded machine may start slowly
  constexpr int kPauseMs = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (lock_->tryLock(0)) return true;
    const auto why = lock_->error();
    if (why != QLockFile::LockFailedError) {
      startfailure_ = "can't make the lock file " + lockname.toStdString() + ": " +
                      (why == QLockFile::PermissionError ? "permission denied" : "the folder can't be written");
      return false;
    }
    if (callrunning(socket)) return false;  // another copy comes to the front
    // A live holder keeps the file's lock itself, so that a stale file
    // alone is removed here.
    if (lock_->removeStaleLockFile() && lock_->tryLock(0)) return true;
    // What cannot be removed and names no holder is no lock at all; a
    // holder is waited for a little, since it listens just after locking.
    qint64 pid = 0;
    QString host, application;
    if (!lock_->getLockInfo(&pid, &host, &application) && attempt >= 2) {
      startfailure_ = "can't take the lock file " + lockname.toStdString() + ": something else is in its place";
      return false;
    }
    QThread::msleep(kPauseMs);
  }
  startfailure_ = "can't take the lock file " + lockname.toStdString() +
                  ": a game holds it but does not answer on " + socket.toStdString();
  return false;
}

bool GameWindow::startup() {
  std::string why;
  const QString socket = instancesocket(datafolder_.root, why);
  if (socket.isEmpty()) {
    startfailure_ = "no safe folder for the game's socket: " + why;
    return false;
  }
  if (!takelock(socket)) return false;
  instance_ = std::make_unique<InstanceServer>(socket);
  instance_->onfront = [this] { bringtofront(); };
  if (!instance_->listening())
    std::fprintf(stderr, "vardelo: warning: can't listen on %s: a second copy can't call this one\n",
                 socket.toStdString().c_str());
  gamefile::removestaletemps(game_->files);

  GameState& s = game_->state;
  s.levelno = kTitleLevel;
  s.solutionplaying = false;
  soundless_ = !sound_.startup(game_->files);

  std::optional<Settings> settings = readsettings(game_->files);
  if (!settings) {
    std::string native = nativelanguage_.empty() ? QLocale::system().nativeLanguageName().toStdString()
                                                 : nativelanguage_;
    createsettings(game_->files, native);
    settings = readsettings(game_->files);
  }
  applysettings(settings.value_or(Settings{}));
  if (soundless_) {
    // Nothing can sound: the box says so and cannot be ticked; the stored
    // choice is kept for a start with a sound card.
    storedfx_ = fx_->isChecked();
    fx_->setChecked(false);
    fx_->setEnabled(false);
    game_->state.soundon = 0;
  }
  // The zoom is the player's; the first start takes the largest that
  // leaves a third of the screen free.
  const std::optional<int> zoom = storedzoom(*preferences_);
  // A kept zoom that the screen no longer holds is lowered.
  if (zoom && *zoom >= kMinZoom && *zoom <= kMaxZoom)
    setzoom(*zoom);
  else
    setzoom(fittingzoom(windowroom(), 2.0 / 3.0));
  if (!preferences_->problem().empty()) {
    // Told over the window once it is on the screen; the file stays.
    std::fprintf(stderr, "vardelo: %s\n", preferences_->problem().c_str());
    preferencestold_ = false;
  }
  levelfile::FileError recordserror;
  if (!ensurehighscores(game_->files, &recordserror)) {
    // data.dat holds every level's record: it is never replaced because it
    // cannot be read. The player chooses to play on without records or to
    // end the game and mend the file.
    const std::string what = recordserror.text();
    std::fprintf(stderr, "vardelo: the records can't be read or made: %s\n", what.c_str());
    const bool english = game_->state.language == languagebyte::english;
    const QString question =
        (english ? QStringLiteral("The records can't be read or made: %1\n\nThe file is left as it is. "
                                  "Play on without keeping records? No ends the game.")
                 : QStringLiteral("Ennätyksiä ei voi lukea eikä tehdä: %1\n\nTiedosto jätetään ennalleen. "
                                  "Pelataanko ilman ennätyksiä? Ei lopettaa pelin."))
            .arg(QString::fromStdString(what));
    if (!dialogs_->ask(question)) {
      startfailure_ = "the records can't be read or made: " + what;
      startfailureshown_ = true;
      instance_.reset();
      lock_.reset();
      return false;
    }
    game_->recordskept = false;
  }
  // No level yet: nothing to take back or start again.
  setenabled(Button::undo, false);
  setenabled(Button::retry, false);
  drawpanel();
  drawstatusbar();
  setEnabled(false);
  setinterval(Timer::clock, 50);
  setinterval(Timer::startup, 500);
  return true;
}

// The stored toggles are put in force as their boxes' clicks would, but
// without the click sounds and without copying the level files again (they
// were left in the stored language).
void GameWindow::applysettings(const Settings& st) {
  GameState& s = game_->state;
  grid_->setChecked(st.grid == 1);
  fx_->setChecked(st.fx == 1);
  s.soundon = st.fx == 1 ? 1 : 0;
  language_->setChecked(st.language != 0);
  s.language = st.language != 0 ? languagebyte::english : languagebyte::finnish;
  reserved_ = st.reserved;
}

void GameWindow::endgame() {
  if (ended_) return;
  click();
  Settings st;
  st.grid = grid_->isChecked() ? 1 : 0;
  st.fx = (soundless_ ? storedfx_ : fx_->isChecked()) ? 1 : 0;
  st.language = language_->isChecked() ? 1 : 0;
  st.reserved = reserved_;
  if (!writesettings(game_->files, st)) dialogs_->message("Error: Can't save file start.dat.");
  game_->state.aboutshown = false;
  game_->state.fieldshown = false;
  for (Button b : {Button::player, Button::newlevel, Button::undo, Button::retry, Button::exitgame, Button::about})
    setenabled(b, false);
  sound_.shutdown();
  drawpanel();
  ended_ = true;
  for (auto& t : timers_) t.stop();
  if (lock_) lock_->unlock();
  instance_.reset();  // no copy is called to the front of a game that ends
  close();
  if (onquit) onquit();
}

void GameWindow::closeEvent(QCloseEvent* event) {
  // Closing the window by its frame is the Exit command too, so the
  // settings are kept.
  if (!ended_) endgame();
  event->accept();
}

void GameWindow::startuptick() {
  setinterval(Timer::startup, 0);
  // Told once, over the window that is on the screen by now, before the
  // player chooser opens.
  if (soundless_ && !soundtold_) {
    soundtold_ = true;
    dialogs_->message("You don't have a soundcard.");
  }
  if (!preferencestold_) {
    preferencestold_ = true;
    const bool english = game_->state.language == languagebyte::english;
    dialogs_->message(QString::fromStdString(
        (english ? "Your choices (zoom, warnings) can't be read and are not kept: "
                 : "Valintoja (koko, varoitukset) ei voi lukea eikä tallentaa: ") +
        preferences_->problem()));
  }
  if (onstarttimer) onstarttimer();
}

void GameWindow::bringtofront() {
  ++frontcalls_;
  // Out of the task bar too: the window system may not have told Qt that
  // the window was minimised, so it is shown in its own state anew.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  if (isFullScreen())
    showFullScreen();
  else
    showNormal();
  raise();
  activateWindow();
  // The chooser or the browser, when one is open, stays on top of it.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->raise();
    modal->activateWindow();
  }
}

void GameWindow::resume() {
  setEnabled(true);
  setinterval(Timer::clock, 150);
  drawpanel();
  show();
  raise();
  activateWindow();
  releasefocus();
}

void GameWindow::present() {
  field_->setimage(composer_.frame());
  const Level& l = game_->level;
  // A box taken on another level, or gone into water or a hole, is let go.
  if (selectedbox_ != 0 && (selectedgeneration_ != game_->snapshots().generation() ||
                            boxat(l, l.boxx[selectedbox_], l.boxy[selectedbox_]) != selectedbox_))
    selectedbox_ = 0;
  if (selectedbox_ != 0) {
    // The box the mouse took is framed until it is pushed or let go.
    QPainter p(&field_->image());
    p.setPen(QPen(QColor(255, 214, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(l.boxx[selectedbox_] + 1, l.boxy[selectedbox_] + 1, 17, 17);
  }
  if (onfielddrawn) onfielddrawn(field_->image());
}

void GameWindow::screen(uint8_t mode) {
  if (!game_->state.fieldshown) return;
  if (held_) {
    if (mode == 0) composer_.reveal(game_->state);
    return;
  }
  // Paused, the field is hidden: nothing of it can be studied meanwhile.
  if (shownnotice_ && shownnotice_->kind == Notice::Kind::paused) {
    if (mode == 0) composer_.reveal(game_->state);
    QImage hidden(board::width, board::height, QImage::Format_RGB32);
    hidden.fill(Qt::black);
    field_->setimage(hidden);
    page_ = Page::field;
    return;
  }
  FieldOptions o;
  o.grid = grid_->isChecked();
  o.active = isactive ? isactive() : true;
  o.clockrunning = interval(Timer::clock) != 0;
  o.explosionrunning = interval(Timer::wallexplosion) != 0;
  composer_.screen(mode, game_->level, game_->state, o);
  page_ = Page::field;
  present();
}

// The title and the information page are still pictures: composed and
// shown once, not at every tick of the clock that asks for them. The title
// is not kept either: it is made again from its pictures whenever the
// window paints it (seldom: the window system keeps what is on the screen),
// unless something was drawn over it.
void GameWindow::drawtitle() {
  if (page_ == Page::title) return;
  page_ = Page::title;
  QImage title = composer_.titlepicture();
  const qint64 untouched = title.cacheKey();
  if (onfielddrawn) onfielddrawn(title);
  if (title.cacheKey() != untouched) {
    field_->setimage(title);
  } else {
    field_->setsource(
        [this] {
          QImage again = composer_.titlepicture();
          releasetitle();
          return again;
        },
        title);
  }
  releasetitle();
}

void GameWindow::drawabout() {
  const Page page = english(game_->state) ? Page::abouten : Page::aboutfi;
  if (page_ == page) return;
  page_ = page;
  composer_.drawabout(english(game_->state));
  present();
  releasetitle();
}

// The title's large pictures are decoded again when a page asks for them;
// what decoding and composing them left free in the heap goes back too.
void GameWindow::releasetitle() {
  for (const char* name : {"start", "logo", "logom"}) sheet_.release(name);
  givebackfreed();
}

void GameWindow::drawpanel() {
  if (!isEnabled() || held_) return;
  const GameState& s = game_->state;
  const bool en = english(s);
  // Every step asks for the panel; it is drawn again only when something it
  // shows has changed: the language, the playback's STOP, a button's state.
  const PanelLook look{en, s.solutionplaying, buttonon_, static_cast<bool>(onpaneldrawn)};
  if (drawnpanel_ && *drawnpanel_ == look) return;
  drawnpanel_ = look;
  for (int b = 0; b < kButtonCount; ++b) drawbutton(static_cast<Button>(b));
  // The panel is drawn afresh on its picture, so a caption of the other
  // language leaves no trace; it is kept as the rows its texts changed.
  const QImage& back = sheet_.image("rightb");
  QImage panel(back.size(), QImage::Format_RGB32);
  blit(panel, 0, 0, back, RasterOp::srccopy);
  const QFont panelfont = gamefont(9.75, true);
  for (const PlacedText& c : checkboxcaptions(en)) texts_.draw(panel, c.x, c.y, c.text, panelfont, kPanelText);
  if (onpaneldrawn) onpaneldrawn(panel);
  showpanel(PatchedPicture(back, panel));
}

void GameWindow::drawstatusbar() {
  if (held_) return;
  barlines_.clear();
  const GameState& s = game_->state;
  if (s.levelno <= kLastLevel) {
    std::vector<PlacedText> lines = statustexts(game_->level, s);
    if (onstatuslines) onstatuslines(lines);
    elidetofit(lines, QFontMetrics(gamefont(9.75, true)), kWindowWidth);
    barlines_ = std::move(lines);
  }
  bar_->update();
}

void GameWindow::showpanel(PatchedPicture picture) {
  auto held = std::make_shared<const PatchedPicture>(std::move(picture));
  panel_->setsource([held] { return held->image(); });
}

QImage GameWindow::composebar() {
  const QImage& back = sheet_.image("downb");
  QImage img(back.size(), QImage::Format_RGB32);
  blit(img, 0, 0, back, RasterOp::srccopy);
  const QFont font = gamefont(9.75, true);
  for (const PlacedText& t : barlines_) texts_.draw(img, t.x, t.y, t.text, font, kBarText);
  return img;
}

// A text that would run into the next one on its line (a long player or
// level name) ends in "..." before it.
void elidetofit(std::vector<PlacedText>& lines, const QFontMetrics& metrics, int right) {
  for (PlacedText& t : lines) {
    int end = right;
    for (const PlacedText& other : lines)
      if (other.y == t.y && other.x > t.x) end = std::min(end, other.x);
    const int room = end - t.x - 6;
    if (metrics.horizontalAdvance(t.text) > room) t.text = metrics.elidedText(t.text, Qt::ElideRight, room);
  }
}

void GameWindow::click() {
  if (game_->state.soundon == 1) playsound(Sound::click);
}

void GameWindow::playsound(Sound effect) {
  if (sound_.play(effect) == SoundPlayer::Played::unreachable) {
    // No library to play with: sound goes off until the player turns it on.
    fx_->setChecked(false);
    game_->state.soundon = 0;
  }
}

void GameWindow::releasefocus() {
  for (QCheckBox* box : {grid_, language_, fx_}) {
    const bool on = box->isEnabled();
    box->setEnabled(false);
    box->setEnabled(on);
  }
  setFocus();
}

void GameWindow::gridclicked() {
  click();
  screen(1);
  releasefocus();
}

void GameWindow::fxclicked() {
  click();  // heard when switching off, not when switching on
  game_->state.soundon = fx_->isChecked() ? 1 : 0;
  releasefocus();
}

void GameWindow::languageclicked() {
  if (onlanguagechanged) {
    onlanguagechanged();
    return;
  }
  game_->switchlanguage(language_->isChecked());
  shownotice();  // in the new language
  // The replay ran with playback on; the panel is repainted with it off.
  drawpanel();
  releasefocus();
}

void GameWindow::aboutclicked() {
  if (onaboutbutton) {
    onaboutbutton();
    return;
  }
  game_->aboutclick();
}

void GameWindow::setenabled(Button b, bool on) {
  const bool changed = buttonon_[static_cast<int>(b)] != on;
  buttonon_[static_cast<int>(b)] = on;
  buttons_[static_cast<int>(b)]->setEnabled(on);
  // A button that cannot act never looks as if it could: its caption
  // follows at once, not only at the panel's next redraw.
  if (changed && isEnabled() && !held_) drawpanel();
}

void GameWindow::drawbutton(Button which) {
  const int b = static_cast<int>(which);
  Surface& f = buttons_[b]->face();
  f.blit(0, 0, sheet_.image("button"), RasterOp::srccopy);
  const bool on = which == Button::exitgame || buttonon_[b];
  PlacedText c = buttoncaption(which, english(game_->state), game_->state.solutionplaying);
  texts_.draw(f.image(), c.x, c.y, c.text, gamefont(14.25), on ? kCaptionOn : kCaptionOff);
  buttons_[b]->update();
}

void GameWindow::setinterval(Timer t, int ms) {
  QTimer& timer = timers_[static_cast<int>(t)];
  if (ms <= 0) {
    timer.stop();
  } else if (!timer.isActive() || timer.interval() != ms) {
    timer.start(ms);
  }
}

int GameWindow::interval(Timer t) const {
  const QTimer& timer = timers_[static_cast<int>(t)];
  return timer.isActive() ? timer.interval() : 0;
}

void GameWindow::postkey(int code) { QCoreApplication::postEvent(this, new PostedKey(code)); }

// A message or a question stands the clock while it waits for the player.
void GameWindow::message(const std::string& text) {
  game_->holdclock(ClockHold::message, true);
  dialogs_->message(QString::fromStdString(text));
  game_->holdclock(ClockHold::message, false);
}

void GameWindow::messagefrom(QWidget& asker, const std::string& text) {
  game_->holdclock(ClockHold::message, true);
  if (dialogs_ == &messageboxes_)
    MessageBoxDialogs(&asker).message(QString::fromStdString(text));
  else
    dialogs_->message(QString::fromStdString(text));
  game_->holdclock(ClockHold::message, false);
}

bool GameWindow::askfrom(QWidget& asker, const QString& text) {
  game_->holdclock(ClockHold::message, true);
  const bool yes = dialogs_ == &messageboxes_ ? MessageBoxDialogs(&asker).ask(text) : dialogs_->ask(text);
  game_->holdclock(ClockHold::message, false);
  return yes;
}

void GameWindow::showbrowser() {
  if (onshowbrowser) onshowbrowser();
}

void GameWindow::focuschanged(bool gained) {
  if (ended_) return;
  setinterval(Timer::clock, gained ? 150 : 0);
  // A timed level pauses when the player turns to another window (not to
  // one of the game's own, which hold the clock themselves).
  if (!gained && isEnabled() && game_->level.timelimiton && !game_->state.solutionplaying &&
      !game_->clockheld(ClockHold::message))
    pause();
  // With the clock standing nothing composes the field, so it is dimmed now.
  if (!gained) screen(1);
}

void GameWindow::deliverkey(int code) {
  if (code != 0) game_->keypress(code);
}

void GameWindow::command(KeyCommand c) {
  auto press = [this](Button b) {
    if (button(b)->isEnabled()) button(b)->click();
  };
  switch (c) {
    case KeyCommand::stepback: game_->stepback(); break;
    case KeyCommand::stepforward: game_->stepforward(); break;
    case KeyCommand::retry: press(Button::retry); break;
    case KeyCommand::undo: press(Button::undo); break;
    case KeyCommand::zoomin: setzoom(zoom_ + 1); break;
    case KeyCommand::zoomout: setzoom(zoom_ - 1); break;
    case KeyCommand::zoomreset: setzoom(kMinZoom); break;
    case KeyCommand::fullscreen: togglefullscreen(); break;
    case KeyCommand::leavefullscreen:
      // Escape closes the information page first.
      if (game_->state.aboutshown)
        aboutclicked();
      else if (isFullScreen())
        togglefullscreen();
      break;
    case KeyCommand::pause: pause(); break;
    case KeyCommand::levels: press(Button::newlevel); break;
    case KeyCommand::none: break;
  }
}

void GameWindow::pause() {
  const GameState& s = game_->state;
  if (!s.fieldshown || s.aboutshown || shownnotice_) return;
  Notice paused;
  paused.kind = Notice::Kind::paused;
  notice(paused);
  screen(1);
}

QSize GameWindow::windowroom() const {
  QSize area = screenarea ? screenarea() : QSize();
  if (!area.isValid()) {
    const QScreen* s = QWidget::screen() ? QWidget::screen() : QGuiApplication::primaryScreen();
    area = s ? s->availableGeometry().size() : QSize(kWindowWidth, kWindowHeight) * kMaxZoom;
  }
  // The window manager's frame, once it is known, takes its part.
  const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
  return area - frame;
}

void GameWindow::setzoom(int zoom) {
  const int most = fittingzoom(isFullScreen() ? size() : windowroom());
  zoom = std::clamp(zoom, kMinZoom, most);
  if (!isFullScreen()) {
    preferences_->set("zoom", std::to_string(zoom));
  }
  if (zoom != zoom_) {
    zoom_ = zoom;
    applyzoom();
  }
  // A window that is neither maximised nor full screen takes the zoom's
  // size; otherwise the game is centred in what the window has.
  if (!isFullScreen() && !isMaximized()) resize(kWindowWidth * zoom_, kWindowHeight * zoom_);
}

// Every part of the window at its place and size times the zoom.
void GameWindow::applyzoom() {
  const int z = zoom_;
  stage_->resize(kWindowWidth * z, kWindowHeight * z);
  field_->setGeometry(0, 0, board::width * z, board::height * z);
  panel_->setGeometry(board::width * z, 0, kPanelWidth * z, board::height * z);
  bar_->setGeometry(0, board::height * z, kWindowWidth * z, kBarHeight * z);
  for (ImageWidget* w : {field_, panel_, bar_, notice_}) w->setzoom(z);
  placenotice();
  // The panel's controls, the window's own and any plugged in, are placed
  // in the panel's own pixels when they are made; that place is kept and
  // scaled.
  for (QWidget* w : panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    QVariant base = w->property("unzoomed");
    if (!base.isValid()) {
      base = w->geometry();
      w->setProperty("unzoomed", base);
    }
    const QRect r = base.toRect();
    if (auto* button = dynamic_cast<PictureButton*>(w)) {
      button->move(r.topLeft() * z);
      button->setzoom(z);
      continue;
    }
    w->setGeometry(QRect(r.topLeft() * z, r.size() * z));
    // The style's own box at zoom 1; a box of the zoomed size above it.
    if (auto* box = dynamic_cast<QCheckBox*>(w))
      box->setStyleSheet(z == 1 ? QString() : QString("QCheckBox::indicator { width: %1px; height: %1px; }").arg(13 * z));
  }
  setMinimumSize(isFullScreen() ? QSize(0, 0) : QSize(kWindowWidth, kWindowHeight));
  centrestage();
}

void GameWindow::centrestage() {
  stage_->move(std::max(0, (width() - stage_->width()) / 2), std::max(0, (height() - stage_->height()) / 2));
}

void GameWindow::togglefullscreen() {
  if (!isFullScreen()) {
    setMinimumSize(0, 0);
    // The zoom follows the size the screen gives (see resizeEvent); the
    // player's own zoom is kept for the window.
    showFullScreen();
    applyzoom();
  } else {
    showNormal();
    applyzoom();
    setzoom(storedzoom(*preferences_).value_or(zoom_));
  }
}

void GameWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Full screen, maximised or resized by hand, the game takes the largest
  // zoom the window holds, centred on black.
  if (fittingzoom(size()) != zoom_) {
    zoom_ = fittingzoom(size());
    applyzoom();
  }
  centrestage();
}

void GameWindow::notice(const Notice& n) {
  shownnotice_ = n;
  game_->holdclock(ClockHold::notice, true);
  shownotice();
}

void GameWindow::shownotice() {
  if (!shownnotice_) return;
  notice_->setimage(noticepicture(noticelines(*shownnotice_, english(game_->state))));
  placenotice();
  notice_->show();
  notice_->raise();
}

void GameWindow::placenotice() {
  const QSize size = notice_->image().size();
  notice_->setGeometry((board::width - size.width()) / 2 * zoom_, (board::height - size.height()) / 2 * zoom_,
                       size.width() * zoom_, size.height() * zoom_);
}

bool GameWindow::dismissnotice() {
  if (!shownnotice_) return false;
  const bool paused = shownnotice_->kind == Notice::Kind::paused;
  shownnotice_.reset();
  notice_->hide();
  game_->holdclock(ClockHold::notice, false);
  if (paused) screen(1);
  return true;
}

void GameWindow::fieldclicked(int x, int y) {
  const GameState& s = game_->state;
  if (!isEnabled()) return;
  // A click on a notice only goes on.
  if (dismissnotice()) return;
  if (!s.fieldshown || s.solutionplaying || s.aboutshown) return;
  walking_.clear();
  walk_.stop();
  pressedbox_ = 0;
  // A click on a box takes it (a second click lets it go); a click on a cell
  // then pushes it there. Without a box taken the piece walks there.
  if (const int box = boxat(game_->level, x, y); box != 0) {
    selectbox(box == selectedbox_ ? 0 : box);
    pressedbox_ = selectedbox_;
    return;
  }
  if (selectedbox_ != 0) {
    const int box = selectedbox_;
    selectbox(0);
    for (int code : boxpushkeys(game_->level, s, box, x, y)) walking_.push_back(code);
  } else {
    for (int code : walkkeys(game_->level, s, x, y)) walking_.push_back(code);
  }
  if (walking_.empty()) return;
  walkstep();
  if (!walking_.empty()) walk_.start(kWalkStepMs);
}

// A box dragged to another cell is pushed there, as a click on that cell
// would push it.
void GameWindow::fieldreleased(int x, int y) {
  const int box = pressedbox_;
  pressedbox_ = 0;
  if (box == 0 || box != selectedbox_ || boxat(game_->level, x, y) == box) return;
  fieldclicked(x, y);
}

void GameWindow::selectbox(int box) {
  if (box == selectedbox_) return;
  selectedbox_ = box;
  selectedgeneration_ = game_->snapshots().generation();
  screen(1);
}

// One step of a walk, as if its key were typed. The walk ends when the
// window is disabled, the level changes or a step is refused.
void GameWindow::walkstep() {
  const GameState& s = game_->state;
  if (walking_.empty() || !isEnabled() || !s.fieldshown || s.solutionplaying || s.aboutshown) {
    stopwalking();
    return;
  }
  const int code = walking_.front();
  walking_.pop_front();
  const std::string level = game_->loadedname;
  const int32_t moves = s.moves;
  deliverkey(code);
  if (game_->loadedname != level || game_->state.moves != moves + 1) stopwalking();
  if (walking_.empty()) walk_.stop();
}

void GameWindow::stopwalking() {
  walking_.clear();
  walk_.stop();
  pressedbox_ = 0;
  selectbox(0);
}

// A file dropped on the window is a collection to open.
void GameWindow::dragEnterEvent(QDragEnterEvent* e) {
  if (onfiledropped && e->mimeData()->hasUrls() && e->mimeData()->urls().front().isLocalFile())
    e->acceptProposedAction();
}

void GameWindow::dropEvent(QDropEvent* e) {
  const auto urls = e->mimeData()->urls();
  if (!onfiledropped || urls.isEmpty() || !urls.front().isLocalFile()) return;
  e->acceptProposedAction();
  onfiledropped(urls.front().toLocalFile().toStdString());
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
  if (!isEnabled()) return;
  const int code = keycode(e->key(), e->modifiers());
  if (code == 0) {
    QWidget::keyPressEvent(e);
    return;
  }
  deliverkey(code);
}

bool GameWindow::event(QEvent* e) {
  if (e->type() == kPostedKey) {
    deliverkey(static_cast<PostedKey*>(e)->code);
    return true;
  }
  // The chooser and the browser disable the window while they are open:
  // the clock stands meanwhile.
  if (e->type() == QEvent::EnabledChange && game_) game_->holdclock(ClockHold::window, !isEnabled());
  if (e->type() == QEvent::WindowActivate) focuschanged(true);
  else if (e->type() == QEvent::WindowDeactivate) focuschanged(false);
  // Tab and the arrows must reach the key handler, not move the focus.
  if (e->type() == QEvent::KeyPress) {
    // A disabled window (the chooser or the browser is open) takes no key:
    // the rules see no input until it is enabled again.
    if (!isEnabled()) return true;
    auto* k = static_cast<QKeyEvent*>(e);
    // A typed key ends a walk of the mouse, and goes on from a notice
    // without doing more.
    stopwalking();
    if (k->key() < Qt::Key_Shift || k->key() > Qt::Key_ScrollLock) {
      if (dismissnotice()) return true;
    }
    if (const KeyCommand c = keycommand(k->key(), k->modifiers()); c != KeyCommand::none) {
      command(c);
      return true;
    }
    if (keycode(k->key(), k->modifiers()) != 0) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

}  // namespace vardelo
