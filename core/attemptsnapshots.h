#pragma once
// Snapshots of an attempt at a level, so that taking steps back costs about
// as much as a step: the state is put back as it was at the latest kept
// snapshot before the wanted step, and only the few steps after it are
// played again. A snapshot is kept every kSpacing characters of the move
// record or a little more; of the per-pixel grid each keeps only the runs
// where it differs from the grid of the snapshot before it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/state.h"

namespace vardelo {

// What the key handler changes in the state of play. The running totals,
// the clock, the animation frames and everything of the player or the
// session stay outside: a step taken back leaves them to the caller.
struct PlayFields {
  int32_t moves = 0, pushes = 0, score = 0;
  uint8_t boxesplaced = 0, holesfilled = 0;
  std::array<uint8_t, kCells> cellstate{}, cellshown{};
  uint8_t direction = 2;
  bool canmovedown = true, canmoveleft = true, canmoveright = true, canmoveup = true;
  bool moved = false, atwater = false;
  int16_t lastx = 0, lasty = 0;
  Table<bool, Level::maxboxes> boxfreeleft{}, boxfreeright{}, boxfreedown{}, boxfreeup{};
  PlayerSprite playersprite = PlayerSprite::down, playerprevsprite = PlayerSprite::down;
  bool undobox = false, undohole = false, undowater = false;
  int16_t undoboxno = 0, undoboxx = 0, undoboxy = 0, undoholebox = 0, undowaterno = 0;
  uint8_t undoboxstate = 0;

  static PlayFields of(const GameState& s);
  bool operator==(const PlayFields&) const = default;
  void putinto(GameState& s) const;
};

class AttemptSnapshots {
 public:
  static constexpr size_t kSpacing = 24;

  // The level just loaded, before its first key: every earlier snapshot
  // goes, and this one is kept at record length 0.
  void start(const Level& level, const GameState& state);
  // After a key press that made the record longer: a step is kept when it
  // lies at least the spacing after the last kept one (any kept at its
  // length or later goes first). Only steps: what the last evaluation of a
  // step left (the direction, where the piece could go) is then the
  // step's own, and the facing before it is the one the record gives, not
  // a refused step's turn in between.
  void keep(const Level& level, const GameState& state);
  // The steps after `length` were taken back: their snapshots go.
  void dropafter(size_t length);
  // The state no longer is what playing its record would make of the level
  // (the Undo button's own step): nothing more is kept until the next
  // restore or start.
  void pause() { keeping_ = false; }
  bool keeping() const { return keeping_; }

  // Puts back the latest snapshot kept at or before record length `length`
  // into `level` and `state` (the fields a key press changes, the grid, the
  // level's tables) and returns its length; kNone when there is none. The
  // explosions of wall buttons that were not yet pressed then are over.
  static constexpr size_t kNone = static_cast<size_t>(-1);
  size_t restore(size_t length, Level& level, GameState& state);

  // Whether the cell was drawn when the level was loaded (before its texts).
  bool drawnatstart(int cell) const { return started_ && startcells_[static_cast<size_t>(cell)] == visibility::drawn; }
  // Counts a load: keys that load another level keep nothing of the old one.
  uint32_t generation() const { return generation_; }
  size_t count() const { return snapshots_.size(); }
  size_t memory() const;

 private:
  struct Snapshot {
    size_t length = 0;
    Level level;
    PlayFields play;
    // Where the grid differs from the one of the snapshot before: offsets
    // and lengths of the runs, and their bytes one after the other.
    std::vector<uint32_t> runs;
    std::vector<uint8_t> bytes;
  };
  void add(size_t length, const Level& level, const GameState& state);
  void popback();
  // The grid of snapshot `index`: the loaded level's with the runs of every
  // snapshot up to it.
  void gridof(size_t index, SightMask& grid) const;

  std::vector<Snapshot> snapshots_;
  // The grids, made at the first level: none while no level was played.
  std::unique_ptr<SightMask> start_;
  std::unique_ptr<SightMask> last_;  // the grid of the last snapshot
  bool lastknown_ = false;  // false: to be made from the runs again
  std::array<uint8_t, kCells> startcells_{};
  PlayerSprite recorded_ = PlayerSprite::down;  // the facing after the last recorded key
  bool started_ = false;
  bool keeping_ = false;
  uint32_t generation_ = 0;
};

}  // namespace vardelo
