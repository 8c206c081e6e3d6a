// The key handler, the step evaluation `takestep` and the recount of boxes on
// box places.
#include "core/game.h"

namespace vardelo {
namespace {

constexpr int kCell = board::cellsize;

// The keys only the player types: the arrows and Enter. A playback posts
// digit keys, so these are ignored while one runs.
bool isplayerkey(int code) {
  return code == key::enter || code == key::left || code == key::up || code == key::right ||
         code == key::down;
}

// The direction (a `stepdirection`) of a direction key, 0 for any other key.
uint8_t directionof(int code) {
  switch (code) {
    case key::down: case key::digit2: return stepdirection::down;
    case key::left: case key::digit4: return stepdirection::left;
    case key::right: case key::digit6: return stepdirection::right;
    case key::up: case key::digit8: return stepdirection::up;
    default: return 0;
  }
}

PlayerSprite facing(uint8_t direction) {
  switch (direction) {
    case stepdirection::left: return PlayerSprite::left;
    case stepdirection::right: return PlayerSprite::right;
    case stepdirection::up: return PlayerSprite::up;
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
  // The player's first key (or a playback's) starts the time limit.
  if (isplayerkey(code) || state.solutionplaying) startclock();
  const uint32_t generation = snapshots_.generation();
  const size_t recorded = state.moverecord.size();
  state.moved = false;
  state.playerprevsprite = state.playersprite;
  const int32_t pushesbefore = state.pushes;

  const uint8_t direction = directionof(code);
  if (direction != 0) {
    state.direction = direction;
    state.playersprite = facing(direction);
    takestep();
  }
  if (!state.moved && state.atwater) state.playersprite = PlayerSprite::water;
  const bool usekey = code == key::enter || code == key::digit5;
  if (usekey) {
    use();
    state.moverecord += '5';
  }
  // A step of the player's own ends the steps that could be made again.
  if ((usekey || state.moved) && !redoing_ && !state.solutionplaying) redo_.clear();
  if (level.sightmode && (code == key::enter || state.moved)) sight();
  recount();
  if (state.moved) {
    // Steps played again from the record are recorded as they go, so that
    // the record's length always tells how far the attempt has come.
    if ((code >= key::left && code <= key::down) || replaying_)
      state.moverecord += static_cast<char>('0' + direction);
    ++state.moves;
    // Replayed steps are not the player's own: they never count into the
    // running totals (a playback's last key arrives after its end).
    if (state.levelno != kCustomLevel && !state.solutionplaying) ++state.allmoves;
    state.score = state.moves + 5 * state.pushes;
    playsound(Sound::step);
    if (!state.solutionplaying) view_.setenabled(Button::undo, true);
    encounters(state.pushes != pushesbefore);
    view_.drawpanel();
  }
  view_.drawstatusbar();
  for (int i = 1; i <= level.boxcount; ++i)
    state.boxfreeleft[i] = state.boxfreeright[i] = state.boxfreedown[i] = state.boxfreeup[i] = true;
  view_.screen(0);
  // Kept along the attempt after a key that made the record longer, not
  // during a solution playback, and not when the key ended the level.
  if (state.moverecord.size() > recorded && snapshots_.generation() == generation &&
      (!state.solutionplaying || replaying_))
    snapshots_.keep(level, state);
}

void Game::takestep() {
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
  // The centre of each neighbouring cell.
  constexpr int kHalf = board::halfcell, kNext = board::cellsize + board::halfcell;
  const Probe probes[4] = {{-kHalf, kHalf, stepdirection::left, &s.canmoveleft},
                           {kNext, kHalf, stepdirection::right, &s.canmoveright},
                           {kHalf, kNext, stepdirection::down, &s.canmovedown},
                           {kHalf, -kHalf, stepdirection::up, &s.canmoveup}};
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
    if (blocksbox(map.at(bx - kHalf, by + kHalf))) s.boxfreeleft[i] = false;
    if (blocksbox(map.at(bx + kNext, by + kHalf))) s.boxfreeright[i] = false;
    if (blocksbox(map.at(bx + kHalf, by + kNext))) s.boxfreedown[i] = false;
    if (blocksbox(map.at(bx + kHalf, by - kHalf))) s.boxfreeup[i] = false;
    if (level.boxactive[i] && level.boxstate[i] != boxstatus::sunk) {
      if (px == bx + kCell && py == by && !s.boxfreeleft[i]) s.canmoveleft = false;
      if (px == bx - kCell && py == by && !s.boxfreeright[i]) s.canmoveright = false;
      if (py == by - kCell && px == bx && !s.boxfreedown[i]) s.canmovedown = false;
      if (py == by + kCell && px == bx && !s.boxfreeup[i]) s.canmoveup = false;
    }
  }

  switch (s.direction) {
    case stepdirection::down: s.moved = s.canmovedown; break;
    case stepdirection::left: s.moved = s.canmoveleft; break;
    case stepdirection::right: s.moved = s.canmoveright; break;
    case stepdirection::up: s.moved = s.canmoveup; break;
  }
  if (s.moved) s.undobox = s.undohole = s.undowater = false;

  for (int i = 1; i <= level.boxcount; ++i) {
    if (!level.boxactive[i] || level.boxstate[i] == boxstatus::sunk) continue;
    const int bx = level.boxx[i], by = level.boxy[i];
    int stepx = 0, stepy = 0;
    bool free = false, behind = false;
    switch (s.direction) {
      case stepdirection::left:
        behind = px == bx + kCell && py == by, free = s.boxfreeleft[i], stepx = -kCell;
        break;
      case stepdirection::right:
        behind = px == bx - kCell && py == by, free = s.boxfreeright[i], stepx = kCell;
        break;
      case stepdirection::down:
        behind = py == by - kCell && px == bx, free = s.boxfreedown[i], stepy = kCell;
        break;
      case stepdirection::up:
        behind = py == by + kCell && px == bx, free = s.boxfreeup[i], stepy = -kCell;
        break;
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
      if (s.levelno != kCustomLevel && !s.solutionplaying) ++s.allpushes;
    }
    boxintowater(i);
    boxintohole(i);
  }

  int stepx = 0, stepy = 0;
  if (s.direction == stepdirection::down && s.canmovedown) stepy = kCell;
  else if (s.direction == stepdirection::left && s.canmoveleft) stepx = -kCell;
  else if (s.direction == stepdirection::right && s.canmoveright) stepx = kCell;
  else if (s.direction == stepdirection::up && s.canmoveup) stepy = -kCell;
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
    if (level.boxstate[i] == boxstatus::sunk) continue;
    level.boxstate[i] = boxstatus::loose;
    const int x = level.boxx[i], y = level.boxy[i];
    if (aligned && onboard(x, y) && !placecell[cellindex(x, y)])
      continue;
    for (int j = 1; j <= level.boxplacecount; ++j)
      if (level.boxplacex[j] == level.boxx[i] && level.boxplacey[j] == level.boxy[i]) {
        ++state.boxesplaced;
        level.boxstate[i] = boxstatus::placed;
      }
  }
}

}  // namespace vardelo
