#pragma once
// Pieces are placed by the pixel of their upper left corner; a piece parked
// off the board lies outside its bounds.
#include "levelfile/board.h"

namespace vardelo {

namespace board = levelfile::board;

// Whether pixel (x, y) lies on the board.
constexpr bool onboard(int x, int y) {
  return x >= 0 && x < board::width && y >= 0 && y < board::height;
}

// Index of the cell that holds pixel (x, y) of the board, column-fastest.
constexpr int cellindex(int x, int y) {
  return (y / board::cellsize) * board::columns + x / board::cellsize;
}

}  // namespace vardelo
