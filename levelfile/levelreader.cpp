#include "levelfile/levelreader.h"

#include "levelfile/board.h"
#include "levelfile/numberstyle.h"

#include <cmath>
#include <limits>

namespace levelfile {
namespace {

constexpr long kMin16 = std::numeric_limits<int16_t>::min();
constexpr long kMax16 = std::numeric_limits<int16_t>::max();

int16_t coord(LineCursor& in, const char* what) {
  return static_cast<int16_t>(in.whole(what, kMin16, kMax16));
}

Point point(LineCursor& in, const char* xwhat, const char* ywhat) {
  Point p;
  p.x = coord(in, xwhat);
  p.y = coord(in, ywhat);
  return p;
}

uint8_t style(LineCursor& in, const char* what) {
  // An empty style line reads as 0, like any empty number.
  return static_cast<uint8_t>(in.whole(what, 0, 255));
}

int count(LineCursor& in, const char* kind, int capacity) {
  std::string what = std::string(kind) + " count";
  long long n = in.whole(what.c_str(), kMin16, kMax16);
  if (n < 0)
    throw FormatError(in.linenumber(), what + " " + std::to_string(n) + " is negative");
  if (n > capacity)
    throw FormatError(in.linenumber(), what + " " + std::to_string(n) +
                                           " is above the capacity of " +
                                           std::to_string(capacity));
  return static_cast<int>(n);
}

Button button(LineCursor& in, TargetUnits units, const char* kind) {
  std::string x = std::string(kind) + " x", y = std::string(kind) + " y";
  std::string col = std::string(kind) + " target column";
  std::string row = std::string(kind) + " target row";
  Button b;
  b.pos = point(in, x.c_str(), y.c_str());
  const long limit = units == TargetUnits::Pixels ? kMax16 / board::cellsize : kMax16;
  long long c = in.whole(col.c_str(), -limit, limit);
  long long r = in.whole(row.c_str(), -limit, limit);
  const int scale = units == TargetUnits::Pixels ? board::cellsize : 1;
  b.target = Point{static_cast<int16_t>(c * scale), static_cast<int16_t>(r * scale)};
  return b;
}

}  // namespace

std::optional<LevelData> parselevel(const TextLines& lines, TargetUnits units,
                                    const std::string& filename, FileError& error) {
  LineCursor in(lines);
  LevelData level;
  level.units = units;
  try {
    in.field("the reserved first line");
    level.levelname = in.field("the level name");
    in.field("the reserved third line");
    level.sightmode = in.number("the line-of-sight flag") != 0;
    level.timelimiton = in.number("the time-limit flag") == 1;
    level.timelimitsecs = in.single("the time limit in seconds");
    // A limit that is on must be one the clock can count down: at or below
    // zero the time would be out at every tick.
    if (level.timelimiton &&
        !(level.timelimitsecs > 0 && level.timelimitsecs <= kMaxTimeLimitSecs))
      throw FormatError(in.linenumber(), "the time limit " +
                                             excerpt(levelfile::formatsingle(level.timelimitsecs)) +
                                             " is not above 0 and at most " +
                                             std::to_string(static_cast<long>(kMaxTimeLimitSecs)) +
                                             " seconds");

    int n = count(in, "wall", Capacity::walls);
    for (int i = 0; i < n; ++i) {
      Styled w;
      w.style = style(in, "a wall style");
      w.pos = point(in, "wall x", "wall y");
      level.walls.push_back(w);
    }
    n = count(in, "water", Capacity::water);
    for (int i = 0; i < n; ++i) level.water.push_back(point(in, "water x", "water y"));
    level.player = point(in, "player x", "player y");
    n = count(in, "box", Capacity::boxes);
    for (int i = 0; i < n; ++i) level.boxes.push_back(point(in, "box x", "box y"));
    n = count(in, "box place", Capacity::boxplaces);
    for (int i = 0; i < n; ++i) level.boxplaces.push_back(point(in, "box place x", "box place y"));
    n = count(in, "hole", Capacity::holes);
    for (int i = 0; i < n; ++i) level.holes.push_back(point(in, "hole x", "hole y"));
    n = count(in, "door button", Capacity::doorbuttons);
    for (int i = 0; i < n; ++i) level.doorbuttons.push_back(button(in, units, "door button"));
    n = count(in, "wall button", Capacity::wallbuttons);
    for (int i = 0; i < n; ++i) level.wallbuttons.push_back(button(in, units, "wall button"));
    n = count(in, "teleport", Capacity::teleports);
    for (int i = 0; i < n; ++i) level.teleports.push_back(point(in, "teleport x", "teleport y"));
    n = count(in, "exit", Capacity::exits);
    for (int i = 0; i < n; ++i) {
      Styled e;
      e.style = style(in, "an exit style");
      e.pos = point(in, "exit x", "exit y");
      level.exits.push_back(e);
    }
    n = count(in, "text", Capacity::texts);
    for (int i = 0; i < n; ++i) {
      Text t;
      t.size = static_cast<uint8_t>(in.whole("a font size", 0, 255));
      long long color = in.whole("a text colour", std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<uint32_t>::max());
      t.color = std::to_string(color);
      t.caption = in.wholeline("a text caption");
      t.pos = point(in, "text x", "text y");
      level.texts.push_back(t);
    }
    n = count(in, "door", Capacity::doors);
    for (int i = 0; i < n; ++i) {
      Styled d;
      d.style = style(in, "a door style");
      d.pos = point(in, "door x", "door y");
      level.doors.push_back(d);
    }
    level.holestofill = static_cast<uint8_t>(in.whole("the boxes-to-holes count", 0, 255));
  } catch (const FormatError& e) {
    error = FileError{filename, e.line(), e.what()};
    return std::nullopt;
  }
  return level;
}

std::optional<LevelData> readlevel(const std::filesystem::path& path, TargetUnits units,
                                   FileError& error) {
  auto lines = TextLines::load(path, error);
  if (!lines) return std::nullopt;
  return parselevel(*lines, units, path.string(), error);
}

std::optional<HighScoreRecord> parsehighscorerecord(const TextLines& lines,
                                                    const std::string& filename,
                                                    FileError& error) {
  const size_t n = lines.count();
  if (n < 2) {
    error = FileError{filename, static_cast<int>(n) + 1,
                      "file ends early: expected the high-score holder and score"};
    return std::nullopt;
  }
  HighScoreRecord record;
  record.holder = lines.line(n - 2);
  auto value = parsewhole(numbertoken(lines.line(n - 1)), std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max());
  if (!value) {
    error = FileError{filename, static_cast<int>(n),
                      "expected the high score (a whole number of 32 bits), found " +
                          excerpt(lines.line(n - 1))};
    return std::nullopt;
  }
  record.score = static_cast<int32_t>(*value);
  return record;
}

std::optional<HighScoreRecord> readhighscorerecord(const std::filesystem::path& path,
                                                   FileError& error) {
  auto lines = TextLines::load(path, error);
  if (!lines) return std::nullopt;
  return parsehighscorerecord(*lines, path.string(), error);
}

}  // namespace levelfile
