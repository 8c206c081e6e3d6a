// The undo history of the keyboard: steps taken back and made again by
// replaying the move record on the reloaded level.
#include "core/game.h"

namespace vardelo {
namespace {

// Where the record's undoable part starts: after the use key that the
// level's load posted.
size_t firstundoable(const std::string& record) { return !record.empty() && record[0] == '5' ? 1 : 0; }

// The length of the record without its last step: the last character, and
// with a use key all the use keys typed one after the other before it.
size_t withoutlaststep(const std::string& record) {
  const size_t first = firstundoable(record);
  size_t n = record.size();
  if (n <= first) return n;
  if (record[n - 1] != '5') return n - 1;
  while (n > first && record[n - 1] == '5') --n;
  return n;
}

}  // namespace

bool Game::historyopen() const {
  return state.fieldshown && !state.solutionplaying && !state.aboutshown;
}

bool Game::canstepback() const {
  return historyopen() && state.moverecord.size() > firstundoable(state.moverecord);
}

bool Game::stepback() {
  if (!canstepback()) return false;
  GameState& s = state;
  const std::string record = s.moverecord;
  const size_t keep = withoutlaststep(record);
  redo_.push_back(record.substr(keep));
  const int32_t moves = s.moves, pushes = s.pushes;
  replay(record.substr(0, keep));
  // The steps taken back leave the running totals, as the Undo button's
  // step does.
  if (s.levelno != kCustomLevel) {
    s.allmoves -= moves - s.moves;
    s.allpushes -= pushes - s.pushes;
  }
  playsound(Sound::click);
  view_.setenabled(Button::undo, s.moverecord.size() > firstundoable(s.moverecord));
  view_.drawstatusbar();
  view_.drawpanel();
  view_.screen(0);
  return true;
}

bool Game::stepforward() {
  if (!canstepforward()) return false;
  const std::string steps = redo_.back();
  redo_.pop_back();
  // The steps are typed again: recorded, counted and heard as the first
  // time.
  redoing_ = true;
  for (char c : steps) {
    switch (c) {
      case '2': keypress(key::down); break;
      case '4': keypress(key::left); break;
      case '6': keypress(key::right); break;
      case '8': keypress(key::up); break;
      default: keypress(key::enter); break;
    }
  }
  redoing_ = false;
  return true;
}

void Game::replay(std::string record) {
  GameState& s = state;
  const int64_t allmoves = s.allmoves, allpushes = s.allpushes;
  const float clockstart = s.clockstart;
  const std::string timetext = s.timetext;
  const int clock = view_.interval(Timer::clock);
  const uint8_t sound = s.soundon;
  // Played as a playback: no step counts into the totals, none is recorded
  // twice, and the clock does not tick in between.
  s.solutionplaying = true;
  view_.setinterval(Timer::clock, 0);
  // The record begins with the use key of the first load, so the reload
  // posts none of its own; the replay is silent, as it only restores.
  postuse_ = false;
  loadlevel(s.levelno != kCustomLevel ? std::to_string(s.levelno) : loadedname);
  postuse_ = true;
  s.moverecord.clear();
  s.soundon = 0;
  for (size_t i = 0; i < record.size(); ++i) {
    const char c = record[i];
    const int code = solutionkey(c);
    if (code == 0) continue;
    keypress(code);
    // A typed use key (every one but the load's) looks around as Enter
    // does; the digit of a replay does not.
    if (c == '5' && i > 0 && level.sightmode) {
      sight();
      view_.screen(0);
    }
  }
  s.soundon = sound;
  s.moverecord = record;
  s.allmoves = allmoves;
  s.allpushes = allpushes;
  s.clockstart = clockstart;
  s.timetext = timetext;
  s.solutionplaying = false;
  view_.setinterval(Timer::clock, clock);
}

}  // namespace vardelo
