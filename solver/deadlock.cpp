#include "solver/deadlock.h"

#include <algorithm>
#include <bit>

#include "solver/matching.h"

namespace solver {
namespace {

// The assignment is mended box by box (solver/matching.h); past this many
// boxes each call costs too much, and the cheap bounds take over.
constexpr int kMatchBoxes = 128;

// The cheapest assignment of the boxes to `targets`, or kNoWay when some
// target is left without a box that can reach it.
uint32_t assigned(Matching& m, const std::vector<const uint16_t*>& targets, const int* boxes,
                  int n) {
  const int64_t total = m.solve(targets, boxes, n, kFar);
  return total >= Matching::kUnreachable ? kNoWay : static_cast<uint32_t>(total);
}

}  // namespace

// The box on `cell` can move neither way along the axis (0 across, 1 up and
// down): the cell ahead stays closed to it or the cell behind to the player.
bool Freeze::held(const Position& p, int cell, int axis) {
  const int a = cell + kStep[2 * axis], c = cell + kStep[2 * axis + 1];
  // A box beside is judged at most once here: both questions about its
  // cell ask whether it is frozen, with the same boxes being judged.
  int frozena = -1, frozenc = -1;
  auto stays = [&](int x, bool blocked, int& frozenx) {
    if (blocked || visiting_.test(x)) return true;
    if (!p.boxes.test(x)) return false;
    if (frozenx < 0) frozenx = frozen(p, x);
    return frozenx == 1;
  };
  const Board& b = *board_;
  const bool towarda = !stays(a, b.blocksbox[a], frozena) && !stays(c, b.blocksplayer[c], frozenc);
  if (towarda) return false;
  return stays(c, b.blocksbox[c], frozenc) || stays(a, b.blocksplayer[a], frozena);
}

bool Freeze::frozen(const Position& p, int cell) {
  // While a box is being judged, the boxes it leans on see it as a wall:
  // if none of them can move first, none ever moves.
  visiting_.set(cell);
  const bool result = held(p, cell, 0) && held(p, cell, 1);
  visiting_.clear(cell);
  return result;
}

uint32_t lowerbound(const Board& b, const Position& p, int pushedto, Freeze& freeze,
                    bool assign, Matching* matching) {
  if (!b.plain) return 0;
  const int holesneeded = b.holestofill - p.holesfilled;
  int boxes[512];
  int n = 0, live = 0;
  p.boxes.each([&](int cell) {
    if (n < 512) boxes[n++] = cell;
    live += !b.dead[cell];
  });
  // The box just pushed and the boxes it leans on: each one frozen off a
  // place is lost for good (one frozen on a place may hold others).
  if (pushedto >= 0 && p.boxes.test(pushedto)) {
    int group[5] = {pushedto}, size = 1;
    for (int d : kStep)
      if (p.boxes.test(pushedto + d)) group[size++] = pushedto + d;
    for (int k = 0; k < size; ++k) {
      const int c = group[k];
      if (!b.dead[c] && b.places[c] == 0 && freeze.frozen(p, c)) --live;
    }
  }
  const int needed = static_cast<int>(b.placecells.size()) + holesneeded;
  if (live < needed || n == 512) return live < needed ? kNoWay : 0;
  if (!assign) return 0;

  // Not too many boxes: the best assignment of boxes to places and hole slots.
  if (n <= kMatchBoxes) {
    Matching own;
    Matching& m = matching ? *matching : own;
    std::vector<const uint16_t*>& targets = m.scratch();
    targets.clear();
    for (const auto& d : b.placedist) targets.push_back(d.data());
    for (int k = 0; k < holesneeded; ++k) targets.push_back(b.holedist.data());
    return assigned(m, targets, boxes, n);
  }

  // Many boxes: two cheap bounds, the larger one. Each empty place needs
  // at least its nearest box's pushes; with no box to spare, each box needs
  // at least the pushes to its nearest place.
  uint32_t h = 0;
  for (size_t i = 0; i < b.placecells.size(); ++i) {
    if (p.boxes.test(b.placecells[i])) continue;
    uint16_t best = kFar;
    for (int k = 0; k < n; ++k) best = std::min(best, b.placedist[i][boxes[k]]);
    if (best == kFar) return kNoWay;
    h += best;
  }
  if (holesneeded == 0 && n == needed) {
    uint32_t perbox = 0;
    for (int k = 0; k < n; ++k) {
      uint16_t best = kFar;
      for (const auto& d : b.placedist) best = std::min(best, d[boxes[k]]);
      if (best == kFar) return kNoWay;
      perbox += best;
    }
    h = std::max(h, perbox);
  }
  if (holesneeded > 0) {
    uint16_t d[512];
    for (int k = 0; k < n; ++k) d[k] = b.holedist[boxes[k]];
    std::partial_sort(d, d + holesneeded, d + n);
    for (int k = 0; k < holesneeded; ++k) {
      if (d[k] == kFar) return kNoWay;
      h += d[k];
    }
  }
  return h;
}

}  // namespace solver

namespace solver {

Bounds::Bounds(const Board& b, size_t cachebytes) : b_(b), cachelimit_(cachebytes) {
  freeze_.reset(b);
}

const Bounds::Walls& Bounds::wallsfor(const Bits<kWords>& frozen) {
  for (const Walls& w : cache_)
    if (w.frozen.w == frozen.w) return w;
  // A few megabytes at the most; the sets met lately are the ones that count.
  if (cachebytes_ > cachelimit_) {
    // The tables go, and with them what the matching was mended from.
    cache_.clear(), cachebytes_ = 0;
    walled_.forget();
  }
  Walls w;
  w.frozen = frozen;
  for (size_t i = 0; i < b_.placecells.size(); ++i) {
    if (frozen.test(b_.placecells[i])) continue;
    w.places.push_back(static_cast<int>(i));
    w.dist.push_back(pushdistances(b_, {b_.placecells[i]}, &frozen));
  }
  for (const auto& d : w.dist) w.rows.push_back(d.data());
  cachebytes_ += w.dist.size() * kCells * sizeof(uint16_t) + sizeof(Walls);
  cache_.push_back(std::move(w));
  return cache_.back();
}

Bits<kWords> Bounds::frozenplaced(const Position& p, const Bits<kWords>* judge) {
  Bits<kWords> frozen;
  for (int c : b_.placecells) {
    if (!p.boxes.test(c)) continue;
    if (judge && !judge->test(c)) {
      if (parentfrozen_.test(c)) frozen.set(c);
    } else if (freeze_.frozen(p, c)) {
      frozen.set(c);
    }
  }
  return frozen;
}

void Bounds::parent(const Position& p) {
  parentknown_ = b_.still && b_.plain;
  if (!parentknown_) return;
  parentboxes_ = p.boxes;
  parentfrozen_ = frozenplaced(p, nullptr);
}

uint32_t Bounds::operator()(const Position& p, int pushedto) {
  if (!b_.still || !b_.plain) return lowerbound(b_, p, pushedto, freeze_, true, &plain_);
  // Against the parent: exactly one box gone from a cell and one come.
  int gone = -1, come = -1, changed = 0;
  if (parentknown_)
    for (int k = 0; k < kWords && changed <= 2; ++k)
      for (uint64_t x = parentboxes_.w[k] ^ p.boxes.w[k]; x; x &= x - 1) {
        const int c = k * 64 + std::countr_zero(x);
        (p.boxes.test(c) ? come : gone) = c;
        ++changed;
      }
  Bits<kWords> frozen;
  if (changed == 2 && gone >= 0 && come >= 0) {
    // The boxes joined side by side to the box that left, before, and to
    // the box that came, now. (The second walk may stop at a box of the
    // first: the boxes beside that one were boxes before, so of the first.)
    Bits<kWords> judge;
    auto join = [&](const Bits<kWords>& boxes, int start) {
      stack_.assign(1, start);
      judge.set(start);
      while (!stack_.empty()) {
        const int x = stack_.back();
        stack_.pop_back();
        for (int d : kStep)
          if (boxes.test(x + d) && !judge.test(x + d)) judge.set(x + d), stack_.push_back(x + d);
      }
    };
    join(parentboxes_, gone);
    join(p.boxes, come);
    frozen = frozenplaced(p, &judge);
  } else {
    frozen = frozenplaced(p, nullptr);
  }
  bool any = false;
  for (auto x : frozen.w) any = any || x;
  if (!any) return lowerbound(b_, p, pushedto, freeze_, true, &plain_);
  const Walls& w = wallsfor(frozen);
  int boxes[kMatchBoxes];
  int n = 0;
  bool many = false;
  p.boxes.each([&](int c) {
    if (frozen.test(c)) return;
    if (n < kMatchBoxes) boxes[n++] = c;
    else many = true;
  });
  const int rows = static_cast<int>(w.places.size());
  const bool small = !many && rows <= n;
  // With boxes frozen on places, the assignment on the walled board takes
  // the place of the plain one: as sound, and seldom weaker.
  const uint32_t h = lowerbound(b_, p, pushedto, freeze_, !small, &plain_);
  if (h == kNoWay) return h;
  if (!small) {
    // Too many for the assignment: each place left needs a box that reaches it.
    for (const auto& d : w.dist) {
      bool reached = false;
      p.boxes.each([&](int c) { reached = reached || (!frozen.test(c) && d[c] != kFar); });
      if (!reached) return kNoWay;
    }
    return h;
  }
  return assigned(walled_, w.rows, boxes, n);
}

}  // namespace solver
