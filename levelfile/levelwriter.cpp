#include "levelfile/levelwriter.h"

#include <cmath>
#include <limits>

#include "levelfile/atomicwrite.h"
#include "levelfile/board.h"
#include "levelfile/numberstyle.h"
#include "levelfile/textlines.h"

namespace levelfile {
namespace {

// A colour is a 32-bit value, written signed or unsigned.
constexpr long long kMinColor = std::numeric_limits<int32_t>::min();
constexpr long long kMaxColor = std::numeric_limits<uint32_t>::max();

bool haslineend(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

std::string styletext(uint8_t style) { return style == 0 ? "" : std::to_string(style); }

void position(std::vector<std::string>& out, Point p) {
  out.push_back(formatsingle(p.x));
  out.push_back(formatsingle(p.y));
}

void buttons(std::vector<std::string>& out, const std::vector<Button>& list, TargetUnits units) {
  out.push_back(formatwhole(static_cast<long>(list.size())));
  const int scale = units == TargetUnits::Pixels ? board::cellsize : 1;
  for (const auto& b : list) {
    position(out, b.pos);
    out.push_back(formatsingle(static_cast<float>(b.target.x / scale)));
    out.push_back(formatsingle(static_cast<float>(b.target.y / scale)));
  }
}

void styled(std::vector<std::string>& out, const std::vector<Styled>& list) {
  out.push_back(formatwhole(static_cast<long>(list.size())));
  for (const auto& s : list) {
    out.push_back(styletext(s.style));
    position(out, s.pos);
  }
}

void points(std::vector<std::string>& out, const std::vector<Point>& list) {
  out.push_back(formatwhole(static_cast<long>(list.size())));
  for (const auto& p : list) position(out, p);
}

}  // namespace

std::vector<std::string> levellines(const LevelData& level, const HighScoreRecord& record) {
  std::vector<std::string> out;
  out.push_back("");
  out.push_back(level.levelname);
  out.push_back("");
  out.push_back(formatwhole(level.sightmode ? 1 : 0));
  out.push_back(formatwhole(level.timelimiton ? 1 : 0));
  out.push_back(formatsingle(level.timelimitsecs));
  styled(out, level.walls);
  points(out, level.water);
  position(out, level.player);
  points(out, level.boxes);
  points(out, level.boxplaces);
  points(out, level.holes);
  buttons(out, level.doorbuttons, level.units);
  buttons(out, level.wallbuttons, level.units);
  points(out, level.teleports);
  styled(out, level.exits);
  out.push_back(formatwhole(static_cast<long>(level.texts.size())));
  for (const auto& t : level.texts) {
    out.push_back(formatsingle(t.size));
    auto color = parsewhole(numbertoken(t.color), kMinColor, kMaxColor);
    out.push_back(formatwhole(color ? static_cast<long>(*color) : 0));
    out.push_back(t.caption);
    position(out, t.pos);
  }
  styled(out, level.doors);
  out.push_back(formatwhole(level.holestofill));
  out.push_back(record.holder);
  out.push_back(formatwhole(record.score));
  return out;
}

bool storablefield(const std::string& text) { return !haslineend(text) && firstfield(text) == text; }

std::string unstorable(const LevelData& level, const HighScoreRecord& record) {
  if (!storablefield(level.levelname))
    return "the level name " + excerpt(level.levelname) +
           " would not read back the same: it may hold no comma, no line end, no blank at "
           "either end and no double quote at the start";
  if (!std::isfinite(level.timelimitsecs) ||
      (level.timelimiton &&
       !(level.timelimitsecs > 0 && level.timelimitsecs <= kMaxTimeLimitSecs)))
    return "the time limit " + excerpt(formatsingle(level.timelimitsecs)) +
           " is not one a clock can count down: above 0 and at most " +
           std::to_string(static_cast<long>(kMaxTimeLimitSecs)) + " seconds";
  if (haslineend(record.holder))
    return "the record holder " + excerpt(record.holder) + " holds a line end";
  for (const auto& t : level.texts) {
    if (haslineend(t.caption)) return "the text " + excerpt(t.caption) + " holds a line end";
    if (!parsewhole(numbertoken(t.color), kMinColor, kMaxColor))
      return "the text colour " + excerpt(t.color) + " is no 32-bit number";
  }
  return {};
}

bool writelevel(const std::filesystem::path& path, const LevelData& level,
                const HighScoreRecord& record, std::string& error) {
  const std::string why = unstorable(level, record);
  if (!why.empty()) {
    error = FileError{path.string(), 0, why}.text();
    return false;
  }
  return writelinesatomic(path, levellines(level, record), error);
}

}  // namespace levelfile
