#include "core/game.h"

#include <algorithm>

#include "core/playerfile.h"

namespace vardelo {

Game::Game(GameView& view, const Clock& clock, DataFolder datafolder)
    : files(std::move(datafolder)), view_(view), clock_(clock) {}

void Game::playsound(Sound effect) {
  if (state.soundon == 1) view_.playsound(effect);
}

void Game::aboutclick() {
  GameState& s = state;
  playsound(Sound::click);
  const bool opening = !s.aboutshown;
  s.aboutshown = opening;
  holdclock(ClockHold::page, opening);
  s.fieldshown = !opening;
  for (Button b : {Button::player, Button::newlevel, Button::retry}) view_.setenabled(b, !opening);
  if (opening) {
    undotag_ = view_.enabled(Button::undo);
    view_.setenabled(Button::undo, false);
  } else if (undotag_) {
    undotag_ = false;
    view_.setenabled(Button::undo, true);
  }
  view_.drawpanel();
}

void Game::chooseplayer(const std::string& name, const PlayerProfile& profile) {
  GameState& s = state;
  s.fieldshown = true;
  view_.setenabled(Button::newlevel, true);
  s.playername = name;
  s.levelsdone = profile.progress;
  s.allmoves = profile.allmoves;
  s.allpushes = profile.allpushes;
  // The moves of the attempt left behind are not the new level's, and an
  // ended playback or a browsed level does not carry over to the new player.
  s.moverecord.clear();
  s.browsing = false;
  s.solutionplaying = false;
  view_.setinterval(Timer::solution, 0);
  // The level is loaded as a numbered one even when a custom level (number
  // 0) was on the field; after the last level the loader ends the game.
  s.levelno = std::max<uint8_t>(profile.progress, 1);
  loadlevel(std::to_string(profile.progress + 1));
}

void Game::dropplayer() {
  GameState& s = state;
  s.playername.clear();
  s.moverecord.clear();
  s.solutionplaying = false;
  s.browsing = false;
  s.fieldshown = false;
  s.aboutshown = false;
  holdclock(ClockHold::page, false);
  s.levelno = 200;
  view_.setinterval(Timer::solution, 0);
  for (Button b : {Button::undo, Button::retry}) view_.setenabled(b, false);
}

void Game::choosebrowsed(const std::string& name, int numbered) {
  GameState& s = state;
  s.fieldshown = true;
  s.levelarg = name;
  s.browsing = numbered != 0;
  s.browselevel = static_cast<uint8_t>(numbered);
  s.levelno = kCustomLevel;
}

uint8_t Game::readprogress() const {
  auto profile = readplayer(files, state.playername);
  return profile ? profile->progress : 0;
}

}  // namespace vardelo
