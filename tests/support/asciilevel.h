#pragma once
// Levels as small ASCII pictures for tests, in the characters of
// levelfile/asciipicture.h (# wall, $ box, . box place, @ player, E exit,
// T teleport...), the top-left character on the board's first cell. Button
// targets are given as (column, row) cells in reading order of the buttons.
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "levelfile/asciipicture.h"
#include "levelfile/board.h"
#include "levelfile/leveldata.h"
#include "levelfile/levelwriter.h"

namespace testlevel {

struct Options {
  std::vector<std::pair<int, int>> doortargets;  // one per B, in reading order
  std::vector<std::pair<int, int>> walltargets;  // one per W
  bool sight = false;
  bool timelimit = false;
  float seconds = 0;
  int holestofill = 0;
  std::string name = "test level";
};

// The options of a level that needs only one of them set.
inline Options holes(int n) {
  Options o;
  o.holestofill = n;
  return o;
}
inline Options doors(std::vector<std::pair<int, int>> targets) {
  Options o;
  o.doortargets = std::move(targets);
  return o;
}
inline Options walls(std::vector<std::pair<int, int>> targets) {
  Options o;
  o.walltargets = std::move(targets);
  return o;
}
inline Options timed(float seconds) {
  Options o;
  o.timelimit = true;
  o.seconds = seconds;
  return o;
}

// The picture's level; a character that is no picture glyph is a fault of
// the test and throws.
inline levelfile::LevelData frompicture(const std::vector<std::string>& rows,
                                        const Options& options = {}) {
  std::string error;
  auto picture = levelfile::readpicture(rows, 0, 0, error);
  if (!error.empty()) throw std::invalid_argument(error);
  levelfile::LevelData& l = picture.level;
  l.levelname = options.name;
  l.sightmode = options.sight;
  l.timelimiton = options.timelimit;
  l.timelimitsecs = options.seconds;
  l.holestofill = static_cast<uint8_t>(options.holestofill);
  auto target = [](const std::vector<std::pair<int, int>>& targets, size_t k) {
    const auto t = k < targets.size() ? targets[k] : std::pair<int, int>{0, 0};
    return levelfile::Point{static_cast<int16_t>(t.first), static_cast<int16_t>(t.second)};
  };
  for (size_t k = 0; k < l.doorbuttons.size(); ++k)
    l.doorbuttons[k].target = target(options.doortargets, k);
  for (size_t k = 0; k < l.wallbuttons.size(); ++k)
    l.wallbuttons[k].target = target(options.walltargets, k);
  return l;
}

// The level with its button targets in pixels, as the game reads files.
inline levelfile::LevelData inpixels(levelfile::LevelData level) {
  if (level.units == levelfile::TargetUnits::Pixels) return level;
  for (auto* buttons : {&level.doorbuttons, &level.wallbuttons})
    for (auto& b : *buttons)
      b.target = {static_cast<int16_t>(b.target.x * levelfile::board::cellsize),
                  static_cast<int16_t>(b.target.y * levelfile::board::cellsize)};
  level.units = levelfile::TargetUnits::Pixels;
  return level;
}

inline void write(const std::filesystem::path& path, const levelfile::LevelData& level,
                  const levelfile::HighScoreRecord& record = {}) {
  std::filesystem::create_directories(path.parent_path());
  std::string error;
  if (!levelfile::writelevel(path, level, record, error)) throw std::runtime_error(error);
}

// Boxes standing on the places `at` pulled away by `steps` random steps of
// the player from `player` in the picture `rows` ('#' walls): a step away
// from a box right behind the player drags it along, except, with `skip`
// above 0, one such step in `skip` that leaves it. Levels made so can
// mostly be solved, by walking the steps back.
inline void pullaway(const std::vector<std::string>& rows, std::vector<std::pair<int, int>>& at,
                     std::pair<int, int>& player, std::mt19937& random, int steps,
                     unsigned skip = 0) {
  auto boxat = [&](int c, int r) {
    for (size_t k = 0; k < at.size(); ++k)
      if (at[k] == std::pair{c, r}) return static_cast<int>(k);
    return -1;
  };
  const int dc[4] = {-1, 1, 0, 0}, dr[4] = {0, 0, 1, -1};
  for (int k = 0; k < steps; ++k) {
    const int d = static_cast<int>(random() % 4);
    const int c = player.first + dc[d], r = player.second + dr[d];
    if (rows[r][c] == '#' || boxat(c, r) >= 0) continue;
    const int behind = boxat(player.first - dc[d], player.second - dr[d]);
    if (behind >= 0 && (skip == 0 || random() % skip != 0)) at[behind] = player;
    player = {c, r};
  }
}

}  // namespace testlevel
