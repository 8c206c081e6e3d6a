#pragma once
// What a made level must do with its tiles.
#include "pullback.h"

namespace levelsrc {

// Whether the keys' use of the tiles is all that the level asks: water
// filled and crossed, holes filled, doors and walls opened and passed,
// teleports travelled.
bool useseverytile(const Puzzle& puzzle, const TileUse& use);

}  // namespace levelsrc
