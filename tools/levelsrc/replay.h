#pragma once
// Plays keys through the game's own rules, headless, on a copy of a level
// file in a scratch data folder.
#include <filesystem>
#include <string>

namespace levelsrc {

struct Replay {
  bool loaded = false;
  bool solved = false;
  int moves = 0;
  int pushes = 0;
};

Replay replay(const std::filesystem::path& levelfile, const std::string& keys);

}  // namespace levelsrc
