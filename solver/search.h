#pragma once
// The search for a solution: A* over pushes and uses (the player walks freely
// between them), fewest pushes first and fewest moves among those, with a
// table of positions met, dead-cell and frozen-box pruning, and limits.
#include <cstdint>
#include <string>

#include "solver/board.h"

namespace solver {

struct Limits {
  double seconds = 60;
  uint64_t maxnodes = 20'000'000;  // expanded positions
  size_t maxbytes = size_t{1} << 30;
  // Tell positions apart by where exactly the player stands, so that the
  // fewest moves win among the solutions with the fewest pushes. Off, every
  // position the player can walk between is one: fewer nodes, and still the
  // fewest pushes, but not always the fewest moves.
  bool fewestmoves = true;
  // Lower bounds and deadlock pruning; off, the search is a plain uniform
  // search (for checking that the pruning never loses a solution).
  bool prune = true;
};

enum class Outcome { solved, unsolvable, unknown };
const char* outcomename(Outcome o);

struct SearchResult {
  Outcome outcome = Outcome::unknown;
  std::string keys;  // 2 4 6 8 steps and 5 uses, after the use that loading posts
  int moves = 0;
  int pushes = 0;
  uint64_t nodes = 0;  // expanded positions
  double seconds = 0;
  std::string note;    // why the search stopped short, or what went wrong
};

SearchResult search(const Board& board, const Limits& limits);

}  // namespace solver
