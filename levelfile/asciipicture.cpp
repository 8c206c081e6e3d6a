#include "levelfile/asciipicture.h"

#include <cstring>

#include "levelfile/board.h"

namespace levelfile {

AsciiPicture readpicture(const std::vector<std::string>& rows, int column, int row,
                         std::string& error) {
  AsciiPicture out;
  LevelData& l = out.level;
  l.units = TargetUnits::Cells;
  constexpr size_t kLetters = sizeof glyph::teleports - 1;
  std::vector<Point> teleports[kLetters];
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      const Point p{static_cast<int16_t>((column + static_cast<int>(c)) * board::cellsize),
                    static_cast<int16_t>((row + static_cast<int>(r)) * board::cellsize)};
      switch (ch) {
        case glyph::wall1: l.walls.push_back({1, p}); break;
        case glyph::wall2: l.walls.push_back({2, p}); break;
        case glyph::breakable1: l.walls.push_back({1, p}), out.breakables.push_back(p); break;
        case glyph::breakable2: l.walls.push_back({2, p}), out.breakables.push_back(p); break;
        case glyph::water: l.water.push_back(p); break;
        case glyph::box: l.boxes.push_back(p); break;
        case glyph::place: l.boxplaces.push_back(p); break;
        case glyph::boxonplace: l.boxes.push_back(p), l.boxplaces.push_back(p); break;
        case glyph::hole: l.holes.push_back(p); break;
        case glyph::player: l.player = p, out.hasplayer = true; break;
        case glyph::playeronplace:
          l.player = p, out.hasplayer = true;
          l.boxplaces.push_back(p);
          break;
        case glyph::exit1: l.exits.push_back({1, p}); break;
        case glyph::exit2: l.exits.push_back({2, p}); break;
        case glyph::door1: l.doors.push_back({1, p}); break;
        case glyph::door2: l.doors.push_back({2, p}); break;
        case glyph::doorbutton: l.doorbuttons.push_back({p, {}}); break;
        case glyph::wallbutton: l.wallbuttons.push_back({p, {}}); break;
        case glyph::floor: case glyph::floor2: break;
        default:
          if (const char* at = ch ? std::strchr(glyph::teleports, ch) : nullptr) {
            teleports[at - glyph::teleports].push_back(p);
            break;
          }
          error = "unknown picture character '" + std::string(1, ch) + "'";
          return out;
      }
    }
  for (const auto& letter : teleports) {
    l.teleports.insert(l.teleports.end(), letter.begin(), letter.end());
    out.teleportcounts.push_back(letter.size());
  }
  return out;
}

}  // namespace levelfile
