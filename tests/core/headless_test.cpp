// The headless game keeps to its own folder and plays a level copied into it;
// on the caller's folders it plays as the game does and leaves them there.
#include <gtest/gtest.h>

#include "core/headlessgame.h"
#include "core/highscores.h"
#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "core/solutionfile.h"
#include "levelfile/levelreader.h"
#include "tests/support/asciilevel.h"

namespace {

TEST(HeadlessGame, PlaysACopiedLevelAndLeavesNothingBehind) {
  vardelo::ScratchFolder outside("vardelo-headless-test");
  const auto source = outside.path() / "mine.level";
  testlevel::write(source, testlevel::frompicture({"#######", "#E @$.#", "#######"}));

  std::filesystem::path folder;
  {
    vardelo::HeadlessGame headless;
    ASSERT_TRUE(headless.ready());
    folder = headless.folder();
    std::error_code ec;
    ASSERT_TRUE(headless.addcustom(source, "copy", ec)) << ec.message();
    ASSERT_TRUE(headless.loadcustom("copy"));
    EXPECT_TRUE(headless.view.posted.empty()) << "the use key of the load is delivered";
    // Keys after the solving one are not pressed.
    EXPECT_EQ(headless.playsolution("644444"), 4u);
    EXPECT_TRUE(headless.game().solved);
    EXPECT_EQ(headless.game().state.moves, 4);
    EXPECT_EQ(headless.game().state.pushes, 1);

    EXPECT_FALSE(headless.addcustom(outside.path() / "none.level", "none", ec));
    EXPECT_TRUE(ec);
    EXPECT_FALSE(headless.loadcustom("none")) << "a level that is not there is not loaded";
  }
  EXPECT_TRUE(std::filesystem::exists(source));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(HeadlessGame, OnTheCallersFoldersASolvedLevelIsRecordedAndTheFoldersStay) {
  vardelo::ScratchFolder own("vardelo-headless-own");
  const vardelo::DataFolder files(own.path());
  std::filesystem::create_directories(files.custom());
  ASSERT_TRUE(vardelo::createhighscores(files));
  ASSERT_EQ(vardelo::createplayer(files, "tester"), vardelo::NewPlayer::created);
  const auto level = files.custom() / "mine.level";
  testlevel::write(level, testlevel::frompicture({"#######", "#E @$.#", "#######"}));
  {
    vardelo::HeadlessGame headless(files);
    ASSERT_EQ(headless.folder(), own.path());
    headless.game().state.playername = "tester";
    ASSERT_TRUE(headless.loadcustom("mine"));
    // The arrow keys, whose steps the move record keeps.
    using namespace vardelo::key;
    for (int code : {right, left, left, left}) headless.press(code);
    EXPECT_TRUE(headless.game().solved);
    EXPECT_TRUE(headless.view.messages.empty());
  }
  levelfile::FileError error;
  const auto lines = levelfile::TextLines::load(level, error);
  ASSERT_TRUE(lines) << error.text();
  const auto record = levelfile::parsehighscorerecord(*lines, level.string(), error);
  ASSERT_TRUE(record) << error.text();
  EXPECT_EQ(record->holder, "tester") << "completion ran: the custom level keeps its record";
  EXPECT_EQ(vardelo::readsolution(files, "custom\\mine"), "56444") << "the use key of the start, then the steps";
  EXPECT_TRUE(std::filesystem::exists(files.players())) << "nothing of the caller's is removed";
}

// A view of the caller's is the one the game talks to, attached to it.
TEST(HeadlessGame, TakesTheCallersView) {
  struct TextsView : vardelo::RecordingView {
    void drawtexts() override { shownwhiledrawn = attached() && attached()->state.fieldshown; }
    bool shownwhiledrawn = false;
  };
  vardelo::ScratchFolder outside("vardelo-headless-test");
  const auto source = outside.path() / "mine.level";
  testlevel::write(source, testlevel::frompicture({"#######", "#E @$.#", "#######"}));
  auto owned = std::make_unique<TextsView>();
  TextsView& view = *owned;
  vardelo::HeadlessGame headless(std::move(owned), "vardelo-headless-view");
  std::error_code ec;
  ASSERT_TRUE(headless.addcustom(source, "copy", ec)) << ec.message();
  ASSERT_TRUE(headless.loadcustom("copy"));
  EXPECT_EQ(&headless.view, &view);
  EXPECT_TRUE(view.shownwhiledrawn);
}

TEST(HeadlessGame, SolutionDigitsAreTheDigitKeys) {
  using namespace vardelo::key;
  const std::pair<char, int> cases[] = {{'2', digit2}, {'4', digit4}, {'5', digit5}, {'6', digit6},
                                        {'8', digit8}, {'0', 0},      {'7', 0},      {'u', 0},
                                        {' ', 0}};
  for (const auto& [c, code] : cases) EXPECT_EQ(vardelo::solutionkey(c), code) << c;
}

}  // namespace
