// Solving a level: records, best solutions, progress and the next level.
#include "tests/core/harness.h"

#include "core/highscores.h"
#include "core/playerfile.h"
#include "core/solutionfile.h"
#include "levelfile/textlines.h"

namespace {

class Completion : public GameTest {
 protected:
  // Level n: one push to the right fills the place, then down onto the exit.
  void simple(int n) { numbered(n, kLevel); }
  std::vector<std::string> lines(const std::filesystem::path& p) {
    levelfile::FileError e;
    return levelfile::TextLines::load(p, e).value_or(levelfile::TextLines()).all();
  }
  const std::vector<std::string> kLevel = {"######", "#@$. #", "#  E #", "######"};
  const std::string kSolution = "rdr";  // 3 moves, 1 push: score 8
};

TEST_F(Completion, NumberedRecordSolutionAndProgress) {
  simple(3);
  simple(4);
  const auto before = lines(game->files.datadat());
  game->state.allmoves = 10;
  play(3);
  send(kSolution);
  EXPECT_EQ(game->state.levelno, 4);  // the next level is on the field
  EXPECT_EQ(view.count(vardelo::Sound::highscore), 1);

  const auto after = lines(game->files.datadat());
  ASSERT_EQ(after.size(), 500u);
  for (size_t i = 0; i < 500; ++i)
    if (i != 4 && i != 5) {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  EXPECT_EQ(after[4], "Tester");
  EXPECT_EQ(after[5], "8");
  EXPECT_EQ(vardelo::readsolution(game->files, "3"), "5626");

  auto profile = vardelo::readplayer(game->files, "Tester");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->progress, 1);
  EXPECT_EQ(profile->allmoves, 13);
  EXPECT_EQ(profile->allpushes, 1);
}

TEST_F(Completion, EqualScoreKeepsTheRecordAndTheFirstSolutionAlwaysWins) {
  simple(1);
  simple(2);
  ASSERT_TRUE(vardelo::writerecord(game->files, 1, "Old", 8));
  play(1);
  send(kSolution);  // 8 again: no new record
  EXPECT_EQ(vardelo::readrecord(game->files, 1)->holder, "Old");
  EXPECT_FALSE(vardelo::solutionexists(game->files, "1"));

  ASSERT_TRUE(vardelo::writerecord(game->files, 1, "Old", 0));
  play(1);
  send("rlrdr");  // a worse score, but the level had no record
  EXPECT_EQ(vardelo::readrecord(game->files, 1)->holder, "Tester");
  EXPECT_EQ(vardelo::readrecord(game->files, 1)->score, 10);
}

TEST_F(Completion, CustomLevelKeepsItsRecordsInItsOwnFile) {
  simple(8);
  vardelo::writeplayer(game->files, "Tester", {7, 0, 0});
  custom(kLevel, {}, "mine");
  send("rlrdr");  // score 10: the first record
  EXPECT_EQ(game->state.levelno, 8);  // progress 7 goes on with level 8
  reload("mine");
  send(kSolution);  // score 8 beats it
  auto all = lines(root / "levels" / "custom" / "mine.level");
  ASSERT_GE(all.size(), 8u);
  const size_t n = all.size();
  EXPECT_EQ(all[n - 1], " 8 ");
  EXPECT_EQ(all[n - 2], "Tester");
  EXPECT_EQ(all[n - 3], "");
  EXPECT_EQ(all[n - 4], " 10 ");
  EXPECT_EQ(all[n - 7], " 0 ");  // the editor's record stays above
  EXPECT_EQ(all[n - 8], "-------");
  EXPECT_EQ(vardelo::readsolution(game->files, "custom\\mine"), "5626");
  // Custom levels add nothing to the progress.
  EXPECT_EQ(vardelo::readplayer(game->files, "Tester")->progress, 7);
}

TEST_F(Completion, WithoutAnExitThePushThatLandsTheLastBoxSolves) {
  struct Case {
    std::vector<std::string> picture;
    int holes;
    std::string keys;  // the level is solved by the last key, not before
  };
  const Case cases[] = {
      {{"#######", "#@$ . #", "#  $. #", "#######"}, 0, "rrldr"},  // two places
      {{"#######", "#  $. #", "#@$o  #", "#######"}, 1, "rur"},  // a hole, then a place
  };
  game->runcompletion = false;
  for (const auto& c : cases) {
    custom(c.picture, testlevel::holes(c.holes));
    for (size_t i = 0; i < c.keys.size(); ++i) {
      send(c.keys.substr(i, 1));
      EXPECT_EQ(game->solved, i + 1 == c.keys.size()) << c.keys << " after key " << i;
    }
  }
  // Being on every place at the start is no push: nothing ends.
  custom({"######", "#@ * #", "######"});
  send("r");
  EXPECT_FALSE(game->solved);

  // Solved, it keeps its record and solution as a level with an exit does.
  game->runcompletion = true;
  custom({"#######", "#@$ . #", "#  $. #", "#######"}, {}, "noexit");
  send("rrldr");
  EXPECT_EQ(vardelo::readsolution(game->files, "custom\\noexit"), "566426");
  const auto all = lines(root / "levels" / "custom" / "noexit.level");
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all.back(), " 20 ");  // 5 moves, 3 pushes
}

TEST_F(Completion, ProgressZeroGoesOnWithNumberedLevelOne) {
  simple(1);
  custom(kLevel, {}, "first");
  send(kSolution);
  EXPECT_EQ(game->state.levelno, 1);
  EXPECT_EQ(game->loadedname, "1");
}

TEST_F(Completion, ReplayStoresNothing) {
  simple(2);
  simple(3);
  vardelo::writeplayer(game->files, "Tester", {2, 0, 0});
  custom(kLevel, {}, "watch");
  const auto level = slurp(root / "levels" / "custom" / "watch.level");
  game->startplayback("custom\\watch", "5x6.2 6", 300);  // stray characters are skipped
  EXPECT_TRUE(view.posted.empty());  // the record's own "5" stands for the start
  EXPECT_EQ(view.interval(vardelo::Timer::solution), 300);
  EXPECT_FALSE(view.enabled(vardelo::Button::retry));
  send("r");  // arrows are ignored during playback
  EXPECT_EQ(player(), (std::pair{1, 1}));
  for (int tick = 0; tick < 7 && game->state.solutionplaying; ++tick) {
    game->solutiontick();
    view.deliverposted(*game);
  }
  EXPECT_EQ(slurp(root / "levels" / "custom" / "watch.level"), level);
  EXPECT_FALSE(vardelo::solutionexists(game->files, "custom\\watch"));
  EXPECT_EQ(vardelo::readplayer(game->files, "Tester")->progress, 2);
  EXPECT_EQ(game->state.levelno, 3);  // the player's next level
  EXPECT_EQ(view.interval(vardelo::Timer::solution), 0);
}

TEST_F(Completion, FailedRecordWriteSaysSoAndKeepsTheOldFile) {
  simple(2);
  simple(3);
  std::ofstream(game->files.datadat(), std::ios::trunc) << "-------\r\n 0 \r\n-------\r\n 0 \r\n-------\r\n 0 \r\n";
  const auto short_file = slurp(game->files.datadat());
  play(2);
  send(kSolution);
  ASSERT_FALSE(view.messages.empty());
  EXPECT_EQ(view.messages.front(), "High Score error!");
  EXPECT_EQ(slurp(game->files.datadat()), short_file);
  EXPECT_EQ(game->state.levelno, 3);  // the next level is loaded all the same
}

TEST_F(Completion, LevelsCommandKeepsTheLevelNumberAndStopEndsPlayback) {
  simple(4);
  simple(6);
  vardelo::writeplayer(game->files, "Tester", {5, 0, 0});
  play(4);
  game->newlevelclick();
  EXPECT_EQ(view.browsers, 1);
  EXPECT_EQ(view.interval(vardelo::Timer::clock), 0);
  EXPECT_EQ(game->state.levelsdone, 5);
  EXPECT_EQ(game->state.levelno, 4);

  game->state.solutionplaying = true;
  view.setenabled(vardelo::Button::retry, false);
  game->newlevelclick();  // STOP
  view.deliverposted(*game);
  EXPECT_FALSE(game->state.solutionplaying);
  EXPECT_TRUE(view.enabled(vardelo::Button::retry));
  EXPECT_EQ(game->state.levelno, 6);
  send("r");  // arrows work again
  EXPECT_EQ(game->state.moves, 1);
}

}  // namespace

namespace {

class Language : public GameTest {};

TEST_F(Language, SwitchOnABilingualLevelRestoresTheAttempt) {
  testlevel::Options o;
  o.doortargets = {{6, 2}};
  const std::vector<std::string> picture = {"########", "#@ $ . #", "#  B  D#", "#     E#", "########"};
  o.name = "Three";
  testlevel::write(root / "levels" / "3e.level", testlevel::frompicture(picture, o));
  o.name = "Kolme";
  testlevel::write(root / "levels" / "3f.level", testlevel::frompicture(picture, o));
  std::filesystem::copy_file(root / "levels" / "3e.level", root / "levels" / "3.level");
  play(3);
  game->state.allmoves = 50;
  send("rrd" "e" "ru");  // a push, a door opened, a refused push
  const auto before = game->state;
  const auto where = player();
  const auto boxes = game->level.boxx;
  game->switchlanguage(false);
  view.deliverposted(*game);
  EXPECT_EQ(game->level.levelname, "Kolme");
  EXPECT_EQ(game->state.language, vardelo::languagebyte::finnish);
  EXPECT_EQ(game->state.moverecord, before.moverecord);
  EXPECT_EQ(game->state.moves, before.moves);
  EXPECT_EQ(game->state.pushes, before.pushes);
  EXPECT_EQ(game->state.allmoves, before.allmoves);
  EXPECT_EQ(game->state.allpushes, before.allpushes);
  EXPECT_EQ(game->level.boxx, boxes);
  EXPECT_FALSE(game->level.doorclosed[1]);
  EXPECT_EQ(player(), where);
  EXPECT_FALSE(game->state.solutionplaying);
  EXPECT_EQ(view.interval(vardelo::Timer::clock), 150);
  EXPECT_EQ(slurp(root / "levels" / "3.level"), slurp(root / "levels" / "3f.level"));
  // Undo is as available as before, and takes back the same step.
  ASSERT_TRUE(view.enabled(vardelo::Button::undo));
  send("z");
  EXPECT_EQ(player(), (std::pair{3, 2}));
}

TEST_F(Language, SwitchElsewhereOnlyChangesTheTexts) {
  numbered(6, {"#####", "#@ $#", "#E .#", "#####"});
  play(6);
  send("r");
  const auto record = game->state.moverecord;
  const int screens = view.screens;
  game->switchlanguage(false);
  EXPECT_EQ(game->state.language, vardelo::languagebyte::finnish);
  EXPECT_EQ(game->state.moverecord, record);
  EXPECT_EQ(game->state.moves, 1);
  EXPECT_EQ(view.screens, screens);  // no reload
}

TEST_F(Completion, NoticesSayWhatWasSolvedAndNoneForAPlayback) {
  using Kind = vardelo::Notice::Kind;
  for (int n = 1; n <= 3; ++n) simple(n);
  simple(120);
  play(1);
  send("rlrdr");  // score 10: the level's first record
  ASSERT_EQ(view.notices.size(), 1u);
  EXPECT_EQ(view.notices[0].kind, Kind::solved);
  EXPECT_EQ(view.notices[0].moves, 5);
  EXPECT_EQ(view.notices[0].pushes, 1);
  EXPECT_EQ(view.notices[0].score, 10);
  EXPECT_TRUE(view.notices[0].record);
  play(1);
  send("rlrlrdr");  // 12 does not beat 10: the record that stands is told
  ASSERT_EQ(view.notices.size(), 2u);
  EXPECT_FALSE(view.notices[1].record);
  EXPECT_EQ(view.notices[1].holder, "Tester");
  EXPECT_EQ(view.notices[1].best, 10);

  game->startplayback("1", "5626", 100);
  for (int tick = 0; tick < 6; ++tick) {
    game->solutiontick();
    view.deliverposted(*game);
  }
  EXPECT_EQ(view.notices.size(), 2u) << "a playback solves without a notice";

  vardelo::writeplayer(game->files, "Tester", {119, 0, 0});
  game->state.allmoves = 700;
  game->state.allpushes = 90;
  play(120);
  send(kSolution);
  ASSERT_EQ(view.notices.size(), 3u);
  EXPECT_EQ(view.notices[2].kind, Kind::finished);
  EXPECT_EQ(view.notices[2].player, "Tester");
  EXPECT_EQ(view.notices[2].allmoves, 703);
  EXPECT_EQ(view.notices[2].allpushes, 91);
}

TEST_F(Completion, TheLastLevelEndsOnTheTitleAndProgressStopsAtIt) {
  using Kind = vardelo::Notice::Kind;
  simple(120);
  for (int progress : {119, 120}) {
    SCOPED_TRACE(progress);
    vardelo::writeplayer(game->files, "Tester", {static_cast<uint8_t>(progress), 0, 0});
    play(120);
    send(kSolution);
    EXPECT_EQ(vardelo::readplayer(game->files, "Tester")->progress, 120);
    // The closing page once, when the last level is first completed; then
    // the level's own result.
    ASSERT_FALSE(view.notices.empty());
    EXPECT_EQ(view.notices.back().kind, progress == 119 ? Kind::finished : Kind::solved);
    EXPECT_FALSE(game->state.fieldshown);
    EXPECT_FALSE(view.enabled(vardelo::Button::retry));
    EXPECT_FALSE(view.enabled(vardelo::Button::undo));
    // Retry on the title starts nothing.
    game->retryclick();
    view.deliverposted(*game);
    EXPECT_FALSE(game->state.fieldshown);
  }
  // A level chosen in the browser by a player who has finished: its result.
  simple(7);
  game->choosebrowsed("7", 7);
  game->loadlevel("7");
  view.deliverposted(*game);
  send(kSolution);
  ASSERT_FALSE(view.notices.empty());
  EXPECT_EQ(view.notices.back().kind, Kind::solved);
  EXPECT_GT(view.notices.back().moves, 0);
}

}  // namespace

namespace {

class Playback : public GameTest {};

TEST_F(Playback, TheStartingUseIsPlayedOnce) {
  // The player starts on teleport 1: the stored record begins with the use
  // that loading performed, and playing it back must travel once, not twice.
  auto data = testlevel::frompicture({"#######", "#T  T #", "#     #", "#E    #", "#######"});
  data.player = data.teleports[0];
  testlevel::write(root / "levels" / "custom" / "tp.level", data);
  game->state.levelno = vardelo::kCustomLevel;
  game->loadlevel("custom\\tp");
  view.deliverposted(*game);
  send("rd");
  ASSERT_EQ(game->state.moverecord, "562");
  const auto where = player();

  game->startplayback("custom\\tp", game->state.moverecord, 100);
  for (int tick = 0; tick < 3; ++tick) {
    game->solutiontick();
    view.deliverposted(*game);
  }
  EXPECT_EQ(player(), where);
}

}  // namespace
