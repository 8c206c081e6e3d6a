// Watching a stored solution: the buttons it disables, the end of the
// record, STOP, and a playback that solves storing nothing.
#include "core/highscores.h"
#include "core/solutionfile.h"
#include "tests/players/fixture.h"

namespace playerstest {
namespace {

class Playback : public Players {
 protected:
  // Playing as Anna with progress 2, the stored solution of level `n`
  // loaded from the browser. The playback timer is then held back so that
  // only the test's own ticks play.
  GameWindow& watching(int n, const std::string& record, const QString& speed = "2",
                       int allmoves = 0, int allpushes = 0) {
    GameWindow& w = start();
    writesolution(DataFolder{root()}, std::to_string(n), record);
    playas("Anna", 2, allmoves, allpushes);
    click(w.button(Button::newlevel));
    browser().speedbox()->setText(speed);
    browser().choosenumbered(n);
    EXPECT_TRUE(browser().solutionbutton()->isEnabled());
    click(browser().solutionbutton());
    speedms = w.interval(Timer::solution);
    w.setinterval(Timer::solution, 3600 * 1000);
    settle();
    return w;
  }
  void tick() {
    window->game().solutiontick();
    settle();
  }
  int speedms = 0;
};

TEST_F(Playback, LoadSolutionStartsThePlayback) {
  GameWindow& w = watching(1, "5626", "3");
  EXPECT_FALSE(browser().isVisible());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(state().solutionplaying);
  EXPECT_EQ(speedms, 300);
  EXPECT_EQ(state().playbacklength, 4);
  EXPECT_EQ(w.interval(Timer::clock), 150);
  EXPECT_EQ(w.game().level.levelname, "Level 1");
  for (Button b : {Button::player, Button::about, Button::retry}) EXPECT_FALSE(w.enabled(b));
  EXPECT_EQ(w.button(Button::newlevel)->isEnabled(), true) << "STOP stays at hand";
  // The typed arrows are not the playback's.
  keys({Qt::Key_Right});
  EXPECT_EQ(state().moves, 0);
  tick();  // the use of the start
  tick();
  EXPECT_EQ(state().moves, 1);
  EXPECT_EQ(state().pushes, 1);
}

TEST_F(Playback, AnEmptySolutionEndsAtTheFirstTick) {
  GameWindow& w = watching(1, "");
  tick();
  EXPECT_EQ(w.interval(Timer::solution), 0);
  for (Button b : {Button::player, Button::about, Button::retry}) EXPECT_TRUE(w.enabled(b));
  EXPECT_TRUE(state().solutionplaying) << "STOP is still shown";
  EXPECT_EQ(state().moves, 0);
  // STOP goes on with the player's next level.
  click(w.button(Button::newlevel));
  EXPECT_FALSE(state().solutionplaying);
  EXPECT_EQ(w.game().level.levelname, "Level 3");
  EXPECT_EQ(state().levelno, 3);
  EXPECT_FALSE(browser().isVisible());
}

TEST_F(Playback, ChoosingAPlayerAfterTheEndPlaysByHandAgain) {
  GameWindow& w = watching(1, "");
  tick();
  ASSERT_TRUE(state().solutionplaying);
  click(w.button(Button::player));
  select("Anna");
  click(chooser().choosebutton());
  settle();
  EXPECT_FALSE(state().solutionplaying);
  EXPECT_EQ(w.game().level.levelname, "Level 3");
  keys({Qt::Key_Right});
  EXPECT_EQ(state().moves, 1);
}

TEST_F(Playback, StopEndsAPlaybackHalfWay) {
  GameWindow& w = watching(2, "5626");
  tick();
  tick();
  click(w.button(Button::newlevel));
  EXPECT_FALSE(state().solutionplaying);
  EXPECT_EQ(w.interval(Timer::solution), 0);
  for (Button b : {Button::player, Button::about, Button::retry}) EXPECT_TRUE(w.enabled(b));
  EXPECT_EQ(w.game().level.levelname, "Level 3");
  keys({Qt::Key_Right});
  EXPECT_EQ(state().moves, 1) << "the arrows play again";
}

TEST_F(Playback, APlaybackThatSolvesStoresNothing) {
  const DataFolder files{root()};
  ASSERT_TRUE(ensurehighscores(files));
  ASSERT_TRUE(writerecord(files, 1, "Bert", 30));
  // The stored solution scores 8, better than the record of 30.
  GameWindow& w = watching(1, "5626", "2", 77, 11);
  const std::string datadat = slurp(root() / "data.dat");
  const std::string player = slurp(root() / "players" / "Anna");
  const std::string solution = slurp(root() / "levels" / "1.sol");
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(slurp(root() / "data.dat"), datadat);
  EXPECT_EQ(slurp(root() / "players" / "Anna"), player);
  EXPECT_EQ(slurp(root() / "levels" / "1.sol"), solution);
  EXPECT_FALSE(std::filesystem::exists(root() / "levels" / "3.sol"));
  // Solved: on with the player's next level, played by hand again.
  EXPECT_EQ(w.game().level.levelname, "Level 3");
  EXPECT_EQ(state().levelno, 3);
  EXPECT_FALSE(state().solutionplaying);
  EXPECT_EQ(w.interval(Timer::solution), 0);
  for (Button b : {Button::player, Button::about, Button::retry}) EXPECT_TRUE(w.enabled(b));
}

// The last step of a playback is delivered after the end of the record has
// read the player's progress back into `levelno`: it must still not count
// into the player's totals.
TEST_F(Playback, TheLastPlayedStepIsNotCountedIntoTheTotals) {
  watching(1, "5626", "2", 77, 11);
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(state().allmoves, 77);
  EXPECT_EQ(state().allpushes, 11);
}

}  // namespace
}  // namespace playerstest
