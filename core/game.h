#pragma once
// The rules of the game on the one state record: loading a level, the key
// handler with its step, use and encounters, the clock, undo, completion.
// Whatever happens outside the record goes through the GameView.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/attemptsnapshots.h"
#include "core/clock.h"
#include "core/datafolder.h"
#include "core/gameview.h"
#include "core/playerfile.h"
#include "core/state.h"
#include "levelfile/textlines.h"

namespace vardelo {

// The numbered levels run from 1 to kLastLevel; a player's progress never
// passes it.
constexpr int kLastLevel = 120;

// Key codes of the key handler.
namespace key {
constexpr int enter = 13, left = 37, up = 38, right = 39, down = 40;
constexpr int digit2 = 50, digit4 = 52, digit5 = 53, digit6 = 54, digit8 = 56;
}  // namespace key

// Why the time limit stands: something is over the field (a notice, the
// pause among them; a window of the game's; a message; the information
// page). Any one of them holds it.
enum class ClockHold : uint8_t { notice = 1, window = 2, message = 4, page = 8 };

// The key code of a digit of a move record or solution ('2' '4' '6' '8'
// steps, '5' use), 0 for any other character.
int solutionkey(char digit);

class Game {
 public:
  Game(GameView& view, const Clock& clock, DataFolder datafolder);

  Level level;
  GameState state;
  DataFolder files;

  // The life cycle of the board.
  void reset();
  void loadlevel(const std::string& name);

  // A key press with its platform-independent code (see `key`).
  void keypress(int code);
  void takestep();  // the step of a direction key, pushing a box ahead
  void use();       // the use action of Enter and digit 5
  // `pushed`: this step moved a box (a level without an exit ends on it).
  void encounters(bool pushed = false);
  void recount();

  void paintsightmap(int x, int y, uint8_t color);
  void sight();

  // Timer ticks.
  void clocktick();
  // The time limit of a level starts at the level's first key, counts
  // only while nothing holds it, and shows the whole limit before it starts.
  void holdclock(ClockHold reason, bool on);
  bool clockheld() const { return holds_ != 0; }
  bool clockheld(ClockHold reason) const { return (holds_ & static_cast<uint8_t>(reason)) != 0; }
  void wallexplosiontick();
  void solutiontick();

  // Buttons of the panel, game side.
  void undoclick();
  void retryclick();
  void newlevelclick();
  // The information button: the page replaces the field and the panel's
  // buttons that act on the field are disabled; a second click brings the
  // field and the buttons back (Undo only when it was available before).
  void aboutclick();

  // The player chooser's choice: `name` plays on from the level after its
  // progress, with its totals; whatever was on the field (a played or
  // browsed level, an ended playback) is left behind.
  void chooseplayer(const std::string& name, const PlayerProfile& profile);
  // The playing player's file was deleted: no one plays, the title shows
  // and nothing is recorded until another player is chosen.
  void dropplayer();
  // The level browser's choice, before its level or solution is loaded: a
  // numbered level (`numbered` 1 to 120, `name` its number) is played
  // without its number, so that solving it goes on with the player's next
  // level; a custom level (`numbered` 0, `name` "custom\stem") as itself.
  void choosebrowsed(const std::string& name, int numbered);

  // The undo history of the keyboard, on the move record: `stepback` takes
  // back the last step (a run of use keys counts as one), again and again
  // down to the start of the level; `stepforward` makes the taken-back
  // steps again until a new step is made. Both rebuild the attempt by
  // `replay`, so every tile, counter and the undo record come out as if the
  // steps had been made that way; the time limit runs on.
  bool stepback();
  bool stepforward();
  bool canstepback() const;
  bool canstepforward() const { return !redo_.empty() && historyopen(); }

  // The level on the field loaded again without a sound and without the
  // use key of the load, and `record` played on it; the running totals and
  // the time limit's clock stay as they were.
  void replay(std::string record);
  // The snapshots of the attempt that make a step back cheap.
  const AttemptSnapshots& snapshots() const { return snapshots_; }

  // The level is solved: record, solution, player file, next level.
  void completion();
  // Its part for a custom level, whose records lie in its own file.
  void keepcustomrecord(const std::string& name);

  // Load solution: plays `record` back on the level `name` ("12",
  // "custom\stem"), one action every `stepms` milliseconds of the
  // `solution` timer. The record holds the use key of the level's start, so
  // the load posts none of its own.
  void startplayback(const std::string& name, const std::string& record, int stepms);

  // The language check box: English (true) or Finnish texts and level
  // variants; a bilingual level on the field is reloaded in the new language
  // and the attempt replayed to where it was.
  void switchlanguage(bool english);

  // Sound through the view, only while sound is on.
  void playsound(Sound effect);

  // Headless callers (the command-line tool, the solver's proof) stop at the
  // moment a level is solved: `solved` is set and no completion runs.
  bool runcompletion = true;
  bool solved = false;

  // False when data.dat is there but cannot be read and the player chose to
  // play on: the numbered levels then load with no record and keep none (nor
  // a best solution), and data.dat is left as it is. The records of custom
  // levels lie in their own files and are kept as ever.
  bool recordskept = true;

  // Where the game tells why a file it found could not be used (a broken
  // level it skips): one line "FILE:LINE: message", standard error by
  // default. The game goes on as before; this only leaves a trace.
  std::function<void(const std::string&)> logline = [](const std::string& line) {
    std::fprintf(stderr, "vardelo: %s\n", line.c_str());
  };

  // The custom level's name as it was loaded ("custom\stem"), for Retry and
  // for restarting a custom level whose time ran out.
  std::string loadedname;

  // Asked when a level is solved outside a playback, with its name as
  // loaded: the level to load next as a level without number, in place of
  // the player's next numbered level; empty for that one. A collection goes
  // on with its next map.
  std::function<std::string(const std::string& solved)> followon;

  // Reading the player's progress from the player file (0 when unreadable).
  uint8_t readprogress() const;

 private:
  bool readlevelfile(const std::string& name, levelfile::TextLines& lines);
  bool postuse_ = true;  // loading posts the use key
  bool undotag_ = false;  // Undo was available when the information page opened
  bool historyopen() const;
  std::vector<std::string> redo_;  // the taken-back steps, the latest last
  bool redoing_ = false;
  AttemptSnapshots snapshots_;
  uint8_t holds_ = 0;      // the ClockHold reasons now in force
  double heldsince_ = 0;   // when the clock began to stand
  void startclock();
  bool replaying_ = false;  // steps played again, not typed
  // Plays the characters of `record` from `from` on, as a playback: not
  // counted into the totals, silent, the clock and the totals left alone.
  void playrecord(const std::string& record, size_t from);
  // Puts the state back as playing `record` on the level would make it,
  // from the latest snapshot before its end; false without one.
  bool rewind(const std::string& record);
  // The static layer drawn anew from the state: the seen tiles, the
  // texts, and the stamps of sunk boxes, pressed buttons, open doors and
  // blown-up walls.
  void redrawboard();
  void markoutside();
  void boxintowater(int box);
  void boxintohole(int box);
  bool readhighscore(const levelfile::TextLines& lines);
  void endplayback();
  GameView& view_;
  const Clock& clock_;
};

// The remaining time as shown: "2:05", "0:59".
std::string timetextof(int minutes, int seconds);

// The reveal of `screen` mode 0: every cell seen but not drawn whose tile has
// a picture is handed to `draw` (column, row from 0, tile code) and becomes
// drawn. The window draws the tiles; headless views only mark them.
bool tilehaspicture(uint8_t code);
template <typename Draw>
void revealcells(GameState& s, Draw&& draw) {
  for (int c = 0; c < board::columns; ++c)
    for (int r = 0; r < board::rows; ++r) {
      int i = c + board::columns * r;
      if (s.cellstate[i] == visibility::pending && tilehaspicture(s.cellshown[i])) {
        draw(c, r, s.cellshown[i]);
        s.cellstate[i] = visibility::drawn;
      }
    }
}

}  // namespace vardelo
