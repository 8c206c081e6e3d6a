#include "puzzle.h"

namespace levelsrc {
namespace {
int cellof(levelfile::Point p) {
  if (p.x < 0 || p.y < 0 || p.x >= levelfile::board::width || p.y >= levelfile::board::height) return -1;
  return p.x / levelfile::board::cellsize + kCols * (p.y / levelfile::board::cellsize);
}
}  // namespace

int stepof(char digit) {
  switch (digit) {
    case '2': return kCols;
    case '4': return -1;
    case '6': return 1;
    case '8': return -kCols;
    default: return 0;
  }
}

Puzzle makepuzzle(const levelfile::LevelData& l) {
  Puzzle p;
  p.cell.fill(Cell::floor);
  p.water.fill(-1);
  p.door.fill(-1);
  p.breakable.fill(-1);
  p.teleport.fill(-1);
  p.doorbutton.fill(-1);
  p.wallbutton.fill(-1);
  const int scale = l.units == levelfile::TargetUnits::Cells ? levelfile::board::cellsize : 1;
  auto target = [&](levelfile::Point t) {
    return cellof({static_cast<int16_t>(t.x * scale), static_cast<int16_t>(t.y * scale)});
  };
  // Painted in the order of the game's loading, a later kind winning.
  for (const auto& w : l.walls)
    if (int c = cellof(w.pos); c >= 0) p.cell[c] = Cell::wall;
  for (const auto& w : l.water)
    if (int c = cellof(w); c >= 0 && p.water[c] < 0) {
      p.cell[c] = Cell::water;
      p.water[c] = static_cast<int16_t>(p.watercells.size());
      p.watercells.push_back(c);
    }
  for (const auto& d : l.doors)
    if (int c = cellof(d.pos); c >= 0 && p.door[c] < 0) {
      p.cell[c] = Cell::door;
      p.door[c] = static_cast<int16_t>(p.doorcells.size());
      p.doorcells.push_back(c);
    }
  for (const auto& e : l.exits)
    if (int c = cellof(e.pos); c >= 0) p.cell[c] = Cell::exit, p.exits.push_back(c);
  for (const auto& h : l.holes)
    if (int c = cellof(h); c >= 0) p.cell[c] = Cell::hole;
  for (size_t i = 0; i < l.teleports.size(); ++i)
    if (int c = cellof(l.teleports[i]); c >= 0) {
      p.cell[c] = Cell::teleport;
      if (p.teleport[c] < 0) p.teleport[c] = static_cast<int16_t>(i);
      p.teleports.push_back(c);
    }
  for (const auto& b : l.wallbuttons) {
    const int c = cellof(b.pos), t = target(b.target);
    if (c < 0) continue;
    p.wallbutton[c] = -2;
    if (t >= 0 && p.cell[t] == Cell::wall) {
      if (p.breakable[t] < 0) {
        p.breakable[t] = static_cast<int16_t>(p.breakcells.size());
        p.breakcells.push_back(t);
      }
      p.wallbutton[c] = p.breakable[t];
    }
  }
  for (const auto& b : l.doorbuttons) {
    const int c = cellof(b.pos), t = target(b.target);
    if (c < 0) continue;
    p.doorbutton[c] = (t >= 0 && p.door[t] >= 0) ? p.door[t] : -2;
  }
  for (const auto& b : l.boxes)
    if (int c = cellof(b); c >= 0) p.boxes.push_back(c);
  for (const auto& b : l.boxplaces)
    if (int c = cellof(b); c >= 0) p.places.push_back(c), p.isplace[c] = true;
  p.player = cellof(l.player);
  p.holestofill = l.holestofill;
  return p;
}

}  // namespace levelsrc
