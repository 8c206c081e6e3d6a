#include "core/walkpath.h"

#include <array>
#include <cstdlib>
#include <deque>

#include "core/game.h"

namespace vardelo {
namespace {

// The piece steps a cell (20 pixels) at a time from wherever it stands, so
// the walk is searched on the lattice of cells through the piece's corner,
// however the level is aligned: node (i, j) is the square at
// (px + 20 (i - kOrigin), py + 20 (j - kOrigin)).
constexpr int kSpan = 64, kOrigin = 32;
constexpr int kCell = board::cellsize, kHalf = board::halfcell;

struct Step {
  int dx, dy, code;
};
constexpr std::array<Step, 4> kSteps{{{-1, 0, key::left}, {1, 0, key::right}, {0, 1, key::down}, {0, -1, key::up}}};

// What the move rules read at the middle of the square at (x, y).
uint8_t contentat(const GameState& s, int x, int y) { return s.sightmap.at(x + kHalf, y + kHalf); }

bool walkable(uint8_t c) { return c != code::wall && c != code::water && c != code::hole && c != code::box; }

}  // namespace

std::vector<int> walkkeys(const Level& level, const GameState& state, int x, int y) {
  const int px = level.playerx, py = level.playery;
  // The node whose square holds the pixel.
  auto floordiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  const int gi = floordiv(x - px, kCell), gj = floordiv(y - py, kCell);
  if (gi == 0 && gj == 0) return {};
  if (std::abs(gi) + std::abs(gj) == 1) {
    for (const Step& s : kSteps)
      if (s.dx == gi && s.dy == gj) return {s.code};
  }
  const int ti = gi + kOrigin, tj = gj + kOrigin;
  if (ti < 0 || ti >= kSpan || tj < 0 || tj >= kSpan) return {};
  if (!walkable(contentat(state, px + kCell * gi, py + kCell * gj))) return {};

  // Breadth first from the piece; `from` holds the step that reached a node.
  std::array<int8_t, kSpan * kSpan> from;
  from.fill(-1);
  std::deque<std::pair<int, int>> open{{kOrigin, kOrigin}};
  from[kOrigin * kSpan + kOrigin] = 4;  // the start
  while (!open.empty()) {
    const auto [i, j] = open.front();
    open.pop_front();
    if (i == ti && j == tj) break;
    const uint8_t here = contentat(state, px + kCell * (i - kOrigin), py + kCell * (j - kOrigin));
    // An exit ends the level when it is stepped on: only the goal may be one.
    if (here == code::exit && !(i == kOrigin && j == kOrigin)) continue;
    for (int k = 0; k < 4; ++k) {
      const int ni = i + kSteps[k].dx, nj = j + kSteps[k].dy;
      if (ni < 0 || ni >= kSpan || nj < 0 || nj >= kSpan || from[nj * kSpan + ni] != -1) continue;
      if (!walkable(contentat(state, px + kCell * (ni - kOrigin), py + kCell * (nj - kOrigin)))) continue;
      from[nj * kSpan + ni] = static_cast<int8_t>(k);
      open.emplace_back(ni, nj);
    }
  }
  if (from[tj * kSpan + ti] == -1) return {};
  std::vector<int> keys;
  for (int i = ti, j = tj; !(i == kOrigin && j == kOrigin);) {
    const Step& s = kSteps[from[j * kSpan + i]];
    keys.push_back(s.code);
    i -= s.dx, j -= s.dy;
  }
  return {keys.rbegin(), keys.rend()};
}

}  // namespace vardelo
