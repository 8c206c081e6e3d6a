#pragma once
// Feature space for the backward search: a position is projected onto the
// boxes standing on start cells and the player regions the boxes cut the
// level into. The backward search can visit the cells of this space in
// turn (see CycleQueue in featuresearch.h), so that a crowded valley of
// look-alike positions gets no more of its effort than a cell that holds
// one position with a box more on the start. The features only order the
// search and never prune.
#include "solver/board.h"
#include "solver/featuresearch.h"
#include "solver/walkarea.h"

namespace solver {

class PullFeatures {
 public:
  PullFeatures(const Board& b, const Bits<kWords>& start) : b_(b), start_(start) {}
  Features of(const Position& p) const;
  // The same where the regions are known.
  Features of(const Position& p, uint8_t regions) const;
  // The features of `p`, made from a position with features `parent` by
  // a pull of the box on `from` to `to`: the regions are counted again
  // only where the pull may join or split them.
  Features of(const Position& p, const Features& parent, int from, int to) const;
  // The same, the regions mended from those of the position before the
  // pull where `area` (its walk area) and `beyond` tell how.
  Features of(const Position& p, const Features& parent, int from, int to, const Area& area,
              Beyond& beyond) const;

 private:
  const Board& b_;
  Bits<kWords> start_;
};

}  // namespace solver
