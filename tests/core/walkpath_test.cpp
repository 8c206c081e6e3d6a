// Walking by the mouse: the shortest walk to a clicked cell, typed as keys
// through the rules, never pushing a box on the way and never stepping on
// an exit that is not the goal.
#include "core/walkpath.h"

#include "tests/core/harness.h"

namespace {

class Walk : public GameTest {
 protected:
  // The keys of a click in the middle of cell (col, row), as "lrud".
  std::string walk(int col, int row) {
    std::string out;
    for (int k : vardelo::walkkeys(game->level, game->state, col * 20 + 10, row * 20 + 10)) {
      switch (k) {
        case vardelo::key::left: out += 'l'; break;
        case vardelo::key::right: out += 'r'; break;
        case vardelo::key::up: out += 'u'; break;
        case vardelo::key::down: out += 'd'; break;
        default: out += '?'; break;
      }
    }
    return out;
  }
};

TEST_F(Walk, ShortestWalksAroundWhatBlocks) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    std::pair<int, int> click;
    size_t steps;  // 0: no walk
    std::pair<int, int> reaches;
  };
  const Case cases[] = {
      {"a straight line", {"######", "#@   #", "######"}, {4, 1}, 3, {4, 1}},
      {"round a wall", {"#####", "#@#.#", "#   #", "#####"}, {3, 1}, 4, {3, 1}},
      {"round a box, never pushing it", {"######", "#@$  #", "#    #", "######"}, {3, 1}, 4, {3, 1}},
      {"up and over a wall", {"#######", "#     #", "# ### #", "#@  # #", "#######"}, {5, 3}, 8, {5, 3}},
      {"the shorter of two ways", {"#######", "#     #", "#@### #", "#     #", "#######"}, {5, 3}, 5, {5, 3}},
      {"not through water", {"#####", "#@~ #", "#####"}, {3, 1}, 0, {1, 1}},
      {"not through a hole", {"#####", "#@o #", "#####"}, {3, 1}, 0, {1, 1}},
      {"not through a closed door", {"#####", "#@D #", "#####"}, {3, 1}, 0, {1, 1}},
      {"not onto a box far off", {"######", "#@ $ #", "######"}, {3, 1}, 0, {1, 1}},
      {"round an exit on the way", {"######", "#@E  #", "#    #", "######"}, {3, 1}, 4, {3, 1}},
      {"onto an exit as the goal", {"######", "#@  E#", "#.   #", "######"}, {4, 1}, 3, {4, 1}},
      {"only through an exit: none", {"######", "#@E  #", "######"}, {4, 1}, 0, {1, 1}},
      {"where the piece stands", {"####", "#@ #", "####"}, {1, 1}, 0, {1, 1}},
      {"into a wall", {"####", "#@ #", "####"}, {0, 0}, 0, {1, 1}},
      {"off the board", {"####", "#@ #", "####"}, {40, 40}, 0, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testlevel::Options o;
    o.holestofill = 0;
    custom(c.picture, o);
    const std::string keys = walk(c.click.first, c.click.second);
    EXPECT_EQ(keys.size(), c.steps) << keys;
    send(keys);
    EXPECT_EQ(player(), c.reaches) << keys;
    EXPECT_EQ(game->state.pushes, 0);
    EXPECT_EQ(game->state.moves, static_cast<int>(c.steps));
  }
}

TEST_F(Walk, ANeighbourIsOneStepWhateverIsThere) {
  struct Case {
    const char* what;
    std::pair<int, int> click;
    std::string keys;
    int pushes;
  } cases[] = {{"a box to the right is pushed", {3, 3}, "r", 1},
               {"a box above is pushed", {2, 2}, "u", 1},
               {"a wall to the left: a step refused", {1, 3}, "l", 0},
               {"floor below", {2, 4}, "d", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    custom({"######", "#    #", "# $  #", "#%@$ #", "#    #", "######"});
    EXPECT_EQ(walk(c.click.first, c.click.second), c.keys);
    send(walk(c.click.first, c.click.second));
    EXPECT_EQ(game->state.pushes, c.pushes);
  }
}

TEST_F(Walk, AnOpenedDoorIsWalkedThrough) {
  testlevel::Options o;
  o.doortargets = {{3, 2}};
  custom({"######", "#@B  #", "###D##", "#   E#", "######"}, o);
  EXPECT_EQ(walk(3, 3), "");
  send("re");  // onto the button, pressed
  ASSERT_FALSE(game->level.doorclosed[1]);
  EXPECT_EQ(walk(1, 3), "rddll");
}

TEST_F(Walk, TheCellsFollowThePieceOffTheCellGrid) {
  // A piece placed between cells walks on its own lattice.
  auto data = testlevel::frompicture({"########", "#      #", "#      #", "########"});
  data.player = {30, 20};
  testlevel::write(root / "levels" / "custom" / "odd.level", data);
  game->state.levelno = vardelo::kCustomLevel;
  game->loadlevel("custom\\odd");
  view.deliverposted(*game);
  ASSERT_EQ(game->level.playerx, 30);
  EXPECT_EQ(walk(4, 2).size(), 4u);  // pixel (90, 50): 3 right, 1 down
  send(walk(4, 2));
  EXPECT_EQ(game->level.playerx, 90);
  EXPECT_EQ(game->level.playery, 40);
}

// A box taken by the mouse goes to the clicked cell by the fewest pushes,
// the piece walking round as needed, typed through the rules; where it
// cannot go without moving another box (or only through water, a hole or an
// exit), nothing is typed.
TEST_F(Walk, ABoxGoesWhereItIsSentByTheFewestPushes) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    std::pair<int, int> box, to;
    int pushes;  // -1: no way
  } cases[] = {
      {"straight on", {"#######", "#@$   #", "#######"}, {2, 1}, {5, 1}, 3},
      {"round the corner, the piece walking behind it",
       {"######", "#    #", "#@$  #", "#    #", "#    #", "######"}, {2, 2}, {3, 3}, 2},
      {"not through another box", {"#######", "#@$ $ #", "#######"}, {2, 1}, {5, 1}, -1},
      {"not over water on the way", {"#######", "#@$~  #", "#######"}, {2, 1}, {5, 1}, -1},
      {"into water when that is the cell", {"#######", "#@$ ~ #", "#######"}, {2, 1}, {4, 1}, 2},
      {"not against a wall", {"#####", "#@$ #", "#####"}, {2, 1}, {1, 1}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    custom(c.picture);
    const int taken = vardelo::boxat(game->level, c.box.first * 20 + 3, c.box.second * 20 + 17);
    ASSERT_EQ(taken, 1);
    const auto keys = vardelo::boxpushkeys(game->level, game->state, taken, c.to.first * 20 + 10, c.to.second * 20 + 10);
    if (c.pushes < 0) {
      EXPECT_TRUE(keys.empty());
      continue;
    }
    for (int k : keys) headless.press(k);
    EXPECT_EQ(game->state.pushes, c.pushes);
    EXPECT_EQ(game->state.moves, static_cast<int>(keys.size())) << "every key a step";
    EXPECT_EQ(box(1), c.to);
  }
}

}  // namespace

