#pragma once
// Lower bounds and deadlocks: a position from which the level can no longer
// be solved is recognised by counting the boxes that can still reach a box
// place or a hole (a box on a dead cell or frozen off a place cannot), and a
// lower bound on the pushes still needed steers the search.
#include <cstdint>

#include "solver/board.h"

namespace solver {

constexpr uint32_t kNoWay = 0xFFFFFFFFu;

// The frozen-box test: a box that can move along neither axis, because walls
// and other frozen boxes hold it, never moves again.
class Freeze {
 public:
  void reset(const Board& b) { board_ = &b; }
  bool frozen(const Position& p, int cell);

 private:
  bool held(const Position& p, int cell, int axis);
  bool staysbox(const Position& p, int cell);  // a box can never enter it
  bool staysplayer(const Position& p, int cell);  // the player never stands on it
  const Board* board_ = nullptr;
  Bits<kWords> visiting_;
};

// Pushes still needed at least, or kNoWay when the position cannot lead to a
// solution. `pushedto` is the cell of the box just pushed, -1 for none.
uint32_t lowerbound(const Board& b, const Position& p, int pushedto, Freeze& freeze);

}  // namespace solver
