#pragma once
// Shifting the whole level: centring it on the board (`centrelevel`), pulling
// it to the top-left corner first (the Center button), one cell at a time
// (the shift buttons). Targets move with their buttons.
#include "editor/editordocument.h"

namespace quillmap {

enum class Axis { x, y };

// Adds d pixels to every entry, the shown player and, as d / 20 rounded, to
// every button target. Nothing is clamped to the board.
void shiftlevel(EditorDocument& doc, Axis axis, double d);

// The half-of-a-half rule: (last - m) / 2, plus 10 when the decimal text of
// its half ends in 5 (so an odd multiple of 10 becomes a multiple of 20).
double centringshift(double last, double m);

// A level without walls has no extent to centre and stays where it is.
void centrelevel(EditorDocument& doc);
void center(EditorDocument& doc);

// Shifts the level back onto the board where centring by the walls alone
// carried an object past an edge (objects beyond the last wall of a map);
// a level that fits the board then lies wholly on it.
void keeponboard(EditorDocument& doc);

// Button index 0 "Left", 1 "Right", 2 "Up", 3 "Down".
void shiftbycell(EditorDocument& doc, int index);

}  // namespace quillmap
