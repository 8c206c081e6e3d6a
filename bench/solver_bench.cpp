// The solver's speed: positions expanded per second, and the time to solve
// levels of rising difficulty, plain and with each special tile.
#include <benchmark/benchmark.h>

#include "solver/board.h"
#include "solver/search.h"
#include "tests/support/asciilevel.h"

namespace {

struct BenchLevel {
  const char* name;
  std::vector<std::string> picture;
  testlevel::Options options;
};

testlevel::Options with(int holes, std::vector<std::pair<int, int>> doors,
                        std::vector<std::pair<int, int>> walls) {
  testlevel::Options o;
  o.holestofill = holes;
  o.doortargets = std::move(doors);
  o.walltargets = std::move(walls);
  return o;
}

const BenchLevel kLevels[] = {
    {"plain1", {"#######", "#@$ . #", "#    E#", "#######"}, {}},
    {"plain3",
     {"########", "#@ #   #", "# $$ . #", "#  # $ #", "##.  . #", "##  E  #", "########"}, {}},
    {"plain6",
     {"##########", "#@       #", "# $ $ $  #", "#        #", "# $ $ $  #", "# ...... #",
      "#       E#", "##########"},
     {}},
    {"plain6medium",
     {"###########", "#    #    #", "# $$ # $$ #", "#  @   .. #", "# $  #  ..#", "#  $ #  ..#",
      "##   #  E #", "###########"},
     {}},
    {"plain10",
     {"##############", "#@           #", "# $$$$$$$$$$ #", "#            #", "# .......... #",
      "#           E#", "##############"},
     {}},
    {"water",
     {"##########", "#@ $  ~  #", "#  $ .~  #", "# $  .~ E#", "#     ~  #", "##########"}, {}},
    {"holes",
     {"##########", "#@       #", "#  $  $  #", "#  $ #   #", "#    o $ #", "# .      #",
      "#       E#", "##########"},
     with(3, {}, {})},
    {"doorsandwalls",
     {"###########", "#@ $ B#  .#", "#  $  D $ #", "# W  ##  .#", "#    #   E#", "###########"},
     with(0, {{6, 2}}, {{5, 1}})},
    {"teleports",
     {"###########", "#@ $ T#T  #", "#  $  #  .#", "#     # $ #", "#T   .#T E#", "###########"},
     {}},
};

solver::Board boardof(const BenchLevel& level) {
  auto data = testlevel::frompicture(level.picture, level.options);
  data = testlevel::inpixels(data);
  std::string why;
  return *solver::makeboard(data, why);
}

// One search per strategy: A* first on one thread (fewest pushes), the
// weighted best-first search alone (any solution), the portfolio on four
// threads. Besides the time: positions expanded per second and the bytes
// each stored position took, queue and table together.
void run(benchmark::State& state, const solver::Limits& limits) {
  const BenchLevel& level = kLevels[state.range(0)];
  const solver::Board board = boardof(level);
  uint64_t nodes = 0;
  solver::SearchResult r;
  for (auto _ : state) {
    r = solver::search(board, limits);
    nodes += r.nodes;
  }
  state.SetLabel(std::string(level.name) + " " + solver::outcomename(r.outcome) + " pushes " +
                 std::to_string(r.pushes) + " moves " + std::to_string(r.moves) +
                 (r.fewestpushes ? " fewest" : ""));
  state.counters["nodes"] = static_cast<double>(r.nodes);
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["B/position"] = r.perposition;
}

// Two minutes a level; `threads` searches side by side.
solver::Limits limitsfor(int threads, bool any) {
  solver::Limits limits;
  limits.seconds = 120;
  limits.threads = threads;
  limits.any = any;
  limits.fewestpushes = !any;
  return limits;
}

void BM_AStar(benchmark::State& state) { run(state, limitsfor(1, false)); }
void BM_Any(benchmark::State& state) { run(state, limitsfor(1, true)); }
void BM_Portfolio(benchmark::State& state) { run(state, limitsfor(4, false)); }
BENCHMARK(BM_AStar)->DenseRange(0, std::size(kLevels) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Any)->DenseRange(0, std::size(kLevels) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Portfolio)->DenseRange(0, std::size(kLevels) - 1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
