#pragma once
// The solver's board of a level or of an ASCII picture, for the solver's
// tests; a level the solver cannot take throws, with the reason.
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/board.h"
#include "solver/search.h"
#include "tests/support/asciilevel.h"

inline solver::Board boardof(const levelfile::LevelData& level) {
  std::string why;
  auto board = solver::makeboard(testlevel::inpixels(level), why);
  if (!board) throw std::runtime_error(why);
  return *board;
}

inline solver::Board boardof(const std::vector<std::string>& picture,
                             const testlevel::Options& options = {}) {
  return boardof(testlevel::frompicture(picture, options));
}

// Six boxes in two rows over a row of six places: the assignment of boxes
// to places changes with nearly every push.
inline const std::vector<std::string> kSixBoxes = {
    "##########",
    "#@       #",
    "# $ $ $  #",
    "#        #",
    "# $ $ $  #",
    "# ...... #",
    "#       E#",
    "##########"};

// The limits of a plain search, without pruning, that settles small
// levels for the searches with every rule on to be compared with.
inline solver::Limits plainlimits(uint64_t maxnodes) {
  solver::Limits plain;
  plain.prune = false;
  plain.threads = 1;
  plain.plan = solver::Limits::Plan::optimal;
  plain.maxnodes = maxnodes;
  // Small buffers: these levels need little, and the reserve is costly
  // under the address sanitizer.
  plain.maxbytes = size_t{32} << 20;
  return plain;
}

// A random level's seed and picture, for the trace of a failing check.
inline std::string shown(unsigned seed, const std::vector<std::string>& picture) {
  std::string out = "seed " + std::to_string(seed) + ":\n";
  for (const auto& r : picture) out += r + "\n";
  return out;
}
