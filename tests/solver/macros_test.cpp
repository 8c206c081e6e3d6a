// The macro moves: a box pushed into a tunnel goes on to its end, a box at
// a goal room's entrance goes on to the room's next place, both only where
// nothing but the boxes changes; the searches that use them still find
// solutions the engine accepts, and call a level unsolvable only when it is.
#include <gtest/gtest.h>

#include <random>

#include "solver/board.h"
#include "solver/macros.h"
#include "solver/proof.h"
#include "solver/rules.h"
#include "solver/search.h"
#include "solver/tunnels.h"
#include "tests/solver/solverfixture.h"
#include "tests/support/asciilevel.h"
#include "tests/solver/boards.h"

namespace {

using solver::cellat;
using solver::Outcome;

// A corridor of fixed walls on both sides, row 2 from column 5 to 11, with
// the box place at its far end.
const std::vector<std::string> kTunnel = {"#############",
                                          "#    ########",
                                          "# @$       .#",
                                          "#    ########",
                                          "##E##########"};

// Three places down the left side of a room whose only way in is the cell
// at column 4 of row 2.
const std::vector<std::string> kRoom = {"###########",
                                        "#.  #######",
                                        "#.    $ @ #",
                                        "#.  ## $  #",
                                        "####### $ #",
                                        "#E        #",
                                        "###########"};

// A room of three places on the right that two corridors lead into.
const std::vector<std::string> kTwoWays = {"############",
                                           "#    ##   ##",
                                           "# @$      .#",
                                           "#  $ ###  .#",
                                           "# $       .#",
                                           "#E   ##   ##",
                                           "############"};


// The position after the player, standing on `from`, pushed the box
// beside it in direction `dir`; the boxes on `boxes` before the push.
solver::Position pushed(const solver::Board& b, const std::vector<int>& boxes, int from, int dir) {
  solver::Position p = b.start;
  p.boxes = {};
  for (int c : boxes) p.boxes.set(c);
  p.player = static_cast<uint16_t>(from);
  const auto r = solver::step(b, p, dir);
  EXPECT_TRUE(r.pushed);
  return p;
}

TEST(Macros, TunnelPushesTheBoxOnToTheCorridorEnd) {
  const auto b = boardof(kTunnel);
  ASSERT_TRUE(b.still);
  for (int c = 5; c <= 11; ++c) EXPECT_TRUE(b.tunnel[cellat(c, 2)] & solver::kAcross) << c;
  EXPECT_FALSE(b.tunnel[cellat(4, 2)]);

  struct Case {
    int player;    // column on row 2 the push starts from; the box lies right of it
    int pushes;    // further pushes of the macro, 0 for none
    int box;       // column the box ends on
  };
  // Until the player stands in the corridor behind the box, no macro; from
  // then on the box goes on to the place at the end, and stays there.
  const Case cases[] = {{3, 0, 5}, {4, 5, 11}, {5, 4, 11}, {8, 1, 11}, {9, 0, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE("push from column " + std::to_string(c.player));
    auto q = pushed(b, {cellat(c.player + 1, 2)}, cellat(c.player, 2), 1);
    const auto before = q;
    solver::MacroRun run;
    std::string keys;
    const bool made = solver::followpush(b, q, cellat(c.player + 2, 2), 1, run, &keys);
    EXPECT_EQ(made, c.pushes > 0);
    EXPECT_EQ(run.pushes, c.pushes);
    EXPECT_EQ(keys, std::string(c.pushes, '6'));
    if (!made) {
      EXPECT_EQ(q.boxes.w, before.boxes.w);
      EXPECT_EQ(q.player, before.player);
      continue;
    }
    EXPECT_EQ(run.box, cellat(c.box, 2));
    EXPECT_TRUE(q.boxes.test(cellat(c.box, 2)));
    EXPECT_EQ(q.player, cellat(c.box - 1, 2));
  }
}

TEST(Macros, TunnelStopsOnAPlaceAndBeforeABox) {
  // A place half-way along the corridor, and a second corridor box.
  const auto b = boardof({"#############",
                          "#    ########",
                          "# @$   . $ .#",
                          "#    ########",
                          "##E##########"});
  ASSERT_TRUE(b.still);
  // The box pushed from 5 to 6, the player shut in behind it.
  auto q = pushed(b, {cellat(5, 2), cellat(9, 2)}, cellat(4, 2), 1);
  solver::MacroRun run;
  ASSERT_TRUE(solver::followpush(b, q, cellat(6, 2), 1, run, nullptr));
  EXPECT_EQ(run.box, cellat(7, 2));  // on the place
  EXPECT_EQ(run.pushes, 1);

  // From the place on, the box stops beside the other box.
  auto r = pushed(b, {cellat(7, 2), cellat(9, 2)}, cellat(6, 2), 1);
  EXPECT_FALSE(solver::followpush(b, r, cellat(8, 2), 1, run, nullptr));
  EXPECT_TRUE(r.boxes.test(cellat(8, 2)));
}

TEST(Macros, GoalRoomIsFilledInItsOrder) {
  const auto b = boardof(kRoom);
  ASSERT_TRUE(b.still);
  ASSERT_EQ(b.rooms.size(), 1u);
  const auto& room = b.rooms[0];
  const int entrance = cellat(4, 2);
  EXPECT_EQ(room.entrances, std::vector<int>{entrance});
  EXPECT_EQ(b.roomat[entrance], 0);
  ASSERT_EQ(room.order.size(), 3u);
  // The middle place, nearest the entrance, is filled last.
  EXPECT_EQ(room.order.back(), cellat(1, 2));

  // Box after box pushed onto the entrance goes to the next place, by keys
  // the rules accept.
  solver::Position p = b.start;
  p.boxes = {};
  for (size_t k = 0; k < room.order.size(); ++k) {
    SCOPED_TRACE("place " + std::to_string(k));
    solver::Position q = p;
    q.boxes.set(entrance);
    q.player = static_cast<uint16_t>(entrance + 1);
    solver::Position keyed = q;
    solver::MacroRun run;
    std::string keys;
    ASSERT_TRUE(solver::followpush(b, q, entrance, 0, run, &keys));
    EXPECT_EQ(run.box, room.order[k]);
    EXPECT_EQ(run.pushes, static_cast<int>(room.ways[k][0].size()));
    int pushes = 0, moves = 0;
    for (char key : keys) {
      const int dir = static_cast<int>(std::string("4628").find(key));
      ASSERT_GE(dir, 0);
      const auto r = solver::step(b, keyed, dir);
      ASSERT_TRUE(r.moved) << keys;
      pushes += r.pushed, ++moves;
    }
    EXPECT_EQ(keyed.boxes.w, q.boxes.w);
    EXPECT_EQ(keyed.player, q.player);
    EXPECT_EQ(pushes, run.pushes);
    EXPECT_EQ(moves, run.moves);
    p = q;
  }

  // A box in the room off the order, or a room already full: no macro.
  solver::Position stray = b.start;
  stray.boxes = {};
  stray.boxes.set(cellat(3, 1));
  stray.boxes.set(entrance);
  stray.player = static_cast<uint16_t>(entrance + 1);
  const auto before = stray;
  solver::MacroRun run;
  EXPECT_FALSE(solver::followpush(b, stray, entrance, 0, run, nullptr));
  EXPECT_EQ(stray.boxes.w, before.boxes.w);
  p.boxes.set(entrance);
  p.player = static_cast<uint16_t>(entrance + 1);
  EXPECT_FALSE(solver::followpush(b, p, entrance, 0, run, nullptr));
}

TEST(Macros, GoalRoomFedByCorridorsTakesBoxesFromEach) {
  const auto b = boardof(kTwoWays);
  ASSERT_EQ(b.rooms.size(), 1u);
  const auto& room = b.rooms[0];
  const int upper = cellat(6, 2), lower = cellat(6, 4);
  ASSERT_EQ(room.entrances, (std::vector<int>{upper, lower}));
  ASSERT_EQ(room.order.size(), 3u);
  for (int entrance : {upper, lower}) {
    SCOPED_TRACE("entrance on row " + std::to_string(solver::rowof(entrance)));
    // Pushed along the corridor, the box goes on to the room's first place.
    auto q = pushed(b, {entrance - 1}, entrance - 2, 1);
    solver::MacroRun run;
    ASSERT_TRUE(solver::followpush(b, q, entrance, 1, run, nullptr));
    EXPECT_EQ(run.box, room.order[0]);
    EXPECT_TRUE(q.boxes.test(room.order[0]));
    // A box pushed out of the room onto an entrance is left there.
    auto out = pushed(b, {entrance + 1}, entrance + 2, 0);
    EXPECT_FALSE(solver::followpush(b, out, entrance, 0, run, nullptr));
    EXPECT_TRUE(out.boxes.test(entrance));
  }
}

// Where more than the boxes can change, a box in a corridor may sink, a
// door may open beside it, a place may lie in a hole: no macro at all.
TEST(Macros, OffWhereSpecialTilesCouldMakeThemWrong) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    testlevel::Options options;
  };
  const Case cases[] = {
      {"water", {"#############", "#  ~ ########", "# @$       .#", "#    ########", "##E##########"}, {}},
      {"hole", {"#############", "#  o ########", "# @$       .#", "#    ########", "##E##########"},
       testlevel::holes(0)},
      {"door", {"#############", "#  B ########", "# @$       .#", "#    ###D####", "##E##########"},
       testlevel::doors({{8, 3}})},
      {"teleports", {"#############", "# T  ###T####", "# @$       .#", "#    ########", "##E##########"}, {}},
      {"room with water",
       {"###########", "#.  #######", "#.    $ @ #", "#.  ## $  #", "####### $ #", "#E  ~     #", "###########"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto b = boardof(c.picture, c.options);
    EXPECT_FALSE(b.still);
    EXPECT_TRUE(b.rooms.empty());
    for (int cell = 0; cell < solver::kCells; ++cell) ASSERT_EQ(b.tunnel[cell], 0) << cell;
    // The box pushed from 5 to 6 along the corridor, or on into the room.
    auto q = pushed(b, {cellat(5, 2)}, cellat(4, 2), 1);
    solver::MacroRun run;
    EXPECT_FALSE(solver::followpush(b, q, cellat(6, 2), 1, run, nullptr));
  }
}

using MacroSearch = SolverFolder;

// With the macros, the best-first search needs fewer positions, and its
// keys, macros made into real steps, solve the level in the engine.
TEST_F(MacroSearch, SolutionsAreProvenAndCheaper) {
  for (const auto* picture : {&kTunnel, &kRoom, &kTwoWays}) {
    const auto level = testlevel::frompicture(*picture);
    const auto b = boardof(level);
    const auto path = write(level);
    solver::Limits with, without;
    with.any = without.any = true;
    with.threads = without.threads = 1;
    // The weighted search alone: the backward search has no macros.
    with.plan = without.plan = solver::Limits::Plan::weighted;
    without.macros = false;
    const auto r = solver::search(b, with);
    const auto plain = solver::search(b, without);
    ASSERT_EQ(r.outcome, Outcome::solved) << r.note;
    ASSERT_EQ(plain.outcome, Outcome::solved) << plain.note;
    EXPECT_LT(r.positions, plain.positions);
    const auto proof = solver::replay(path, r.keys);
    EXPECT_TRUE(proof.solved) << r.keys;
    EXPECT_EQ(proof.pushes, r.pushes) << r.keys;
    EXPECT_LE(proof.moves, r.moves) << r.keys;
    EXPECT_FALSE(r.fewestpushes);
  }
}

// A search with macros that runs dry says nothing: the same search without
// them calls the level unsolvable. A* keeps proving the fewest pushes.
TEST_F(MacroSearch, UnsolvableAndFewestPushesStayTrue) {
  // The box on its place shuts the player off the only exit.
  const auto stuck = boardof({"##############",
                              "#    #########",
                              "# @$       .E#",
                              "#    #########",
                              "##############"});
  ASSERT_TRUE(stuck.still);
  solver::Limits any;
  any.any = true;
  for (int threads : {1, 3}) {
    any.threads = threads;
    const auto s = solver::search(stuck, any);
    EXPECT_EQ(s.outcome, Outcome::unsolvable) << s.note << " on " << threads << " threads";
  }

  solver::Limits optimal;
  optimal.threads = 1;
  optimal.fewestpushes = true;
  const auto a = solver::search(boardof(kRoom), optimal);
  ASSERT_EQ(a.outcome, Outcome::solved) << a.note;
  EXPECT_TRUE(a.fewestpushes);
  solver::Limits plain = optimal;
  plain.macros = false;
  EXPECT_EQ(a.pushes, solver::search(boardof(kRoom), plain).pushes);
}

// Random levels of small rooms joined by one-wide corridors (where the
// macros act), with boxes pulled away from their places by random steps of
// the player: the searches with macros reach the verdict of a plain search,
// and their solutions pass the engine.
std::vector<std::string> corridorlevel(std::mt19937& random) {
  constexpr int w = 13, h = 9;
  std::vector<std::string> rows(h, std::string(w, '#'));
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(random() % (hi - lo + 1)); };
  std::vector<std::pair<int, int>> centres;
  for (int k = 0; k < 3; ++k) {
    const int c = pick(1, w - 4), r = pick(1, h - 4), cw = pick(1, 3), rh = pick(1, 3);
    for (int y = r; y < std::min(h - 1, r + rh); ++y)
      for (int x = c; x < std::min(w - 1, c + cw); ++x) rows[y][x] = ' ';
    centres.emplace_back(c, r);
  }
  // Corridors from room to room, along a row and then a column.
  for (size_t k = 1; k < centres.size(); ++k) {
    auto [x, y] = centres[k - 1];
    const auto [tx, ty] = centres[k];
    for (; x != tx; x += x < tx ? 1 : -1) rows[y][x] = ' ';
    for (; y != ty; y += y < ty ? 1 : -1) rows[y][x] = ' ';
    rows[y][x] = ' ';
  }
  std::vector<std::pair<int, int>> free;
  for (int r = 1; r < h - 1; ++r)
    for (int c = 1; c < w - 1; ++c)
      if (rows[r][c] == ' ') free.emplace_back(c, r);
  std::shuffle(free.begin(), free.end(), random);
  const size_t boxes = 1 + random() % 3;
  if (free.size() < boxes + 4) return corridorlevel(random);
  std::vector<std::pair<int, int>> at(free.begin(), free.begin() + static_cast<long>(boxes));
  for (const auto& [c, r] : at) rows[r][c] = '.';
  auto player = free[boxes];
  testlevel::pullaway(rows, at, player, random, 80, 4);
  for (const auto& [c, r] : at) rows[r][c] = rows[r][c] == '.' ? '*' : '$';
  if (rows[player.second][player.first] == '.') return corridorlevel(random);
  rows[player.second][player.first] = '@';
  // The exit in the outer wall beside a floor cell.
  for (int tries = 0; tries < 200; ++tries) {
    const int c = pick(1, w - 2);
    const int r = random() % 2 ? 0 : h - 1;
    if (rows[r == 0 ? 1 : h - 2][c] != '#') {
      rows[r][c] = 'E';
      return rows;
    }
  }
  return corridorlevel(random);
}

TEST_F(MacroSearch, RandomCorridorLevelsAgreeWithAPlainSearch) {
  int compared = 0, solved = 0, unsolvable = 0, acted = 0, rooms = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    std::mt19937 random(seed);
    const auto picture = corridorlevel(random);
    SCOPED_TRACE(shown(seed, picture));
    const auto level = testlevel::frompicture(picture);
    const auto b = boardof(level);
    ASSERT_TRUE(b.still);
    rooms += !b.rooms.empty();
    const auto plain = solver::search(b, plainlimits(200'000));
    if (plain.outcome == Outcome::unknown) continue;
    ++compared;
    (plain.outcome == Outcome::solved ? solved : unsolvable) += 1;

    solver::Limits any, without, portfolio;
    any.any = without.any = true;
    any.threads = without.threads = 1;
    any.plan = without.plan = solver::Limits::Plan::weighted;
    without.macros = false;
    portfolio.any = true;
    portfolio.threads = 3;
    any.maxbytes = without.maxbytes = portfolio.maxbytes = size_t{8} << 20;
    const auto r = solver::search(b, any);
    acted += r.positions != solver::search(b, without).positions;
    const auto path = write(level, "c" + std::to_string(seed));
    for (const auto& result : {r, solver::search(b, portfolio)}) {
      ASSERT_EQ(result.outcome, plain.outcome) << solver::outcomename(result.outcome) << " " << result.note;
      if (result.outcome != Outcome::solved) continue;
      const auto proof = solver::replay(path, result.keys);
      ASSERT_TRUE(proof.solved) << result.keys;
      EXPECT_EQ(proof.pushes, result.pushes) << result.keys;
      EXPECT_GE(result.pushes, plain.pushes);
    }
  }
  EXPECT_GT(compared, 100);
  EXPECT_GT(solved, 50);
  EXPECT_GT(unsolvable, 20);
  // The macros made a difference on many of them, some with goal rooms.
  EXPECT_GT(acted, 30);
  EXPECT_GT(rooms, 6);
}

}  // namespace
