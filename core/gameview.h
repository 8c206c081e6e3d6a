#pragma once
// Everything the rules do outside the state record goes through this
// interface: the game window implements it, tests and the command-line tool
// plug in a recording fake. The rules never know which one they talk to.
#include <cstdint>
#include <string>

namespace vardelo {

// Effects by the name of their sound file under "data".
enum class Sound : uint8_t {
  step, stairs, boxpush, boxfall, boxsplash, doorbutton,
  exitopen, exitshut, explosion, teleport, highscore, click
};
constexpr int kSoundCount = 12;
const char* soundname(Sound s);

enum class Button : uint8_t { player, newlevel, about, exitgame, undo, retry };
constexpr int kButtonCount = 6;

enum class Timer : uint8_t { clock, startup, wallexplosion, solution };
constexpr int kTimerCount = 4;

// Pictures the rules paint straight into the static layer at (x, y).
enum class Stamp : uint8_t {
  sunkbox,         // box1blue, opaque
  dbuttonpressed,  // dbutton1pressed through dbutton1m
  wbuttonpressed,  // wbutton1pressed through wbutton1m
  explosionmark,   // opaque
  dooropen,        // dooropen of the style through doorm
};

// A notice over the field: a level solved, the time run out, the last
// level done, the game paused (the field hidden). Playback shows none.
struct Notice {
  enum class Kind : uint8_t { solved, timeout, finished, paused };
  Kind kind = Kind::solved;
  // solved: the attempt, and whether it set the level's record (else the
  // record that stands).
  int32_t moves = 0, pushes = 0, score = 0;
  bool record = false;
  std::string holder;
  int32_t best = 0;
  // finished: the player's totals.
  std::string player;
  int64_t allmoves = 0, allpushes = 0;
};

class GameView {
 public:
  virtual ~GameView() = default;

  // Compose the field: mode 0 reveals newly seen cells first, 1 only composes.
  virtual void screen(uint8_t mode) = 0;
  virtual void drawpanel() = 0;
  virtual void drawstatusbar() = 0;
  // The static layer goes black (the emptying of a level).
  virtual void clearstatic() = 0;
  virtual void stamp(Stamp what, int x, int y, uint8_t style) = 0;
  // The level's texts printed into the static layer.
  virtual void drawtexts() = 0;
  // The clock tick's frames: the animation frames to show from now on, the
  // title frame while no level is shown, the information page.
  virtual void setframes(uint8_t water, uint8_t teleport, uint8_t boxplace) = 0;
  virtual void drawtitle() = 0;
  virtual void drawabout() = 0;

  virtual void playsound(Sound effect) = 0;
  virtual void setenabled(Button button, bool enabled) = 0;
  virtual bool enabled(Button button) const = 0;
  virtual void setinterval(Timer timer, int milliseconds) = 0;  // 0 stops it
  virtual int interval(Timer timer) const = 0;
  // Delivered to the key handler after the current handler has returned.
  virtual void postkey(int code) = 0;
  virtual void message(const std::string& text) = 0;
  // The Levels command hands over to the level browser.
  virtual void showbrowser() = 0;
  // Shown over the field until the player goes on; views without a field
  // ignore it.
  virtual void notice(const Notice&) {}
  // While held, the field, the panel and the status bar are not composed:
  // `screen` mode 0 only draws the newly seen cells into the static layer.
  // Steps played again to restore a state are drawn once, at the end.
  virtual void holdredraws(bool) {}
};

}  // namespace vardelo
