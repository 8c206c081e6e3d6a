// What the player chooser, the level browser and the information button
// change in the state record, without their windows.
#include "tests/core/harness.h"

#include "core/highscores.h"

namespace {

using vardelo::Button;
using vardelo::PlayerProfile;

class Choices : public GameTest {
 protected:
  const std::vector<std::string> kLevel = {"######", "#@$. #", "#  E #", "######"};
};

TEST_F(Choices, ChosenPlayerPlaysItsNextLevelAndLeavesTheOldAttemptBehind) {
  for (int n = 1; n <= 4; ++n) numbered(n, kLevel);
  struct Row {
    const char* what;
    PlayerProfile profile;
    int level;
  } rows[] = {{"a new player", {0, 0, 0}, 1}, {"three solved", {3, 120, 9}, 4}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Whatever was on the field: a browsed level in playback with moves.
    custom(kLevel);
    send("r");
    game->state.browsing = true;
    game->state.solutionplaying = true;
    view.timers[static_cast<int>(vardelo::Timer::solution)] = 200;
    view.buttons[static_cast<int>(Button::newlevel)] = false;

    game->chooseplayer("Anna", r.profile);
    view.deliverposted(*game);
    const auto& s = game->state;
    EXPECT_EQ(s.playername, "Anna");
    EXPECT_EQ(s.levelno, r.level);
    EXPECT_EQ(game->loadedname, std::to_string(r.level));
    EXPECT_EQ(s.levelsdone, r.profile.progress);
    EXPECT_EQ(s.allmoves, r.profile.allmoves);
    EXPECT_EQ(s.allpushes, r.profile.allpushes);
    EXPECT_EQ(s.moverecord, "5") << "only the use key of the new level";
    EXPECT_EQ(s.moves, 0);
    EXPECT_FALSE(s.browsing);
    EXPECT_FALSE(s.solutionplaying);
    EXPECT_TRUE(s.fieldshown);
    EXPECT_EQ(view.interval(vardelo::Timer::solution), 0);
    EXPECT_TRUE(view.enabled(Button::newlevel));
  }
}

TEST_F(Choices, BrowsedNumberedLevelIsPlayedWithoutItsNumber) {
  numbered(7, kLevel);
  numbered(8, kLevel);
  vardelo::writeplayer(game->files, "Tester", {7, 0, 0});
  game->state.levelno = 3;
  game->choosebrowsed("7", 7);
  EXPECT_EQ(game->state.levelno, vardelo::kCustomLevel);
  EXPECT_TRUE(game->state.browsing);
  EXPECT_EQ(game->state.browselevel, 7);
  EXPECT_EQ(game->state.levelarg, "7");
  game->loadlevel("7");
  view.deliverposted(*game);
  send("rdr");
  // The record went to level 7's slot; play goes on with the player's next.
  EXPECT_EQ(vardelo::readrecord(game->files, 7)->holder, "Tester");
  EXPECT_EQ(game->state.levelno, 8);
  EXPECT_FALSE(game->state.browsing);

  game->choosebrowsed("custom\\mine", 0);
  EXPECT_FALSE(game->state.browsing);
  EXPECT_EQ(game->state.browselevel, 0);
  EXPECT_EQ(game->state.levelno, vardelo::kCustomLevel);
}

TEST_F(Choices, InformationPageDisablesTheFieldButtonsAndRestoresUndoOnlyIfItWasOn) {
  for (bool undo : {false, true}) {
    SCOPED_TRACE(undo ? "undo available" : "nothing to undo");
    custom(kLevel);
    if (undo) send("r");
    ASSERT_EQ(view.enabled(Button::undo), undo);
    game->aboutclick();
    EXPECT_TRUE(game->state.aboutshown);
    EXPECT_FALSE(game->state.fieldshown);
    for (Button b : {Button::player, Button::newlevel, Button::undo, Button::retry}) EXPECT_FALSE(view.enabled(b));
    const auto before = game->state.moves;
    send("r");
    EXPECT_EQ(game->state.moves, before) << "no step while the page shows";
    game->aboutclick();
    EXPECT_FALSE(game->state.aboutshown);
    EXPECT_TRUE(game->state.fieldshown);
    for (Button b : {Button::player, Button::newlevel, Button::retry}) EXPECT_TRUE(view.enabled(b));
    EXPECT_EQ(view.enabled(Button::undo), undo);
  }
}

}  // namespace
