#include "editor/levelcheck.h"

#include <algorithm>
#include <map>

#include "editor/fieldranges.h"
#include "editor/fieldrules.h"
#include "editor/painting.h"

namespace quillmap {
namespace {

std::string at(Cell c) {
  return "column " + std::to_string(c.col) + ", row " + std::to_string(c.row);
}

std::string lower(const char* name) {
  std::string s = name;
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// "Box 2 at column 5, row 3".
std::string named(const EditorDocument& doc, ObjectRef r) {
  std::string s = kindname(r.kind);
  if (r.kind != Kind::player) s += " " + std::to_string(r.index);
  return s + " at " + at(cellof(*doc.find(r)));
}

void otherproblems(const EditorDocument& doc, std::vector<Problem>& out) {
  // Objects that may not share a cell and do, the upper one named.
  std::map<std::pair<int, int>, std::vector<ObjectRef>> cells;
  for (Kind k : kDrawOrder) {
    if (k == Kind::text) continue;
    for (int i = 1; i <= doc.count(k); ++i) {
      const Cell c = cellof(*doc.find(k, i));
      cells[{c.col, c.row}].push_back(ObjectRef{k, i});
    }
  }
  for (const auto& [cell, here] : cells)
    for (size_t upper = 1; upper < here.size(); ++upper)
      for (size_t under = 0; under < upper; ++under)
        if (!canshare(here[upper].kind, here[under].kind)) {
          out.push_back({named(doc, here[upper]) + " lies on a " +
                             lower(kindname(here[under].kind)) + ": move one of them.",
                         here[upper]});
          break;
        }

  for (Kind k : {Kind::dbutton, Kind::wbutton}) {
    const bool door = k == Kind::dbutton;
    for (int i = 1; i <= doc.count(k); ++i)
      if (!linkholds(doc, k, i)) {
        const Cell target = door ? Cell{doc.dbuttontargetcol[i], doc.dbuttontargetrow[i]}
                                 : Cell{doc.wbuttontargetcol[i], doc.wbuttontargetrow[i]};
        out.push_back({named(doc, {k, i}) + " aims at " + at(target) + ", where there is no " +
                           (door ? "door" : "wall") + ": give it the cell of one.",
                       ObjectRef{k, i}});
      }
  }

  if (doc.count(Kind::teleport) % 2 != 0) {
    const ObjectRef last{Kind::teleport, doc.count(Kind::teleport)};
    out.push_back({named(doc, last) +
                       " has no partner: teleports work in pairs, 1 with 2, 3 with 4 and so on.",
                   last});
  }

  const int boxes = doc.count(Kind::box), places = doc.count(Kind::boxplace);
  if (places > boxes)
    out.push_back({"There are " + std::to_string(places) + " box places but only " +
                       std::to_string(boxes) + " boxes to fill them.",
                   std::nullopt});
  if (doc.holestofill > doc.count(Kind::hole))
    out.push_back({"Boxes to holes is " + std::to_string(doc.holestofill) + ", but the level has " +
                       std::to_string(doc.count(Kind::hole)) + " holes.",
                   std::nullopt});

  // Where the player can get: every cell of the board that no wall holds
  // (doors may open, water may be filled, teleports carry on to their pair).
  if (!doc.player.shown) return;
  const Cell start = cellof(doc.player);
  if (!onboard(start)) return;
  std::vector<char> wall(board::columns * board::rows, 0), reached(board::columns * board::rows, 0);
  auto index = [](Cell c) { return c.col + board::columns * c.row; };
  for (int i = 1; i <= doc.count(Kind::wall); ++i) {
    const Cell c = cellof(*doc.find(Kind::wall, i));
    if (onboard(c)) wall[index(c)] = 1;
  }
  std::vector<Cell> todo{start};
  reached[index(start)] = 1;
  auto reach = [&](Cell c) {
    if (onboard(c) && !wall[index(c)] && !reached[index(c)]) {
      reached[index(c)] = 1;
      todo.push_back(c);
    }
  };
  while (!todo.empty()) {
    const Cell c = todo.back();
    todo.pop_back();
    for (Cell n : {Cell{c.col + 1, c.row}, Cell{c.col - 1, c.row}, Cell{c.col, c.row + 1},
                   Cell{c.col, c.row - 1}})
      reach(n);
    for (int i = 1; i + 1 <= doc.count(Kind::teleport); i += 2) {
      const Cell a = cellof(*doc.find(Kind::teleport, i)),
                 b = cellof(*doc.find(Kind::teleport, i + 1));
      if (a == c) reach(b);
      if (b == c) reach(a);
    }
  }
  // The first open edge cell in reading order.
  std::optional<Cell> edge;
  for (int i = 0; i < board::columns * board::rows && !edge; ++i) {
    const Cell c{i % board::columns, i / board::columns};
    if (reached[i] &&
        (c.col == 0 || c.row == 0 || c.col == board::columns - 1 || c.row == board::rows - 1))
      edge = c;
  }
  if (edge)
    out.push_back(
        {"No wall closes the room: the player reaches the edge of the board at " + at(*edge) + ".",
         std::nullopt});
  for (Kind k : {Kind::boxplace, Kind::exit})
    for (int i = 1; i <= doc.count(k); ++i) {
      const Cell c = cellof(*doc.find(k, i));
      if (!onboard(c) || !reached[index(c)])
        out.push_back({named(doc, {k, i}) + " is out of the player's reach.", ObjectRef{k, i}});
    }
}

}  // namespace

LevelCheck checklevel(const EditorDocument& doc, bool numbered) {
  const std::string& name = doc.levelname;
  const bool timelimit = doc.settings.timelimit;
  const std::string& timetext = doc.settings.timetext;
  LevelCheck r;
  r.walls = doc.count(Kind::wall);
  r.water = doc.count(Kind::water);
  r.boxes = doc.count(Kind::box);
  auto fail = [&](const char* listed, std::string advice, std::optional<ObjectRef> object = {}) {
    r.info += listed;
    r.problems.push_back({std::move(advice), object});
  };
  if (name.empty()) fail("level name error, ", "The level has no name: type one into Author/name.");
  if (!doc.player.shown)
    fail("player error, ", "There is no player: place one with the Player tool.");
  else if (doc.player.y < 0)
    fail("player error, ", "The player stands above the board, at " + at(cellof(doc.player)) + ".",
         ObjectRef{Kind::player, 1});
  if (timelimit && !(leadingnumber(timetext) > 0))
    fail("time error, ", "The time limit is on but gives no time: make it " +
                             std::to_string(kTimeRange.min) + " to " +
                             std::to_string(kTimeRange.max) + " seconds, or turn it off.");
  else if (timelimit && leadingnumber(timetext) > kTimeRange.max)
    r.problems.push_back(
        {"The time limit of " + timetext + " s is longer than a level may have: make it " +
             std::to_string(kTimeRange.min) + " to " + std::to_string(kTimeRange.max) + " seconds.",
         std::nullopt});
  const bool oddteleports = doc.count(Kind::teleport) % 2 != 0;
  if (oddteleports) r.info += "teleport error, ";  // its line comes with the others below
  if (doc.count(Kind::exit) == 0) {
    if (numbered)
      fail("exit error, ", "There is no exit: place one with the Exit tool.");
    else {
      r.warning = "No exit: the level ends on the push that lands its last box.";
      r.problems.push_back({r.warning, std::nullopt});
    }
  }
  if (r.info.empty()) r.info = "Level Ok!";
  r.errors = static_cast<int>(std::count(r.info.begin() + 1, r.info.end(), ','));
  otherproblems(doc, r.problems);
  return r;
}

bool numberedlevelfile(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  if (stem.empty() || stem.size() > 3 || stem[0] == '0') return false;
  return std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace quillmap
