#pragma once
// Help when stuck, in the game window: boxes that can no longer be placed are
// marked after every step, the status bar says when the level can no longer
// be solved, and the H key or the panel's Hint button asks the solver, in the
// background, for a way on from the position as it is and plays its next
// push as if typed. The rest of that way is kept for the position the push
// leads to: while the player waits there, a search on one thread looks for
// one with fewer pushes where that is worth it (solver::worthimproving),
// and the next hint from there plays the shorter way, or the kept one, at
// once. The player's next step drops both.
#include <QCheckBox>
#include <QObject>
#include <QShortcut>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "presentation/deadendwatch.h"
#include "presentation/picturebutton.h"
#include "presentation/spritesheet.h"
#include "presentation/texts.h"
#include "solver/deadboxes.h"
#include "solver/hint.h"

namespace vardelo {

class GameWindow;

class HintControl : public QObject {
 public:
  explicit HintControl(GameWindow& window);
  ~HintControl() override;

  // The H key and the Hint button: nothing while the window is disabled, no
  // level is on the field, a solution plays or a hint is under way.
  void request();
  bool available() const;
  bool searching() const { return job_ != nullptr; }
  // The search for a shorter way on from the position on the field.
  bool improving() const { return improve_ != nullptr; }
  bool playing() const { return !keys_.empty(); }

  // The judgement of the position on the field, made again when it changed.
  const solver::DeadBoxes& deadboxes();
  // The note the status bar shows in place of its first line, empty for none.
  QString notice();

  PictureButton* button() const { return button_; }
  QCheckBox* warningsbox() const { return warnings_; }
  QShortcut* shortcut() const { return shortcut_; }

  // How long the solver may look for a hint, and for a shorter way on after
  // it, and how fast its keys play.
  solver::Limits limits;
  solver::Limits improvelimits;
  int stepms = 80;
  // Called once an answer is in and handled, and once a search for a
  // shorter way has ended (for tests).
  std::function<void()> onanswer;
  std::function<void()> onimproved;
  DeadEndWatch& deadends() { return deadends_; }

 private:
  struct Job;
  void answered(Job* job);
  void improved(Job* job);
  void play(const solver::Hint& hint, uint64_t key);
  void keepway();
  void stop(std::shared_ptr<Job>& job);
  void dropstale();
  void playstep();
  void drawfield(QImage& frame);
  void drawmarks(QImage& frame);
  void drawpanel(QImage& panel);
  void statuslines(std::vector<PlacedText>& lines);
  void paintbutton();
  void watchlevel();
  uint64_t positionkey() const;
  std::string levelname() const;

  GameWindow& window_;
  SpriteSheet sheet_;
  PictureButton* button_;
  QCheckBox* warnings_;
  QShortcut* shortcut_;
  QTimer steps_;
  QTimer watch_;

  solver::DeadBoxes dead_;
  DeadEndWatch deadends_;  // the look ahead after each push
  uint64_t deadkey_ = 0;
  bool deadvalid_ = false;

  std::shared_ptr<Job> job_;    // the search under way
  std::vector<std::shared_ptr<Job>> jobs_;  // searches told to stop, not yet joined
  std::shared_ptr<Job> improve_;  // the search for a shorter way under way
  std::string keys_;            // the hint's keys still to play
  std::string rest_;            // the hint's way after the keys still to play
  bool restfewest_ = false;     // proven the fewest pushes from where it starts
  solver::Hint kept_;           // the way on from the position `keptkey_`
  uint64_t keptkey_ = 0;
  uint64_t expected_ = 0;       // the position the next hint key starts from
  enum class Note { none, searching, unsolvable, gaveup, played } note_ = Note::none;
  uint64_t notekey_ = 0;        // the position the note belongs to
  int pushesleft_ = 0;
  int searchseconds_ = 0;

  // The level a hint was used on in this visit, and its record then.
  std::string hintedlevel_;
  std::string oldholder_;
  int oldscore_ = 0;
  std::string watchedlevel_;

  std::vector<QString> noticelines_;
  QImage noticeimage_;

  bool buttonon_ = false;
  bool buttonenglish_ = true;
  bool buttonpainted_ = false;
};

}  // namespace vardelo
