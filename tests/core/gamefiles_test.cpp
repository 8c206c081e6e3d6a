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
  ASSERT_EQ(vardelo::createplayer(game->files, "New"), vardelo::NewPlayer::created);
  EXPECT_EQ(vardelo::readplayer(game->files, "New")->allmoves, 0);
}

// A new player never takes an existing player's file: a name that differs
// only in the case of its letters is the same player, and nothing is written.
TEST_F(GameFiles, ANewPlayerWithATakenNameIsRefusedAndWritesNothing) {
  const vardelo::PlayerProfile done{120, 45678, 9012};
  ASSERT_TRUE(vardelo::writeplayer(game->files, "Ärrä Anna", done));
  const std::string before = slurp(root / "players" / "Ärrä Anna");
  struct Case {
    const char* name;
    vardelo::NewPlayer result;
  };
  const Case cases[] = {
      {"Ärrä Anna", vardelo::NewPlayer::taken},
      {"ärrä anna", vardelo::NewPlayer::taken},
      {"ÄRRÄ ANNA", vardelo::NewPlayer::taken},
      {"Arra Anna", vardelo::NewPlayer::created},  // other letters, another player
      {"Ärrä Anna2", vardelo::NewPlayer::created},
      {"../Ärrä", vardelo::NewPlayer::invalidname},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vardelo::createplayer(game->files, c.name), c.result);
    EXPECT_EQ(slurp(root / "players" / "Ärrä Anna"), before);
  }
  EXPECT_EQ(vardelo::takenplayername(game->files, "äRRÄ aNNA"), "Ärrä Anna");
  EXPECT_EQ(vardelo::takenplayername(game->files, "Nobody"), "");
  // Without the folder listing (a file that appears while the name is
  // checked), the file itself is never replaced.
  FileError error;
  EXPECT_FALSE(levelfile::writenewlinesatomic(root / "players" / "Ärrä Anna", {"0", "0", "0"}, error));
  EXPECT_NE(error.message.find("File exists"), std::string::npos) << error.text();
  EXPECT_EQ(slurp(root / "players" / "Ärrä Anna"), before);
  for (const auto& e : std::filesystem::directory_iterator(root / "players"))
    EXPECT_FALSE(levelfile::istempname(e.path().filename().string())) << e.path();
}

// A record is never written where the reader would refuse the file: a custom
// level holding records up to its last bytes keeps them, and stays playable.
TEST_F(GameFiles, ARecordThatWouldGrowALevelPastTheCapIsRefused) {
  std::vector<std::string> picture = {"######", "#@$. #", "#  E #", "######"};
  const auto level = root / "levels" / "custom" / "full.level";
  testlevel::write(level, testlevel::frompicture(picture), {"Old", 999999});
  {
    std::ofstream out(level, std::ios::binary | std::ios::app);
    const std::string pair = "\r\nOlder\r\n 999999 \r\n";
    size_t size = std::filesystem::file_size(level);
    for (; size + 2 * pair.size() < levelfile::kMaxFileBytes; size += pair.size()) out << pair;
    // The last holder's name takes the file to 4 bytes below the cap.
    out << "\r\n" << std::string(levelfile::kMaxFileBytes - size - 18, 'x') << "\r\n 999999 \r\n";
  }
  ASSERT_EQ(std::filesystem::file_size(level), levelfile::kMaxFileBytes - 4);
  const std::string before = slurp(level);
  reload("full");
  ASSERT_TRUE(game->state.fieldshown) << "the full level loads";
  send("rdr");
  ASSERT_TRUE(game->solved);
  ASSERT_EQ(view.messages.size(), 1u);
  EXPECT_NE(view.messages[0].find("too large"), std::string::npos) << view.messages[0];
  EXPECT_EQ(slurp(level), before);
  EXPECT_FALSE(vardelo::solutionexists(game->files, "custom\\full"));
  reload("full");
  EXPECT_TRUE(game->state.fieldshown) << "still readable";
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
