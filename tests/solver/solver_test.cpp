// The solver on tiny levels, one per rule: each found solution is replayed
// through the engine, each "unsolvable" must come from a finished search.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "solver/board.h"
#include "solver/proof.h"
#include "solver/solver.h"
#include "tests/fuzz/picture.h"
#include "tests/solver/boards.h"
#include "tests/solver/solverfixture.h"

namespace {

using solver::Outcome;
using Picture = std::vector<std::string>;

struct Case {
  const char* name;
  Picture picture;
  testlevel::Options options;
  Outcome expected;
  int pushes = -1;     // the fewest pushes, when the case pins it
  int moves = -1;      // the fewest moves among those, when pinned
  bool uses = false;   // the solution must press the use key
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }


// An open board: the player may walk on the strip just left of and above
// the field, which the engine's sight grid still holds, but not beyond it,
// nor right of or below the field.
Picture bottomrightcorner() {
  Picture rows(25, std::string(30, ' '));
  rows[22][29] = '$';  // only the strip right of the field would let it go left
  rows[22][27] = '.';
  rows[24][28] = '@';
  rows[24][20] = 'E';
  return rows;
}

const Case kCases[] = {
    {"PlainPush",
     {"#######",
      "#@$ . #",
      "#    E#",
      "#######"},
     {}, Outcome::solved, 2, 5},
    {"BoxFillsWaterToOpenTheWay",
     {"#######",
      "#@$~ E#",
      "#######"},
     {}, Outcome::solved, 1, 4},
    {"BoxMustCrossFilledWater",  // the lower box reaches the place only over filled water
     {"########",
      "###.####",
      "#@$~ E##",
      "## $ ###",
      "##   ###",
      "########"},
     {}, Outcome::solved, 3},
    {"TwoBoxesIntoAHole",
     {"########",
      "#      #",
      "#@$ $o #",
      "#     E#",
      "########"},
     testlevel::holes(2), Outcome::solved, 4},
    {"HoleTargetWithoutHole",
     {"######",
      "#@$ E#",
      "######"},
     testlevel::holes(1), Outcome::unsolvable},
    {"DoorButtonBeforeDoor",
     {"########",
      "#@B D E#",
      "########"},
     testlevel::doors({{4, 1}}), Outcome::solved, 0, 5, true},
    {"DoorWithoutButtonStaysShut",
     {"########",
      "#@  D E#",
      "########"},
     {}, Outcome::unsolvable},
    {"WallButtonOpensTheWay",
     {"######",
      "#@W#E#",
      "######"},
     testlevel::walls({{3, 1}}), Outcome::solved, 0, 3, true},
    {"TeleportsAreTheOnlyWay",
     {"#########",
      "#@T#T E #",
      "#########"},
     {}, Outcome::solved, 0, 3, true},
    {"BoxOnExitIsRefused",  // the exit stands between the box and its place
     {"#######",
      "#@$E. #",
      "#######"},
     {}, Outcome::unsolvable},
    {"BoxOntoTeleportIsRefused",
     {"#######",
      "#@$T.E#",
      "#######"},
     {}, Outcome::unsolvable},
    {"DeadCorner",
     {"######",
      "#$  .#",
      "#   @#",
      "#E####",
      "######"},
     {}, Outcome::unsolvable},
    {"CornerBesideAWallAButtonRemoves",
     {"#########",
      "##$  . E#",
      "#   W @ #",
      "#########"},
     testlevel::walls({{1, 1}}), Outcome::solved, 3, -1, true},
    {"SameCornerWithoutThatButton",
     {"#########",
      "##$  . E#",
      "#   W @ #",
      "#########"},
     testlevel::walls({{6, 1}}), Outcome::unsolvable},
    {"PlayerCannotGetBehindTheBox",  // the start is not dead: a search to the end
     {"#######",
      "#.@$  #",
      "##E####",
      "#######"},
     {}, Outcome::unsolvable},
    {"PlayerWalksAroundTheTopLeftEdge",
     {"$@  . ",
      "##E###"},
     {}, Outcome::solved, 4, 10},
    {"NoStripRightOfOrBelowTheField", bottomrightcorner(), {}, Outcome::unsolvable},
    {"BoxOnAPlaceMustMakeWay",  // the pocket's place is filled through the other one
     {"#########",
      "###.#####",
      "#@ *  $ #",
      "#       #",
      "#######E#"},
     {}, Outcome::solved, 4},
    {"TwentySixBoxes",  // many boxes: the assignment is mended box by box
     {"##############################",
      "#@                           #",
      "# $$$$$$$$$$$$$$$$$$$$$$$$$$ #",
      "# .......................... #",
      "#                           E#",
      "##############################"},
     {}, Outcome::solved, 26},
    {"SixBoxes",
     kSixBoxes,
     {}, Outcome::solved},
    {"NoExitEndsOnTheLastPush",  // no walk after the last push
     {"#######",
      "#@$  .#",
      "# $  .#",
      "#     #",
      "#######"},
     {}, Outcome::solved, 6, 10},
};

class SolveCase : public SolverFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(SolveCase, OutcomeAndEngineProof) {
  const Case& c = GetParam();
  const auto path = write(testlevel::frompicture(c.picture, c.options));
  // Every core: A* beside the best-first searches, A*'s answer reported
  // as the fewest pushes are asked for.
  solver::Limits limits;
  limits.seconds = 30;
  limits.threads = 0;
  limits.fewestpushes = true;
  const auto r = solver::solvefile(path, limits);
  ASSERT_TRUE(r.readable) << r.error;
  const auto& s = r.search;
  EXPECT_EQ(s.outcome, c.expected) << solver::outcomename(s.outcome) << " " << s.note;
  if (c.expected != Outcome::solved) {
    EXPECT_TRUE(s.keys.empty());
    EXPECT_TRUE(s.note.empty()) << s.note;
    return;
  }
  const auto proof = solver::replay(path, s.keys);
  EXPECT_TRUE(proof.solved) << s.keys;
  EXPECT_EQ(proof.moves, s.moves);
  EXPECT_EQ(proof.pushes, s.pushes);
  if (c.pushes >= 0) {
    EXPECT_EQ(s.pushes, c.pushes) << s.keys;
  }
  if (c.moves >= 0) {
    EXPECT_EQ(s.moves, c.moves) << s.keys;
  }
  if (c.uses) {
    EXPECT_NE(s.keys.find('5'), std::string::npos) << s.keys;
  }
}

// Dead cells, frozen boxes and the bound only cut lost positions: a search
// without them reaches the same verdict and the same fewest pushes.
TEST_P(SolveCase, PruningLosesNothing) {
  const Case& c = GetParam();
  if (std::string(c.name) == "SixBoxes" || std::string(c.name) == "TwentySixBoxes")
    GTEST_SKIP() << "too big for a search without pruning";
  auto data = testlevel::frompicture(c.picture, c.options);
  data = testlevel::inpixels(data);
  std::string why;
  const auto board = solver::makeboard(data, why);
  ASSERT_TRUE(board) << why;
  // A* alone each, so that the node counts compare one search with another.
  solver::Limits pruned, plain;
  pruned.threads = plain.threads = 1;
  pruned.plan = plain.plan = solver::Limits::Plan::optimal;
  plain.prune = false;
  const auto a = solver::search(*board, pruned), b = solver::search(*board, plain);
  EXPECT_EQ(a.outcome, c.expected);
  EXPECT_EQ(b.outcome, c.expected);
  EXPECT_EQ(a.pushes, b.pushes);
  EXPECT_EQ(a.moves, b.moves);
  if (c.expected == Outcome::unsolvable) {
    EXPECT_LE(a.nodes, b.nodes);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SolveCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SolverFile = SolverFolder;

// What the start cell does before the first key: the use key that loading
// posts acts on it (a player starting on the door button has the door open
// without pressing anything), a teleport under the player travels at once,
// and an exit under the player is reached only by stepping off and back.
TEST_F(SolverFile, TheStartCellActsBeforeTheFirstKey) {
  struct StartCase {
    const char* name;
    Picture picture;
    void (*place)(levelfile::LevelData&);  // what stands under the player
    const char* keys;
  };
  const StartCase cases[] = {
      {"door button",
       {"#######",
        "#@ D E#",
        "#######"},
       [](levelfile::LevelData& l) { l.doorbuttons.push_back({l.player, {3, 1}}); },
       "6666"},
      {"teleport",
       {"########",
        "#@#  E #",
        "########"},
       [](levelfile::LevelData& l) { l.teleports = {l.player, {60, 20}}; },
       "66"},
      {"exit",
       {"#####",
        "#@  #",
        "#####"},
       [](levelfile::LevelData& l) { l.exits.push_back({1, l.player}); },
       "64"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = testlevel::frompicture(c.picture);
    c.place(level);
    const auto r = solver::solvefile(write(level), {});
    ASSERT_EQ(r.search.outcome, Outcome::solved) << r.search.note;
    EXPECT_EQ(r.search.keys, c.keys);
  }
}

// A box that starts on open water sinks at the first direction key only if
// that key does not push it; here a push would jam it against the exit, so
// the solution begins with a refused key.
TEST_F(SolverFile, BoxStartingOnWaterSinksAtARefusedKey) {
  auto level = testlevel::frompicture({"######",
                                       "#@~ E#",
                                       "######"});
  level.boxes = {level.water[0]};
  const auto path = write(level);
  const auto r = solver::solvefile(path, {});
  ASSERT_EQ(r.search.outcome, Outcome::solved) << r.search.note;
  EXPECT_TRUE(solver::provesolution(path, r.search.keys));
  EXPECT_EQ(r.search.keys.size(), 4u) << r.search.keys;
  EXPECT_NE(r.search.keys[0], '6') << r.search.keys;
  EXPECT_EQ(r.search.moves, 3);
  EXPECT_EQ(r.search.pushes, 0);
}

TEST_F(SolverFile, LimitsGiveUnknown) {
  const auto path = write(testlevel::frompicture(kCases[std::size(kCases) - 1].picture));
  solver::Limits few;
  few.maxnodes = 3;
  auto r = solver::solvefile(path, few);
  EXPECT_EQ(r.search.outcome, Outcome::unknown);
  EXPECT_EQ(r.search.nodes, 3u);
  EXPECT_FALSE(r.search.note.empty());

  solver::Limits nomemory;
  nomemory.maxbytes = 1;
  r = solver::solvefile(path, nomemory);
  EXPECT_EQ(r.search.outcome, Outcome::unknown);
  EXPECT_NE(r.search.note.find("memory"), std::string::npos);
}

// On one thread, a solution found after A*'s share of the time sends A*
// back to work with the time left: here A* has no share at all, and its
// proof comes only from that second run.
TEST(SolverLimits, OneThreadProvesALaterSolutionWithTheTimeLeft) {
  const auto b = boardof(kCases[std::size(kCases) - 1].picture);
  solver::Limits limits;
  limits.threads = 1;
  limits.seconds = 600;  // ends on the proof, long before
  limits.optimalshare = 0;
  limits.fewestpushes = true;
  const auto r = solver::search(b, limits);
  ASSERT_EQ(r.outcome, Outcome::solved) << r.note;
  EXPECT_TRUE(r.fewestpushes);
  solver::Limits alone;
  alone.plan = solver::Limits::Plan::optimal;
  EXPECT_EQ(r.pushes, solver::search(b, alone).pushes);
  // With --any the first solution stands.
  limits.fewestpushes = false;
  limits.any = true;
  EXPECT_FALSE(solver::search(b, limits).fewestpushes);
}

// A big open room with many boxes: a long search without pruning.
solver::Board bigroom() {
  Picture rows(14, std::string(22, ' '));
  for (int c = 0; c < 22; ++c) rows[0][c] = rows[13][c] = '#';
  for (int r = 0; r < 14; ++r) rows[r][0] = rows[r][21] = '#';
  for (int k = 0; k < 10; ++k) rows[3 + k % 8][4 + 2 * (k % 7)] = '$', rows[10][3 + k] = '.';
  rows[1][1] = '@';
  rows[13][20] = 'E';
  std::string why;
  return *solver::makeboard(testlevel::frompicture(rows), why);
}

// The memory limit is met before it is passed, by every search of the
// portfolio together, and the search then says so.
TEST(SolverLimits, MemoryLimitIsNeverPassed) {
  const solver::Board board = bigroom();
  // Sixteen threads are more than 2 MB pays for: fewer run.
  for (int threads : {1, 3, 16}) {
    solver::Limits limits;
    limits.prune = false;
    limits.threads = threads;
    limits.maxbytes = size_t{2} << 20;
    // The memory must run out first, however slow the machine (sanitizers).
    limits.seconds = 600;
    const auto r = solver::search(board, limits);
    EXPECT_EQ(r.outcome, Outcome::unknown);
    EXPECT_EQ(r.stop, solver::Stop::memory) << threads;
    EXPECT_LE(r.bytes, limits.maxbytes) << threads;
    // Filled: what was used is most of what was allowed, so the count of
    // bytes is not far from the truth either.
    EXPECT_GT(r.bytes, limits.maxbytes / 2) << threads;
    EXPECT_GT(r.positions, 10'000u) << threads;
  }
}

// A limit far beyond what the machine has: the buffers a search would
// reserve cannot be had, and it ends out of memory rather than aborting
// (or solves, where the system promises the memory all the same). The
// sanitizers' allocator aborts on such a request by design.
TEST(SolverLimits, ALimitTheMachineCannotGiveDoesNotAbort) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer aborts on an allocation it cannot make";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the address sanitizer aborts on an allocation it cannot make";
#endif
#endif
  const auto b = boardof(kCases[0].picture);
  for (int threads : {1, 4}) {
    solver::Limits limits;
    limits.threads = threads;
    limits.maxbytes = std::max(solver::machinememory(), size_t{1} << 30) * 64;
    const auto r = solver::search(b, limits);
    if (r.outcome == Outcome::unknown) EXPECT_EQ(r.stop, solver::Stop::memory) << threads;
    else EXPECT_EQ(r.outcome, Outcome::solved) << threads;
  }
}

// A search in the background reports its progress on the calling thread
// and stops when its cancel flag is set. On a slow machine (sanitizers) the
// first reports may come while the searches are still being set up, before
// anything is counted; the flag is set once two reports have counted work.
TEST(SolverLimits, ProgressAndCancel) {
  const solver::Board board = bigroom();
  std::atomic<bool> cancel{false};
  std::vector<solver::Progress> seen;
  size_t counted = 0;
  solver::Limits limits;
  limits.prune = false;
  limits.threads = 2;
  limits.cancel = &cancel;
  const auto caller = std::this_thread::get_id();
  limits.progress = [&](const solver::Progress& p) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    seen.push_back(p);
    if (p.positions > 0 && ++counted == 2) cancel = true;
  };
  const auto r = solver::search(board, limits);
  EXPECT_EQ(r.outcome, Outcome::unknown);
  EXPECT_EQ(r.stop, solver::Stop::cancelled);
  ASSERT_EQ(counted, 2u);
  // No report after the one that set the flag.
  EXPECT_GT(seen.back().positions, 0u);
  for (size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i].nodes, seen[i - 1].nodes) << i;
    EXPECT_GE(seen[i].positions, seen[i - 1].positions) << i;
    EXPECT_GE(seen[i].seconds, seen[i - 1].seconds) << i;
  }
  EXPECT_GT(seen.back().nodes, seen.front().nodes);
  EXPECT_GE(r.nodes, seen.back().nodes);
  EXPECT_LT(r.seconds, 30);
}

TEST_F(SolverFile, UnreadableFileIsReported) {
  const auto r = solver::solvefile(root / "missing.level", {});
  EXPECT_FALSE(r.readable);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(SolverFile, ProofRejectsWrongKeys) {
  const auto path = write(testlevel::frompicture(kCases[0].picture));
  EXPECT_TRUE(solver::provesolution(path, "66266"));
  EXPECT_FALSE(solver::provesolution(path, "6626"));
  EXPECT_FALSE(solver::provesolution(path, "6x6"));
  EXPECT_FALSE(solver::replay(root / "missing.level", "6").error.empty());
}

// Keys after the one that solves the level are never pressed nor counted.
TEST_F(SolverFile, ProofStopsAtTheKeyThatSolves) {
  const auto path = write(testlevel::frompicture(kCases[0].picture));
  const auto exact = solver::replay(path, "66266");
  const auto spare = solver::replay(path, "66266" "4488");
  ASSERT_TRUE(spare.solved);
  EXPECT_EQ(spare.keysused, 5u);
  EXPECT_EQ(spare.moves, exact.moves);
  EXPECT_EQ(spare.pushes, exact.pushes);
}

}  // namespace

// On an open level the player's cell is normalized to one outside the
// field, and the walk to the exit planned from there crosses the exit when
// walked from where the player really stands: the solution ends on the
// first exit stepped on, where the engine ends the level, with its count.
TEST_F(SolverFile, TheLastWalkEndsOnTheFirstExitItCrosses) {
  // The picture as the fuzzer found it: open to the board's edge.
  auto level = fuzzcheck::picture("@######\003\n#@$o$.\n##\n#@$.E\n$$.", 8, 10).level;
  level.timelimiton = false;
  const auto path = write(level);
  std::string why;
  const auto board = solver::makeboard(testlevel::inpixels(level), why);
  ASSERT_TRUE(board) << why;
  solver::Limits limits;
  limits.prune = false;
  limits.threads = 1;
  limits.maxnodes = 3000;
  limits.plan = solver::Limits::Plan::feature;
  const auto r = solver::search(*board, limits);
  ASSERT_EQ(r.outcome, Outcome::solved) << r.note;
  const auto proof = solver::replay(path, r.keys);
  EXPECT_TRUE(proof.solved) << r.keys;
  EXPECT_EQ(proof.keysused, r.keys.size()) << r.keys;
  EXPECT_EQ(proof.moves, r.moves) << r.keys;
}
