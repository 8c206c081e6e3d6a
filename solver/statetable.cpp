#include "solver/statetable.h"

#include <bit>
#include <cstring>

namespace solver {
StateTable::StateTable(const Board& board) : board_(board) {
  boxbit_.fill(-1);
  for (int c = 0; c < kCells; ++c)
    if (!board.blocksbox[c]) {
      boxbit_[c] = static_cast<int16_t>(boxcells_.size());
      boxcells_.push_back(c);
    }
  buttonbytes_ = (board.doorbuttons + board.wallbuttons + 7) / 8;
  bitsat_ = 5 + buttonbytes_ + static_cast<int>(board.quirkcells.size());
  const size_t bits = boxcells_.size() + board.watercells.size();
  length_ = bitsat_ + static_cast<int>((bits + 7) / 8);
  scratch_.resize(length_);
  slots_.assign(1 << 16, 0);
}

// Layout: player (2 bytes), settled, holes filled, gone boxes on places, the
// buttons, the quirk codes, then one bit per box cell and per water cell.
void StateTable::pack(const Position& p, uint8_t* out) const {
  std::memset(out, 0, length_);
  out[0] = static_cast<uint8_t>(p.player), out[1] = static_cast<uint8_t>(p.player >> 8);
  out[2] = p.settled, out[3] = p.holesfilled, out[4] = p.goneplaced;
  for (int i = 0; i < buttonbytes_; ++i) out[5 + i] = static_cast<uint8_t>(p.buttons >> (8 * i));
  for (size_t i = 0; i < board_.quirkcells.size(); ++i) out[5 + buttonbytes_ + i] = p.quirk[i];
  uint8_t* bits = out + bitsat_;
  p.boxes.each([&](int cell) {
    const int i = boxbit_[cell];
    bits[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
  });
  const int water = static_cast<int>(boxcells_.size());
  p.filled.each([&](int w) {
    const int i = water + w;
    bits[i >> 3] |= static_cast<uint8_t>(1u << (i & 7));
  });
}

Position StateTable::at(uint32_t id) const {
  const uint8_t* in = &keys_[size_t{id} * length_];
  Position p;
  p.player = static_cast<uint16_t>(in[0] | in[1] << 8);
  p.settled = in[2] != 0, p.holesfilled = in[3], p.goneplaced = in[4];
  for (int i = 0; i < buttonbytes_; ++i) p.buttons |= uint64_t{in[5 + i]} << (8 * i);
  for (size_t i = 0; i < board_.quirkcells.size(); ++i) p.quirk[i] = in[5 + buttonbytes_ + i];
  const int water = static_cast<int>(boxcells_.size());
  for (int k = bitsat_; k < length_; ++k)
    for (unsigned byte = in[k]; byte; byte &= byte - 1) {
      const int i = (k - bitsat_) * 8 + std::countr_zero(byte);
      if (i < water) p.boxes.set(boxcells_[i]);
      else p.filled.set(i - water);
    }
  return p;
}

uint64_t StateTable::hash(const uint8_t* key) const {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  int i = 0;
  for (; i + 8 <= length_; i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, key + i, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  for (; i < length_; ++i) h = (h ^ key[i]) * 0x94D049BB133111EBull;
  // The index takes the low bits: mix the high ones down.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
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
