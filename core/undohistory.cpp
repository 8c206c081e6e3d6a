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
  if (!rewind(record.substr(0, keep))) replay(record.substr(0, keep));
  snapshots_.dropafter(keep);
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

void Game::playrecord(const std::string& record, size_t from) {
  GameState& s = state;
  const int64_t allmoves = s.allmoves, allpushes = s.allpushes;
  const float clockstart = s.clockstart;
  const std::string timetext = s.timetext;
  const int clock = view_.interval(Timer::clock);
  const uint8_t sound = s.soundon;
  // Played as a playback: no step counts into the totals, none is recorded
  // twice, and the clock does not tick in between; silent, as it only
  // restores.
  s.solutionplaying = true;
  replaying_ = true;
  view_.setinterval(Timer::clock, 0);
  s.soundon = 0;
  for (size_t i = from; i < record.size(); ++i) {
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
  replaying_ = false;
  s.soundon = sound;
  s.moverecord = record;
  s.allmoves = allmoves;
  s.allpushes = allpushes;
  s.clockstart = clockstart;
  s.timetext = timetext;
  s.solutionplaying = false;
  view_.setinterval(Timer::clock, clock);
}

void Game::replay(std::string record) {
  GameState& s = state;
  // The record begins with the use key of the first load, so the reload
  // posts none of its own; the load is silent too.
  const uint8_t sound = s.soundon;
  const float clockstart = s.clockstart;
  const std::string timetext = s.timetext;
  s.soundon = 0;
  postuse_ = false;
  loadlevel(s.levelno != kCustomLevel ? std::to_string(s.levelno) : loadedname);
  postuse_ = true;
  s.soundon = sound;
  s.clockstart = clockstart;
  s.timetext = timetext;
  s.moverecord.clear();
  playrecord(record, 0);
}

bool Game::rewind(const std::string& record) {
  const size_t from = snapshots_.restore(record.size(), level, state);
  if (from == AttemptSnapshots::kNone) return false;
  state.moverecord = record.substr(0, from);
  view_.holdredraws(true);
  playrecord(record, from);
  redrawboard();
  view_.holdredraws(false);
  return true;
}

void Game::redrawboard() {
  GameState& s = state;
  view_.clearstatic();
  // The cells seen at the load are drawn under the texts, the cells seen
  // since over them, as they were when first seen.
  std::vector<int> later;
  for (int i = 0; i < board::cells; ++i) {
    if (s.cellstate[i] != visibility::drawn) continue;
    if (snapshots_.drawnatstart(i))
      s.cellstate[i] = visibility::pending;
    else
      later.push_back(i);
  }
  view_.screen(0);
  view_.drawtexts();
  for (int i : later) s.cellstate[i] = visibility::pending;
  view_.screen(0);
  for (int i = 1; i <= level.boxcount; ++i)
    if (level.boxstate[i] == boxstatus::sunk) view_.stamp(Stamp::sunkbox, level.boxx[i], level.boxy[i], 0);
  auto shown = [&](int x, int y) { return onboard(x, y) ? s.cellshown[cellindex(x, y)] : tile::none; };
  for (int j = 1; j <= level.wbuttoncount; ++j) {
    if (!level.wbuttondown[j]) continue;
    const int tx = level.wbuttontargetx[j], ty = level.wbuttontargety[j];
    for (int k = 1; k <= level.wallcount; ++k) {
      if (level.wallx[k] != tx || level.wally[k] != ty) continue;
      view_.stamp(Stamp::wbuttonpressed, level.wbuttonx[j], level.wbuttony[j], 0);
      // A wall not yet drawn when it blew up shows its mark as its tile.
      if (onboard(tx, ty) && shown(tx, ty) != tile::explosionmark) view_.stamp(Stamp::explosionmark, tx, ty, 0);
    }
  }
  for (int j = 1; j <= level.dbuttoncount; ++j) {
    if (!level.dbuttondown[j]) continue;
    const int tx = level.dbuttontargetx[j], ty = level.dbuttontargety[j];
    for (int k = 1; k <= level.doorcount; ++k) {
      if (level.doorx[k] != tx || level.doory[k] != ty) continue;
      view_.stamp(Stamp::dbuttonpressed, level.dbuttonx[j], level.dbuttony[j], 0);
      // A door not yet drawn when it opened shows the open door as its tile.
      const uint8_t t = shown(tx, ty);
      if (onboard(tx, ty) && t != tile::door1open && t != tile::door2open)
        view_.stamp(Stamp::dooropen, tx, ty, level.doortype[k]);
    }
  }
}

}  // namespace vardelo
