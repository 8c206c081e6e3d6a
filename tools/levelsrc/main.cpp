// levelsrc: turns the level source into level files, finds and proves
// solutions, makes new levels and writes the level list.
//
//   levelsrc build SOURCE OUTDIR          write every .level file
//   levelsrc solve SOURCE SOLUTIONS [STEM...]
//                                         search, prove with the game's
//                                         rules, store STEM.keys
//   levelsrc docs SOURCE LEVELS SOLUTIONS OUT
//                                         write the list of levels
//   levelsrc measure SOURCE LEVELS SOLUTIONS FROM TO [--tiles] [--threads N]
//                                         the figures of levels FROM to TO
//                                         and their medians
//   levelsrc figures SOURCE SOLUTIONS [--threads N]
//                                         per block with a solution: stem,
//                                         boxes, floor, boxes never moved,
//                                         floor hidden at the start, moves,
//                                         keys, the effort and fewest pushes
//                                         of the proof
//   levelsrc place SKETCHES OUT [--count N] [--positions N]
//                                         boxes for rooms drawn by hand:
//                                         the best N starts of each block
//                                         into OUT
//   levelsrc tight SEED COUNT BOXES PERBOX OUTDIR [--threads N]
//                                         COUNT tries at tight rooms of
//                                         BOXES boxes; the kept ones into
//                                         OUTDIR/pool.txt and OUTDIR/N.keys
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "judge.h"
#include "levelfile/levelwriter.h"
#include "maker.h"
#include "place.h"
#include "pullback.h"
#include "puzzle.h"
#include "replay.h"
#include "search.h"
#include "solver/solver.h"
#include "sourcefile.h"
#include "tight.h"

namespace fs = std::filesystem;
using namespace levelsrc;

namespace {

bool readsource(const std::string& path, std::vector<SourceLevel>& levels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  levels = parsesource(text.str(), error);
  if (!error.empty()) {
    std::cerr << path << ":" << error << "\n";
    return false;
  }
  return true;
}

// The files a block gives: stem and hint language.
std::vector<std::pair<std::string, std::string>> filesof(const SourceLevel& l) {
  if (!l.bilingual()) return {{l.stem, ""}};
  return {{l.stem + "e", "en"}, {l.stem + "f", "fi"}, {l.stem, "en"}};
}

bool writeall(const std::vector<SourceLevel>& levels, const fs::path& out) {
  fs::create_directories(out);
  bool ok = true;
  for (const auto& l : levels)
    for (const auto& [stem, lang] : filesof(l)) {
      std::string error;
      auto data = leveldata(l, lang, error);
      if (error.empty())
        levelfile::writelevel(out / (stem + ".level"), data, levelfile::HighScoreRecord{}, error);
      if (!error.empty()) {
        std::cerr << "level " << l.stem << " (line " << l.line << "): " << error << "\n";
        ok = false;
      }
    }
  return ok;
}

int build(const std::vector<std::string>& a) {
  if (a.size() != 2) return std::cerr << "usage: levelsrc build SOURCE OUTDIR\n", 2;
  std::vector<SourceLevel> levels;
  if (!readsource(a[0], levels)) return 1;
  return writeall(levels, a[1]) ? 0 : 1;
}

std::string readkeys(const fs::path& p) {
  std::ifstream in(p);
  std::string k;
  std::getline(in, k);
  return k;
}

int solvecmd(const std::vector<std::string>& a) {
  if (a.size() < 2) return std::cerr << "usage: levelsrc solve SOURCE SOLUTIONS [STEM...]\n", 2;
  std::vector<SourceLevel> levels;
  if (!readsource(a[0], levels)) return 1;
  std::set<std::string> wanted(a.begin() + 2, a.end());
  const fs::path scratch = fs::temp_directory_path() / ("levelsrc-solve-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  int status = 0;
  for (const auto& l : levels) {
    if (!wanted.empty() && !wanted.count(l.stem)) continue;
    std::string error;
    auto data = leveldata(l, "", error);
    if (!error.empty()) {
      std::cerr << l.stem << ": " << error << "\n";
      status = 1;
      continue;
    }
    Solution s = solve(makepuzzle(data), 20'000'000);
    if (!s.found) {
      std::cout << l.stem << ": no solution (" << s.states << " states"
                << (s.exhausted ? ", limit" : "") << ")\n";
      status = 1;
      continue;
    }
    levelfile::writelevel(scratch / "try.level", data, {}, error);
    Replay r = replay(scratch / "try.level", s.keys);
    std::cout << l.stem << ": pushes " << s.pushes << " moves " << s.moves << " states "
              << s.states << (r.solved ? " proven" : " NOT SOLVED BY THE GAME") << "\n";
    if (!r.solved) {
      status = 1;
      continue;
    }
    std::ofstream(fs::path(a[1]) / (l.stem + ".keys")) << s.keys << "\n";
  }
  fs::remove_all(scratch);
  return status;
}

// The ideas of the hand-made levels: "; trick TEXT" after a block's
// "level" line.
std::map<std::string, std::string> tricks(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  std::string line, stem;
  while (std::getline(in, line)) {
    if (line.rfind("level ", 0) == 0) stem = line.substr(6);
    if (line.rfind("; trick ", 0) == 0) out[stem] = line.substr(8);
  }
  return out;
}


// Options of the form "--name VALUE" taken out of the arguments.
int takeoption(std::vector<std::string>& a, const std::string& name, int fallback) {
  for (size_t i = 0; i + 1 < a.size(); ++i)
    if (a[i] == name) {
      const int v = std::atoi(a[i + 1].c_str());
      a.erase(a.begin() + static_cast<long>(i), a.begin() + static_cast<long>(i + 2));
      return v;
    }
  return fallback;
}
bool takeflag(std::vector<std::string>& a, const std::string& name) {
  const auto it = std::find(a.begin(), a.end(), name);
  if (it == a.end()) return false;
  a.erase(it);
  return true;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
}

// Runs `job(i)` for i in [0, count) on `threads` threads.
template <class Job>
void pool(int count, int threads, Job job) {
  std::atomic<int> next{0};
  std::vector<std::thread> t;
  for (int k = 0; k < std::max(1, threads); ++k)
    t.emplace_back([&, k] {
      for (int i; (i = next++) < count;) job(i, k);
    });
  for (auto& x : t) x.join();
}

int measure(std::vector<std::string> a) {
  const bool tiles = takeflag(a, "--tiles");
  const int threads = takeoption(a, "--threads", 1);
  const int proofseconds = takeoption(a, "--seconds", 20);
  if (a.size() != 5)
    return std::cerr << "usage: levelsrc measure SOURCE LEVELS SOLUTIONS FROM TO [--tiles] [--threads N] [--seconds S]\n", 2;
  std::vector<SourceLevel> all;
  if (!readsource(a[0], all)) return 1;
  const int from = std::stoi(a[3]), to = std::stoi(a[4]);
  std::vector<SourceLevel> levels;
  for (const auto& l : all)
    if (const int n = std::atoi(l.stem.c_str()); n >= from && n <= to) levels.push_back(l);
  struct Row {
    Figures f;
    Verdict proof, effort;
    std::vector<TileVerdict> tiles;
  };
  std::vector<Row> rows(levels.size());
  const fs::path scratch = fs::temp_directory_path() / ("levelsrc-measure-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  pool(static_cast<int>(levels.size()), threads, [&](int i, int k) {
    const fs::path file = scratch / (std::to_string(k) + ".level");
    std::string error;
    const auto data = leveldata(levels[i], "", error);
    Row& r = rows[i];
    r.f = figuresof(data, readkeys(fs::path(a[2]) / (levels[i].stem + ".keys")), file);
    r.effort = solvelevel(data, effortlimits(), file);
    r.proof = r.effort.fewest ? r.effort : solvelevel(data, prooflimits(proofseconds, 50'000'000), file);
    if (tiles) {
      const int optimum = r.proof.fewest ? r.proof.pushes : r.f.pushes;
      r.tiles = judgetiles(data, optimum, prooflimits(proofseconds, 50'000'000), file);
    }
  });
  fs::remove_all(scratch);
  std::cout << "| No | Boxes | Floor | Floor/box | Never entered | Continued | Pushes | Bound | Fewest | Excess | Effort | Hidden | Moves | Keys |"
            << (tiles ? " Tiles |" : "") << "\n|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
            << (tiles ? "---|" : "") << "\n";
  std::map<int, std::vector<double>> perbox, unentered, continued, excess;
  std::map<int, int> atbound, count, over20, decisions, instances;
  auto bandof = [](int n) { return n <= 40 ? 0 : n <= 80 ? 1 : 2; };
  for (size_t i = 0; i < levels.size(); ++i) {
    const Row& r = rows[i];
    const int n = std::stoi(levels[i].stem), b = bandof(n);
    // The optimum: proven, or else the best known solution.
    int best = r.f.pushes;
    if (r.proof.outcome == solver::Outcome::solved) best = std::min(best, r.proof.pushes);
    const double pb = r.f.boxes ? static_cast<double>(r.f.floor) / r.f.boxes : 0;
    const double ne = r.f.floor ? 100.0 * r.f.neverentered / r.f.floor : 0;
    const double co = r.f.pushes ? 100.0 * r.f.continued / r.f.pushes : 0;
    const double ex = r.f.bound > 0 ? 100.0 * (best - r.f.bound) / r.f.bound : 0;
    perbox[b].push_back(pb), unentered[b].push_back(ne), continued[b].push_back(co), excess[b].push_back(ex);
    atbound[b] += best == r.f.bound, ++count[b], over20[b] += pb > 20;
    std::string tilecol;
    for (const auto& t : r.tiles) {
      tilecol += (tilecol.empty() ? "" : "; ") + t.what + ": " + t.result + (t.decision ? "" : " (NOT A DECISION)");
      ++instances[b], decisions[b] += t.decision;
    }
    char line[400];
    std::snprintf(line, sizeof line, "| %d | %d | %d | %.1f | %.0f %% | %.0f %% | %d%s | %d | %s | %.0f %% | %llu |", n,
                  r.f.boxes, r.f.floor, pb, ne, co, r.f.pushes, r.f.solved ? "" : " (NOT SOLVED)", r.f.bound,
                  r.proof.fewest ? std::to_string(r.proof.pushes).c_str() : "open", ex,
                  static_cast<unsigned long long>(r.effort.nodes));
    std::cout << line << " " << r.f.hidden << " | " << r.f.moves << " | "
              << readkeys(fs::path(a[2]) / (levels[i].stem + ".keys")).size() << " |"
              << (tiles ? " " + tilecol + " |" : "") << "\n";
  }
  std::cout << "\n| Levels | Floor/box median | over 20 | Never entered median | Continued median | "
               "Excess median | At the bound | Tiles that are decisions |\n|---|---|---|---|---|---|---|---|\n";
  const char* bandname[] = {"up to 40", "41-80", "81-"};
  for (auto& [b, v] : perbox) {
    char line[300];
    std::snprintf(line, sizeof line, "| %s | %.1f | %d | %.0f %% | %.0f %% | %.0f %% | %d of %d | %d of %d |",
                  bandname[b], median(v), over20[b], median(unentered[b]), median(continued[b]), median(excess[b]),
                  atbound[b], count[b], decisions[b], instances[b]);
    std::cout << line << "\n";
  }
  return 0;
}

int figures(std::vector<std::string> a) {
  const int threads = takeoption(a, "--threads", 1);
  if (a.size() != 2) return std::cerr << "usage: levelsrc figures SOURCE SOLUTIONS [--threads N]\n", 2;
  std::vector<SourceLevel> levels;
  if (!readsource(a[0], levels)) return 1;
  std::vector<std::string> lines(levels.size());
  const fs::path scratch = fs::temp_directory_path() / ("levelsrc-figures-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  pool(static_cast<int>(levels.size()), threads, [&](int i, int k) {
    const std::string keys = readkeys(fs::path(a[1]) / (levels[i].stem + ".keys"));
    if (keys.empty()) return;
    std::string error;
    const auto data = leveldata(levels[i], "", error);
    if (!error.empty()) return;
    const fs::path file = scratch / (std::to_string(k) + ".level");
    const Figures f = figuresof(data, keys, file);
    const Verdict e = solvelevel(data, effortlimits(), file);
    lines[i] = levels[i].stem + " " + std::to_string(f.boxes) + " " + std::to_string(f.floor) + " " +
               std::to_string(f.unmoved) + " " + std::to_string(f.hidden) + " " + std::to_string(f.moves) + " " +
               std::to_string(keys.size()) + " " + std::to_string(e.nodes) + " " +
               (e.fewest ? std::to_string(e.pushes) : "open") + (f.solved ? "" : " unsolved");
  });
  fs::remove_all(scratch);
  for (const auto& l : lines)
    if (!l.empty()) std::cout << l << "\n";
  return 0;
}

int tight(std::vector<std::string> a) {
  const int threads = takeoption(a, "--threads", 1);
  const unsigned seed = static_cast<unsigned>(std::stoul(a[0]));
  const int count = std::stoi(a[1]);
  TightParams params;
  params.doors = takeoption(a, "--doors", 0);
  params.walls = takeoption(a, "--walls", 0);
  params.water = takeoption(a, "--water", 0);
  params.holes = takeoption(a, "--holes", 0);
  params.teleport = takeoption(a, "--teleport", 0) != 0;
  params.positions = static_cast<size_t>(takeoption(a, "--positions", 2'000'000));
  if (a.size() != 5) return std::cerr << "usage: levelsrc tight SEED COUNT BOXES PERBOX OUTDIR [--threads N] [--doors N] [--walls N] [--water N] [--holes N] [--teleport 1] [--positions N]\n", 2;
  params.boxes = std::stoi(a[2]);
  params.perbox = std::stod(a[3]);
  const fs::path outdir = a[4];
  fs::create_directories(outdir);
  std::mutex write;
  std::ofstream out(outdir / "pool.txt", std::ios::app);
  pool(count, threads, [&](int i, int k) {
    std::mt19937 rnd(seed * 104729u + static_cast<unsigned>(i));
    const fs::path scratch = outdir / ("try" + std::to_string(k) + ".level");
    TightLevel t = maketight(params, rnd, scratch);
    if (!t.found) return;
    std::string error;
    const auto data = leveldata(t.level, "", error);
    const Verdict e = solvelevel(data, effortlimits(), scratch);
    std::lock_guard<std::mutex> lock(write);
    t.level.stem = std::to_string(seed) + "-" + std::to_string(i);
    const double excess = 100.0 * (t.pushes - t.bound) / t.bound;
    out << formatblock(t.level, {"pushes " + std::to_string(t.pushes) + " moves " + std::to_string(t.moves),
                                 "kinds " + std::to_string(params.doors) + " " + std::to_string(params.walls) + " " +
                                     std::to_string(params.water) + " " + std::to_string(params.holes) + " " +
                                     std::to_string(params.teleport),
                                 "proof fewest " + std::to_string(e.nodes) + " lower " + std::to_string(t.bound),
                                 "floor " + std::to_string(t.floor) + " boxes " + std::to_string(params.boxes) +
                                     " excess " + std::to_string(static_cast<int>(excess))})
        << "\n";
    out.flush();
    std::ofstream(outdir / (t.level.stem + ".keys")) << t.keys << "\n";
    std::cerr << t.level.stem << ": pushes " << t.pushes << " bound " << t.bound << " floor " << t.floor
              << " effort " << e.nodes << "\n";
  });
  for (int k = 0; k < threads; ++k) fs::remove(outdir / ("try" + std::to_string(k) + ".level"));
  return 0;
}

int place(std::vector<std::string> a) {
  const int count = takeoption(a, "--count", 5);
  const int positions = takeoption(a, "--positions", 5'000'000);
  if (a.size() != 2) return std::cerr << "usage: levelsrc place SKETCHES OUT [--count N] [--positions N]\n", 2;
  std::vector<SourceLevel> sketches;
  if (!readsource(a[0], sketches)) return 1;
  std::ofstream out(a[1]);
  int status = 0;
  for (const auto& s : sketches) {
    std::string error;
    const auto placed = placeboxes(s, static_cast<size_t>(positions), static_cast<size_t>(count), error);
    if (!error.empty()) {
      std::cerr << s.stem << ": " << error << "\n";
      status = 1;
      continue;
    }
    for (size_t i = 0; i < placed.size(); ++i) {
      SourceLevel l = placed[i].level;
      l.stem = s.stem + std::to_string(i);
      out << formatblock(l, {"pushes " + std::to_string(placed[i].pushes) + " bound " + std::to_string(placed[i].bound)})
          << "\n";
    }
  }
  return status;
}

int docs(std::vector<std::string> a) {
  const int threads = takeoption(a, "--threads", 1);
  if (a.size() != 4) return std::cerr << "usage: levelsrc docs SOURCE LEVELS SOLUTIONS OUT [--threads N]\n", 2;
  std::vector<SourceLevel> levels;
  if (!readsource(a[0], levels)) return 1;
  auto ideas = tricks(a[0]);
  struct Row {
    Figures f;
    Verdict proof, effort;
    std::vector<TileVerdict> tiles;
    int cols = 0, rows = 0;
  };
  std::vector<Row> rows(levels.size());
  const fs::path scratch = fs::temp_directory_path() / ("levelsrc-docs-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  pool(static_cast<int>(levels.size()), threads, [&](int i, int k) {
    const fs::path file = scratch / (std::to_string(k) + ".level");
    std::string error;
    const auto data = leveldata(levels[i], "", error);
    Row& r = rows[i];
    r.f = figuresof(data, readkeys(fs::path(a[2]) / (levels[i].stem + ".keys")), file);
    r.effort = solvelevel(data, effortlimits(), file);
    r.proof = r.effort.fewest ? r.effort : solvelevel(data, prooflimits(20, 50'000'000), file);
    r.tiles = judgetiles(data, r.proof.fewest ? r.proof.pushes : r.f.pushes, prooflimits(20, 50'000'000), file);
    int c0 = kCols, c1 = -1, r0 = kRows, r1 = -1;
    for (int c : floorcells(data))
      c0 = std::min(c0, c % kCols), c1 = std::max(c1, c % kCols), r0 = std::min(r0, c / kCols),
      r1 = std::max(r1, c / kCols);
    r.cols = c1 - c0 + 1, r.rows = r1 - r0 + 1;
  });
  fs::remove_all(scratch);
  std::ofstream out(a[3]);
  out << "# The levels\n\n"
         "Made with `tools/levelsrc` from `tools/levelsrc/levels.txt`: the tutorials 1 to 5,\n"
         "every level with an *idea* (named in the *Tiles* column) and the finale 120 drawn by\n"
         "hand, some with their boxes placed by `levelsrc place`; the others made by `levelsrc\n"
         "tight` (small rooms carved at random, the boxes placed by a breadth-first backward\n"
         "play from the solved position so that they need the most pushes the room allows\n"
         "beyond the distance bound, every cell the best solution never enters walled up,\n"
         "every special tile a decision) and picked once by their figures, as the head of the\n"
         "level source tells. Line of sight is on where nearly all the floor (85 % or more) is out of sight\n"
         "at the start; a time limit stands only where the solver's first route, played at three\n"
         "keys a second, runs out, and leaves at least twice the stored solution. This list\n"
         "is written by `levelsrc docs`, which measures every level\n"
         "afresh; `levelsrc measure` gives the same figures for any range of levels.\n\n"
         "*Pushes* and *Moves* are those of the stored solution (`tests/levels/solutions/`),\n"
         "counted by the game's own rules. *Fewest* is \"proven\" where the solver's A*\n"
         "(`vardelo-cli solve --plan optimal`, one thread) finished and so proved the\n"
         "stored pushes the fewest possible. *Bound* is the distance bound: each place and\n"
         "hole its own box, each box's pushes counted alone, walls only; *Excess* is how far\n"
         "the fewest pushes (or the stored ones where not proven) pass it. *Floor/box* is the\n"
         "floor cells (every cell the player or a box could stand on) per box; *Unentered*\n"
         "the share of the floor that the stored solution never enters with the player or a\n"
         "box; *Continued* the share of pushes that move the box of the push before in the\n"
         "same direction. *Effort* is the positions that proof expands (2 million at most).\n"
         "*Tiles* gives, for each special tile, what the fewest pushes become without it\n"
         "(water or hole walled up, a door open from the start or walled up, a blowable wall\n"
         "gone from the start or kept, a teleport pair taken away): a tile is a decision when\n"
         "the level then cannot be solved or needs another number of pushes; *idea* names\n"
         "what a level drawn by hand is built around. *Area* is the play area in cells (columns x rows).\n\n"
         "| No | Name | Boxes | Pushes | Moves | Fewest | Bound | Excess | Floor/box | Unentered | Continued | Effort | Tiles | Sight | Time limit | Area |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  int status = 0;
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& l = levels[i];
    const Row& r = rows[i];
    if (!r.f.solved) status = 1, std::cerr << l.stem << ": not solved by its stored solution\n";
    const bool proven = r.proof.fewest && r.proof.pushes == r.f.pushes;
    if (r.proof.fewest && r.proof.pushes < r.f.pushes)
      std::cerr << l.stem << ": the stored solution is not the fewest pushes (" << r.proof.pushes << ")\n";
    const int best = r.proof.fewest ? r.proof.pushes : r.f.pushes;
    std::string tiles;
    for (const auto& t : r.tiles) tiles += (tiles.empty() ? "" : "; ") + t.what + ": " + t.result + (t.decision ? "" : " (no decision)");
    if (tiles.empty()) tiles = "boxes only";
    if (!ideas[l.stem].empty()) tiles = "idea: " + ideas[l.stem] + "; " + tiles;
    char figures[200];
    std::snprintf(figures, sizeof figures, "%d | %s | %.1f | %.0f %% | %.0f %% | %llu", r.f.bound,
                  r.f.bound > 0 ? (std::to_string(static_cast<int>(std::lround(100.0 * (best - r.f.bound) / r.f.bound))) + " %").c_str() : "",
                  r.f.boxes ? static_cast<double>(r.f.floor) / r.f.boxes : 0.0,
                  r.f.floor ? 100.0 * r.f.neverentered / r.f.floor : 0.0,
                  r.f.pushes ? 100.0 * r.f.continued / r.f.pushes : 0.0,
                  static_cast<unsigned long long>(r.effort.nodes));
    out << "| " << l.stem << " | " << l.name << " | " << r.f.boxes << " | " << r.f.pushes << " | " << r.f.moves
        << " | " << (proven ? "proven" : "not proven") << " | " << figures << " | " << tiles << " | "
        << (l.sight ? "on" : "") << " | "
        << (l.seconds > 0 ? std::to_string(static_cast<int>(l.seconds)) + " s" : "") << " | " << r.cols << " x "
        << r.rows << " |\n";
  }
  // The set in figures: the medians of the bands.
  out << "\n## The set in figures\n\n"
         "| Levels | Floor/box (median) | Floor/box over 20 | Unentered (median) | Continued (median) | "
         "Excess (median) | Fewest equal to the bound | Tiles that are decisions |\n|---|---|---|---|---|---|---|---|\n";
  const std::pair<int, int> bands[] = {{6, 40}, {41, 80}, {81, 119}, {41, 119}};
  for (const auto& [from, to] : bands) {
    std::vector<double> perbox, unentered, continued, excess;
    int over = 0, atbound = 0, count = 0, decisions = 0, instances = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
      const int n = std::atoi(levels[i].stem.c_str());
      if (n < from || n > to) continue;
      const Row& r = rows[i];
      const int best = r.proof.fewest ? r.proof.pushes : r.f.pushes;
      const double pb = r.f.boxes ? static_cast<double>(r.f.floor) / r.f.boxes : 0;
      perbox.push_back(pb), over += pb > 20;
      unentered.push_back(r.f.floor ? 100.0 * r.f.neverentered / r.f.floor : 0);
      continued.push_back(r.f.pushes ? 100.0 * r.f.continued / r.f.pushes : 0);
      excess.push_back(r.f.bound > 0 ? 100.0 * (best - r.f.bound) / r.f.bound : 0);
      atbound += best == r.f.bound, ++count;
      for (const auto& t : r.tiles) ++instances, decisions += t.decision;
    }
    char line[300];
    std::snprintf(line, sizeof line, "| %d-%d | %.1f | %d | %.0f %% | %.0f %% | %.0f %% | %d of %d | %d of %d |\n",
                  from, to, median(perbox), over, median(unentered), median(continued), median(excess), atbound,
                  count, decisions, instances);
    out << line;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: levelsrc build|solve|docs|measure|tight|place|figures ...\n";
    return 2;
  }
  const std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "build") return build(args);
  if (command == "solve") return solvecmd(args);
  if (command == "docs") return docs(args);
  if (command == "measure") return measure(args);
  if (command == "tight") return tight(args);
  if (command == "place") return place(args);
  if (command == "figures") return figures(args);
  std::cerr << "levelsrc: unknown command " << command << "\n";
  return 2;
}
