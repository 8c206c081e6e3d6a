// search-trace LEVEL [--plan portfolio|feature|weighted|greedy|packing|reverse|reverse-rows|...]
//              [--max-nodes N] [--any] [--fewest-pushes] [--normalize]
// Runs one search on one thread with no time limit and prints what it met:
// the outcome, the nodes expanded, the positions stored and the solution.
// With a node limit the search is deterministic, so two builds that search
// alike print the same lines (bench/same-search.sh compares them).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "solver/solver.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: search-trace LEVEL [--plan portfolio|feature|weighted|greedy|packing|reverse|reverse-rows|...]"
               " [--max-nodes N] [--any] [--fewest-pushes] [--normalize]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  solver::Limits limits;
  limits.threads = 1;
  limits.seconds = 1e6;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--plan" && i + 1 < argc) {
      if (!solver::planof(argv[++i], limits.plan)) return usage();
    } else if (arg == "--max-nodes" && i + 1 < argc) {
      char* end = nullptr;
      limits.maxnodes = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0' || limits.maxnodes == 0) return usage();
    } else if (arg == "--any") {
      limits.any = true;
    } else if (arg == "--fewest-pushes") {
      limits.fewestpushes = true;
    } else if (arg == "--normalize") {
      limits.fewestmoves = false;
    } else if (file.empty() && !arg.empty() && arg[0] != '-') {
      file = arg;
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();
  const solver::FileResult r = solver::solvefile(file, limits);
  if (!r.readable) {
    std::fprintf(stderr, "%s\n", r.error.c_str());
    return 1;
  }
  const auto& s = r.search;
  std::printf("result: %s\nnote: %s\nnodes: %llu\npositions: %llu\npushes: %d\nmoves: %d\n"
              "fewest: %d\nkeys: %s\nseconds: %.3f\n",
              solver::outcomename(s.outcome), s.note.c_str(),
              static_cast<unsigned long long>(s.nodes), static_cast<unsigned long long>(s.positions),
              s.pushes, s.moves, s.fewestpushes ? 1 : 0, s.keys.c_str(), s.seconds);
  return 0;
}
