// The key handler, the step evaluation `moving` and the recount of boxes on
// box places.
#include "core/game.h"

namespace vardelo {
namespace {

// The keys only the player types: the arrows and Enter. A playback posts
// digit keys, so these are ignored while one runs.
bool isplayerkey(int code) {
  return code == key::enter || code == key::left || code == key::up || code == key::right ||
         code == key::down;
}

// The direction (2, 4, 6, 8) of a direction key, 0 for any other key.
uint8_t directionof(int code) {
  switch (code) {
    case key::down: case key::digit2: return 2;
    case key::left: case key::digit4: return 4;
    case key::right: case key::digit6: return 6;
    case key::up: case key::digit8: return 8;
    default: return 0;
  }
}

PlayerSprite facing(uint8_t direction) {
  switch (direction) {
    case 4: return PlayerSprite::left;
    case 6: return PlayerSprite::right;
    case 8: return PlayerSprite::up;
    default: return PlayerSprite::down;
  }
}

}  // namespace

int solutionkey(char digit) {
  switch (digit) {
    case '2': return key::digit2;
    case '4': return key::digit4;
    case '5': return key::digit5;
    case '6': return key::digit6;
    case '8': return key::digit8;
    default: return 0;
  }
}

void Game::keypress(int code) {
  if (!state.fieldshown) return;
  if (state.solutionplaying && isplayerkey(code)) return;
  state.moved = false;
  state.playerprevsprite = state.playersprite;

  const uint8_t direction = directionof(code);
  if (direction != 0) {
    state.direction = direction;
    state.playersprite = facing(direction);
    moving();
  }
  if (!state.moved && state.atwater) state.playersprite = PlayerSprite::water;
  const bool use = code == key::enter || code == key::digit5;
  if (use) {
    using_();
    state.moverecord += '5';
  }
  // A step of the player's own ends the steps that could be made again.
  if ((use || state.moved) && !redoing_ && !state.solutionplaying) redo_.clear();
  if (level.sightmode && (code == key::enter || state.moved)) sight();
  recount();
  if (state.moved) {
    if (code >= key::left && code <= key::down) state.moverecord += static_cast<char>('0' + direction);
    ++state.moves;
    // Replayed steps are not the player's own: they never count into the
    // running totals (a playback's last key arrives after its end).
    if (state.levelno != 0 && !state.solutionplaying) ++state.allmoves;
    state.score = state.moves + 5 * state.pushes;
    playsound(Sound::step);
    if (!state.solutionplaying) view_.setenabled(Button::undo, true);
    encounters();
    view_.drawpanel();
  }
  view_.drawstatusbar();
  for (int i = 1; i <= level.boxcount; ++i)
    state.boxfreeleft[i] = state.boxfreeright[i] = state.boxfreedown[i] = state.boxfreeup[i] = true;
  view_.screen(0);
}

void Game::moving() {
  GameState& s = state;
  const SightMask& map = s.sightmap;
  s.canmovedown = s.canmoveleft = s.canmoveright = s.canmoveup = true;
  s.atwater = false;

  const int px = level.playerx, py = level.playery;
  struct Probe {
    int dx, dy;
    uint8_t direction;
    bool* flag;
  };
  const Probe probes[4] = {{-10, 10, 4, &s.canmoveleft},
                           {30, 10, 6, &s.canmoveright},
                           {10, 30, 2, &s.canmovedown},
                           {10, -10, 8, &s.canmoveup}};
  for (const auto& p : probes) {
    const uint8_t c = map.at(px + p.dx, py + p.dy);
    if (c == code::wall || c == code::water || c == code::hole) *p.flag = false;
    if (c == code::water && p.direction == s.direction) s.atwater = true;
  }

  auto blocksbox = [](uint8_t c) {
    return c == code::wall || c == code::box || c == code::exit || c == code::teleport;
  };
  for (int i = 1; i <= level.boxcount; ++i) {
    const int bx = level.boxx[i], by = level.boxy[i];
    if (blocksbox(map.at(bx - 10, by + 10))) s.boxfreeleft[i] = false;
    if (blocksbox(map.at(bx + 30, by + 10))) s.boxfreeright[i] = false;
    if (blocksbox(map.at(bx + 10, by + 30))) s.boxfreedown[i] = false;
    if (blocksbox(map.at(bx + 10, by - 10))) s.boxfreeup[i] = false;
    if (level.boxactive[i] && level.boxstate[i] != 2) {
      if (px == bx + 20 && py == by && !s.boxfreeleft[i]) s.canmoveleft = false;
      if (px == bx - 20 && py == by && !s.boxfreeright[i]) s.canmoveright = false;
      if (py == by - 20 && px == bx && !s.boxfreedown[i]) s.canmovedown = false;
      if (py == by + 20 && px == bx && !s.boxfreeup[i]) s.canmoveup = false;
    }
  }

  switch (s.direction) {
    case 2: s.moved = s.canmovedown; break;
    case 4: s.moved = s.canmoveleft; break;
    case 6: s.moved = s.canmoveright; break;
    case 8: s.moved = s.canmoveup; break;
  }
  if (s.moved) s.undobox = s.undohole = s.undowater = false;

  for (int i = 1; i <= level.boxcount; ++i) {
    if (!level.boxactive[i] || level.boxstate[i] == 2) continue;
    const int bx = level.boxx[i], by = level.boxy[i];
    int stepx = 0, stepy = 0;
    bool free = false, behind = false;
    switch (s.direction) {
      case 4: behind = px == bx + 20 && py == by, free = s.boxfreeleft[i], stepx = -20; break;
      case 6: behind = px == bx - 20 && py == by, free = s.boxfreeright[i], stepx = 20; break;
      case 2: behind = py == by - 20 && px == bx, free = s.boxfreedown[i], stepy = 20; break;
      case 8: behind = py == by + 20 && px == bx, free = s.boxfreeup[i], stepy = -20; break;
    }
    if (behind && free) {
      if (s.moved) {
        s.undobox = true;
        s.undoboxno = static_cast<int16_t>(i);
        s.undoboxx = level.boxx[i], s.undoboxy = level.boxy[i];
        s.undoboxstate = level.boxstate[i];
      }
      playsound(Sound::boxpush);
      level.boxx[i] = static_cast<int16_t>(bx + stepx);
      level.boxy[i] = static_cast<int16_t>(by + stepy);
      paintsightmap(level.boxx[i], level.boxy[i], code::box);
      paintsightmap(bx, by, code::floor);
      ++s.pushes;
      if (s.levelno != 0 && !s.solutionplaying) ++s.allpushes;
    }
    boxintowater(i);
    boxintohole(i);
  }

  int stepx = 0, stepy = 0;
  if (s.direction == 2 && s.canmovedown) stepy = 20;
  else if (s.direction == 4 && s.canmoveleft) stepx = -20;
  else if (s.direction == 6 && s.canmoveright) stepx = 20;
  else if (s.direction == 8 && s.canmoveup) stepy = -20;
  if (stepx != 0 || stepy != 0) {
    s.lastx = level.playerx, s.lasty = level.playery;
    level.playerx = static_cast<int16_t>(level.playerx + stepx);
    level.playery = static_cast<int16_t>(level.playery + stepy);
  }
}

void Game::recount() {
  // Which cells hold a box place, so that a box on a cell without one needs
  // no scan of the places. Only when every place lies on a cell of the board.
  std::array<bool, board::cells> placecell{};
  bool aligned = true;
  for (int j = 1; j <= level.boxplacecount && aligned; ++j) {
    const int x = level.boxplacex[j], y = level.boxplacey[j];
    aligned = onboard(x, y) && x % board::cellsize == 0 && y % board::cellsize == 0;
    if (aligned) placecell[cellindex(x, y)] = true;
  }
  state.boxesplaced = 0;
  for (int i = 1; i <= level.boxcount; ++i) {
    if (level.boxstate[i] == 2) continue;
    level.boxstate[i] = 0;
    const int x = level.boxx[i], y = level.boxy[i];
    if (aligned && onboard(x, y) && !placecell[cellindex(x, y)])
      continue;
    for (int j = 1; j <= level.boxplacecount; ++j)
      if (level.boxplacex[j] == level.boxx[i] && level.boxplacey[j] == level.boxy[i]) {
        ++state.boxesplaced;
        level.boxstate[i] = 1;
      }
  }
}

}  // namespace vardelo
