// Random small levels, plain and with each special tile: the searches with
// every pruning on (A*, A* on one cell per walkable area, the best-first
// searches, the portfolio) reach the verdict of a plain uniform search, A*
// the same fewest pushes, and every solution passes the engine.
#include <gtest/gtest.h>

#include <random>

#include "solver/board.h"
#include "solver/proof.h"
#include "solver/solver.h"
#include "tests/solver/solverfixture.h"

namespace {

using solver::Outcome;

enum Tile { plain, water, hole, door, wallbutton, teleports, kinds };
const char* const kTileName[kinds] = {"plain", "water", "hole", "door", "wall button", "teleports"};

struct Made {
  levelfile::LevelData level;
  std::vector<std::string> picture;
};

// A room of 7 x 5 cells inside a wall, inner walls making corridors and
// corners, boxes pulled away from their places by random steps of the
// player (so that most levels can be solved, some not after the tiles are
// added), one box more for a hole, the player and an exit in the wall.
Made randomlevel(std::mt19937& random, Tile tile) {
  constexpr int w = 9, h = 7;
  std::vector<std::string> rows(h, std::string(w, '#'));
  std::vector<std::pair<int, int>> free;
  for (int r = 1; r < h - 1; ++r)
    for (int c = 1; c < w - 1; ++c)
      if (random() % 100 >= 25) rows[r][c] = ' ', free.emplace_back(c, r);
  std::shuffle(free.begin(), free.end(), random);
  const int boxes = 1 + static_cast<int>(random() % (tile == plain ? 4 : 3));
  if (free.size() < static_cast<size_t>(boxes) + 8) return randomlevel(random, tile);
  std::vector<std::pair<int, int>> at(free.begin(), free.begin() + boxes);
  for (const auto& [c, r] : at) rows[r][c] = '.';
  auto player = free[boxes];
  testlevel::pullaway(rows, at, player, random, 10 + static_cast<int>(random() % 40));
  for (const auto& [c, r] : at) rows[r][c] = rows[r][c] == '.' ? '*' : '$';
  const bool onplace = rows[player.second][player.first] == '.';
  if (!onplace) rows[player.second][player.first] = '@';
  free.clear();
  for (int r = 1; r < h - 1; ++r)
    for (int c = 1; c < w - 1; ++c)
      if (rows[r][c] == ' ') free.emplace_back(c, r);
  std::shuffle(free.begin(), free.end(), random);
  size_t next = 0;
  auto take = [&](char c) {
    if (next >= free.size()) return std::pair{-1, -1};
    const auto cell = free[next++];
    rows[cell.second][cell.first] = c;
    return cell;
  };
  testlevel::Options options;
  switch (tile) {
    case water: take('~'), take('~'); break;
    case hole:
      take('$');
      take('o');
      options.holestofill = 1;
      break;
    case door: {
      const auto at = take('D');
      take('B');
      options.doortargets = {at};
      break;
    }
    case wallbutton: {
      take('W');
      std::vector<std::pair<int, int>> walls;
      for (int r = 1; r < h - 1; ++r)
        for (int c = 1; c < w - 1; ++c)
          if (rows[r][c] == '#') walls.emplace_back(c, r);
      options.walltargets = {walls.empty() ? std::pair{0, 0} : walls[random() % walls.size()]};
      break;
    }
    case teleports: take('T'), take('T'); break;
    default: break;
  }
  // The exit in the outer wall beside a cell of the room.
  const int side = static_cast<int>(random() % 2);
  const int col = 1 + static_cast<int>(random() % (w - 2));
  rows[side ? h - 1 : 0][col] = 'E';
  auto level = testlevel::frompicture(rows, options);
  if (onplace) level.player = {static_cast<int16_t>(player.first * 20), static_cast<int16_t>(player.second * 20)};
  return {level, rows};
}

std::optional<solver::Board> boardof(levelfile::LevelData data) {
  for (auto* buttons : {&data.doorbuttons, &data.wallbuttons})
    for (auto& b : *buttons)
      b.target = {static_cast<int16_t>(b.target.x * 20), static_cast<int16_t>(b.target.y * 20)};
  data.units = levelfile::TargetUnits::Pixels;
  std::string why;
  return solver::makeboard(data, why);
}

using Differential = SolverFolder;

TEST_F(Differential, EveryPruningAgreesWithAPlainSearch) {
  int compared = 0, solved = 0, unsolvable = 0;
  int pertile[kinds] = {};
  for (unsigned seed = 1; seed <= 120; ++seed) {
    std::mt19937 random(seed);
    const Tile tile = static_cast<Tile>(seed % kinds);
    const Made made = randomlevel(random, tile);
    std::string shown = std::string(kTileName[tile]) + " level, seed " + std::to_string(seed) + ":\n";
    for (const auto& r : made.picture) shown += r + "\n";
    SCOPED_TRACE(shown);
    const auto board = boardof(made.level);
    ASSERT_TRUE(board);

    solver::Limits plainlimits;
    plainlimits.prune = false;
    plainlimits.threads = 1;
    plainlimits.plan = solver::Limits::Plan::optimal;
    plainlimits.maxnodes = 300'000;
    const auto plain = solver::search(*board, plainlimits);
    if (plain.outcome == Outcome::unknown) continue;  // too big to settle without pruning
    ++compared, ++pertile[tile];
    (plain.outcome == Outcome::solved ? solved : unsolvable) += 1;

    // The portfolio on one thread for the fewest pushes (A* with the bound
    // taking turns with the best-first searches); the same with A* on one
    // cell per walkable area, with the corrals; the first answer on one
    // thread; the best-first searches alone; the feature-space search
    // alone; the portfolio on three threads for the fewest pushes.
    solver::Limits astar, areas, first, any, feature, portfolio;
    astar.threads = areas.threads = first.threads = any.threads = feature.threads = 1;
    astar.fewestpushes = areas.fewestpushes = portfolio.fewestpushes = true;
    areas.fewestmoves = false;
    any.any = feature.any = true;
    feature.plan = solver::Limits::Plan::feature;
    portfolio.threads = 3;
    const auto path = write(made.level, "d" + std::to_string(seed));
    for (const auto* limits : {&astar, &areas, &first, &any, &feature, &portfolio}) {
      const auto r = solver::search(*board, *limits);
      ASSERT_EQ(r.outcome, plain.outcome)
          << solver::outcomename(r.outcome) << " " << r.note << " (threads " << limits->threads
          << (limits->any ? ", any" : limits->fewestpushes ? ", fewest" : ", first")
          << (limits->fewestmoves ? "" : ", areas") << ")";
      if (r.outcome != Outcome::solved) continue;
      const auto proof = solver::replay(path, r.keys);
      ASSERT_TRUE(proof.solved) << r.keys;
      // The engine may end the level before the search's last key (a walk
      // that crosses an exit once the goal is met); the reported solution is
      // cut there, so it never takes more moves than the search counted.
      EXPECT_LE(proof.moves, r.moves) << r.keys;
      EXPECT_EQ(proof.pushes, r.pushes) << r.keys;
      if (proof.keysused == r.keys.size()) {
        EXPECT_EQ(proof.moves, r.moves) << r.keys;
      }
      if (limits->fewestpushes) {
        EXPECT_TRUE(r.fewestpushes);
        EXPECT_EQ(r.pushes, plain.pushes) << r.keys << " against " << plain.keys;
        if (limits->fewestmoves) {
          EXPECT_EQ(r.moves, plain.moves) << r.keys << " against " << plain.keys;
        }
      } else {
        EXPECT_GE(r.pushes, plain.pushes);
      }
    }
  }
  // The draw must cover both verdicts and every kind of tile.
  EXPECT_GT(solved, 10);
  EXPECT_GT(unsolvable, 10);
  for (int k = 0; k < kinds; ++k) EXPECT_GT(pertile[k], 5) << kTileName[k];
  EXPECT_GT(compared, 80);
}

}  // namespace
