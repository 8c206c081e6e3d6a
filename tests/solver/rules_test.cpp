// The solver's own model of the rules against the engine: the same keys on
// the same level must leave the player, the boxes, the holes and every code
// of the sight grid the same, key after key.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/headlessgame.h"
#include "solver/board.h"
#include "solver/rules.h"
#include "tests/solver/solverfixture.h"

namespace {

struct Mixed {
  const char* name;
  std::vector<std::string> picture;
  testlevel::Options options;
  // Extra objects laid over others, which pictures cannot show.
  void (*overlay)(levelfile::LevelData&);
};

void PrintTo(const Mixed& m, std::ostream* os) { *os << m.name; }

void nooverlay(levelfile::LevelData&) {}
void quirks(levelfile::LevelData& l) {
  l.boxes.push_back(l.holes[0]);            // a box standing in a hole
  l.boxes.push_back(l.exits[0].pos);        // a box on an exit
  l.boxes.push_back(l.water[0]);            // a box on water
  l.walls.push_back({1, l.water[1]});       // water under a wall a button removes
  l.wallbuttons.push_back({l.player, {static_cast<int16_t>(l.water[1].x / 20),
                                      static_cast<int16_t>(l.water[1].y / 20)}});
}

testlevel::Options everything() {
  testlevel::Options o;
  o.doortargets = {{4, 4}};
  o.walltargets = {{6, 2}};
  o.holestofill = 1;
  return o;
}

const Mixed kLevels[] = {
    {"EveryTile",
     {"############",
      "#@ $ ~ o  T#",
      "# $. W#$ B #",
      "#  $ ~~ $  #",
      "#T  D  .  E#",
      "############"},
     everything(), nooverlay},
    {"Overlaps",
     {"############",
      "#@ $ ~ o  T#",
      "# $. W#$ B #",
      "# ~$ ~~ $  #",
      "#T  D  .  E#",
      "############"},
     everything(), quirks},
    // No wall on the top or the left: the walks reach the strip beside the
    // field and knock against the end of the sight grid.
    {"OpenEdges",
     {"@ $ ~ o  T#",
      " $. W#$ B #",
      "  $ ~~ $  #",
      "T  D  .  E#",
      "###########"},
     [] {
       auto o = everything();
       o.doortargets = {{3, 3}};
       o.walltargets = {{5, 1}};
       return o;
     }(),
     nooverlay},
};

class RulesMatchEngine : public SolverFolder, public ::testing::WithParamInterface<Mixed> {};

TEST_P(RulesMatchEngine, RandomKeys) {
  auto data = testlevel::frompicture(GetParam().picture, GetParam().options);
  GetParam().overlay(data);
  const auto level = write(data, "m");
  // The solver reads targets in pixels, as the game does.
  data = testlevel::inpixels(data);
  std::string why;
  const auto board = solver::makeboard(data, why);
  ASSERT_TRUE(board) << why;

  // What the walks got up to, so that the comparison is known to cover the
  // special tiles and not only plain steps.
  int pushes = 0, sunk = 0, holes = 0, pressed = 0, teleported = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    vardelo::HeadlessGame headless("vardelo-rules");
    std::error_code ec;
    ASSERT_TRUE(headless.addcustom(level, "m", ec)) << ec.message();
    ASSERT_TRUE(headless.loadcustom("m"));
    vardelo::Game* const game = &headless.game();
    solver::Position p = board->start;
    solver::use(*board, p);

    std::mt19937 random(seed);
    const char keys[] = "24685";
    std::string played;
    bool solved = false;
    for (int k = 0; k < 150; ++k) {
      const char key = keys[random() % 5];
      played += key;
      game->keypress(vardelo::solutionkey(key));
      if (key == '5') {
        const auto before = p;
        solver::use(*board, p);
        pressed += p.buttons != before.buttons;
        teleported += p.player != before.player;
      } else {
        const int dir = std::string("4628").find(key);
        solved = solver::step(*board, p, dir).solved || solved;
      }
      const auto& l = game->level;
      ASSERT_EQ(p.player, solver::cellat(l.playerx / 20, l.playery / 20)) << played;
      solver::Bits<solver::kWords> boxes;
      for (int i = 1; i <= l.boxcount; ++i)
        if (l.boxactive[i] && l.boxstate[i] != 2) boxes.set(solver::cellat(l.boxx[i] / 20, l.boxy[i] / 20));
      ASSERT_EQ(p.boxes.w, boxes.w) << played;
      ASSERT_EQ(p.holesfilled, game->state.holesfilled) << played;
      ASSERT_EQ(solved, game->solved) << played;
      for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 30; ++col) {
          const uint8_t engine = game->state.sightmap.at(col * 20 + 10, row * 20 + 10);
          const uint8_t model = solver::codeat(*board, p, solver::cellat(col, row));
          // 0 and 255 are both floor.
          ASSERT_EQ(engine == 255 ? 0 : engine, model == 255 ? 0 : model)
              << "cell " << col << "," << row << " after " << played;
        }
    }
    pushes += game->state.pushes;
    holes += game->state.holesfilled;
    for (int i = 1; i <= game->level.watercount; ++i) sunk += !game->level.wateropen[i];
  }
  EXPECT_GT(pushes, 0);
  EXPECT_GT(sunk, 0);
  EXPECT_GT(holes, 0);
  EXPECT_GT(pressed, 0);
  EXPECT_GT(teleported, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, RulesMatchEngine, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
