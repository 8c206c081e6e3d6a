// levelsrc-shot: the opening view of levels as the game window composes
// it, saved as pictures, for looking over made levels.
//
//   levelsrc-shot OUTDIR LEVELFILE...     OUTDIR/STEM.png for each level
#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "core/game.h"
#include "core/highscores.h"
#include "core/recordingview.h"
#include "presentation/fieldcomposer.h"
#include "presentation/spritesheet.h"

namespace fs = std::filesystem;

namespace {

// The recording view with the window's field composition behind it.
class ShotView : public vardelo::RecordingView {
 public:
  explicit ShotView(const vardelo::SpriteSheet& sheet) : composer(sheet) {}
  void screen(uint8_t mode) override {
    if (game_ && game_->state.fieldshown) composer.screen(mode, game_->level, game_->state, {});
  }
  void clearstatic() override { composer.clearstatic(); }
  void stamp(vardelo::Stamp what, int x, int y, uint8_t style) override { composer.stamp(what, x, y, style); }
  void drawtexts() override {
    if (game_) composer.drawtexts(game_->level);
  }
  void setframes(uint8_t w, uint8_t t, uint8_t b) override { composer.setframes(w, t, b); }
  void watch(vardelo::Game& game) {
    game_ = &game;
    attach(game);
  }
  vardelo::FieldComposer composer;

 private:
  vardelo::Game* game_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return std::cerr << "usage: levelsrc-shot OUTDIR LEVELFILE...\n", 2;
  QGuiApplication app(argc, argv);
  vardelo::SpriteSheet sheet;
  const fs::path outdir = argv[1];
  fs::create_directories(outdir);
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    const fs::path file = argv[i];
    std::string pattern = (fs::temp_directory_path() / "levelsrc-shot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const fs::path root(pattern);
    fs::create_directories(root / "levels" / "custom");
    std::error_code ec;
    fs::copy_file(file, root / "levels" / "custom" / "shot.level", ec);
    ShotView view(sheet);
    vardelo::ManualClock clock;
    vardelo::Game game(view, clock, root);
    view.watch(game);
    vardelo::createhighscores(game.files);
    game.runcompletion = false;
    game.state.playername = "shot";
    game.state.levelno = vardelo::kCustomLevel;
    game.loadlevel("custom\\shot");
    view.deliverposted(game);
    view.screen(1);
    const auto& composer = view.composer;
    const fs::path out = outdir / (file.stem().string() + ".png");
    if (!game.state.fieldshown || !composer.frame().save(QString::fromStdString(out.string()))) {
      std::cerr << file << ": not shown\n";
      status = 1;
    }
    fs::remove_all(root, ec);
  }
  return status;
}
