// levelsrc-shot: the opening view of levels as the game window composes
// it, saved as pictures, for looking over made levels.
//
//   levelsrc-shot OUTDIR LEVELFILE...     OUTDIR/STEM.png for each level
#include <QGuiApplication>
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/headlessgame.h"
#include "presentation/fieldcomposer.h"
#include "presentation/spritesheet.h"

namespace fs = std::filesystem;

namespace {

// The recording view with the window's field composition behind it.
class ShotView : public vardelo::RecordingView {
 public:
  explicit ShotView(const vardelo::SpriteSheet& sheet) : composer(sheet) {}
  void screen(uint8_t mode) override {
    vardelo::Game* game = attached();
    if (game && game->state.fieldshown) composer.screen(mode, game->level, game->state, {});
  }
  void clearstatic() override { composer.clearstatic(); }
  void stamp(vardelo::Stamp what, int x, int y, uint8_t style) override { composer.stamp(what, x, y, style); }
  void drawtexts() override {
    if (attached()) composer.drawtexts(attached()->level);
  }
  void setframes(uint8_t w, uint8_t t, uint8_t b) override { composer.setframes(w, t, b); }
  vardelo::FieldComposer composer;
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
    auto owned = std::make_unique<ShotView>(sheet);
    ShotView& view = *owned;
    vardelo::HeadlessGame headless(std::move(owned), "levelsrc-shot");
    if (!headless.ready()) return 1;
    std::error_code ec;
    headless.addcustom(file, "shot", ec);
    headless.game().state.playername = "shot";
    headless.loadcustom("shot");
    view.screen(1);
    const fs::path out = outdir / (file.stem().string() + ".png");
    if (!headless.game().state.fieldshown ||
        !view.composer.frame().save(QString::fromStdString(out.string()))) {
      std::cerr << file << ": not shown\n";
      status = 1;
    }
  }
  return status;
}
