// The cost of help when stuck: judging the boxes of a position (done after
// every step in the window) and finding a hint from halfway through the
// hardest shipped level, each also as a ratio to one frame copy.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/framecopy.h"
#include "core/headlessgame.h"
#include "solver/deadboxes.h"
#include "presentation/deadendlimits.h"
#include "solver/hint.h"

namespace {

const std::filesystem::path kLevels = LEVELS_DIR;
const std::filesystem::path kSolutions = SOLUTIONS_DIR;

// Level `n` played along its stored solution for `share` of its keys.
struct Position {
  vardelo::HeadlessGame headless{"hint-bench"};
  Position(int n, double share) {
    std::ifstream in(kSolutions / (std::to_string(n) + ".keys"));
    std::string keys;
    std::getline(in, keys);
    std::error_code ec;
    headless.addcustom(kLevels / (std::to_string(n) + ".level"), "b", ec);
    headless.loadcustom("b");
    headless.playsolution(keys.substr(0, static_cast<size_t>(keys.size() * share)));
  }
};

void BM_DeadBoxesAfterAStep(benchmark::State& state) {
  Position p(static_cast<int>(state.range(0)), 0.5);
  const auto& g = p.headless.game();
  bench::FrameRatio ratio(state);
  for (auto _ : state) ratio.time([&] { benchmark::DoNotOptimize(solver::finddeadboxes(g.level, g.state)); });
}
BENCHMARK(BM_DeadBoxesAfterAStep)->Arg(1)->Arg(66)->Arg(120)->Unit(benchmark::kMicrosecond);

void BM_HintFromHalfway(benchmark::State& state) {
  Position p(120, 0.5);
  const auto& g = p.headless.game();
  solver::Limits limits;
  limits.seconds = 10;
  bench::FrameRatio ratio(state);
  for (auto _ : state) ratio.time([&] { benchmark::DoNotOptimize(solver::findhint(g.level, g.state, limits)); });
}
BENCHMARK(BM_HintFromHalfway)->Unit(benchmark::kMillisecond)->UseRealTime();

// The look ahead after a push, at its budget: from halfway through a level
// (solvable: the budget runs out or a solution is found) and from a lost
// position of level 11 (the proof).
void BM_DeadEndLookAfterAPush(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<Position> p = std::make_unique<Position>(n, 0.5);
  if (n == 11) {
    p = std::make_unique<Position>(n, 0.0);
    // Left, left, down, down, right and the push up that loses it.
    for (int code : {vardelo::key::left, vardelo::key::left, vardelo::key::down, vardelo::key::down,
                     vardelo::key::right, vardelo::key::up})
      p->headless.press(code);
  }
  const auto& g = p->headless.game();
  const solver::Limits limits = vardelo::deadendlimits();
  int lost = 0;
  for (auto _ : state) lost += solver::findhint(g.level, g.state, limits).outcome == solver::Outcome::unsolvable;
  state.counters["proven_lost"] = lost > 0;
  // The real time includes the waits of the search's own thread; the CPU
  // time is what a look costs.
}
BENCHMARK(BM_DeadEndLookAfterAPush)->Arg(11)->Arg(66)->Arg(120)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
