// The packing order and the feature-space search: the order fills a room
// from its far end, and the search alone finds solutions that the engine
// accepts on levels of every special tile, and never calls them fewest.
#include <gtest/gtest.h>

#include <random>

#include "solver/board.h"
#include "solver/featuresearch.h"
#include "solver/packing.h"
#include "solver/proof.h"
#include "solver/rules.h"
#include "solver/search.h"
#include "tests/solver/solverfixture.h"
#include "tests/solver/boards.h"

namespace {

using solver::Outcome;
using Picture = std::vector<std::string>;


std::vector<std::pair<int, int>> cellsof(const std::vector<int>& order) {
  std::vector<std::pair<int, int>> out;
  for (int c : order) out.emplace_back(solver::colof(c), solver::rowof(c));
  return out;
}

TEST(PackingOrder, FillsADeadEndFromItsFarEnd) {
  // Three places at the closed end of a corridor, and one in the open room:
  // the corridor fills from its far end, the open place can go at any time
  // and so leaves first in the backward analysis, being filled last.
  const auto b = boardof({"##########",
                          "#...  ####",
                          "#####    #",
                          "#  $$$ $ #",
                          "#@    .  #",
                          "########E#"});
  using Cells = std::vector<std::pair<int, int>>;
  const auto order = cellsof(solver::packingorder(b));
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(Cells(order.begin(), order.begin() + 3), (Cells{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(order[3], (std::pair{6, 4}));
}

TEST(PackingOrder, ARoomFillsFromTheFarWall) {
  // A room of 2 x 2 places open to the east: the column at the far wall
  // first, each column from the end the player reaches last.
  const auto b = boardof({"#########",
                          "#..     #",
                          "#..     #",
                          "####$$$$#",
                          "#@      #",
                          "#######E#"});
  using Cells = std::vector<std::pair<int, int>>;
  EXPECT_EQ(cellsof(solver::packingorder(b)), (Cells{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
}

TEST(PackingOrder, NoneWhereMoreThanBoxesChange) {
  // Water changes as boxes sink: the order of the places means nothing.
  EXPECT_TRUE(solver::packingorder(boardof({"########",
                                            "#@$~$ .#",
                                            "#     E#",
                                            "########"})).empty());
}

TEST(FeatureSpace, CountsPackedPlacesAndRegions) {
  const auto b = boardof({"#######",
                          "#..   #",
                          "#   $ #",
                          "#@ $  #",
                          "#    E#",
                          "#######"});
  solver::FeatureSpace space(b);
  ASSERT_EQ(space.order().size(), 2u);
  const int second = space.order()[1];
  struct Case {
    const char* what;
    std::vector<int> boxes;  // empty: as the level starts
    int packed, outofplan, regions;
  };
  const Case cases[] = {
      {"as it starts", {}, 0, 0, 1},
      {"both boxes on places: all packed, one region",
       {solver::cellat(1, 1), solver::cellat(2, 1)}, 2, 0, 1},
      {"two boxes closing off the top-right corner: two regions",
       {solver::cellat(4, 1), solver::cellat(5, 2)}, 0, 0, 2},
      {"a box on the second place of the order, the first still empty",
       {second, solver::cellat(4, 2)}, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    solver::Position p = b.start;
    if (!c.boxes.empty()) {
      p.boxes = {};
      for (int cell : c.boxes) p.boxes.set(cell);
    }
    const auto f = space.of(p);
    EXPECT_EQ(f.packed, c.packed);
    EXPECT_EQ(f.outofplan, c.outofplan);
    EXPECT_EQ(f.regions, c.regions);
  }
}

TEST(FeatureSpace, RegionsAfterAPushAgreeWithACountFromScratch) {
  // Random walks among many boxes: the regions worked out from the push
  // alone are those counted over the whole board.
  const auto b = boardof({"############",
                          "#    #     #",
                          "# $$ $ $   #",
                          "#  $ #  $ ##",
                          "## $  $$   #",
                          "#  ..... $ #",
                          "#@ .....  E#",
                          "############"});
  ASSERT_TRUE(b.still);
  solver::FeatureSpace space(b);
  std::mt19937 random(7);
  int pushes = 0, changed = 0;
  for (int walk = 0; walk < 100; ++walk) {
    solver::Position p = b.start;
    for (int k = 0; k < 200; ++k) {
      const auto before = space.of(p);
      const int dir = static_cast<int>(random() % 4);
      const int from = p.player + solver::kStep[dir];
      solver::Position q = p;
      const auto r = solver::step(b, q, dir);
      if (!r.moved) continue;
      if (r.pushed) {
        ++pushes;
        const auto full = space.of(q);
        const auto quick = space.of(q, before, from, from + solver::kStep[dir]);
        ASSERT_EQ(quick.regions, full.regions) << "walk " << walk << ", step " << k;
        EXPECT_EQ(quick.packed, full.packed);
        changed += full.regions != before.regions;
      }
      p = q;
    }
  }
  EXPECT_GT(pushes, 500);
  EXPECT_GT(changed, 50);  // the walks did cut and join regions
}

struct Case {
  const char* name;
  Picture picture;
  testlevel::Options options;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Plain",
     {"#########",
      "#..  ####",
      "#.#    ##",
      "#  $$$  #",
      "#@      #",
      "#######E#"},
     {}},
    {"Water",
     {"#########",
      "#@$~~  .#",
      "# $   $ #",
      "#  .   E#",
      "#########"},
     {}},
    {"Holes",
     {"########",
      "#      #",
      "#@$ $o #",
      "# $.  E#",
      "########"},
     testlevel::holes(2)},
    {"DoorButton",
     {"#########",
      "#@ $ D .#",
      "#  B   E#",
      "#########"},
     testlevel::doors({{5, 1}})},
    {"WallButton",
     {"##########",
      "#@ $  = .#",
      "#  W    E#",
      "##########"},
     testlevel::walls({{6, 1}})},
    {"Teleport",
     {"##########",
      "#@    #T #",
      "# $ $ #$ #",
      "#T  . #. #",
      "#     # E#",
      "##########"},
     {}},
};

class FeatureSolve : public SolverFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(FeatureSolve, FindsASolutionTheEngineAccepts) {
  const Case& c = GetParam();
  const auto data = testlevel::frompicture(c.picture, c.options);
  const auto path = write(data);
  std::string why;
  const auto board = solver::makeboard(testlevel::inpixels(data), why);
  ASSERT_TRUE(board) << why;
  solver::Limits limits;
  limits.plan = solver::Limits::Plan::feature;
  limits.any = true;
  limits.threads = 1;
  limits.seconds = 20;
  const auto r = solver::search(*board, limits);
  ASSERT_EQ(r.outcome, Outcome::solved) << r.note;
  EXPECT_FALSE(r.fewestpushes);
  const auto proof = solver::replay(path, r.keys);
  EXPECT_TRUE(proof.solved) << r.keys;
  EXPECT_EQ(proof.pushes, r.pushes) << r.keys;
  EXPECT_LE(proof.moves, r.moves) << r.keys;
}

INSTANTIATE_TEST_SUITE_P(Levels, FeatureSolve, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
