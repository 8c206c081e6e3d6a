#pragma once
// Small tight rooms: floor carved by a random walk, a few cells per box,
// the special tiles asked for (doors, blowable walls and water where the
// floor would fall apart without them), places at random. A breadth-first
// backward play from the solved position finds the starts that need the
// most pushes; of those the one farthest past the distance bound (each
// place its own box) is kept: the boxes are in each other's way. The
// solver proves its fewest pushes; every cell that solution never enters
// is walled up; every tile must be used and a decision.
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "judge.h"
#include "sourcefile.h"

namespace levelsrc {

struct TightParams {
  int boxes = 3;
  double perbox = 9;     // floor cells carved per box, before the walling up
  double seconds = 3;    // the proof's budget
  uint64_t nodes = 1'000'000;
  size_t positions = 2'000'000;  // the backward play's positions at most
  // Special tiles: doors and blowable walls (each with its button) and
  // water where the floor would fall apart without them, holes to feed,
  // a teleport pair.
  int doors = 0, walls = 0, water = 0, holes = 0;
  bool teleport = false;
};

struct TightLevel {
  bool found = false;
  SourceLevel level;
  std::string keys;  // the proven fewest pushes, as the game plays them
  int pushes = 0, moves = 0, bound = 0, floor = 0;
  uint64_t proofnodes = 0;
};

// A position of the backward play: boxes and a cell of the player (cells
// of the picture, column + width x row) and the pulls that reached it.
struct Far {
  std::vector<int> boxes;
  int player = 0;
  int pulls = 0;
};

// Breadth first backwards from the solved position of the picture `g` (all
// rows as wide as the first; its places in `goals`, the player in front of
// the exit at `front`): at most `limit` positions, the `keep` deepest of the
// finished layers where every tile is back as drawn and no box stands on a
// place, deepest first. Empty when the picture is too big for it (over 100
// floor cells, more than two locks, three water cells, three holes or two
// teleport pairs) or a teleport letter has not two ends.
std::vector<Far> farthest(const std::vector<std::string>& g, const std::vector<int>& goals, int front,
                          int holestofill, size_t limit, size_t keep);

// One try; `found` when the solver proved it and the pushes pass the bound.
TightLevel maketight(const TightParams& params, std::mt19937& random,
                     const std::filesystem::path& scratch);

// The picture with the plain floor of `cells` (board cells) walled up, and
// the walls that touch no cell of the level taken away.
std::vector<std::string> wallup(const SourceLevel& level, const std::vector<int>& cells);

}  // namespace levelsrc
