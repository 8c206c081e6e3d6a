#include "solver/featuresearch.h"

#include "solver/packing.h"

namespace solver {

FeatureSpace::FeatureSpace(const Board& b) : b_(b), order_(packingorder(b)) {
  placeindex_.assign(kCells, -1);
  for (size_t k = 0; k < b.placecells.size(); ++k) placeindex_[b.placecells[k]] = static_cast<int>(k);
  // A box in a goal room off its places stands in the way of its filling
  // (the room macro takes boxes straight from the entrance to their place).
  for (const GoalRoom& r : b.rooms)
    for (int c : r.cells)
      if (b.places[c] == 0 && !b.blocksbox[c]) inroom_.push_back(c);
}

void FeatureSpace::packing(const Position& p, Features& f) const {
  if (!order_.empty()) {
    const int packed = packedcount(order_, p);
    int out = 0;
    for (size_t k = static_cast<size_t>(packed) + 1; k < order_.size(); ++k) out += p.boxes.test(order_[k]);
    for (int c : inroom_) out += p.boxes.test(c);
    f.packed = static_cast<uint8_t>(std::min(packed, 255));
    f.outofplan = static_cast<uint8_t>(std::min(out, 255));
  } else {
    int placed = p.holesfilled;
    for (int c : b_.placecells) placed += p.boxes.test(c);
    f.packed = static_cast<uint8_t>(std::min(placed, 255));
  }
}

int regioncount(const Board& b, const Position& p) {
  const Rows boxes = rowsof(p.boxes);
  Rows left;
  for (int r = b.floortop; r <= b.floorbottom; ++r) left.row[r] = b.floor.row[r] & ~boxes.row[r];
  int regions = 0;
  for (int r = b.floortop; r <= b.floorbottom; ++r)
    while (left.row[r]) {
      const Rows region = spread(left, r * W + std::countr_zero(left.row[r]), r, b.floorbottom);
      for (int k = r; k <= b.floorbottom; ++k) left.row[k] &= ~region.row[k];
      ++regions;
    }
  return std::min(regions, 255);
}

namespace {

// The block of cells around a box's move: 3 rows of 4 cells for a move
// across, 4 rows of 3 for one up or down, numbered row by row from the
// corner above and left of the lower of the two cells.
struct Block {
  int rows, cols;
  int lo, hi;  // the two cells of the move, by number within the block
};
constexpr Block kAcross{3, 4, 5, 6}, kDown{4, 3, 4, 7};

// Whether the move keeps the player regions, for a block whose cells a
// player may stand on are the bits of `open` (the two cells of the move
// by their walls alone): the regions outside the block stay; they stay
// joined the same way when the free cells of the ring join among
// themselves inside the block as before, and no free cell of the two
// stands apart from the ring (a region of its own).
bool keepsblock(const Block& k, bool fromlo, unsigned open) {
  const int from = fromlo ? k.lo : k.hi, to = fromlo ? k.hi : k.lo;
  // The labels of the block's free cells, joined by a fill, in each state.
  auto label = [&](bool after, int8_t* out) {
    bool free[12];
    for (int c = 0; c < 12; ++c) {
      const bool box = c == to ? after : c == from ? !after : false;
      free[c] = c < k.rows * k.cols && !box && (open >> c & 1);
      out[c] = -1;
    }
    int8_t next = 0;
    for (int c = 0; c < 12; ++c) {
      if (!free[c] || out[c] >= 0) continue;
      int queue[12], n = 0;
      queue[n++] = c;
      out[c] = next;
      for (int i = 0; i < n; ++i) {
        const int r = queue[i] / k.cols, col = queue[i] % k.cols;
        const int around[4][2] = {{r, col - 1}, {r, col + 1}, {r - 1, col}, {r + 1, col}};
        for (const auto& [rr, cc] : around) {
          if (rr < 0 || rr >= k.rows || cc < 0 || cc >= k.cols) continue;
          const int m = rr * k.cols + cc;
          if (free[m] && out[m] < 0) out[m] = next, queue[n++] = m;
        }
      }
      ++next;
    }
  };
  int8_t before[12], after[12];
  label(false, before);
  label(true, after);
  // The same partition of the ring, and each free inner cell beside it.
  int8_t map[12], back[12];
  std::fill(map, map + 12, -1);
  std::fill(back, back + 12, -1);
  bool ringlabel[2][12] = {};
  for (int c = 0; c < 12; ++c) {
    if (c == from || c == to || before[c] < 0) continue;
    ringlabel[0][before[c]] = ringlabel[1][after[c]] = true;
    if (map[before[c]] < 0 && back[after[c]] < 0) map[before[c]] = after[c], back[after[c]] = before[c];
    else if (map[before[c]] != after[c] || back[after[c]] != before[c]) return false;
  }
  for (int c : {from, to}) {
    if (before[c] >= 0 && !ringlabel[0][before[c]]) return false;
    if (after[c] >= 0 && !ringlabel[1][after[c]]) return false;
  }
  return true;
}

// keepsblock for every block, a bit each: by the move's direction (across
// or not), whether the box left the lower cell, and the open cells.
const std::array<uint64_t, 4 * 4096 / 64>& keepstable() {
  static const auto table = [] {
    std::array<uint64_t, 4 * 4096 / 64> t{};
    for (int kind = 0; kind < 4; ++kind)
      for (unsigned open = 0; open < 4096; ++open)
        if (keepsblock(kind & 2 ? kAcross : kDown, kind & 1, open)) {
          const unsigned i = static_cast<unsigned>(kind) << 12 | open;
          t[i >> 6] |= uint64_t{1} << (i & 63);
        }
    return t;
  }();
  return table;
}

// `n` bits of `bits` from `cell` on (n <= 8).
unsigned bitsat(const Bits<kWords>& bits, int cell, int n) {
  const int k = cell >> 6, shift = cell & 63;
  uint64_t v = bits.w[k] >> shift;
  if (shift + n > 64 && k + 1 < kWords) v |= bits.w[k + 1] << (64 - shift);
  return static_cast<unsigned>(v & ((1u << n) - 1));
}

}  // namespace

bool keepsregions(const Board& b, const Position& p, int from, int to) {
  const int lo = std::min(from, to);
  const bool across = std::max(from, to) - lo == 1;
  const Block& k = across ? kAcross : kDown;
  // The block's cells free of walls, and of boxes but for the two of the
  // move, row by row.
  const int corner = lo - W - 1;
  const unsigned inner = (1u << k.lo) | (1u << k.hi);
  unsigned open = 0;
  for (int r = 0; r < k.rows; ++r) {
    const int at = corner + r * W;
    const unsigned walls = static_cast<unsigned>(b.notwall.row[at / W] >> (at % W));
    const unsigned boxes = bitsat(p.boxes, at, k.cols);
    const unsigned row = walls & ~(boxes & ~(inner >> (r * k.cols))) & ((1u << k.cols) - 1);
    open |= row << (r * k.cols);
  }
  const unsigned i = static_cast<unsigned>((across ? 2 : 0) | (from == lo ? 1 : 0)) << 12 | open;
  return (keepstable()[i >> 6] >> (i & 63)) & 1;
}

Features FeatureSpace::of(const Position& p) {
  Features f;
  packing(p, f);
  f.regions = static_cast<uint8_t>(regioncount(b_, p));
  return f;
}

Features FeatureSpace::of(const Position& p, const Features& parent, int from, int to) {
  Features f;
  packing(p, f);
  // Only the boxes change: the box that left `from` and the one now on
  // `to` decide alone whether the regions may change.
  const bool local = b_.still && from >= 0 && to >= 0 && p.boxes.test(to) && !p.boxes.test(from);
  if (local && keepsregions(b_, p, from, to)) f.regions = parent.regions;
  else f.regions = static_cast<uint8_t>(regioncount(b_, p));
  return f;
}

void FeatureSpace::advise(const Features& parent, uint32_t bound, const std::vector<Child>& children,
                          std::vector<bool>& advised) const {
  advised.assign(children.size(), false);
  // The child of the least score below zero.
  auto best = [&](auto&& score) {
    int at = -1, least = 0;
    for (size_t k = 0; k < children.size(); ++k) {
      if (children[k].f.packed < parent.packed) continue;
      const int s = score(children[k]);
      if (s < least) least = s, at = static_cast<int>(k);
    }
    if (at >= 0) advised[at] = true;
  };
  bool packs = false;
  for (size_t k = 0; k < children.size() && !packs; ++k)
    if (children[k].f.packed > parent.packed) advised[k] = packs = true;
  if (!packs) {
    if (parent.packed < order_.size()) {
      const auto& dist = b_.placedist[placeindex_[order_[parent.packed]]];
      best([&](const Child& c) {
        if (c.from < 0 || c.to < 0 || dist[c.to] >= dist[c.from]) return 0;
        return static_cast<int>(dist[c.to]) - kFar;
      });
    } else if (order_.empty()) {
      best([&](const Child& c) { return static_cast<int>(c.bound) - static_cast<int>(bound); });
    }
  }
  best([&](const Child& c) { return c.f.regions - parent.regions; });
  best([&](const Child& c) { return c.f.outofplan - parent.outofplan; });
}

}  // namespace solver
