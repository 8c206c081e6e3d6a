// The backward search alone: it solves hand-made levels by pulling the boxes
// from the level solved back to the start, its solutions pass the engine and
// are never called the fewest pushes, it proves a level unsolvable only
// where a plain search does (in either order of trying the pulls), and it
// declines levels where more than the boxes change or boxes and places do
// not pair up.
#include <gtest/gtest.h>

#include <random>

#include "solver/board.h"
#include "solver/proof.h"
#include "solver/reverse.h"
#include "solver/solver.h"
#include "tests/solver/solverfixture.h"
#include "tests/solver/boards.h"

namespace {

using solver::Outcome;
using Picture = std::vector<std::string>;

solver::Limits backward() {
  solver::Limits l;
  l.plan = solver::Limits::Plan::reverse;
  l.any = true;
  l.threads = 1;
  l.seconds = 20;
  // Small buffers: these levels need little, and the reserve is costly
  // under the address sanitizer.
  l.maxbytes = size_t{16} << 20;
  return l;
}


struct Case {
  const char* name;
  Picture picture;
  Outcome expected;
  int pushes = -1;  // when only one number of pushes can solve it
};

const Case kCases[] = {
    // The places at the closed end of a corridor fill from the far end.
    {"DeadEndCorridor",
     {"##########",
      "#...   ###",
      "#####    #",
      "# $ $ $$ #",
      "#@    .  #",
      "########E#"},
     Outcome::solved},
    // The last box closes the gap between the halves: it must come from
    // the side of the exit, so the search starts from the area holding it.
    {"LastBoxClosesTheGap",
     {"##########",
      "#@   #   #",
      "#    . $ #",
      "#    #$  #",
      "#    #.  #",
      "########E#"},
     Outcome::solved, 3},
    // Solved as it starts: only the walk to the exit.
    {"AlreadySolved",
     {"######",
      "#@*  #",
      "#    E",
      "######"},
     Outcome::solved, 0},
    {"SixBoxes",
     kSixBoxes,
     Outcome::solved},
    // A box in a corner off its place never reaches one.
    {"BoxInACorner",
     {"#######",
      "#$    #",
      "#  @ .#",
      "#    E#",
      "#######"},
     Outcome::unsolvable},
    // The box on its place shuts the player off the exit.
    {"PlaceShutsTheExit",
     {"#######",
      "#@$ .E",
      "#######"},
     Outcome::unsolvable},
};

class BackwardCase : public SolverFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(BackwardCase, OutcomeAndEngineProof) {
  const Case& c = GetParam();
  const auto level = testlevel::frompicture(c.picture);
  ASSERT_TRUE(solver::reverseholds(boardof(level), backward()));
  const auto path = write(level);
  const auto r = solver::solvefile(path, backward());
  ASSERT_TRUE(r.readable) << r.error;
  const auto& s = r.search;
  ASSERT_EQ(s.outcome, c.expected) << solver::outcomename(s.outcome) << " " << s.note;
  if (c.expected != Outcome::solved) {
    EXPECT_TRUE(s.keys.empty());
    return;
  }
  EXPECT_FALSE(s.fewestpushes);
  const auto proof = solver::replay(path, s.keys);
  EXPECT_TRUE(proof.solved) << s.keys;
  EXPECT_EQ(proof.keysused, s.keys.size()) << s.keys;
  EXPECT_EQ(proof.moves, s.moves);
  EXPECT_EQ(proof.pushes, s.pushes);
  if (c.pushes >= 0) {
    EXPECT_EQ(s.pushes, c.pushes) << s.keys;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, BackwardCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where more than the boxes change, or a box has no place of its own, the
// pulls would not undo the pushes: the search says so and settles nothing.
TEST(BackwardSearch, DeclinesWhereItDoesNotHold) {
  struct Declined {
    const char* name;
    Picture picture;
    testlevel::Options options;
  };
  const Declined cases[] = {
      {"water", {"########", "#@$~$ .#", "#     E#", "########"}, {}},
      {"hole", {"########", "#@$ o .#", "# $   E#", "########"}, testlevel::holes(1)},
      {"more boxes than places", {"########", "#@$ $ .#", "#     E#", "########"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto board = boardof(testlevel::frompicture(c.picture, c.options));
    std::string why;
    EXPECT_FALSE(solver::reverseholds(board, backward(), &why));
    EXPECT_FALSE(why.empty());
    const auto r = solver::search(board, backward());
    EXPECT_EQ(r.outcome, Outcome::unknown);
    EXPECT_EQ(r.stop, solver::Stop::declined);
    EXPECT_EQ(r.note, why);
  }
}

// Every position is paid from the memory limit: a limit too small for the
// level ends the search as unknown, within the limit.
TEST(BackwardSearch, StaysWithinTheMemoryLimit) {
  const auto board = boardof(testlevel::frompicture(kCases[3].picture));
  auto limits = backward();
  limits.maxbytes = 4096;
  const auto r = solver::search(board, limits);
  EXPECT_EQ(r.outcome, Outcome::unknown);
  EXPECT_EQ(r.stop, solver::Stop::memory);
  EXPECT_LE(r.bytes, limits.maxbytes);
}

// A memory limit too small for the whole search: the search drops the
// worse half of its open positions and goes on instead of giving up. What
// it finds the engine accepts; it never calls the level unsolvable (it may
// have dropped the way); and it finds a solution with less memory than it
// would need without dropping.
using BackwardMemory = SolverFolder;

TEST_F(BackwardMemory, DropsTheWorseOpenPositionsWhenMemoryIsFull) {
  const auto level = testlevel::frompicture({"############",
                                             "#@    #    #",
                                             "# $ $   $  #",
                                             "#   # $  $ #",
                                             "# $   #  $ #",
                                             "#  $ $     #",
                                             "#  #       #",
                                             "#.........E#",
                                             "############"});
  const auto board = boardof(level);
  const auto path = write(level);
  auto limits = backward();
  limits.plan = solver::Limits::Plan::reverserows;
  const auto roomy = solver::search(board, limits);
  ASSERT_EQ(roomy.outcome, Outcome::solved) << roomy.note;
  EXPECT_EQ(roomy.sheds, 0);

  bool solvedafterdropping = false;
  for (size_t bytes = roomy.bytes / 4; bytes < roomy.bytes; bytes += roomy.bytes / 32) {
    SCOPED_TRACE(bytes);
    limits.maxbytes = bytes;
    const auto r = solver::search(board, limits);
    EXPECT_NE(r.outcome, Outcome::unsolvable);
    EXPECT_LE(r.bytes, bytes);
    if (r.outcome != Outcome::solved) {
      EXPECT_EQ(r.stop, solver::Stop::memory);
      continue;
    }
    solvedafterdropping = solvedafterdropping || r.sheds > 0;
    const auto proof = solver::replay(path, r.keys);
    EXPECT_TRUE(proof.solved) << r.keys;
  }
  EXPECT_TRUE(solvedafterdropping);
}

// Once positions were dropped, running out of them proves nothing: the
// level that a roomy search calls unsolvable is unknown on a small limit.
TEST(BackwardSearch, DroppedPositionsLeaveAnUnsolvableLevelUnknown) {
  // The 2 x 2 block of boxes off the places can never be made by pushes.
  const auto board = boardof(testlevel::frompicture({"##########",
                                                     "#@       #",
                                                     "#  $$    #",
                                                     "#  $$  $ #",
                                                     "#        #",
                                                     "# .....  #",
                                                     "#       E#",
                                                     "##########"}));
  auto limits = backward();
  // On its bound alone, with no cells of feature space to keep a share of.
  limits.plan = solver::Limits::Plan::reversebound;
  const auto roomy = solver::search(board, limits);
  ASSERT_EQ(roomy.outcome, Outcome::unsolvable) << roomy.note;
  int dropped = 0;
  for (size_t bytes = roomy.bytes / 4; bytes < roomy.bytes; bytes += roomy.bytes / 16) {
    SCOPED_TRACE(bytes);
    limits.maxbytes = bytes;
    const auto r = solver::search(board, limits);
    if (r.sheds == 0) continue;  // it fit, or dropping would have freed too little
    ++dropped;
    EXPECT_EQ(r.outcome, Outcome::unknown);
    EXPECT_EQ(r.stop, solver::Stop::memory);
  }
  EXPECT_GT(dropped, 0);
}

using BackwardRandom = SolverFolder;

// Random plain rooms with boxes pulled off their places: where a plain
// uniform search settles the level, the backward search reaches the same
// verdict, and the engine accepts what it finds.
TEST_F(BackwardRandom, AgreesWithAPlainSearch) {
  int solved = 0, unsolvable = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed * 7919u);
    constexpr int w = 9, h = 7;
    Picture rows(h, std::string(w, '#'));
    std::vector<std::pair<int, int>> free;
    for (int r = 1; r < h - 1; ++r)
      for (int c = 1; c < w - 1; ++c)
        if (random() % 100 >= 25) rows[r][c] = ' ', free.emplace_back(c, r);
    std::shuffle(free.begin(), free.end(), random);
    const int boxes = 1 + static_cast<int>(random() % 4);
    if (free.size() < static_cast<size_t>(boxes) + 4) continue;
    std::vector<std::pair<int, int>> at(free.begin(), free.begin() + boxes);
    for (const auto& [c, r] : at) rows[r][c] = '.';
    auto player = free[boxes];
    // Now and then a step leaves the box behind, so that some levels cannot
    // be solved.
    testlevel::pullaway(rows, at, player, random, 10 + static_cast<int>(random() % 40), 4);
    for (const auto& [c, r] : at) rows[r][c] = rows[r][c] == '.' ? '*' : '$';
    if (rows[player.second][player.first] != ' ') continue;
    rows[player.second][player.first] = '@';
    rows[random() % 2 ? h - 1 : 0][1 + random() % (w - 2)] = 'E';
    SCOPED_TRACE(shown(seed, rows));

    const auto level = testlevel::frompicture(rows);
    const auto board = boardof(level);
    const auto expected = solver::search(board, plainlimits(300'000));
    if (expected.outcome == Outcome::unknown) continue;
    const auto path = write(level, "r" + std::to_string(seed));
    const auto r = solver::solvefile(path, backward()).search;
    ASSERT_EQ(r.outcome, expected.outcome) << r.note;
    // The pulls tried row by row, and the heap without feature-space turns
    // in both orders: other ways, the same verdict.
    const auto limits = backward();
    EXPECT_LE(r.nodes, r.positions);  // each position is expanded once, whichever queue takes it
    for (const auto& [byrows, turns] : {std::pair{true, true}, {false, false}, {true, false}}) {
      SCOPED_TRACE(std::string(byrows ? "rows" : "outward") + (turns ? ", turns" : ", heap alone"));
      solver::Budget budget(limits.maxbytes);
      std::atomic<uint64_t> nodes{0};
      const std::atomic<bool> no{false};
      solver::ReverseSearch other(board, limits, 0, byrows, turns,
                                  {budget, std::chrono::steady_clock::now() + std::chrono::seconds(20),
                                   nodes, limits.maxnodes, no, no});
      const auto o = other.run();
      ASSERT_EQ(o.outcome, expected.outcome) << o.note;
      EXPECT_LE(o.nodes, o.positions);
      if (o.outcome == Outcome::solved) {
        EXPECT_TRUE(solver::provesolution(path, o.keys)) << o.keys;
      }
    }
    if (r.outcome == Outcome::unsolvable) {
      ++unsolvable;
      continue;
    }
    ++solved;
    EXPECT_GE(r.pushes, expected.pushes);
    EXPECT_TRUE(solver::provesolution(path, r.keys)) << r.keys;
  }
  EXPECT_GT(solved, 20);
  EXPECT_GT(unsolvable, 3);
}

}  // namespace
