#pragma once
// Placing, moving and removing objects cell by cell: what the canvas does
// under a click, a drag, a Shift+drag rectangle and a right-drag.
#include <optional>
#include <string>
#include <vector>

#include "editor/editordocument.h"

namespace quillmap {

struct Cell {
  int col = 0, row = 0;
  bool operator==(const Cell&) const = default;
};

bool onboard(Cell c);
// The cell of an object: its left / 20 and top / 20, truncated.
Cell cellof(const Item& item);

// The drawing order of the kinds, bottom to top.
extern const std::array<Kind, kKindCount> kDrawOrder;

// A box or the player may stand on a box place, a button, a teleport or an
// exit; a text lies over anything. Any other two kinds do not share a cell.
bool canshare(Kind a, Kind b);

// The objects whose cell is `c`, the one drawn on top first (texts left out:
// they are found by their caption's box on the canvas).
std::vector<ObjectRef> objectsat(const EditorDocument& doc, Cell c);

// Whether the target cell of button `index` (a door button or a wall
// button) holds what the button works on: a door, a wall.
bool linkholds(const EditorDocument& doc, Kind button, int index);

// Whether an object of kind `k` may go to `c` beside what is there
// (`moving` itself, when it is the object being moved, does not count).
bool canplace(const EditorDocument& doc, Kind k, Cell c,
              std::optional<ObjectRef> moving = std::nullopt);

// The object that keeps an object of kind `k` from `c`, if any.
std::optional<ObjectRef> placeblocker(const EditorDocument& doc, Kind k, Cell c,
                                      std::optional<ObjectRef> moving = std::nullopt);

// What a new object of each kind takes from the panel's lists.
struct NewLook {
  std::string wallstyle = "1", exitstyle = "1", doorstyle = "1";
  double textsize = 10;
  std::string textcolor = "White";
  std::string caption;
};

enum class Placed { placed, occupied, full };
// A new object of kind `k` at `c` (the player: moved there and shown). A
// kind at capacity leaves `refusal` with its message.
Placed placeat(EditorDocument& doc, Kind k, Cell c, const NewLook& look,
               std::string* refusal = nullptr);

// Moves the object's top-left onto the corner of `c`.
void moveto(EditorDocument& doc, ObjectRef r, Cell c);

// Removes the object drawn on top at `c` (a text whose top-left lies in the
// cell included); false when the cell is empty.
bool eraseat(EditorDocument& doc, Cell c);

// Removes every object whose cell lies in the rectangle with corners `a`
// and `b` (a text by the cell of its top-left); how many went.
int eraserectangle(EditorDocument& doc, Cell a, Cell b);

// The empty floor around `start`: the cells of the board that hold no
// object (texts lie over anything) and reach `start` side by side. Nothing
// when `start` itself holds an object or is off the board.
std::vector<Cell> floorcells(const EditorDocument& doc, Cell start);

// A rectangle of cells, corners included, whichever way it was drawn.
struct CellRect {
  Cell first, last;  // top-left and bottom-right
  static CellRect between(Cell a, Cell b);
  bool contains(Cell c) const;
  int width() const { return last.col - first.col + 1; }
  int height() const { return last.row - first.row + 1; }
  bool operator==(const CellRect&) const = default;
};

// What a rectangle holds, its cells counted from its top-left, to be put
// down elsewhere (in this level or another). A button whose target lies in
// the rectangle keeps pointing at the same object; one aimed outside keeps
// its cell on the board.
struct Clip {
  struct Entry {
    Kind kind;
    Item item;
    Cell cell;            // from the rectangle's top-left
    Cell target;          // buttons
    bool relativetarget = false;
    std::string colorname;
  };
  std::vector<Entry> entries;
  int width = 0, height = 0;
  bool empty() const { return entries.empty(); }
};
Clip copyregion(const EditorDocument& doc, CellRect r);
// Everything of the clip with its top-left at `at`, all or nothing: false,
// with a word why, when a cell is taken or off the board or a kind is full.
bool pasteclip(EditorDocument& doc, const Clip& clip, Cell at, std::string& why);
// The rectangle's objects moved by (dcol, drow), all or nothing.
bool moveregion(EditorDocument& doc, CellRect r, int dcol, int drow, std::string& why);

// The cells from `a` to `b`, each sharing a side with the one before, so a
// painted wall has no gaps at its corners.
std::vector<Cell> linecells(Cell a, Cell b);
// The cells of the rectangle with corners `a` and `b`: its outline, or all
// of them.
std::vector<Cell> rectanglecells(Cell a, Cell b, bool filled);

}  // namespace quillmap
