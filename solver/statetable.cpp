#include "solver/statetable.h"

#include <cstring>

namespace solver {
namespace {

class BitWriter {
 public:
  explicit BitWriter(uint8_t* out) : out_(out) {}
  void put(uint64_t value, int bits) {
    for (int i = 0; i < bits; ++i, ++pos_)
      if ((value >> i) & 1) out_[pos_ >> 3] |= static_cast<uint8_t>(1u << (pos_ & 7));
  }
  void bit(bool b) {
    if (b) out_[pos_ >> 3] |= static_cast<uint8_t>(1u << (pos_ & 7));
    ++pos_;
  }

 private:
  uint8_t* out_;
  size_t pos_ = 0;
};

class BitReader {
 public:
  explicit BitReader(const uint8_t* in) : in_(in) {}
  uint64_t get(int bits) {
    uint64_t v = 0;
    for (int i = 0; i < bits; ++i, ++pos_) v |= uint64_t{(in_[pos_ >> 3] >> (pos_ & 7)) & 1u} << i;
    return v;
  }
  bool bit() { return get(1) != 0; }

 private:
  const uint8_t* in_;
  size_t pos_ = 0;
};

}  // namespace

StateTable::StateTable(const Board& board) : board_(board) {
  for (int c = 0; c < kCells; ++c)
    if (!board.blocksbox[c]) boxcells_.push_back(c);
  const size_t bits = 16 + 1 + 8 + 8 + board.doorbuttons + board.wallbuttons + boxcells_.size() +
                      board.watercells.size() + 8 * board.quirkcells.size();
  length_ = static_cast<int>((bits + 7) / 8);
  scratch_.resize(length_);
  slots_.assign(1 << 16, 0);
}

void StateTable::pack(const Position& p, uint8_t* out) const {
  std::memset(out, 0, length_);
  BitWriter w(out);
  w.put(p.player, 16);
  w.bit(p.settled);
  w.put(p.holesfilled, 8);
  w.put(p.goneplaced, 8);
  w.put(p.buttons, board_.doorbuttons + board_.wallbuttons);
  for (int c : boxcells_) w.bit(p.boxes.test(c));
  for (size_t i = 0; i < board_.watercells.size(); ++i) w.bit(p.filled.test(static_cast<int>(i)));
  for (size_t i = 0; i < board_.quirkcells.size(); ++i) w.put(p.quirk[i], 8);
}

Position StateTable::at(uint32_t id) const {
  BitReader r(&keys_[size_t{id} * length_]);
  Position p;
  p.player = static_cast<uint16_t>(r.get(16));
  p.settled = r.bit();
  p.holesfilled = static_cast<uint8_t>(r.get(8));
  p.goneplaced = static_cast<uint8_t>(r.get(8));
  p.buttons = r.get(board_.doorbuttons + board_.wallbuttons);
  for (int c : boxcells_)
    if (r.bit()) p.boxes.set(c);
  for (size_t i = 0; i < board_.watercells.size(); ++i)
    if (r.bit()) p.filled.set(static_cast<int>(i));
  for (size_t i = 0; i < board_.quirkcells.size(); ++i) p.quirk[i] = static_cast<uint8_t>(r.get(8));
  return p;
}

uint64_t StateTable::hash(const uint8_t* key) const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < length_; ++i) {
    h ^= key[i];
    h *= 0x100000001B3ull;
    h ^= h >> 29;
  }
  return h;
}

void StateTable::grow() {
  std::vector<uint32_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  const size_t mask = slots_.size() - 1;
  for (uint32_t slot : old) {
    if (slot == 0) continue;
    size_t i = hash(&keys_[size_t{slot - 1} * length_]) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

std::pair<uint32_t, bool> StateTable::insert(const Position& p) {
  if ((count_ + 1) * 2 > slots_.size()) grow();
  uint8_t* key = scratch_.data();
  pack(p, key);
  const size_t mask = slots_.size() - 1;
  size_t i = hash(key) & mask;
  while (slots_[i] != 0) {
    const uint32_t id = slots_[i] - 1;
    if (std::memcmp(&keys_[size_t{id} * length_], key, length_) == 0) return {id, false};
    i = (i + 1) & mask;
  }
  const uint32_t id = static_cast<uint32_t>(count_++);
  keys_.insert(keys_.end(), key, key + length_);
  slots_[i] = id + 1;
  return {id, true};
}

}  // namespace solver
