#pragma once
// A level without one of its special tiles: each water cell walled up, each
// hole walled up (one box fewer to drop when no other hole is left for it),
// each door open from the start or walled up (its buttons gone), each
// blowable wall gone from the start or kept for good (its button gone),
// each teleport pair taken away. A tile is a decision when its level
// without it cannot be solved or needs another number of pushes.
#include <string>
#include <vector>

#include "levelfile/leveldata.h"

namespace levelsrc {

struct Variant {
  std::string what;  // "water 2 walled up", "door 1 open", ...
  levelfile::LevelData level;
  // Taking the tile away only adds room (an open door, a wall gone): the
  // level stays solvable with the same keys, so only fewer pushes tell.
  bool onlyadds = false;
};

std::vector<Variant> variantsof(const levelfile::LevelData& level);

}  // namespace levelsrc
