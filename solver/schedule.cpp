#include "solver/schedule.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "solver/reverse.h"

namespace solver {

std::string nameof(const Strategy& s) {
  static const char* const names[] = {"optimal", "weighted", "greedy", "packing", "feature", "reverse"};
  std::string out = names[static_cast<int>(s.order)];
  if (s.order == Order::weighted || (s.order == Order::feature && s.weight > 1) ||
      (s.order == Order::reverse && s.weight > 0))
    out += " " + std::to_string(s.weight);
  if (s.order == Order::reverse && !s.turns) out += " bound";
  if (s.order == Order::reverse && s.seed) out += " rows";
  else if (s.seed) out += " seed " + std::to_string(s.seed);
  if (s.macros) out += " macros";
  return out;
}

namespace {

// The strategies of the tables below. The backward searches order by the
// bound alone (weight 0); `seed` 1 tries their pulls row by row, 0 from
// the player outwards.
constexpr Strategy kOptimal{.order = Order::optimal, .weight = 1, .normalize = false};
constexpr Strategy kReverseBoundRows{
    .order = Order::reverse, .weight = 0, .normalize = true, .seed = 1, .turns = false};
constexpr Strategy kReverseRows{.order = Order::reverse, .weight = 0, .normalize = true, .seed = 1};
constexpr Strategy kReverseOut{.order = Order::reverse, .weight = 0, .normalize = true};
constexpr Strategy kReverseOutBound{
    .order = Order::reverse, .weight = 0, .normalize = true, .turns = false};
constexpr Strategy kFeature{.order = Order::feature, .weight = 1, .normalize = true, .macros = true};
constexpr Strategy kFeature3{.order = Order::feature, .weight = 3, .normalize = true, .macros = true};
constexpr Strategy kWeighted2{.order = Order::weighted, .weight = 2, .normalize = true, .macros = true};
constexpr Strategy kWeighted3{.order = Order::weighted, .weight = 3, .normalize = true, .macros = true};
constexpr Strategy kWeighted5{.order = Order::weighted, .weight = 5, .normalize = true, .macros = true};
constexpr Strategy kGreedy{.order = Order::greedy, .weight = 1, .normalize = true, .macros = true};
constexpr Strategy kPacking{.order = Order::packing, .weight = 1, .normalize = true, .macros = true};

// What a row needs to run.
enum class Needs {
  nothing,
  optimal,  // A* runs: not only the best-first searches are asked for (Limits::any)
  fewest,   // the proof of the fewest pushes is asked for (Limits::fewestpushes)
  first,    // the first answer is asked for, A* among the searches
  reverse,  // the backward search holds on the level (reverse.h)
  noreverse,  // it does not
};

// On one thread, for the first answer, A*'s share of the time: enough for
// the small levels, where its answer is the straightest, and little lost
// on the others (a fiftieth cost Microban more than a second a level,
// four times what the other searches took).
constexpr double kFirstAnswerOptimalShare = 0.005;

// A row's share of the time that the caller gives (Limits::optimalshare).
constexpr double kShareOfLimits = -1;

// A row of a thread's list.
struct Row {
  Strategy strategy;
  double share;  // of the time left when it starts
  Needs needs = Needs::nothing;
  // Runs out with macros: the same again without them, with the time left.
  bool plainafter = false;
  // A* after another search's solution, with the time left, to prove its
  // pushes the fewest or find fewer (A*'s first share may have been too short).
  bool proves = false;
};

// One thread: A* first with its share of the time, then the searches for
// any solution; where the fewest pushes are asked for, a solution found
// with time to spare sends A* back to work for the rest of it. (Taking turns
// on the core, a slice of time each, solved fewer: the backward search,
// which solves the most, then has less of the core.)
//
// After A*, where the backward search holds: the backward search with its
// pulls tried row by row on its bound alone for a short while (the fastest
// by positions a second, it solves the easy levels soonest), then the
// searches that solve the most in turn, each with a share that holds what
// it solves in a minute: the same with turns to the feature search's order
// (it solves the most of the hard levels), the feature search (with the
// corral deadlocks pruned, it solves in seconds some that the backward
// search misses), the backward search on its bound alone again (it solves
// some that the others miss), and a weighted search (which finds the easy
// solutions in few positions). Elsewhere only a short weighted search.
// Then the feature search with what is left. Each starts again with all
// the memory.
constexpr Row kOneThread[] = {
    {.strategy = kOptimal, .share = kShareOfLimits, .needs = Needs::fewest},
    {.strategy = kOptimal, .share = kFirstAnswerOptimalShare, .needs = Needs::first},
    {.strategy = kReverseBoundRows, .share = 0.1, .needs = Needs::reverse},
    {.strategy = kReverseRows, .share = 0.25, .needs = Needs::reverse},
    {.strategy = kFeature, .share = 0.33, .needs = Needs::reverse},
    {.strategy = kReverseBoundRows, .share = 0.35, .needs = Needs::reverse},
    {.strategy = kWeighted2, .share = 0.45, .needs = Needs::reverse},
    {.strategy = kWeighted2, .share = 0.1, .needs = Needs::noreverse},
    {.strategy = kFeature, .share = 1.0, .plainafter = true},
    {.strategy = kOptimal, .share = 1.0, .needs = Needs::fewest, .proves = true},
};

// Each worker of the rows marked `ranked` keeps, in the order they come,
// these parts of the memory limit, and each after them half as much as the
// one before, so that what a worker is sure of never shrinks as threads
// are added.
constexpr double kRanked = -1;
constexpr double kRankedReserves[] = {0.25, 3.0 / 16, 1.0 / 32};

// A worker of several threads.
struct WorkerRow {
  bool firstlist = false;  // runs the rows of kOneThread that are not A*
  Strategy strategy;       // else this search alone, with all the time
  Needs needs = Needs::nothing;
  bool plainafter = false;
  double reserve = kRanked;  // the part of the memory limit kept for it
};

// Several threads. The first worker runs what one thread runs after A*,
// with the same shares of the time, so that several threads find all that
// one does; it keeps three eighths of the memory (its backward search
// solves the most, and one that fills its part drops its worse open
// positions and goes on). A* has a thread of its own and an eighth, which
// holds all it can prove in a minute. The others each run one strategy
// the first never reaches, the most useful first: the backward search with
// its pulls tried from the player outwards, with turns to the feature
// search's order and then on its bound alone (each solves levels that the
// row-by-row order misses, given the room), then the forward searches.
// Threads beyond the table run greedy and weighted searches that break
// ties each in an order of its own. What no worker keeps, any worker may
// take; a worker's memory is given back whenever one of its searches ends,
// and what it keeps once it is done.
constexpr WorkerRow kSeveralThreads[] = {
    {.firstlist = true, .strategy = {}, .reserve = 0.375},
    {.strategy = kOptimal, .needs = Needs::optimal, .reserve = 0.125},
    {.strategy = kReverseOut, .needs = Needs::reverse},
    {.strategy = kReverseOutBound, .needs = Needs::reverse},
    {.strategy = kFeature, .plainafter = true},
    {.strategy = kWeighted2, .plainafter = true},
    {.strategy = kFeature3, .plainafter = true},
    {.strategy = kPacking, .plainafter = true},
    {.strategy = kGreedy, .plainafter = true},
    {.strategy = kWeighted3, .plainafter = true},
    {.strategy = kWeighted5, .plainafter = true},
};
// With two threads the first worker keeps this much, the other the rest.
constexpr double kFirstReserveOfTwo = 0.625;

// A strategy run alone (Limits::plan), by its name on the command line.
struct PlanRow {
  std::string_view name;
  Limits::Plan plan;
  Strategy strategy;
  bool plainafter;
};
constexpr PlanRow kPlans[] = {
    {"feature", Limits::Plan::feature, kFeature, true},
    {"weighted", Limits::Plan::weighted, kWeighted2, true},
    {"greedy", Limits::Plan::greedy, kGreedy, true},
    {"packing", Limits::Plan::packing, kPacking, true},
    {"reverse", Limits::Plan::reverse, kReverseOut, false},
    {"reverse-rows", Limits::Plan::reverserows, kReverseRows, false},
    {"reverse-bound", Limits::Plan::reversebound, kReverseOutBound, false},
    {"reverse-bound-rows", Limits::Plan::reverseboundrows, kReverseBoundRows, false},
    {"optimal", Limits::Plan::optimal, kOptimal, false},
};

void addstep(WorkerPlan& w, const Strategy& s, double share, bool plainafter) {
  w.steps.push_back({s, share});
  if (plainafter && s.macros) {
    Strategy plain = s;
    plain.macros = false;
    w.steps.push_back({plain, 1.0});
  }
}

// Whether a row's needs hold for this call.
struct Conditions {
  bool optimal, fewest, reverse;
  bool operator()(Needs n) const {
    switch (n) {
      case Needs::optimal: return optimal;
      case Needs::fewest: return optimal && fewest;
      case Needs::first: return optimal && !fewest;
      case Needs::reverse: return reverse;
      case Needs::noreverse: return !reverse;
      default: return true;
    }
  }
};

// The rows of kOneThread that hold, those of A* only with `withoptimal`.
WorkerPlan onethread(const Conditions& holds, const Limits& limits, bool withoptimal) {
  WorkerPlan w;
  for (const Row& row : kOneThread) {
    const bool optimal = row.strategy.order == Order::optimal;
    if (!holds(row.needs) || (optimal && !withoptimal)) continue;
    const double share =
        row.share == kShareOfLimits ? std::clamp(limits.optimalshare, 0.0, 1.0) : row.share;
    addstep(w, row.strategy, share, row.plainafter);
    if (row.proves) w.provesafter = true;
  }
  return w;
}

std::vector<WorkerPlan> severalthreads(const Conditions& holds, const Limits& limits, int threads) {
  std::vector<WorkerPlan> out;
  size_t ranked = 0;
  double reserve = kRankedReserves[0];
  auto add = [&](WorkerPlan w, double rowreserve) {
    if (threads == 2) w.reserve = out.empty() ? kFirstReserveOfTwo : 1 - kFirstReserveOfTwo;
    else if (rowreserve != kRanked) w.reserve = rowreserve;
    else {
      w.reserve = reserve;
      ++ranked;
      reserve = ranked < std::size(kRankedReserves) ? kRankedReserves[ranked] : reserve / 2;
    }
    out.push_back(std::move(w));
  };
  for (const WorkerRow& row : kSeveralThreads) {
    if (static_cast<int>(out.size()) >= threads) return out;
    if (!holds(row.needs)) continue;
    WorkerPlan w;
    if (row.firstlist) w = onethread(holds, limits, false);
    else addstep(w, row.strategy, 1.0, row.plainafter);
    add(std::move(w), row.reserve);
  }
  for (uint32_t seed = 1; static_cast<int>(out.size()) < threads; ++seed) {
    WorkerPlan w;
    const Strategy s{.order = seed % 2 ? Order::greedy : Order::weighted, .weight = 3,
                     .normalize = true, .seed = seed * 0x9E3779B9u, .macros = true};
    addstep(w, s, 1.0, true);
    add(std::move(w), kRanked);
  }
  return out;
}

}  // namespace

int threadcount(const Limits& limits) {
  const int threads = limits.threads > 0 ? limits.threads
                                         : static_cast<int>(std::thread::hardware_concurrency());
  const auto affordable = static_cast<int>(std::min<size_t>(256, limits.maxbytes / (8 * kThreadBytes)));
  return std::clamp(threads, 1, std::max(1, affordable));
}

bool planof(std::string_view name, Limits::Plan& plan) {
  if (name == "portfolio") return plan = Limits::Plan::portfolio, true;
  for (const PlanRow& row : kPlans)
    if (name == row.name) return plan = row.plan, true;
  return false;
}

std::vector<WorkerPlan> chooseworkers(const Board& board, const Limits& limits, int threads) {
  if (limits.plan != Limits::Plan::portfolio) {
    WorkerPlan w;
    for (const PlanRow& row : kPlans)
      if (row.plan == limits.plan) addstep(w, row.strategy, 1.0, row.plainafter);
    return {std::move(w)};
  }
  const Conditions holds{.optimal = !limits.any, .fewest = limits.fewestpushes,
                         .reverse = reverseholds(board, limits)};
  if (threads == 1) return {onethread(holds, limits, true)};
  return severalthreads(holds, limits, threads);
}

}  // namespace solver
