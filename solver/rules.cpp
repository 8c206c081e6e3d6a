#include "solver/rules.h"

namespace solver {
namespace {

void write(const Board& b, Position& p, int cell, uint8_t value) {
  if (b.quirk[cell] >= 0) p.quirk[b.quirk[cell]] = value;
}

// The water and hole tests that the engine runs for a box after its push.
void settle(const Board& b, Position& p, int cell) {
  bool active = p.boxes.test(cell);
  if (!active) return;
  bool sunk = false;
  const int w = b.water[cell];
  if (w >= 0 && !p.filled.test(w)) {
    sunk = true;
    p.boxes.clear(cell);
    p.filled.set(w);
    write(b, p, cell, code::floor);
  }
  if (b.hole[cell]) {
    p.boxes.clear(cell);
    write(b, p, cell, code::hole);
    if (p.holesfilled < b.holestofill) ++p.holesfilled;
    if (!sunk) p.goneplaced = static_cast<uint8_t>(p.goneplaced + b.places[cell]);
  }
}

}  // namespace

bool goalmet(const Board& b, const Position& p) {
  if (p.holesfilled != b.holestofill) return false;
  int placed = p.goneplaced;
  for (int cell : b.placecells)
    if (p.boxes.test(cell)) placed += b.places[cell];
  return static_cast<uint8_t>(placed) == b.placecount;
}

StepResult step(const Board& b, Position& p, int dir) {
  StepResult r;
  const int d = kStep[dir];
  const int next = p.player + d;
  const bool box = p.boxes.test(next);
  const bool free = box && !stopsbox(codeat(b, p, next + d));
  r.moved = !stopsplayer(codeat(b, p, next)) && (!box || free);
  if (free) {
    p.boxes.clear(next);
    p.boxes.set(next + d);
    write(b, p, next + d, code::box);
    write(b, p, next, code::floor);
    r.pushed = true;
  }
  if (!p.settled) {
    // The first direction key tests every box, pushed or not.
    Bits<kWords> all = p.boxes;
    all.each([&](int cell) { settle(b, p, cell); });
    p.settled = true;
  } else if (free) {
    settle(b, p, next + d);
  }
  if (r.moved) {
    p.player = static_cast<uint16_t>(next);
    r.solved = (b.exit[next] || (b.noexit && r.pushed)) && goalmet(b, p);
  }
  return r;
}

bool usefulat(const Board& b, const Position& p, int cell) {
  uint64_t up = b.buttonsat[cell] & ~p.buttons;
  for (; up; up &= up - 1)
    if (!b.zeroes[std::countr_zero(up)].empty()) return true;
  return b.teleportto[cell] >= 0;
}

bool use(const Board& b, Position& p) {
  const Position before = p;
  const int cell = p.player;
  // Wall buttons before door buttons, as the engine presses them.
  for (int pass = 0; pass < 2; ++pass) {
    uint64_t up = b.buttonsat[cell] & ~p.buttons;
    for (; up; up &= up - 1) {
      const int bit = std::countr_zero(up);
      if ((bit >= b.doorbuttons) != (pass == 0)) continue;
      p.buttons |= uint64_t{1} << bit;
      for (int target : b.zeroes[bit]) write(b, p, target, code::floor);
    }
  }
  if (b.teleportto[cell] >= 0) p.player = static_cast<uint16_t>(b.teleportto[cell]);
  return p.player != before.player || p.buttons != before.buttons;
}

}  // namespace solver
