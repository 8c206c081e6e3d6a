#pragma once
// What the window benchmarks share: the board-sized level they play on and
// a main() that runs Google Benchmark inside an offscreen Qt application.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>
#include <vector>

namespace windowbench {

// A walled board of 30 x 25 cells with rows of boxes across it and the
// player left of the middle; with water, a row of water near the bottom.
inline std::vector<std::string> fullboardrows(bool water) {
  std::vector<std::string> rows(25, std::string(30, ' '));
  for (int c = 0; c < 30; ++c) rows[0][c] = rows[24][c] = '#';
  for (int r = 0; r < 25; ++r) rows[r][0] = rows[r][29] = '#';
  for (int r = 3; r < 22; r += 2)
    for (int c = 3; c < 27; c += 3) rows[r][c] = '$';
  if (water)
    for (int c = 5; c < 25; c += 4) rows[20][c] = '~';
  rows[12][10] = '@';
  return rows;
}

inline int runbenchmarks(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace windowbench
