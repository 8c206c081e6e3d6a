#include "presentation/hintcontrol.h"

#include <QPainter>
#include <atomic>
#include <thread>

#include "presentation/tilehash.h"
#include "core/highscores.h"
#include "levelfile/levelreader.h"
#include "presentation/gamefont.h"
#include "presentation/gamewindow.h"
#include "presentation/hintsettings.h"
#include "presentation/hinttexts.h"
#include "presentation/noticepicture.h"

namespace vardelo {
namespace {

// Between the Levels button and About, below the panel's dividing line.
constexpr int kButtonX = 12, kButtonY = 153, kButtonW = 101, kButtonH = 28;
// The warnings box sits above that line, where the panel has room.
constexpr int kBoxY = 122;
const QColor kCaptionOn(0x80, 0xff, 0xff);
const QColor kCaptionOff(0, 0, 0);
const QColor kPanelText(232, 236, 255);


// A solution's digit as the key a player types for it: the arrows, which
// the move record keeps (the digit keys' steps are not recorded), and the
// use key.
int typedkey(char digit) {
  switch (digit) {
    case '2': return key::down;
    case '4': return key::left;
    case '6': return key::right;
    case '8': return key::up;
    default: return key::digit5;
  }
}

}  // namespace

// A search in the background works on copies of the record; the window may
// be gone by the time it ends, so the answer finds its way back only while
// the control still exists.
struct HintControl::Job {
  Level level;
  GameState state;
  solver::Limits limits;
  solver::Hint hint;
  std::string keep;  // for a search for a shorter way: the way in hand
  bool keptfewest = false;
  uint64_t key = 0;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  std::thread thread;
};

HintControl::HintControl(GameWindow& window)
    : QObject(&window),
      limits(solver::hintlimits()),
      improvelimits(solver::improvelimits()),
      window_(window) {
  QWidget* panel = window.button(Button::about)->parentWidget();
  button_ = new PictureButton(kButtonW, kButtonH, panel);
  button_->move(kButtonX, kButtonY);
  button_->setFocusPolicy(Qt::NoFocus);
  connect(button_, &QAbstractButton::clicked, this, [this] { request(); });

  warnings_ = new QCheckBox(panel);
  warnings_->setGeometry(12, kBoxY, 14, 19);
  warnings_->setFocusPolicy(Qt::NoFocus);
  warnings_->setChecked(warningson(window.preferences()));
  connect(warnings_, &QCheckBox::clicked, this, [this](bool on) {
    setwarningson(window_.preferences(), on);
    window_.screen(1);
    window_.drawstatusbar();
    window_.setFocus();
  });

  shortcut_ = new QShortcut(QKeySequence(Qt::Key_H), &window);
  shortcut_->setContext(Qt::WindowShortcut);
  connect(shortcut_, &QShortcut::activated, this, [this] { request(); });

  // After a hint, the level's completion is looked for even when no field
  // follows it (the last level), so that its record gets its mark.
  watch_.setInterval(1000);
  connect(&watch_, &QTimer::timeout, this, [this] { watchlevel(); });
  steps_.setSingleShot(true);
  connect(&steps_, &QTimer::timeout, this, [this] { playstep(); });

  // A proof of a lost position, come in after the step, is told at once.
  deadends_.onproof = [this] { window_.drawstatusbar(); };
  window.onfielddrawn = [this](QImage& frame) { drawfield(frame); };
  window.onstatuslines = [this](std::vector<PlacedText>& lines) { statuslines(lines); };
  window.onpaneldrawn = [this](QImage& panel) { drawpanel(panel); };
  paintbutton();
}

HintControl::~HintControl() {
  // A search under way is stopped and waited for: it ends within moments of
  // being told, and its answer then finds no control to go to.
  if (job_) jobs_.push_back(job_);
  if (improve_) jobs_.push_back(improve_);
  for (auto& job : jobs_) job->cancel = true;
  for (auto& job : jobs_)
    if (job->thread.joinable()) job->thread.join();
  window_.onfielddrawn = nullptr;
  window_.onstatuslines = nullptr;
  window_.onpaneldrawn = nullptr;
}

bool HintControl::available() const {
  const GameState& s = window_.game().state;
  return window_.isEnabled() && s.fieldshown && !s.aboutshown && !s.solutionplaying &&
         s.levelno <= kLastLevel && !searching() && !playing();
}

std::string HintControl::levelname() const { return window_.game().loadedname; }

uint64_t HintControl::positionkey() const {
  const Level& l = window_.game().level;
  const GameState& s = window_.game().state;
  uint64_t h = 0xcbf29ce484222325ull;
  for (char c : window_.game().loadedname) h = hashmix(h, static_cast<uint8_t>(c));
  h = hashmix(h, s.levelno);
  // Every load counts, so that a note told on one attempt is not told again
  // on the next attempt at the same place.
  h = hashmix(h, window_.game().snapshots().generation());
  h = hashmix(h, static_cast<uint64_t>(s.moves));
  h = hashmix(h, static_cast<uint64_t>(s.pushes));
  h = hashmix(h, s.holesfilled);
  h = hashmix(h, static_cast<uint16_t>(l.playerx) | static_cast<uint64_t>(static_cast<uint16_t>(l.playery)) << 16);
  h = hashtiles(h, l);
  return h;
}

const solver::DeadBoxes& HintControl::deadboxes() {
  const uint64_t key = positionkey();
  if (!deadvalid_ || key != deadkey_) {
    const GameState& s = window_.game().state;
    dead_ = s.fieldshown && !s.solutionplaying ? solver::finddeadboxes(window_.game().level, s)
                                               : solver::DeadBoxes{};
    deadkey_ = key;
    deadvalid_ = true;
  }
  return dead_;
}

void HintControl::stop(std::shared_ptr<Job>& job) {
  if (!job) return;
  job->cancel = true;
  jobs_.push_back(job);
  job.reset();
}

// A search for a position the field no longer shows is told to stop; it is
// waited for when the next one starts or the control goes. The way kept for
// another position goes too.
void HintControl::dropstale() {
  const uint64_t key = positionkey();
  if (job_ && key != job_->key) {
    stop(job_);
    paintbutton();
  }
  if (improve_ && key != improve_->key) stop(improve_);
  if (keptkey_ != 0 && key != keptkey_) kept_ = {}, keptkey_ = 0;
  std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
    if (!job->done) return false;
    if (job->thread.joinable()) job->thread.join();
    return true;
  });
}

void HintControl::request() {
  dropstale();
  if (!available()) return;
  Game& game = window_.game();
  const uint64_t key = positionkey();
  // The hint counts for the level from the moment it is asked for.
  if (hintedlevel_ != levelname()) {
    hintedlevel_ = levelname();
    oldholder_ = game.state.highscorename;
    oldscore_ = game.state.highscore;
    watch_.start();
  }
  // A way kept for this position plays at once, the game confirming it
  // again; a search for a shorter one still under way is given up.
  if (keptkey_ == key && kept_.outcome == solver::Outcome::solved) {
    stop(improve_);
    const solver::Hint way = solver::hintfrom(game.level, game.state, kept_.keys, kept_.fewestpushes);
    kept_ = {}, keptkey_ = 0;
    if (way.outcome == solver::Outcome::solved) {
      play(way, key);
      window_.drawstatusbar();
      window_.screen(1);
      paintbutton();
      return;
    }
  }

  auto job = std::make_shared<Job>();
  job->level = game.level;
  job->state = game.state;
  job->limits = limits;
  job->limits.cancel = &job->cancel;
  job->key = key;
  job_ = job;
  note_ = Note::searching;
  notekey_ = job->key;
  searchseconds_ = static_cast<int>(limits.seconds + 0.5);
  window_.drawstatusbar();
  paintbutton();

  // The thread holds the job by a plain pointer: the control owns it until
  // the thread has been joined.
  Job* raw = job.get();
  job->thread = std::thread([this, raw] {
    raw->hint = solver::findhint(raw->level, raw->state, raw->limits);
    raw->done = true;
    QMetaObject::invokeMethod(this, [this, raw] { answered(raw); }, Qt::QueuedConnection);
  });
}

void HintControl::play(const solver::Hint& hint, uint64_t key) {
  keys_ = hint.next;
  rest_ = hint.keys.substr(hint.next.size());
  restfewest_ = hint.fewestpushes;
  pushesleft_ = hint.pushes - (hint.pushes > 0 ? 1 : 0);
  expected_ = key;
  note_ = Note::played;
  steps_.start(stepms);
}

// The rest of the hint's way is kept for the position its push led to, and
// a search on one thread looks for a shorter one from there. The thread
// first has the game confirm the kept way and counts the bound, and gives
// up at once where a shorter way is not worth looking for.
void HintControl::keepway() {
  if (rest_.empty()) return;
  Game& game = window_.game();
  kept_ = {};
  kept_.outcome = solver::Outcome::solved;
  kept_.keys = rest_;
  kept_.fewestpushes = restfewest_;
  keptkey_ = positionkey();
  rest_.clear();
  stop(improve_);
  auto job = std::make_shared<Job>();
  job->level = game.level;
  job->state = game.state;
  job->limits = improvelimits;
  job->limits.cancel = &job->cancel;
  job->keep = kept_.keys;
  job->keptfewest = kept_.fewestpushes;
  job->key = keptkey_;
  improve_ = job;
  Job* raw = job.get();
  job->thread = std::thread([this, raw] {
    solver::Hint way = solver::hintfrom(raw->level, raw->state, raw->keep, raw->keptfewest);
    if (way.outcome == solver::Outcome::solved) {
      way.bound = solver::pushesatleast(raw->level, raw->state);
      way = solver::shorterway(raw->level, raw->state, way, raw->limits);
    }
    raw->hint = way;
    raw->done = true;
    QMetaObject::invokeMethod(this, [this, raw] { improved(raw); }, Qt::QueuedConnection);
  });
}

void HintControl::improved(Job* answer) {
  dropstale();
  if (!improve_ || answer != improve_.get()) return;  // a search told to stop
  const std::shared_ptr<Job> job = improve_;
  improve_.reset();
  if (job->thread.joinable()) job->thread.join();
  if (keptkey_ == job->key) {
    if (job->hint.outcome == solver::Outcome::solved)
      kept_ = job->hint;
    else
      kept_ = {}, keptkey_ = 0;  // the game did not confirm the way
  }
  if (onimproved) onimproved();
}

void HintControl::answered(Job* answer) {
  dropstale();
  if (!job_ || answer != job_.get()) return;  // a search told to stop
  const std::shared_ptr<Job> job = job_;
  job_.reset();
  if (job->thread.joinable()) job->thread.join();
  // A step taken meanwhile makes the answer one for another position.
  if (positionkey() == job->key && window_.isEnabled() && !window_.game().state.solutionplaying) {
    switch (job->hint.outcome) {
      case solver::Outcome::solved: play(job->hint, job->key); break;
      case solver::Outcome::unsolvable: note_ = Note::unsolvable; break;
      default: note_ = Note::gaveup; break;
    }
  } else {
    note_ = Note::none;
  }
  window_.drawstatusbar();
  window_.screen(1);
  paintbutton();
  if (onanswer) onanswer();
}

void HintControl::playstep() {
  // The player's own key, a playback or another level stops the hint.
  const GameState& s = window_.game().state;
  if (keys_.empty() || positionkey() != expected_ || !window_.isEnabled() || s.solutionplaying) {
    keys_.clear();
    rest_.clear();
    paintbutton();
    return;
  }
  const char c = keys_.front();
  keys_.erase(0, 1);
  const uint32_t load = window_.game().snapshots().generation();
  window_.deliverkey(typedkey(c));
  if (window_.game().snapshots().generation() != load) {
    // The push solved the level and another one is on the field: the note
    // belonged to the level left behind.
    keys_.clear();
    rest_.clear();
    note_ = Note::none;
    window_.drawstatusbar();
    paintbutton();
    return;
  }
  expected_ = positionkey();
  if (keys_.empty()) {
    notekey_ = expected_;  // the note stays until the player's next step
    keepway();
    window_.drawstatusbar();
    paintbutton();
  } else {
    steps_.start(stepms);
  }
}

// Which level the field shows, and whether the one a hint was used on was
// solved with a new record meanwhile.
void HintControl::watchlevel() {
  Game& game = window_.game();
  if (game.solved) {
    // The game does not stop at `solved` in the window; it is read here once.
    game.solved = false;
    if (!hintedlevel_.empty()) {
      std::string holder;
      int score = 0;
      bool read = false;
      if (hintedlevel_.rfind("custom\\", 0) == 0) {
        levelfile::FileError error;
        if (auto r = levelfile::readhighscorerecord(game.files.levelfile(hintedlevel_), error))
          holder = r->holder, score = r->score, read = true;
      } else if (auto r = readrecord(game.files, std::atoi(hintedlevel_.c_str()))) {
        holder = r->holder, score = r->score, read = true;
      }
      if (read && (holder != oldholder_ || score != oldscore_))
        markrecordwithhints(window_.preferences(), hintedlevel_, holder, score);
      hintedlevel_.clear();
    }
  }
  if (watchedlevel_ != levelname()) {
    watchedlevel_ = levelname();
    if (hintedlevel_ != watchedlevel_) hintedlevel_.clear();
  }
  if (hintedlevel_.empty()) watch_.stop();
}

void HintControl::drawfield(QImage& frame) {
  watchlevel();
  dropstale();
  paintbutton();
  const GameState& s = window_.game().state;
  if (!s.fieldshown || s.solutionplaying) return;
  if (warnings_->isChecked()) deadends_.look(window_.game().level, s);
  drawmarks(frame);
  // A lost position or a search that found nothing is told over the field
  // too, in the game's notice, until the next step.
  if ((note_ == Note::unsolvable || note_ == Note::gaveup) && positionkey() == notekey_) {
    const bool en = english(s);
    const std::vector<QString> lines =
        note_ == Note::unsolvable ? unsolvablenotice(en) : gaveupnotice(en, searchseconds_);
    if (lines != noticelines_) noticelines_ = lines, noticeimage_ = noticepicture(lines);
    QPainter p(&frame);
    p.drawImage((frame.width() - noticeimage_.width()) / 2, (frame.height() - noticeimage_.height()) / 2,
                noticeimage_);
  }
}

void HintControl::drawmarks(QImage& frame) {
  const GameState& s = window_.game().state;
  if (!warnings_->isChecked()) return;
  const solver::DeadBoxes& dead = deadboxes();
  if (dead.boxes.empty()) return;
  const Level& l = window_.game().level;
  QPainter p(&frame);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int i : dead.boxes) {
    const int x = l.boxx[i], y = l.boxy[i];
    if (x < 0 || y < 0 || x >= board::width || y >= board::height) continue;
    // Only what the player sees: in line of sight a box in the dark stays dark.
    if (s.cellstate[cellindex(x, y)] != 0) continue;
    // A red cross with a dark rim over the box, drawn pixel for pixel.
    p.setPen(QPen(QColor(40, 0, 0), 4, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(x + 5, y + 5, x + 14, y + 14);
    p.drawLine(x + 14, y + 5, x + 5, y + 14);
    p.setPen(QPen(QColor(255, 60, 40), 2, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(x + 5, y + 5, x + 14, y + 14);
    p.drawLine(x + 14, y + 5, x + 5, y + 14);
  }
}

QString HintControl::notice() {
  const GameState& s = window_.game().state;
  if (!s.fieldshown || s.solutionplaying) return {};
  const bool en = english(s);
  const uint64_t key = positionkey();
  if (key == notekey_) {
    if (note_ == Note::searching && searching()) return hintsearchingtext(en);
    switch (note_) {
      case Note::unsolvable: return hintunsolvabletext(en);
      case Note::gaveup: return hintgaveuptext(en, searchseconds_);
      case Note::played:
        if (!playing()) return hintplayedtext(en, pushesleft_);
        break;
      default: break;
    }
  }
  if (warnings_->isChecked() &&
      (deadboxes().deadlock || deadends_.proven(DeadEndWatch::arrangement(window_.game().level, s))))
    return deadlocktext(en);
  return {};
}

void HintControl::statuslines(std::vector<PlacedText>& lines) {
  watchlevel();
  const QString text = notice();
  if (text.isEmpty()) return;
  // The note takes the place of the first line: the level's name and counts.
  std::erase_if(lines, [](const PlacedText& t) { return t.y == 8; });
  lines.push_back({text, 8, 8});
}

void HintControl::drawpanel(QImage& panel) {
  const bool en = english(window_.game().state);
  QPainter p(&panel);
  p.setFont(gamefont(9.75, true));
  p.setPen(kPanelText);
  p.drawText(QRect(31, kBoxY, 96, 20), Qt::AlignLeft | Qt::AlignTop, warningscaption(en));
  buttonpainted_ = false;
  paintbutton();
}

// The face: the panel's button picture cut to a lower height (its top and
// bottom rims kept), and the caption lit while a hint can be asked for.
void HintControl::paintbutton() {
  const bool on = available();
  const bool en = english(window_.game().state);
  button_->setEnabled(on);
  if (buttonpainted_ && on == buttonon_ && en == buttonenglish_) return;
  buttonon_ = on, buttonenglish_ = en, buttonpainted_ = true;
  const QImage& face = sheet_.image("button");
  QImage& img = button_->face().image();
  QPainter p(&img);
  const int half = kButtonH / 2;
  p.drawImage(QPoint(0, 0), face, QRect(0, 0, kButtonW, half));
  p.drawImage(QPoint(0, half), face, QRect(0, face.height() - (kButtonH - half), kButtonW, kButtonH - half));
  const QFont font = gamefont(11.25);
  p.setFont(font);
  p.setPen(on ? kCaptionOn : kCaptionOff);
  p.drawText(QRect(0, 0, kButtonW, kButtonH), Qt::AlignCenter, hintcaption(en));
  p.end();
  button_->update();
}

}  // namespace vardelo
