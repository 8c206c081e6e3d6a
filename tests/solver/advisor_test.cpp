// The feature search's advisors: which children of a position they
// suggest. Each advisor suggests at most one child, the one that best
// takes its feature forward, and never one that empties a packed place.
#include <gtest/gtest.h>

#include "solver/board.h"
#include "solver/featuresearch.h"
#include "solver/rules.h"
#include "tests/solver/solverfixture.h"
#include "tests/solver/boards.h"

namespace {

using Picture = std::vector<std::string>;


// Every push the player can make from where it stands in `p`, walking
// first, as the children the advisors weigh.
std::vector<solver::Child> children(const solver::Board& b, solver::FeatureSpace& space,
                                    const solver::Position& p, std::vector<solver::Position>* after = nullptr) {
  std::vector<solver::Child> out;
  // The cells the player walks to.
  std::vector<int> reach{p.player};
  std::vector<bool> seen(solver::kCells, false);
  seen[p.player] = true;
  for (size_t i = 0; i < reach.size(); ++i)
    for (int d : solver::kStep) {
      const int n = reach[i] + d;
      if (seen[n] || b.blocksplayer[n] || p.boxes.test(n)) continue;
      seen[n] = true;
      reach.push_back(n);
    }
  for (int x : reach)
    for (int d = 0; d < 4; ++d) {
      const int box = x + solver::kStep[d];
      if (!p.boxes.test(box)) continue;
      solver::Position q = p;
      q.player = static_cast<uint16_t>(x);
      if (!solver::step(b, q, d).pushed) continue;
      out.push_back({space.of(q), box, box + solver::kStep[d], 0});
      if (after) after->push_back(q);
    }
  return out;
}

int advisedcount(const std::vector<bool>& advised) {
  return static_cast<int>(std::count(advised.begin(), advised.end(), true));
}

TEST(Advisors, PackingSuggestsThePushTowardTheNextPlace) {
  // One box, one place far to the left: of the two pushes along the row
  // only the one toward the place is suggested.
  const auto b = boardof({"#########",
                          "#.   $  #",
                          "#      @#",
                          "#######E#"});
  solver::FeatureSpace space(b);
  const auto kids = children(b, space, b.start);
  ASSERT_EQ(kids.size(), 2u);  // left and right
  std::vector<bool> advised;
  space.advise(space.of(b.start), 4, kids, advised);
  ASSERT_EQ(advisedcount(advised), 1);
  for (size_t k = 0; k < kids.size(); ++k)
    EXPECT_EQ(advised[k], kids[k].to == solver::cellat(4, 1)) << k;
}

TEST(Advisors, PackingTakesTheBoxNearestTheNextPlaceAndNeverUnpacks) {
  // The order fills the dead end first: (1, 1) then (2, 1). A box stands
  // on (1, 1) already; pushing it off would bring it no nearer the next
  // place and empties a packed one. Of the two free boxes the one nearer
  // the next place is pushed toward it.
  const auto b = boardof({"##########",
                          "#..   ####",
                          "##  $   $#",
                          "##  @    #",
                          "########E#"});
  solver::FeatureSpace space(b);
  ASSERT_EQ(space.order().size(), 2u);
  const int first = space.order()[0], second = space.order()[1];
  solver::Position p = b.start;
  p.boxes.clear(solver::cellat(8, 2));
  p.boxes.set(first);
  // The player stands beside the packed box too.
  p.player = static_cast<uint16_t>(first + 1);
  ASSERT_EQ(space.of(p).packed, 1);
  // The far box: on the board's start cell (8, 2) again.
  p.boxes.set(solver::cellat(8, 2));
  p.player = static_cast<uint16_t>(solver::cellat(4, 3));
  const auto kids = children(b, space, p);
  std::vector<bool> advised;
  space.advise(space.of(p), 10, kids, advised);
  const auto& dist = b.placedist[std::find(b.placecells.begin(), b.placecells.end(), second) - b.placecells.begin()];
  int suggested = -1;
  for (size_t k = 0; k < kids.size(); ++k) {
    if (kids[k].f.packed < 1) {
      EXPECT_FALSE(advised[k]) << "empties the packed place";
    }
    if (advised[k] && kids[k].from != first) suggested = static_cast<int>(k);
  }
  ASSERT_GE(suggested, 0);
  EXPECT_EQ(kids[suggested].from, solver::cellat(4, 2));
  EXPECT_LT(dist[kids[suggested].to], dist[kids[suggested].from]);
}

TEST(Advisors, AChildThatFillsTheNextPlaceIsSuggested) {
  const auto b = boardof({"#######",
                          "#. $@ #",
                          "#     #",
                          "######E#"});
  solver::FeatureSpace space(b);
  solver::Position p = b.start;
  p.boxes.clear(solver::cellat(3, 1));
  p.boxes.set(solver::cellat(2, 1));
  p.player = static_cast<uint16_t>(solver::cellat(3, 1));
  const auto kids = children(b, space, p);
  std::vector<bool> advised;
  space.advise(space.of(p), 1, kids, advised);
  for (size_t k = 0; k < kids.size(); ++k)
    EXPECT_EQ(advised[k], kids[k].f.packed == 1) << k;
  EXPECT_EQ(advisedcount(advised), 1);
}

TEST(Advisors, ConnectivityAndPackingEachSuggestOne) {
  // The box beside the doorway cuts the player off from the right room.
  // Pushing it right, into the doorway, brings it toward the empty place
  // (packing); pushing it up or down joins the two regions, and only one
  // of those two is suggested (connectivity).
  const auto b = boardof({"##########",
                          "#   #  * #",
                          "#@ $   . #",
                          "#   #    #",
                          "#######E##"});
  ASSERT_TRUE(b.still);
  solver::FeatureSpace space(b);
  const auto start = space.of(b.start);
  ASSERT_EQ(start.regions, 2);
  const auto kids = children(b, space, b.start);
  ASSERT_EQ(kids.size(), 3u);
  std::vector<bool> advised;
  space.advise(start, 4, kids, advised);
  int joins = 0;
  for (size_t k = 0; k < kids.size(); ++k) {
    if (kids[k].to == solver::cellat(4, 2)) {
      EXPECT_EQ(kids[k].f.regions, 2);
      EXPECT_TRUE(advised[k]) << "the push toward the place";
    } else {
      EXPECT_EQ(kids[k].f.regions, 1);
      joins += advised[k];
    }
  }
  EXPECT_EQ(joins, 1);
}

TEST(Advisors, NoOrderFallsBackOnTheBound) {
  // Water: the order of the places means nothing, so the packing advisor
  // takes the child of the least bound below the parent's.
  const auto b = boardof({"#########",
                          "#@ $~~ .#",
                          "#      E#",
                          "#########"});
  solver::FeatureSpace space(b);
  ASSERT_TRUE(space.order().empty());
  std::vector<solver::Child> kids(3);
  kids[0].bound = 5, kids[1].bound = 3, kids[2].bound = 4;
  std::vector<bool> advised;
  space.advise({}, 5, kids, advised);
  EXPECT_EQ(advised, (std::vector<bool>{false, true, false}));
  space.advise({}, 3, kids, advised);
  EXPECT_EQ(advisedcount(advised), 0);
}

TEST(FeatureSpace, BoxesInAGoalRoomOffItsPlacesAreOutOfPlan) {
  // A room of places behind a one-cell entrance: a box standing in the
  // room off the places is in the way of its filling.
  const auto b = boardof({"##########",
                          "#.  ######",
                          "#.      @#",
                          "#.  # $  #",
                          "#### $ $ #",
                          "########E#"});
  ASSERT_FALSE(b.rooms.empty());
  solver::FeatureSpace space(b);
  EXPECT_EQ(space.of(b.start).outofplan, 0);
  int offplace = -1;
  for (int c : b.rooms[0].cells)
    if (b.places[c] == 0) offplace = c;
  ASSERT_GE(offplace, 0);
  solver::Position p = b.start;
  p.boxes.clear(solver::cellat(6, 3));
  p.boxes.set(offplace);
  EXPECT_EQ(space.of(p).outofplan, 1);
}

}  // namespace
