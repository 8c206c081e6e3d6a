#pragma once
// Boxes for a room drawn by hand. The picture gives the walls, the places,
// the special tiles and the exit; a breadth-first backward play from the
// solved position finds the starts that need the most pushes, and of those
// the ones farthest past the distance bound come first: the room is the
// designer's, the boxes go where they are most in each other's way.
#include <string>
#include <vector>

#include "sourcefile.h"

namespace levelsrc {

struct Placed {
  SourceLevel level;  // the sketch with its boxes and player drawn in
  int pushes = 0;     // the fewest pushes, as the backward play met them
  int bound = 0;      // the distance bound of the start
};

// Up to `count` starts of the sketch, best first, after at most `positions`
// positions of the backward play. Boxes and the player drawn in the sketch
// are ignored. A start where the player walks to a button without a push
// is left out: its door or wall would only set the order of the work. Sets
// `error` when the walls leave the room open, the sketch has no exit with a
// floor cell in front of it, has a teleport letter with one end only, is
// too big for the backward play, or every start leaves a button free.
std::vector<Placed> placeboxes(const SourceLevel& sketch, size_t positions, size_t count, std::string& error);

}  // namespace levelsrc
