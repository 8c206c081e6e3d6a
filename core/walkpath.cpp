#include "core/walkpath.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <queue>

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

int boxat(const Level& level, int x, int y) {
  if (!onboard(x, y)) return 0;
  const int cell = cellindex(x, y);
  for (int i = 1; i <= level.boxcount; ++i)
    if (level.boxactive[i] && level.boxstate[i] != boxstatus::sunk && onboard(level.boxx[i], level.boxy[i]) &&
        cellindex(level.boxx[i], level.boxy[i]) == cell)
      return i;
  return 0;
}

std::vector<int> boxpushkeys(const Level& level, const GameState& state, int box, int x, int y) {
  if (box < 1 || box > level.boxcount || !onboard(x, y)) return {};
  const int bx = level.boxx[box], by = level.boxy[box], px = level.playerx, py = level.playery;
  // On the board's cells only: a level made elsewhere may place things off them.
  auto aligned = [](int ax, int ay) { return onboard(ax, ay) && ax % kCell == 0 && ay % kCell == 0; };
  if (!aligned(bx, by) || !aligned(px, py)) return {};
  const int start = cellindex(bx, by), goal = cellindex(x, y), player = cellindex(px, py);
  if (start == goal) return {};
  auto content = [&](int cell) {
    // The box leaves its cell as soon as it is pushed.
    if (cell == start) return code::floor;
    return contentat(state, cell % board::columns * kCell, cell / board::columns * kCell);
  };
  auto neighbour = [](int cell, const Step& s) {
    const int c = cell % board::columns + s.dx, r = cell / board::columns + s.dy;
    return c < 0 || c >= board::columns || r < 0 || r >= board::rows ? -1 : c + board::columns * r;
  };
  // The cheapest way to each (box cell, piece cell): pushes first, moves
  // after them.
  constexpr int64_t kPush = 1 << 20;
  const size_t states = static_cast<size_t>(board::cells) * board::cells;
  std::vector<int64_t> cost(states, -1);
  std::vector<int32_t> parent(states, -1);
  std::vector<int8_t> via(states, -1);
  using Entry = std::pair<int64_t, int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int32_t first = start * board::cells + player;
  cost[static_cast<size_t>(first)] = 0;
  open.push({0, first});
  int32_t reached = -1;
  while (!open.empty()) {
    const auto [c, id] = open.top();
    open.pop();
    if (c != cost[static_cast<size_t>(id)]) continue;
    const int b = id / board::cells, p = id % board::cells;
    if (b == goal) {
      reached = id;
      break;
    }
    // A box in water or a hole is gone: only the chosen cell may be one.
    const uint8_t under = content(b);
    if (under == code::water || under == code::hole) continue;
    // An exit ends the level when it is stepped on.
    if (content(p) == code::exit && p != player) continue;
    for (int k = 0; k < 4; ++k) {
      const int n = neighbour(p, kSteps[k]);
      if (n < 0) continue;
      int nb = b;
      int64_t step = 1;
      if (n == b) {
        nb = neighbour(b, kSteps[k]);
        if (nb < 0) continue;
        const uint8_t ahead = content(nb);
        if (ahead == code::wall || ahead == code::box || ahead == code::exit || ahead == code::teleport) continue;
        if ((ahead == code::water || ahead == code::hole) && nb != goal) continue;
        step += kPush;
      } else if (!walkable(content(n))) {
        continue;
      }
      const int32_t next = nb * board::cells + n;
      const int64_t nc = c + step;
      int64_t& known = cost[static_cast<size_t>(next)];
      if (known != -1 && known <= nc) continue;
      known = nc;
      parent[static_cast<size_t>(next)] = id;
      via[static_cast<size_t>(next)] = static_cast<int8_t>(k);
      open.push({nc, next});
    }
  }
  if (reached < 0) return {};
  std::vector<int> keys;
  for (int32_t id = reached; id != first; id = parent[static_cast<size_t>(id)])
    keys.push_back(kSteps[static_cast<size_t>(via[static_cast<size_t>(id)])].code);
  return {keys.rbegin(), keys.rend()};
}

}  // namespace vardelo

