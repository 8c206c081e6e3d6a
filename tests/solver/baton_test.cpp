// The baton that lets several searches share one core.
#include "solver/baton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Three searchers work in turns: never two at once, each gets turns, and
// the longer slice gets more of the time.
TEST(Baton, OneSearcherAtATimeEachInTurn) {
  solver::Baton baton({1ms, 1ms, 3ms});
  std::atomic<int> inside{0}, most{0};
  std::vector<long> work(3, 0);
  std::vector<int> turns(3, 0);
  std::vector<std::thread> threads;
  const auto start = std::chrono::steady_clock::now(), end = start + 120ms;
  for (int who = 0; who < 3; ++who)
    threads.emplace_back([&, who] {
      baton.enter(who);
      int last = -1;
      while (std::chrono::steady_clock::now() < end) {
        most = std::max(most.load(), inside.fetch_add(1) + 1);
        ++work[who];
        inside.fetch_sub(1);
        const auto before = std::chrono::steady_clock::now();
        baton.pass(who);
        // A pass that waited was a turn given up and come back.
        if (std::chrono::steady_clock::now() - before > 200us || last < 0) ++turns[who], last = 0;
      }
      baton.leave(who);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(most.load(), 1);
  // The turns held add up to the time the three took together, no more.
  const auto took = std::chrono::steady_clock::now() - start;
  const auto held = baton.held(0) + baton.held(1) + baton.held(2);
  EXPECT_GT(held, 100ms);
  EXPECT_LE(held, took);
  EXPECT_GT(baton.held(2), baton.held(0));
  for (int who = 0; who < 3; ++who) EXPECT_GE(turns[who], 2) << who;
  EXPECT_GT(work[2], work[0]);
}

// A searcher that leaves hands the turn on, and release frees a searcher
// still waiting for a turn that never comes.
TEST(Baton, LeaveHandsOnAndReleaseFreesTheWaiting) {
  solver::Baton baton({1ms, 1ms, 1ms});
  std::atomic<bool> second{false}, third{false};
  baton.enter(0);
  std::thread t1([&] { baton.enter(1), second = true; });
  std::thread t2([&] { baton.enter(2), third = true; });
  std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(second.load());
  baton.leave(0);
  t1.join();
  EXPECT_TRUE(second.load());
  EXPECT_FALSE(third.load());  // searcher 1 holds the turn and never passes
  baton.release();
  t2.join();
  EXPECT_TRUE(third.load());
}

}  // namespace
