#pragma once
// The yardstick of every benchmark here: a plain copy of one 600 x 500
// frame of 32-bit pixels, measured once per run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline double framecopyseconds() {
  static const double seconds = [] {
    std::vector<uint32_t> from(600 * 500, 0x00336699), to(600 * 500);
    std::vector<double> samples;
    for (int round = 0; round < 15; ++round) {
      const int n = 200;
      auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < n; ++i) {
        from[i] = i;
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
      }
      samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
  }();
  return seconds;
}

// Reports the time of one iteration as a number of frame copies.
class FrameRatio {
 public:
  explicit FrameRatio(benchmark::State& state) : state_(state) {}
  ~FrameRatio() {
    const double per = elapsed_ / static_cast<double>(std::max<int64_t>(1, state_.iterations()));
    state_.counters["frames"] = per / framecopyseconds();
    state_.counters["framecopy_us"] = framecopyseconds() * 1e6;
  }
  // Times one iteration's work.
  template <typename F>
  void time(F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    elapsed_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  benchmark::State& state_;
  double elapsed_ = 0;
};

}  // namespace bench
