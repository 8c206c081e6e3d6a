// Undo takes back the last step from the undo record; Retry starts the
// level again.
#include "core/game.h"

namespace vardelo {

void Game::undoclick() {
  GameState& s = state;
  playsound(Sound::click);
  redo_.clear();
  if (!s.moverecord.empty()) s.moverecord.pop_back();
  // This step back is not a replay of the record (it leaves the facing and
  // the place the piece came from): no snapshot is kept until the next
  // step back or load puts the state back to one.
  snapshots_.dropafter(s.moverecord.size());
  snapshots_.pause();
  if (level.playerx == s.lastx && level.playery == s.lasty) return;
  --s.moves;
  if (s.levelno != kCustomLevel) --s.allmoves;
  s.playersprite = s.playerprevsprite;
  level.playerx = s.lastx, level.playery = s.lasty;
  if (s.undobox) {
    const int n = s.undoboxno;
    paintsightmap(s.undoboxx, s.undoboxy, code::box);
    paintsightmap(level.boxx[n], level.boxy[n], code::floor);
    if (s.undowater) {
      level.wateropen[s.undowaterno] = true;
      paintsightmap(level.boxx[n], level.boxy[n], code::water);
    }
    level.boxx[n] = s.undoboxx, level.boxy[n] = s.undoboxy;
    level.boxstate[n] = s.undoboxstate;
    --s.pushes;
    if (s.levelno != kCustomLevel) --s.allpushes;
  }
  if (s.undohole) {
    level.boxactive[s.undoholebox] = true;
    if (s.holesfilled > 0) --s.holesfilled;  // never below 0
    for (int j = 1; j <= level.holecount; ++j) paintsightmap(level.holex[j], level.holey[j], code::hole);
  }
  recount();
  s.score = s.moves + 5 * s.pushes;
  view_.drawstatusbar();
  view_.setenabled(Button::undo, false);
  view_.drawpanel();
}

void Game::retryclick() {
  // Past the last level the title shows: there is no level to start again.
  if (!state.fieldshown) return;
  playsound(Sound::click);
  state.moverecord.clear();
  if (state.levelno != kCustomLevel) {
    state.allmoves -= state.moves;
    state.allpushes -= state.pushes;
    loadlevel(std::to_string(state.levelno));
  } else {
    loadlevel(loadedname);
  }
  view_.drawpanel();
}

}  // namespace vardelo
