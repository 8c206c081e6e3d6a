// The game window's drawing: composing a frame (mode 1), revealing a whole
// level (mode 0), and a key press until its frame is composed, each also as
// a number of plain 600 x 500 frame copies.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "bench/framecopy.h"
#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "presentation/fieldcomposer.h"
#include "presentation/gamewindow.h"
#include "tests/presentation/fakes.h"
#include "tests/support/asciilevel.h"
#include "bench/windowbench.h"

namespace {

using namespace vardelo;

// 300 boxes, 100 box places and 500 open water cells over the board, every
// cell seen; the player in the middle.
void crowd(Level& l, GameState& s) {
  int cell = 0;
  auto next = [&cell](int16_t& x, int16_t& y) {
    x = static_cast<int16_t>(board::cellsize * (cell % board::columns));
    y = static_cast<int16_t>(board::cellsize * (cell / board::columns % board::rows));
    ++cell;
  };
  l.watercount = 500;
  for (int i = 1; i <= 500; ++i) next(l.waterx[i], l.watery[i]), l.wateropen[i] = true;
  l.boxplacecount = 100;
  for (int i = 1; i <= 100; ++i) next(l.boxplacex[i], l.boxplacey[i]);
  l.boxcount = 300;
  for (int i = 1; i <= 300; ++i) next(l.boxx[i], l.boxy[i]), l.boxactive[i] = true, l.boxstate[i] = i % 2;
  l.teleportcount = 2;
  next(l.teleportx[1], l.teleporty[1]);
  next(l.teleportx[2], l.teleporty[2]);
  l.playerx = 300, l.playery = 240;
  s.fieldshown = true;
  s.cellstate.fill(visibility::drawn);
}

// A composer over a level, and the window's copy of its frames.
struct Composing {
  SpriteSheet sheet;
  FieldComposer composer{sheet};
  Level level;
  GameState s;
  QImage window{board::width, board::height, QImage::Format_RGB32};
  FieldOptions o;

  // One composition, handed to the window as the game window takes it.
  void compose(uint8_t mode) {
    composer.screen(mode, level, s, o);
    window = composer.frame();
  }
};

void BM_ScreenCompose(benchmark::State& state) {
  Composing c;
  crowd(c.level, c.s);
  bench::FrameRatio ratio(state);
  for (auto _ : state) {
    ratio.time([&] { c.compose(1); });
    benchmark::DoNotOptimize(c.window.constBits());
  }
}
BENCHMARK(BM_ScreenCompose);

// The same with new water and box place frames at every composition, as on
// the clock ticks that advance them: nothing of the static layer is reused.
void BM_ScreenComposeNewFrames(benchmark::State& state) {
  Composing c;
  crowd(c.level, c.s);
  bench::FrameRatio ratio(state);
  int n = 0;
  for (auto _ : state) {
    ++n;
    c.composer.setframes(static_cast<uint8_t>(3 * (n % 10)), 0, static_cast<uint8_t>(n % 6));
    ratio.time([&] { c.compose(1); });
    benchmark::DoNotOptimize(c.window.constBits());
  }
}
BENCHMARK(BM_ScreenComposeNewFrames);

void BM_ScreenRevealWholeLevel(benchmark::State& state) {
  Composing c;
  c.s.fieldshown = true;
  // Every tile kind, the masked ones (doors and buttons) included.
  const uint8_t codes[] = {tile::floor,      tile::wall1,      tile::wall2,      tile::explosionmark,
                           tile::door1,      tile::door1open,  tile::door2,      tile::door2open,
                           tile::doorbutton, tile::wallbutton, tile::exit1,      tile::exit2,
                           tile::hole,       tile::floor,      tile::floor,      tile::wall1};
  for (int i = 0; i < board::cells; ++i) c.s.cellshown[i] = codes[i % 16];
  c.level.playerx = 300, c.level.playery = 240;
  bench::FrameRatio ratio(state);
  for (auto _ : state) {
    std::fill(c.s.cellstate.begin(), c.s.cellstate.begin() + board::cells, visibility::pending);
    ratio.time([&] { c.compose(0); });
    benchmark::DoNotOptimize(c.window.constBits());
  }
}
BENCHMARK(BM_ScreenRevealWholeLevel);

// A key press in the real window, from the key handler to the composed frame.
void BM_KeyPressToFrame(benchmark::State& state) {
  const ScratchFolder scratch("vardelo-screen-bench");
  const auto& root = scratch.path();
  std::filesystem::create_directories(root / "levels" / "custom");
  const std::vector<std::string> rows = windowbench::fullboardrows(false);
  testlevel::write(root / "levels" / "1.level", testlevel::frompicture(rows));
  {
    MixerLog log;
    GameWindowParts parts;
    parts.mixer = std::make_unique<FakeWaveMix>(log);
    FakeDialogs dialogs;
    parts.dialogs = &dialogs;
    parts.nativelanguage = "English";
    parts.preferences = QString::fromStdString((root / "preferences.ini").string());
    GameWindow window(root, std::move(parts));
    window.onquit = [] {};
    window.isactive = [] { return true; };
    window.onstarttimer = [&window] {
      createplayer(window.game().files, "Player");
      window.setEnabled(true);
      window.game().chooseplayer("Player", PlayerProfile{});
      window.resume();
    };
    if (!window.startup()) state.SkipWithError("the window did not start");
    window.startuptick();
    QCoreApplication::processEvents();
    bench::FrameRatio ratio(state);
    int n = 0;
    for (auto _ : state) {
      const int code = (n++ / 4) % 2 ? key::left : key::right;
      ratio.time([&] { window.deliverkey(code); });
      benchmark::DoNotOptimize(window.shownframe().constBits());
    }
  }
}
BENCHMARK(BM_KeyPressToFrame);

}  // namespace

int main(int argc, char** argv) { return windowbench::runbenchmarks(argc, argv); }
