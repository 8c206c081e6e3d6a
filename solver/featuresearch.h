#pragma once
// A search that spreads its effort over feature space. Every position is
// projected onto a few features that tell how far a level has come: the
// places of the packing order filled, the player regions the boxes cut the
// level into, the boxes out of plan (on places out of turn, or in a goal
// room off its places, where they stand in the way of its filling). The
// positions with the same features form a cell of feature space; the
// search visits the cells that hold open positions one after another, each
// in its turn. So a crowded valley of look-alike positions gets no more
// effort than a cell that holds one position further on, and the search
// keeps trying other ways forward instead of digging on.
//
// Within a cell the position of the least weight goes first, then the one
// of the least lower bound, then the newest. A position's weight counts
// the pushes on its way that no advisor suggested: each advisor looks at
// the children of a position and suggests the one that best takes its
// feature forward (see FeatureSpace::advise), so a line of suggested
// pushes, such as a box walked to the next place of the packing order, is
// followed at no cost. (Counting instead every push that brought no
// feature forward made the search broader and weaker: a box pushed toward
// its place brings no feature forward until it arrives.)
//
// The features only order the search: they never prune, so they hold on
// every level. Where the packing order means nothing (water, holes,
// buttons, teleports, boxes beyond places), the filled places are counted
// instead, and the packing advisor suggests the child of the least bound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "solver/board.h"
#include "solver/statetable.h"

namespace solver {

struct Features {
  uint8_t packed = 0;     // places of the packing order filled from its start, or places filled
  uint8_t regions = 0;    // player regions the boxes cut the level into
  uint8_t outofplan = 0;  // boxes on places not reached yet or in a goal room off its places
  bool operator<(const Features& o) const {
    return std::tie(packed, regions, outofplan) < std::tie(o.packed, o.regions, o.outofplan);
  }
};

// A child of the position being expanded, as the advisors see it.
struct Child {
  Features f;
  int from = -1, to = -1;  // the box pushed: where it stood and where it ends; -1 for none
  uint32_t bound = 0;      // its lower bound
};

// The move of a box from `from` to `to` (a step apart) that made `p`
// leaves the player regions as they were: around the two cells the free
// cells join in the same way before and after it.
bool keepsregions(const Board& b, const Position& p, int from, int to);

// The player regions the boxes cut the level into: the cells free of boxes
// that the player could ever stand on, joined where they touch (at most 255).
int regioncount(const Board& b, const Position& p);

class FeatureSpace {
 public:
  explicit FeatureSpace(const Board& b);
  Features of(const Position& p);
  // The features of `p`, reached from a position with features `parent`
  // by the push of a box from `from` to `to`: the regions are counted
  // again only where the push may join or split them.
  Features of(const Position& p, const Features& parent, int from, int to);
  const std::vector<int>& order() const { return order_; }
  // The advisors: `advised[k]` tells whether one suggests child k of a
  // position with features `parent` and lower bound `bound`. Each advisor
  // suggests at most one child, the one that best takes its feature
  // forward, and none that empties a place of the packing order.
  //  - packing: a child that fills the next place of the order, or else
  //    the push that brings a box nearest to that place; without an
  //    order, a child with more places filled, or else the push that
  //    lowers the bound most;
  //  - connectivity: the fewest player regions;
  //  - out of plan: the fewest boxes out of plan.
  void advise(const Features& parent, uint32_t bound, const std::vector<Child>& children,
              std::vector<bool>& advised) const;

 private:
  const Board& b_;
  void packing(const Position& p, Features& f) const;
  std::vector<int> order_;
  std::vector<int> placeindex_;  // per cell: its index among the board's place cells, -1 for none
  std::vector<int> inroom_;      // the cells of goal rooms that are no place
};

// The open positions by cell of feature space: `E` is an open entry with
// `f` (smaller first within a cell, then the larger `id`), `tie` (the
// cell) and `id`. A cell keeps of an entry only `f` and `id`, in one
// 8-byte key (its cell is where it is), so that the open list costs a
// position 8 bytes, not the entry's 12. Each cell
// is a heap in chunked storage, which grows without copying what it holds;
// the cells come in turn. Every new cell pays its room from the budget; the
// entries are paid for with their positions (a best-first search opens each
// position once).
template <typename E>
class CycleQueue {
 public:
  explicit CycleQueue(Budget& budget) : budget_(budget) {}
  ~CycleQueue() { budget_.giveback(taken_); }
  CycleQueue(const CycleQueue&) = delete;
  CycleQueue& operator=(const CycleQueue&) = delete;

  // The number of the cell with features `f`, made when new; -1 when no
  // room is left for it.
  int64_t cellof(const Features& f) {
    auto it = index_.find(f);
    if (it != index_.end()) return it->second;
    if (!budget_.take(kCellBytes)) return -1;
    taken_ += kCellBytes;
    const auto n = static_cast<uint32_t>(heaps_.size());
    index_.emplace(f, n);
    features_.push_back(f);
    heaps_.emplace_back();
    return n;
  }
  const Features& features(uint32_t cell) const { return features_[cell]; }

  void push(const E& e) {
    auto& h = heaps_[e.tie];
    // The least key first: the least f, then the largest id.
    h.push_back(uint64_t{e.f} << 32 | (0xFFFFFFFFu - e.id));
    std::push_heap(h.begin(), h.end(), std::greater<uint64_t>{});
    ++count_;
  }
  // The best entry of the next cell in turn that holds any.
  E pop() {
    for (;; next_ = (next_ + 1) % heaps_.size()) {
      auto& h = heaps_[next_];
      if (h.empty()) continue;
      std::pop_heap(h.begin(), h.end(), std::greater<uint64_t>{});
      const uint64_t key = h.back();
      h.pop_back();
      --count_;
      E e{};
      e.f = static_cast<uint32_t>(key >> 32);
      e.tie = static_cast<uint32_t>(next_);
      e.id = idof(key);
      next_ = (next_ + 1) % heaps_.size();
      return e;
    }
  }
  // For a search whose memory is full: drops the entries for which
  // `stale(id)` holds, then calls `mark(id)` for the best `keep` (a
  // fraction) of what each cell holds. The cells are heaps no longer until
  // renumber() has run.
  template <typename Stale, typename Mark>
  void best(double keep, Stale stale, Mark mark) {
    for (auto& h : heaps_) {
      const size_t before = h.size();
      h.erase(std::remove_if(h.begin(), h.end(), [&](uint64_t k) { return stale(idof(k)); }), h.end());
      count_ -= before - h.size();
      const auto k = static_cast<ptrdiff_t>(std::ceil(keep * static_cast<double>(h.size())));
      std::nth_element(h.begin(), h.begin() + std::min<ptrdiff_t>(k, h.size()), h.end());
      for (ptrdiff_t i = 0; i < k && i < static_cast<ptrdiff_t>(h.size()); ++i) mark(idof(h[i]));
    }
  }
  // Gives each entry the id `to(id)`, dropping those that get kGone (the
  // new ids keep the order of the old).
  static constexpr uint32_t kGone = 0xFFFFFFFFu;
  template <typename To>
  void renumber(To to) {
    for (auto& h : heaps_) {
      const size_t before = h.size();
      h.erase(std::remove_if(h.begin(), h.end(), [&](uint64_t& k) {
                const uint32_t id = to(idof(k));
                if (id == kGone) return true;
                k = (k & ~uint64_t{0xFFFFFFFFu}) | (0xFFFFFFFFu - id);
                return false;
              }),
              h.end());
      count_ -= before - h.size();
      std::make_heap(h.begin(), h.end(), std::greater<uint64_t>{});
    }
  }
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  void clear() {
    for (auto& h : heaps_) h.clear();
    count_ = 0;
  }
  size_t cells() const { return heaps_.size(); }
  size_t bytes() const { return count_ * sizeof(uint64_t) + heaps_.size() * kCellBytes; }
  // The bytes an entry takes.
  static constexpr size_t kEntryBytes = sizeof(uint64_t);

 private:
  static uint32_t idof(uint64_t key) { return 0xFFFFFFFFu - static_cast<uint32_t>(key); }
  // A cell's index entry, heap header and first chunks.
  static constexpr int64_t kCellBytes = 1024;
  Budget& budget_;
  int64_t taken_ = 0;
  std::map<Features, uint32_t> index_;
  std::vector<Features> features_;
  std::deque<std::deque<uint64_t>> heaps_;
  size_t count_ = 0, next_ = 0;
};

}  // namespace solver
