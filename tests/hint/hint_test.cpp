// Hints and dead boxes from positions in the middle of a level: the
// position is played in the game's engine, judged, solved from, and every
// solution is pressed again on a fresh game after the same keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/game.h"
#include "core/headlessgame.h"
#include "core/scratchfolder.h"
#include "solver/deadboxes.h"
#include "solver/hint.h"
#include "tests/support/asciilevel.h"

namespace fs = std::filesystem;

namespace {

using solver::Outcome;
using Picture = std::vector<std::string>;

// A level loaded as a custom level of a scratch data folder and played
// through the engine.
class Played {
 public:
  explicit Played(const fs::path& file) : game(&headless_.game()) {
    std::error_code ec;
    EXPECT_TRUE(headless_.addcustom(file, "t", ec)) << ec.message();
    game->state.playername = "hint";
    EXPECT_TRUE(headless_.loadcustom("t")) << file << " did not load";
  }
  void press(const std::string& keys) { headless_.playsolution(keys); }
  solver::DeadBoxes dead() const { return solver::finddeadboxes(game->level, game->state); }
  solver::Hint hint(double seconds = 20) const {
    // The fewest pushes on one thread: the same answer every run.
    solver::Limits limits;
    limits.seconds = seconds;
    limits.threads = 1;
    limits.maxbytes = size_t{64} << 20;  // the small levels here need little
    return solver::findhint(game->level, game->state, limits);
  }

 private:
  vardelo::HeadlessGame headless_{"hint-test"};

 public:
  vardelo::Game* game;
};

class PictureLevel {
 public:
  PictureLevel(const Picture& picture, const testlevel::Options& options = {}) {
    path_ = folder_.path() / "level.level";
    testlevel::write(path_, testlevel::frompicture(picture, options));
  }
  const fs::path& path() const { return path_; }

 private:
  vardelo::ScratchFolder folder_{"hint-level"};
  fs::path path_;
};

// A hint's solution, pressed on a fresh game after the same prefix, solves
// the level by its last key; its next push is its own beginning.
void expectproven(const fs::path& level, const std::string& prefix, const solver::Hint& h) {
  ASSERT_EQ(h.outcome, Outcome::solved) << h.note;
  Played again(level);
  again.press(prefix);
  ASSERT_FALSE(again.game->solved);
  const int pushes = again.game->state.pushes;
  again.press(h.next);
  EXPECT_EQ(h.keys.compare(0, h.next.size(), h.next), 0) << h.next << " / " << h.keys;
  if (h.pushes > 0) {
    EXPECT_EQ(again.game->state.pushes, pushes + 1) << h.next;
  }
  again.press(h.keys.substr(h.next.size()));
  EXPECT_TRUE(again.game->solved) << prefix << " + " << h.keys;
  EXPECT_EQ(again.game->state.pushes, pushes + h.pushes);
}


struct DeadCase {
  const char* name;
  Picture picture;
  testlevel::Options options;
  std::string keys;       // played before the judgement
  std::vector<int> dead;  // box numbers in reading order, from 1
  bool deadlock;
};

void PrintTo(const DeadCase& c, std::ostream* os) { *os << c.name; }

const DeadCase kDeadCases[] = {
    {"PushedIntoACorner",
     {"#######",
      "#.   ##",
      "#   $ #",
      "#E  @ #",
      "#######"},
     {}, "8", {1}, true},
    {"BesideAWallAButtonRemoves",  // the player reaches the far side once the wall is blown
     {"#########",
      "#.   $# #",
      "#  W   @#",
      "#E      #",
      "#########"},
     testlevel::walls({{6, 1}}), "", {}, false},
    {"BesideAWallThatStays",
     {"#########",
      "#.   $# #",
      "#      @#",
      "#E      #",
      "#########"},
     {}, "", {1}, true},
    {"BesideWaterAnotherBoxCanFill",
     {"#########",
      "#.  $~  #",
      "#    $  #",
      "#E   @  #",
      "#########"},
     {}, "", {}, false},
    {"BesideAWallWhereTheWaterWas",
     {"#########",
      "#.  $#  #",
      "#    $  #",
      "#E   @  #",
      "#########"},
     {}, "", {1}, false},  // the second box can still take the place
    {"FrozenSquareOfBoxes",  // open floor all round: only the freeze test sees it
     {"########",
      "#      #",
      "# $$   #",
      "# $*  E#",
      "#  @  .#",
      "#   .. #",
      "########"},
     {}, "", {1, 2, 3}, true},
    {"OnlyAHoleThatIsFull",  // the first box can reach the hole alone, which no longer needs it
     {"########",
      "# $ $ o#",
      "#  @   #",
      "#     E#",
      "########"},
     testlevel::holes(1), "866", {1}, false},
    {"AHoleThatStillNeedsOne",
     {"########",
      "# $ $ o#",
      "#  @   #",
      "#     E#",
      "########"},
     testlevel::holes(2), "866", {}, false},
    {"TooFewBoxesCanReachTheHoles",
     {"########",
      "#$  $ o#",
      "#  @   #",
      "#     E#",
      "########"},
     testlevel::holes(2), "866", {1}, true},
};

class DeadBoxesTest : public ::testing::TestWithParam<DeadCase> {};

TEST_P(DeadBoxesTest, MarksOnlyWhatIsProven) {
  const DeadCase& c = GetParam();
  PictureLevel level(c.picture, c.options);
  Played p(level.path());
  p.press(c.keys);
  const auto dead = p.dead();
  ASSERT_TRUE(dead.judged);
  EXPECT_EQ(dead.boxes, c.dead);
  EXPECT_EQ(dead.deadlock, c.deadlock);
  // What the analysis calls lost, the solver's full search must agree with.
  const auto h = p.hint();
  if (c.deadlock) EXPECT_EQ(h.outcome, Outcome::unsolvable) << h.note;
  else expectproven(level.path(), c.keys, h);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeadBoxesTest, ::testing::ValuesIn(kDeadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HintCase {
  const char* name;
  Picture picture;
  testlevel::Options options;
  std::string keys;  // played before the hint
  std::string next;  // the hint's next keys
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

const HintCase kHintCases[] = {
    {"OnePushLeft",
     {"######",
      "#@$. #",
      "#   E#",
      "######"},
     {}, "", "6"},
    {"WalkThenPush",
     {"######",
      "# $. #",
      "#@  E#",
      "######"},
     {}, "", "86"},
    {"LastPushAfterOthers",
     {"#######",
      "#@$ . #",
      "#   $.#",
      "#    E#",
      "#######"},
     {}, "6", "6"},
    // Loading presses the use key where the player stands: on a teleport the
    // snapshot must start on its partner, not send the player back.
    {"StandingOnATeleport",
     {"#########",
      "#@T#T$. #",
      "#   #  E#",
      "#########"},
     {}, "65", "6"},
    // A button the player stands on without having pressed it: the game
    // must press it first, as loading the snapshot does.
    {"StandingOnAButtonStillUp",
     {"#######",
      "#@B$D.#",
      "#    E#",
      "#######"},
     testlevel::doors({{4, 1}}), "6", "56"},
    {"NoPushLeftWalksToTheExit",
     {"#######",
      "#@ $. #",
      "#    E#",
      "#######"},
     {}, "66", "266"},
};

class HintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintTest, NextPushIsTheSolutionsFirst) {
  const HintCase& c = GetParam();
  PictureLevel level(c.picture, c.options);
  Played p(level.path());
  p.press(c.keys);
  const auto h = p.hint();
  EXPECT_EQ(h.next, c.next) << h.keys << " " << h.note;
  expectproven(level.path(), c.keys, h);
}

INSTANTIATE_TEST_SUITE_P(Positions, HintTest, ::testing::ValuesIn(kHintCases),
                         [](const auto& info) { return std::string(info.param.name); });

const fs::path kLevels = LEVELS_DIR;
const fs::path kSolutions = SOLUTIONS_DIR;

TEST(Hint, ProvenUnsolvableAndGivingUpAreTold) {
  PictureLevel lost({"#######",
                     "#@ . $#",
                     "#    E#",
                     "#######"});
  Played p(lost.path());
  EXPECT_EQ(p.hint().outcome, Outcome::unsolvable);

  // A search stopped by its limit says so and gives no keys.
  Played q(kLevels / "120.level");
  solver::Limits limits = solver::hintlimits();
  limits.maxnodes = 1;
  const auto h = solver::findhint(q.game->level, q.game->state, limits);
  EXPECT_EQ(h.outcome, Outcome::unknown);
  EXPECT_TRUE(h.keys.empty() && h.next.empty());
  EXPECT_FALSE(h.note.empty());
}

// The first proven way on is the hint: on this level the proof of the
// fewest pushes takes A* more than forty thousand positions, and on one
// thread A* has only a short share of the time before the best-first
// searches. Asked for the fewest pushes within twenty thousand positions,
// the hint has no answer.
TEST(Hint, TheFirstProvenWayOnIsTheHint) {
  const fs::path file = kLevels / "75.level";
  Played p(file);
  solver::Limits limits = solver::hintlimits();
  limits.threads = 1;
  limits.seconds = 120;  // ends on the first answer, long before
  expectproven(file, "", solver::findhint(p.game->level, p.game->state, limits));
  limits.fewestpushes = true;
  limits.maxnodes = 20000;
  EXPECT_EQ(solver::findhint(p.game->level, p.game->state, limits).outcome, Outcome::unknown);
}

// A box that stood on an exit leaves floor behind, which no level file
// paints: nothing is claimed about such a position, and no "unsolvable".
TEST(Hint, PositionNoLevelFilePaintsIsNotJudged) {
  auto data = testlevel::frompicture({"########",
                                      "#@    .#",
                                      "#      #",
                                      "########"});
  data.boxes.push_back({60, 20});
  data.exits.push_back({1, {60, 20}});
  vardelo::ScratchFolder folder("hint-level");
  const fs::path file = folder.path() / "level.level";
  testlevel::write(file, data);
  Played p(file);
  EXPECT_TRUE(p.dead().judged);
  p.press("66");  // the box leaves the exit
  EXPECT_FALSE(p.dead().judged);
  EXPECT_NE(p.hint().outcome, Outcome::unsolvable);
}

// Positions on the way of the stored solutions of the shipped levels that
// the solver proves: the hint from there solves the level, and nothing on a
// winning way is dead.

std::string storedkeys(int n) {
  std::ifstream in(kSolutions / (std::to_string(n) + ".keys"));
  std::string k;
  std::getline(in, k);
  return k;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, HintsAlongTheStoredSolution) {
  const int n = GetParam();
  const fs::path file = kLevels / (std::to_string(n) + ".level");
  const std::string keys = storedkeys(n);
  ASSERT_FALSE(keys.empty());
  for (int quarter = 0; quarter < 4; ++quarter) {
    const std::string prefix = keys.substr(0, keys.size() * quarter / 4);
    SCOPED_TRACE("level " + std::to_string(n) + " after " + std::to_string(prefix.size()) + " keys");
    Played p(file);
    p.press(prefix);
    ASSERT_FALSE(p.game->solved);
    // Any way on proves the snapshot; the fewest pushes are the small
    // levels' business, and would take long here under the sanitizers.
    solver::Limits limits = solver::hintlimits();
    limits.any = true;
    limits.seconds = 60;
    expectproven(file, prefix, solver::findhint(p.game->level, p.game->state, limits));
  }
}

void nothingdead(int n) {
  SCOPED_TRACE("level " + std::to_string(n));
  const std::string keys = storedkeys(n);
  Played p(kLevels / (std::to_string(n) + ".level"));
  int judged = 0;
  for (size_t k = 0; k < keys.size() && !p.game->solved; ++k) {
    const auto dead = p.dead();
    judged += dead.judged;
    EXPECT_FALSE(dead.deadlock) << "level " << n << " after " << k << " keys";
    // The shipped levels have no box to spare but those for the water.
    EXPECT_TRUE(dead.boxes.empty()) << "level " << n << " after " << k << " keys";
    p.press(keys.substr(k, 1));
  }
  EXPECT_GT(judged, 0);
}

TEST_P(ShippedLevel, NothingDeadOnTheWinningWay) { nothingdead(GetParam()); }

// The expert levels lie beyond the hint's search from most of their way;
// nothing on their winning way is dead all the same.
TEST(ShippedExpertLevels, NothingDeadOnTheWinningWay) {
  for (int n : {81, 95, 108, 119}) nothingdead(n);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel,
                         ::testing::Values(1, 9, 23, 37, 52, 63, 64, 70, 71, 120));

// The command line: the fields in their order and the exit codes of solve.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int raw = ::pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

TEST(HintCommand, AnswersInItsFieldsWithTheExitCodesOfSolve) {
  PictureLevel corner({"#######",
                       "#.   ##",
                       "#   $ #",
                       "#E  @ #",
                       "#######"});
  const std::string cli = std::string(VARDELO_CLI) + " hint '" + corner.path().string() + "' ";
  int status = -1;
  EXPECT_EQ(run(cli + "''", status).substr(0, 16), "result: solved\nk");
  EXPECT_EQ(status, 0);
  // Asked for, the proof of the fewest pushes: up once, then left three times.
  const std::string fewest = run(cli + "'' --fewest-pushes", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(fewest.find("\npushes: 4\nfewest pushes: proven\n"), std::string::npos) << fewest;
  const std::string lost = run(cli + "8", status);
  EXPECT_EQ(status, 3);
  EXPECT_NE(lost.find("result: unsolvable\nkeys: \nnext: \ndead boxes: 1\n"), std::string::npos)
      << lost;
  // Arrow letters and Undo as play reads them: up, then undone.
  const std::string undone = run(cli + "uz", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(undone.find("dead boxes: none\n"), std::string::npos) << undone;
  run(cli + "x", status);
  EXPECT_EQ(status, 2);
  run(std::string(VARDELO_CLI) + " hint /nonexistent/level.level ''", status);
  EXPECT_EQ(status, 1);
}

}  // namespace
