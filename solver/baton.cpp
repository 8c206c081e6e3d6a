#include "solver/baton.h"

#include <utility>

namespace solver {

Baton::Baton(std::vector<Clock::duration> slices)
    : running_(slices.size(), true),
      slices_(std::move(slices)),
      until_(slices_.size()),
      held_(slices_.size(), Clock::duration::zero()),
      since_(Clock::now()) {}

void Baton::enter(int who) {
  std::unique_lock lock(mutex_);
  turned_.wait(lock, [&] { return released_ || turn_ == who; });
  until_[who] = Clock::now() + slices_[who];
}

void Baton::pass(int who) {
  if (Clock::now() < until_[who]) return;
  std::unique_lock lock(mutex_);
  if (released_) return;
  handon();
  turned_.notify_all();
  turned_.wait(lock, [&] { return released_ || turn_ == who; });
  until_[who] = Clock::now() + slices_[who];
}

void Baton::leave(int who) {
  std::lock_guard lock(mutex_);
  running_[who] = false;
  if (turn_ == who) handon();
  turned_.notify_all();
}

void Baton::release() {
  std::lock_guard lock(mutex_);
  released_ = true;
  turned_.notify_all();
}

Baton::Clock::duration Baton::held(int who) {
  std::lock_guard lock(mutex_);
  return held_[who] + (turn_ == who && running_[who] ? Clock::now() - since_ : Clock::duration::zero());
}

void Baton::handon() {
  const auto now = Clock::now();
  held_[turn_] += now - since_;
  since_ = now;
  const int n = static_cast<int>(running_.size());
  for (int k = 1; k <= n; ++k) {
    const int next = (turn_ + k) % n;
    if (running_[next]) {
      turn_ = next;
      return;
    }
  }
}

}  // namespace solver
