#pragma once
// Several searches sharing one core: one runs at a time, for a slice of
// time, then hands the turn to the next one still running. So on one core
// the searches of a portfolio go on side by side, as they would on several,
// and the first answer wins, without any of them taking more than its part
// of the core.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace solver {

class Baton {
 public:
  using Clock = std::chrono::steady_clock;
  // One searcher for each slice of time, numbered from 0; searcher 0 has
  // the first turn. A longer slice gives a searcher more of the core.
  explicit Baton(std::vector<Clock::duration> slices);
  // Waits for the turn of searcher `who`.
  void enter(int who);
  // Called often by the searcher that has the turn: once its slice is over
  // it hands the turn on and waits for it to come back.
  void pass(int who);
  // The searcher is done: the turn goes on among the others.
  void leave(int who);
  // Every searcher goes on at once, turn or not (the call is ending).
  void release();
  // How long searcher `who` has had the turn, all its turns together.
  Clock::duration held(int who);

 private:
  void handon();  // the turn to the next searcher still running
  std::mutex mutex_;
  std::condition_variable turned_;
  std::vector<bool> running_;
  std::vector<Clock::duration> slices_;
  std::vector<Clock::time_point> until_;  // each written only by its own searcher
  std::vector<Clock::duration> held_;     // by the turns that ended
  Clock::time_point since_;               // when the turn began
  int turn_ = 0;
  bool released_ = false;
};

// One searcher's hold on a baton; without a baton it never waits.
struct Turn {
  Baton* baton = nullptr;
  int who = 0;
  void pass() const {
    if (baton) baton->pass(who);
  }
};

}  // namespace solver
