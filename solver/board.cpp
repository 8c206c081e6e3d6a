#include "solver/board.h"

#include <algorithm>
#include <deque>
#include <map>

#include "core/sightmask.h"
#include "solver/tunnels.h"

namespace solver {
namespace {

namespace code = vardelo::code;

// The cell of a pixel position, or -1 when the engine's sight grid could not
// hold the object's centre or the object is not aligned to a cell.
int cellofpixel(levelfile::Point p) {
  if (p.x % 20 != 0 || p.y % 20 != 0) return -1;
  const int col = p.x / 20, row = p.y / 20;
  if (col < -1 || col > 29 || row < -1 || row > 24) return -1;
  return cellat(col, row);
}

bool ring(int cell) {
  const int c = colof(cell), r = rowof(cell);
  return c < -1 || c > 29 || r < -1 || r > 24;
}

// Where loading paints each kind of object, cell by cell, before the codes
// are settled.
enum Kind { wallkind, waterkind, doorkind, boxkind, exitkind, holekind, teleportkind, kinds };
constexpr uint8_t kCode[kinds] = {code::wall, code::water,    code::wall,    code::box,
                                  code::exit, code::hole, code::teleport};

struct Painting {
  std::array<std::array<bool, kinds>, kCells> painted{};
  std::vector<int> wallcells, doorcells, boxcells, teleportcells;
  int player = -1;
};

// The cell of each object, in the order loading paints them. False, with
// `why` said, when an object lies off the cells or two boxes share one.
bool paint(const levelfile::LevelData& l, Board& b, Painting& out, std::string& why) {
  auto place = [&](levelfile::Point p, const char* what) {
    const int cell = cellofpixel(p);
    if (cell < 0)
      why = std::string(what) + " at " + std::to_string(p.x) + "," + std::to_string(p.y) +
            " lies off the cells of the board";
    return cell;
  };
  auto mark = [&](levelfile::Point p, const char* what, Kind kind, std::vector<int>* cells) {
    const int c = place(p, what);
    if (c < 0) return -1;
    out.painted[c][kind] = true;
    if (cells) cells->push_back(c);
    return c;
  };
  for (const auto& w : l.walls)
    if (mark(w.pos, "a wall", wallkind, &out.wallcells) < 0) return false;
  for (const auto& w : l.water) {
    const int c = mark(w, "water", waterkind, nullptr);
    if (c < 0) return false;
    if (b.water[c] < 0) {
      b.water[c] = static_cast<int16_t>(b.watercells.size());
      b.watercells.push_back(c);
    }
  }
  for (const auto& d : l.doors)
    if (mark(d.pos, "a door", doorkind, &out.doorcells) < 0) return false;
  for (const auto& x : l.boxes) {
    const int c = place(x, "a box");
    if (c < 0) return false;
    if (out.painted[c][boxkind]) {
      why = "two boxes share the cell at " + std::to_string(x.x) + "," + std::to_string(x.y);
      return false;
    }
    out.painted[c][boxkind] = true, out.boxcells.push_back(c);
  }
  for (const auto& e : l.exits) {
    const int c = mark(e.pos, "an exit", exitkind, nullptr);
    if (c < 0) return false;
    b.exit[c] = true;
  }
  b.noexit = l.exits.empty() && (!l.boxplaces.empty() || l.holestofill > 0);
  for (const auto& h : l.holes) {
    const int c = mark(h, "a hole", holekind, nullptr);
    if (c < 0) return false;
    b.hole[c] = true;
  }
  for (const auto& t : l.teleports)
    if (mark(t, "a teleport", teleportkind, &out.teleportcells) < 0) return false;
  for (const auto& x : l.boxplaces) {
    const int c = place(x, "a box place");
    if (c < 0) return false;
    if (b.places[c]++ == 0) b.placecells.push_back(c);
  }
  out.player = place(l.player, "the player");
  return out.player >= 0;
}

// The code each cell has after loading, with and without the boxes; a cell
// painted by two kinds becomes a quirk cell whose code the position keeps.
bool settlecodes(const Painting& paint, Board& b, std::string& why) {
  for (int c = 0; c < kCells; ++c) {
    if (ring(c)) {
      // Beyond the engine's sight grid every cell reads as a wall.
      b.base[c] = b.initial[c] = code::wall;
      continue;
    }
    int count = 0;
    for (int k = 0; k < kinds; ++k) {
      if (!paint.painted[c][k]) continue;
      ++count;
      b.initial[c] = kCode[k];
      if (k != boxkind) b.base[c] = kCode[k];
    }
    if (count == 0) b.initial[c] = code::empty;
    if (count >= 2) {
      if (b.quirkcells.size() == kMaxQuirks) {
        why = "too many cells hold objects of two kinds";
        return false;
      }
      b.quirk[c] = static_cast<int8_t>(b.quirkcells.size());
      b.start.quirk[b.quirkcells.size()] = b.initial[c];
      b.quirkcells.push_back(c);
    }
  }
  return true;
}

// Teleports pair by index: 1 with 2, 3 with 4. The first one on a cell acts.
void pairteleports(const std::vector<int>& cells, Board& b) {
  for (size_t j = 0; j < cells.size(); ++j) {
    const int c = cells[j];
    if (std::find(cells.begin(), cells.begin() + j, c) != cells.begin() + j) continue;
    const size_t partner = j % 2 == 0 ? j + 1 : j - 1;
    if (partner < cells.size()) b.teleportto[c] = static_cast<int16_t>(cells[partner]);
  }
}

// A button's target is in pixels; it clears one cell per door (or wall)
// standing there.
bool wirebuttons(const levelfile::LevelData& l, const Painting& paint, Board& b, std::string& why) {
  b.doorbuttons = static_cast<int>(l.doorbuttons.size());
  b.wallbuttons = static_cast<int>(l.wallbuttons.size());
  auto button = [&](const levelfile::Button& btn, int bit, const std::vector<int>& targets,
                    const std::vector<levelfile::Point>& positions) {
    const int c = cellofpixel(btn.pos);
    if (c < 0) {
      why = "a button at " + std::to_string(btn.pos.x) + "," + std::to_string(btn.pos.y) +
            " lies off the cells of the board";
      return false;
    }
    b.buttonsat[c] |= uint64_t{1} << bit;
    std::vector<int> cleared;
    for (size_t k = 0; k < positions.size(); ++k)
      if (positions[k] == btn.target) {
        cleared.push_back(targets[k]);
        b.openedby[targets[k]] |= uint64_t{1} << bit;
      }
    b.zeroes.push_back(std::move(cleared));
    return true;
  };
  std::vector<levelfile::Point> doorpos, wallpos;
  for (const auto& d : l.doors) doorpos.push_back(d.pos);
  for (const auto& w : l.walls) wallpos.push_back(w.pos);
  for (int j = 0; j < b.doorbuttons; ++j)
    if (!button(l.doorbuttons[j], j, paint.doorcells, doorpos)) return false;
  for (int j = 0; j < b.wallbuttons; ++j)
    if (!button(l.wallbuttons[j], b.doorbuttons + j, paint.wallcells, wallpos)) return false;
  return true;
}

void setstart(const levelfile::LevelData& l, const Painting& paint, Board& b) {
  b.placecount = static_cast<uint8_t>(l.boxplaces.size());
  b.holestofill = l.holestofill;
  b.start.player = static_cast<uint16_t>(paint.player);
  for (int c : paint.boxcells) {
    b.start.boxes.set(c);
    if (b.water[c] >= 0 || b.hole[c]) b.start.settled = false;
  }
}

// What holds for good. A quirk cell may change in ways the rest cannot,
// so nothing is taken for granted there.
void derivefixed(Board& b) {
  for (int c = 0; c < kCells; ++c) {
    if (ring(c)) {
      b.blocksbox[c] = b.blocksplayer[c] = true;
      continue;
    }
    if (b.quirk[c] >= 0) continue;
    const uint8_t code = b.base[c];
    const bool fixedwall = code == code::wall && b.openedby[c] == 0;
    b.blocksbox[c] = fixedwall || code == code::exit || code == code::teleport;
    b.blocksplayer[c] = fixedwall || code == code::hole;
    b.absorbs[c] = code == code::hole;
  }
  for (int c : b.placecells)
    if (b.hole[c]) b.plain = false;

  std::vector<bool> seen(kCells, false);
  b.inside.assign(1, b.start.player);
  seen[b.start.player] = true;
  for (size_t i = 0; i < b.inside.size(); ++i) {
    const int x = b.inside[i];
    std::vector<int> next(std::begin(kStep), std::end(kStep));
    for (int& d : next) d += x;
    if (b.teleportto[x] >= 0) next.push_back(b.teleportto[x]);
    for (int n : next)
      if (!seen[n] && !b.blocksplayer[n]) seen[n] = true, b.inside.push_back(n);
  }

  b.floortop = H - 1, b.floorbottom = 0;
  for (int c : b.inside) {
    if (!b.blocksplayer[c]) b.floor.set(c);
    b.floortop = std::min(b.floortop, c / W), b.floorbottom = std::max(b.floorbottom, c / W);
  }

  bool teleports = false, holes = false;
  for (int c = 0; c < kCells; ++c) teleports |= b.teleportto[c] >= 0, holes |= b.hole[c];
  b.still = b.watercells.empty() && !teleports && !holes && b.holestofill == 0 &&
            b.doorbuttons + b.wallbuttons == 0 && b.quirkcells.empty() && b.start.settled &&
            b.placecells.size() == b.placecount && b.start.boxes.count() == b.placecount;
}

void deriveboxable(Board& b) {
  std::deque<int> queue;
  b.start.boxes.each([&](int c) {
    b.boxable[c] = true;
    queue.push_back(c);
  });
  while (!queue.empty()) {
    const int x = queue.front();
    queue.pop_front();
    b.boxcells.push_back(x);
    if (b.blocksbox[x] || b.absorbs[x]) continue;
    for (int d : kStep) {
      const int to = x + d, from = x - d;
      if (b.boxable[to] || b.blocksbox[to]) continue;
      if (b.blocksplayer[from] && from != b.start.player) continue;
      b.boxable[to] = true;
      queue.push_back(to);
    }
  }
  std::sort(b.boxcells.begin(), b.boxcells.end());
  for (int c = 0; c < kCells; ++c) {
    if (!b.blocksplayer[c]) b.notwall.set(c);
    if (b.boxable[c]) b.boxablerows.set(c);
    if (b.places[c] > 0) b.placerows.set(c);
  }
}

void derivezones(Board& b) {
  b.zone.fill(-1);
  if (!b.still) return;
  for (int c : b.inside) {
    if (b.zone[c] >= 0 || b.boxable[c]) continue;
    const int16_t z = static_cast<int16_t>(b.zoneleast.size());
    std::vector<int> cells{c}, edge;
    b.zone[c] = z;
    for (size_t i = 0; i < cells.size(); ++i)
      for (int d : kStep) {
        const int n = cells[i] + d;
        if (b.zone[n] >= 0 || b.boxable[n] || b.blocksplayer[n]) continue;
        b.zone[n] = z;
        cells.push_back(n);
      }
    for (int x : cells) {
      bool beside = false;
      for (int d : kStep) beside = beside || (b.boxable[x + d] && !b.blocksplayer[x + d]) || b.exit[x + d];
      if (beside) edge.push_back(x);
    }
    b.zoneleast.push_back(*std::min_element(cells.begin(), cells.end()));
    b.zoneedge.push_back(std::move(edge));
  }
}

void derivefillorder(Board& b) {
  if (!b.still) return;
  const std::vector<int> walk = walkfromstart(b);
  std::vector<int> left = b.placecells;
  std::stable_sort(left.begin(), left.end(), [&](int x, int y) { return walk[x] < walk[y]; });
  std::vector<bool> filled(kCells, false);
  for (int c : left) filled[c] = true;
  std::vector<int> taken;
  for (bool more = true; more && !left.empty();) {
    // Where the player can walk with the boxes still on their places.
    std::vector<bool> reach(kCells, false);
    std::vector<int> queue{b.start.player};
    reach[b.start.player] = true;
    for (size_t i = 0; i < queue.size(); ++i)
      for (int d : kStep) {
        const int n = queue[i] + d;
        if (!reach[n] && !b.blocksplayer[n] && !filled[n]) reach[n] = true, queue.push_back(n);
      }
    more = false;
    for (size_t k = 0; k < left.size() && !more; ++k) {
      const int c = left[k];
      for (int d : kStep) {
        const int to = c + d, back = c + 2 * d;
        // The player pulls the box one cell and steps back.
        if (!reach[to] || b.blocksbox[to] || b.blocksplayer[back] || filled[back]) continue;
        filled[c] = false;
        taken.push_back(c);
        left.erase(left.begin() + static_cast<long>(k));
        more = true;
        break;
      }
    }
  }
  b.fillorder = left;
  b.fillorder.insert(b.fillorder.end(), taken.rbegin(), taken.rend());
}

void derivedistances(Board& b) {
  for (int c : b.placecells) b.placedist.push_back(pushdistances(b, {c}));
  std::vector<int> holes;
  for (int c = 0; c < kCells; ++c)
    if (b.hole[c]) holes.push_back(c);
  b.holedist = pushdistances(b, holes);
  for (int c = 0; c < kCells; ++c) {
    bool reach = b.holedist[c] != kFar;
    for (const auto& d : b.placedist) reach = reach || d[c] != kFar;
    b.dead[c] = !reach;
  }
}

}  // namespace

// A box cannot travel through a cell where it would vanish.
std::vector<uint16_t> pushdistances(const Board& b, const std::vector<int>& targets,
                                    const Bits<kWords>* walls) {
  std::vector<uint16_t> dist(kCells, kFar);
  std::deque<int> queue;
  for (int t : targets)
    if (dist[t] == kFar) dist[t] = 0, queue.push_back(t);
  while (!queue.empty()) {
    const int x = queue.front();
    queue.pop_front();
    if (b.blocksbox[x]) continue;               // a box gets here only by starting here
    if (walls && walls->test(x)) continue;
    if (dist[x] > 0 && b.absorbs[x]) continue;  // it would have vanished on the way
    for (int d : kStep) {
      const int from = x - d, player = from - d;
      if (ring(from) || ring(player)) continue;
      if (b.blocksbox[from] || b.absorbs[from] || b.blocksplayer[player]) continue;
      if (walls && (walls->test(from) || walls->test(player))) continue;
      if (dist[from] != kFar) continue;
      dist[from] = static_cast<uint16_t>(dist[x] + 1);
      queue.push_back(from);
    }
  }
  return dist;
}

std::vector<int> walkfromstart(const Board& b) {
  std::vector<int> walk(kCells, -1);
  std::vector<int> queue{b.start.player};
  walk[b.start.player] = 0;
  for (size_t i = 0; i < queue.size(); ++i)
    for (int d : kStep) {
      const int n = queue[i] + d;
      if (walk[n] < 0 && !b.blocksplayer[n]) walk[n] = walk[queue[i]] + 1, queue.push_back(n);
    }
  return walk;
}

std::optional<Board> makeboard(const levelfile::LevelData& l, std::string& why) {
  Board b;
  b.quirk.fill(-1);
  b.water.fill(-1);
  b.teleportto.fill(-1);
  b.base.fill(code::empty);
  Painting painting;
  if (!paint(l, b, painting, why) || !settlecodes(painting, b, why)) return std::nullopt;
  pairteleports(painting.teleportcells, b);
  if (!wirebuttons(l, painting, b, why)) return std::nullopt;
  setstart(l, painting, b);
  derivefixed(b);
  deriveboxable(b);
  derivezones(b);
  derivefillorder(b);
  derivedistances(b);
  derivetunnels(b);
  deriverooms(b);
  return b;
}

}  // namespace solver
