#pragma once
// The forward searches over pushes and uses (the player walks freely
// between them): A* for the fewest pushes (and the fewest moves among
// those), and the best-first searches that steer by the lower bound alone
// or weighted, by the places still to fill, or over the cells of feature
// space (featuresearch.h). They share the rules, the pruning and the table
// of positions met; a strategy (schedule.h) says which one runs.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include "solver/board.h"
#include "solver/schedule.h"
#include "solver/search.h"

namespace solver {

struct Budget;

// What the searches of one call share: the node budget and the stop signs.
struct Shared {
  uint64_t maxnodes = 0;
  std::atomic<uint64_t> nodes{0};
  std::atomic<bool> stop{false};
  // Takes one node of the budget; false when none is left.
  bool take() {
    if (nodes.fetch_add(1, std::memory_order_relaxed) < maxnodes) return true;
    nodes.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }
};

class ForwardSearch {
 public:
  // Searches until `deadline`, taking its memory from `budget`, until
  // `stop` or the shared stop sign is set.
  ForwardSearch(const Board& b, const Limits& l, const Strategy& s, Budget& budget,
                std::chrono::steady_clock::time_point deadline, Shared& shared,
                const std::atomic<bool>& stop);
  ~ForwardSearch();
  SearchResult run();
  // Positions stored so far (read from another thread).
  uint64_t positions() const;
  // What its table took from the budget: given back once it is gone.
  int64_t taken() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace solver
