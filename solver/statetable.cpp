#include "solver/statetable.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include <unistd.h>

#include "solver/search.h"

namespace solver {

size_t machinememory() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  return pages > 0 && size > 0 ? static_cast<size_t>(pages) * static_cast<size_t>(size) : 0;
}

namespace {

bool needscounters(const Board& b) {
  if (!b.start.settled) return true;
  for (int c = 0; c < kCells; ++c)
    if (b.hole[c]) return true;
  return false;
}

int lengthof(const Board& b, size_t boxcells, bool counters) {
  const int buttonbytes = (b.doorbuttons + b.wallbuttons + 7) / 8;
  const size_t bits = boxcells + b.watercells.size();
  return 2 + (counters ? 3 : 0) + buttonbytes + static_cast<int>(b.quirkcells.size()) +
         static_cast<int>((bits + 7) / 8);
}

}  // namespace

Budget::Budget(Budget& pool, size_t reserve) : left(0), least(0), pool_(&pool) {
  std::lock_guard lock(pool.mutex_);
  // A reserve never promises more than the pool has left beside the others.
  reserve_ = std::clamp<int64_t>(static_cast<int64_t>(reserve), 0,
                                 pool.left.load() - pool.kept_.load());
  pool.kept_ += reserve_;
}

bool Budget::take(int64_t n) {
  if (pool_) {
    Budget& pool = *pool_;
    std::lock_guard lock(pool.mutex_);
    // What the share takes comes first from its own reserve; what the other
    // shares keep stays untouched.
    const int64_t fromown = std::clamp<int64_t>(reserve_ - taken_, 0, n);
    const int64_t after = pool.left.fetch_sub(n) - n;
    if (after < pool.kept_.load() - fromown) {
      pool.left.fetch_add(n);
      return false;
    }
    pool.kept_ -= fromown;
    taken_ += n;
    pool.note(after);
    return true;
  }
  std::unique_lock lock(mutex_, std::defer_lock);
  if (kept_.load(std::memory_order_relaxed) > 0) lock.lock();
  const int64_t after = left.fetch_sub(n) - n;
  if (after < kept_.load(std::memory_order_relaxed)) {
    left.fetch_add(n);
    return false;
  }
  note(after);
  return true;
}

void Budget::giveback(int64_t n) {
  if (pool_) {
    Budget& pool = *pool_;
    std::lock_guard lock(pool.mutex_);
    const int64_t ownbefore = std::max<int64_t>(0, reserve_ - taken_);
    taken_ -= n;
    pool.kept_ += std::max<int64_t>(0, reserve_ - taken_) - ownbefore;
    pool.left += n;
    return;
  }
  left.fetch_add(n);
}

int64_t Budget::room() {
  if (!pool_) return left.load() - kept_.load();
  std::lock_guard lock(pool_->mutex_);
  return pool_->left.load() - pool_->kept_.load() + std::max<int64_t>(0, reserve_ - taken_);
}

void Budget::release() {
  if (!pool_) return;
  std::lock_guard lock(pool_->mutex_);
  pool_->kept_ -= std::max<int64_t>(0, reserve_ - taken_);
  reserve_ = 0;
}

StateTable::StateTable(const Board& board, size_t capacity, Budget& budget, size_t extra)
    : board_(board), capacity_(capacity), budget_(budget), extra_(extra) {
  boxbit_.fill(-1);
  boxcells_ = board.boxcells;
  for (size_t i = 0; i < boxcells_.size(); ++i) boxbit_[boxcells_[i]] = static_cast<int16_t>(i);
  counters_ = needscounters(board);
  buttonbytes_ = (board.doorbuttons + board.wallbuttons + 7) / 8;
  quirksat_ = 2 + (counters_ ? 3 : 0) + buttonbytes_;
  bitsat_ = quirksat_ + static_cast<int>(board.quirkcells.size());
  length_ = lengthof(board, boxcells_.size(), counters_);
  scratch_.resize(length_);
  tagbits_ = std::clamp(32 - static_cast<int>(std::bit_width(capacity_ + 1)), 0, 8);
  idmask_ = 0xFFFFFFFFu >> tagbits_;
  // Reserved once: untouched, the reserve costs no memory, and the keys
  // never move. A reserve the machine cannot give leaves no room at all.
  try {
    keys_.reserve(capacity_ * length_);
  } catch (const std::bad_alloc&) {
    capacity_ = 0;
    return;
  }
  const size_t slots = std::min<size_t>(size_t{1} << 12, std::bit_ceil(2 * capacity_ + 2));
  if (charge(slots * sizeof(uint32_t))) slots_.assign(slots, 0);
  else capacity_ = 0;
}

bool StateTable::charge(size_t n) {
  const auto want = static_cast<int64_t>(n);
  if (held_ < want) {
    constexpr int64_t kChunk = int64_t{1} << 20;
    const int64_t chunk = std::max(want - held_, std::min(kChunk, want + kChunk / 16));
    if (budget_.take(chunk)) {
      held_ += chunk, taken_ += chunk;
    } else {
      // Near the end of the budget: take just what is needed, if it is there.
      const int64_t need = want - held_;
      if (!budget_.take(need)) return false;
      held_ += need, taken_ += need;
    }
  }
  held_ -= want;
  return true;
}

int StateTable::keybytes(const Board& board) {
  return lengthof(board, board.boxcells.size(), needscounters(board));
}

size_t StateTable::capacityfor(const Board& board, size_t bytes, size_t extra) {
  // The index, three quarters full at the most, takes 4/3 slots a position
  // at the least: the positions that the bytes could hold if every one
  // cost that little. The budget stops the table well before, whatever the
  // index takes as it doubles.
  // No more than the machine has: its buffers are reserved in one piece.
  const size_t each = static_cast<size_t>(keybytes(board)) + extra + 4 * sizeof(uint32_t) / 3;
  const size_t machine = machinememory();
  return (machine > 0 ? std::min(bytes, machine) : bytes) / each;
}

// Layout: player (2 bytes); then, on levels with holes or boxes that start
// on water or in a hole, whether the first key was pressed, holes filled,
// gone boxes on places; the buttons, the codes of the mixed cells, then one
// bit per box cell and per water cell.
void StateTable::pack(const Position& p, uint8_t* out) const {
  std::memset(out, 0, length_);
  out[0] = static_cast<uint8_t>(p.player), out[1] = static_cast<uint8_t>(p.player >> 8);
  if (counters_) out[2] = p.settled, out[3] = p.holesfilled, out[4] = p.goneplaced;
  uint8_t* buttons = out + quirksat_ - buttonbytes_;
  for (int i = 0; i < buttonbytes_; ++i) buttons[i] = static_cast<uint8_t>(p.buttons >> (8 * i));
  for (size_t i = 0; i < board_.quirkcells.size(); ++i) out[quirksat_ + i] = p.quirk[i];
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
  if (counters_) p.settled = in[2] != 0, p.holesfilled = in[3], p.goneplaced = in[4];
  const uint8_t* buttons = in + quirksat_ - buttonbytes_;
  for (int i = 0; i < buttonbytes_; ++i) p.buttons |= uint64_t{buttons[i]} << (8 * i);
  for (size_t i = 0; i < board_.quirkcells.size(); ++i) p.quirk[i] = in[quirksat_ + i];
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

bool StateTable::grow() {
  // The old index stays while the new one is built: both count.
  if (!charge(slots_.size() * 2 * sizeof(uint32_t))) return false;
  std::vector<uint32_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  for (uint32_t slot : old)
    if (slot != 0) place(hash(&keys_[size_t{(slot & idmask_) - 1} * length_]), slot);
  const size_t freed = old.size() * sizeof(uint32_t);
  old = {};
  held_ += static_cast<int64_t>(freed);
  return true;
}

void StateTable::keeponly(const std::vector<uint64_t>& keep) {
  size_t n = 0;
  for (size_t id = 0; id < count_; ++id) {
    if (!((keep[id >> 6] >> (id & 63)) & 1)) continue;
    if (n != id) std::memmove(&keys_[n * length_], &keys_[id * length_], length_);
    ++n;
  }
  held_ += static_cast<int64_t>((count_ - n) * (length_ + extra_));
  count_ = n;
  keys_.resize(n * length_);
  std::fill(slots_.begin(), slots_.end(), 0);
  for (size_t id = 0; id < n; ++id) {
    const uint64_t h = hash(&keys_[id * length_]);
    place(h, static_cast<uint32_t>(id + 1) | tagof(h));
  }
}

void StateTable::place(uint64_t hash, uint32_t slot) {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = slot;
}

std::pair<uint32_t, bool> StateTable::insert(const Position& p) {
  pack(p, scratch_.data());
  return insertkey(scratch_.data());
}

std::pair<uint32_t, bool> StateTable::insertkey(const uint8_t* key) {
  if (slots_.empty()) return {kFull, false};
  // Up to three quarters full: the tags keep the probes from comparing
  // keys, and a probe's run seldom leaves its cache line.
  if ((count_ + 1) * 4 > slots_.size() * 3 && !grow()) return {kFull, false};
  const size_t mask = slots_.size() - 1;
  const uint64_t h = hash(key);
  const uint32_t tag = tagof(h);
  size_t i = h & mask;
  for (; slots_[i] != 0; i = (i + 1) & mask) {
    if ((slots_[i] & ~idmask_) != tag) continue;
    const uint32_t id = (slots_[i] & idmask_) - 1;
    if (std::memcmp(&keys_[size_t{id} * length_], key, length_) == 0) return {id, false};
  }
  if (count_ >= capacity_ || !charge(length_ + extra_)) return {kFull, false};
  const uint32_t id = static_cast<uint32_t>(count_++);
  keys_.insert(keys_.end(), key, key + length_);
  slots_[i] = (id + 1) | tag;
  return {id, true};
}

}  // namespace solver
