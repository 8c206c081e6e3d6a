// The fills over rows of bits and the walk area kept for a position's
// children agree with a plain fill cell by cell: on random masks, and on
// random levels for every push and every pull the player can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "solver/board.h"
#include "solver/featuresearch.h"
#include "solver/rules.h"
#include "solver/walkarea.h"
#include "tests/solver/boards.h"
#include "tests/support/asciilevel.h"

namespace {

using solver::H;
using solver::kCells;
using solver::kStep;
using solver::W;

// The cells a walk from `seed` reaches through cells that `open` allows,
// one cell at a time.
template <typename Open>
std::vector<bool> plainfill(int seed, Open&& open) {
  std::vector<bool> seen(kCells, false);
  std::vector<int> queue{seed};
  seen[seed] = true;
  for (size_t i = 0; i < queue.size(); ++i)
    for (int d : kStep) {
      const int n = queue[i] + d;
      if (n < 0 || n >= kCells || seen[n] || !open(n)) continue;
      // A row's last cell and the next row's first are no neighbours.
      if ((d == 1 || d == -1) && n / W != queue[i] / W) continue;
      seen[n] = true;
      queue.push_back(n);
    }
  return seen;
}

TEST(RowFill, ReachesWhatAPlainFillReaches) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 400; ++trial) {
    // Masks from nearly empty to full (rows open from end to end), seeds
    // open or not.
    const unsigned density = trial % 8 == 0 ? 100 : 30 + random() % 65;
    solver::Rows open;
    for (int c = 0; c < kCells; ++c)
      if (random() % 100 < density) open.set(c);
    const int seed = static_cast<int>(random() % kCells);
    const solver::Rows reach = solver::spread(open, seed);
    const auto want = plainfill(seed, [&](int n) { return open.test(n); });
    int least = kCells;
    for (int c = 0; c < kCells; ++c) {
      ASSERT_EQ(reach.test(c), want[c]) << "trial " << trial << " cell " << c;
      if (want[c]) least = std::min(least, c);
    }
    EXPECT_EQ(reach.least(), least);
    // The bits of a row stay within the row.
    for (uint64_t r : reach.row) EXPECT_EQ(r & ~solver::kRowBits, 0u);
  }
}

TEST(RowFill, FollowsAWayThatTurnsUpAndDownAgain) {
  // Columns joined at their top and bottom ends in turn, one way from end
  // to end: every turn needs a pass.
  solver::Rows open;
  for (int c = 1; c < W - 1; c += 2) {
    for (int r = 1; r < H - 1; ++r) open.set(r * W + c);
    if (c + 2 < W - 1) open.set(((c / 2) % 2 ? H - 2 : 1) * W + c + 1);
  }
  for (int seed : {(H - 2) * W + 1, 1 * W + W - 2, (H / 2) * W + 15}) {
    const solver::Rows reach = solver::spread(open, seed);
    const auto want = plainfill(seed, [&](int n) { return open.test(n); });
    for (int c = 0; c < kCells; ++c) ASSERT_EQ(reach.test(c), want[c]) << seed << " " << c;
    EXPECT_EQ(reach.count(), open.count());
  }
}

TEST(RowFill, RowsOfABitSetHoldItsCells) {
  std::mt19937 random(3);
  solver::Bits<solver::kWords> bits;
  for (int k = 0; k < 300; ++k) bits.set(static_cast<int>(random() % kCells));
  const solver::Rows rows = solver::rowsof(bits);
  for (int c = 0; c < kCells; ++c) ASSERT_EQ(rows.test(c), bits.test(c)) << c;
  EXPECT_EQ(rows.count(), bits.count());
}

// A random level of plain tiles: walls, boxes, as many places, an exit.
std::vector<std::string> randomlevel(std::mt19937& random) {
  const int w = 8 + static_cast<int>(random() % 20), h = 6 + static_cast<int>(random() % 14);
  std::vector<std::string> rows(h, std::string(w, '#'));
  std::vector<std::pair<int, int>> free;
  const unsigned walls = 15 + random() % 30;
  for (int r = 1; r + 1 < h; ++r)
    for (int c = 1; c + 1 < w; ++c)
      if (random() % 100 >= walls) rows[r][c] = ' ', free.emplace_back(c, r);
  std::shuffle(free.begin(), free.end(), random);
  const size_t boxes = 2 + random() % 8;
  if (free.size() < 2 * boxes + 2) return randomlevel(random);
  size_t k = 0;
  rows[free[k].second][free[k].first] = '@', ++k;
  rows[free[k].second][free[k].first] = 'E', ++k;
  for (size_t i = 0; i < boxes; ++i, ++k) rows[free[k].second][free[k].first] = '$';
  for (size_t i = 0; i < boxes; ++i, ++k) rows[free[k].second][free[k].first] = '.';
  return rows;
}

// The regions the free cells the player could ever stand on fall into.
int plainregions(const solver::Board& b, const solver::Position& p) {
  auto open = [&](int n) { return !b.blocksplayer[n] && !p.boxes.test(n); };
  std::vector<bool> done(kCells, false);
  int regions = 0;
  for (int c : b.inside) {
    if (done[c] || !open(c)) continue;
    ++regions;
    const auto reach = plainfill(c, open);
    for (int n = 0; n < kCells; ++n) done[n] = done[n] || reach[n];
  }
  return regions;
}

TEST(WalkArea, TheLeastCellAfterEveryPushIsThatOfAFill) {
  std::mt19937 random(11);
  int told = 0, filled = 0, cut = 0;
  for (int level = 0; level < 300; ++level) {
    const solver::Board b = boardof(randomlevel(random));
    ASSERT_TRUE(b.still);
    solver::Position p = b.start;
    auto plainleast = [&](const solver::Position& q) {
      const auto reach = plainfill(q.player, [&](int n) { return !b.blocksplayer[n] && !q.boxes.test(n); });
      return static_cast<int>(std::find(reach.begin(), reach.end(), true) - reach.begin());
    };
    EXPECT_EQ(solver::leastreachable(b, p), plainleast(p));
    solver::FeatureSpace space(b);
    EXPECT_EQ(space.of(p).regions, plainregions(b, p));
    solver::Area area;
    area.fill(b, p);
    for (int x = 0; x < kCells; ++x) {
      if (!area.cells.test(x)) continue;
      for (int d : kStep) {
        const int from = x + d, to = from + d;
        if (!p.boxes.test(from) || p.boxes.test(to) || b.blocksbox[to]) continue;
        solver::Position q = p;
        q.boxes.clear(from);
        q.boxes.set(to);
        q.player = static_cast<uint16_t>(from);
        const int want = plainleast(q);
        // The box put into the area cut part of it off.
        if (area.cells.test(to)) {
          const auto now = plainfill(q.player, [&](int n) { return !b.blocksplayer[n] && !q.boxes.test(n); });
          cut += std::count(now.begin(), now.end(), true) < area.cells.count();
        }
        EXPECT_EQ(solver::leastreachable(b, q), want);
        const int got = area.leastafter(b, q, from, to);
        if (got < 0) {
          ++filled;
          continue;
        }
        ++told;
        EXPECT_EQ(got, want) << "level " << level << " push " << from << " to " << to;
        EXPECT_EQ(space.of(q).regions, plainregions(b, q));
      }
    }
  }
  // Both ways are taken, and boxes cut areas, often.
  EXPECT_GT(told, 300);
  EXPECT_GT(filled, 30);
  EXPECT_GT(cut, 30);
}

TEST(WalkArea, TheLeastCellAfterEveryPullIsThatOfAFill) {
  std::mt19937 random(13);
  int told = 0, walked = 0, joined = 0, filled = 0;
  for (int level = 0; level < 300; ++level) {
    const solver::Board b = boardof(randomlevel(random));
    // The boxes scattered anew, so that they split the floor into areas
    // more often than a level's start does.
    solver::Position p = b.start;
    for (int c : b.inside)
      if (!b.blocksplayer[c] && c != p.player && random() % 4 == 0) p.boxes.set(c);
      else if (p.boxes.test(c) && random() % 2 == 0) p.boxes.clear(c);
    solver::Area area;
    area.fill(b, p);
    solver::Beyond beyond;
    beyond.clear();
    for (int to = 0; to < kCells; ++to) {
      if (!area.cells.test(to)) continue;
      for (int d : kStep) {
        const int from = to + d, back = to - d;
        if (!p.boxes.test(from) || p.boxes.test(back) || b.blocksplayer[back]) continue;
        solver::Position q = p;
        q.boxes.clear(from);
        q.boxes.set(to);
        q.player = static_cast<uint16_t>(back);
        const auto reach = plainfill(back, [&](int n) { return !b.blocksplayer[n] && !q.boxes.test(n); });
        const int want = static_cast<int>(std::find(reach.begin(), reach.end(), true) - reach.begin());
        // With the areas beyond kept for the position's pulls, and without.
        const int got = area.leastafterpull(b, q, from, to, &beyond);
        const int alone = area.leastafterpull(b, q, from, to);
        if (alone >= 0) {
          EXPECT_EQ(alone, got);
        }
        if (got < 0) {
          ++filled;
          continue;
        }
        ++told;
        joined += alone < 0;
        // The area lost cells other than the box's new one: the walk told.
        walked += std::count(reach.begin(), reach.end(), true) < area.cells.count() - 1;
        EXPECT_EQ(got, want) << "level " << level << " pull " << from << " to " << to;
      }
    }
  }
  // Every way is taken often: the area as it was, a cut one, one joined to
  // areas beyond, a fill.
  EXPECT_GT(told, 300);
  EXPECT_GT(walked, 30);
  EXPECT_GT(joined, 30);
  EXPECT_GT(filled, 10);
}

}  // namespace

namespace {

// Where more than the boxes change, the least cell kept from one position
// to the next is the one a fresh fill finds, as water fills, a door opens
// and the boxes move: on a random walk through such a level.
TEST(LeastReachable, FollowsTheWaterAndTheDoorsAsAFreshFillDoes) {
  const auto b = boardof({"##########",
                          "#@ $ ~~  #",
                          "#  $ ~~ .#",
                          "# B$ D  .#",
                          "#      .E#",
                          "##########"},
                         testlevel::doors({{5, 3}}));
  ASSERT_FALSE(b.still);
  std::mt19937 random(11);
  int changes = 0;
  for (int walk = 0; walk < 20; ++walk) {
    solver::Position p = b.start;
    solver::use(b, p);  // as loading does
    solver::LeastReachable least;
    for (int k = 0; k < 200; ++k) {
      const solver::Position before = p;
      if (random() % 8 == 0) solver::use(b, p);
      else solver::step(b, p, static_cast<int>(random() % 4));
      changes += p.filled.w != before.filled.w || p.buttons != before.buttons;
      ASSERT_EQ(least(b, p), solver::leastreachable(b, p)) << "walk " << walk << " step " << k;
    }
  }
  EXPECT_GT(changes, 10);  // the water and the door did change on the way
}

}  // namespace
