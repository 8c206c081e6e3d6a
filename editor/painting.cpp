#include "editor/painting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillmap {

const std::array<Kind, kKindCount> kDrawOrder = {
    Kind::wall,     Kind::water, Kind::boxplace, Kind::hole, Kind::dbutton, Kind::wbutton,
    Kind::teleport, Kind::exit,  Kind::door,     Kind::box,  Kind::player,  Kind::text};

bool onboard(Cell c) {
  return c.col >= 0 && c.col < board::columns && c.row >= 0 && c.row < board::rows;
}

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
  if ((button != Kind::dbutton && button != Kind::wbutton) || !doc.find(button, index))
    return false;
  const bool door = button == Kind::dbutton;
  const Cell target = door ? Cell{doc.dbuttontargetcol[index], doc.dbuttontargetrow[index]}
                           : Cell{doc.wbuttontargetcol[index], doc.wbuttontargetrow[index]};
  for (const ObjectRef& r : objectsat(doc, target))
    if (r.kind == (door ? Kind::door : Kind::wall)) return true;
  return false;
}

std::optional<ObjectRef> placeblocker(const EditorDocument& doc, Kind k, Cell c,
                                      std::optional<ObjectRef> moving) {
  for (const ObjectRef& r : objectsat(doc, c)) {
    if (moving && r == *moving) continue;
    if (!canshare(k, r.kind)) return r;
  }
  return std::nullopt;
}

bool canplace(const EditorDocument& doc, Kind k, Cell c, std::optional<ObjectRef> moving) {
  return !placeblocker(doc, k, c, moving);
}

Placed placeat(EditorDocument& doc, Kind k, Cell c, const NewLook& look, std::string* refusal) {
  const std::optional<ObjectRef> self = k == Kind::player && doc.player.shown
                                            ? std::optional(ObjectRef{Kind::player, 1})
                                            : std::nullopt;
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

int eraserectangle(EditorDocument& doc, Cell a, Cell b) {
  const int c0 = std::min(a.col, b.col), c1 = std::max(a.col, b.col);
  const int r0 = std::min(a.row, b.row), r1 = std::max(a.row, b.row);
  auto inside = [&](const Item& item) {
    const Cell c = cellof(item);
    return c.col >= c0 && c.col <= c1 && c.row >= r0 && c.row <= r1;
  };
  int gone = 0;
  for (Kind k : kAllKinds)
    for (int i = doc.count(k); i >= 1; --i)  // from the last, so the indices ahead stay
      if (inside(*doc.find(k, i)) && doc.remove(k, i)) ++gone;
  return gone;
}

std::vector<Cell> floorcells(const EditorDocument& doc, Cell start) {
  std::vector<char> taken(board::cells, 0), seen(board::cells, 0);
  auto index = [](Cell c) { return c.col + board::columns * c.row; };
  for (Kind k : kAllKinds) {
    if (k == Kind::text) continue;
    for (int i = 1; i <= doc.count(k); ++i) {
      const Cell c = cellof(*doc.find(k, i));
      if (onboard(c)) taken[index(c)] = 1;
    }
  }
  std::vector<Cell> out;
  if (!onboard(start) || taken[index(start)]) return out;
  out.push_back(start);
  seen[index(start)] = 1;
  for (size_t next = 0; next < out.size(); ++next) {
    const Cell c = out[next];
    for (Cell n : {Cell{c.col + 1, c.row}, Cell{c.col - 1, c.row}, Cell{c.col, c.row + 1},
                   Cell{c.col, c.row - 1}})
      if (onboard(n) && !taken[index(n)] && !seen[index(n)]) {
        seen[index(n)] = 1;
        out.push_back(n);
      }
  }
  return out;
}

CellRect CellRect::between(Cell a, Cell b) {
  return CellRect{Cell{std::min(a.col, b.col), std::min(a.row, b.row)},
                  Cell{std::max(a.col, b.col), std::max(a.row, b.row)}};
}

bool CellRect::contains(Cell c) const {
  return c.col >= first.col && c.col <= last.col && c.row >= first.row && c.row <= last.row;
}

Clip copyregion(const EditorDocument& doc, CellRect r) {
  Clip clip;
  clip.width = r.width();
  clip.height = r.height();
  // Bottom to top, so that what lies under a box is put down before it.
  for (Kind k : kDrawOrder)
    for (int i = 1; i <= doc.count(k); ++i) {
      const Item& item = *doc.find(k, i);
      const Cell c = cellof(item);
      if (!r.contains(c)) continue;
      Clip::Entry e{k, item, Cell{c.col - r.first.col, c.row - r.first.row}, {}, false, {}};
      if (k == Kind::dbutton || k == Kind::wbutton) {
        const bool door = k == Kind::dbutton;
        const Cell t{(door ? doc.dbuttontargetcol : doc.wbuttontargetcol)[i],
                     (door ? doc.dbuttontargetrow : doc.wbuttontargetrow)[i]};
        e.relativetarget = r.contains(t);
        e.target = e.relativetarget ? Cell{t.col - r.first.col, t.row - r.first.row} : t;
      }
      if (k == Kind::text) e.colorname = doc.textcolorname[i];
      clip.entries.push_back(std::move(e));
    }
  return clip;
}

bool pasteclip(EditorDocument& doc, const Clip& clip, Cell at, std::string& why) {
  EditorDocument made = doc;
  for (const Clip::Entry& e : clip.entries) {
    const Cell c{at.col + e.cell.col, at.row + e.cell.row};
    const std::string where = "column " + std::to_string(c.col) + ", row " + std::to_string(c.row);
    if (!onboard(c)) {
      why = "the pasted objects would leave the board at " + where;
      return false;
    }
    const std::optional<ObjectRef> self = e.kind == Kind::player && made.player.shown
                                              ? std::optional(ObjectRef{Kind::player, 1})
                                              : std::nullopt;
    if (auto blocker = placeblocker(made, e.kind, c, self)) {
      why = where + " holds a " + std::string(kindname(blocker->kind));
      for (char& ch : why) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return false;
    }
    const int n = made.add(e.kind, &why);
    if (n == 0) return false;
    Item& item = *made.find(e.kind, n);
    item = e.item;
    item.x = board::cellsize * c.col;
    item.y = board::cellsize * c.row;
    item.shown = true;
    if (e.kind == Kind::dbutton || e.kind == Kind::wbutton) {
      const bool door = e.kind == Kind::dbutton;
      const Cell t =
          e.relativetarget ? Cell{at.col + e.target.col, at.row + e.target.row} : e.target;
      (door ? made.dbuttontargetcol : made.wbuttontargetcol)[n] = static_cast<int16_t>(t.col);
      (door ? made.dbuttontargetrow : made.wbuttontargetrow)[n] = static_cast<int16_t>(t.row);
    }
    if (e.kind == Kind::text) made.textcolorname[n] = e.colorname;
  }
  made.selection.reset();
  doc = std::move(made);
  return true;
}

bool moveregion(EditorDocument& doc, CellRect r, int dcol, int drow, std::string& why) {
  EditorDocument made = doc;
  // Buttons outside that work on something inside follow it.
  for (Kind k : {Kind::dbutton, Kind::wbutton}) {
    auto& col = k == Kind::dbutton ? made.dbuttontargetcol : made.wbuttontargetcol;
    auto& row = k == Kind::dbutton ? made.dbuttontargetrow : made.wbuttontargetrow;
    for (int i = 1; i <= made.count(k); ++i)
      if (!r.contains(cellof(*made.find(k, i))) && r.contains(Cell{col[i], row[i]})) {
        col[i] = static_cast<int16_t>(col[i] + dcol);
        row[i] = static_cast<int16_t>(row[i] + drow);
      }
  }
  const Clip clip = copyregion(made, r);
  eraserectangle(made, r.first, r.last);
  if (!pasteclip(made, clip, Cell{r.first.col + dcol, r.first.row + drow}, why)) return false;
  doc = std::move(made);
  return true;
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
