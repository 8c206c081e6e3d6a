// The backward search's feature space: the features of a position made by
// a pull, mended from those of the position before it, are the features
// counted afresh; and a position counts its boxes on start cells and the
// regions its boxes cut the floor into.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "solver/board.h"
#include "solver/reversefeatures.h"
#include "solver/walkarea.h"
#include "tests/solver/boards.h"

namespace {

// A random room of w x h cells with walls on pct percent of the inner ones,
// `boxes` boxes and as many box places on free cells, the player on
// another and an exit in the top wall; empty when fewer than `least` cells
// are free. `free` returns the free cells, shuffled.
std::vector<std::string> randomroom(std::mt19937& random, int w, int h, unsigned pct, size_t least,
                                    int minboxes, int spread, std::vector<std::pair<int, int>>& free) {
  std::vector<std::string> rows(h, std::string(w, '#'));
  free.clear();
  for (int r = 1; r < h - 1; ++r)
    for (int c = 1; c < w - 1; ++c)
      if (random() % 100 >= pct) rows[r][c] = ' ', free.emplace_back(c, r);
  if (free.size() < least) return {};
  std::shuffle(free.begin(), free.end(), random);
  const int boxes = minboxes + static_cast<int>(random() % spread);
  for (int k = 0; k < boxes; ++k) rows[free[k].second][free[k].first] = '$';
  for (int k = 0; k < boxes; ++k) rows[free[boxes + k].second][free[boxes + k].first] = '.';
  rows[free[2 * boxes].second][free[2 * boxes].first] = '@';
  rows[0][1] = 'E';
  return rows;
}

TEST(PullFeatures, CountsStartBoxesAndRegions) {
  // The two boxes on the left wall off the corner behind them; the third
  // stands off the start.
  const solver::Board b = boardof({
      "#######",
      "# $   #",
      "#$  @ #",
      "#  $ .#",
      "#  ..E#",
      "#######",
  });
  const solver::PullFeatures features(b, b.start.boxes);
  solver::Position p = b.start;
  auto f = features.of(p);
  EXPECT_EQ(f.packed, 3);
  EXPECT_EQ(f.regions, 2);
  p.boxes.clear(solver::cellat(3, 3));
  p.boxes.set(solver::cellat(3, 2));
  f = features.of(p);
  EXPECT_EQ(f.packed, 2);
  EXPECT_EQ(f.regions, 2);
  p.boxes.clear(solver::cellat(2, 1));
  p.boxes.set(solver::cellat(3, 1));
  f = features.of(p);
  EXPECT_EQ(f.packed, 1);
  EXPECT_EQ(f.regions, 1);
}

// Random boxes on random rooms, moved a step at a time in every direction
// a box may go: the mended features never differ from a fresh count.
TEST(PullFeatures, MendedFeaturesMatchAFreshCount) {
  int split = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed * 104729u);
    std::vector<std::pair<int, int>> free;
    const std::vector<std::string> rows = randomroom(random, 10, 8, 20, 12, 3, 5, free);
    if (rows.empty()) continue;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const solver::Board b = boardof(rows);
    const solver::PullFeatures features(b, b.start.boxes);
    solver::Position p = b.start;
    solver::Features f = features.of(p);
    for (int step = 0; step < 200; ++step) {
      std::vector<int> list;
      p.boxes.each([&](int c) { list.push_back(c); });
      const int from = list[random() % list.size()];
      const int to = from + solver::kStep[random() % 4];
      if (b.blocksplayer[to] || p.boxes.test(to)) continue;
      solver::Position q = p;
      q.boxes.clear(from);
      q.boxes.set(to);
      const solver::Features mended = features.of(q, f, from, to), fresh = features.of(q);
      ASSERT_EQ(mended.packed, fresh.packed) << "step " << step;
      ASSERT_EQ(mended.regions, fresh.regions) << "step " << step;
      split += fresh.regions != f.regions;
      p = q, f = fresh;
    }
  }
  EXPECT_GT(split, 50);  // the moves did join and split regions
}

// Random pulls on random rooms, each from wherever the player stands: the
// regions mended from the player's area and the areas beyond it are those
// counted afresh, even where the pull joins several regions or the box
// cuts one into many.
TEST(PullFeatures, RegionsMendedFromTheWalkAreaMatchAFreshCount) {
  int joined = 0, split = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed * 7919u);
    std::vector<std::pair<int, int>> free;
    const std::vector<std::string> rows = randomroom(random, 12, 9, 15, 30, 6, 10, free);
    if (rows.empty()) continue;
    SCOPED_TRACE("seed " + std::to_string(seed));
    const solver::Board b = boardof(rows);
    const solver::PullFeatures features(b, b.start.boxes);
    solver::Position p = b.start;
    for (int step = 0; step < 300; ++step) {
      // Now and then the player goes elsewhere, into another region.
      if (random() % 4 == 0) {
        const auto [c, r] = free[random() % free.size()];
        if (!p.boxes.test(solver::cellat(c, r))) p.player = static_cast<uint16_t>(solver::cellat(c, r));
      }
      const solver::Features f = features.of(p);
      solver::Area area;
      area.fill(b, p);
      solver::Beyond beyond;
      beyond.clear();
      // Every pull from the player's area, the last one played.
      solver::Position next = p;
      for (int y = 0; y < solver::kCells; ++y) {
        if (!area.cells.test(y)) continue;
        for (int d = 0; d < 4; ++d) {
          const int from = y + solver::kStep[d], back = y - solver::kStep[d];
          if (!p.boxes.test(from) || p.boxes.test(back) || b.blocksplayer[back]) continue;
          solver::Position q = p;
          q.boxes.clear(from);
          q.boxes.set(y);
          q.player = static_cast<uint16_t>(back);
          const solver::Features mended = features.of(q, f, from, y, area, beyond);
          const int fresh = solver::regioncount(b, q);
          ASSERT_EQ(mended.regions, fresh) << "step " << step << ", pull " << from << " to " << y;
          joined += fresh < f.regions;
          split += fresh > f.regions;
          next = q;
        }
      }
      p = next;
    }
  }
  EXPECT_GT(joined, 100);
  EXPECT_GT(split, 100);
}

}  // namespace
