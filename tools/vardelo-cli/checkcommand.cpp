// vardelo-cli check and rewrite: the game's reader and the level writer.
#include <cstdio>
#include <iostream>

#include "commands.h"
#include "levelfile/levelreader.h"
#include "levelfile/levelwriter.h"
#include "levelfile/numberstyle.h"

namespace cli {
namespace {

struct LoadedLevel {
  levelfile::LevelData level;
  levelfile::HighScoreRecord record;
};

// Reads the level and its record, or prints "FILE:LINE: message".
std::optional<LoadedLevel> load(const std::string& path) {
  levelfile::FileError error;
  auto lines = levelfile::TextLines::load(path, error);
  if (lines) {
    auto level = levelfile::parselevel(*lines, levelfile::TargetUnits::Pixels, path, error);
    if (level) {
      auto record = levelfile::parsehighscorerecord(*lines, path, error);
      if (record) return LoadedLevel{*level, *record};
    }
  }
  std::cerr << error.text() << "\n";
  return std::nullopt;
}

std::string trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

bool levelreadable(const std::string& path) { return load(path).has_value(); }

int checkcommand(const Args& args) {
  if (args.size() != 1) {
    std::cerr << "usage: vardelo-cli check FILE\n";
    return 2;
  }
  auto loaded = load(args[0]);
  if (!loaded) return 1;
  const auto& l = loaded->level;
  // The texts come from the file: no control character reaches the terminal.
  std::cout << "name: " << levelfile::printable(l.levelname) << "\n"
            << "sight: " << (l.sightmode ? 1 : 0) << "\n"
            << "timelimit: " << (l.timelimiton ? "on" : "off") << "\n"
            << "seconds: " << trim(levelfile::formatsingle(l.timelimitsecs)) << "\n"
            << "walls: " << l.walls.size() << "\n"
            << "water: " << l.water.size() << "\n"
            << "boxes: " << l.boxes.size() << "\n"
            << "boxplaces: " << l.boxplaces.size() << "\n"
            << "holes: " << l.holes.size() << "\n"
            << "doorbuttons: " << l.doorbuttons.size() << "\n"
            << "wallbuttons: " << l.wallbuttons.size() << "\n"
            << "teleports: " << l.teleports.size() << "\n"
            << "exits: " << l.exits.size() << "\n"
            << "texts: " << l.texts.size() << "\n"
            << "doors: " << l.doors.size() << "\n"
            << "holestofill: " << static_cast<int>(l.holestofill) << "\n"
            << "player: " << l.player.x << " " << l.player.y << "\n"
            << "holder: " << levelfile::printable(loaded->record.holder) << "\n"
            << "highscore: " << loaded->record.score << "\n";
  return 0;
}

int rewritecommand(const Args& args) {
  if (args.size() != 2) {
    std::cerr << "usage: vardelo-cli rewrite FILE OUT\n";
    return 2;
  }
  auto loaded = load(args[0]);
  if (!loaded) return 1;
  std::string error;
  if (!levelfile::writelevel(args[1], loaded->level, loaded->record, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace cli
