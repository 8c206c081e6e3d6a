// The clock timer: animation frames, the title screen, the time
// limit; and the playback timer `solution`.
#include <algorithm>
#include <cmath>

#include "core/game.h"

namespace vardelo {
namespace {

// The clock's minutes and seconds as int, whatever the float holds: a
// level made elsewhere may carry a limit far beyond what the reader takes.
int clockint(float value) {
  if (!std::isfinite(value)) return 0;
  constexpr float kLimit = 2.0e9f;  // inside int, with room to spare
  return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

std::string timetextof(int minutes, int seconds) {
  return std::to_string(minutes) + (seconds > 9 ? ":" : ":0") + std::to_string(seconds);
}

void Game::holdclock(ClockHold reason, bool on) {
  const uint8_t bit = static_cast<uint8_t>(reason);
  const bool was = holds_ != 0;
  holds_ = static_cast<uint8_t>(on ? holds_ | bit : holds_ & ~bit);
  if (!was && holds_ != 0) heldsince_ = clock_.now();
  // The countdown goes on from where it stood.
  if (was && holds_ == 0 && state.clockstart != 0)
    state.clockstart += static_cast<float>(clock_.now() - heldsince_);
}

void Game::startclock() {
  if (!level.timelimiton || state.clockstart != 0) return;
  const double now = clock_.now();
  state.clockstart = static_cast<float>(std::nearbyint(now));
  if (holds_ != 0) heldsince_ = now;
}

void Game::clocktick() {
  GameState& s = state;
  view_.setframes(s.watersprite, s.teleportsprite, s.boxplacesprite);
  if (++s.watersprite > 29) s.watersprite = 0;
  if (++s.teleportsprite > 9) s.teleportsprite = 0;
  if (s.boxplacerising)
    ++s.boxplacesprite;
  else if (s.boxplacesprite > 0)
    --s.boxplacesprite;
  if (s.boxplacesprite == 6) s.boxplacerising = false;
  if (s.boxplacesprite == 0) s.boxplacerising = true;

  if (!s.fieldshown && !s.aboutshown) view_.drawtitle();
  if (s.aboutshown) {
    view_.drawabout();
    return;
  }
  if (level.timelimiton && s.clockstart == 0) {
    // Not started: the whole limit shows.
    const float r = level.timelimitsecs;
    s.minutesleft = clockint(std::trunc(r / 60));
    s.secondsleft = clockint(std::nearbyint(r)) % 60;
    s.timetext = timetextof(s.minutesleft, s.secondsleft);
  } else if (level.timelimiton && holds_ == 0) {
    const double now = clock_.now();
    const float r = level.timelimitsecs + s.clockstart - static_cast<float>(now);
    s.minutesleft = clockint(std::trunc(r / 60));
    s.secondsleft = clockint(std::nearbyint(r)) % 60;
    // The time is out once half a second past zero is reached, however long
    // ago: a tick need not fall into that very second (the window may have
    // been inactive).
    if (r <= -0.5f) {
      if (!s.solutionplaying) {
        s.moverecord.clear();
        if (s.levelno != kCustomLevel)
          loadlevel(std::to_string(s.levelno));
        else
          loadlevel(loadedname);
        Notice timeout;
        timeout.kind = Notice::Kind::timeout;
        view_.notice(timeout);
      } else {
        s.solutionplaying = false;
        endplayback();
        loadlevel(std::to_string(s.levelno + 1));
      }
    } else {
      s.timetext = timetextof(s.minutesleft, s.secondsleft);
    }
  }
  view_.screen(1);
}

// Playback ends: the buttons come back, the player's progress is read and
// the playback timer stops.
void Game::endplayback() {
  state.moverecord.clear();
  view_.setenabled(Button::player, true);
  view_.setenabled(Button::about, true);
  view_.setenabled(Button::retry, true);
  state.levelno = readprogress();
  view_.setinterval(Timer::solution, 0);
  view_.drawpanel();
}

void Game::startplayback(const std::string& name, const std::string& record, int stepms) {
  GameState& s = state;
  s.levelarg = name;
  s.moverecord = record;
  s.playbacklength = static_cast<int32_t>(record.size());
  s.playbackpos = 1;
  s.solutionplaying = true;
  s.levelno = kCustomLevel;
  postuse_ = false;
  loadlevel(name);
  postuse_ = true;
  view_.setinterval(Timer::clock, 150);
  view_.setinterval(Timer::solution, stepms);
  view_.setenabled(Button::player, false);
  view_.setenabled(Button::about, false);
  view_.setenabled(Button::retry, false);
  view_.drawpanel();
}

void Game::solutiontick() {
  GameState& s = state;
  if (!s.solutionplaying) return;
  // Characters other than the five digits are skipped.
  while (s.playbackpos <= s.playbacklength) {
    const size_t at = static_cast<size_t>(s.playbackpos - 1);
    const char c = at < s.moverecord.size() ? s.moverecord[at] : ' ';
    ++s.playbackpos;
    if (const int code = solutionkey(c)) {
      view_.postkey(code);
      break;
    }
  }
  // At the end `solutionplaying` stays set: the Levels button reads STOP
  // until it is pressed.
  if (s.playbackpos > s.playbacklength) endplayback();
}

}  // namespace vardelo
