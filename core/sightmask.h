#pragma once
// The per-pixel grid of kind codes that the move rules and line of sight
// read: x from -10 to 600, y from -10 to 500, stored column-fastest.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "levelfile/board.h"

namespace vardelo {

namespace code {
constexpr uint8_t empty = 255, floor = 0, wall = 1, water = 2, box = 3, hole = 5, exit = 6,
                  teleport = 7;
}

class SightMask {
 public:
  static constexpr int minx = -levelfile::board::halfcell, maxx = levelfile::board::width,
                       miny = -levelfile::board::halfcell, maxy = levelfile::board::height;
  static constexpr int width = maxx - minx + 1;   // 611
  static constexpr int height = maxy - miny + 1;  // 511

  SightMask() { cells_.fill(code::empty); }

  static bool inside(int x, int y) { return x >= minx && x <= maxx && y >= miny && y <= maxy; }
  // Outside the grid reads as a wall, so nothing ever steps or sees past it.
  uint8_t at(int x, int y) const { return inside(x, y) ? cells_[offset(x, y)] : code::wall; }
  void set(int x, int y, uint8_t value) {
    if (inside(x, y)) cells_[offset(x, y)] = value;
  }
  // Fills the rectangle [x0, x1] x [y0, y1], clipped to the grid.
  void fill(int x0, int y0, int x1, int y1, uint8_t value);

  // The grid as one run of bytes, for keeping and comparing whole grids.
  static constexpr size_t bytes = static_cast<size_t>(width) * height;
  const uint8_t* data() const { return cells_.data(); }
  uint8_t* data() { return cells_.data(); }

 private:
  static int offset(int x, int y) { return (x - minx) + width * (y - miny); }
  std::array<uint8_t, width * height> cells_{};
};

inline void SightMask::fill(int x0, int y0, int x1, int y1, uint8_t value) {
  if (x0 < minx) x0 = minx;
  if (y0 < miny) y0 = miny;
  if (x1 > maxx) x1 = maxx;
  if (y1 > maxy) y1 = maxy;
  if (x0 > x1 || y0 > y1) return;
  const int width = x1 - x0 + 1;
  if (width == 21) {  // an object's square: a fixed size the compiler inlines
    for (int y = y0; y <= y1; ++y) std::memset(&cells_[offset(x0, y)], value, 21);
    return;
  }
  for (int y = y0; y <= y1; ++y) std::memset(&cells_[offset(x0, y)], value, width);
}

}  // namespace vardelo
