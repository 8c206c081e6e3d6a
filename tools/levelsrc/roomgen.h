#pragma once
// Makes levels: a room with a tidy outline and a few free-standing inner
// wall pieces, a lock in front of the exit (water to fill, a door, a wall to
// blow up, a teleport into a closed alcove), holes, and boxes pulled back
// from their places and holes as far as pulling takes them. Of the tries,
// the one whose fewest-push solution needs the most pushes is kept.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "search.h"
#include "sourcefile.h"

namespace levelsrc {

struct RoomParams {
  int width = 7, height = 6;  // the room's inner size before notches
  int places = 2;
  int pieces = 3;             // inner wall pieces
  int waterlock = 0;          // water cells in front of the exit
  bool door = false, wallbutton = false, teleport = false;
  int holes = 0;              // holes, all of which take a box
  int innerwater = 0;         // water cells inside the room (a box more each)
  int tries = 25;             // box placements tried per room
  int rooms = 4;              // rooms tried
  size_t statelimit = 60'000;
};

struct Made {
  SourceLevel level;
  Solution solution;
};

// The best level found (most pushes), or one with `solution.found` false.
Made makelevel(const RoomParams& params, std::mt19937& random);

}  // namespace levelsrc
