#pragma once
// The board: 30 columns by 25 rows of 20-pixel cells, 600 x 500 pixels. The
// level files, the rules, the solver, the window, the editor and the tools
// all measure by these.
namespace levelfile::board {
constexpr int cellsize = 20;
constexpr int halfcell = cellsize / 2;  // from a cell's corner to its centre
constexpr int columns = 30, rows = 25;
constexpr int width = columns * cellsize, height = rows * cellsize;
constexpr int cells = columns * rows;
// The pixel of the upper left corner of the last column and the last row.
constexpr int lastx = width - cellsize, lasty = height - cellsize;
}  // namespace levelfile::board
