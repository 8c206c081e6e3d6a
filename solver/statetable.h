#pragma once
// The positions the search has met, each packed into a few bytes of fixed
// length, with an open-addressing index that finds a position's number.
#include <cstdint>
#include <vector>

#include "solver/board.h"

namespace solver {

class StateTable {
 public:
  explicit StateTable(const Board& board);

  // The number of the position, adding it when it is new.
  std::pair<uint32_t, bool> insert(const Position& p);
  Position at(uint32_t id) const;
  size_t size() const { return count_; }
  size_t bytes() const { return keys_.capacity() + slots_.capacity() * sizeof(uint32_t); }
  int keybytes() const { return length_; }

 private:
  void pack(const Position& p, uint8_t* out) const;
  uint64_t hash(const uint8_t* key) const;
  void grow();

  const Board& board_;
  std::vector<int> boxcells_;  // the cells a box can ever stand on
  std::array<int16_t, kCells> boxbit_{};
  int buttonbytes_ = 0, bitsat_ = 0;
  int length_ = 0;
  std::vector<uint8_t> keys_;
  std::vector<uint32_t> slots_;  // 0 empty, else number + 1
  size_t count_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace solver
