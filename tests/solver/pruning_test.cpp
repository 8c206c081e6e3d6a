// The pruning rules one position at a time, against a plain search from
// that position: a corral that prunes keeps a push that leads to a solution
// with the fewest pushes, a corral called lost and a bound of "no way" are
// never wrong, and the bound never passes the pushes still needed.
#include <gtest/gtest.h>

#include <random>

#include "solver/board.h"
#include "solver/corral.h"
#include "solver/corraldeadlock.h"
#include "solver/deadlock.h"
#include "solver/rules.h"
#include "solver/search.h"
#include "tests/support/asciilevel.h"

namespace {

using solver::Outcome;

// A plain search from `p`: the fewest pushes, -1 when there is no way,
// -2 when the search did not finish.
int fewestpushes(const solver::Board& board, const solver::Position& p) {
  solver::Board from = board;
  from.start = p;
  solver::Limits plain;
  plain.prune = false;
  plain.fewestmoves = false;
  plain.threads = 1;
  plain.plan = solver::Limits::Plan::optimal;
  plain.maxnodes = 30'000;
  plain.maxbytes = size_t{64} << 20;  // the rooms here need little
  const auto r = solver::search(from, plain);
  return r.outcome == Outcome::solved ? r.pushes : r.outcome == Outcome::unsolvable ? -1 : -2;
}

std::array<uint16_t, solver::kCells> reachof(const solver::Board& b, const solver::Position& p) {
  std::array<uint16_t, solver::kCells> reach;
  reach.fill(solver::kFar);
  std::vector<int> queue{p.player};
  reach[p.player] = 0;
  for (size_t i = 0; i < queue.size(); ++i)
    for (int d : solver::kStep) {
      const int n = queue[i] + d;
      if (reach[n] != solver::kFar || b.blocksplayer[n] || !solver::walkable(b, p, n)) continue;
      reach[n] = static_cast<uint16_t>(reach[queue[i]] + 1);
      queue.push_back(n);
    }
  return reach;
}

// Rooms of 7 x 5 cells with a few inner walls and three or four boxes,
// pulled away from their places by random steps of the player.
solver::Board randomboard(std::mt19937& random) {
  std::vector<std::string> rows(7, std::string(9, '#'));
  std::vector<std::pair<int, int>> free;
  for (int r = 1; r < 6; ++r)
    for (int c = 1; c < 8; ++c)
      if (random() % 100 >= 18) rows[r][c] = ' ', free.emplace_back(c, r);
  std::shuffle(free.begin(), free.end(), random);
  const size_t boxes = 3 + random() % 2;
  std::vector<std::pair<int, int>> at(free.begin(), free.begin() + boxes);
  for (const auto& [c, r] : at) rows[r][c] = '.';
  auto player = free[boxes];
  auto boxat = [&](std::pair<int, int> cell) {
    for (size_t k = 0; k < at.size(); ++k)
      if (at[k] == cell) return static_cast<int>(k);
    return -1;
  };
  const int dc[4] = {-1, 1, 0, 0}, dr[4] = {0, 0, 1, -1};
  for (int k = 0; k < 60; ++k) {
    const int d = static_cast<int>(random() % 4);
    const std::pair<int, int> to{player.first + dc[d], player.second + dr[d]};
    if (rows[to.second][to.first] == '#' || boxat(to) >= 0) continue;
    const int behind = boxat({player.first - dc[d], player.second - dr[d]});
    if (behind >= 0) at[behind] = player;
    player = to;
  }
  auto level = testlevel::frompicture(rows);
  level.boxes.clear();
  for (const auto& [c, r] : at) level.boxes.push_back({static_cast<int16_t>(c * 20), static_cast<int16_t>(r * 20)});
  level.player = {static_cast<int16_t>(player.first * 20), static_cast<int16_t>(player.second * 20)};
  level.exits.push_back({1, {static_cast<int16_t>(20 + 20 * (random() % 7)), 0}});
  level.walls.erase(std::remove_if(level.walls.begin(), level.walls.end(),
                                   [&](const auto& w) { return w.pos == level.exits[0].pos; }),
                    level.walls.end());
  std::string why;
  auto board = solver::makeboard(level, why);
  EXPECT_TRUE(board) << why;
  return *board;
}

TEST(Pruning, CorralsAndBoundsAgreeWithAPlainSearch) {
  int pruned = 0, lost = 0, nowhere = 0, bounded = 0, fenced = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const solver::Board board = randomboard(random);
    ASSERT_TRUE(board.still);
    solver::Bounds bounds(board);
    solver::Corrals corrals;
    solver::CorralDeadlocks deadlocks(board, size_t{1} << 20);
    solver::Position p = board.start;
    for (int k = 0; k < 40; ++k) {
      solver::step(board, p, static_cast<int>(random() % 4));
      if (k % 4 != 0) continue;
      const auto reach = reachof(board, p);
      std::vector<solver::Push> pushes;
      solver::Rows reached;
      for (int c = 0; c < solver::kCells; ++c)
        if (reach[c] != solver::kFar) reached.set(c);
      const auto verdict = corrals.judge(board, p, reached, pushes);
      const uint32_t h = bounds(p, -1);
      const bool dead = deadlocks.lost(p, reached);
      if (verdict == solver::Corrals::Verdict::none && h == 0 && !dead) continue;
      const int need = fewestpushes(board, p);
      if (need == -2) continue;
      if (dead) {
        // Only those the bound and the corral cuts miss count towards the draw.
        fenced += h != solver::kNoWay && verdict != solver::Corrals::Verdict::lost;
        EXPECT_EQ(need, -1) << "seed " << seed << " step " << k;
      }
      if (verdict == solver::Corrals::Verdict::lost) {
        ++lost;
        EXPECT_EQ(need, -1) << "seed " << seed << " step " << k;
      }
      if (h == solver::kNoWay) {
        ++nowhere;
        EXPECT_EQ(need, -1) << "seed " << seed << " step " << k;
      } else if (need >= 0) {
        ++bounded;
        EXPECT_LE(static_cast<int>(h), need) << "seed " << seed << " step " << k;
      }
      if (verdict == solver::Corrals::Verdict::prune && need >= 0) {
        ++pruned;
        // Some push the corral keeps starts a solution with the fewest pushes.
        int best = -1;
        for (const auto& push : pushes) {
          solver::Position q = p;
          q.player = static_cast<uint16_t>(push.cell);
          ASSERT_NE(reach[push.cell], solver::kFar);
          const auto r = solver::step(board, q, push.dir);
          ASSERT_TRUE(r.pushed);
          const int rest = r.solved ? 0 : fewestpushes(board, q);
          ASSERT_NE(rest, -2);
          if (rest >= 0 && (best < 0 || rest + 1 < best)) best = rest + 1;
        }
        EXPECT_EQ(best, need) << "seed " << seed << " step " << k;
      }
    }
  }
  // The walks must have met every kind of verdict.
  EXPECT_GT(pruned, 5);
  EXPECT_GT(lost + nowhere, 5);
  EXPECT_GT(bounded, 20);
  EXPECT_GT(fenced, 0);
}

// Positions whose fence boxes alone can or cannot all reach places.
TEST(Pruning, CorralDeadlocksJudgeTheFenceBoxesAlone) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    bool lost;
    std::vector<std::pair<int, int>> walltargets = {};
  };
  const Case cases[] = {
      {"a box that can only go down into a pocket behind it",
       {"###E###", "#   @ #", "#.  $##", "#### ##", "#######"},
       true},
      {"the same box, with room to push it back from its side",
       {"###E###", "#   @ #", "#.  $ #", "#### ##", "#######"},
       false},
      {"two fence boxes on places and one stuck",
       {"######E##", "#   *#  #", "#*      #", "##.  #  #", "#    @$##", "##   # *#", "#########"},
       true},
      {"a box in a doorway, to be pushed onto the place beyond",
       {"####E##", "# @   #", "###$###", "#  .  #", "#######"},
       false},
      // More than the boxes can change: the rule is off.
      {"the pocket's box, with a wall button that blows up the wall beside it",
       {"###E###", "#W  @ #", "#.  $##", "#### ##", "#######"},
       false,
       {{5, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    testlevel::Options options;
    options.walltargets = c.walltargets;
    const auto board = solver::makeboard(testlevel::inpixels(testlevel::frompicture(c.picture, options)), why);
    ASSERT_TRUE(board) << why;
    ASSERT_EQ(board->still, c.walltargets.empty());
    solver::Position p = board->start;
    solver::Rows reached;
    const auto reach = reachof(*board, p);
    for (int cell = 0; cell < solver::kCells; ++cell)
      if (reach[cell] != solver::kFar) reached.set(cell);
    solver::CorralDeadlocks deadlocks(*board, size_t{1} << 20);
    const uint64_t searches = board->still ? 1 : 0;
    EXPECT_EQ(deadlocks.lost(p, reached), c.lost);
    EXPECT_EQ(deadlocks.searches(), searches);
    // The verdict is remembered: asking again searches no more.
    EXPECT_EQ(deadlocks.lost(p, reached), c.lost);
    EXPECT_EQ(deadlocks.searches(), searches);
    EXPECT_EQ(fewestpushes(*board, p) == -1, c.lost);
  }
}

}  // namespace

namespace {

// The fill order packs a dead end from its far end, and a board where more
// than the boxes can change has none.
TEST(Pruning, FillOrderPacksADeadEndFromTheFarEnd) {
  std::string why;
  auto still = solver::makeboard(testlevel::frompicture({"#########",
                                                         "#@$$$...#",
                                                         "#   #####",
                                                         "#E###",
                                                         "#####"}),
                                 why);
  ASSERT_TRUE(still) << why;
  ASSERT_TRUE(still->still);
  EXPECT_EQ(still->fillorder, (std::vector<int>{solver::cellat(7, 1), solver::cellat(6, 1),
                                                solver::cellat(5, 1)}));
  auto water = solver::makeboard(testlevel::frompicture({"#########",
                                                         "#@$$$...#",
                                                         "#  ~#####",
                                                         "#E###",
                                                         "#####"}),
                                 why);
  ASSERT_TRUE(water) << why;
  EXPECT_FALSE(water->still);
  EXPECT_TRUE(water->fillorder.empty());
}

}  // namespace
