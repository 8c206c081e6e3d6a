#pragma once
// The values a designer may give each number of a level: one range per
// field, read by the panel's editors, their tooltips, the level check, the
// save and the help window alike.
#include <string>

namespace quillmap {

struct FieldRange {
  const char* what;  // "Time limit"
  int min, max;
  const char* unit;  // "s", "points" or empty
};

inline constexpr FieldRange kTimeRange{"Time limit", 1, 3540, "s"};
// The level file keeps the count in 8 bits.
inline constexpr FieldRange kHolesRange{"Boxes to holes", 0, 255, ""};
inline constexpr FieldRange kTextSizeRange{"Text size", 1, 50, "points"};
inline constexpr FieldRange kStyleRange{"Style", 1, 2, ""};
inline constexpr FieldRange kColumnRange{"Column", 0, 29, ""};
inline constexpr FieldRange kRowRange{"Row", 0, 24, ""};

// A ticked time limit starts at this many seconds.
inline constexpr int kDefaultTimeLimit = 60;

// "Time limit: 1 to 3540 s".
inline std::string rangetext(const FieldRange& r) {
  std::string t =
      std::string(r.what) + ": " + std::to_string(r.min) + " to " + std::to_string(r.max);
  if (*r.unit) t += std::string(" ") + r.unit;
  return t;
}

inline bool inrange(const FieldRange& r, double v) { return v >= r.min && v <= r.max; }

}  // namespace quillmap
