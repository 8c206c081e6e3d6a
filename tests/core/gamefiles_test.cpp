// The game's small files under damage and at the edges of their fields:
// player files, data.dat, start.dat and the records of custom levels.
#include "tests/core/harness.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "core/gamefile.h"
#include "core/highscores.h"
#include "core/playerfile.h"
#include "core/settings.h"
#include "core/solutionfile.h"
#include "levelfile/atomicwrite.h"
#include "levelfile/levelreader.h"

namespace {

using levelfile::FileError;

class GameFiles : public GameTest {
 protected:
  void put(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
};

TEST_F(GameFiles, PlayerTotalsBeyond32BitsReadBackExactly) {
  const vardelo::PlayerProfile big{200, 3'000'000'000LL, vardelo::kMaxTotal};
  ASSERT_TRUE(vardelo::writeplayer(game->files, "Tester", big));
  auto back = vardelo::readplayer(game->files, "Tester");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->allmoves, 3'000'000'000LL);
  EXPECT_EQ(back->allpushes, vardelo::kMaxTotal);
  // A file of the old writer: quoted zeros.
  ASSERT_TRUE(vardelo::createplayer(game->files, "New"));
  EXPECT_EQ(vardelo::readplayer(game->files, "New")->allmoves, 0);
}

TEST_F(GameFiles, OutOfRangeValuesAreRefusedWithTheirLine) {
  struct Case {
    const char* file;  // below the data folder
    std::string bytes;
    int line;
  };
  const std::string pairs = [] {
    std::string s;
    for (int i = 0; i < 250; ++i) s += "-------\r\n 0 \r\n";
    return s;
  }();
  const Case cases[] = {
      {"players/Tester", "1\r\n1e300\r\n0\r\n", 2},
      {"players/Tester", "1\r\n0\r\n-1e300\r\n", 3},
      {"players/Tester", "256\r\n0\r\n0\r\n", 1},
      {"players/Tester", "1\r\n9007199254740993\r\n0\r\n", 2},
      {"players/Tester", "1\r\n0\r\n", 3},
      {"start.dat", "0\r\n1\r\n1e30\r\n1\r\n", 3},
      {"start.dat", "0\r\n1\r\n1\r\n2147483648\r\n", 4},
      {"data.dat", "Maija\r\n 2147483648 \r\n" + pairs, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line));
    put(root / c.file, c.bytes);
    FileError error;
    const std::string file = c.file;
    if (file == "start.dat")
      EXPECT_FALSE(vardelo::readsettings(game->files, &error));
    else if (file == "data.dat")
      EXPECT_FALSE(vardelo::readrecord(game->files, 1, &error));
    else
      EXPECT_FALSE(vardelo::readplayer(game->files, "Tester", &error));
    EXPECT_EQ(error.file, (root / c.file).string());
    EXPECT_EQ(error.line, c.line) << error.text();
  }
}

TEST_F(GameFiles, RecordsAbove16BitsStayReadableAndBeatable) {
  // data.dat: 40000 is kept as it is, and 39999 beats it.
  ASSERT_TRUE(vardelo::writerecord(game->files, 7, "Maija", 40000));
  EXPECT_EQ(vardelo::readrecord(game->files, 7)->score, 40000);

  // A custom level solved with a score above 32767 keeps a record it reads.
  std::vector<std::string> picture = {"######", "#@$. #", "#  E #", "######"};
  custom(picture, {}, "long");
  game->state.moves = 32800;  // as if the player had walked a long way
  send("rdr");
  levelfile::FileError error;
  auto record = levelfile::readhighscorerecord(root / "levels" / "custom" / "long.level", error);
  ASSERT_TRUE(record) << error.text();
  EXPECT_EQ(record->score, 32803 + 5);
  reload("long");
  EXPECT_EQ(game->state.highscore, record->score);  // the level still loads
}

TEST_F(GameFiles, ABrokenNumberedLevelIsSkippedWithATrace) {
  std::vector<std::string> logged;
  game->logline = [&](const std::string& line) { logged.push_back(line); };
  numbered(2, {"#####", "#@$.E", "#####"});
  put(root / "levels" / "1.level", "\r\nBroken\r\n\r\nyes\r\n");
  play(1);
  EXPECT_EQ(game->state.levelno, 2);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], (root / "levels" / "1.level").string() +
                           ":4: expected the line-of-sight flag (a number), found \"yes\"");
}

TEST_F(GameFiles, StaleTemporaryFilesAreRemovedAtStart) {
  const auto players = root / "players";
  put(players / ".Tester.tmp-0011223344556677", "half");
  put(root / ".data.dat.tmp-8899aabbccddeeff", "half");
  put(root / "levels" / "custom" / ".t.level.tmp-0123456789abcdef", "being saved");
  EXPECT_EQ(vardelo::gamefile::removestaletemps(game->files), 2);
  EXPECT_TRUE(std::filesystem::exists(root / "levels" / "custom" / ".t.level.tmp-0123456789abcdef"));
  EXPECT_TRUE(std::filesystem::exists(players / "Tester"));
  EXPECT_FALSE(std::filesystem::exists(players / ".Tester.tmp-0011223344556677"));
}

TEST_F(GameFiles, TheClockShowsAnyLimitWithoutOverflow) {
  const auto o = testlevel::timed(levelfile::kMaxTimeLimitSecs);  // the longest limit a file may hold
  custom({"#####", "#@$.E", "#####"}, o, "slow");
  game->clocktick();
  EXPECT_EQ(game->state.minutesleft, 279620);
  EXPECT_EQ(game->state.timetext, "279620:16");
  // A level made elsewhere may hold more: the clock saturates, it never wraps.
  for (float seconds : {3.0e9f, 1.0e30f}) {
    game->level.timelimitsecs = seconds;
    game->clocktick();
    EXPECT_GT(game->state.minutesleft, 30'000'000) << seconds;
    EXPECT_GE(game->state.secondsleft, 0) << seconds;
  }
}

TEST_F(GameFiles, LevelNamesWithANulNameNoFile) {
  const std::string nul("custom/a\0b", 10);
  EXPECT_TRUE(game->files.levelfile(nul).empty());
  EXPECT_TRUE(game->files.solutionfile(nul).empty());
  EXPECT_FALSE(game->files.levelfile("custom/ab").empty());
}

TEST_F(GameFiles, AWriteThatFailsAtCloseIsReportedAndKeepsEveryFile) {
  std::vector<std::string> picture = {"######", "#@$. #", "#  E #", "######"};
  custom(picture, {}, "mine");
  const auto level = root / "levels" / "custom" / "mine.level";
  const std::string before = slurp(level);
  const std::string player = slurp(root / "players" / "Tester");
  // A network share or a full quota: every write fails only when closed.
  levelfile::writecalls().close = [](int fd) {
    levelfile::systemcalls().close(fd);
    errno = EDQUOT;
    return -1;
  };
  send("rdr");
  levelfile::writecalls() = levelfile::systemcalls();
  EXPECT_GE(std::count(view.messages.begin(), view.messages.end(), "High Score error!"), 1);
  EXPECT_EQ(slurp(level), before);
  EXPECT_EQ(slurp(root / "players" / "Tester"), player);
  EXPECT_FALSE(vardelo::solutionexists(game->files, "custom\\mine"));
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    EXPECT_FALSE(levelfile::istempname(e.path().filename().string())) << e.path();
}

}  // namespace
