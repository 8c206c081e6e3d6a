#pragma once
// Where the player can walk: the least cell of its area, which stands for
// the whole area where the player's exact cell does not count, and the
// area of a position kept while its children are made.
#include "solver/board.h"

namespace solver {

struct Beyond;

// The smallest cell the player can walk to.
int leastreachable(const Board& b, const Position& p);

// The same for the positions of one search, one after another: where more
// than the boxes change, the cells the player may stand on, boxes aside,
// are worked out again only when the water filled, the buttons pressed or
// the codes of the mixed cells differ from the position before.
class LeastReachable {
 public:
  int operator()(const Board& b, const Position& p);

 private:
  bool known_ = false;
  Rows ground_;  // the cells the player may stand on but for the boxes
  uint64_t buttons_ = 0;
  decltype(Position::filled) filled_;
  decltype(Position::quirk) quirk_{};
};

// The walk area of a settled position on a still board. Most pushes change
// it only by the two cells they touch, and the least cell of a child's area
// then follows without a fill.
struct Area {
  Rows cells;
  void fill(const Board& b, const Position& p);
  // The least cell of the area in `q`, made from the position of this area
  // by pushing the box on `from` to `to` (a step further) from a cell of
  // the area; -1 when the push joined the area to another, and only a fill
  // of the whole board can tell.
  int leastafter(const Board& b, const Position& q, int from, int to) const;
  // The same for `q` made by pulling the box on `from` to `to`, a cell of
  // the area beside it, the player stepping on a step further: -1 when the
  // pull may have joined the area to another and `beyond` (the areas beyond
  // this one, kept for the pulls from its position) cannot tell.
  int leastafterpull(const Board& b, const Position& q, int from, int to,
                     Beyond* beyond = nullptr) const;
  // The player regions (the walk areas of the whole floor, as regioncount
  // counts them) of `q`, made from the position of this area, which has
  // `regions` of them, by the same pull: those beside the cell the box
  // left join, and the one the box now stands in may split. -1 when
  // `beyond` cannot tell which regions join, or the count is at its cap.
  int regionsafterpull(const Board& b, const Position& q, int from, int to, int regions,
                       Beyond& beyond) const;

 private:
  // The least cell of the area without `cell`.
  int leastbut(int cell) const;
};

// The walk areas of a position beyond the player's, each filled the first
// time a pull from the position joins it to the player's: the pulls of one
// position mostly join the same few.
struct Beyond {
  // Before the pulls of another position.
  void clear() { count_ = 0, ready_ = false; }
  // The least cell of the area beyond that holds `cell`, for `q` made by a
  // pull from `from` to `to`; -1 when too many are kept.
  int leastof(const Board& b, const Position& q, int from, int to, int cell);

 private:
  static constexpr int kMost = 4;
  std::array<Rows, kMost> areas_;
  std::array<int, kMost> least_{};
  int count_ = 0;
  bool ready_ = false;
  Rows open_;
};

}  // namespace solver
