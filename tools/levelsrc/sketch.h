#pragma once
// Levels drawn by hand around one idea, the boxes left to a search: the
// sketch gives the room, the places, the tiles and the exit; the backward
// play from the solved position puts the boxes where they need the most
// pushes past the distance bound.
#include <cstddef>
#include <string>
#include <vector>

#include "sourcefile.h"

namespace levelsrc {

struct SketchStart {
  SourceLevel level;  // the sketch with its boxes and player put in
  int pushes = 0;     // the fewest pushes, the layer of the backward play
  int bound = 0;      // the distance bound of that start
};

// Starts for `sketch` (its boxes and player, if drawn, are ignored; the exit
// must have one floor cell beside it), deepest first, at most `keep`, from a
// backward play of at most `positions` positions. A start where the player
// walks to a button without a push is left out: its door or wall would only
// set the order of the work. Sets `error` when the walls leave the room
// open or no start is found.
std::vector<SketchStart> sketchstarts(const SourceLevel& sketch, size_t positions, size_t keep,
                                      std::string& error);

}  // namespace levelsrc
