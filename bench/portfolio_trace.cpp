// portfolio-trace LEVEL [--threads N] [--seconds S] [--max-mb M] [--any] [--fewest-pushes]
// Solves a level the way `vardelo-cli solve` does and prints, as each
// strategy of the portfolio ends, which thread ran it and how it ended:
// the outcome and why, its seconds, nodes, positions stored and bytes held.
// For finding out which strategy solves a level and which one ran out.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "solver/solver.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: portfolio-trace LEVEL [--threads N] [--seconds S] [--max-mb M] [--any] [--fewest-pushes]\n");
  return 2;
}

bool number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return *end == '\0' && out > 0;
}

}  // namespace

int main(int argc, char** argv) {
  solver::Limits limits;
  limits.seconds = 60;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    double v = 0;
    if (arg == "--threads" && i + 1 < argc) {
      if (!number(argv[++i], v)) return usage();
      limits.threads = static_cast<int>(v);
    } else if (arg == "--seconds" && i + 1 < argc) {
      if (!number(argv[++i], limits.seconds)) return usage();
    } else if (arg == "--max-mb" && i + 1 < argc) {
      if (!number(argv[++i], v)) return usage();
      limits.maxbytes = static_cast<size_t>(v * 1024 * 1024);
    } else if (arg == "--any") {
      limits.any = true;
    } else if (arg == "--fewest-pushes") {
      limits.fewestpushes = true;
    } else if (file.empty() && !arg.empty() && arg[0] != '-') {
      file = arg;
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();
  limits.trace = [](int thread, const std::string& strategy, const solver::SearchResult& r) {
    std::printf("thread %d  %-24s %-10s %7.2f s %11llu nodes %11llu positions %6zu MB %4d sheds  %s\n",
                thread, strategy.c_str(), solver::outcomename(r.outcome), r.seconds,
                static_cast<unsigned long long>(r.nodes),
                static_cast<unsigned long long>(r.positions), r.bytes >> 20, r.sheds, r.note.c_str());
    std::fflush(stdout);
  };
  const solver::FileResult r = solver::solvefile(file, limits);
  if (!r.readable) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return 1;
  }
  const auto& s = r.search;
  std::printf("result: %s  pushes %d  fewest %d  %.2f s  %llu nodes  %llu positions  %zu MB  %s\n",
              solver::outcomename(s.outcome), s.pushes, s.fewestpushes ? 1 : 0, s.seconds,
              static_cast<unsigned long long>(s.nodes),
              static_cast<unsigned long long>(s.positions), s.bytes >> 20, s.note.c_str());
  return 0;
}
