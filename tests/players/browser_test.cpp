// The level browser: reached and custom levels, records, the load buttons,
// the speed box, Back and its texts.
#include "core/highscores.h"
#include "core/solutionfile.h"
#include "tests/players/fixture.h"

namespace playerstest {
namespace {

class Browser : public Players {
 protected:
  // Playing as a player whose progress is `progress`, the browser open.
  GameWindow& browsing(int progress) {
    GameWindow& w = start();
    playas("Anna", progress);
    click(w.button(Button::newlevel));
    EXPECT_TRUE(browser().isVisible());
    return w;
  }
  void choosefile(const QString& name) {
    auto found = browser().filelist()->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    browser().filelist()->setCurrentItem(found.front());
  }
};

TEST_F(Browser, OpensFromTheLevelsButtonWithBothLoadsDisabled) {
  GameWindow& w = browsing(3);
  EXPECT_FALSE(w.isEnabled());
  EXPECT_EQ(w.interval(Timer::clock), 0);
  EXPECT_FALSE(browser().loadlevelbutton()->isEnabled());
  EXPECT_FALSE(browser().solutionbutton()->isEnabled());
  EXPECT_EQ(browser().levellist()->count(), 120);
  EXPECT_EQ(browser().levellist()->itemText(0), "1");
  EXPECT_EQ(browser().levellist()->itemText(119), "120");
}

TEST_F(Browser, ProgressSevenReachesLevelsOneToSeven) {
  writesolution(DataFolder{root()}, "7", "5666");
  writesolution(DataFolder{root()}, "8", "5666");
  browsing(7);
  struct Row {
    int n;
    bool load, solution;
  } rows[] = {{1, true, false}, {7, true, true}, {8, false, false}, {120, false, false}};
  for (const Row& r : rows) {
    browser().choosenumbered(r.n);
    EXPECT_EQ(browser().loadlevelbutton()->isEnabled(), r.load) << r.n;
    EXPECT_EQ(browser().solutionbutton()->isEnabled(), r.solution) << r.n;
  }
}

TEST_F(Browser, ANumberedLevelShowsItsNameAndRecord) {
  ASSERT_TRUE(ensurehighscores(DataFolder{root()}));
  ASSERT_TRUE(writerecord(DataFolder{root()}, 4, "Cecilia", 42));
  browsing(5);
  browser().choosenumbered(4);
  EXPECT_EQ(browser().previewname(), "Level 4");
  EXPECT_EQ(browser().holder(), "Cecilia");
  EXPECT_EQ(browser().record(), 42);
  browser().repaint();
  EXPECT_EQ(browser().nameline()->text(), "Author/name: Level 4");
  EXPECT_EQ(browser().holderline()->text(), "Player: Cecilia");
  EXPECT_EQ(browser().recordline()->text(), "High score: 42");
  // Choosing shows a record without touching the one of the level played.
  EXPECT_EQ(state().highscore, 0);
  EXPECT_FALSE(state().browsing);
}

TEST_F(Browser, AMissingRecordFileIsMadeWhole) {
  browsing(1);
  browser().hide();
  std::filesystem::remove(root() / "data.dat");
  browser().open();
  EXPECT_EQ(linesof(root() / "data.dat").size(), 500u);
  browser().choosenumbered(1);
  EXPECT_EQ(browser().holder(), "-------");
}

TEST_F(Browser, LoadLevelPlaysTheChoiceWithoutTheOldMoves) {
  GameWindow& w = start();
  playas("Anna", 5);
  keys({Qt::Key_Right, Qt::Key_Down});
  ASSERT_EQ(state().moverecord, "562");
  click(w.button(Button::newlevel));
  browser().choosenumbered(3);
  click(browser().loadlevelbutton());
  EXPECT_FALSE(browser().isVisible());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(w.interval(Timer::clock), 150);
  EXPECT_EQ(w.game().level.levelname, "Level 3");
  EXPECT_EQ(state().levelno, vardelo::kCustomLevel);
  EXPECT_TRUE(state().browsing);
  EXPECT_EQ(state().browselevel, 3);
  EXPECT_EQ(state().levelarg, "3");
  EXPECT_EQ(state().moverecord, "") << "the moves of level 6 are gone";

  // Solved from the browser: the record of level 3, then the next unsolved
  // level, 6.
  settle();
  solvesimple();
  EXPECT_EQ(linesof(root() / "data.dat")[4], "Anna");
  EXPECT_EQ(readsolution(DataFolder{root()}, "3"), std::optional<std::string>("5626"));
  EXPECT_EQ(w.game().level.levelname, "Level 6");
  EXPECT_EQ(state().levelno, 6);
}

TEST_F(Browser, BackChangesNothing) {
  GameWindow& w = start();
  playas("Anna", 5);
  keys({Qt::Key_Right});
  const GameState before = state();
  click(w.button(Button::newlevel));
  browser().choosenumbered(2);
  click(browser().backbutton());
  EXPECT_FALSE(browser().isVisible());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(w.interval(Timer::clock), 150);
  EXPECT_EQ(state().levelno, before.levelno);
  EXPECT_EQ(state().moverecord, before.moverecord);
  EXPECT_EQ(state().moves, before.moves);
  EXPECT_EQ(state().highscore, before.highscore);
  EXPECT_EQ(state().browsing, false);
  keys({Qt::Key_Down});
  EXPECT_EQ(state().moves, before.moves + 1) << "the game goes on";
}

TEST_F(Browser, CustomLevelsComeFromTheFolderListing) {
  const auto custom = root() / "levels" / "custom";
  levelfile::HighScoreRecord record{"Dora", 17};
  testlevel::Options o;
  o.name = "Dora's den";
  testlevel::write(custom / "den.level", testlevel::frompicture(kSimple, o), record);
  testlevel::write(custom / "alpha.level", testlevel::frompicture(kSimple));
  put(custom / "notes.txt", "not a level\r\n");
  put(custom / "old.level.bak", "not a level\r\n");
  GameWindow& w = browsing(0);
  EXPECT_EQ(browser().filelist()->count(), 2);
  EXPECT_EQ(browser().filelist()->item(0)->text(), "alpha.level");
  browser().repaint();
  EXPECT_EQ(browser().countline()->text(), "2 levels");

  choosefile("den.level");
  EXPECT_EQ(browser().choice(), "custom\\den");
  EXPECT_EQ(browser().previewname(), "Dora's den");
  EXPECT_EQ(browser().holder(), "Dora");
  EXPECT_EQ(browser().record(), 17);
  EXPECT_TRUE(browser().loadlevelbutton()->isEnabled());
  EXPECT_FALSE(browser().solutionbutton()->isEnabled()) << "no den.sol";
  // A name that is not in the listing is never taken.
  browser().choosecustom("../../data.dat");
  EXPECT_EQ(browser().choice(), "custom\\den");

  click(browser().loadlevelbutton());
  EXPECT_EQ(state().levelno, vardelo::kCustomLevel);
  EXPECT_FALSE(state().browsing);
  EXPECT_EQ(w.game().loadedname, "custom\\den");
  EXPECT_EQ(w.game().level.levelname, "Dora's den");
  EXPECT_EQ(state().highscorename, "Dora");
}

TEST_F(Browser, ACustomLevelWithASolutionOffersIt) {
  const auto custom = root() / "levels" / "custom";
  testlevel::write(custom / "den.level", testlevel::frompicture(kSimple));
  writesolution(DataFolder{root()}, "custom\\den", "5626");
  browsing(0);
  choosefile("den.level");
  EXPECT_TRUE(browser().solutionbutton()->isEnabled());
}

TEST_F(Browser, AnUnreadableCustomFileSaysSo) {
  put(root() / "levels" / "custom" / "bad.level", "\r\n");
  browsing(0);
  choosefile("bad.level");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Not a valid level file."});
  EXPECT_FALSE(browser().loadlevelbutton()->isEnabled());
  EXPECT_FALSE(browser().solutionbutton()->isEnabled());
}

TEST_F(Browser, RecordsAndProgressSurviveARestart) {
  start();
  makeplayer("Anna");
  click(chooser().choosebutton());
  settle();
  solvesimple();
  ASSERT_EQ(window->game().level.levelname, "Level 2");
  window.reset();

  GameWindow& w = start();
  EXPECT_EQ(chooser().list()->count(), 1);
  select("Anna");
  EXPECT_EQ(chooser().progressline()->text(), "Levels completed: 1");
  EXPECT_EQ(chooser().movesline()->text(), "All moves: 3");
  EXPECT_EQ(chooser().pushesline()->text(), "All pushes: 1");
  click(chooser().choosebutton());
  EXPECT_EQ(w.game().level.levelname, "Level 2");
  EXPECT_EQ(state().highscore, 0);
  click(w.button(Button::newlevel));
  browser().choosenumbered(1);
  EXPECT_EQ(browser().holder(), "Anna");
  EXPECT_EQ(browser().record(), 8);
  EXPECT_TRUE(browser().loadlevelbutton()->isEnabled());
  EXPECT_TRUE(browser().solutionbutton()->isEnabled());
  browser().choosenumbered(2);
  EXPECT_FALSE(browser().loadlevelbutton()->isEnabled());
}

TEST_F(Browser, SpeedBoxKeepsOneToTen) {
  browsing(1);
  struct Row {
    QString typed, shown;
    int ms;
  } rows[] = {{"0", "1", 100},  {"11", "1", 100}, {"-3", "1", 100},  {"x", "1", 100},
              {"5", "5", 500},  {"10", "10", 1000}, {"2.5", "2.5", 250}, {"", "", 200}};
  for (const Row& r : rows) {
    browser().speedbox()->setText(r.typed);
    EXPECT_EQ(browser().speedbox()->text(), r.shown) << r.typed.toStdString();
    EXPECT_EQ(browser().playbackinterval(), r.ms) << r.typed.toStdString();
  }
}

TEST_F(Browser, TextsInBothLanguages) {
  start("suomi");
  playas("Anna", 1);
  click(window->button(Button::newlevel));
  browser().choosenumbered(1);
  browser().repaint();
  EXPECT_EQ(browser().levelsheading()->text(), "Kentät");
  EXPECT_EQ(browser().customheading()->text(), "Muut kentät");
  EXPECT_EQ(browser().speedcaption()->text(), "Ratkaisun nopeus");
  EXPECT_EQ(browser().loadlevelbutton()->text(), "Lataa kenttä");
  EXPECT_EQ(browser().solutionbutton()->text(), "Lataa ratkaisu");
  EXPECT_EQ(browser().backbutton()->text(), "Takaisin");
  EXPECT_EQ(browser().nameline()->text(), "Tekjiä/nimi: Level 1");
  EXPECT_EQ(browser().holderline()->text(), "Pelaaja: -------");
  EXPECT_EQ(browser().recordline()->text(), "Parhaat pisteet: 0");
  EXPECT_EQ(browser().countline()->text(), "0 kenttää");
  const int finnish = browser().speedcaption()->font().pixelSize();

  click(browser().backbutton());
  state().language = vardelo::languagebyte::english;
  click(window->button(Button::newlevel));
  EXPECT_EQ(browser().levelsheading()->text(), "Levels");
  EXPECT_EQ(browser().customheading()->text(), "Custom levels");
  EXPECT_EQ(browser().speedcaption()->text(), "Solution speed");
  EXPECT_EQ(browser().loadlevelbutton()->text(), "Load level");
  EXPECT_EQ(browser().solutionbutton()->text(), "Load solution");
  EXPECT_EQ(browser().backbutton()->text(), "Back");
  EXPECT_GT(browser().speedcaption()->font().pixelSize(), finnish) << "12 pt against 10 pt";
}

TEST_F(Browser, TheLevelListOpensAsAScrollingListOfTwenty) {
  browsing(3);
  QComboBox* levels = browser().levellist();
  levels->showPopup();
  QAbstractItemView* view = levels->view();
  ASSERT_TRUE(view->isVisible());
  const int row = view->sizeHintForRow(0);
  ASSERT_GT(row, 0);
  EXPECT_LE(view->height(), 21 * row);
  EXPECT_GE(view->height(), 15 * row);
  levels->hidePopup();
}

}  // namespace
}  // namespace playerstest
