// The memory budget that the searches of one call share: a share keeps its
// reserve in the pool whatever the others take, may take beyond it from
// what nobody keeps, and gets it back for its next search once it gives
// its bytes back, or none once it is released.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "solver/statetable.h"

namespace {

using solver::Budget;

// One step of a case: a share (or the pool, kPool) takes, gives back or
// releases; `ok` is what a take must answer.
constexpr int kPool = -1;
enum class Op { take, giveback, release, left };
struct Step {
  int who;
  Op op;
  int64_t bytes;
  bool ok = true;  // for a take; for `left`, bytes is what the pool must have left
};

struct Case {
  const char* name;
  size_t pool;
  std::vector<size_t> reserves;  // one share each
  std::vector<Step> steps;
};

const Case kCases[] = {
    {"a share's reserve stays for it",
     1000,
     {600, 200, 0},
     {// Nobody keeps 200: the others (and the pool itself) have just those.
      {kPool, Op::take, 150}, {2, Op::take, 100, false}, {2, Op::take, 50}, {2, Op::take, 1, false},
      // Each share still finds its whole reserve, and no more.
      {0, Op::take, 600}, {0, Op::take, 1, false}, {1, Op::take, 150}, {1, Op::take, 50},
      {1, Op::take, 1, false}, {kPool, Op::left, 0},
      // Given back, the reserve is kept again: the others may not take it.
      {0, Op::giveback, 600}, {2, Op::take, 1, false}, {kPool, Op::take, 1, false},
      {0, Op::take, 600}, {2, Op::giveback, 50}, {kPool, Op::take, 50}}},
    {"a share takes beyond its reserve what nobody keeps",
     1000,
     {400, 0},
     {{0, Op::take, 700},  // its 400 and 300 of the 600 nobody keeps
      {1, Op::take, 300}, {1, Op::take, 1, false}, {0, Op::take, 1, false},
      // Of the 700 given back, 400 are kept for it again; the other finds 300.
      {0, Op::giveback, 700}, {1, Op::take, 301, false}, {1, Op::take, 300}, {0, Op::take, 400},
      {0, Op::take, 1, false}, {kPool, Op::left, 0}}},
    // Released, what a share still kept goes to the others; what it took
    // stays taken until it gives it back.
    {"a released reserve goes to the others",
     1000,
     {600, 0},
     {{0, Op::take, 100}, {1, Op::take, 401, false}, {0, Op::release, 0}, {1, Op::take, 900},
      {1, Op::take, 1, false}, {0, Op::giveback, 100}, {1, Op::take, 100}, {kPool, Op::left, 0}}},
    // A reserve never promises more than the pool has beside the other
    // reserves: the shares together never take more than the pool holds.
    {"a reserve is no more than the pool has",
     1000,
     {800, 5000},
     {{1, Op::take, 200}, {1, Op::take, 1, false}, {0, Op::take, 800}, {kPool, Op::take, 1, false},
      {kPool, Op::left, 0}}},
};

TEST(SolverBudget, SharesAndReserves) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Budget pool(c.pool);
    std::vector<std::unique_ptr<Budget>> shares;
    for (size_t r : c.reserves) shares.push_back(std::make_unique<Budget>(pool, r));
    for (size_t k = 0; k < c.steps.size(); ++k) {
      const Step& s = c.steps[k];
      SCOPED_TRACE("step " + std::to_string(k));
      Budget& b = s.who == kPool ? pool : *shares[s.who];
      switch (s.op) {
        case Op::take: EXPECT_EQ(b.take(s.bytes), s.ok); break;
        case Op::giveback: b.giveback(s.bytes); break;
        case Op::release: b.release(); break;
        case Op::left: EXPECT_EQ(pool.left.load(), s.bytes); break;
      }
    }
  }
}

// The fewest bytes ever left, whoever took them.
TEST(SolverBudget, TheLeastLeftIsKept) {
  Budget pool(1000);
  Budget share(pool, 300);
  EXPECT_TRUE(share.take(300));
  EXPECT_TRUE(pool.take(500));
  pool.giveback(500);
  share.giveback(300);
  EXPECT_EQ(pool.left.load(), 1000);
  EXPECT_EQ(pool.least.load(), 200);
}

}  // namespace
