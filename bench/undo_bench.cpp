// Steps back and forward at the end of a long attempt (3,000 moves, more
// than a hundred pushes, on a level as large as the board), in the real
// window (offscreen) and headless. A step back puts the
// state back from the attempt's snapshots; the whole replay from the start
// of the level, which a step back would cost without them, is measured too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <random>

#include "core/headlessgame.h"
#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "presentation/gamewindow.h"
#include "tests/presentation/fakes.h"
#include "tests/support/asciilevel.h"
#include "bench/windowbench.h"

namespace {

using namespace vardelo;

// A level as large as the board: 120 boxes among walls and water, a door
// with its button, no exit (so no walk ever solves it); with or without
// line of sight.
levelfile::LevelData longlevel(bool sight) {
  std::vector<std::string> rows(25, std::string(30, ' '));
  for (int c = 0; c < 30; ++c) rows[0][c] = rows[24][c] = '#';
  for (int r = 0; r < 25; ++r) rows[r][0] = rows[r][29] = '#';
  for (int r = 3; r < 22; r += 3)
    for (int c = 3; c < 27; c += 2) rows[r][c] = '$';
  for (int r = 2; r < 23; r += 5) rows[r][14] = '#', rows[r][15] = '~';
  rows[12][1] = '@';
  rows[1][1] = 'B';
  rows[1][28] = 'D';
  testlevel::Options o;
  o.sight = sight;
  o.doortargets = {{28, 1}};
  return testlevel::frompicture(rows, o);
}

// A walk of the arrow keys (and now and then Enter), the same every run,
// until the attempt has 3,000 moves.
template <typename Press>
bool playlong(Press&& press, const Game& game) {
  std::mt19937 random(28);
  const int keys[] = {key::left, key::right, key::up, key::down, key::left, key::right, key::up, key::down, key::enter};
  for (int n = 0; n < 200000 && game.state.moves < 3000; ++n) press(keys[random() % 9]);
  return game.state.moves >= 3000 && game.state.pushes > 100;
}

void stepping(benchmark::State& state, Game& game) {
  int64_t steps = 0;
  for (auto _ : state) {
    game.stepback();
    game.stepforward();
    steps += 2;
  }
  // Seconds a step, shown with its unit ("120u" is 120 microseconds).
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["moves"] = game.state.moves;
  state.counters["snapshot_kib"] = static_cast<double>(game.snapshots().memory()) / 1024.0;
}

struct Window {
  explicit Window(bool sight) {
    const auto& root = scratch.path();
    std::filesystem::create_directories(root / "levels" / "custom");
    testlevel::write(root / "levels" / "custom" / "long.level", longlevel(sight));
    testlevel::write(root / "levels" / "1.level", longlevel(false));
    GameWindowParts parts;
    parts.mixer = std::make_unique<FakeWaveMix>(log);
    parts.dialogs = &dialogs;
    parts.nativelanguage = "English";
    parts.preferences = QString::fromStdString((root / "preferences.ini").string());
    window = std::make_unique<GameWindow>(root, std::move(parts));
    window->onquit = [] {};
    window->isactive = [] { return true; };
    GameWindow* w = window.get();
    window->onstarttimer = [w] {
      createplayer(w->game().files, "Player");
      w->setEnabled(true);
      w->game().chooseplayer("Player", PlayerProfile{});
      w->resume();
    };
    ready = window->startup();
    window->startuptick();
    QCoreApplication::processEvents();
    Game& g = window->game();
    g.state.levelno = 0;
    g.loadlevel("custom\\long");
    QCoreApplication::processEvents();
    ready = ready && playlong([w](int code) { w->deliverkey(code); }, g);
  }
  ScratchFolder scratch{"vardelo-undo-bench"};
  MixerLog log;
  FakeDialogs dialogs;
  std::unique_ptr<GameWindow> window;
  bool ready = false;
};

void WindowStepAt3000Moves(benchmark::State& state) {
  Window w(state.range(0) != 0);
  if (!w.ready) return state.SkipWithError("the long attempt could not be played");
  stepping(state, w.window->game());
}
BENCHMARK(WindowStepAt3000Moves)->ArgName("sight")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void HeadlessStepAt3000Moves(benchmark::State& state) {
  HeadlessGame headless("vardelo-undo-bench");
  testlevel::write(headless.customfile("long"), longlevel(state.range(0) != 0));
  headless.loadcustom("long");
  Game& g = headless.game();
  if (!playlong([&](int code) { headless.press(code); headless.view.sounds.clear(); }, g))
    return state.SkipWithError("the long attempt could not be played");
  stepping(state, g);
}
BENCHMARK(HeadlessStepAt3000Moves)->ArgName("sight")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What every step back cost before the snapshots: the level loaded again
// and the whole record played on it, in the window.
void WindowReplayFromStartAt3000Moves(benchmark::State& state) {
  Window w(state.range(0) != 0);
  if (!w.ready) return state.SkipWithError("the long attempt could not be played");
  Game& g = w.window->game();
  const std::string record = g.state.moverecord;
  for (auto _ : state) g.replay(record);
}
BENCHMARK(WindowReplayFromStartAt3000Moves)->ArgName("sight")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return windowbench::runbenchmarks(argc, argv); }
