#pragma once
// Corral deadlocks. An area the player cannot reach, fenced by boxes, must
// be opened by pushing its fence boxes, and those boxes must then reach
// places. Take the fence boxes alone, every other box gone: whatever a
// solution of the whole level does, its pushes of these boxes are pushes
// of the smaller level too (a box gone never stands in the way of a push
// or of a walk), and they end with each of these boxes on a place. So when
// a small search of the fence boxes alone finds no way to bring all of
// them onto places, the position is lost.
//
// The verdicts are remembered by the fence boxes' cells and the least cell
// the player reaches among them alone, and so are the positions of a search
// that found no way: each of them is lost in the same way, wherever the
// other boxes stand.
//
// It holds where nothing but the boxes ever changes (`Board::still`): a box
// taken away could otherwise have filled water, held a button down or
// stood on a teleport.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "solver/board.h"
#include "solver/deadlock.h"

namespace solver {

class CorralDeadlocks {
 public:
  // The most fence boxes a search takes; a larger fence is not judged.
  static constexpr int kMostBoxes = 12;
  // The most positions one search of the fence boxes stores before it
  // gives up (which proves nothing).
  static constexpr int kMostPositions = 64;
  // The bytes it needs for a search and for each verdict remembered.
  static constexpr size_t kVerdictBytes = 96;

  // Remembers verdicts in up to `bytes` (a search's own room aside).
  CorralDeadlocks(const Board& b, size_t bytes);

  // True when the boxes fencing some area of `p` that the player, who
  // reaches the cells of `reach`, cannot enter can never all reach places.
  bool lost(const Position& p, const Rows& reach);

  // The bytes of one search's positions, kept once for good.
  static size_t searchbytes();

  // Searches of fence boxes made, and those that found no way.
  uint64_t searches() const { return searches_; }
  uint64_t deadends() const { return deadends_; }

 private:
  // Boxes by cell, in increasing order, padded with kFar; then the least
  // cell the player reaches.
  struct Key {
    std::array<uint16_t, kMostBoxes + 1> cell;
    bool operator==(const Key& o) const { return cell == o.cell; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  Key keyof(const Bits<kWords>& boxes, int least) const;
  // Whether the boxes of `boxes` alone can all reach places from the
  // player on `player`; the verdict is remembered.
  bool cleared(const Bits<kWords>& boxes, int player);
  // The player's walk among the boxes of `q` alone.
  Rows walk(const Position& q) const;
  // A push of the box just moved to `to` left it or a box beside it frozen
  // off a place, or it stands on a dead cell.
  bool stuck(const Position& q, int to);
  // Pushes at least still needed: each box to its nearest place.
  uint32_t estimate(const Position& q) const;

  const Board& b_;
  size_t mostverdicts_;
  std::vector<uint16_t> nearest_;  // pushes from each cell to the nearest place
  std::unordered_map<Key, bool, KeyHash> verdicts_;
  Freeze freeze_;
  // One search's positions with the player's walk in each, and its open
  // list (the estimate, the index).
  std::vector<Position> positions_;
  std::vector<Rows> walks_;
  std::vector<Key> keys_;
  std::unordered_set<Key, KeyHash> seen_;
  std::vector<std::pair<uint32_t, uint32_t>> open_;
  uint64_t searches_ = 0, deadends_ = 0;
};

}  // namespace solver
