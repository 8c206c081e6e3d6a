// Loading a level: its records, the skipping of damaged levels, the end of
// the game, the emptied board.
#include "tests/core/harness.h"

#include "core/highscores.h"

namespace {

class Loading : public GameTest {};

const std::vector<std::string> kSmall = {"#####", "#@$.#", "#E  #", "#####"};

TEST_F(Loading, CustomRecordIsTheLastTwoLines) {
  auto path = root / "levels" / "custom" / "r.level";
  testlevel::write(path, testlevel::frompicture(kSmall), {"First", 90});
  std::ofstream(path, std::ios::app) << "\r\nNewest, holder\r\n 37 \r\n";
  game->state.levelno = vardelo::kCustomLevel;
  game->loadlevel("custom\\r");
  EXPECT_TRUE(game->state.fieldshown);
  EXPECT_EQ(game->state.highscorename, "Newest, holder");
  EXPECT_EQ(game->state.highscore, 37);
}

TEST_F(Loading, NumberedLevelReadsItsPairOfDataDat) {
  ASSERT_TRUE(vardelo::writerecord(game->files, 3, "Third", 55));
  numbered(3, kSmall);
  play(3);
  EXPECT_EQ(game->state.highscorename, "Third");
  EXPECT_EQ(game->state.highscore, 55);
  EXPECT_EQ(game->state.levelno, 3);
}

TEST_F(Loading, MissingOrDamagedLevelsAreSkipped) {
  numbered(58, kSmall);
  std::ofstream(root / "levels" / "57.level") << "\r\nbroken\r\n\r\nnot a number\r\n";
  play(57);
  EXPECT_EQ(game->state.levelno, 58);
  EXPECT_TRUE(game->state.fieldshown);
  std::filesystem::remove(root / "levels" / "57.level");
  play(57);
  EXPECT_EQ(game->state.levelno, 58);
}

TEST_F(Loading, AfterLevel120TheFieldIsCleared) {
  numbered(120, kSmall);
  play(120);
  ASSERT_EQ(game->state.levelno, 120);
  send("rld");  // solved: the completion asks for level 121
  EXPECT_FALSE(game->state.fieldshown);
  EXPECT_EQ(game->state.levelno, 121);
  // Keys do nothing now; the clock shows the title.
  send("r");
  EXPECT_EQ(game->state.moves, 0);
  const int titles = view.titles;
  game->clocktick();
  EXPECT_EQ(view.titles, titles + 1);
  // The failed load left the board emptied.
  EXPECT_EQ(game->level.boxcount, 0);
  EXPECT_EQ(game->level.playerx, vardelo::kParked);
}

TEST_F(Loading, EmptiedBoardIsParkedOffTheField) {
  custom(kSmall);
  game->reset();
  const auto& l = game->level;
  EXPECT_EQ(l.wallcount + l.boxcount + l.exitcount + l.boxplacecount, 0);
  EXPECT_LT(l.wallx[1], 0);
  EXPECT_LT(l.boxplacex[1], 0);
  EXPECT_EQ(l.boxplacex[1], vardelo::kParkedPlaceX);
  EXPECT_LT(l.boxx[300], 0);
  EXPECT_EQ(l.wbuttontimer[0], 255);
  EXPECT_EQ(game->state.timetext, "0");
  EXPECT_EQ(game->state.cellstate[750], 1);
  EXPECT_EQ(game->state.cellshown[0], 255);
}

TEST_F(Loading, BoxOnAPlaceAtLoadCounts) {
  custom({"######", "#@*. #", "#E   #", "######"});
  EXPECT_EQ(game->level.boxstate[1], vardelo::boxstatus::placed);
  EXPECT_EQ(game->state.boxesplaced, 1);
}

TEST_F(Loading, LevelNamesStayBelowTheLevelsFolder) {
  std::ofstream(root / "secret.level") << "not a level";
  EXPECT_TRUE(game->files.levelfile("custom\\..\\..\\secret").empty());
  EXPECT_TRUE(game->files.levelfile("/etc/passwd").empty());
  EXPECT_EQ(game->files.levelfile("custom\\abc"), root / "levels" / "custom" / "abc.level");
}

}  // namespace
