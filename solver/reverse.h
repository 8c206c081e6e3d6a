#pragma once
// The backward search: from the level solved (a box on every place, the
// player in an area from which an exit can be reached) the player pulls
// boxes, stepping back and dragging a box after it, until the boxes stand
// where the level starts them and the player is in the area it starts in.
// Played back to front, the pulls are the pushes of a solution, with the
// walks between them and the walk to the exit after the last.
//
// Pulling meets none of the dead ends that pushing does (a box pulled into
// a corner can still be pulled out the other way) and packs a crowded room
// of places backwards, box by box, which is where pushing loses most. It
// holds only where nothing but the boxes changes and there is one box for
// each place; elsewhere it declines. Its solutions are never called the
// fewest pushes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/board.h"
#include "solver/featuresearch.h"
#include "solver/matching.h"
#include "solver/reversefeatures.h"
#include "solver/reversefrozen.h"
#include "solver/search.h"
#include "solver/statetable.h"
#include "solver/walkarea.h"

namespace solver {

// Whether the backward search can run on the board; when not, `why` says
// what stands in the way.
bool reverseholds(const Board& b, const Limits& limits, std::string* why = nullptr);

// What the backward search shares with the searches beside it.
struct ReverseShare {
  Budget& budget;
  std::chrono::steady_clock::time_point deadline;
  std::atomic<uint64_t>& nodes;  // expanded, all searches together
  uint64_t maxnodes;
  const std::atomic<bool>& stop;     // this search alone
  const std::atomic<bool>& stopall;  // every search of the call
};

class ReverseSearch {
 public:
  // `weight` 0 orders the open positions (the heap, and each cell of
  // feature space) by the lower bound alone; above, by the pulls so far
  // plus `weight` times the bound. Among positions as good,
  // the one found first goes first, and a position's pulls are found from
  // the player's cell outwards, or with `byrows` row by row: the two orders
  // lead the search down different ways, and each finds solutions quickly
  // where the other wanders. With `turns` the heap takes turns with feature
  // space; without, the heap alone decides, which is faster per position
  // and digs deeper on levels where the bound points the way.
  ReverseSearch(const Board& b, const Limits& limits, uint32_t weight, bool byrows, bool turns,
                ReverseShare share);
  SearchResult run();
  uint64_t positions() const { return seen_.load(std::memory_order_relaxed); }
  int64_t taken() const { return table_.taken(); }

  // How a position was reached: the pull that made it from its parent.
  struct Node {
    uint32_t parent;
    uint16_t box;    // where the pull brought the box (the player then stands one step back)
    uint16_t pulls;
    uint16_t bound;
    uint8_t dir;     // the pull went against kStep[dir]: the push that undoes it goes along
    uint8_t regions = 0;  // player regions, where the search orders by feature space
  };
  struct Entry {
    uint32_t f, tie, id;
    bool operator>(const Entry& o) const {
      return f != o.f ? f > o.f : tie != o.tie ? tie > o.tie : id > o.id;
    }
  };
  // Bytes kept per position besides the table: its node and its bit that
  // says whether it was expanded. The open entries are paid for as the
  // heap and feature space grow past the most they held before, so that an
  // expanded position, whose entries are gone, costs no more than it holds.
  static constexpr size_t perposition() { return sizeof(Node) + 1; }

 private:
  void prepare();
  uint32_t bound(const Bits<kWords>& boxes);
  // The bound of a child of the position being expanded, whose pull
  // brought a box from `from` to `to`.
  uint32_t pulledbound(const Bits<kWords>& boxes, int from, int to);
  // The table's insert for a child of the position being expanded, its key
  // made from that position's key: the box pulled from `from` to `to`.
  std::pair<uint32_t, bool> insertpulled(int from, int to, int player);
  std::vector<uint8_t> key_;  // of the position being expanded
  // False when the child found no room; sets found_ when it is the start.
  bool child(const Position& q, uint32_t parent, int box, int dir, uint32_t pulls);
  bool expand(uint32_t id);
  std::string replay(uint32_t id, int& moves, int& pushes) const;
  size_t bytes() const {
    return table_.bytes() + nodes_.size() * sizeof(Node) + open_.size() * sizeof(uint64_t) +
           cycle_.bytes() + expanded_.size() * sizeof(uint64_t);
  }
  // The open positions wait twice: in a heap by the order above, and by
  // cell of feature space (reversefeatures.h), which the search visits in
  // turn. The two take turns: the heap digs down the best way it knows,
  // feature space spreads the effort over the ways forward. Each position
  // is expanded once, for the one that takes it first.
  // `from` and `to`: the pull that made `q`, -1 for none.
  bool push(const Entry& e, const Position& q, int from = -1, int to = -1);
  // The next position to expand; false when none is left.
  bool pop(Entry& e);
  // Memory is full while `current` was expanded: keeps the better part of
  // the open positions (by the heap's order, and by each cell's of feature
  // space), the positions on their ways back to the roots and `current`,
  // which goes back to the open positions to be expanded again, and drops
  // the rest, so that the search goes on in the room they leave. False,
  // dropping nothing, when too little would be freed.
  bool shed(uint32_t current);
  // The open entries paid for so far, in the heap and in feature space.
  size_t heappaid_ = 0, cyclepaid_ = 0;
  int sheds_ = 0;            // times the search dropped positions
  size_t mostpositions_ = 0;  // the most positions it held at once
  uint64_t shedat_ = 0;       // the expansion that follows the last drop (0: none yet)

  const Board& b_;
  const Limits& limits_;
  uint32_t weight_;
  bool byrows_;
  bool turns_;
  ReverseShare share_;
  StateTable table_;
  std::vector<Node> nodes_;
  // The heap keeps an entry in 8 bytes: f and tie (each below 2^16) above
  // the id, so that one comparison orders them as Entry does.
  static uint64_t keyof(const Entry& e) {
    return uint64_t{std::min<uint32_t>(e.f, 0xFFFF)} << 48 | uint64_t{e.tie} << 32 | e.id;
  }
  static Entry entryof(uint64_t key) {
    return {static_cast<uint32_t>(key >> 48), static_cast<uint32_t>(key >> 32) & 0xFFFF,
            static_cast<uint32_t>(key)};
  }
  std::vector<uint64_t> open_;
  CycleQueue<Entry> cycle_;
  std::optional<PullFeatures> features_;
  Features expanding_;  // the features of the position being expanded
  std::optional<PullFreeze> freeze_;
  std::vector<uint64_t> expanded_;  // a bit per position, a word per 64 begun
  void addnode(const Node& n) {
    nodes_.push_back(n);
    if (expanded_.size() * 64 < nodes_.size()) expanded_.push_back(0);
  }
  // The position being expanded came from feature space; the heap goes next.
  bool fromcycle_ = true;
  // Per start box: the pulls that bring a box from each cell onto it, the
  // pushes from it to the cell (kFar where none do).
  std::vector<std::vector<uint16_t>> pulldist_;
  std::vector<const uint16_t*> rows_;
  std::array<bool, kCells> alive_{};  // a box pulled here can still reach a start box cell
  Rows alive_rows_;                   // the same as rows of bits
  Matching matching_;
  std::vector<int> boxlist_;
  // The matchings of the positions expanded last, each mended for the
  // next from the one whose boxes stand nearest: the heap and feature space
  // hand out positions that lie far apart, but mostly near one of a few
  // expanded shortly before.
  static constexpr int kMatchings = 4;
  std::array<Matching, kMatchings> matchings_;
  std::array<Bits<kWords>, kMatchings> matchedboxes_{};
  std::array<uint64_t, kMatchings> matchedat_{};  // when each was last used, 0 for never
  uint64_t matchings_made_ = 0;
  Matching* parentmatching_ = nullptr;  // of the position being expanded
  bool matched_ = false, parentdead_ = false;
  Position target_;  // the start, the player's cell normalized
  // The cells of the position being expanded where its pulls may start,
  // in the order they are tried.
  void cellsof(const Position& p);
  std::array<uint16_t, kCells> cells_{};
  int ncells_ = 0;
  Area area_;  // of the position being expanded
  Beyond beyond_;
  static constexpr uint32_t kWalled = 0xFFFFFFFFu;
  std::array<uint32_t, kCells> mark_{};
  uint32_t stamp_ = 0;
  uint32_t found_ = StateTable::kFull;
  bool full_ = false;
  bool noroom_ = false;  // its buffers could not be reserved
  size_t peak_ = 0;
  std::atomic<uint64_t> seen_{0};
};

}  // namespace solver
