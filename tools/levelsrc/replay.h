#pragma once
// Plays keys through the game's own rules, headless, on a copy of a level
// file in a scratch data folder.
#include <filesystem>
#include <set>
#include <string>

namespace levelsrc {

struct Replay {
  bool loaded = false;
  bool solved = false;
  int moves = 0;
  int pushes = 0;
  // Board cells (column + 30 x row) where the player or a box ever stood,
  // the start included.
  std::set<int> entered;
  // Pushes that move the box of the push before in the same direction.
  int continued = 0;
  // Boxes that the keys never move.
  int unmoved = 0;
};

Replay replay(const std::filesystem::path& levelfile, const std::string& keys);

// The board cells that the player does not see at the start when the level
// is played with line of sight (the file's own setting aside).
std::set<int> hiddenatstart(const std::filesystem::path& levelfile);

}  // namespace levelsrc
