#pragma once
// Corral pruning. A corral is an area the player cannot reach, fenced by
// boxes and walls. When every push the player could ever make of a fence
// box before another fence box moves goes into the corral, and each such
// push can be made at once, some such push comes first in every solution
// (the corral must change, and only a fence push lets the player in), and
// the pushes elsewhere can wait: only these pushes need trying. A fenced
// corral that no push can ever open, with work left inside, is lost.
//
// It holds where nothing but the boxes ever changes and every box has its
// place; the board says so in `still`.
#include <array>
#include <cstdint>
#include <vector>

#include "solver/board.h"

namespace solver {

struct Push {
  int cell;  // where the player stands
  int dir;   // an index into kStep
};

// The cells the player could stand on but cannot reach now (`left`) and
// those of them a box could stand on (`seeds`), where an area fenced by
// boxes is looked for; false when there is no such cell.
bool unreachedcells(const Board& b, const Position& p, const Rows& reach, Rows& left, Rows& seeds);

class Corrals {
 public:
  enum class Verdict { none, prune, lost };
  Corrals();

  // The player reaches now the cells of `reach`. On prune, `pushes` holds
  // the only pushes to try.
  Verdict judge(const Board& b, const Position& p, const Rows& reach, std::vector<Push>& pushes);

 private:
  // The verdict on the areas found, each cell marked with its area.
  Verdict decide(const Board& b, const Position& p, const Rows& reach, std::vector<Push>& pushes);
  int find(int x) { return parent_[x] == x ? x : parent_[x] = find(parent_[x]); }

  std::vector<Rows> areas_;   // the cells of each area
  std::array<int16_t, kCells> area_;  // the area of each cell, -1 for none
  std::vector<int> parent_;   // areas joined by the boxes between them
  std::vector<int> corral_;   // the corral of each area: its root in parent_
  struct Fence {
    int cell;
    int corrals[4];  // the corral beside it in each direction, -1 for none
  };
  std::vector<Fence> fence_;
  std::vector<bool> placed_;  // an area holds a place
  std::vector<Push> candidate_;
};

}  // namespace solver
