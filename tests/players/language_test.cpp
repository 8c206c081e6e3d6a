// The language check box in the middle of a level, the windows' texts
// following it, and the information page.
#include "tests/players/fixture.h"

namespace playerstest {
namespace {

class Languages : public Players {
 protected:
  void SetUp() override {
    Players::SetUp();
    // Level 3 in two languages: the same board, its name and hint differ.
    testlevel::Options o;
    o.doortargets = {{6, 2}};
    const std::vector<std::string> picture = {"########", "#@ $ . #", "#  B  D#", "#     E#", "########"};
    for (auto [suffix, name, hint] : {std::tuple{"e", "Three", "Push!"}, std::tuple{"f", "Kolme", "Työnnä!"}}) {
      auto data = testlevel::frompicture(picture, o);
      data.levelname = name;
      data.texts.push_back({12, "16777215", hint, {20, 80}});
      testlevel::write(root() / "levels" / (std::string("3") + suffix + ".level"), data);
    }
    std::filesystem::copy_file(root() / "levels" / "3e.level", root() / "levels" / "3.level",
                               std::filesystem::copy_options::overwrite_existing);
  }
};

TEST_F(Languages, SwitchOnLevelThreeReloadsAndRestoresTheAttempt) {
  GameWindow& w = start();
  playas("Anna", 2, 50, 5);
  ASSERT_EQ(w.game().level.levelname, "Three");
  // A push, a door opened with the use key on its button, a refused push.
  keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Right, Qt::Key_Up});
  const GameState before = state();
  const Level board = w.game().level;
  ASSERT_FALSE(board.doorclosed[1]);

  click(w.languagebox());
  settle();
  EXPECT_EQ(state().language, vardelo::languagebyte::finnish);
  EXPECT_EQ(w.game().level.levelname, "Kolme");
  EXPECT_EQ(w.game().level.textcaption[1], "Työnnä!");
  EXPECT_EQ(slurp(root() / "levels" / "3.level"), slurp(root() / "levels" / "3f.level"));
  EXPECT_EQ(state().moverecord, before.moverecord);
  EXPECT_EQ(state().moves, before.moves);
  EXPECT_EQ(state().pushes, before.pushes);
  EXPECT_EQ(state().score, before.score);
  EXPECT_EQ(state().allmoves, before.allmoves);
  EXPECT_EQ(state().allpushes, before.allpushes);
  EXPECT_EQ(w.game().level.playerx, board.playerx);
  EXPECT_EQ(w.game().level.playery, board.playery);
  EXPECT_EQ(w.game().level.boxx, board.boxx);
  EXPECT_EQ(w.game().level.boxy, board.boxy);
  EXPECT_EQ(w.game().level.doorclosed, board.doorclosed);
  EXPECT_EQ(state().boxesplaced, before.boxesplaced);
  EXPECT_FALSE(state().solutionplaying);
  EXPECT_EQ(w.interval(Timer::clock), 150);
  EXPECT_FALSE(w.languagebox()->hasFocus());
  // The attempt goes on from where it was.
  keys({Qt::Key_Left});
  EXPECT_EQ(state().moves, before.moves + 1);
}

TEST_F(Languages, SwitchOnLevelSixChangesOnlyTheTexts) {
  GameWindow& w = start();
  playas("Anna", 5);
  keys({Qt::Key_Right});
  const GameState before = state();
  const QImage bar = w.bar();
  click(w.languagebox());
  settle();
  EXPECT_EQ(state().language, vardelo::languagebyte::finnish);
  EXPECT_EQ(w.game().level.levelname, "Level 6");
  EXPECT_EQ(state().moverecord, before.moverecord);
  EXPECT_EQ(state().moves, 1);
  EXPECT_EQ(state().allmoves, before.allmoves);
  EXPECT_NE(w.bar(), bar) << "the status bar speaks Finnish";
  // The other windows follow at their next opening.
  click(w.button(Button::player));
  EXPECT_EQ(chooser().choosebutton()->text(), "Valitse pelaaja");
}

TEST_F(Languages, InformationPageRestoresUndoOnlyIfItWasEnabled) {
  GameWindow& w = start();
  playas("Anna", 1);
  for (bool moved : {false, true}) {
    if (moved) keys({Qt::Key_Right});
    ASSERT_EQ(w.enabled(Button::undo), moved);
    click(w.button(Button::about));
    EXPECT_TRUE(state().aboutshown);
    EXPECT_FALSE(state().fieldshown);
    for (Button b : {Button::player, Button::newlevel, Button::undo, Button::retry})
      EXPECT_FALSE(w.enabled(b));
    // The clock tick shows the page instead of the field.
    w.game().clocktick();
    const QImage page = w.shownframe();
    click(w.button(Button::about));
    EXPECT_FALSE(state().aboutshown);
    EXPECT_TRUE(state().fieldshown);
    for (Button b : {Button::player, Button::newlevel, Button::retry}) EXPECT_TRUE(w.enabled(b));
    EXPECT_EQ(w.enabled(Button::undo), moved);
    w.game().clocktick();
    EXPECT_NE(w.shownframe(), page);
  }
}

}  // namespace
}  // namespace playerstest
