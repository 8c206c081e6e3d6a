#pragma once
// The positions a search has met, each packed into a few bytes of fixed
// length (a bit per cell a box can ever reach, the player's cell and the few
// bytes of buttons, water, holes and mixed cells the level needs), with an
// open-addressing index that finds a position's number. The table holds at
// most the number of positions it was made for and never moves what it holds.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "solver/board.h"

namespace solver {

// Bytes that the tables of several searches share. Each table takes what
// it needs in chunks of its own, so the shared count is seldom touched, and
// what it took goes back only once its memory is freed.
//
// A budget may also be one thread's share of another (its pool): what it
// takes comes from the pool, and the pool keeps `reserve` bytes for it that
// no other share may take, so that the search it favours always finds that
// much room, however much the searches beside it want.
struct Budget {
  explicit Budget(size_t bytes) : left(static_cast<int64_t>(bytes)), least(left.load()) {}
  Budget(Budget& pool, size_t reserve);
  Budget(const Budget&) = delete;
  Budget& operator=(const Budget&) = delete;
  // Takes `n` bytes; false, taking nothing, when fewer are left (for a
  // share: fewer than the pool keeps for the other shares).
  bool take(int64_t n);
  void giveback(int64_t n);
  // A share's reserve is no longer kept for it: the others may take it.
  void release();
  // The bytes it could take now.
  int64_t room();
  std::atomic<int64_t> left;
  std::atomic<int64_t> least;  // the fewest bytes ever left

 private:
  void note(int64_t after) {
    for (int64_t seen = least.load(); after < seen && !least.compare_exchange_weak(seen, after);) {
    }
  }
  Budget* pool_ = nullptr;
  // A share's reserve in its pool and the bytes it took from it, both
  // guarded by the pool's mutex.
  int64_t reserve_ = 0, taken_ = 0;
  std::atomic<int64_t> kept_{0};  // a pool's bytes kept for shares that have not taken them yet
  std::mutex mutex_;              // a pool's, once it has shares
};

class StateTable {
 public:
  static constexpr uint32_t kFull = 0xFFFFFFFFu;

  // `capacity` bounds the positions for good (their room is reserved, not
  // taken); every position also takes its bytes and `extra` more from
  // `budget`, and so does the index as it grows.
  StateTable(const Board& board, size_t capacity, Budget& budget, size_t extra);

  // The number of the position, adding it when it is new; kFull when it is
  // new and the table holds all it may.
  std::pair<uint32_t, bool> insert(const Position& p);
  Position at(uint32_t id) const;
  // For a search that makes its children's keys from the key of the
  // position it expands: a stored key (keybytes() long), the bit that a box
  // on `cell` sets in a key (a cell a box can stand on), the player's cell
  // put into a key, and insert() for a key made so.
  const uint8_t* key(uint32_t id) const { return &keys_[size_t{id} * length_]; }
  int boxbit(int cell) const { return bitsat_ * 8 + boxbit_[cell]; }
  static void setplayer(uint8_t* key, int cell) {
    key[0] = static_cast<uint8_t>(cell), key[1] = static_cast<uint8_t>(cell >> 8);
  }
  std::pair<uint32_t, bool> insertkey(const uint8_t* key);
  size_t size() const { return count_; }
  size_t capacity() const { return capacity_; }
  // What the table takes now: the keys and the index.
  size_t bytes() const { return keys_.size() + slots_.size() * sizeof(uint32_t); }
  int keybytes() const { return length_; }
  // What the table took from the budget: to be given back once it is gone.
  int64_t taken() const { return taken_; }
  // Takes `n` bytes from the budget for its user; false when none are left.
  bool charge(size_t n);
  // Keeps only the positions whose bit is set in `keep` (bit id % 64 of
  // word id / 64), numbered anew in the order they had; the room of the
  // others stays with the table, for the positions to come.
  void keeponly(const std::vector<uint64_t>& keep);

  // The bytes a table for `board` takes per position at the most, index
  // included, and the positions that `bytes` can hold besides `extra` bytes
  // a position that its user keeps beside each one.
  static int keybytes(const Board& board);
  static size_t capacityfor(const Board& board, size_t bytes, size_t extra);

 private:
  void pack(const Position& p, uint8_t* out) const;
  uint64_t hash(const uint8_t* key) const;
  uint32_t tagof(uint64_t hash) const {
    return tagbits_ ? static_cast<uint32_t>(hash >> (64 - tagbits_)) << (32 - tagbits_) : 0;
  }
  bool grow();
  // Puts `slot` in the first free slot from where `hash` points.
  void place(uint64_t hash, uint32_t slot);

  const Board& board_;
  std::vector<int> boxcells_;  // the cells a box can ever stand on
  std::array<int16_t, kCells> boxbit_{};
  bool counters_ = false;      // the holes and the first key need their bytes
  int buttonbytes_ = 0, quirksat_ = 0, bitsat_ = 0;
  int length_ = 0;
  size_t capacity_ = 0;
  std::vector<uint8_t> keys_;
  // 0 empty, else number + 1, with the top `tagbits_` bits (those that no
  // number needs) holding bits of the key's hash, so that a probe compares
  // the keys themselves only where the tags agree.
  std::vector<uint32_t> slots_;
  int tagbits_ = 0;
  uint32_t idmask_ = 0xFFFFFFFFu;
  size_t count_ = 0;
  std::vector<uint8_t> scratch_;
  Budget& budget_;
  size_t extra_ = 0;
  int64_t taken_ = 0, held_ = 0;  // taken from the budget, and of that not used yet
};

}  // namespace solver
