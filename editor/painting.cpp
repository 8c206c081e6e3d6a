#include "editor/painting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillmap {

const std::array<Kind, kKindCount> kDrawOrder = {
    Kind::wall,     Kind::water, Kind::boxplace, Kind::hole, Kind::dbutton, Kind::wbutton,
    Kind::teleport, Kind::exit,  Kind::door,     Kind::box,  Kind::player,  Kind::text};

bool onboard(Cell c) { return c.col >= 0 && c.col < board::columns && c.row >= 0 && c.row < board::rows; }

Cell cellof(const Item& item) {
  return Cell{static_cast<int>(std::floor(item.x / board::cellsize)),
              static_cast<int>(std::floor(item.y / board::cellsize))};
}

namespace {

bool mover(Kind k) { return k == Kind::box || k == Kind::player; }
bool floor(Kind k) {
  return k == Kind::boxplace || k == Kind::dbutton || k == Kind::wbutton ||
         k == Kind::teleport || k == Kind::exit;
}

}  // namespace

bool canshare(Kind a, Kind b) {
  if (a == Kind::text || b == Kind::text) return true;
  return (mover(a) && floor(b)) || (floor(a) && mover(b));
}

std::vector<ObjectRef> objectsat(const EditorDocument& doc, Cell c) {
  std::vector<ObjectRef> out;
  for (auto o = kDrawOrder.rbegin(); o != kDrawOrder.rend(); ++o) {
    const Kind k = *o;
    if (k == Kind::text) continue;
    for (int i = doc.count(k); i >= 1; --i)
      if (cellof(*doc.find(k, i)) == c) out.push_back(ObjectRef{k, i});
  }
  return out;
}

bool linkholds(const EditorDocument& doc, Kind button, int index) {
  if ((button != Kind::dbutton && button != Kind::wbutton) || !doc.find(button, index)) return false;
  const bool door = button == Kind::dbutton;
  const Cell target = door ? Cell{doc.dbuttontargetcol[index], doc.dbuttontargetrow[index]}
                           : Cell{doc.wbuttontargetcol[index], doc.wbuttontargetrow[index]};
  for (const ObjectRef& r : objectsat(doc, target))
    if (r.kind == (door ? Kind::door : Kind::wall)) return true;
  return false;
}

bool canplace(const EditorDocument& doc, Kind k, Cell c, std::optional<ObjectRef> moving) {
  for (const ObjectRef& r : objectsat(doc, c)) {
    if (moving && r == *moving) continue;
    if (!canshare(k, r.kind)) return false;
  }
  return true;
}

Placed placeat(EditorDocument& doc, Kind k, Cell c, const NewLook& look, std::string* refusal) {
  const std::optional<ObjectRef> self =
      k == Kind::player && doc.player.shown ? std::optional(ObjectRef{Kind::player, 1}) : std::nullopt;
  if (!canplace(doc, k, c, self)) return Placed::occupied;
  const int n = doc.add(k, refusal);
  if (n == 0) return Placed::full;
  Item& item = *doc.find(k, n);
  item.x = board::cellsize * c.col;
  item.y = board::cellsize * c.row;
  if (styled(k)) {
    const std::string& list = k == Kind::wall   ? look.wallstyle
                              : k == Kind::exit ? look.exitstyle
                                                : look.doorstyle;
    // An edited list may hold something that is no style: style 1 then.
    item.style = list.empty() || list == "1" || list == "2" ? list : "1";
    item.sprite = item.style == "2" ? 2 : 1;
  }
  if (k == Kind::text) {
    item.caption = look.caption;
    item.size = look.textsize >= 0 && look.textsize <= 50 ? look.textsize : 10;
    if (long value = colorvalue(look.textcolor); value >= 0) {
      item.color = value;
      doc.textcolorname[n] = look.textcolor;
    }
  }
  return Placed::placed;
}

void moveto(EditorDocument& doc, ObjectRef r, Cell c) {
  if (Item* item = doc.find(r)) {
    item->x = board::cellsize * c.col;
    item->y = board::cellsize * c.row;
  }
}

bool eraseat(EditorDocument& doc, Cell c) {
  for (int i = doc.count(Kind::text); i >= 1; --i)
    if (cellof(*doc.find(Kind::text, i)) == c) return doc.remove(Kind::text, i);
  const auto here = objectsat(doc, c);
  return !here.empty() && doc.remove(here.front().kind, here.front().index);
}

std::vector<Cell> linecells(Cell a, Cell b) {
  std::vector<Cell> out{a};
  const int nx = std::abs(b.col - a.col), ny = std::abs(b.row - a.row);
  const int sx = a.col < b.col ? 1 : -1, sy = a.row < b.row ? 1 : -1;
  Cell at = a;
  // One step at a time along the axis whose next cell centre lies nearer
  // the straight line.
  for (int ix = 0, iy = 0; ix < nx || iy < ny;) {
    if ((1 + 2 * ix) * ny < (1 + 2 * iy) * nx) {
      at.col += sx;
      ++ix;
    } else {
      at.row += sy;
      ++iy;
    }
    out.push_back(at);
  }
  return out;
}

std::vector<Cell> rectanglecells(Cell a, Cell b, bool filled) {
  std::vector<Cell> out;
  const int c0 = std::min(a.col, b.col), c1 = std::max(a.col, b.col);
  const int r0 = std::min(a.row, b.row), r1 = std::max(a.row, b.row);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (filled || r == r0 || r == r1 || c == c0 || c == c1) out.push_back(Cell{c, r});
  return out;
}

}  // namespace quillmap
