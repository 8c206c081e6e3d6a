#include "variants.h"

#include <algorithm>

namespace levelsrc {

namespace {

using levelfile::Button;
using levelfile::LevelData;
using levelfile::Point;

// Buttons are compared with their targets in cells or in pixels, as read.
Point cellpoint(const LevelData& l, Point pixel) {
  if (l.units == levelfile::TargetUnits::Pixels) return pixel;
  return {static_cast<int16_t>(pixel.x / 20), static_cast<int16_t>(pixel.y / 20)};
}

void dropbuttons(std::vector<Button>& buttons, Point target) {
  std::erase_if(buttons, [&](const Button& b) { return b.target == target; });
}

}  // namespace

std::vector<Variant> variantsof(const LevelData& l) {
  std::vector<Variant> out;
  for (size_t i = 0; i < l.water.size(); ++i) {
    Variant v{"water " + std::to_string(i + 1) + " walled up", l, false};
    v.level.water.erase(v.level.water.begin() + static_cast<long>(i));
    v.level.walls.push_back({1, l.water[i]});
    out.push_back(std::move(v));
  }
  for (size_t i = 0; i < l.holes.size(); ++i) {
    Variant v{"hole " + std::to_string(i + 1) + " walled up", l, false};
    v.level.holes.erase(v.level.holes.begin() + static_cast<long>(i));
    v.level.walls.push_back({1, l.holes[i]});
    v.level.holestofill = static_cast<uint8_t>(std::min<size_t>(l.holestofill, v.level.holes.size()));
    out.push_back(std::move(v));
  }
  for (size_t i = 0; i < l.doors.size(); ++i) {
    const Point target = cellpoint(l, l.doors[i].pos);
    Variant open{"door " + std::to_string(i + 1) + " open", l, true};
    open.level.doors.erase(open.level.doors.begin() + static_cast<long>(i));
    dropbuttons(open.level.doorbuttons, target);
    Variant walled = open;
    walled.what = "door " + std::to_string(i + 1) + " walled up";
    walled.onlyadds = false;
    walled.level.walls.push_back({1, l.doors[i].pos});
    out.push_back(std::move(open));
    out.push_back(std::move(walled));
  }
  for (size_t i = 0; i < l.wallbuttons.size(); ++i) {
    const Button b = l.wallbuttons[i];
    Variant kept{"blowable wall " + std::to_string(i + 1) + " kept", l, false};
    kept.level.wallbuttons.erase(kept.level.wallbuttons.begin() + static_cast<long>(i));
    Variant gone = kept;
    gone.what = "blowable wall " + std::to_string(i + 1) + " gone";
    gone.onlyadds = true;
    std::erase_if(gone.level.walls, [&](const levelfile::Styled& w) { return cellpoint(l, w.pos) == b.target; });
    out.push_back(std::move(kept));
    out.push_back(std::move(gone));
  }
  for (size_t i = 0; i + 1 < l.teleports.size(); i += 2) {
    Variant v{"teleports " + std::to_string(i / 2 + 1) + " taken away", l, false};
    v.level.teleports.erase(v.level.teleports.begin() + static_cast<long>(i),
                            v.level.teleports.begin() + static_cast<long>(i + 2));
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace levelsrc
