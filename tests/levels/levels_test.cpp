// The shipped levels: every stored solution solves its level through the
// game's own rules, every file keeps the rules a level must keep, and the
// set as a whole has what the game promises (variants, tiles, names,
// rising difficulty).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/bilingual.h"
#include "core/headlessgame.h"
#include "levelfile/levelreader.h"
#include "levelfile/levelwriter.h"
#include "core/scratchfolder.h"
#include "judge.h"
#include "place.h"
#include "pullback.h"
#include "puzzle.h"
#include "sourcefile.h"
#include "tight.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLevels = LEVELS_DIR;
const fs::path kSolutions = SOLUTIONS_DIR;

std::vector<std::string> allstems() {
  std::vector<std::string> s;
  for (int n = 1; n <= 120; ++n) s.push_back(std::to_string(n));
  for (int n : vardelo::kBilingualLevels) {
    s.push_back(std::to_string(n) + "e");
    s.push_back(std::to_string(n) + "f");
  }
  return s;
}

// "3e" and "3f" share the solution of 3.
std::string numberof(const std::string& stem) {
  std::string n = stem;
  while (!n.empty() && !std::isdigit(static_cast<unsigned char>(n.back()))) n.pop_back();
  return n;
}

std::string keysof(const std::string& stem) {
  std::ifstream in(kSolutions / (numberof(stem) + ".keys"));
  std::string k;
  std::getline(in, k);
  return k;
}

std::string bytesof(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

levelfile::LevelData readcells(const std::string& stem) {
  levelfile::FileError error;
  auto l = levelfile::readlevel(kLevels / (stem + ".level"), levelfile::TargetUnits::Cells, error);
  if (!l) ADD_FAILURE() << stem << ": " << error.text();
  return l ? *l : levelfile::LevelData{};
}

struct Played {
  bool solved = false;
  int moves = 0, pushes = 0;
  size_t keysused = 0;
  // What the keys did with the special tiles, as the game saw it.
  bool waterfilled = true, buttonspressed = true, teleported = false;
};

// The stored keys through the game: the level as a custom level of a
// scratch data folder, the use key that loading posts delivered first.
Played playfile(const fs::path& file, const std::string& keys) {
  vardelo::HeadlessGame headless("levels-test");
  std::error_code ec;
  EXPECT_TRUE(headless.addcustom(file, "play", ec)) << file << ": " << ec.message();
  headless.game().state.playername = "proof";
  EXPECT_TRUE(headless.loadcustom("play")) << file << " did not load";
  Played out;
  const auto& game = headless.game();
  for (char k : keys) {
    if (game.solved) break;
    const auto x = game.level.playerx, y = game.level.playery;
    out.keysused += headless.playsolution(std::string(1, k));
    if (k == '5' && (x != game.level.playerx || y != game.level.playery)) out.teleported = true;
  }
  for (int i = 1; i <= game.level.watercount; ++i) out.waterfilled = out.waterfilled && !game.level.wateropen[i];
  for (int i = 1; i <= game.level.dbuttoncount; ++i)
    out.buttonspressed = out.buttonspressed && game.level.dbuttondown[i];
  for (int i = 1; i <= game.level.wbuttoncount; ++i)
    out.buttonspressed = out.buttonspressed && game.level.wbuttondown[i];
  out.solved = game.solved;
  out.moves = game.state.moves;
  out.pushes = game.state.pushes;
  return out;
}

Played play(const std::string& stem, const std::string& keys) { return playfile(kLevels / (stem + ".level"), keys); }

int cellof(levelfile::Point p) { return p.x / 20 + 30 * (p.y / 20); }

// The cells the player could ever reach, walls that a button blows up and
// doors counted open, teleports leading to their partners. Empty when the
// walk leaves the board or touches its last column or row.
std::set<int> inside(const levelfile::LevelData& l, bool& enclosed) {
  std::set<int> walls, breakable, holes, water;
  for (const auto& w : l.walls) walls.insert(cellof(w.pos));
  for (const auto& b : l.wallbuttons) breakable.insert(b.target.x + 30 * b.target.y);
  std::map<int, int> partner;
  for (size_t i = 0; i + 1 < l.teleports.size(); i += 2) {
    partner[cellof(l.teleports[i])] = cellof(l.teleports[i + 1]);
    partner[cellof(l.teleports[i + 1])] = cellof(l.teleports[i]);
  }
  enclosed = true;
  std::set<int> seen{cellof(l.player)};
  std::vector<int> todo{cellof(l.player)};
  while (!todo.empty()) {
    const int c = todo.back();
    todo.pop_back();
    const int col = c % 30, row = c / 30;
    if (col <= 0 || row <= 0 || col >= 29 || row >= 24) {
      enclosed = false;
      return {};
    }
    std::vector<int> next{c - 1, c + 1, c - 30, c + 30};
    if (partner.count(c)) next.push_back(partner[c]);
    for (int n : next)
      if ((!walls.count(n) || breakable.count(n)) && seen.insert(n).second) todo.push_back(n);
  }
  return seen;
}

class EveryLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, IsSolvedByItsStoredSolution) {
  const std::string keys = keysof(GetParam());
  ASSERT_FALSE(keys.empty()) << "no stored solution";
  ASSERT_EQ(keys.find_first_not_of("24685"), std::string::npos);
  const Played p = play(GetParam(), keys);
  EXPECT_TRUE(p.solved);
  EXPECT_EQ(p.keysused, keys.size()) << "solved before the last key: the keys are not the proof";
}

TEST_P(EveryLevel, KeepsTheRulesOfALevel) {
  levelfile::FileError error;
  const fs::path file = kLevels / (GetParam() + ".level");
  auto record = levelfile::readhighscorerecord(file, error);
  ASSERT_TRUE(record) << error.text();
  EXPECT_EQ(record->holder, "-------");
  EXPECT_EQ(record->score, 0);
  const auto l = readcells(GetParam());
  EXPECT_FALSE(l.levelname.empty());
  EXPECT_LE(l.levelname.size(), 25u);
  EXPECT_EQ(l.levelname.find(','), std::string::npos);
  EXPECT_EQ(l.teleports.size() % 2, 0u);
  EXPECT_GE(l.exits.size(), 1u);
  EXPECT_GE(l.boxes.size(), l.boxplaces.size() + l.holestofill);
  for (const auto& t : l.teleports) EXPECT_NE(t, l.player) << "player starts on a teleport";
  for (const auto& b : l.doorbuttons) EXPECT_NE(b.pos, l.player) << "player starts on a button";
  for (const auto& b : l.wallbuttons) EXPECT_NE(b.pos, l.player) << "player starts on a button";
  // Every button has its door or wall.
  std::set<int> doors, walls;
  for (const auto& d : l.doors) doors.insert(cellof(d.pos));
  for (const auto& w : l.walls) walls.insert(cellof(w.pos));
  for (const auto& b : l.doorbuttons) EXPECT_TRUE(doors.count(b.target.x + 30 * b.target.y));
  for (const auto& b : l.wallbuttons) EXPECT_TRUE(walls.count(b.target.x + 30 * b.target.y));
  bool enclosed = false;
  const auto cells = inside(l, enclosed);
  EXPECT_TRUE(enclosed) << "the walls do not close the level";
  for (const auto& b : l.boxes) EXPECT_TRUE(cells.count(cellof(b))) << "a box outside the walls";
  for (const auto& e : l.exits) EXPECT_TRUE(cells.count(cellof(e.pos))) << "an exit outside";
  // Hints are readable and lie off the play: no text line crosses a cell
  // inside the walls or a wall.
  for (const auto& t : l.texts) {
    EXPECT_GE(t.size, 10);
    EXPECT_LE(t.size, 14);
    const long colour = std::stol(t.color);
    EXPECT_TRUE(std::any_of(std::begin(levelfile::kTextColors), std::end(levelfile::kTextColors),
                            [&](const auto& c) { return c.value == colour; }));
    const int row0 = t.pos.y / 20, row1 = (t.pos.y + t.size * 2) / 20;
    const int col0 = t.pos.x / 20, col1 = (t.pos.x + static_cast<int>(t.caption.size()) * t.size * 2 / 3) / 20;
    EXPECT_LT(col1, 30) << "text runs off the field: " << t.caption;
    for (int r = row0; r <= row1; ++r)
      for (int c = col0; c <= col1; ++c)
        EXPECT_FALSE(cells.count(c + 30 * r) || walls.count(c + 30 * r))
            << "text covers the play at " << c << "," << r << ": " << t.caption;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryLevel, ::testing::ValuesIn(allstems()),
                         [](const auto& info) { return "level" + info.param; });

TEST(LevelSet, VariantsDifferOnlyInTheirTexts) {
  for (const char* n : {"1", "2", "3", "4", "5", "120"}) {
    SCOPED_TRACE(n);
    const std::string s = n;
    EXPECT_EQ(bytesof(kLevels / (s + ".level")), bytesof(kLevels / (s + "e.level")))
        << "the playable file is not the English variant";
    auto e = readcells(s + "e"), f = readcells(s + "f");
    EXPECT_FALSE(e.texts.empty());
    EXPECT_EQ(e.texts.size(), f.texts.size());
    for (size_t i = 0; i < e.texts.size() && i < f.texts.size(); ++i)
      EXPECT_NE(e.texts[i].caption, f.texts[i].caption) << "text " << i << " is not translated";
    e.texts.clear();
    f.texts.clear();
    EXPECT_EQ(e, f);
  }
  for (int n = 6; n <= 119; ++n) EXPECT_TRUE(readcells(std::to_string(n)).texts.empty()) << n;
}

TEST(LevelSet, NamesAndLayoutsAreAllDifferent) {
  std::set<std::string> names;
  std::set<std::set<int>> layouts;
  for (int n = 1; n <= 120; ++n) {
    const auto l = readcells(std::to_string(n));
    EXPECT_TRUE(names.insert(l.levelname).second) << "name used twice: " << l.levelname;
    // The walls as a shape, wherever it stands on the board.
    int left = 30, top = 25;
    for (const auto& w : l.walls) left = std::min(left, w.pos.x / 20), top = std::min(top, w.pos.y / 20);
    std::set<int> shape;
    for (const auto& w : l.walls) shape.insert((w.pos.x / 20 - left) + 30 * (w.pos.y / 20 - top));
    EXPECT_TRUE(layouts.insert(shape).second) << "level " << n << " repeats a layout";
  }
}

TEST(LevelSet, MixesEveryTileSightAndTimeLimits) {
  std::map<std::string, int> uses;
  std::set<int> wallstyles, doorstyles, exitstyles;
  int sight = 0, timed = 0;
  for (int n = 6; n <= 119; ++n) {
    const std::string stem = std::to_string(n);
    const auto l = readcells(stem);
    uses["water"] += !l.water.empty();
    uses["hole"] += !l.holes.empty();
    uses["door button"] += !l.doorbuttons.empty() && !l.doors.empty();
    uses["wall button"] += !l.wallbuttons.empty();
    uses["teleport"] += l.teleports.size() >= 2;
    for (const auto& w : l.walls) wallstyles.insert(w.style);
    for (const auto& d : l.doors) doorstyles.insert(d.style);
    for (const auto& e : l.exits) exitstyles.insert(e.style);
    sight += l.sightmode;
    if (l.timelimiton) {
      ++timed;
      // Room for a player at three keys a second, twice over, and tight:
      // no more than four times the stored solution's moves.
      EXPECT_GE(l.timelimitsecs, 2.0 * keysof(stem).size() / 3.0) << "level " << n;
      EXPECT_LE(l.timelimitsecs, 4.0 * play(stem, keysof(stem)).moves / 3.0) << "level " << n;
    }
  }
  for (const auto& [tile, count] : uses) EXPECT_GE(count, 15) << tile;
  EXPECT_GE(sight, 10);
  // Limits stand only where speed matters (where the solver's first route,
  // played at three keys a second, runs out): few levels are such.
  EXPECT_GE(timed, 3);
  EXPECT_EQ(wallstyles, (std::set<int>{1, 2}));
  EXPECT_EQ(doorstyles, (std::set<int>{1, 2}));
  EXPECT_EQ(exitstyles, (std::set<int>{1, 2}));
}

TEST(LevelSet, PushesRiseFromBandToBand) {
  auto median = [](int from, int to) {
    std::vector<int> pushes;
    for (int n = from; n <= to; ++n) {
      const std::string stem = std::to_string(n);
      pushes.push_back(play(stem, keysof(stem)).pushes);
    }
    std::sort(pushes.begin(), pushes.end());
    return pushes[pushes.size() / 2];
  };
  const int easy = median(6, 40), middle = median(41, 80), hard = median(81, 119);
  EXPECT_LT(easy, middle);
  EXPECT_LT(middle, hard);
}

// The stored solution of every level past the tutorials has the fewest
// pushes, as the solver proves; every special tile is a decision: without
// it (water or hole walled up, a door open or walled up, a blowable wall
// gone or kept, a teleport pair taken away) the level cannot be solved or
// needs another number of pushes, so no door or wall only sets the order
// of the moves. And the stored solution fills, presses, crosses and
// travels every tile.
class PlayedLevel : public ::testing::TestWithParam<int> {};

TEST_P(PlayedLevel, StoredSolutionIsFewestAndEveryTileIsADecision) {
  vardelo::ScratchFolder scratch("levels-test");
  ASSERT_FALSE(scratch.path().empty());
  // The positions bound the proofs; the time is only a guard, wide enough
  // for a build with the sanitizers.
  const auto limits = levelsrc::prooflimits(3600, 20'000'000);
  const int n = GetParam();
  const std::string stem = std::to_string(n);
  const auto data = readcells(stem);
  const Played p = play(stem, keysof(stem));
  const auto proof = levelsrc::solvelevel(data, limits, scratch.path() / "x.level");
  ASSERT_TRUE(proof.fewest) << "the solver did not finish";
  EXPECT_EQ(proof.pushes, p.pushes) << "the stored solution is not the fewest pushes";
  for (const auto& v : levelsrc::judgetiles(data, proof.pushes, limits, scratch.path() / "x.level"))
    EXPECT_TRUE(v.decision) << v.what << ": " << v.result;
  const levelsrc::Puzzle puzzle = levelsrc::makepuzzle(data);
  EXPECT_TRUE(p.waterfilled);
  EXPECT_TRUE(p.buttonspressed);
  EXPECT_EQ(p.teleported, !data.teleports.empty());
  const auto use = levelsrc::tileuse(puzzle, keysof(stem));
  EXPECT_TRUE(use.solved);
  EXPECT_TRUE(data.water.empty() || use.watercrossed);
  EXPECT_TRUE(data.doors.empty() || use.doorspassed);
  EXPECT_TRUE(data.wallbuttons.empty() || use.wallspassed);
}

INSTANTIATE_TEST_SUITE_P(PastTheTutorials, PlayedLevel, ::testing::Range(6, 120),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Late levels are hard because they are tight, not long: few floor cells a
// box, hardly a cell the best solution never enters, and the fewest pushes
// (the stored ones, proven above) well past the distance bound. No box
// anywhere stands still for the whole solution.
TEST(LevelSet, LateLevelsAreTightAndDeep) {
  vardelo::ScratchFolder scratch("levels-test");
  ASSERT_FALSE(scratch.path().empty());
  std::vector<double> perbox, unentered, middle, late;
  for (int n = 6; n <= 119; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const std::string stem = std::to_string(n);
    const auto f = levelsrc::figuresof(readcells(stem), keysof(stem), scratch.path() / "x.level");
    ASSERT_TRUE(f.solved);
    EXPECT_EQ(f.unmoved, 0) << "a box never moves";
    if (n < 41) continue;
    const double pb = static_cast<double>(f.floor) / f.boxes;
    EXPECT_LE(pb, 20);
    EXPECT_GT(f.pushes, f.bound) << "the fewest pushes are the distance bound";
    perbox.push_back(pb);
    unentered.push_back(static_cast<double>(f.neverentered) / f.floor);
    (n <= 80 ? middle : late).push_back(static_cast<double>(f.pushes - f.bound) / f.bound);
  }
  EXPECT_LE(median(perbox), 12);
  EXPECT_LE(median(unentered), 0.10);
  EXPECT_GE(median(middle), 0.25);
  EXPECT_GE(median(late), 0.35);
}

// The committed files are what the converter makes of the source today.
TEST(LevelSet, FilesAreUpToDateWithTheSource) {
  std::string error;
  const auto levels = levelsrc::parsesource(bytesof(LEVEL_SOURCE), error);
  ASSERT_EQ(error, "");
  vardelo::ScratchFolder scratch("levels-test");
  ASSERT_FALSE(scratch.path().empty());
  size_t files = 0;
  for (const auto& l : levels) {
    EXPECT_EQ(l.bilingual(), vardelo::isbilingual(std::atoi(l.stem.c_str())))
        << l.stem << ": the source and the game disagree on its languages";
    std::vector<std::pair<std::string, std::string>> out = {{l.stem, l.bilingual() ? "en" : ""}};
    if (l.bilingual()) out.push_back({l.stem + "e", "en"}), out.push_back({l.stem + "f", "fi"});
    for (const auto& [stem, lang] : out) {
      const auto data = levelsrc::leveldata(l, lang, error);
      ASSERT_EQ(error, "") << stem;
      ASSERT_TRUE(levelfile::writelevel(scratch.path() / "x.level", data, {}, error)) << error;
      EXPECT_EQ(bytesof(scratch.path() / "x.level"), bytesof(kLevels / (stem + ".level")))
          << stem << ".level differs from the source: run levelsrc build";
      ++files;
    }
  }
  EXPECT_EQ(files, allstems().size());
}

// The converter refuses pictures that would make a broken level.
TEST(LevelSource, RefusesBrokenBlocks) {
  struct Case {
    const char* text;
    const char* fault;
  } cases[] = {
      {"level 9\nname a\nmap\n#####\n#@TE#\n#####\nend\n", "teleport T is not a pair"},
      {"level 9\nname a\nmap\n#####\n#@WE#\n#####\nend\n", "wall button 1 has no target"},
      {"level 9\nname a\nmap\n#####\n#@BE#\n#####\nend\n", "door button 1 has no target"},
      {"level 9\nname a\nmap\n#####\n#@?E#\n#####\nend\n", "unknown picture character '?'"},
      {"level 9\nname a\nmap\n#####\n# $E#\n#####\nend\n", "no player"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string error;
    const auto levels = levelsrc::parsesource(c.text, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(levels.size(), 1u);
    levelsrc::leveldata(levels[0], "", error);
    EXPECT_EQ(error, c.fault);
  }
  std::string error;
  levelsrc::parsesource("level 9\nmap\n###\n", error);
  EXPECT_EQ(error, "2: map without end");
  levelsrc::parsesource("level 9\nen 12 Pink 1 1 x\n", error);
  EXPECT_EQ(error, "2: unknown colour Pink");
}

// Buttons open the door of their rank unless the block says otherwise, and
// the picture lands centred on the board.
TEST(LevelSource, PairsButtonsAndCentresThePicture) {
  std::string error;
  const auto levels = levelsrc::parsesource(
      "level 9\nname a\ndoors 2 1\nmap\n#######\n#@BBDG#\n#E    #\n#######\nend\n", error);
  ASSERT_EQ(error, "");
  const auto l = levelsrc::leveldata(levels[0], "", error);
  ASSERT_EQ(error, "");
  const int c0 = (29 - 7) / 2, r0 = (24 - 4) / 2;
  EXPECT_EQ(l.player, (levelfile::Point{static_cast<int16_t>((c0 + 1) * 20), static_cast<int16_t>((r0 + 1) * 20)}));
  ASSERT_EQ(l.doorbuttons.size(), 2u);
  EXPECT_EQ(l.doorbuttons[0].target, (levelfile::Point{static_cast<int16_t>(c0 + 5), static_cast<int16_t>(r0 + 1)}));
  EXPECT_EQ(l.doorbuttons[1].target, (levelfile::Point{static_cast<int16_t>(c0 + 4), static_cast<int16_t>(r0 + 1)}));
  EXPECT_EQ(l.doors[1].style, 2);
}

// A small level built around its tiles: a water gap, a door and a teleport
// pair, the places on both sides.
const char* kFixture =
    "level 9\nname a\nmap\n"
    "###########\n"
    "#@  #  #  #\n"
    "# . ~ TD .#\n"
    "#B  #  #T #\n"
    "#####E#####\n"
    "    ###\n"
    "end\n";

levelfile::LevelData fixturedata(const std::string& text) {
  std::string error;
  const auto levels = levelsrc::parsesource(text, error);
  EXPECT_EQ(error, "");
  const auto data = levelsrc::leveldata(levels.at(0), "", error);
  EXPECT_EQ(error, "");
  return data;
}

levelsrc::Puzzle fixture(const std::string& text) { return levelsrc::makepuzzle(fixturedata(text)); }

// Played backwards from the solved position, the boxes come out as a start
// whose forward keys solve the level in the game and fill and cross the
// water that stands between the button and the exit.
TEST(LevelMaker, BackwardPlayGivesASolvingStart) {
  auto data = fixturedata(kFixture);
  const levelsrc::Puzzle goal = levelsrc::makepuzzle(data);
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rnd(seed);
    const auto got = levelsrc::pullback(goal, {}, rnd);
    ASSERT_TRUE(got.found);
    EXPECT_EQ(got.boxes.size(), 3u) << "two places and the water";
    levelsrc::Puzzle start = goal;
    start.boxes = got.boxes;
    start.player = got.player;
    const auto use = levelsrc::tileuse(start, got.keys);
    ASSERT_TRUE(use.valid);
    EXPECT_TRUE(use.solved);
    EXPECT_TRUE(use.waterfilled && use.watercrossed);
    EXPECT_TRUE(use.doorsopened);
    EXPECT_GE(got.pushes, levelsrc::pushlowerbound(start));
    // The same keys through the game itself.
    data.boxes.clear();
    for (int b : got.boxes) data.boxes.push_back({static_cast<int16_t>(b % 30 * 20), static_cast<int16_t>(b / 30 * 20)});
    data.player = {static_cast<int16_t>(got.player % 30 * 20), static_cast<int16_t>(got.player / 30 * 20)};
    vardelo::ScratchFolder scratch("levels-test");
    std::string error;
    ASSERT_TRUE(levelfile::writelevel(scratch.path() / "made.level", data, {}, error)) << error;
    const Played p = playfile(scratch.path() / "made.level", got.keys);
    EXPECT_TRUE(p.solved);
    EXPECT_EQ(p.keysused, got.keys.size());
    EXPECT_EQ(p.pushes, got.pushes);
  }
}

// Each kind taken away, its level cannot be solved, for the reason shown;
// with it, no such reason is found.
TEST(LevelMaker, TellsWhyALevelCannotBeSolved) {
  struct Case {
    const char* map;
    const char* kind;
    const char* why;
  } cases[] = {
      {"#########\n#@$ ~  .#\n#   #   #\n#####E###\n    ###\n", "water", "the exit out of reach"},
      {"##########\n#@ B D $.#\n####E#####\n   ###\n", "doors", "a place out of reach"},
      {"##########\n#@ W = $.#\n####E#####\n   ###\n", "wall buttons", "a place out of reach"},
      {"##########\n#@ T# T$.#\n#   #   E#\n##########\n", "teleports", "the exit out of reach"},
      {"########\n#@$ o  #\n#  $.  #\n####E###\n   ###\n", "holes", "no hole to fill"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string holes = std::string(c.map).find('o') != std::string::npos ? "holes 1\n" : "";
    const auto p = fixture("level 9\nname a\n" + holes + "map\n" + c.map + "end\n");
    EXPECT_EQ(levelsrc::whyunsolvable(p), "");
    const auto kinds = levelsrc::kindsof(p);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].name, c.kind);
    EXPECT_EQ(levelsrc::whyunsolvable(kinds[0].without), c.why);
  }
  // A blowable wall opens only once its button is reached: with the water
  // before the button walled up, the exit behind the wall is out of reach.
  const auto p = fixture("level 9\nname a\nmap\n#########\n#@ $~W=E#\n#########\nend\n");
  EXPECT_EQ(levelsrc::whyunsolvable(p), "");
  for (const auto& k : levelsrc::kindsof(p))
    if (k.name == "water") {
      EXPECT_EQ(levelsrc::whyunsolvable(k.without), "the exit out of reach");
    }
}

// The lower bound counts each needed box's own pushes: the hole takes the
// box that cannot reach the place; a box that can go nowhere is noticed.
TEST(LevelMaker, BoundsThePushes) {
  struct Case {
    const char* map;
    int bound;
  } cases[] = {
      {"#######\n#@$  .#\n#   E##\n#######\n", 3},
      {"########\n#@$ o  #\n# $  . #\n####E###\n   ###\n", 5},
      {"#######\n#@   .#\n#$   E#\n#######\n", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const std::string holes = std::string(c.map).find('o') != std::string::npos ? "holes 1\n" : "";
    EXPECT_EQ(levelsrc::pushlowerbound(fixture("level 9\nname a\n" + holes + "map\n" + c.map + "end\n")), c.bound);
  }
}

// Each special tile taken away in turn: a tile is a decision when its
// level without it cannot be solved or needs another number of pushes. A
// door or a blowable wall that only stands in the way of the player costs
// nothing open from the start: a toll, no decision.
TEST(LevelMaker, JudgesEachTileWithoutIt) {
  struct Case {
    const char* map;
    std::vector<std::pair<std::string, bool>> verdicts;
  } cases[] = {
      {"#######\n#@$~$.#\n####E##\n   ###\n", {{"water 1 walled up", true}}},
      {"##########\n#@ B D $.#\n####E#####\n   ###\n", {{"door 1 open", false}, {"door 1 walled up", true}}},
      {"##########\n#@ W = $.#\n####E#####\n   ###\n",
       {{"blowable wall 1 kept", true}, {"blowable wall 1 gone", false}}},
      {"##########\n#@ T# T$.#\n#   #   E#\n##########\n", {{"teleports 1 taken away", true}}},
      {"########\n#@$ o  #\n#  $.  #\n#E######\n###\n", {{"hole 1 walled up", true}}},
  };
  vardelo::ScratchFolder scratch("levels-test");
  ASSERT_FALSE(scratch.path().empty());
  const auto limits = levelsrc::prooflimits(20, 1'000'000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    const std::string holes = std::string(c.map).find('o') != std::string::npos ? "holes 1\n" : "";
    const auto data = fixturedata("level 9\nname a\n" + holes + "map\n" + c.map + "end\n");
    const auto proof = levelsrc::solvelevel(data, limits, scratch.path() / "x.level");
    ASSERT_TRUE(proof.fewest);
    const auto verdicts = levelsrc::judgetiles(data, proof.pushes, limits, scratch.path() / "x.level");
    ASSERT_EQ(verdicts.size(), c.verdicts.size());
    for (size_t i = 0; i < verdicts.size(); ++i) {
      EXPECT_EQ(verdicts[i].what, c.verdicts[i].first);
      EXPECT_EQ(verdicts[i].decision, c.verdicts[i].second) << verdicts[i].what << ": " << verdicts[i].result;
    }
  }
}

// Boxes for a room drawn by hand: every start given is solved in the very
// pushes the backward play reports, as the solver proves, with no box on a
// place and at least the distance bound, also where two teleport pairs
// join its parts; a sketch without an exit, one whose walls leave it open,
// one whose door button is always free, or one with a teleport that has no
// partner is refused.
TEST(LevelMaker, PlacesBoxesForADrawnRoom) {
  vardelo::ScratchFolder scratch("levels-test");
  ASSERT_FALSE(scratch.path().empty());
  std::string error;
  // A plain room, one whose right half the player reaches only by one of
  // two teleport pairs (the other pair joins two cells of the left), and two
  // rooms joined by the exit, which the player walks over but no box.
  const std::vector<std::string> rooms[] = {
      {" ###", "##E#####", "#      #", "# #  # #", "#  .   #", "# .  . #", "########"},
      {"#########", "#U  #  T#", "#  .# . #", "#T  #   #", "#U .#   #", "#E  #####", "#####"},
      {"###########", "#    #    #", "# .  E  . #", "#    #    #", "#  . #    #", "###########"}};
  auto sketch = levelsrc::parsesource("level 9\nname a\nmap\n#####\n#@ .#\n#####\nend\n", error);
  ASSERT_EQ(error, "");
  for (const auto& room : rooms) {
    sketch[0].map = room;
    const auto placed = levelsrc::placeboxes(sketch.at(0), 1'000'000, 3, error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(placed.size(), 3u);
    for (const auto& p : placed) {
      SCOPED_TRACE(p.level.map[2] + "/" + p.level.map[3] + "/" + p.level.map[4] + "/" + p.level.map[5]);
      const auto data = levelsrc::leveldata(p.level, "", error);
      ASSERT_EQ(error, "");
      ASSERT_EQ(data.boxes.size(), 3u);
      for (const auto& b : data.boxes)
        EXPECT_EQ(std::count(data.boxplaces.begin(), data.boxplaces.end(), b), 0) << "a box starts on a place";
      const auto proof =
          levelsrc::solvelevel(data, levelsrc::prooflimits(20, 1'000'000), scratch.path() / "x.level");
      ASSERT_TRUE(proof.fewest);
      EXPECT_EQ(proof.pushes, p.pushes);
      EXPECT_GE(p.pushes, p.bound);
    }
  }
  // Refused: no exit, a room the walls leave open to the blanks the game
  // counts as floor, a door whose button the player always walks to, and a
  // teleport with one end.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"#####", "#@ .#", "#####"}, "no exit with plain floor in front of it"},
      {{"#####", "#.  E", "#####"}, "the walls do not shut the room"},
      {{"#######", "#  .  #", "# # # #", "###D###", "#.   B#", "###E###", "  ###"}, "every start leaves a button free"},
      {{"#######", "#T  . #", "#     #", "#####E#", "    ###"}, "a teleport without its pair"},
  };
  for (const auto& [map, why] : refused) {
    sketch[0].map = map;
    error.clear();
    EXPECT_TRUE(levelsrc::placeboxes(sketch[0], 100'000, 1, error).empty()) << why;
    EXPECT_EQ(error, why);
  }
}

// A tight room: its stored keys are the proven fewest pushes and solve it
// in the game, they pass the distance bound, every box moves and no floor
// cell is left that they never enter.
TEST(LevelMaker, TightRoomsAreProvenDeepAndWalledUp) {
  vardelo::ScratchFolder scratch("levels-test");
  ASSERT_FALSE(scratch.path().empty());
  levelsrc::TightParams params;
  params.boxes = 3;
  params.positions = 200'000;
  params.seconds = 600;
  std::mt19937 random(5);
  levelsrc::TightLevel made;
  for (int t = 0; t < 40 && !made.found; ++t) made = levelsrc::maketight(params, random, scratch.path() / "x.level");
  ASSERT_TRUE(made.found);
  std::string error;
  const auto data = levelsrc::leveldata(made.level, "", error);
  ASSERT_EQ(error, "");
  const auto proof = levelsrc::solvelevel(data, levelsrc::prooflimits(20, 1'000'000), scratch.path() / "x.level");
  ASSERT_TRUE(proof.fewest);
  EXPECT_EQ(proof.pushes, made.pushes);
  const auto f = levelsrc::figuresof(data, made.keys, scratch.path() / "x.level");
  EXPECT_TRUE(f.solved);
  EXPECT_EQ(f.pushes, made.pushes);
  EXPECT_GT(f.pushes, f.bound);
  EXPECT_EQ(f.boxes, 3);
  EXPECT_EQ(f.unmoved, 0);
  EXPECT_EQ(f.neverentered, 0);
}

}  // namespace
