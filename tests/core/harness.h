#pragma once
// A game on a scratch data folder with a recording view and a manual clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/game.h"
#include "core/highscores.h"
#include "core/playerfile.h"
#include "core/recordingview.h"
#include "tests/support/asciilevel.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vardelo-core-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "levels" / "custom");
    game = std::make_unique<vardelo::Game>(view, clock, root);
    view.attach(*game);
    vardelo::createhighscores(game->files);
    game->state.playername = "Tester";
    vardelo::createplayer(game->files, "Tester");
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Writes the picture as custom level `stem` and loads it, delivering the
  // use key that loading posts.
  void custom(const std::vector<std::string>& picture, const testlevel::Options& o = {},
              const std::string& stem = "t") {
    testlevel::write(root / "levels" / "custom" / (stem + ".level"),
                     testlevel::fromPicture(picture, o));
    game->state.levelno = 0;
    game->state.moverecord.clear();
    game->solved = false;
    game->loadlevel("custom\\" + stem);
    view.deliverposted(*game);
  }
  // Loads custom level `stem` again as it is on disk.
  void reload(const std::string& stem) {
    game->state.levelno = 0;
    game->state.moverecord.clear();
    game->loadlevel("custom\\" + stem);
    view.deliverposted(*game);
  }
  void numbered(int n, const std::vector<std::string>& picture, const testlevel::Options& o = {}) {
    testlevel::write(root / "levels" / (std::to_string(n) + ".level"),
                     testlevel::fromPicture(picture, o));
  }
  void play(int n) {
    game->state.levelno = static_cast<uint8_t>(n);
    game->loadlevel(std::to_string(n));
    view.deliverposted(*game);
  }

  // Keys as vardelo-cli play takes them: 2 4 6 8 5 digits, u d l r arrows,
  // e Enter, z Undo (when enabled), R Retry.
  void send(const std::string& keys) {
    using namespace vardelo::key;
    for (char c : keys) {
      switch (c) {
        case 'u': game->keypress(up); break;
        case 'd': game->keypress(down); break;
        case 'l': game->keypress(left); break;
        case 'r': game->keypress(right); break;
        case 'e': game->keypress(enter); break;
        case 'z':
          if (view.enabled(vardelo::Button::undo)) game->undoclick();
          break;
        case 'R': game->retryclick(); break;
        default: game->keypress(digit2 + (c - '2')); break;
      }
      view.deliverposted(*game);
    }
  }

  std::pair<int, int> player() const { return {game->level.playerx / 20, game->level.playery / 20}; }
  std::pair<int, int> box(int i) const { return {game->level.boxx[i] / 20, game->level.boxy[i] / 20}; }
  uint8_t at(int col, int row) const { return game->state.losmap.at(col * 20 + 10, row * 20 + 10); }
  uint8_t seen(int col, int row) const { return game->state.cellstate[col + 30 * row]; }

  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path root;
  vardelo::RecordingView view;
  vardelo::ManualClock clock;
  std::unique_ptr<vardelo::Game> game;
};
