#include "editor/centring.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillmap {
namespace {

double& coord(Item& item, Axis axis) { return axis == Axis::x ? item.x : item.y; }

void shifttargets(EditorDocument& doc, Kind k, std::array<int16_t, 26>& table, double d) {
  for (int i = 1; i <= doc.count(k); ++i)
    table[i] = static_cast<int16_t>(std::lrint(table[i] + d / board::cellsize));
}

void shiftkind(EditorDocument& doc, Kind k, Axis axis, double d) {
  for (int i = 1; i <= doc.count(k); ++i) coord(*doc.find(k, i), axis) += d;
}

// The wall lefts (or tops): the largest, or the smallest.
double wallextent(EditorDocument& doc, Axis axis, bool largest) {
  double m = largest ? -1 : 1000;
  for (int i = 1; i <= doc.count(Kind::wall); ++i) {
    double v = coord(*doc.find(Kind::wall, i), axis);
    if (largest ? v > m : v < m) m = v;
  }
  return m;
}

}  // namespace

void shiftlevel(EditorDocument& doc, Axis axis, double d) {
  for (Kind k : kAllKinds) {
    if (k == Kind::player) {
      // A player that is not on the board stays parked, so that it is not
      // shifted onto the board where it would look placed.
      if (doc.player.shown) coord(doc.player, axis) += d;
      continue;
    }
    shiftkind(doc, k, axis, d);
    if (k == Kind::dbutton)
      shifttargets(doc, k, axis == Axis::x ? doc.dbuttontargetcol : doc.dbuttontargetrow, d);
    if (k == Kind::wbutton)
      shifttargets(doc, k, axis == Axis::x ? doc.wbuttontargetcol : doc.wbuttontargetrow, d);
  }
}

double centringshift(double last, double m) {
  double d = (last - m) / 2;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d / 2));
  if (r.ptr > buf && r.ptr[-1] == '5') d += 10;
  return d;
}

void centrelevel(EditorDocument& doc) {
  if (doc.count(Kind::wall) == 0) return;
  shiftlevel(doc, Axis::x, centringshift(board::lastx, wallextent(doc, Axis::x, true)));
  shiftlevel(doc, Axis::y, centringshift(board::lasty, wallextent(doc, Axis::y, true)));
}

void center(EditorDocument& doc) {
  if (doc.count(Kind::wall) == 0) return;
  shiftlevel(doc, Axis::x, -wallextent(doc, Axis::x, false));
  shiftlevel(doc, Axis::y, -wallextent(doc, Axis::y, false));
  centrelevel(doc);
}

void keeponboard(EditorDocument& doc) {
  for (Axis axis : {Axis::x, Axis::y}) {
    const double last = axis == Axis::x ? board::lastx : board::lasty;
    double lo = 1e9, hi = -1e9;
    auto extend = [&](double v) { lo = std::min(lo, v), hi = std::max(hi, v); };
    for (Kind k : kAllKinds) {
      if (k == Kind::player) {
        if (doc.player.shown) extend(coord(doc.player, axis));
        continue;
      }
      for (int i = 1; i <= doc.count(k); ++i) extend(coord(*doc.find(k, i), axis));
    }
    if (lo > hi || hi - lo > last) continue;  // nothing placed, or wider than the board
    if (hi > last) shiftlevel(doc, axis, last - hi);
    else if (lo < 0) shiftlevel(doc, axis, -lo);
  }
}

void shiftbycell(EditorDocument& doc, int index) {
  switch (index) {
    case 0: shiftlevel(doc, Axis::x, -board::cellsize); break;
    case 1: shiftlevel(doc, Axis::x, board::cellsize); break;
    case 2: shiftlevel(doc, Axis::y, -board::cellsize); break;
    case 3: shiftlevel(doc, Axis::y, board::cellsize); break;
    default: break;
  }
}

}  // namespace quillmap
