#pragma once
// Makes a level's start by playing it backwards from the solved position:
// boxes stand on every place, the water is filled, the holes have taken
// their boxes, every door is open and every blowable wall gone, and the
// player stands at the exit. Backwards, the player pulls boxes, lifts boxes
// out of water and holes (the water opens again) and closes doors and walls
// from their buttons. A beam of the farthest positions is kept layer by
// layer; the position kept is one where every tile is back as the level
// file has it. Played forwards, the pulls are a solution by construction.
#include <random>
#include <string>
#include <vector>

#include "puzzle.h"

namespace levelsrc {

struct PullParams {
  int beam = 200;       // positions kept per layer
  int depth = 400;      // layers at most
  double noise = 1.5;   // random spread of the scores, in pushes
};

struct Pulled {
  bool found = false;
  std::vector<int> boxes;  // board cells of the boxes at the start
  int player = 0;          // board cell of the player at the start
  std::string keys;        // the forward solution: digits 2 4 6 8 5
  int pushes = 0;
  int moves = 0;
};

// `goal` holds the places, tiles and exits; its boxes and player are
// ignored.
Pulled pullback(const Puzzle& goal, const PullParams& params, std::mt19937& random);

// A lower bound of the pushes any solution needs: every place and as many
// holes as must be filled take a box of their own, each box's distance
// counted alone, every door and blowable wall open and water as floor.
// -1 when some box can reach no target it is needed for.
int pushlowerbound(const Puzzle& puzzle);

// How the keys use the special tiles: which were filled, pressed,
// travelled and passed after opening. Keys are checked against the rules;
// `valid` is false when a key does what the rules do not allow.
struct TileUse {
  bool valid = false;
  bool solved = false;
  bool waterfilled = false, watercrossed = false;  // all filled; one walked over
  bool holesfilled = false;
  bool doorsopened = false, doorspassed = false;   // all pressed; each passed
  bool wallsblown = false, wallspassed = false;
  bool teleported = false;
};
TileUse tileuse(const Puzzle& puzzle, const std::string& keys);

// The cells the player could ever reach from the start, boxes ignored,
// water counted filled, doors and blowable walls open once their button is
// reached, teleports leading to their partners. Used to show that a tile kind is needed: without it the
// exit is out of reach.
std::vector<bool> everreachable(const Puzzle& puzzle);

// The kinds of special tile a level holds, each with a copy of the level
// where that kind is taken away (water, doors and blowable walls become
// plain walls, teleports plain floor, holes walls with nothing to fill).
struct Kind {
  std::string name;
  Puzzle without;
};
std::vector<Kind> kindsof(const Puzzle& puzzle);

// Why the level cannot be solved, found without search: the exit out of
// reach, a place no box can be pushed to, no hole to fill, a box short.
// Empty when no such reason is found.
std::string whyunsolvable(const Puzzle& puzzle);

}  // namespace levelsrc
