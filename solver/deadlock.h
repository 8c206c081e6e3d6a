#pragma once
// Lower bounds and deadlocks: a position from which the level can no longer
// be solved is recognised by counting the boxes that can still reach a box
// place or a hole (a box on a dead cell or frozen off a place cannot), and a
// lower bound on the pushes still needed steers the search.
#include <cstdint>

#include "solver/board.h"
#include "solver/matching.h"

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
  const Board* board_ = nullptr;
  Bits<kWords> visiting_;
};

// Pushes still needed at least, or kNoWay when the position cannot lead to a
// solution. `pushedto` is the cell of the box just pushed, -1 for none.
// Without `assign`, only the counting tests run and the bound is 0.
// `matching`, when given, is mended from the call before instead of made anew.
uint32_t lowerbound(const Board& b, const Position& p, int pushedto, Freeze& freeze,
                    bool assign = true, Matching* matching = nullptr);

// The lower bound, and on a still board one more deadlock: a box frozen on
// its place is a wall from then on, so the push distances to the places
// left are those of the board with these walls (a packed room's far places
// may be cut off). The distances are kept for the last few sets of frozen
// boxes met, which change seldom along a search.
class Bounds {
 public:
  // The tables of the walls met are kept up to `cachebytes` (the last one
  // always).
  explicit Bounds(const Board& b, size_t cachebytes = kMostCacheBytes);
  static constexpr size_t kMostCacheBytes = size_t{8} << 20;
  void setcachebytes(size_t bytes) { cachelimit_ = bytes; }
  uint32_t operator()(const Position& p, int pushedto);
  // The position whose children come next. Whether a box is frozen depends
  // only on the boxes joined to it side by side, so a child that differs
  // from it by one box moved has only the boxes joined to that box's two
  // cells judged again. `forget` ends it.
  void parent(const Position& p);
  void forget() { parentknown_ = false; }

 private:
  // The boxes on places that are frozen, judging again only those in
  // `judge` (all when null) and taking the others from `parentfrozen_`.
  Bits<kWords> frozenplaced(const Position& p, const Bits<kWords>* judge);
  struct Walls {
    Bits<kWords> frozen;
    std::vector<int> places;                     // the places left, by index in the board
    std::vector<std::vector<uint16_t>> dist;     // per place left: pushes from each cell
    std::vector<const uint16_t*> rows;           // the same tables, for the matching
  };
  const Walls& wallsfor(const Bits<kWords>& frozen);

  const Board& b_;
  Freeze freeze_;
  std::vector<Walls> cache_;
  Matching plain_;   // on the board as it is
  Matching walled_;  // on the board with the frozen boxes as walls
  size_t cachebytes_ = 0, cachelimit_;
  bool parentknown_ = false;
  Bits<kWords> parentboxes_, parentfrozen_;
  std::vector<int> stack_;
};

}  // namespace solver
