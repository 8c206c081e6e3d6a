#include "solver/corraldeadlock.h"

#include <algorithm>
#include <functional>

#include "solver/corral.h"
#include "solver/rules.h"

namespace solver {

size_t CorralDeadlocks::searchbytes() {
  // A position, its key in the list and in the set, an open entry, and
  // the set's own bookkeeping.
  return kMostPositions * (sizeof(Position) + sizeof(Rows) + 2 * sizeof(Key) + 8 + 32);
}

CorralDeadlocks::CorralDeadlocks(const Board& b, size_t bytes)
    : b_(b), mostverdicts_(bytes / kVerdictBytes) {
  freeze_.reset(b);
  nearest_.assign(kCells, kFar);
  for (const auto& d : b.placedist)
    for (int c = 0; c < kCells; ++c) nearest_[c] = std::min(nearest_[c], d[c]);
  positions_.reserve(kMostPositions);
  walks_.reserve(kMostPositions);
  keys_.reserve(kMostPositions);
  open_.reserve(kMostPositions);
  seen_.reserve(kMostPositions);
}

size_t CorralDeadlocks::KeyHash::operator()(const Key& k) const {
  uint64_t h = 0xCBF29CE484222325ull;
  for (uint16_t c : k.cell) h = (h ^ c) * 0x100000001B3ull;
  return static_cast<size_t>(h ^ (h >> 29));
}

CorralDeadlocks::Key CorralDeadlocks::keyof(const Bits<kWords>& boxes, int least) const {
  Key k;
  k.cell.fill(kFar);
  int n = 0;
  boxes.each([&](int c) { k.cell[n++] = static_cast<uint16_t>(c); });
  k.cell[kMostBoxes] = static_cast<uint16_t>(least);
  return k;
}

Rows CorralDeadlocks::walk(const Position& q) const {
  const Rows boxes = rowsof(q.boxes);
  Rows open;
  for (int r = b_.floortop; r <= b_.floorbottom; ++r) open.row[r] = b_.floor.row[r] & ~boxes.row[r];
  return spread(open, q.player, b_.floortop, b_.floorbottom);
}

bool CorralDeadlocks::stuck(const Position& q, int to) {
  if (b_.dead[to]) return true;
  if (b_.places[to] == 0 && freeze_.frozen(q, to)) return true;
  for (int d : kStep) {
    const int c = to + d;
    if (q.boxes.test(c) && b_.places[c] == 0 && freeze_.frozen(q, c)) return true;
  }
  return false;
}

uint32_t CorralDeadlocks::estimate(const Position& q) const {
  uint32_t h = 0;
  q.boxes.each([&](int c) { h += nearest_[c]; });
  return h;
}

bool CorralDeadlocks::cleared(const Bits<kWords>& boxes, int player) {
  Position root = b_.start;
  root.boxes = boxes;
  root.player = static_cast<uint16_t>(player);
  const Rows rootwalk = walk(root);
  root.player = static_cast<uint16_t>(rootwalk.least());
  const Key rootkey = keyof(boxes, root.player);
  if (const auto known = verdicts_.find(rootkey); known != verdicts_.end()) return !known->second;

  ++searches_;
  positions_.clear(), walks_.clear(), keys_.clear(), seen_.clear(), open_.clear();
  positions_.push_back(root);
  walks_.push_back(rootwalk);
  keys_.push_back(rootkey);
  seen_.insert(rootkey);
  open_.push_back({estimate(root), 0});
  const auto later = std::greater<std::pair<uint32_t, uint32_t>>{};
  bool way = false, gaveup = false;
  while (!open_.empty() && !way && !gaveup) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const Position p = positions_[open_.back().second];
    const Rows reach = walks_[open_.back().second];
    open_.pop_back();
    p.boxes.each([&](int x) {
      for (int dir = 0; dir < 4 && !way && !gaveup; ++dir) {
        const int from = x - kStep[dir], to = x + kStep[dir];
        if (!reach.test(from) || b_.blocksbox[to] || p.boxes.test(to) || b_.dead[to]) continue;
        Position q = p;
        q.player = static_cast<uint16_t>(from);
        if (!step(b_, q, dir).pushed || stuck(q, to)) continue;
        bool placed = true;
        q.boxes.each([&](int c) { placed = placed && b_.places[c] > 0; });
        if (placed) {
          way = true;
          return;
        }
        const Rows after = walk(q);
        q.player = static_cast<uint16_t>(after.least());
        const Key k = keyof(q.boxes, q.player);
        if (!seen_.insert(k).second) continue;
        if (positions_.size() >= static_cast<size_t>(kMostPositions)) {
          gaveup = true;
          return;
        }
        open_.push_back({estimate(q), static_cast<uint32_t>(positions_.size())});
        std::push_heap(open_.begin(), open_.end(), later);
        positions_.push_back(q);
        walks_.push_back(after);
        keys_.push_back(k);
      }
    });
  }
  const bool lost = !way && !gaveup;
  // Every position this search met is lost too when it found no way: all
  // that follows from them was searched.
  const size_t adding = lost ? keys_.size() : 1;
  if (verdicts_.size() + adding > mostverdicts_) verdicts_.clear();
  if (adding <= mostverdicts_) {
    if (lost) {
      ++deadends_;
      for (const Key& k : keys_) verdicts_[k] = true;
    } else {
      verdicts_[rootkey] = false;
    }
  }
  return !lost;
}

bool CorralDeadlocks::lost(const Position& p, const Rows& reach) {
  if (!b_.still || !p.settled || mostverdicts_ == 0) return false;
  // The areas: cells the player could stand on but cannot reach now, with
  // a cell a box can stand on (a fence box can be pushed into no other).
  Rows left, seeds;
  if (!unreachedcells(b_, p, reach, left, seeds)) return false;
  const Rows boxes = rowsof(p.boxes);
  for (int r = 0; r < H; ++r)
    while (seeds.row[r]) {
      const Rows area = spread(left, r * W + std::countr_zero(seeds.row[r]), 0, H - 1);
      Bits<kWords> fence;
      int n = 0;
      bool work = false;
      for (int k = 0; k < H; ++k) {
        left.row[k] &= ~area.row[k], seeds.row[k] &= ~area.row[k];
        const uint64_t beside = (area.row[k] << 1 | area.row[k] >> 1 | (k > 0 ? area.row[k - 1] : 0) |
                                 (k + 1 < H ? area.row[k + 1] : 0)) &
                                boxes.row[k] & kRowBits;
        for (uint64_t bits = beside; bits; bits &= bits - 1) {
          const int c = k * W + std::countr_zero(bits);
          fence.set(c);
          ++n;
          work = work || b_.places[c] == 0;
        }
      }
      if (work && n <= kMostBoxes && !cleared(fence, p.player)) return true;
    }
  return false;
}

}  // namespace solver
