// The language switch: the texts follow `language` at their next repaint;
// the bilingual levels are copied into place and, when one is being played,
// reloaded and the attempt replayed.
#include "core/bilingual.h"
#include "core/game.h"
#include "core/settings.h"

namespace vardelo {

void Game::switchlanguage(bool english) {
  GameState& s = state;
  playsound(Sound::click);
  s.language = english ? languagebyte::english : languagebyte::finnish;
  setlanguagefiles(files, english);
  view_.drawstatusbar();
  view_.drawpanel();
  const int n = s.levelno;
  if (!s.fieldshown || !isbilingual(n)) return;

  // The replay rebuilds the undo record of the last step too, so Undo is as
  // available afterwards as it was before.
  const bool undo = view_.enabled(Button::undo);
  replay(s.moverecord);
  view_.setinterval(Timer::clock, 150);
  view_.setenabled(Button::undo, undo);
  view_.drawpanel();
}

}  // namespace vardelo
