#pragma once
// Where the game's files lie below the data folder (the folder of the game
// program).
#include <filesystem>
#include <string>

namespace vardelo {

struct DataFolder {
  std::filesystem::path root;

  // `name` is a level stem relative to "levels": "12", "1e", "custom/abc"
  // (the legacy "custom\abc" is accepted as well).
  std::filesystem::path levelfile(const std::string& name) const;
  std::filesystem::path solutionfile(const std::string& name) const;
  std::filesystem::path levels() const { return root / "levels"; }
  std::filesystem::path custom() const { return root / "levels" / "custom"; }
  std::filesystem::path datadat() const { return root / "data.dat"; }
  std::filesystem::path startdat() const { return root / "start.dat"; }
  std::filesystem::path players() const { return root / "players"; }
  std::filesystem::path playerfile(const std::string& player) const { return players() / player; }
  std::filesystem::path sound(const std::string& effect) const { return root / "data" / effect; }
};

}  // namespace vardelo
