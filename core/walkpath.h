#pragma once
// Walking by the mouse: the keys that take the piece from where it stands
// to a clicked point of the field, found on the occupancy grid the move
// rules read.
#include <vector>

#include "core/state.h"

namespace vardelo {

// The arrow key codes (see `key`) of the shortest walk from the piece to the
// cell under field pixel (x, y), one per step, without pushing a box and
// without crossing an exit (one may be the goal). A cell right next to the
// piece gives its one step whatever lies there, so that a click on a box in
// line pushes it. Empty when the cell cannot be reached or is where the
// piece stands.
std::vector<int> walkkeys(const Level& level, const GameState& state, int x, int y);

// The arrow key codes that take box `box` to the cell under field pixel
// (x, y) by the fewest pushes (and the fewest moves among those), the piece
// walking as needed, without moving another box and without crossing an
// exit. The box may end in water or a hole only when that is the cell
// chosen. Empty when it cannot get there, or when it stands there already.
std::vector<int> boxpushkeys(const Level& level, const GameState& state, int box, int x, int y);

// The box on the cell under field pixel (x, y) that the piece could push (on
// the board, not sunk, not fallen into a hole); 0 for none.
int boxat(const Level& level, int x, int y);

}  // namespace vardelo
