// Undo takes back one step from the undo record; Retry starts afresh.
#include "tests/core/harness.h"

namespace {

class Undo : public GameTest {};

TEST_F(Undo, StepPushWaterAndHole) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    std::string keys;
    std::pair<int, int> player, box;
    int moves, pushes;
  };
  const Case cases[] = {
      {"a step", {"######", "#@ $ #", "######"}, "rz", {1, 1}, {3, 1}, 0, 0},
      {"a push", {"######", "#@$  #", "######"}, "rrz", {2, 1}, {3, 1}, 1, 1},
      {"a push into water", {"######", "#@$~ #", "######"}, "rz", {1, 1}, {2, 1}, 0, 0},
      {"a push into a hole", {"######", "#@$o #", "######"}, "rz", {1, 1}, {2, 1}, 0, 0},
      {"only one step back", {"######", "#@   #", "######"}, "rrzz", {2, 1}, {0, 0}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    custom(c.picture);
    send(c.keys);
    EXPECT_EQ(player(), c.player);
    if (game->level.boxcount > 0) {
      EXPECT_EQ(box(1), c.box);
    }
    EXPECT_EQ(game->state.moves, c.moves);
    EXPECT_EQ(game->state.pushes, c.pushes);
    EXPECT_EQ(game->state.score, c.moves + 5 * c.pushes);
    EXPECT_FALSE(view.enabled(vardelo::Button::undo));
  }
}

TEST_F(Undo, WaterIsOpenAgainAndBlocksThePlayer) {
  custom({"#######", "#@$~  #", "#######"});
  send("rz");
  EXPECT_TRUE(game->level.wateropen[1]);
  EXPECT_EQ(game->level.boxstate[1], vardelo::boxstatus::loose);
  EXPECT_EQ(at(3, 1), vardelo::code::water);
  EXPECT_EQ(at(2, 1), vardelo::code::box);
  send("r");  // the box sinks again: it is pushable
  EXPECT_EQ(game->level.boxstate[1], vardelo::boxstatus::sunk);
}

TEST_F(Undo, HoleSwallowsAgainAndTheCounterStaysAtZero) {
  testlevel::Options o;
  o.holestofill = 1;
  custom({"#######", "#@$o E#", "#######"}, o);
  send("rz");
  EXPECT_TRUE(game->level.boxactive[1]);
  EXPECT_EQ(game->state.holesfilled, 0);
  EXPECT_EQ(at(3, 1), vardelo::code::hole);
  send("r");
  EXPECT_FALSE(game->level.boxactive[1]);
  EXPECT_EQ(game->state.holesfilled, 1);

  custom({"#######", "#@$o  #", "#######"});  // a level whose target is 0
  send("rz");
  EXPECT_EQ(game->state.holesfilled, 0);
  EXPECT_TRUE(game->level.boxactive[1]);
}

TEST_F(Undo, UseDisablesUndoAndAnUnrecordedStepTakesTheLastDigit) {
  testlevel::Options o;
  o.doortargets = {{4, 1}};
  custom({"#######", "#@B D #", "#######"}, o);
  send("re");
  EXPECT_FALSE(view.enabled(vardelo::Button::undo));
  send("z");
  EXPECT_FALSE(game->level.doorclosed[1]);
  EXPECT_EQ(player(), (std::pair{2, 1}));
  send("6z");  // a digit step records nothing; undo removes the "5" of Enter
  EXPECT_EQ(player(), (std::pair{2, 1}));
  EXPECT_EQ(game->state.moverecord, "56");
}

TEST_F(Undo, RetryTakesTheAttemptOutOfTheTotals) {
  numbered(5, {"########", "#@ $  .#", "#      #", "#E     #", "########"});
  play(5);
  game->state.allmoves = 100;
  game->state.allpushes = 20;
  send("rrrdlr");
  EXPECT_EQ(game->state.allmoves, 106);
  EXPECT_EQ(game->state.allpushes, 22);
  send("R");
  view.deliverposted(*game);
  EXPECT_EQ(game->state.allmoves, 100);
  EXPECT_EQ(game->state.allpushes, 20);
  EXPECT_EQ(game->state.moves, 0);
  EXPECT_EQ(game->state.levelno, 5);
  EXPECT_EQ(box(1), (std::pair{3, 1}));
  EXPECT_EQ(game->state.moverecord, "5");
  EXPECT_FALSE(view.enabled(vardelo::Button::undo));

  custom({"######", "#@ $ #", "######"}, {}, "mine");  // custom: by its name
  send("rR");
  EXPECT_EQ(game->loadedname, "custom\\mine");
  EXPECT_EQ(player(), (std::pair{1, 1}));
  EXPECT_EQ(game->state.allmoves, 100);
}

}  // namespace
