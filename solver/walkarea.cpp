#include "solver/walkarea.h"

#include <algorithm>

#include "solver/rules.h"

namespace solver {
namespace {

// The floor without the boxes: where the player may walk on a still board.
Rows openfloor(const Board& b, const Position& p) {
  const Rows boxes = rowsof(p.boxes);
  Rows open;
  for (int r = b.floortop; r <= b.floorbottom; ++r) open.row[r] = b.floor.row[r] & ~boxes.row[r];
  return open;
}

// For the eight cells around a cell, clockwise from the one above (bit k
// set when the player may stand there): whether the free cells among the
// four beside it join along the ring, so that a box put on the cell cuts
// no walk between them.
constexpr std::array<bool, 256> kRingJoined = [] {
  std::array<bool, 256> out{};
  for (int f = 0; f < 256; ++f) {
    if (f == 255) {
      out[f] = true;
      continue;
    }
    // Number the runs of free cells, starting after a blocked one.
    int start = 0;
    while (f >> start & 1) ++start;
    int run[8] = {}, runs = 0;
    for (int i = 1; i <= 8; ++i) {
      const int k = (start + i) % 8;
      if (!(f >> k & 1)) continue;
      if (!(f >> ((k + 7) % 8) & 1)) ++runs;
      run[k] = runs;
    }
    int seen = 0;
    bool joined = true;
    for (int k = 0; k < 8; k += 2) {
      if (!(f >> k & 1)) continue;
      if (seen && run[k] != seen) joined = false;
      seen = run[k];
    }
    out[f] = joined;
  }
  return out;
}();
constexpr int kRing[8] = {-W, -W + 1, 1, W + 1, W, W - 1, -1, -W - 1};

}  // namespace

int leastreachable(const Board& b, const Position& p) {
  Rows open;
  if (b.still) {
    open = openfloor(b, p);
  } else {
    for (int c : b.inside)
      if (!b.blocksplayer[c] && walkable(b, p, c)) open.set(c);
  }
  return spread(open, p.player, b.floortop, b.floorbottom).least();
}

void Area::fill(const Board& b, const Position& p) {
  cells = spread(openfloor(b, p), p.player, b.floortop, b.floorbottom);
}

int Area::leastafter(const Board& b, const Position& q, int from, int to) const {
  auto open = [&](int c) { return b.floor.test(c) && !q.boxes.test(c); };
  // The player now on `from` reaches no cell beside it that the area
  // lacks: the push opened no way into another area.
  const int side = to - from == 1 || to - from == -1 ? W : 1;
  if (open(from + side) && !cells.test(from + side)) return -1;
  if (open(from - side) && !cells.test(from - side)) return -1;
  if (!cells.test(to)) return std::min(cells.least(), from);
  // The box now on `to` stands in the area: it must not cut it.
  unsigned ring = 0;
  for (int k = 0; k < 8; ++k) ring |= static_cast<unsigned>(open(to + kRing[k])) << k;
  if (!kRingJoined[ring]) return -1;
  // The least cell of the area without `to`, or `from`.
  const int tr = to / W;
  const uint64_t tbit = uint64_t{1} << (to % W);
  for (int r = 0; r < H; ++r) {
    const uint64_t row = r == tr ? cells.row[r] & ~tbit : cells.row[r];
    if (row) return std::min(r * W + std::countr_zero(row), from);
  }
  return from;
}

}  // namespace solver
