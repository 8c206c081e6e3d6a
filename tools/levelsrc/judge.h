#pragma once
// What a level is worth, measured: the solver's answers on it and on its
// variants without each special tile, and the figures of its best known
// solution (room per box, floor never entered, pushes that go on with the
// box before, excess of the fewest pushes over the distance bound).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "levelfile/leveldata.h"
#include "solver/search.h"

namespace levelsrc {

struct Verdict {
  solver::Outcome outcome = solver::Outcome::unknown;
  bool fewest = false;  // the solver proved the pushes the fewest
  int pushes = 0, moves = 0;
  uint64_t nodes = 0;
  std::string keys;
};

// The level solved by the solver, written to `scratch` first (targets in
// cells).
Verdict solvelevel(const levelfile::LevelData& level, const solver::Limits& limits,
                   const std::filesystem::path& scratch);

// The effort of a level: positions the proof of the fewest pushes (A* on
// one thread) expands, within a fixed budget of 2 million positions; the
// same on every machine, unlike the mix of searches, which share out their
// time.
solver::Limits effortlimits();
// The fewest pushes proven: A* alone on one thread.
solver::Limits prooflimits(double seconds, uint64_t nodes);

struct TileVerdict {
  std::string what;    // the variant, as variantsof names it
  std::string result;  // "unsolvable", "N pushes", "N pushes at least", "unknown"
  bool decision = false;
};

// Each special tile's variant against the level's fewest pushes `optimum`
// (proven): a decision when the variant is proven unsolvable, solved with
// fewer pushes, or proven to need more.
std::vector<TileVerdict> judgetiles(const levelfile::LevelData& level, int optimum,
                                    const solver::Limits& limits, const std::filesystem::path& scratch);

struct Figures {
  int boxes = 0, floor = 0, neverentered = 0;
  int pushes = 0, moves = 0, continued = 0;
  int unmoved = 0;  // boxes the keys never move
  int hidden = 0;   // floor cells out of sight at the start with line of sight on
  int bound = 0;  // the distance bound: each place and hole its own box, walls only
  bool solved = false;
};

// The figures of `keys` on the level.
Figures figuresof(const levelfile::LevelData& level, const std::string& keys,
                  const std::filesystem::path& scratch);

// The floor of a level: every cell the player or a box could ever stand on
// (water, holes, doors and blowable walls included, exits not).
std::vector<int> floorcells(const levelfile::LevelData& level);

}  // namespace levelsrc
