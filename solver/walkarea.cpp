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

int LeastReachable::operator()(const Board& b, const Position& p) {
  if (b.still) return leastreachable(b, p);
  if (!known_ || p.buttons != buttons_ || p.filled.w != filled_.w || p.quirk != quirk_) {
    // walkable() without the boxes: what they cover is taken off below.
    Position bare = p;
    bare.boxes = {};
    ground_ = {};
    for (int c : b.inside)
      if (!b.blocksplayer[c] && walkable(b, bare, c)) ground_.set(c);
    buttons_ = p.buttons, filled_ = p.filled, quirk_ = p.quirk;
    known_ = true;
  }
  const Rows boxes = rowsof(p.boxes);
  Rows open;
  for (int r = b.floortop; r <= b.floorbottom; ++r) open.row[r] = ground_.row[r] & ~boxes.row[r];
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
  // The box now on `to` stands in the area: the child's area is the area
  // without `to` and with `from`, unless the box cuts it. The least cell
  // of the area without `to`:
  const int least = leastbut(to);
  unsigned ring = 0;
  for (int k = 0; k < 8; ++k) ring |= static_cast<unsigned>(open(to + kRing[k])) << k;
  if (kRingJoined[ring]) return std::min(least, from);
  // It may cut it: a walk from `from` within what is left of the area
  // tells. Every part left touches `to`, so the walk is done as soon as it
  // meets that least cell or every free cell beside `to`.
  Rows left = cells;
  left.row[to / W] &= ~(uint64_t{1} << (to % W));
  left.set(from);
  int beside[4], n = 0;
  for (int d : kStep)
    if (to + d != from && open(to + d)) beside[n++] = to + d;
  auto whole = [&](const Rows& reach) {
    if (reach.test(least)) return true;
    for (int k = 0; k < n; ++k)
      if (!reach.test(beside[k])) return false;
    return true;
  };
  const Rows reach = spread(left, from, b.floortop, b.floorbottom, whole);
  return whole(reach) ? std::min(least, from) : reach.least();
}

int Area::leastafterpull(const Board& b, const Position& q, int from, int to, Beyond* beyond) const {
  auto open = [&](int c) { return b.floor.test(c) && !q.boxes.test(c); };
  // The cell the box left joins the child's area only through a free cell
  // beside it; through one that the area lacks it may join another area.
  bool joins = false, outside = false;
  for (int d : kStep) {
    const int n = from + d;
    if (n != to && open(n)) (cells.test(n) ? joins : outside) = true;
  }
  // Whether the box on `to` cuts no walk between the free cells beside it,
  // found around it with the cell it left still taken or, when that cell
  // joins, free.
  unsigned ring = 0, left = 0;
  for (int k = 0; k < 8; ++k) {
    const int c = to + kRing[k];
    if (c == from) left = 1u << k;
    else ring |= static_cast<unsigned>(open(c)) << k;
  }
  if (joins && outside) {
    // Uncut, the area without `to` reaches `from`, and through it the
    // areas beyond that lie beside it.
    if (!beyond || !kRingJoined[ring]) return -1;
    int least = std::min(leastbut(to), from);
    for (int d : kStep) {
      const int n = from + d;
      if (n == to || !open(n) || cells.test(n)) continue;
      const int there = beyond->leastof(b, q, from, to, n);
      if (there < 0) return -1;
      least = std::min(least, there);
    }
    return least;
  }
  // The child's area lies within the area without `to`, with `from` when
  // it joins: every part of that touches `to`.
  const int least = joins ? std::min(leastbut(to), from) : leastbut(to);
  if (kRingJoined[ring] || (joins && kRingJoined[ring | left])) return least;
  // It may cut it: a walk from the player within what is left tells, done
  // as soon as it meets that least cell or every free cell beside `to`.
  Rows part = cells;
  part.row[to / W] &= ~(uint64_t{1} << (to % W));
  if (joins) part.set(from);
  int beside[4], n = 0;
  for (int d : kStep)
    if (part.test(to + d)) beside[n++] = to + d;
  auto whole = [&](const Rows& reach) {
    if (reach.test(least)) return true;
    for (int k = 0; k < n; ++k)
      if (!reach.test(beside[k])) return false;
    return true;
  };
  const Rows reach = spread(part, q.player, b.floortop, b.floorbottom, whole);
  return whole(reach) ? least : reach.least();
}

int Area::regionsafterpull(const Board& b, const Position& q, int from, int to, int regions,
                           Beyond& beyond) const {
  if (regions >= 255 || !b.floor.test(from) || !b.floor.test(to)) return -1;
  auto open = [&](int c) { return b.floor.test(c) && !q.boxes.test(c); };
  // The cell the box left joins the area, through `to`, and the regions
  // beyond it that lie beside it, each told by its least cell.
  int joined[4], n = 0;
  for (int d : kStep) {
    const int c = from + d;
    if (c == to || !open(c) || cells.test(c)) continue;
    const int least = beyond.leastof(b, q, from, to, c);
    if (least < 0) return -1;
    if (std::find(joined, joined + n, least) == joined + n) joined[n++] = least;
  }
  regions -= n;
  // The box on `to` splits the region it stands in into as many parts as
  // the free cells beside it fall into; `from` is one of them. Mostly they
  // join around it.
  unsigned ring = 0;
  for (int k = 0; k < 8; ++k) ring |= static_cast<unsigned>(open(to + kRing[k])) << k;
  if (kRingJoined[ring]) return regions;
  // Else a fill from a free cell beside `to` that none before reached, as
  // long as two are left, each done as soon as it reaches all of them. The
  // regions beyond join only through `from`, so the fills keep to the area
  // (without `to`, with `from`).
  Rows part = cells;
  part.row[to / W] &= ~(uint64_t{1} << (to % W));
  part.set(from);
  int beside[4], left = 0;
  for (int d : kStep)
    if (open(to + d)) beside[left++] = to + d;
  int parts = 0;
  for (; left > 1; ++parts) {
    const int seed = beside[--left];
    auto all = [&](const Rows& reach) {
      for (int k = 0; k < left; ++k)
        if (!reach.test(beside[k])) return false;
      return true;
    };
    const Rows reach = spread(part, seed, b.floortop, b.floorbottom, all);
    int kept = 0;
    for (int k = 0; k < left; ++k)
      if (!reach.test(beside[k])) beside[kept++] = beside[k];
    left = kept;
  }
  parts += left;
  return regions - 1 + parts;
}

int Beyond::leastof(const Board& b, const Position& q, int from, int to, int cell) {
  for (int k = 0; k < count_; ++k)
    if (areas_[k].test(cell)) return least_[k];
  if (count_ == kMost) return -1;
  if (!ready_) {
    // The floor without the boxes of the position before the pull.
    open_ = openfloor(b, q);
    open_.set(to);
    open_.row[from / W] &= ~(uint64_t{1} << (from % W));
    ready_ = true;
  }
  areas_[count_] = spread(open_, cell, b.floortop, b.floorbottom);
  least_[count_] = areas_[count_].least();
  return least_[count_++];
}

int Area::leastbut(int cell) const {
  const int cr = cell / W;
  const uint64_t bit = uint64_t{1} << (cell % W);
  for (int r = 0; r < H; ++r) {
    const uint64_t row = r == cr ? cells.row[r] & ~bit : cells.row[r];
    if (row) return r * W + std::countr_zero(row);
  }
  return kCells;
}

}  // namespace solver
