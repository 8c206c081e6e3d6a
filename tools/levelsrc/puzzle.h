#pragma once
// A level reduced to what the rules need for a search: cells of the 30 x 25
// board, boxes, places, the special tiles and their links. It follows the
// game's rules: boxes are stopped by walls, closed doors, boxes, exits and
// teleports; a box sinks into open water and vanishes into a hole; the
// player walks on everything but walls, closed doors, open water, holes and
// boxes; Enter on a button opens its door or blows its wall, on a teleport
// it moves the player to the partner.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "levelfile/board.h"
#include "levelfile/leveldata.h"

namespace levelsrc {

constexpr int kCols = levelfile::board::columns, kRows = levelfile::board::rows, kCells = kCols * kRows;

enum class Cell : uint8_t { floor, wall, water, hole, exit, teleport, door };

struct Puzzle {
  std::array<Cell, kCells> cell{};
  // Per cell: the index of its water, door, breakable wall or teleport, -1
  // for none.
  std::array<int16_t, kCells> water{}, door{}, breakable{}, teleport{};
  // Per cell: the door (or breakable wall) a button opens; -1 for none, -2
  // for a button without a target.
  std::array<int16_t, kCells> doorbutton{}, wallbutton{};
  std::vector<int> boxes, places, teleports, exits, watercells, doorcells, breakcells;
  std::array<bool, kCells> isplace{};
  int player = 0;
  int holestofill = 0;
};

// Builds the puzzle; targets in either unit.
Puzzle makepuzzle(const levelfile::LevelData& level);

// The step of a direction digit (2 down, 4 left, 6 right, 8 up).
int stepof(char digit);

// Marks in `seen` the cells reached from `from`, where `next(cell, visit)`
// calls visit on each cell one step on; returns the least cell marked.
template <class Next>
int flood(int from, std::vector<uint8_t>& seen, Next next) {
  seen.assign(kCells, 0);
  std::vector<int> stack{from};
  seen[from] = 1;
  int least = from;
  while (!stack.empty()) {
    const int c = stack.back();
    stack.pop_back();
    least = std::min(least, c);
    next(c, [&](int n) {
      if (!seen[n]) seen[n] = 1, stack.push_back(n);
    });
  }
  return least;
}

}  // namespace levelsrc
