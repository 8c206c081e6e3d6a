// Steps back and forward at the end of a long attempt: a shipped level
// played by its stored solution up to its last few steps (about 3,000
// moves), in the real window (offscreen) and headless. A step back puts the
// state back from the attempt's snapshots; the whole replay from the start
// of the level, which a step back would cost without them, is measured too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/headlessgame.h"
#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "presentation/gamewindow.h"
#include "tests/presentation/fakes.h"

namespace {

using namespace vardelo;

std::string readkeys(int level) {
  std::ifstream in(std::filesystem::path(SOLUTIONS_DIR) / (std::to_string(level) + ".keys"));
  std::stringstream s;
  s << in.rdbuf();
  std::string keys;
  for (char c : s.str())
    if (solutionkey(c) != 0) keys += c;
  return keys;
}

int typed(char digit) {
  switch (digit) {
    case '2': return key::down;
    case '4': return key::left;
    case '6': return key::right;
    case '8': return key::up;
    default: return key::enter;
  }
}

// The level's solution typed but for its last steps.
template <typename Press>
bool playlong(int level, Press&& press, const Game& game) {
  const std::string keys = readkeys(level);
  if (keys.size() < 100) return false;
  for (size_t i = 0; i + 10 < keys.size(); ++i) press(typed(keys[i]));
  return game.state.moves > 2000;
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
  explicit Window(int level) {
    const auto& root = scratch.path();
    std::filesystem::create_directories(root / "levels" / "custom");
    std::filesystem::copy_file(std::filesystem::path(LEVELS_DIR) / (std::to_string(level) + ".level"),
                               root / "levels" / "custom" / "long.level");
    std::filesystem::copy_file(std::filesystem::path(LEVELS_DIR) / "1.level", root / "levels" / "1.level");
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
    ready = ready && playlong(level, [w](int code) { w->deliverkey(code); }, g);
  }
  ScratchFolder scratch{"vardelo-undo-bench"};
  MixerLog log;
  FakeDialogs dialogs;
  std::unique_ptr<GameWindow> window;
  bool ready = false;
};

void WindowStepAt3000Moves(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  if (!w.ready) return state.SkipWithError("the long attempt could not be played");
  stepping(state, w.window->game());
}
BENCHMARK(WindowStepAt3000Moves)->Arg(115)->Arg(118)->Unit(benchmark::kMillisecond);

void HeadlessStepAt3000Moves(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  HeadlessGame headless("vardelo-undo-bench");
  std::error_code error;
  headless.addcustom(std::filesystem::path(LEVELS_DIR) / (std::to_string(level) + ".level"), "long", error);
  headless.loadcustom("long");
  Game& g = headless.game();
  if (!playlong(level, [&](int code) { headless.press(code); headless.view.sounds.clear(); }, g))
    return state.SkipWithError("the long attempt could not be played");
  stepping(state, g);
}
BENCHMARK(HeadlessStepAt3000Moves)->Arg(115)->Arg(118)->Unit(benchmark::kMillisecond);

// What every step back cost before the snapshots: the level loaded again
// and the whole record played on it, in the window.
void WindowReplayFromStartAt3000Moves(benchmark::State& state) {
  Window w(static_cast<int>(state.range(0)));
  if (!w.ready) return state.SkipWithError("the long attempt could not be played");
  Game& g = w.window->game();
  const std::string record = g.state.moverecord;
  for (auto _ : state) g.replay(record);
}
BENCHMARK(WindowReplayFromStartAt3000Moves)->Arg(115)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
