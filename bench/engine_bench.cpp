// The engine headless: a key press, line of sight, loading, replay speed.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/framecopy.h"
#include "core/headlessgame.h"
#include "tests/support/asciilevel.h"

namespace {

namespace board = levelfile::board;
constexpr int kCell = board::cellsize;

// A field walled round with 300 boxes in the inner rows and a corridor for
// the player, line of sight on.
levelfile::LevelData crowded(bool sight) {
  std::vector<std::string> rows(25, std::string(30, ' '));
  for (int c = 0; c < 30; ++c) rows[0][c] = rows[24][c] = '#';
  for (int r = 0; r < 25; ++r) rows[r][0] = rows[r][29] = '#';
  int boxes = 0;
  for (int r = 3; r < 23 && boxes < 300; r += 1)
    for (int c = 2; c < 28 && boxes < 300; c += 2)
      if (r % 2 == 1) rows[r][c] = '$', ++boxes;
  for (int c = 1; c < 29; ++c) rows[1][c] = ' ';
  rows[1][2] = '@';
  for (int r = 2; r < 23; r += 4) rows[r][1] = '.';
  testlevel::Options o;
  o.sight = sight;
  auto level = testlevel::frompicture(rows, o);
  // Fill up to 300 boxes on the free cells of the even rows.
  for (int r = 4; r < 23 && level.boxes.size() < 300; r += 2)
    for (int c = 3; c < 28 && level.boxes.size() < 300; c += 2)
      level.boxes.push_back({static_cast<int16_t>(c * kCell), static_cast<int16_t>(r * kCell)});
  return level;
}

levelfile::LevelData fullcapacity() {
  using levelfile::Capacity;
  levelfile::LevelData l;
  l.levelname = "Full";
  int cell = 0;
  auto next = [&] {
    levelfile::Point p{static_cast<int16_t>(kCell * (cell % board::columns)),
                       static_cast<int16_t>(kCell * (cell / board::columns % board::rows))};
    ++cell;
    return p;
  };
  for (int i = 0; i < Capacity::walls; ++i) l.walls.push_back({1, next()});
  for (int i = 0; i < Capacity::water; ++i) l.water.push_back(next());
  for (int i = 0; i < Capacity::boxes; ++i) l.boxes.push_back(next());
  for (int i = 0; i < Capacity::boxplaces; ++i) l.boxplaces.push_back(next());
  for (int i = 0; i < Capacity::holes; ++i) l.holes.push_back(next());
  for (int i = 0; i < Capacity::doorbuttons; ++i) l.doorbuttons.push_back({next(), {1, 1}});
  for (int i = 0; i < Capacity::wallbuttons; ++i) l.wallbuttons.push_back({next(), {2, 2}});
  for (int i = 0; i < Capacity::teleports; ++i) l.teleports.push_back(next());
  for (int i = 0; i < Capacity::exits; ++i) l.exits.push_back({2, next()});
  for (int i = 0; i < Capacity::texts; ++i) l.texts.push_back({10, "255", "A text", next()});
  for (int i = 0; i < Capacity::doors; ++i) l.doors.push_back({1, next()});
  l.player = {20, 20};
  return l;
}

struct Bench {
  explicit Bench(const levelfile::LevelData& level) {
    testlevel::write(headless.customfile("b"), level);
    load();
  }
  // The load as measured: the use key it posts is dropped, not played.
  void load() {
    game.state.levelno = vardelo::kCustomLevel;
    game.loadlevel("custom\\b");
    view.posted.clear();
  }
  vardelo::HeadlessGame headless{"vardelo-bench"};
  vardelo::Game& game = headless.game();
  vardelo::RecordingView& view = headless.view;
};

void KeyPress300BoxesSightOn(benchmark::State& state) {
  Bench b(crowded(true));
  bench::FrameRatio ratio(state);
  int k = 0;
  for (auto _ : state) {
    const int code = (k++ / 20) % 2 ? vardelo::key::left : vardelo::key::right;
    ratio.time([&] { b.game.keypress(code); });
    b.view.sounds.clear();
  }
}
BENCHMARK(KeyPress300BoxesSightOn);

void SightFromScratchOpenField(benchmark::State& state) {
  std::vector<std::string> rows(25, std::string(30, ' '));
  rows[12][15] = '@';
  testlevel::Options o;
  o.sight = true;
  Bench b(testlevel::frompicture(rows, o));
  bench::FrameRatio ratio(state);
  for (auto _ : state) {
    b.game.state.cellstate.fill(vardelo::visibility::unseen);
    ratio.time([&] { b.game.sight(); });
  }
}
BENCHMARK(SightFromScratchOpenField);

void LoadFullCapacityLevel(benchmark::State& state) {
  Bench b(fullcapacity());
  bench::FrameRatio ratio(state);
  for (auto _ : state) ratio.time([&] { b.load(); });
}
BENCHMARK(LoadFullCapacityLevel);

void HeadlessReplay(benchmark::State& state) {
  Bench b(crowded(false));
  const std::string keys = "666666666666666666666666644444444444444444444444442828";
  int64_t presses = 0;
  for (auto _ : state) {
    for (char c : keys) b.game.keypress(vardelo::solutionkey(c));
    presses += static_cast<int64_t>(keys.size());
    b.view.sounds.clear();
  }
  state.counters["keys_per_second"] = benchmark::Counter(static_cast<double>(presses), benchmark::Counter::kIsRate);
}
BENCHMARK(HeadlessReplay);

}  // namespace

BENCHMARK_MAIN();
