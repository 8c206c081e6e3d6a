#pragma once
// A level as its file holds it: one list per kind, in file order.
#include <cstdint>
#include <string>
#include <vector>

#include "levelfile/board.h"

namespace levelfile {

// The capacities of the format: a file whose count passes one is refused.
struct Capacity {
  static constexpr int walls = 500;
  static constexpr int water = 500;
  static constexpr int boxes = 300;
  static constexpr int boxplaces = 100;
  static constexpr int holes = 25;
  static constexpr int doorbuttons = 25;
  static constexpr int wallbuttons = 25;
  static constexpr int teleports = 26;
  static constexpr int exits = 10;
  static constexpr int texts = 25;
  static constexpr int doors = 25;
};

struct Point {
  int16_t x = 0;
  int16_t y = 0;
  bool operator==(const Point&) const = default;
};
// Where a level without a player keeps it: one cell left of and above the board.
inline constexpr Point kNoPlayer{-board::cellsize, -board::cellsize};

// Wall, exit or door: a style (1 or 2; 0 when the file leaves it empty).
struct Styled {
  uint8_t style = 0;
  Point pos;
  bool operator==(const Styled&) const = default;
};

// Door or wall button. The target is in the units the reader was asked for:
// cells (column, row) or pixels (times 20).
struct Button {
  Point pos;
  Point target;
  bool operator==(const Button&) const = default;
};

struct Text {
  uint8_t size = 0;    // points
  std::string color;   // decimal 0x00BBGGRR value as written
  std::string caption; // any characters, commas included
  Point pos;
  bool operator==(const Text&) const = default;
};

enum class TargetUnits { Cells, Pixels };

struct LevelData {
  std::string levelname;
  bool sightmode = false;
  bool timelimiton = false;
  float timelimitsecs = 0;
  std::vector<Styled> walls;
  std::vector<Point> water;
  Point player = kNoPlayer;
  std::vector<Point> boxes;
  std::vector<Point> boxplaces;
  std::vector<Point> holes;
  std::vector<Button> doorbuttons;
  std::vector<Button> wallbuttons;
  std::vector<Point> teleports;
  std::vector<Styled> exits;
  std::vector<Text> texts;
  std::vector<Styled> doors;
  uint8_t holestofill = 0;
  TargetUnits units = TargetUnits::Cells;

  bool operator==(const LevelData&) const = default;
};

// The time limits a clock can count down: above zero, and small enough that
// single precision still holds every whole second.
constexpr float kMaxTimeLimitSecs = 16777216.0f;  // 2^24

// The last two lines of a level file: the record of a custom level. The
// score holds every score the game can reach (moves + 5 x pushes); files
// written with the old 16-bit scores read the same.
struct HighScoreRecord {
  std::string holder = "-------";
  int32_t score = 0;
  bool operator==(const HighScoreRecord&) const = default;
};

// The nine colours that the editor offers, by name and value.
struct NamedColor {
  const char* name;
  long value;
};
inline constexpr NamedColor kTextColors[] = {
    {"White", 16777215}, {"Gray", 12632256}, {"Black", 0},
    {"Red", 255},        {"Yellow", 65535},  {"Green", 65280},
    {"Blue", 16744576},  {"Aqua", 16776960}, {"Fuchsia", 16711935}};

}  // namespace levelfile
