// Hints and dead-box warnings in the game window on the offscreen platform:
// the marks on the field, the status bar's note, the H key and the Hint
// button playing the solver's next push, and the record mark the level
// browser shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "players/levelbrowser.h"
#include "presentation/gamewindow.h"
#include "presentation/hintcontrol.h"
#include "presentation/hintsettings.h"
#include "presentation/hinttexts.h"
#include "presentation/spritesheet.h"
#include "tests/presentation/fakes.h"
#include "tests/support/asciilevel.h"

using namespace vardelo;

namespace {

// The mark's red, drawn over the box at (x + 6, y + 6) of its cell.
constexpr QRgb kMark = 0xff3c28;

// A box to push into the corner on the right, or along to its place.
const std::vector<std::string> kCorner = {
    "########",
    "#.    ##",
    "#  @$  #",
    "#E     #",
    "########",
};

// One push and a step onto the exit solve it.
const std::vector<std::string> kOnePush = {
    "######",
    "#@$. #",
    "#   E#",
    "######",
};

// Open rooms where a quick search finds a longer way than the fewest
// pushes. Here the first answer on one thread takes 20 pushes and the
// fewest from its first push on are 17.
const std::vector<std::string> kRoundabout = {
    "#############",
    "#     @##   #",
    "#  #     $ .#",
    "#    $$.   ##",
    "#.      #  ##",
    "# $ .    #  #",
    "# $ # $ . . #",
    "#      #  # #",
    "#############",
};
// Here the fewest pushes take A* far longer than the search for them may.
const std::vector<std::string> kWideRoom = {
    "#############",
    "# # #       #",
    "#  $ $ $    #",
    "#  .    #.@ #",
    "# # .$      #",
    "# #. # $ $  #",
    "#   #   #  ##",
    "# #  ..     #",
    "#############",
};

class HintWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "levels" / "custom");
  }
  void TearDown() override {
    hints = nullptr;
    window.reset();
  }
  // Playing level 1, drawn as `picture`, as player "Tester".
  GameWindow& playing(const std::vector<std::string>& picture, const std::string& language = "English",
                      const testlevel::Options& options = {}) {
    testlevel::write(root / "levels" / "1.level", testlevel::frompicture(picture, options));
    testlevel::write(root / "levels" / "2.level", testlevel::frompicture(kOnePush));
    GameWindowParts parts;
    parts.mixer = std::make_unique<FakeWaveMix>(log);
    parts.dialogs = &dialogs;
    parts.nativelanguage = language;
    parts.preferences = QString::fromStdString((root / "preferences.ini").string());  // this test's own
    window = std::make_unique<GameWindow>(root, std::move(parts));
    window->onquit = [] {};
    window->onstarttimer = [] {};
    window->isactive = [] { return true; };
    hints = new HintControl(*window);
    hints->stepms = 1;
    EXPECT_TRUE(window->startup());
    Game& game = window->game();
    createplayer(game.files, "Tester");
    game.state.playername = "Tester";
    window->setEnabled(true);
    game.loadlevel("1");
    QCoreApplication::processEvents();  // the use key that loading posts
    return *window;
  }
  // Arrow keys, as the player types them.
  void keys(const std::string& digits) {
    for (char c : digits)
      window->deliverkey(c == '2' ? key::down : c == '4' ? key::left : c == '6' ? key::right : key::up);
  }
  // Until the hint's answer is in and its keys are played.
  void settle() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !hints->searching() && !hints->playing(); }, 20000));
  }
  std::vector<PlacedText> statuslines() {
    std::vector<PlacedText> lines = statustexts(window->game().level, window->game().state);
    window->onstatuslines(lines);
    return lines;
  }
  QString firstline() {
    for (const PlacedText& t : statuslines())
      if (t.y == 8 && t.x == 8) return t.text;
    return {};
  }
  bool marked(int col, int row) const {
    return (window->shownframe().pixel(col * 20 + 6, row * 20 + 6) & 0xffffff) == kMark;
  }

  vardelo::ScratchFolder scratch{"vardelo-hintwindow"};  // removed after the window
  std::filesystem::path root = scratch.path();
  MixerLog log;
  FakeDialogs dialogs;
  std::unique_ptr<GameWindow> window;
  HintControl* hints = nullptr;  // owned by the window
};

TEST_F(HintWindow, BoxPushedIntoACornerIsMarkedAndTheBarSaysStuck) {
  GameWindow& w = playing(kCorner);
  EXPECT_FALSE(marked(4, 2));
  EXPECT_EQ(firstline(), "Level: test level");
  keys("66");  // the second step pushes the box into the corner
  EXPECT_TRUE(marked(6, 2));
  EXPECT_EQ(firstline(), deadlocktext(true));

  // Switched off, neither the mark nor the note; the choice is kept.
  w.show();
  hints->warningsbox()->click();
  EXPECT_FALSE(warningson(w.preferences()));
  EXPECT_FALSE(marked(6, 2));
  EXPECT_EQ(firstline(), "Level: test level");
  hints->warningsbox()->click();
  EXPECT_TRUE(warningson(w.preferences()));
  EXPECT_TRUE(marked(6, 2));
}

// A push that loses the level without a box being dead by itself: the look
// ahead after the push proves it in the background and the bar says so; the
// steps before it, still solvable, are never called lost.
TEST_F(HintWindow, ALookAheadAfterThePushFindsWhatTheMarksMiss) {
  playing(kCorner);
  std::filesystem::copy_file(std::filesystem::path(LEVELS_DIR) / "11.level", root / "levels" / "1.level",
                             std::filesystem::copy_options::overwrite_existing);
  window->game().retryclick();
  QCoreApplication::processEvents();
  auto lookedat = [&] { return QTest::qWaitFor([&] { return !hints->deadends().searching(); }, 5000); };
  const QString name = firstline();
  for (const char* step : {"4", "4", "2", "2", "6"}) {
    keys(step);
    ASSERT_TRUE(lookedat());
    QCoreApplication::processEvents();
    EXPECT_EQ(firstline(), name) << "still solvable after " << step;
  }
  const int looks = hints->deadends().looks();
  keys("8");  // the push
  EXPECT_EQ(hints->deadends().looks(), looks + 1);
  EXPECT_FALSE(hints->deadboxes().deadlock) << "no box is dead by itself";
  ASSERT_TRUE(lookedat());
  QCoreApplication::processEvents();
  EXPECT_EQ(firstline(), deadlocktext(true));
  EXPECT_LT(hints->deadends().lastseconds(), 0.5);
  // A step back takes the note away with the position.
  ASSERT_TRUE(window->game().stepback());
  EXPECT_EQ(firstline(), name);
}

// In line of sight a dead box in the dark is not given away.
TEST_F(HintWindow, OnlyBoxesInSightAreMarked) {
  const std::vector<std::string> rooms = {
      "#########",
      "#@ . # $#",
      "#  $ #  #",
      "#E   #  #",
      "#########",
  };
  for (bool sight : {false, true}) {
    SCOPED_TRACE(sight ? "line of sight" : "all seen");
    testlevel::Options options;
    options.sight = sight;
    playing(rooms, "English", options);
    ASSERT_EQ(hints->deadboxes().boxes, std::vector<int>{1});  // the first in reading order
    EXPECT_FALSE(hints->deadboxes().deadlock);
    EXPECT_EQ(marked(7, 1), !sight);
    EXPECT_FALSE(marked(3, 2));
    hints = nullptr;
    window.reset();
  }
}

TEST_F(HintWindow, PlaybackShowsNoMarks) {
  GameWindow& w = playing(kCorner);
  keys("66");
  ASSERT_TRUE(marked(6, 2));
  w.game().startplayback("1", "566", 1000);
  QCoreApplication::processEvents();
  for (int i = 0; i < 3; ++i) {
    w.game().solutiontick();
    QCoreApplication::processEvents();  // the tick posts the key it plays
  }
  w.screen(1);
  EXPECT_EQ(w.game().level.boxx[1], 120);
  EXPECT_FALSE(marked(6, 2));
  EXPECT_EQ(firstline(), "Level: test level");
  EXPECT_FALSE(hints->available());
}

TEST_F(HintWindow, HKeyPlaysTheNextPushAsIfTyped) {
  GameWindow& w = playing(kOnePush, "suomi");
  EXPECT_EQ(hintcaption(false), "Vihje (H)");
  ASSERT_TRUE(hints->available());
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_H);
  EXPECT_TRUE(hints->searching() || hints->playing());
  settle();
  const GameState& s = w.game().state;
  EXPECT_EQ(s.pushes, 1);
  EXPECT_EQ(s.moves, 1);
  EXPECT_EQ(s.boxesplaced, 1);
  EXPECT_EQ(s.moverecord, "56");  // after the use key of the start, as the player's own
  EXPECT_EQ(firstline(), hintplayedtext(false, 0));
  // The note stays until the player's own next step.
  keys("2");
  EXPECT_EQ(firstline(), "Kenttä: test level");
}

// A hint whose push solves the level (one without an exit) leaves its note
// behind with the level: the next level's bar shows its own name.
TEST_F(HintWindow, NoteOfAHintGoesWithItsLevel) {
  const std::vector<std::string> noexit = {
      "#####",
      "#@$.#",
      "#####",
  };
  GameWindow& w = playing(noexit);
  hints->request();
  settle();
  ASSERT_EQ(w.game().state.levelno, 2);
  w.dismissnotice();
  EXPECT_EQ(firstline(), "Level: test level");
}

TEST_F(HintWindow, ButtonAsksTooAndAStepMeanwhileDropsTheAnswer) {
  GameWindow& w = playing(kCorner);
  hints->button()->click();
  ASSERT_TRUE(hints->searching());
  EXPECT_EQ(firstline(), hintsearchingtext(true));
  keys("4");  // the player walks on before the answer is in
  EXPECT_EQ(firstline(), "Level: test level");
  settle();
  EXPECT_EQ(w.game().state.moves, 1);
  EXPECT_EQ(w.game().state.pushes, 0);
  EXPECT_EQ(firstline(), "Level: test level");
}

// After a hint the control looks for a shorter way from where its push
// led; the next hint from there plays it at once, and its note counts the
// pushes of the shorter way.
TEST_F(HintWindow, LaterHintFollowsTheShorterWayFoundMeanwhile) {
  GameWindow& w = playing(kRoundabout);
  // One thread and a short limit give A* a moment only: the first answer
  // is the quick search's longer way.
  hints->limits.threads = 1;
  hints->limits.seconds = 2;
  hints->improvelimits.seconds = 60;  // time for the proof on a slow build too
  const solver::Hint first = solver::findhint(w.game().level, w.game().state, hints->limits);
  ASSERT_EQ(first.outcome, solver::Outcome::solved);
  hints->request();
  settle();
  ASSERT_EQ(w.game().state.pushes, 1);
  EXPECT_EQ(firstline(), hintplayedtext(true, first.pushes - 1));
  solver::Limits fewest = solver::improvelimits();
  fewest.seconds = 60;
  const solver::Hint best = solver::findhint(w.game().level, w.game().state, fewest);
  ASSERT_TRUE(best.fewestpushes);
  ASSERT_LT(best.pushes, first.pushes - 1) << "the fixture's first answer is no longer longer";

  ASSERT_TRUE(QTest::qWaitFor([&] { return !hints->improving(); }, 60000));
  hints->request();
  EXPECT_FALSE(hints->searching()) << "the kept way plays without a search";
  settle();
  EXPECT_EQ(w.game().state.pushes, 2);
  EXPECT_EQ(firstline(), hintplayedtext(true, best.pushes - 1));
  // The way after it is the fewest too: nothing more to look for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !hints->improving(); }, 5000));
  hints->request();
  EXPECT_FALSE(hints->searching());
  settle();
  EXPECT_EQ(firstline(), hintplayedtext(true, best.pushes - 2));
}

// The player's step drops the search for a shorter way and the way kept:
// the next hint searches afresh from the new position.
TEST_F(HintWindow, AStepStopsTheSearchForAShorterWay) {
  GameWindow& w = playing(kWideRoom);
  hints->limits.threads = 1;
  hints->limits.seconds = 2;
  hints->improvelimits.seconds = 60;  // longer than the test waits
  hints->request();
  settle();
  ASSERT_EQ(w.game().state.pushes, 1);
  ASSERT_TRUE(hints->improving());
  const int moves = w.game().state.moves;
  for (const std::string step : {"2", "4", "6", "8"}) {
    keys(step);
    if (w.game().state.moves != moves) break;  // a wall stops some steps
  }
  ASSERT_NE(w.game().state.moves, moves);
  EXPECT_FALSE(hints->improving());
  hints->request();
  EXPECT_TRUE(hints->searching());
  settle();
}

TEST_F(HintWindow, UnsolvableAndGaveUpAreSaid) {
  GameWindow& w = playing(kCorner);
  keys("66");
  const QImage before = w.shownframe().copy(200, 200, 200, 100);
  hints->request();
  settle();
  EXPECT_EQ(firstline(), hintunsolvabletext(true));
  // The notice over the middle of the field, until the next step.
  EXPECT_NE(w.shownframe().copy(200, 200, 200, 100), before);
  EXPECT_EQ(w.game().state.pushes, 2);

  keys("4");
  hints->limits.maxnodes = 1;
  window->game().retryclick();
  QCoreApplication::processEvents();
  hints->request();
  settle();
  EXPECT_EQ(firstline(), hintgaveuptext(true, 10));
  EXPECT_EQ(w.game().state.moves, 0);
  const QImage told = w.shownframe().copy(200, 200, 200, 100);
  keys("4");
  keys("6");  // back where it was asked, but a step later: the notice is gone
  EXPECT_NE(w.shownframe().copy(200, 200, 200, 100), told);
}

TEST_F(HintWindow, RecordSetAfterAHintIsShownWithHintsInTheBrowser) {
  GameWindow& w = playing(kOnePush);
  hints->request();
  settle();
  keys("266");  // onto the exit: solved with a new record
  ASSERT_EQ(w.game().state.levelno, 2);
  EXPECT_TRUE(recordwithhints(w.preferences(), "1", "Tester", 9));

  SpriteSheet sheet;
  LevelBrowser browser(w, sheet);
  w.game().state.levelsdone = 1;
  browser.choosenumbered(1);
  EXPECT_EQ(browser.holderline()->text(), "Player: Tester" + withhintstext(true));
  // A better score without hints is a record of its own.
  markrecordwithhints(w.preferences(), "1", "Tester", 12);
  browser.choosenumbered(1);
  EXPECT_EQ(browser.holderline()->text(), "Player: Tester");
}

}  // namespace
