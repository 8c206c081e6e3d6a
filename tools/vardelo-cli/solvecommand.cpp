// vardelo-cli solve FILE [--seconds S] [--max-nodes N]: searches for a
// solution, proves it in the engine and prints what was found.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "commands.h"
#include "solver/solver.h"

namespace cli {
namespace {

bool number(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && out > 0;
}

int usage() {
  std::cerr << "usage: vardelo-cli solve FILE [--seconds S] [--max-nodes N]\n";
  return 2;
}

}  // namespace

int solvecommand(const Args& args) {
  std::string file;
  solver::Limits limits;
  for (size_t i = 0; i < args.size(); ++i) {
    double value = 0;
    if (args[i] == "--seconds" || args[i] == "--max-nodes") {
      if (i + 1 >= args.size() || !number(args[i + 1], value)) return usage();
      if (args[i] == "--seconds") limits.seconds = value;
      else limits.maxnodes = static_cast<uint64_t>(value);
      ++i;
    } else if (file.empty() && (args[i].empty() || args[i][0] != '-')) {
      file = args[i];
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();
  // The game also needs the level's record lines; a file it cannot load is
  // a bad file, not a level without a solution.
  if (!levelreadable(file)) return 1;

  const solver::FileResult r = solver::solvefile(file, limits);
  if (!r.readable) {
    std::cerr << r.error << "\n";
    return 1;
  }
  const auto& s = r.search;
  std::printf("result: %s\n", solver::outcomename(s.outcome));
  std::printf("keys: %s\n", s.keys.c_str());
  std::printf("moves: %d\n", s.moves);
  std::printf("pushes: %d\n", s.pushes);
  std::printf("score: %d\n", s.moves + 5 * s.pushes);
  std::printf("nodes: %llu\n", static_cast<unsigned long long>(s.nodes));
  std::printf("seconds: %.3f\n", s.seconds);
  if (!s.note.empty()) std::cerr << file << ": " << s.note << "\n";
  switch (s.outcome) {
    case solver::Outcome::solved: return 0;
    case solver::Outcome::unsolvable: return 3;
    default: return 4;
  }
}

}  // namespace cli
