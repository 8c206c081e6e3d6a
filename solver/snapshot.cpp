#include "solver/snapshot.h"

namespace solver {
namespace {

using levelfile::Point;

Point at(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

// Where the use key on (x, y) takes the player, as the engine's teleports do:
// the first teleport on the cell acts, paired 1 with 2, 3 with 4.
bool teleportfrom(const vardelo::Level& l, Point from, Point& to) {
  for (int j = 1; j <= l.teleportcount; ++j) {
    if (l.teleportx[j] != from.x || l.teleporty[j] != from.y) continue;
    const int partner = j % 2 == 1 ? j + 1 : j - 1;
    if (partner > l.teleportcount) return false;
    to = at(l.teleportx[partner], l.teleporty[partner]);
    return true;
  }
  return false;
}

bool buttonupat(const vardelo::Level& l, Point p) {
  for (int j = 1; j <= l.wbuttoncount; ++j)
    if (!l.wbuttondown[j] && l.wbuttonx[j] == p.x && l.wbuttony[j] == p.y) return true;
  for (int j = 1; j <= l.dbuttoncount; ++j)
    if (!l.dbuttondown[j] && l.dbuttonx[j] == p.x && l.dbuttony[j] == p.y) return true;
  return false;
}

}  // namespace

Snapshot snapshot(const vardelo::Level& l, const vardelo::GameState& s) {
  Snapshot out;
  levelfile::LevelData& d = out.level;
  d.units = levelfile::TargetUnits::Pixels;
  d.levelname = l.levelname;
  // The solver needs neither the clock nor line of sight: a hint looks for
  // a way on, not for one in time.

  auto blown = [&](int x, int y) {
    for (int j = 1; j <= l.wbuttoncount; ++j)
      if (l.wbuttondown[j] && l.wbuttontargetx[j] == x && l.wbuttontargety[j] == y) return true;
    return false;
  };
  for (int i = 1; i <= l.wallcount; ++i)
    if (!blown(l.wallx[i], l.wally[i])) d.walls.push_back({l.walltype[i], at(l.wallx[i], l.wally[i])});
  for (int i = 1; i <= l.watercount; ++i)
    if (l.wateropen[i]) d.water.push_back(at(l.waterx[i], l.watery[i]));
  for (int i = 1; i <= l.doorcount; ++i)
    if (l.doorclosed[i]) d.doors.push_back({l.doortype[i], at(l.doorx[i], l.doory[i])});
  for (int j = 1; j <= l.dbuttoncount; ++j)
    if (!l.dbuttondown[j])
      d.doorbuttons.push_back({at(l.dbuttonx[j], l.dbuttony[j]),
                               at(l.dbuttontargetx[j], l.dbuttontargety[j])});
  for (int j = 1; j <= l.wbuttoncount; ++j)
    if (!l.wbuttondown[j])
      d.wallbuttons.push_back({at(l.wbuttonx[j], l.wbuttony[j]),
                               at(l.wbuttontargetx[j], l.wbuttontargety[j])});

  // A box gone into a hole stays on the engine's list and still counts on a
  // box place lying there; the snapshot drops the place with it.
  std::vector<Point> gone;
  for (int i = 1; i <= l.boxcount; ++i) {
    if (l.boxstate[i] == 2) continue;  // sunk: the water it filled is floor now
    const Point p = at(l.boxx[i], l.boxy[i]);
    if (!l.boxactive[i]) {
      gone.push_back(p);
      continue;
    }
    d.boxes.push_back(p);
    out.boxnumber.push_back(i);
  }
  for (int j = 1; j <= l.boxplacecount; ++j) {
    const Point p = at(l.boxplacex[j], l.boxplacey[j]);
    bool taken = false;
    for (const Point& g : gone) taken = taken || g == p;
    if (!taken) d.boxplaces.push_back(p);
  }
  for (int j = 1; j <= l.holecount; ++j) d.holes.push_back(at(l.holex[j], l.holey[j]));
  d.holestofill = static_cast<uint8_t>(l.holestofill > s.holesfilled ? l.holestofill - s.holesfilled : 0);
  for (int j = 1; j <= l.teleportcount; ++j) d.teleports.push_back(at(l.teleportx[j], l.teleporty[j]));
  for (int j = 1; j <= l.exitcount; ++j) d.exits.push_back({l.exittype[j], at(l.exitx[j], l.exity[j])});

  // The use key that loading presses must leave the player where the player
  // stands now. On a teleport, start on its partner when the partner's use
  // leads back here; otherwise the game presses the use key first as well.
  const Point here = at(l.playerx, l.playery);
  d.player = here;
  Point to, back;
  if (teleportfrom(l, here, to)) {
    if (teleportfrom(l, to, back) && back == here && !buttonupat(l, to) && !buttonupat(l, here))
      d.player = to;
    else
      out.lead = "5";
  } else if (buttonupat(l, here)) {
    out.lead = "5";
  }
  return out;
}

}  // namespace solver

namespace solver {

bool matches(const Snapshot& snap, const vardelo::GameState& s) {
  namespace code = vardelo::code;
  // The codes that loading paints at the cells' centres, in its order.
  // The grid holds a cell left of and above the board.
  constexpr int kCols = levelfile::board::columns + 1, kRows = levelfile::board::rows + 1;
  std::vector<uint8_t> paint(kCols * kRows, code::empty);
  bool inside = true;
  auto put = [&](Point p, uint8_t c) {
    if (p.x % 20 != 0 || p.y % 20 != 0 || p.x < -20 || p.x > 580 || p.y < -20 || p.y > 480) {
      inside = false;  // off the cells: compare nothing, trust nothing
      return;
    }
    paint[(p.y / 20 + 1) * kCols + (p.x / 20 + 1)] = c;
  };
  const auto& d = snap.level;
  for (const auto& w : d.walls) put(w.pos, code::wall);
  for (const auto& w : d.water) put(w, code::water);
  for (const auto& x : d.doors) put(x.pos, code::wall);
  for (const auto& b : d.boxes) put(b, code::box);
  for (const auto& e : d.exits) put(e.pos, code::exit);
  for (const auto& h : d.holes) put(h, code::hole);
  for (const auto& t : d.teleports) put(t, code::teleport);
  if (!inside) return false;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const int x = (col - 1) * 20 + 10, y = (row - 1) * 20 + 10;
      if (!vardelo::SightMask::inside(x, y)) continue;
      // Floor a box or a wall left behind and a cell never painted are the
      // same to every rule.
      auto plain = [](uint8_t c) { return c == code::empty ? code::floor : c; };
      if (plain(s.sightmap.at(x, y)) != plain(paint[row * kCols + col])) return false;
    }
  return true;
}

}  // namespace solver
