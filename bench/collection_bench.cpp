// Opening a collection of XSB maps: the index of a 1,000 and a 10,000 map
// file (time, and the bytes the index keeps), and reading one map of it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <random>

#include "core/collectionlevels.h"
#include "core/scratchfolder.h"
#include "levelfile/xsbcollection.h"

namespace {

// A file of `count` maps of 14 x 10 cells, each with a title, an author
// and a comment, the boxes and places scattered.
std::filesystem::path collectionfile(const std::filesystem::path& folder, int count) {
  auto path = folder / ("c" + std::to_string(count) + ".xsb");
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  std::mt19937 random(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i) {
    out << "; map " << i + 1 << " of a collection made for measuring\n";
    out << "Title: Measured map " << i + 1 << "\nAuthor: The benchmark\n\n";
    std::vector<std::string> rows(10, "#" + std::string(12, ' ') + "#");
    rows.front() = rows.back() = std::string(14, '#');
    for (int b = 0; b < 6; ++b) {
      rows[2 + random() % 6][2 + random() % 10] = '$';
      rows[2 + random() % 6][2 + random() % 10] = '.';
    }
    rows[1][1] = '@';
    for (const auto& r : rows) out << r << "\n";
    out << "\n";
  }
  return path;
}

vardelo::ScratchFolder& folder() {
  static vardelo::ScratchFolder f{"collection-bench"};
  return f;
}

size_t indexbytes(const levelfile::Collection& c) {
  size_t bytes = c.levels.capacity() * sizeof(levelfile::CollectionLevel);
  for (const auto& l : c.levels) {
    // Short names live inside the string itself.
    if (l.title.capacity() > 15) bytes += l.title.capacity() + 1;
    if (l.author.capacity() > 15) bytes += l.author.capacity() + 1;
  }
  return bytes;
}

void BM_OpenCollection(benchmark::State& state) {
  const auto path = collectionfile(folder().path(), static_cast<int>(state.range(0)));
  size_t bytes = 0, maps = 0;
  for (auto _ : state) {
    std::string error;
    auto c = levelfile::opencollection(path, error);
    if (!c) state.SkipWithError(error.c_str());
    bytes = indexbytes(*c);
    maps = c->levels.size();
    benchmark::DoNotOptimize(c);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["maps"] = static_cast<double>(maps);
  state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024;
  state.counters["index_kB"] = static_cast<double>(bytes) / 1024;
  state.counters["peak_rss_kB"] = static_cast<double>(usage.ru_maxrss);
}
BENCHMARK(BM_OpenCollection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the game's Collections list does on opening: the index, then every
// map read, its key made and its kept record looked for (none kept here).
void BM_OpenAndListAsTheGameDoes(benchmark::State& state) {
  const auto path = collectionfile(folder().path(), static_cast<int>(state.range(0)));
  const vardelo::DataFolder files(folder().path());
  for (auto _ : state) {
    std::string error;
    auto c = levelfile::opencollection(path, error);
    std::ifstream in(path, std::ios::binary);
    int solved = 0;
    for (const auto& l : c->levels) {
      auto rows = levelfile::readmap(in, l, error);
      if (rows) solved += vardelo::collectionresult(files, levelfile::mapkey(*rows)).solved;
    }
    benchmark::DoNotOptimize(solved);
  }
}
BENCHMARK(BM_OpenAndListAsTheGameDoes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadOneMapAndMakeItsLevel(benchmark::State& state) {
  const auto path = collectionfile(folder().path(), 10000);
  std::string error;
  const auto c = levelfile::opencollection(path, error);
  const auto& last = c->levels.back();
  for (auto _ : state) {
    auto rows = levelfile::readmap(path, last, error);
    auto level = levelfile::xsblevel(*rows, last.title, error);
    benchmark::DoNotOptimize(level);
  }
}
BENCHMARK(BM_ReadOneMapAndMakeItsLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
