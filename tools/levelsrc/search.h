#pragma once
// A search for a solution with the fewest pushes: states are the boxes, the
// opened doors, blown walls, filled water and the region the player can
// walk in; pushes cost one, uses of buttons and teleports cost nothing.
#include <string>

#include "puzzle.h"

namespace levelsrc {

struct Solution {
  bool found = false;
  bool exhausted = false;  // stopped at the state limit
  std::string keys;        // digits 2 4 6 8 5
  int pushes = 0;
  int moves = 0;
  size_t states = 0;
};

Solution solve(const Puzzle& puzzle, size_t statelimit = 3'000'000);

}  // namespace levelsrc
