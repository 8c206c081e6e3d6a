// The clock tick: animation frames and the time limit.
#include "tests/core/harness.h"

namespace {

class Clock : public GameTest {};

TEST_F(Clock, TimeText) {
  struct Case {
    float left;
    const char* text;
  };
  const Case cases[] = {{125, "2:05"}, {59, "0:59"}, {600, "10:00"}, {119.6f, "1:00"}, {9, "0:09"}};
  const auto o = testlevel::timed(1000);
  for (const auto& c : cases) {
    custom({"####", "#@E#", "####"}, o);
    clock.seconds = 5000;
    send("l");  // the first key starts the countdown, refused or not
    clock.seconds = 5000 + (1000 - c.left);
    game->clocktick();
    EXPECT_EQ(game->state.timetext, c.text) << c.left;
  }
}

TEST_F(Clock, NoTimeLimitLeavesTheText) {
  custom({"####", "#@E#", "####"});
  clock.seconds += 5000;
  game->clocktick();
  EXPECT_EQ(game->state.timetext, "0");
}

TEST_F(Clock, ExpiryReloadsTheNumberedLevelKeepingTheTotals) {
  const auto o = testlevel::timed(30);
  numbered(7, {"#######", "#@$  .#", "#E    #", "#######"}, o);
  play(7);
  game->clocktick();
  send("rr");
  EXPECT_EQ(game->state.allmoves, 2);
  clock.seconds += 29.4;
  game->clocktick();
  EXPECT_EQ(game->state.timetext, "0:01");
  EXPECT_EQ(game->state.moves, 2);
  // No tick fell into the second after zero (the window was inactive): the
  // next tick, much later, still ends the attempt.
  clock.seconds += 100;
  game->clocktick();
  view.deliverposted(*game);
  EXPECT_EQ(game->state.moves, 0);
  EXPECT_EQ(box(1), (std::pair{2, 1}));
  EXPECT_EQ(game->state.moverecord, "5");
  EXPECT_EQ(game->state.allmoves, 2);
  EXPECT_EQ(game->state.clockstart, 0);
  game->clocktick();  // the countdown starts anew from the full limit
  EXPECT_EQ(game->state.timetext, "0:30");
}

TEST_F(Clock, ExpiryRestartsACustomLevelByItsName) {
  const auto o = testlevel::timed(5);
  custom({"######", "#@ $ #", "#E   #", "######"}, o, "timed");
  game->clocktick();
  send("r");
  clock.seconds += 5.5;
  game->clocktick();
  view.deliverposted(*game);
  EXPECT_TRUE(game->state.fieldshown);
  EXPECT_EQ(game->loadedname, "custom\\timed");
  EXPECT_EQ(player(), (std::pair{1, 1}));
  ASSERT_EQ(view.notices.size(), 1u);
  EXPECT_EQ(view.notices[0].kind, vardelo::Notice::Kind::timeout);
  EXPECT_EQ(game->level.levelname, "test level");
}

// The countdown waits for the level's first key, showing the whole limit,
// and stands while anything holds it: the time held is not counted, however
// long, and the limit cannot run out meanwhile.
TEST_F(Clock, StartsAtTheFirstKeyAndStandsWhileHeld) {
  using vardelo::ClockHold;
  custom({"######", "#@   #", "######"}, testlevel::timed(60));
  clock.seconds += 40;
  game->clocktick();
  EXPECT_EQ(game->state.timetext, "1:00");
  EXPECT_EQ(game->state.clockstart, 0) << "the use key of the load starts nothing";
  send("r");
  clock.seconds += 10;
  game->clocktick();
  EXPECT_EQ(game->state.timetext, "0:50");
  struct Row {
    std::vector<ClockHold> reasons;
  } rows[] = {{{ClockHold::notice}}, {{ClockHold::window, ClockHold::message}}, {{ClockHold::page, ClockHold::notice}}};
  for (const Row& row : rows) {
    for (ClockHold r : row.reasons) game->holdclock(r, true);
    clock.seconds += 500;  // far beyond the limit
    game->clocktick();
    EXPECT_EQ(game->state.timetext, "0:50");
    for (size_t i = 0; i < row.reasons.size(); ++i) {
      EXPECT_TRUE(game->clockheld());
      game->holdclock(row.reasons[i], false);
    }
    EXPECT_FALSE(game->clockheld());
    game->clocktick();
    EXPECT_EQ(game->state.timetext, "0:50");
    EXPECT_TRUE(game->state.fieldshown);
    EXPECT_TRUE(view.notices.empty()) << "the time did not run out";
  }
  // The information page holds it too.
  game->aboutclick();
  clock.seconds += 100;
  game->aboutclick();
  clock.seconds += 5;
  game->clocktick();
  EXPECT_EQ(game->state.timetext, "0:45");
}

TEST_F(Clock, FramesFollowTheTicks) {
  custom({"####", "#@E#", "####"});
  for (int n = 0; n < 45; ++n) {
    game->clocktick();
    EXPECT_EQ(view.frames[0], n % 30);
    EXPECT_EQ(view.frames[1], n % 10);
    const int phase = n % 12;
    EXPECT_EQ(view.frames[2], phase <= 6 ? phase : 12 - phase) << n;
  }
}

}  // namespace
