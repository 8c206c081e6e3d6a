#include "core/attemptsnapshots.h"

#include <algorithm>
#include <cstring>

namespace vardelo {

PlayFields PlayFields::of(const GameState& s) {
  PlayFields p;
  p.moves = s.moves, p.pushes = s.pushes, p.score = s.score;
  p.boxesplaced = s.boxesplaced, p.holesfilled = s.holesfilled;
  p.cellstate = s.cellstate, p.cellshown = s.cellshown;
  p.direction = s.direction;
  p.canmovedown = s.canmovedown, p.canmoveleft = s.canmoveleft;
  p.canmoveright = s.canmoveright, p.canmoveup = s.canmoveup;
  p.moved = s.moved, p.atwater = s.atwater;
  p.lastx = s.lastx, p.lasty = s.lasty;
  p.boxfreeleft = s.boxfreeleft, p.boxfreeright = s.boxfreeright;
  p.boxfreedown = s.boxfreedown, p.boxfreeup = s.boxfreeup;
  p.playersprite = s.playersprite, p.playerprevsprite = s.playerprevsprite;
  p.undobox = s.undobox, p.undohole = s.undohole, p.undowater = s.undowater;
  p.undoboxno = s.undoboxno, p.undoboxx = s.undoboxx, p.undoboxy = s.undoboxy;
  p.undoholebox = s.undoholebox, p.undowaterno = s.undowaterno;
  p.undoboxstate = s.undoboxstate;
  return p;
}

void PlayFields::putinto(GameState& s) const {
  s.moves = moves, s.pushes = pushes, s.score = score;
  s.boxesplaced = boxesplaced, s.holesfilled = holesfilled;
  s.cellstate = cellstate, s.cellshown = cellshown;
  s.direction = direction;
  s.canmovedown = canmovedown, s.canmoveleft = canmoveleft;
  s.canmoveright = canmoveright, s.canmoveup = canmoveup;
  s.moved = moved, s.atwater = atwater;
  s.lastx = lastx, s.lasty = lasty;
  s.boxfreeleft = boxfreeleft, s.boxfreeright = boxfreeright;
  s.boxfreedown = boxfreedown, s.boxfreeup = boxfreeup;
  s.playersprite = playersprite, s.playerprevsprite = playerprevsprite;
  s.undobox = undobox, s.undohole = undohole, s.undowater = undowater;
  s.undoboxno = undoboxno, s.undoboxx = undoboxx, s.undoboxy = undoboxy;
  s.undoholebox = undoholebox, s.undowaterno = undowaterno;
  s.undoboxstate = undoboxstate;
}

void AttemptSnapshots::start(const Level& level, const GameState& state) {
  ++generation_;
  snapshots_.clear();
  if (!start_) start_ = std::make_unique<SightMask>(), last_ = std::make_unique<SightMask>();
  *start_ = state.sightmap;
  *last_ = state.sightmap;
  lastknown_ = true;
  startcells_ = state.cellstate;
  started_ = true;
  keeping_ = true;
  recorded_ = state.playersprite;
  add(0, level, state);
}

void AttemptSnapshots::keep(const Level& level, const GameState& state) {
  const size_t length = state.moverecord.size();
  const PlayerSprite before = recorded_;
  recorded_ = state.playersprite;
  if (!keeping_ || !state.moved) return;
  while (!snapshots_.empty() && snapshots_.back().length >= length) popback();
  if (!snapshots_.empty() && length < snapshots_.back().length + kSpacing) return;
  add(length, level, state);
  snapshots_.back().play.playerprevsprite = before;
}

void AttemptSnapshots::dropafter(size_t length) {
  // The snapshot at length 0 is the level as loaded and always stays.
  while (snapshots_.size() > 1 && snapshots_.back().length > length) popback();
}

void AttemptSnapshots::popback() {
  snapshots_.pop_back();
  lastknown_ = false;
}

void AttemptSnapshots::gridof(size_t index, SightMask& grid) const {
  uint8_t* to = grid.data();
  std::memcpy(to, start_->data(), SightMask::bytes);
  for (size_t k = 1; k <= index; ++k) {
    const Snapshot& s = snapshots_[k];
    const uint8_t* bytes = s.bytes.data();
    for (size_t r = 0; r + 1 < s.runs.size(); r += 2) {
      std::memcpy(to + s.runs[r], bytes, s.runs[r + 1]);
      bytes += s.runs[r + 1];
    }
  }
}

void AttemptSnapshots::add(size_t length, const Level& level, const GameState& state) {
  Snapshot s;
  s.length = length;
  s.level = level;
  s.play = PlayFields::of(state);
  // The grid changes only where boxes moved, doors opened and walls blew
  // up: compared a word at a time, the differing stretches kept.
  if (!lastknown_ && !snapshots_.empty()) gridof(snapshots_.size() - 1, *last_);
  const uint8_t* now = state.sightmap.data();
  const uint8_t* was = snapshots_.empty() ? start_->data() : last_->data();
  constexpr size_t n = SightMask::bytes;
  size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      uint64_t a, b;
      std::memcpy(&a, now + i, 8);
      std::memcpy(&b, was + i, 8);
      if (a == b) {
        i += 8;
        continue;
      }
    }
    if (now[i] == was[i]) {
      ++i;
      continue;
    }
    const size_t from = i;
    while (i < n && now[i] != was[i]) ++i;
    s.runs.push_back(static_cast<uint32_t>(from));
    s.runs.push_back(static_cast<uint32_t>(i - from));
    s.bytes.insert(s.bytes.end(), now + from, now + i);
  }
  snapshots_.push_back(std::move(s));
  *last_ = state.sightmap;
  lastknown_ = true;
}

size_t AttemptSnapshots::restore(size_t length, Level& level, GameState& state) {
  if (snapshots_.empty()) return kNone;
  auto after = std::upper_bound(snapshots_.begin(), snapshots_.end(), length,
                                [](size_t l, const Snapshot& s) { return l < s.length; });
  if (after == snapshots_.begin()) return kNone;
  const Snapshot& s = *(after - 1);
  // The explosion frames run on the clock, not on the keys: a button still
  // pressed keeps its frame, the others have none.
  Table<uint8_t, Level::maxwbuttons> timers = level.wbuttontimer;
  level = s.level;
  for (size_t j = 0; j < timers.size(); ++j)
    level.wbuttontimer[j] = level.wbuttondown[j] ? timers[j] : uint8_t{255};
  s.play.putinto(state);
  const size_t index = static_cast<size_t>(after - snapshots_.begin()) - 1;
  gridof(index, state.sightmap);
  keeping_ = true;
  recorded_ = state.playersprite;
  return s.length;
}

size_t AttemptSnapshots::memory() const {
  size_t total = sizeof(*this) + (start_ ? 2 * sizeof(SightMask) : 0);
  for (const Snapshot& s : snapshots_)
    total += sizeof(Snapshot) + s.runs.capacity() * sizeof(uint32_t) + s.bytes.capacity();
  return total;
}

}  // namespace vardelo
