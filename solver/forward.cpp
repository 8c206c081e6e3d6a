#include "solver/forward.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <new>

#include "solver/corral.h"
#include "solver/corraldeadlock.h"
#include "solver/deadlock.h"
#include "solver/featuresearch.h"
#include "solver/macros.h"
#include "solver/rules.h"
#include "solver/statetable.h"
#include "solver/walkarea.h"

namespace solver {
namespace {
using Clock = std::chrono::steady_clock;

constexpr uint8_t kUse = 4;
constexpr uint8_t kMacro = 0x40;  // with a direction: the push and the macro after it
constexpr uint32_t kGoalFlag = 0x80000000u;
constexpr uint16_t kLost = 0xFFFF;  // the bound of a position known lost

// How a position was reached: the action that led to it from its parent.
// The path itself is rebuilt only for the solution.
struct Node {
  uint32_t parent;
  uint32_t moves;
  uint16_t cell;    // where the player stands for the action
  uint16_t pushes;
  uint16_t bound;   // the lower bound, kLost for a position known lost
  uint8_t action;   // 0-3 a direction key (kMacro added: and its macro), kUse the use key
  uint8_t empty = 0;  // places still to fill, up to 255 (see emptyplaces)
};
static_assert(sizeof(Node) == 16);

// An entry of the open list, smallest first.
struct Entry {
  uint32_t f;
  uint32_t tie;
  uint32_t id;  // a node, or a goal with kGoalFlag
  bool operator>(const Entry& o) const {
    return f != o.f ? f > o.f : tie != o.tie ? tie > o.tie : id > o.id;
  }
};
static_assert(sizeof(Entry) == 12);

// The feature search's key within a cell: the weight of the way (the
// pushes no advisor suggested) above the lower bound.
inline uint32_t featurekey(uint32_t weight, uint32_t bound) {
  return std::min<uint32_t>(weight, 0xFFFF) << 16 | std::min<uint32_t>(bound, 0xFFFF);
}

// The bytes a search keeps per position besides the table: its node and,
// with room for positions met again, a little more than one open entry.
constexpr size_t kPerPosition = sizeof(Node) + sizeof(Entry) + sizeof(Entry) / 4;

// The cells the player reaches by walking, in breadth-first order, with
// their distances.
struct Region {
  std::vector<int> cells;
  std::array<uint16_t, kCells> dist;
  std::array<int8_t, kCells> from;  // direction taken into the cell
  // With `exact` every cell gets its true distance and the way to it;
  // without, a still board's zones are crossed in one step, so that only
  // the cells where something can happen are listed (beside a box cell or
  // an exit) and the distances are no more than a guide.
  void fill(const Board& b, const Position& p, bool exact = true) {
    // Where nothing but the boxes changes, a cell is walkable when it is
    // free of boxes and the player can stand there at all.
    if (b.still) fillwith(b, p, !exact, [&](int n) { return !b.blocksplayer[n] && !p.boxes.test(n); });
    else fillwith(b, p, false, [&](int n) { return !b.blocksplayer[n] && walkable(b, p, n); });
  }
  template <typename Walkable>
  void fillwith(const Board& b, const Position& p, bool zones, Walkable&& open) {
    dist.fill(kFar);
    cells.clear();
    entered.assign(b.zoneleast.size(), false);
    auto reach = [&](int n, uint16_t d, int8_t dir) {
      if (zones && b.zone[n] >= 0) {
        const int z = b.zone[n];
        if (entered[z]) return;
        entered[z] = true;
        for (int e : b.zoneedge[z])
          if (dist[e] == kFar) dist[e] = d, from[e] = -1, cells.push_back(e);
        if (dist[n] == kFar) dist[n] = d, from[n] = dir, cells.push_back(n);
        return;
      }
      dist[n] = d, from[n] = dir, cells.push_back(n);
    };
    reach(p.player, 0, -1);
    for (size_t i = 0; i < cells.size(); ++i) {
      const int x = cells[i];
      for (int d = 0; d < 4; ++d) {
        const int n = x + kStep[d];
        if (dist[n] != kFar || !open(n)) continue;
        reach(n, static_cast<uint16_t>(dist[x] + 1), static_cast<int8_t>(d));
      }
    }
  }
  std::vector<bool> entered;  // zones reached
  std::string path(int to) const {
    std::string keys;
    for (int c = to; from[c] >= 0; c -= kStep[from[c]]) keys += kDigit[from[c]];
    std::reverse(keys.begin(), keys.end());
    return keys;
  }
};

}  // namespace

class ForwardSearch::Impl {
 public:
  Impl(const Board& b, const Limits& l, Strategy s, Budget& budget, Clock::time_point deadline,
         Shared& shared, const std::atomic<bool>& stop)
      : b_(b),
        limits_(l),
        strategy_(s),
        deadline_(deadline),
        shared_(shared),
        stop_(stop),
        table_(b, StateTable::capacityfor(b, l.maxbytes, kPerPosition), budget, kPerPosition),
        bounds_(b) {
    if (strategy_.order != Order::optimal) strategy_.normalize = true;
    else strategy_.normalize = !l.fewestmoves;
    // A macro skips positions a shorter solution may pass through: A*
    // never makes one.
    strategy_.macros = strategy_.macros && l.macros && l.prune && b.still &&
                       strategy_.order != Order::optimal;
    // The bound's tables of the walls met are paid for too, a share of the
    // limit for each thread.
    const size_t cache = std::min(Bounds::kMostCacheBytes, l.maxbytes / 32 / threadcount(l));
    bounds_.setcachebytes(table_.charge(cache) ? cache : 0);
    // So are the corral deadlocks' verdicts and the room of their searches.
    if (l.prune && b.still && table_.charge(cache + CorralDeadlocks::searchbytes()))
      deadlocks_ = std::make_unique<CorralDeadlocks>(b, cache);
    // Reserved once, so that nothing is copied while the search runs and
    // the memory taken stays within the limit. A reserve the machine cannot
    // give leaves the search without room: it ends at once, out of memory.
    try {
      nodes_.reserve(table_.capacity());
      if (strategy_.order != Order::feature) open_.reserve(table_.capacity() + table_.capacity() / 4);
    } catch (const std::bad_alloc&) {
      nodes_ = {}, open_ = {};
      noroom_ = true;
    }
    if (strategy_.order == Order::feature) {
      space_ = std::make_unique<FeatureSpace>(b);
      cycle_ = std::make_unique<CycleQueue<Entry>>(budget);
    }
  }
  SearchResult run();
  uint64_t positions() const { return positionsseen_.load(std::memory_order_relaxed); }
  int64_t taken() const { return table_.taken(); }

 private:
  bool child(Position q, uint32_t parent, int cell, uint8_t action, uint32_t pushes,
             uint32_t moves, int pushedto);
  void goal(uint32_t parent, int cell, uint8_t action, uint32_t pushes, uint32_t moves);
  bool expand(uint32_t id);
  bool expandfirst(uint32_t id, const Position& p, const Node& n);
  void walktoexit(uint32_t id, const Position& p, const Node& n);
  void push(const Entry& e) {
    if (cycle_) return cycle_->push(e);
    open_.push_back(e);
    std::push_heap(open_.begin(), open_.end(), std::greater<Entry>{});
  }
  Entry pop() {
    if (cycle_) return cycle_->pop();
    std::pop_heap(open_.begin(), open_.end(), std::greater<Entry>{});
    const Entry e = open_.back();
    open_.pop_back();
    return e;
  }
  Entry entry(uint32_t id, const Node& n) const;
  // The open list may hold a quarter more entries than there are positions,
  // as each position paid for.
  bool openfull() const {
    if (cycle_) return cycle_->size() >= table_.size() + table_.size() / 4 + 64;
    return open_.size() >= open_.capacity() || open_.size() >= table_.size() + table_.size() / 4 + 64;
  }
  // The places of the fill order still to be filled after its longest
  // filled beginning; without an order, the places without a box.
  uint8_t emptyplaces(const Position& q) const {
    int n = 0;
    if (b_.fillorder.empty()) {
      for (int c : b_.placecells) n += !q.boxes.test(c);
    } else {
      size_t k = 0;
      while (k < b_.fillorder.size() && q.boxes.test(b_.fillorder[k])) ++k;
      n = static_cast<int>(b_.fillorder.size() - k);
    }
    return static_cast<uint8_t>(std::min(n, 255));
  }
  std::string replay(uint32_t goalid, int& moves, int& pushes) const;
  size_t bytes() const {
    return table_.bytes() + nodes_.size() * sizeof(Node) + goals_.size() * sizeof(Node) +
           open_.size() * sizeof(Entry) + (cycle_ ? cycle_->bytes() : 0);
  }
  // The open entry of a new position `q` for the feature search: its cell
  // of feature space and its bound; tie -1 when the cell found no room.
  // `pushedto` is where the push that made it brought a box, -1 for none.
  Entry featureentry(const Position& q, uint32_t id, const Node& n, int pushedto, Features& f) {
    f = id == 0 || pushedto < 0 || n.action >= 4
            ? space_->of(q)
            : space_->of(q, cycle_->features(current_.tie), pushedto - kStep[n.action], pushedto);
    const int64_t cell = cycle_->cellof(f);
    if (cell < 0) return {0, 0xFFFFFFFFu, id};
    // Within a cell the least bound first, or with a weight above one the
    // pushes so far plus the weighted bound.
    const uint32_t key = strategy_.weight > 1 ? n.pushes + strategy_.weight * n.bound : n.bound;
    return {key, static_cast<uint32_t>(cell), id};
  }

  const Board& b_;
  const Limits& limits_;
  Strategy strategy_;
  Clock::time_point deadline_;
  Shared& shared_;
  const std::atomic<bool>& stop_;
  StateTable table_;
  std::vector<Node> nodes_;
  std::vector<Node> goals_;  // the last step onto an exit, after node `parent`
  std::vector<Entry> open_;
  std::unique_ptr<FeatureSpace> space_;      // the feature search's features
  std::unique_ptr<CycleQueue<Entry>> cycle_;  // and its open list, in place of open_
  Entry current_{};                          // the entry being expanded
  bool full_ = false;        // a position or an entry found no room
  bool found_ = false;       // a best-first search met a goal
  bool noroom_ = false;      // its buffers could not be reserved
  size_t peak_ = 0;
  std::atomic<uint64_t> positionsseen_{0};
  Position root_;
  Region region_;
  Area area_;                // of the position expanded, when known
  LeastReachable leastreachable_;
  bool areaknown_ = false;
  Bounds bounds_;
  Corrals corrals_;
  std::vector<Push> corralpushes_;
  std::unique_ptr<CorralDeadlocks> deadlocks_;  // on still boards, with pruning
  // With macros, the children of a position, held back until all are known.
  struct Pending {
    Position q;
    int cell, to;
    uint32_t pushes, moves;
    uint8_t action;
    bool room;
  };
  std::vector<Pending> pending_;
  // The feature search's new children of the position being expanded,
  // held until all are known so that the advisors can weigh them.
  struct Made {
    Entry e;
    Child child;
  };
  std::vector<Made> made_;
  std::vector<Child> children_;
  std::vector<bool> advised_;
  bool collecting_ = false;
  void advise();
};

// Weighs the children just made and opens them: a child an advisor
// suggests costs nothing on top of its parent's weight, any other one
// more. The key within a cell is the weight above the bound. With a
// weight above one the strategy keeps its weighted bound alone.
void ForwardSearch::Impl::advise() {
  if (strategy_.weight > 1) {
    for (const Made& m : made_) push(m.e);
    made_.clear();
    return;
  }
  const uint32_t parentweight = current_.f >> 16;
  children_.clear();
  for (const Made& m : made_) children_.push_back(m.child);
  space_->advise(cycle_->features(current_.tie), nodes_[current_.id].bound, children_, advised_);
  for (size_t k = 0; k < made_.size(); ++k) {
    Entry e = made_[k].e;
    e.f = featurekey(parentweight + (advised_[k] ? 0 : 1), made_[k].child.bound);
    push(e);
  }
  made_.clear();
}

namespace {

uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  return x ^ (x >> 16);
}

}  // namespace

Entry ForwardSearch::Impl::entry(uint32_t id, const Node& n) const {
  const uint32_t h = n.bound;
  switch (strategy_.order) {
    case Order::optimal: return {n.pushes + h, n.moves, id};
    case Order::weighted:
      return {n.pushes + strategy_.weight * h, strategy_.seed ? mix(id ^ strategy_.seed) : h, id};
    case Order::packing:
      return {n.empty * 1024u + h, strategy_.seed ? mix(id ^ strategy_.seed) : kLost - n.pushes, id};
    default: return {h, strategy_.seed ? mix(id ^ strategy_.seed) : kLost - n.pushes, id};
  }
}

void ForwardSearch::Impl::goal(uint32_t parent, int cell, uint8_t action, uint32_t pushes, uint32_t moves) {
  goals_.push_back({parent, moves, static_cast<uint16_t>(cell), static_cast<uint16_t>(pushes), 0,
                    action});
  const uint32_t id = static_cast<uint32_t>(goals_.size() - 1) | kGoalFlag;
  if (strategy_.order != Order::optimal) {
    // Any solution will do: the first one met ends the search.
    found_ = true;
    open_.clear();
    if (cycle_) cycle_->clear();
    push({0, 0, id});
    return;
  }
  if (openfull()) {
    full_ = true;
    return;
  }
  push({pushes, moves, id});
}

// False when the child found no room.
bool ForwardSearch::Impl::child(Position q, uint32_t parent, int cell, uint8_t action, uint32_t pushes,
                   uint32_t moves, int pushedto) {
  if (pushes >= kLost) return true;  // beyond what a node counts: never the way
  if (q.settled && strategy_.normalize) {
    // A plain push from the area of the position expanded: the area mostly
    // tells the least cell without a fill.
    int least = -1;
    if (areaknown_ && action < 4 && pushedto >= 0)
      least = area_.leastafter(b_, q, pushedto - kStep[action], pushedto);
    q.player = static_cast<uint16_t>(least >= 0 ? least : leastreachable_(b_, q));
  }
  auto [id, fresh] = table_.insert(q);
  if (id == StateTable::kFull) return false;
  const Node made{parent, moves, static_cast<uint16_t>(cell), static_cast<uint16_t>(pushes), 0,
                  action};
  if (fresh) {
    // A lost position stays in the table, so that meeting it again is cheap.
    const uint32_t h = q.settled && limits_.prune ? bounds_(q, pushedto) : 0;
    nodes_.push_back(made);
    nodes_.back().bound = h >= kLost ? kLost : static_cast<uint16_t>(h);
    nodes_.back().empty = emptyplaces(q);
    if (h == kNoWay) return true;
  } else {
    Node& n = nodes_[id];
    if (n.bound == kLost) return true;
    // Only A* comes back to a position reached the shorter way.
    if (strategy_.order != Order::optimal) return true;
    if (std::pair{n.pushes, n.moves} <= std::pair{made.pushes, moves}) return true;
    const uint16_t bound = n.bound;
    n = made;
    n.bound = bound;
  }
  if (openfull()) return false;
  if (cycle_) {
    Features f;
    const Entry e = featureentry(q, id, nodes_[id], pushedto, f);
    if (e.tie == 0xFFFFFFFFu) return false;
    if (collecting_) {
      const int from = pushedto >= 0 && action < kUse ? cell + kStep[action & 3] : -1;
      const int to = from >= 0 ? pushedto : -1;
      made_.push_back({e, {f, from, to, nodes_[id].bound}});
      return true;
    }
    push(e);
    return true;
  }
  push(entry(id, nodes_[id]));
  return true;
}

// Before the first direction key every key is a step of its own.
bool ForwardSearch::Impl::expandfirst(uint32_t id, const Position& p, const Node& n) {
  bool room = true;
  for (int d = 0; d < 4; ++d) {
    Position q = p;
    const StepResult r = step(b_, q, d);
    const uint32_t pushes = n.pushes + r.pushed, moves = n.moves + r.moved;
    if (r.solved) goal(id, p.player, static_cast<uint8_t>(d), pushes, moves);
    else
      room = child(q, id, p.player, static_cast<uint8_t>(d), pushes, moves,
                   r.pushed ? q.player + kStep[d] : -1) && room;
  }
  if (usefulat(b_, p, p.player)) {
    Position q = p;
    use(b_, q);
    room = child(q, id, p.player, kUse, n.pushes, n.moves, -1) && room;
  }
  return room;
}

// Walks onto the nearest exit of the region; standing on one does not count.
void ForwardSearch::Impl::walktoexit(uint32_t id, const Position& p, const Node& n) {
  int best = -1, bestdir = 0;
  for (int x : region_.cells)
    for (int d = 0; d < 4; ++d) {
      const int e = x + kStep[d];
      if (b_.exit[e] && walkable(b_, p, e) && (best < 0 || region_.dist[x] < region_.dist[best]))
        best = x, bestdir = d;
    }
  if (best >= 0)
    goal(id, best, static_cast<uint8_t>(bestdir), n.pushes, n.moves + region_.dist[best] + 1);
}

// False when a child found no room.
bool ForwardSearch::Impl::expand(uint32_t id) {
  const Position p = table_.at(id);
  const Node n = nodes_[id];
  bool room = true;
  areaknown_ = false;
  bounds_.forget();
  if (!p.settled) return expandfirst(id, p, n);
  region_.fill(b_, p, !strategy_.normalize);
  if (strategy_.normalize && b_.still) area_.fill(b_, p), areaknown_ = true;
  if (limits_.prune) bounds_.parent(p);
  if (goalmet(b_, p)) {
    walktoexit(id, p, n);
    if (found_) return true;
  }
  const std::vector<int> cells = region_.cells;
  const auto dist = region_.dist;
  auto push = [&](int x, int d) {
    const int next = x + kStep[d];
    if (!p.boxes.test(next)) return;
    Position q = p;
    q.player = static_cast<uint16_t>(x);
    const StepResult r = step(b_, q, d);
    if (!r.pushed && !r.moved) return;
    uint32_t pushes = n.pushes + r.pushed, moves = n.moves + dist[x] + r.moved;
    if (r.solved) {
      goal(id, x, static_cast<uint8_t>(d), pushes, moves);
      return;
    }
    uint8_t action = static_cast<uint8_t>(d);
    int to = r.pushed ? next + kStep[d] : -1;
    MacroRun macro;
    if (strategy_.macros && r.pushed && followpush(b_, q, to, d, macro, nullptr)) {
      action |= kMacro;
      pushes += macro.pushes, moves += macro.moves;
      to = macro.box;
      // Without an exit, the macro's last push may be the one that ends the level.
      if (b_.noexit && goalmet(b_, q)) {
        goal(id, x, action, pushes, moves);
        return;
      }
    }
    if (strategy_.macros) pending_.push_back({q, x, to, pushes, moves, action, macro.room});
    else room = child(q, id, x, action, pushes, moves, to) && room;
  };
  // With macros, a box that can go to its goal room's next place goes there
  // before anything else is tried (a goal cut).
  auto flush = [&] {
    const bool cut = std::any_of(pending_.begin(), pending_.end(), [](const Pending& c) { return c.room; });
    for (const Pending& c : pending_)
      if (!cut || c.room) room = child(c.q, id, c.cell, c.action, c.pushes, c.moves, c.to) && room;
    pending_.clear();
  };
  pending_.clear();
  if (deadlocks_) {
    if (!areaknown_) area_.fill(b_, p), areaknown_ = true;
    if (deadlocks_->lost(p, area_.cells)) {
      nodes_[id].bound = kLost;
      return true;
    }
  }
  // Where the player's exact cell does not count, a corral may leave only a
  // few pushes to try.
  if (strategy_.normalize && limits_.prune) {
    switch (corrals_.judge(b_, p, area_.cells, corralpushes_)) {
      case Corrals::Verdict::lost: return true;
      case Corrals::Verdict::prune:
        for (const Push& m : corralpushes_) {
          push(m.cell, m.dir);
          if (found_) return true;
        }
        flush();
        return room;
      case Corrals::Verdict::none: break;
    }
  }
  for (int x : cells) {
    for (int d = 0; d < 4; ++d) {
      push(x, d);
      if (found_) return true;
    }
    if (usefulat(b_, p, x)) {
      Position q = p;
      q.player = static_cast<uint16_t>(x);
      use(b_, q);
      room = child(q, id, x, kUse, n.pushes, n.moves + dist[x], -1) && room;
    }
  }
  flush();
  return room;
}

std::string ForwardSearch::Impl::replay(uint32_t goalid, int& moves, int& pushes) const {
  std::vector<Node> chain{goals_[goalid]};
  for (uint32_t id = goals_[goalid].parent; id != 0; id = nodes_[id].parent)
    chain.push_back(nodes_[id]);
  std::reverse(chain.begin(), chain.end());
  Position p = root_;
  std::string keys;
  Region walk;
  moves = pushes = 0;
  for (const Node& step_ : chain) {
    if (p.player != step_.cell) {
      walk.fill(b_, p);
      const std::string path = walk.path(step_.cell);
      if (goalmet(b_, p)) {
        // With the player's cell normalized, the walk to the exit was
        // planned from another cell of the same area and may cross an exit
        // on its way: the engine ends the level on the first one.
        int at = p.player;
        for (size_t k = 0; k < path.size(); ++k) {
          at += kStep[std::find(kDigit, kDigit + 4, path[k]) - kDigit];
          if (!b_.exit[at]) continue;
          keys += path.substr(0, k + 1);
          moves += static_cast<int>(k + 1);
          return keys;
        }
      }
      keys += path;
      moves += static_cast<int>(path.size());
      p.player = step_.cell;
    }
    if (step_.action == kUse) {
      use(b_, p);
      keys += '5';
    } else {
      const int dir = step_.action & 3;
      const StepResult r = step(b_, p, dir);
      moves += r.moved;
      pushes += r.pushed;
      keys += kDigit[dir];
      MacroRun macro;
      if ((step_.action & kMacro) && followpush(b_, p, p.player + kStep[dir], dir, macro, &keys))
        moves += macro.moves, pushes += macro.pushes;
    }
  }
  return keys;
}

SearchResult ForwardSearch::Impl::run() {
  const auto started = Clock::now();
  SearchResult result;
  auto finish = [&](Outcome o, Stop stop = Stop::none, std::string detail = {}) {
    result.outcome = o;
    result.stopwith(stop, std::move(detail));
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.positions = table_.size();
    result.bytes = std::max(peak_, bytes());
    return result;
  };

  // Loading posts one use key before the first key of the player.
  root_ = b_.start;
  use(b_, root_);
  Position canonical = root_;
  uint32_t h = 0;
  if (canonical.settled) {
    if (strategy_.normalize) canonical.player = static_cast<uint16_t>(leastreachable_(b_, canonical));
    h = limits_.prune ? bounds_(canonical, -1) : 0;
    if (h == kNoWay) return finish(Outcome::unsolvable);
  }
  if (noroom_ || table_.insert(canonical).first == StateTable::kFull ||
      (!cycle_ && open_.capacity() == 0))
    return finish(Outcome::unknown, Stop::memory);
  nodes_.push_back({0, 0, 0, 0, static_cast<uint16_t>(std::min<uint32_t>(h, kLost - 1)), 0});
  if (cycle_) {
    Features f;
    Entry e = featureentry(canonical, 0, nodes_[0], -1, f);
    if (strategy_.weight <= 1) e.f = featurekey(0, nodes_[0].bound);
    if (e.tie == 0xFFFFFFFFu) return finish(Outcome::unknown, Stop::memory);
    push(e);
  } else {
    push(entry(0, nodes_[0]));
  }

  while (cycle_ ? !cycle_->empty() : !open_.empty()) {
    const Entry e = pop();
    current_ = e;
    if (e.id & kGoalFlag) {
      result.keys = replay(e.id & ~kGoalFlag, result.moves, result.pushes);
      result.fewestpushes = strategy_.order == Order::optimal;
      return finish(Outcome::solved);
    }
    const Node& n = nodes_[e.id];
    if (strategy_.order == Order::optimal && (n.pushes + n.bound != e.f || n.moves != e.tie))
      continue;  // improved since
    if (stop_.load(std::memory_order_relaxed) || shared_.stop.load(std::memory_order_relaxed))
      return finish(Outcome::unknown, Stop::stopped);
    if ((result.nodes & 255) == 0) {
      positionsseen_.store(table_.size(), std::memory_order_relaxed);
      peak_ = std::max(peak_, bytes());
      if (Clock::now() > deadline_) return finish(Outcome::unknown, Stop::time);
    }
    if (!shared_.take()) return finish(Outcome::unknown, Stop::nodes);
    ++result.nodes;
    if (cycle_) made_.clear(), collecting_ = true;
    if (!expand(e.id)) full_ = true;
    if (cycle_) {
      collecting_ = false;
      if (!found_) advise();
    }
    if (full_ && !found_) return finish(Outcome::unknown, Stop::memory);
  }
  // The macros may have passed by the only way: a search without them
  // settles the question.
  if (strategy_.macros) return finish(Outcome::unknown, Stop::macros);
  return finish(Outcome::unsolvable);
}

ForwardSearch::ForwardSearch(const Board& b, const Limits& l, const Strategy& s, Budget& budget,
                             std::chrono::steady_clock::time_point deadline, Shared& shared,
                             const std::atomic<bool>& stop)
    : impl_(std::make_unique<Impl>(b, l, s, budget, deadline, shared, stop)) {}
ForwardSearch::~ForwardSearch() = default;
SearchResult ForwardSearch::run() { return impl_->run(); }
uint64_t ForwardSearch::positions() const { return impl_->positions(); }
int64_t ForwardSearch::taken() const { return impl_->taken(); }

}  // namespace solver
