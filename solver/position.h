#pragma once
// The solver's compact board geometry and the changing part of a level:
// where the player and the boxes stand, which water is filled, which buttons
// are down, how many boxes went into holes.
#include <array>
#include <bit>
#include <cstdint>

#include "levelfile/board.h"

namespace solver {

// The board of 30 x 25 cells plus the cells the engine can still reach just
// left of and above it (its sight grid starts 10 pixels before the field),
// and a ring of cells that read as walls. A cell is (column + 2) + W (row + 2).
constexpr int W = levelfile::board::columns + 3, H = levelfile::board::rows + 3, kCells = W * H;
constexpr int kWords = (kCells + 63) / 64;
constexpr int kMaxQuirks = 64;
constexpr int kMaxWater = 500;

inline int cellat(int col, int row) { return (row + 2) * W + (col + 2); }
inline int colof(int cell) { return cell % W - 2; }
inline int rowof(int cell) { return cell / W - 2; }

// Directions in the engine's probing order: left, right, down, up.
constexpr int kStep[4] = {-1, 1, W, -W};
constexpr char kDigit[4] = {'4', '6', '2', '8'};

template <int Words>
struct Bits {
  std::array<uint64_t, Words> w{};
  bool test(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  void set(int i) { w[i >> 6] |= uint64_t{1} << (i & 63); }
  void clear(int i) { w[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  int count() const {
    int n = 0;
    for (auto x : w) n += std::popcount(x);
    return n;
  }
  // Calls f(i) for every set bit in increasing order.
  template <typename F>
  void each(F&& f) const {
    for (int k = 0; k < Words; ++k)
      for (uint64_t x = w[k]; x; x &= x - 1) f(k * 64 + std::countr_zero(x));
  }
};

struct Position {
  uint16_t player = 0;
  // False until the first direction key: the engine only then tests the
  // boxes that a level starts with on water or in a hole.
  bool settled = true;
  uint8_t holesfilled = 0;
  // Boxes gone into a hole still count on a box place lying there.
  uint8_t goneplaced = 0;
  uint64_t buttons = 0;          // door buttons first, then wall buttons
  Bits<kWords> boxes;            // by cell: active boxes not sunk
  Bits<(kMaxWater + 63) / 64> filled;  // by water index (one per water cell)
  std::array<uint8_t, kMaxQuirks> quirk{};  // sight-grid codes of the quirk cells
};

}  // namespace solver
