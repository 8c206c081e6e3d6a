#pragma once
// A game on a scratch data folder with a recording view and a manual clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/headlessgame.h"
#include "core/playerfile.h"
#include "tests/support/asciilevel.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.ready());
    // The rules are tested with the completion of a solved level included.
    game->runcompletion = true;
    game->state.playername = "Tester";
    vardelo::createplayer(game->files, "Tester");
  }

  // Writes the picture as custom level `stem` and loads it, delivering the
  // use key that loading posts.
  void custom(const std::vector<std::string>& picture, const testlevel::Options& o = {},
              const std::string& stem = "t") {
    testlevel::write(headless.customfile(stem), testlevel::frompicture(picture, o));
    game->solved = false;
    reload(stem);
  }
  // Loads custom level `stem` again as it is on disk.
  void reload(const std::string& stem) {
    game->state.moverecord.clear();
    headless.loadcustom(stem);
  }
  void numbered(int n, const std::vector<std::string>& picture, const testlevel::Options& o = {}) {
    testlevel::write(root / "levels" / (std::to_string(n) + ".level"),
                     testlevel::frompicture(picture, o));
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
        case 'u': headless.press(up); break;
        case 'd': headless.press(down); break;
        case 'l': headless.press(left); break;
        case 'r': headless.press(right); break;
        case 'e': headless.press(enter); break;
        case 'z':
          if (view.enabled(vardelo::Button::undo)) game->undoclick();
          view.deliverposted(*game);
          break;
        case 'R':
          game->retryclick();
          view.deliverposted(*game);
          break;
        default: headless.press(vardelo::solutionkey(c)); break;
      }
    }
  }

  static constexpr int kCell = vardelo::board::cellsize, kHalf = vardelo::board::halfcell;
  std::pair<int, int> player() const { return {game->level.playerx / kCell, game->level.playery / kCell}; }
  std::pair<int, int> box(int i) const { return {game->level.boxx[i] / kCell, game->level.boxy[i] / kCell}; }
  uint8_t at(int col, int row) const { return game->state.sightmap.at(col * kCell + kHalf, row * kCell + kHalf); }
  uint8_t seen(int col, int row) const { return game->state.cellstate[col + 30 * row]; }

  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  vardelo::HeadlessGame headless{"vardelo-core"};
  const std::filesystem::path root = headless.folder();
  vardelo::RecordingView& view = headless.view;
  vardelo::ManualClock& clock = headless.clock;
  vardelo::Game* const game = &headless.game();
};
