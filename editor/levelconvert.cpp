#include "editor/levelconvert.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/fieldrules.h"

namespace quillmap {
namespace {

using levelfile::Point;

int16_t pixel(double v) {
  constexpr double lo = std::numeric_limits<int16_t>::min(), hi = std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(std::lrint(std::clamp(v, lo, hi)));
}

Point position(const Item& item) { return Point{pixel(item.x), pixel(item.y)}; }

uint8_t styleof(const Item& item) {
  auto n = fieldnumber(item.style);
  return n ? static_cast<uint8_t>(std::clamp(wholevalue(*n), 0L, 255L)) : 0;
}

template <typename Each>
void entries(const EditorDocument& doc, Kind k, Each&& each) {
  for (int i = 1; i <= doc.count(k); ++i) each(i, *doc.find(k, i));
}

std::vector<Point> points(const EditorDocument& doc, Kind k) {
  std::vector<Point> out;
  entries(doc, k, [&](int, const Item& item) { out.push_back(position(item)); });
  return out;
}

std::vector<levelfile::Styled> styledlist(const EditorDocument& doc, Kind k) {
  std::vector<levelfile::Styled> out;
  entries(doc, k, [&](int, const Item& item) { out.push_back({styleof(item), position(item)}); });
  return out;
}

void setposition(Item& item, Point p) {
  item.x = p.x;
  item.y = p.y;
}

void addpoints(EditorDocument& doc, Kind k, const std::vector<Point>& list) {
  for (const auto& p : list) setposition(*doc.find(k, doc.add(k)), p);
}

void addstyled(EditorDocument& doc, Kind k, const std::vector<levelfile::Styled>& list) {
  for (const auto& s : list) {
    Item& item = *doc.find(k, doc.add(k));
    setposition(item, s.pos);
    item.style = s.style == 0 ? "" : std::to_string(s.style);
    if (s.style == 1 || s.style == 2) item.sprite = s.style;
  }
}

}  // namespace

levelfile::LevelData tolevel(const EditorDocument& doc) {
  const LevelSettings& settings = doc.settings;
  levelfile::LevelData level;
  level.units = levelfile::TargetUnits::Cells;
  level.levelname = doc.levelname;
  level.sightmode = settings.lineofsight;
  level.timelimiton = settings.timelimit;
  level.timelimitsecs = static_cast<float>(leadingnumber(settings.timetext));
  level.walls = styledlist(doc, Kind::wall);
  level.water = points(doc, Kind::water);
  level.player = doc.player.shown ? position(doc.player) : levelfile::kNoPlayer;
  level.boxes = points(doc, Kind::box);
  level.boxplaces = points(doc, Kind::boxplace);
  level.holes = points(doc, Kind::hole);
  entries(doc, Kind::dbutton, [&](int i, const Item& item) {
    level.doorbuttons.push_back(
        {position(item), Point{doc.dbuttontargetcol[i], doc.dbuttontargetrow[i]}});
  });
  entries(doc, Kind::wbutton, [&](int i, const Item& item) {
    level.wallbuttons.push_back(
        {position(item), Point{doc.wbuttontargetcol[i], doc.wbuttontargetrow[i]}});
  });
  level.teleports = points(doc, Kind::teleport);
  level.exits = styledlist(doc, Kind::exit);
  entries(doc, Kind::text, [&](int, const Item& item) {
    levelfile::Text t;
    t.size = static_cast<uint8_t>(std::clamp(wholevalue(item.size), 0L, 255L));
    t.color = std::to_string(item.color);
    t.caption = item.caption;
    t.pos = position(item);
    level.texts.push_back(t);
  });
  level.doors = styledlist(doc, Kind::door);
  level.holestofill = doc.holestofill;
  return level;
}

void fromlevel(const levelfile::LevelData& level, EditorDocument& doc) {
  doc.reset();
  LevelSettings& settings = doc.settings;
  doc.levelname = level.levelname;
  settings.lineofsight = level.sightmode;
  settings.timelimit = level.timelimiton;
  settings.timetext = numbertext(level.timelimitsecs);
  const int scale = level.units == levelfile::TargetUnits::Pixels ? board::cellsize : 1;
  addstyled(doc, Kind::wall, level.walls);
  addpoints(doc, Kind::water, level.water);
  setposition(doc.player, level.player);
  doc.player.shown = !(level.player.x == EditorDocument::kParked && level.player.y == EditorDocument::kParked);
  addpoints(doc, Kind::box, level.boxes);
  addpoints(doc, Kind::boxplace, level.boxplaces);
  addpoints(doc, Kind::hole, level.holes);
  for (const auto& b : level.doorbuttons) {
    int n = doc.add(Kind::dbutton);
    setposition(*doc.find(Kind::dbutton, n), b.pos);
    doc.dbuttontargetcol[n] = static_cast<int16_t>(b.target.x / scale);
    doc.dbuttontargetrow[n] = static_cast<int16_t>(b.target.y / scale);
  }
  for (const auto& b : level.wallbuttons) {
    int n = doc.add(Kind::wbutton);
    setposition(*doc.find(Kind::wbutton, n), b.pos);
    doc.wbuttontargetcol[n] = static_cast<int16_t>(b.target.x / scale);
    doc.wbuttontargetrow[n] = static_cast<int16_t>(b.target.y / scale);
  }
  addpoints(doc, Kind::teleport, level.teleports);
  addstyled(doc, Kind::exit, level.exits);
  for (const auto& t : level.texts) {
    int n = doc.add(Kind::text);
    Item& item = *doc.find(Kind::text, n);
    setposition(item, t.pos);
    item.size = t.size;
    item.color = static_cast<long>(leadingnumber(t.color));
    item.caption = t.caption;
    doc.textcolorname[n] = colorname(item.color);
  }
  addstyled(doc, Kind::door, level.doors);
  doc.holestofill = level.holestofill;
}

}  // namespace quillmap
