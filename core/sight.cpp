// The occupancy grid and line of sight.
#include <cmath>

#include "core/game.h"

namespace vardelo {

// A square of 21 x 21 pixels: the cell plus the first column and row of its
// right and lower neighbours. Pixels outside the grid are left alone, so a
// piece parked off the board or standing at the edge paints only what lies
// inside.
void Game::paintsightmap(int x, int y, uint8_t color) {
  state.sightmap.fill(x, y, x + board::cellsize, y + board::cellsize, color);
}

void Game::sight() {
  const int px = level.playerx, py = level.playery;
  constexpr int kCell = board::cellsize, kHalf = board::halfcell;
  for (int c = 1; c <= board::columns; ++c) {
    for (int r = 1; r <= board::rows; ++r) {
      const int i = (c - 1) + board::columns * (r - 1);
      if (state.cellstate[i] != visibility::unseen) continue;
      const double cx = kCell * (c - 1) + kHalf, cy = kCell * (r - 1) + kHalf;
      const double dx = cx - (px + kHalf) + 0.000001;
      const double dy = (py + kHalf) - cy;
      const double length = std::sqrt(dx * dx + dy * dy);
      const int dist = static_cast<int16_t>(std::lrint(length));
      // The ray's direction as the normalised vector: the cosine and sine
      // of its angle without the trigonometry.
      const double cosa = dx / length, sina = dy / length;
      for (int len = kCell;;) {
        // Rounded to the nearest, halves to even (the default rounding mode).
        const int sx = static_cast<int>(std::lrint(std::fabs(px + kHalf + len * cosa)));
        const int sy = static_cast<int>(std::lrint(std::fabs(py + kHalf - len * sina)));
        const uint8_t s = state.sightmap.at(sx, sy);
        len += kCell;
        if (len >= dist + kHalf) {
          state.cellstate[i] = visibility::pending;
          break;
        }
        if (s == code::wall || s == code::box) break;
      }
    }
  }
}

}  // namespace vardelo
