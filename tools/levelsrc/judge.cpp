#include "judge.h"

#include <set>

#include "levelfile/levelwriter.h"
#include "pullback.h"
#include "puzzle.h"
#include "replay.h"
#include "solver/solver.h"
#include "variants.h"

namespace levelsrc {

Verdict solvelevel(const levelfile::LevelData& level, const solver::Limits& limits,
                   const std::filesystem::path& scratch) {
  Verdict v;
  std::string error;
  if (!levelfile::writelevel(scratch, level, {}, error)) return v;
  const auto s = solver::solvefile(scratch, limits).search;
  v.outcome = s.outcome;
  v.fewest = s.outcome == solver::Outcome::solved && s.fewestpushes;
  v.pushes = s.pushes;
  v.moves = s.moves;
  v.nodes = s.nodes;
  v.keys = s.keys;
  return v;
}

solver::Limits effortlimits() { return prooflimits(120, 2'000'000); }

solver::Limits prooflimits(double seconds, uint64_t nodes) {
  solver::Limits l;
  l.seconds = seconds;
  l.maxnodes = nodes;
  l.maxbytes = size_t{700} << 20;
  l.fewestmoves = false;
  l.threads = 1;
  l.plan = solver::Limits::Plan::optimal;
  return l;
}

std::vector<TileVerdict> judgetiles(const levelfile::LevelData& level, int optimum,
                                    const solver::Limits& limits, const std::filesystem::path& scratch) {
  std::vector<TileVerdict> out;
  for (const auto& v : variantsof(level)) {
    TileVerdict t;
    t.what = v.what;
    const Puzzle p = makepuzzle(v.level);
    if (!v.onlyadds && !whyunsolvable(p).empty()) {
      t.result = "unsolvable: " + whyunsolvable(p);
      t.decision = true;
      out.push_back(t);
      continue;
    }
    // Any solution with fewer pushes shows it; more pushes need the proof.
    solver::Limits any = limits;
    any.plan = solver::Limits::Plan::optimal;
    const Verdict r = solvelevel(v.level, any, scratch);
    if (r.outcome == solver::Outcome::unsolvable) {
      t.result = "unsolvable";
      t.decision = true;
    } else if (r.outcome == solver::Outcome::solved && r.pushes < optimum) {
      t.result = std::to_string(r.pushes) + " pushes";
      t.decision = true;
    } else if (r.outcome == solver::Outcome::solved && r.fewest && r.pushes > optimum) {
      t.result = std::to_string(r.pushes) + " pushes";
      t.decision = true;
    } else if (r.outcome == solver::Outcome::solved) {
      t.result = std::to_string(r.pushes) + (r.fewest ? " pushes" : " pushes, not proven");
    } else {
      t.result = "unknown";
    }
    out.push_back(t);
  }
  return out;
}

std::vector<int> floorcells(const levelfile::LevelData& level) {
  const Puzzle p = makepuzzle(level);
  const auto reach = everreachable(p);
  std::vector<int> out;
  for (int c = 0; c < kCells; ++c) {
    if (p.cell[c] == Cell::exit) continue;
    bool in = reach[c];
    if (!in && p.cell[c] == Cell::hole)
      for (int d : {-1, 1, -kCols, kCols}) in = in || (c + d >= 0 && c + d < kCells && reach[c + d]);
    if (in) out.push_back(c);
  }
  return out;
}

Figures figuresof(const levelfile::LevelData& level, const std::string& keys,
                  const std::filesystem::path& scratch) {
  Figures f;
  std::string error;
  if (!levelfile::writelevel(scratch, level, {}, error)) return f;
  const Replay r = replay(scratch, keys);
  const auto floor = floorcells(level);
  f.boxes = static_cast<int>(level.boxes.size());
  f.floor = static_cast<int>(floor.size());
  const std::set<int> dark = hiddenatstart(scratch);
  for (int c : floor) f.neverentered += !r.entered.count(c), f.hidden += dark.count(c) > 0;
  f.pushes = r.pushes;
  f.moves = r.moves;
  f.continued = r.continued;
  f.unmoved = r.unmoved;
  f.solved = r.solved;
  // The bound with the tiles out of the way: doors and blowable walls open,
  // water as floor.
  f.bound = pushlowerbound(makepuzzle(level));
  return f;
}

}  // namespace levelsrc
