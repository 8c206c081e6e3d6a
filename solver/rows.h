#pragma once
// The board's cells as rows of bits, one word a row (a row is W = 33 cells),
// for fills that spread along a whole row at a time: a fill takes one pass
// over the rows downwards and one upwards for each turn its paths take
// between going down and going up, in place of a step per cell.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "solver/position.h"

namespace solver {

constexpr uint64_t kRowBits = (uint64_t{1} << W) - 1;

struct Rows {
  std::array<uint64_t, H> row{};

  bool test(int cell) const { return (row[cell / W] >> (cell % W)) & 1; }
  void set(int cell) { row[cell / W] |= uint64_t{1} << (cell % W); }
  bool empty() const {
    for (uint64_t r : row)
      if (r) return false;
    return true;
  }
  // The least cell set; kCells when none is.
  int least() const {
    for (int r = 0; r < H; ++r)
      if (row[r]) return r * W + std::countr_zero(row[r]);
    return kCells;
  }
  int count() const {
    int n = 0;
    for (uint64_t r : row) n += std::popcount(r);
    return n;
  }
};

// The cells of a bit set by cell number, row by row.
inline Rows rowsof(const Bits<kWords>& bits) {
  Rows out;
  for (int r = 0; r < H; ++r) {
    const int at = r * W, k = at >> 6, shift = at & 63;
    uint64_t v = bits.w[k] >> shift;
    if (shift + W > 64) v |= bits.w[k + 1] << (64 - shift);
    out.row[r] = v & kRowBits;
  }
  return out;
}

// The cells of `open` joined to the cells of `seeds` (a part of `open`)
// along each row: the whole runs of open cells that hold a seed.
inline uint64_t spreadrow(uint64_t seeds, uint64_t open) {
  // Upwards: adding a run's seeds to it clears the run from its lowest seed
  // on (the carry runs out just past it), and leaves the seeds above that.
  uint64_t g = (open & ~(open + seeds)) | seeds;
  // Downwards: the gaps close in doubling steps (a run is at most W long).
  uint64_t p = open;
  g |= p & (g >> 1), p &= p >> 1;
  g |= p & (g >> 2), p &= p >> 2;
  g |= p & (g >> 4), p &= p >> 4;
  g |= p & (g >> 8), p &= p >> 8;
  g |= p & (g >> 16), p &= p >> 16;
  g |= p & (g >> 32);
  return g;
}

// The cells of `open` that a walk from `seed` reaches by steps between
// cells side by side; the seed itself is reached whether open or not. Only
// the rows from `top` to `bottom` hold open cells.
inline Rows spread(const Rows& open, int seed, int top = 0, int bottom = H - 1) {
  Rows reach;
  const int sr = seed / W;
  const uint64_t seedbit = uint64_t{1} << (seed % W);
  const uint64_t seedopen = open.row[sr] | seedbit;
  reach.row[sr] = spreadrow(seedbit, seedopen);
  // One row from its neighbours above and below; true when it grew.
  auto grow = [&](int r) {
    const uint64_t o = r == sr ? seedopen : open.row[r];
    const uint64_t above = r > 0 ? reach.row[r - 1] : 0, below = r + 1 < H ? reach.row[r + 1] : 0;
    const uint64_t seeds = reach.row[r] | (o & (above | below));
    if (seeds == reach.row[r]) return false;
    reach.row[r] = spreadrow(seeds, o);
    return true;
  };
  // Passes down and up in turn, each over the rows that may grow: those
  // beside a row that grew since they were last passed. A pass starts
  // beside the rows the last one changed, and ends at the first row beyond
  // them that does not grow. The seed's row counts as changed for both of
  // the first two passes.
  int lo = sr, hi = sr;  // the rows the last pass changed
  for (bool down = true, first = true;; down = !down, first = false) {
    int changedlo = H, changedhi = -1;
    if (down) {
      for (int r = lo + 1; r <= bottom; ++r) {
        if (grow(r)) changedlo = std::min(changedlo, r), changedhi = r;
        else if (r > hi) break;
      }
    } else {
      for (int r = hi - 1; r >= top; --r) {
        if (grow(r)) changedhi = std::max(changedhi, r), changedlo = r;
        else if (r < lo) break;
      }
    }
    if (first) changedlo = std::min(changedlo, sr), changedhi = std::max(changedhi, sr);
    else if (changedhi < 0) break;
    lo = changedlo, hi = changedhi;
  }
  return reach;
}

}  // namespace solver
