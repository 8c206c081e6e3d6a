#pragma once
// The search strategies and the schedule that runs them: which strategies a
// call runs, on which thread, with what share of the time and what part of
// the memory kept for it. The schedule is declared as tables (schedule.cpp):
// one list for one thread, one worker a row for several.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "solver/board.h"
#include "solver/search.h"

namespace solver {

// How a search orders its open list.
enum class Order {
  optimal,   // pushes so far plus the bound, fewer moves first: the fewest pushes
  weighted,  // pushes so far plus `weight` times the bound
  greedy,    // the bound alone
  packing,   // the fewest places of the fill order still to fill, then the bound
  feature,   // the cells of feature space in turn, the least bound of each first
  reverse,   // backward by pulls from the level solved (reverse.h), weighted or greedy
};

struct Strategy {
  Order order = Order::optimal;
  uint32_t weight = 1;
  bool normalize = false;  // one position for all cells the player can walk between
  uint32_t seed = 0;       // nonzero: ties broken in an order of its own (backward: pulls row by row)
  bool macros = false;     // tunnel and goal-room macros (never for the fewest pushes)
  bool turns = true;       // the backward search's heap takes turns with feature space
  bool operator==(const Strategy&) const = default;
};

// A strategy's name in a trace line, e.g. "weighted 2 macros".
std::string nameof(const Strategy& s);

// One search of a worker's list and the share of the time left, when it
// starts, that it may take.
struct Step {
  Strategy strategy;
  double share = 1.0;
};

// One thread's work: its searches one after another, and the part of the
// memory limit kept for them alone (beyond it they take from what no
// worker keeps, as the others do).
struct WorkerPlan {
  std::vector<Step> steps;
  double reserve = 0;
  // The last step is A*, run once an earlier one has found a solution
  // whose pushes are not proven the fewest, with all the time left: to
  // prove them or find fewer (on one thread, where A*'s first share may
  // have been too short).
  bool provesafter = false;
};

// What a worker's thread takes besides its searches' buffers, as measured:
// the part of its stack it uses, its share of the C library's heaps and
// the small tables each search makes for itself (distances, features, the
// bound's last walls). It is paid from the memory limit like the rest.
constexpr size_t kThreadBytes = size_t{128} << 10;

// The threads a call searches on: Limits::threads, or every core for 0,
// from 1 to 256, and no more than the memory limit pays for eight times
// over, so that the threads themselves take no more than an eighth of it.
int threadcount(const Limits& limits);

// The workers a call to search() runs, the most useful first.
std::vector<WorkerPlan> chooseworkers(const Board& board, const Limits& limits, int threads);

}  // namespace solver
