// Steps, pushes and the special tiles, as (level, keys, expected) rows.
#include "tests/core/harness.h"

namespace {

using vardelo::Sound;

struct MoveCase {
  const char* what;
  std::vector<std::string> picture;
  std::string keys;
  std::pair<int, int> player;
  int moves, pushes;
  std::string record;
};

class Moves : public GameTest {};

TEST_F(Moves, StepsAndPushesTable) {
  const MoveCase cases[] = {
      // Every record starts with the use key that loading posts.
      {"free steps with arrows", {"#####", "#@  #", "#   #", "#####"}, "rdl", {1, 2}, 3, 0, "5624"},
      {"digit keys move unrecorded", {"#####", "#@  #", "#####"}, "66", {3, 1}, 2, 0, "5"},
      {"wall refuses", {"####", "#@ #", "####"}, "lu", {1, 1}, 0, 0, "5"},
      {"push onto a place", {"######", "#@$.E#", "######"}, "r", {2, 1}, 1, 1, "56"},
      {"box against a box", {"######", "#@$$ #", "######"}, "r", {1, 1}, 0, 0, "5"},
      {"box against a wall", {"#####", "#@$##", "#####"}, "r", {1, 1}, 0, 0, "5"},
      {"box against a closed door", {"######", "#@$D #", "######"}, "r", {1, 1}, 0, 0, "5"},
      {"box against an exit", {"######", "#@$E #", "######"}, "r", {1, 1}, 0, 0, "5"},
      {"box against a teleport", {"######", "#@$T #", "######"}, "r", {1, 1}, 0, 0, "5"},
      {"player refused by water", {"#####", "#@~ #", "#####"}, "r", {1, 1}, 0, 0, "5"},
      {"player refused by a hole", {"#####", "#@o #", "#####"}, "r", {1, 1}, 0, 0, "5"},
      {"player walks over exit, place, buttons", {"#######", "#@E.BW#", "#######"}, "rrrr", {5, 1}, 4, 0, "56666"},
      {"box over buttons", {"#######", "#@$BW #", "#######"}, "rrr", {4, 1}, 3, 3, "5666"},
      {"Enter always records 5", {"####", "#@ #", "####"}, "e5r", {2, 1}, 1, 0, "5556"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    custom(c.picture);
    send(c.keys);
    EXPECT_EQ(player(), c.player);
    EXPECT_EQ(game->state.moves, c.moves);
    EXPECT_EQ(game->state.pushes, c.pushes);
    EXPECT_EQ(game->state.score, c.moves + 5 * c.pushes);
    EXPECT_EQ(game->state.moverecord, c.record);
  }
}

TEST_F(Moves, FacingAndWaterPicture) {
  custom({"#####", "#@~ #", "#   #", "#####"});
  send("r");
  EXPECT_EQ(game->state.playersprite, vardelo::PlayerSprite::water);
  send("d");
  EXPECT_EQ(game->state.playersprite, vardelo::PlayerSprite::down);
  send("u");  // a refused step still turns the piece
  send("l");
  EXPECT_EQ(game->state.playersprite, vardelo::PlayerSprite::left);
}

TEST_F(Moves, ScoreAndBoxesPlacedAfterEachKey) {
  custom({"#######", "#@$.  #", "#    E#", "#######"});
  send("r");
  EXPECT_EQ(game->state.boxesplaced, 1);
  send("r");  // pushed off the place again
  EXPECT_EQ(game->state.boxesplaced, 0);
  send("d");
  EXPECT_EQ(game->state.score, 3 + 5 * 2);
  EXPECT_EQ(view.count(Sound::step), 3);
  EXPECT_EQ(view.count(Sound::boxpush), 2);
}

TEST_F(Moves, BoxSinksIntoWaterThenTheCellIsFloor) {
  custom({"#######", "#@$~ $#", "#######"});
  send("r");
  EXPECT_EQ(game->level.boxstate[1], vardelo::boxstatus::sunk);
  EXPECT_FALSE(game->level.wateropen[1]);
  EXPECT_EQ(at(3, 1), vardelo::code::floor);
  EXPECT_EQ(view.count(Sound::boxsplash), 1);
  ASSERT_FALSE(view.stamps.empty());
  EXPECT_EQ(view.stamps.back().what, vardelo::Stamp::sunkbox);
  send("rr");  // across the filled water; the sunk box neither blocks nor moves
  EXPECT_EQ(player(), (std::pair{4, 1}));
  EXPECT_EQ(box(1), (std::pair{3, 1}));
}

TEST_F(Moves, BoxPushedOntoFilledWaterStaysAnOrdinaryBox) {
  custom({"######", "#@$~ #", "#  $ #", "#    #", "######"});
  send("r");     // the first box sinks
  send("ddru");  // the second box is pushed up onto the filled water
  EXPECT_EQ(game->level.boxstate[1], vardelo::boxstatus::sunk);
  EXPECT_EQ(box(2), (std::pair{3, 1}));
  EXPECT_EQ(game->level.boxstate[2], vardelo::boxstatus::loose);
  EXPECT_TRUE(game->level.boxactive[2]);
  EXPECT_EQ(at(3, 1), vardelo::code::box);
  send("u");  // and it is pushed no further than any box on floor
  EXPECT_EQ(box(2), (std::pair{3, 1}));
}

TEST_F(Moves, TwoBoxesIntoOneHoleCountOnlyToTheTarget) {
  testlevel::Options o;
  o.holestofill = 1;
  custom({"#######", "#@$o  #", "#  $  #", "#    E#", "#######"}, o);
  send("r");
  EXPECT_FALSE(game->level.boxactive[1]);
  EXPECT_EQ(game->state.holesfilled, 1);
  send("ddru");
  EXPECT_FALSE(game->level.boxactive[2]);
  EXPECT_EQ(game->state.holesfilled, 1);
  EXPECT_EQ(at(3, 1), vardelo::code::hole);  // still a hole for the player
  EXPECT_EQ(view.count(Sound::boxfall), 2);
  send("uu");
  EXPECT_EQ(player(), (std::pair{3, 2}));
}

TEST_F(Moves, HolesWithoutTargetStillSwallowBoxes) {
  custom({"######", "#@$o #", "######"});
  send("r");
  EXPECT_FALSE(game->level.boxactive[1]);
  EXPECT_EQ(game->state.holesfilled, 0);
}

TEST_F(Moves, DoorButtonPressedTwiceOpensOnceAndSoundsOnce) {
  testlevel::Options o;
  o.doortargets = {{3, 1}};
  custom({"######", "#@BD #", "######"}, o);
  send("r");
  send("ee");
  EXPECT_FALSE(game->level.doorclosed[1]);
  EXPECT_EQ(view.count(Sound::doorbutton), 1);
  EXPECT_EQ(at(3, 1), vardelo::code::floor);
  EXPECT_FALSE(view.enabled(vardelo::Button::undo));
  send("rr");
  EXPECT_EQ(player(), (std::pair{4, 1}));
}

TEST_F(Moves, TwoWallButtonsRunTwoExplosions) {
  testlevel::Options o;
  o.walltargets = {{4, 2}, {5, 2}};
  custom({"#######", "#@WW  #", "#######"}, o);
  send("r5");
  game->wallexplosiontick();  // the first explosion is one tick ahead
  send("r5");
  EXPECT_EQ(view.count(Sound::explosion), 2);
  EXPECT_EQ(view.interval(vardelo::Timer::wallexplosion), 30);
  EXPECT_EQ(at(4, 2), vardelo::code::floor);
  EXPECT_EQ(at(5, 2), vardelo::code::floor);
  for (int tick = 1; tick <= 11; ++tick) game->wallexplosiontick();
  EXPECT_EQ(game->level.wbuttontimer[1], 255);  // the first has ended
  EXPECT_EQ(game->level.wbuttontimer[2], 11);
  EXPECT_EQ(view.interval(vardelo::Timer::wallexplosion), 30);  // still running
  game->wallexplosiontick();
  EXPECT_EQ(game->level.wbuttontimer[2], 255);
  EXPECT_EQ(view.interval(vardelo::Timer::wallexplosion), 0);
  send("rd");
  EXPECT_EQ(player(), (std::pair{4, 2}));  // into the blown wall
}

TEST_F(Moves, TeleportsPairByIndex) {
  custom({"##########", "#@T T T T#", "##########"});
  // Teleports 1..4 at columns 2, 4, 6, 8. Walk to 3 (column 6).
  send("66666");
  EXPECT_EQ(player(), (std::pair{6, 1}));
  send("5");
  EXPECT_EQ(player(), (std::pair{8, 1}));
  send("5");
  EXPECT_EQ(player(), (std::pair{6, 1}));
  send("5");
  EXPECT_EQ(player(), (std::pair{8, 1}));
  EXPECT_EQ(view.count(Sound::teleport), 3);
  EXPECT_EQ(game->state.moves, 5);  // teleporting is no move
}

TEST_F(Moves, ExitWithAPlaceEmptyThenSolved) {
  custom({"#######", "#@$ .E#", "#     #", "#######"});
  send("drrrru");  // onto the exit with the place empty
  EXPECT_EQ(player(), (std::pair{5, 1}));
  EXPECT_FALSE(game->solved);
  EXPECT_EQ(view.count(Sound::exitshut), 1);
  game->runcompletion = false;
  send("dllllu" "rr" "drru");
  EXPECT_TRUE(game->solved);
  EXPECT_EQ(view.count(Sound::exitopen), 1);
}

TEST_F(Moves, PieceAtTheEdgeReadsOutsideAsWall) {
  // The player stands in the last column and the last row: nothing is read
  // or painted outside the grid, and the edge holds.
  std::vector<std::string> picture(25, std::string(30, ' '));
  picture[24][29] = '@';
  picture[24][28] = '$';
  custom(picture);
  send("rdlll");
  EXPECT_EQ(player(), (std::pair{26, 24}));
  EXPECT_EQ(box(1), (std::pair{25, 24}));
}

TEST_F(Moves, UseKeyPostedByLoadingActsAfterLoadReturns) {
  testlevel::Options o;
  o.doortargets = {{3, 1}};
  // The player starts on the door button.
  auto data = testlevel::frompicture({"######", "#B D #", "######"}, o);
  data.player = {20, 20};
  testlevel::write(root / "levels" / "custom" / "b.level", data);
  game->state.levelno = vardelo::kCustomLevel;
  game->loadlevel("custom\\b");
  EXPECT_TRUE(game->level.doorclosed[1]);  // not yet: the key is only posted
  ASSERT_EQ(view.posted.size(), 1u);
  EXPECT_EQ(view.posted.front(), vardelo::key::digit5);
  view.deliverposted(*game);
  EXPECT_FALSE(game->level.doorclosed[1]);
  EXPECT_EQ(game->state.moverecord, "5");
}

}  // namespace
