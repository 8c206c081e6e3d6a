// The mended assignment against every way of giving the boxes out: over
// random tables and random box moves, the total is always the cheapest, and
// a move of one box costs one augmenting path, not a new assignment; a box
// moved only to ask leaves the matching as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>

#include "solver/matching.h"

namespace {

constexpr int kCells = 60;
constexpr uint16_t kNever = 0xFFFF;

// The cheapest total by trying every way: over the sets of boxes given to
// the first targets, the least cost of each set.
int64_t cheapest(const std::vector<std::vector<uint16_t>>& tables, const std::vector<int>& boxes) {
  const int rows = static_cast<int>(tables.size()), n = static_cast<int>(boxes.size());
  std::vector<int64_t> best(size_t{1} << n, INT64_MAX);
  best[0] = 0;
  for (unsigned mask = 0; mask < best.size(); ++mask) {
    const int row = std::popcount(mask);
    if (best[mask] == INT64_MAX || row >= rows) continue;
    for (int k = 0; k < n; ++k) {
      if (mask & (1u << k)) continue;
      const uint16_t d = tables[row][boxes[k]];
      const int64_t step = d == kNever ? solver::Matching::kUnreachable : d;
      best[mask | (1u << k)] = std::min(best[mask | (1u << k)], best[mask] + step);
    }
  }
  int64_t least = INT64_MAX;
  for (unsigned mask = 0; mask < best.size(); ++mask)
    if (std::popcount(mask) == rows) least = std::min(least, best[mask]);
  return least;
}

// Random target tables (a ninth of the cells unreachable) for 1 to 8
// targets, and `targets + spare` boxes on distinct cells, from `random`.
struct Tables {
  std::vector<std::vector<uint16_t>> tables;
  std::vector<const uint16_t*> rows;
  std::vector<int> cells;  // every cell, shuffled: the boxes stand on the first
  std::vector<int> boxes;

  Tables(std::mt19937& random, int spare) {
    const int targets = 1 + static_cast<int>(random() % 8);
    const int n = targets + static_cast<int>(random() % spare);
    tables.assign(targets, std::vector<uint16_t>(kCells));
    for (auto& t : tables)
      for (auto& d : t) d = random() % 9 == 0 ? kNever : static_cast<uint16_t>(random() % 30);
    for (const auto& t : tables) rows.push_back(t.data());
    cells.resize(kCells);
    std::iota(cells.begin(), cells.end(), 0);
    std::shuffle(cells.begin(), cells.end(), random);
    boxes.assign(cells.begin(), cells.begin() + n);
  }
};

// The same total, or both no assignment at all.
::testing::AssertionResult samecost(int64_t got, int64_t want) {
  const bool none = want >= solver::Matching::kUnreachable;
  if ((got >= solver::Matching::kUnreachable) != none || (!none && got != want))
    return ::testing::AssertionFailure() << "got " << got << ", the cheapest is " << want;
  return ::testing::AssertionSuccess();
}

// Runs `check(seed, random, tables)` on random tables for `boxes` boxes,
// one set for each seed from 1 to `seeds`.
template <typename Check>
void forrandomtables(unsigned seeds, int boxes, Check&& check) {
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    std::mt19937 random(seed);
    Tables t(random, boxes);
    check(seed, random, t);
  }
}

TEST(Matching, MendedTotalsAreTheCheapest) {
  int mended = 0;
  forrandomtables(40, 4, [&](unsigned seed, std::mt19937& random, Tables& t) {
    auto& boxes = t.boxes;
    const int n = static_cast<int>(boxes.size());
    solver::Matching m;
    for (int step = 0; step < 60; ++step) {
      ASSERT_TRUE(samecost(m.solve(t.rows, boxes.data(), n, kNever), cheapest(t.tables, boxes)))
          << "seed " << seed << " step " << step;
      // Move one box, now and then two or three, to free cells; the box
      // list comes in a new order, as a position's boxes may.
      const int moves = step % 7 == 6 ? 3 : step % 5 == 4 ? 2 : 1;
      for (int k = 0; k < moves; ++k) {
        int to;
        do to = static_cast<int>(random() % kCells);
        while (std::find(boxes.begin(), boxes.end(), to) != boxes.end());
        boxes[random() % n] = to;
      }
      std::shuffle(boxes.begin(), boxes.end(), random);
      if (moves == 1) {
        m.solve(t.rows, boxes.data(), n, kNever);
        EXPECT_LE(m.augmented(), 1) << "one box moved: one path";
        ++mended;
      }
    }
  });
  EXPECT_GT(mended, 1000);
}

TEST(Matching, AMoveAskedAboutIsTheCheapestAndChangesNothing) {
  int asked = 0;
  forrandomtables(30, 3, [&](unsigned seed, std::mt19937& random, Tables& t) {
    const auto& tables = t.tables;
    const auto& rows = t.rows;
    const auto& cells = t.cells;
    auto& boxes = t.boxes;
    const int n = static_cast<int>(boxes.size());
    solver::Matching m;
    for (int step = 0; step < 20; ++step) {
      const int64_t here = m.solve(rows, boxes.data(), n, kNever);
      // Every box to a few free cells, each asked from the same matching.
      for (int k = 0; k < n; ++k)
        for (int tries = 0; tries < 3; ++tries) {
          const int to = cells[n + random() % (kCells - n)];
          if (std::find(boxes.begin(), boxes.end(), to) != boxes.end()) continue;
          std::vector<int> there = boxes;
          there[k] = to;
          ASSERT_TRUE(samecost(m.moved(boxes[k], to, kNever), cheapest(tables, there)))
              << "seed " << seed << " step " << step;
          EXPECT_LE(m.augmented(), 1);
          ++asked;
        }
      // The matching is still that of `boxes`: the same boxes need no path.
      EXPECT_EQ(m.solve(rows, boxes.data(), n, kNever), here);
      EXPECT_EQ(m.augmented(), 0);
      // Then a box moves for good, to a cell no box stood on yet.
      boxes[random() % n] = cells[n + step];
    }
  });
  EXPECT_GT(asked, 2000);
}

// New tables, or the same tables changed in place and said so, start afresh.
TEST(Matching, OtherTablesStartAfresh) {
  std::vector<std::vector<uint16_t>> tables(2, std::vector<uint16_t>(kCells, 5));
  std::vector<const uint16_t*> rows{tables[0].data(), tables[1].data()};
  const std::vector<int> boxes{3, 7, 9};
  solver::Matching m;
  EXPECT_EQ(m.solve(rows, boxes.data(), 3, kNever), 10);
  tables[0][3] = tables[0][7] = tables[0][9] = 1;
  m.forget();
  EXPECT_EQ(m.solve(rows, boxes.data(), 3, kNever), 6);
  EXPECT_EQ(m.augmented(), 3);
  rows.pop_back();
  EXPECT_EQ(m.solve(rows, boxes.data(), 3, kNever), 1);
  // A target no box reaches, and more targets than boxes.
  tables[0][3] = tables[0][7] = tables[0][9] = kNever;
  m.forget();
  EXPECT_GE(m.solve(rows, boxes.data(), 3, kNever), solver::Matching::kUnreachable);
  rows = {tables[1].data(), tables[1].data()};
  EXPECT_GE(m.solve(rows, boxes.data(), 1, kNever), solver::Matching::kUnreachable);
}

}  // namespace
