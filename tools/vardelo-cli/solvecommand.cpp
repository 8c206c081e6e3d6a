// vardelo-cli solve FILE [--level N] [--lurd] [--seconds S] [--max-nodes N] [--max-mb M]
// [--threads N] [--fewest-pushes | --any] [--plan NAME]: searches for a solution, proves
// it in the engine and prints the first one found (with --fewest-pushes, the one whose
// pushes are proven the fewest, when the search can prove it in time), and whether its
// pushes are proven the fewest.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>
#include <cstdlib>
#include <iostream>

#include "commands.h"
#include "core/lurd.h"
#include "core/scratchfolder.h"
#include "numbers.h"
#include "solver/solver.h"

namespace cli {
namespace {

int usage() {
  std::cerr << "usage: vardelo-cli solve FILE [--level N] [--lurd] [--seconds S] [--max-nodes N]"
               " [--max-mb M] [--threads N] [--fewest-pushes | --any] [--plan NAME]\n"
               "  --level: map N of a collection FILE (.xsb, .sok, .txt)\n"
               "  --fewest-pushes (or --optimal): the proof of the fewest pushes, not the first answer\n"
               "  --any: the best-first searches alone\n"
               "  --lurd: the solution also as LURD letters (upper case pushes)\n"
               "  --plan: one strategy alone on one thread, for measuring it:\n"
               "  feature, weighted, greedy, packing, reverse, reverse-rows, reverse-bound,\n"
               "  reverse-bound-rows or optimal\n";
  return 2;
}

}  // namespace

int solvecommand(const Args& given) {
  Args args = given;
  int number = 0;
  if (!takelevel(args, number)) return usage();
  std::string file;
  bool lurd = false;
  solver::Limits limits;
  for (size_t i = 0; i < args.size(); ++i) {
    uint64_t value = 0;
    if (args[i] == "--seconds") {
      if (i + 1 >= args.size() || !parseseconds(args[i + 1], limits.seconds)) return usage();
      ++i;
    } else if (args[i] == "--max-nodes") {
      if (i + 1 >= args.size() || !parsecount(args[i + 1], limits.maxnodes)) return usage();
      ++i;
    } else if (args[i] == "--max-mb" || args[i] == "--threads") {
      const uint64_t most = args[i] == "--max-mb" ? uint64_t{1} << 24 : 256;
      if (i + 1 >= args.size() || !parsecount(args[i + 1], value) || value > most) return usage();
      if (args[i] == "--max-mb") limits.maxbytes = static_cast<size_t>(value) << 20;
      else limits.threads = static_cast<int>(value);
      ++i;
    } else if (args[i] == "--any") {
      limits.any = true;
    } else if (args[i] == "--fewest-pushes" || args[i] == "--optimal") {
      limits.fewestpushes = true;
    } else if (args[i] == "--lurd") {
      lurd = true;
    } else if (args[i] == "--plan") {
      if (i + 1 >= args.size() || !solver::planof(args[i + 1], limits.plan)) return usage();
      ++i;
    } else if (file.empty() && (args[i].empty() || args[i][0] != '-')) {
      file = args[i];
    } else {
      return usage();
    }
  }
  if (file.empty() || (limits.any && limits.fewestpushes)) return usage();
  if (const size_t machine = solver::machinememory(); machine > 0 && limits.maxbytes > machine) {
    std::cerr << "vardelo-cli: --max-mb " << (limits.maxbytes >> 20) << ": this machine has "
              << (machine >> 20) << " MB of memory\n";
    return 2;
  }
  vardelo::ScratchFolder scratch("vardelo-solve");
  const auto level = collectionlevelfile(file, number, scratch.path());
  if (!level) return 1;
  file = *level;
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
  if (lurd) {
    std::optional<std::string> letters;
    if (s.outcome == solver::Outcome::solved) {
      vardelo::HeadlessGame headless("vardelo-lurd");
      if (loadfile(headless, file)) letters = vardelo::lurdof(headless.game(), headless.view, s.keys);
    }
    std::printf("lurd: %s\n", letters ? letters->c_str() : "-");
  }
  std::printf("moves: %d\n", s.moves);
  std::printf("pushes: %d\n", s.pushes);
  std::printf("score: %d\n", s.moves + 5 * s.pushes);
  std::printf("fewest pushes: %s\n",
              s.outcome != solver::Outcome::solved ? "-" : s.fewestpushes ? "proven" : "not proven");
  std::printf("nodes: %llu\n", static_cast<unsigned long long>(s.nodes));
  std::printf("positions: %llu\n", static_cast<unsigned long long>(s.positions));
  std::printf("bytes per position: %.1f\n", s.perposition);
  std::printf("seconds: %.3f\n", s.seconds);
  if (!s.note.empty()) std::cerr << file << ": " << s.note << "\n";
  switch (s.outcome) {
    case solver::Outcome::solved: return 0;
    case solver::Outcome::unsolvable: return 3;
    default: return 4;
  }
}

}  // namespace cli
