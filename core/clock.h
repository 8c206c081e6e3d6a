#pragma once
// The game clock: seconds on a monotonic clock, injectable for tests.
#include <chrono>

namespace vardelo {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

class SteadyClock : public Clock {
 public:
  // Seconds since this clock was made, plus one, so that no reading is 0
  // (which means "not started") and single precision stays fine-grained.
  double now() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - start_).count() + 1.0;
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock : public Clock {
 public:
  double now() const override { return seconds; }
  double seconds = 1000.0;
};

}  // namespace vardelo
