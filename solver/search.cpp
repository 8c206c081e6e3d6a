#include "solver/search.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "solver/corral.h"
#include "solver/deadlock.h"
#include "solver/featuresearch.h"
#include "solver/macros.h"
#include "solver/reverse.h"
#include "solver/rules.h"
#include "solver/statetable.h"
#include "solver/walkarea.h"

namespace solver {

const char* outcomename(Outcome o) {
  switch (o) {
    case Outcome::solved: return "solved";
    case Outcome::unsolvable: return "unsolvable";
    default: return "unknown";
  }
}

bool planof(std::string_view name, Limits::Plan& plan) {
  using P = Limits::Plan;
  static constexpr std::pair<std::string_view, P> kPlans[] = {
      {"portfolio", P::portfolio},         {"feature", P::feature},
      {"weighted", P::weighted},           {"greedy", P::greedy},
      {"packing", P::packing},             {"reverse", P::reverse},
      {"reverse-rows", P::reverserows},    {"reverse-bound", P::reversebound},
      {"reverse-bound-rows", P::reverseboundrows}, {"optimal", P::optimal}};
  for (const auto& [n, p] : kPlans)
    if (name == n) return plan = p, true;
  return false;
}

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

// How a search orders its open list.
enum class Order {
  optimal,   // pushes so far plus the bound, fewer moves first: the fewest pushes
  weighted,  // pushes so far plus `weight` times the bound
  greedy,    // the bound alone
  packing,   // the fewest places of the fill order still to fill, then the bound
  feature,   // the cells of feature space in turn, the least bound of each first
  reverse,   // backward by pulls from the level solved (reverse.h), weighted or greedy
};

struct Strategy {
  Order order = Order::optimal;
  uint32_t weight = 1;
  bool normalize = false;  // one position for all cells the player can walk between
  uint32_t seed = 0;       // nonzero: ties broken in an order of its own
  bool macros = false;     // tunnel and goal-room macros (never for the fewest pushes)
  bool turns = true;       // the backward search's heap takes turns with feature space
};

// A strategy's name in a trace line, e.g. "weighted 2 macros".
std::string nameof(const Strategy& s) {
  static const char* const names[] = {"optimal", "weighted", "greedy", "packing", "feature", "reverse"};
  std::string out = names[static_cast<int>(s.order)];
  if (s.order == Order::weighted || (s.order == Order::feature && s.weight > 1) ||
      (s.order == Order::reverse && s.weight > 0))
    out += " " + std::to_string(s.weight);
  if (s.order == Order::reverse && !s.turns) out += " bound";
  if (s.order == Order::reverse && s.seed) out += " rows";
  else if (s.seed) out += " seed " + std::to_string(s.seed);
  if (s.macros) out += " macros";
  return out;
}

// What the searches of one call share: the node budget and the stop signs.
struct Shared {
  uint64_t maxnodes = 0;
  std::atomic<uint64_t> nodes{0};
  std::atomic<bool> stop{false};
  // Takes one node of the budget; false when none is left.
  bool take() {
    if (nodes.fetch_add(1, std::memory_order_relaxed) < maxnodes) return true;
    nodes.fetch_sub(1, std::memory_order_relaxed);
    return false;
  }
};

class Search {
 public:
  Search(const Board& b, const Limits& l, Strategy s, Budget& budget, Clock::time_point deadline,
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
    // Reserved once, so that nothing is copied while the search runs and
    // the memory taken stays within the limit.
    nodes_.reserve(table_.capacity());
    if (strategy_.order == Order::feature) {
      space_ = std::make_unique<FeatureSpace>(b);
      cycle_ = std::make_unique<CycleQueue<Entry>>(budget);
    } else {
      open_.reserve(table_.capacity() + table_.capacity() / 4);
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
  size_t peak_ = 0;
  std::atomic<uint64_t> positionsseen_{0};
  Position root_;
  Region region_;
  Area area_;                // of the position expanded, when known
  bool areaknown_ = false;
  Bounds bounds_;
  Corrals corrals_;
  std::vector<Push> corralpushes_;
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
void Search::advise() {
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

uint32_t mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  return x ^ (x >> 16);
}

Entry Search::entry(uint32_t id, const Node& n) const {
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

void Search::goal(uint32_t parent, int cell, uint8_t action, uint32_t pushes, uint32_t moves) {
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
bool Search::child(Position q, uint32_t parent, int cell, uint8_t action, uint32_t pushes,
                   uint32_t moves, int pushedto) {
  if (pushes >= kLost) return true;  // beyond what a node counts: never the way
  if (q.settled && strategy_.normalize) {
    // A plain push from the area of the position expanded: the area mostly
    // tells the least cell without a fill.
    int least = -1;
    if (areaknown_ && action < 4 && pushedto >= 0)
      least = area_.leastafter(b_, q, pushedto - kStep[action], pushedto);
    q.player = static_cast<uint16_t>(least >= 0 ? least : leastreachable(b_, q));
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

// False when a child found no room.
bool Search::expand(uint32_t id) {
  const Position p = table_.at(id);
  const Node n = nodes_[id];
  bool room = true;
  areaknown_ = false;
  bounds_.forget();
  if (!p.settled) {
    // Before the first direction key every key is a step of its own.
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
  region_.fill(b_, p, !strategy_.normalize);
  if (strategy_.normalize && b_.still) area_.fill(b_, p), areaknown_ = true;
  if (limits_.prune) bounds_.parent(p);
  if (goalmet(b_, p)) {
    // Walk onto the nearest exit; standing on one does not count.
    int best = -1, bestdir = 0;
    for (int x : region_.cells)
      for (int d = 0; d < 4; ++d) {
        const int e = x + kStep[d];
        if (b_.exit[e] && walkable(b_, p, e) && (best < 0 || region_.dist[x] < region_.dist[best]))
          best = x, bestdir = d;
      }
    if (best >= 0)
      goal(id, best, static_cast<uint8_t>(bestdir), n.pushes, n.moves + region_.dist[best] + 1);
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

std::string Search::replay(uint32_t goalid, int& moves, int& pushes) const {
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

SearchResult Search::run() {
  const auto started = Clock::now();
  SearchResult result;
  auto finish = [&](Outcome o, std::string note) {
    result.outcome = o;
    result.note = std::move(note);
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
    if (strategy_.normalize) canonical.player = static_cast<uint16_t>(leastreachable(b_, canonical));
    h = limits_.prune ? bounds_(canonical, -1) : 0;
    if (h == kNoWay) return finish(Outcome::unsolvable, "");
  }
  if (table_.insert(canonical).first == StateTable::kFull || (!cycle_ && open_.capacity() == 0))
    return finish(Outcome::unknown, "memory limit reached");
  nodes_.push_back({0, 0, 0, 0, static_cast<uint16_t>(std::min<uint32_t>(h, kLost - 1)), 0});
  if (cycle_) {
    Features f;
    Entry e = featureentry(canonical, 0, nodes_[0], -1, f);
    if (strategy_.weight <= 1) e.f = featurekey(0, nodes_[0].bound);
    if (e.tie == 0xFFFFFFFFu) return finish(Outcome::unknown, "memory limit reached");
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
      return finish(Outcome::solved, "");
    }
    const Node& n = nodes_[e.id];
    if (strategy_.order == Order::optimal && (n.pushes + n.bound != e.f || n.moves != e.tie))
      continue;  // improved since
    if (stop_.load(std::memory_order_relaxed) || shared_.stop.load(std::memory_order_relaxed))
      return finish(Outcome::unknown, "stopped");
    if ((result.nodes & 255) == 0) {
      positionsseen_.store(table_.size(), std::memory_order_relaxed);
      peak_ = std::max(peak_, bytes());
      if (Clock::now() > deadline_) return finish(Outcome::unknown, "time limit reached");
    }
    if (!shared_.take()) return finish(Outcome::unknown, "node limit reached");
    ++result.nodes;
    if (cycle_) made_.clear(), collecting_ = true;
    if (!expand(e.id)) full_ = true;
    if (cycle_) {
      collecting_ = false;
      if (!found_) advise();
    }
    if (full_ && !found_) return finish(Outcome::unknown, "memory limit reached");
  }
  // The macros may have passed by the only way: a search without them
  // settles the question.
  if (strategy_.macros) return finish(Outcome::unknown, "no position left to try with macro moves");
  return finish(Outcome::unsolvable, "");
}

// The backward search orders by the pulls so far plus this many times the
// bound (0: the bound alone).
constexpr uint32_t kReverseWeight = 0;
// On one thread, the share of the time left after A* that the backward
// search ordered by its bound alone, pulls tried row by row, has: the
// fastest of the backward searches by positions a second, it solves the
// easy levels soonest and some that the others miss.
constexpr double kReverseBoundShare = 0.25;
// Then the backward search with turns to the feature search's order, row
// by row, most of what is left: it solves the most of the hard levels.
constexpr double kReverseRowsShare = 0.8;
// Then the share of the time left that the weighted search has before the
// feature search takes over.
constexpr double kWeightedShare = 0.1;

// One thread's work: a list of strategies run one after another, each with
// its share of the time.
struct Worker {
  // A search with macros that runs out is followed by the same search
  // without them, with the time left.
  void add(Strategy s, double share) {
    strategies.push_back(s);
    shares.push_back(share);
    if (s.macros) {
      s.macros = false;
      strategies.push_back(s);
      shares.push_back(1.0);
    }
  }
  std::vector<Strategy> strategies;
  std::vector<double> shares;  // of the time left when the strategy starts
  // The bytes of the memory limit kept for this worker's searches alone;
  // beyond them it takes from what no worker keeps, as the others do.
  double reserve = 0;  // a fraction of the limit
  std::unique_ptr<Budget> share;  // its part of the budget, when it keeps some
  // The last strategy is A*, run once an earlier one has found a solution
  // whose pushes are not proven the fewest, with all the time left: to
  // prove them or find fewer (on one thread, where A*'s first share may
  // have been too short).
  bool provesafter = false;
  std::atomic<bool> stop{false};
  std::atomic<const Search*> current{nullptr};
  std::atomic<const ReverseSearch*> reverse{nullptr};
  uint64_t donepositions = 0;  // stored by the strategies already finished
  bool finished = false;
  std::vector<SearchResult> results;  // one per strategy run
};

// What one thread runs after A*: where it holds, the backward search with
// its pulls tried row by row, first on its bound alone, then with turns to
// the feature search's order, then a weighted best-first search for a short while (it
// finds the easy solutions in few positions), then the feature search with
// what is left; each starts again with all the memory.
void addanysolution(Worker& w, bool reverse) {
  if (reverse) {
    w.add({Order::reverse, kReverseWeight, true, 1, false, false}, kReverseBoundShare);
    w.add({Order::reverse, kReverseWeight, true, 1, false}, kReverseRowsShare);
  }
  // The short weighted search is not followed by the same without macros.
  w.strategies.push_back({Order::weighted, 2, true, 0, true});
  w.shares.push_back(kWeightedShare);
  w.add({Order::feature, 1, true, 0, true}, 1.0);
}

// On several threads, the part of the memory limit kept for the first
// worker (the one-thread schedule without A*: its backward search solves
// the most, and a backward search that fills its part drops its worse
// open positions and goes on). A* keeps an eighth, which holds all it can
// prove in a minute; the worker after them a quarter, for the backward
// search from the player outwards with turns, and the next three
// sixteenths, for the same on its bound alone (each solves levels that the
// others miss, given the room); each worker after those half as much as
// the one before, from a thirty-second on, so that what a worker is sure
// of never shrinks as threads are added. What no worker keeps, any worker
// may take; a worker's memory is given back whenever one of its searches
// ends, and what it keeps once it is done.
constexpr double kFirstReserve = 0.375;
constexpr double kOptimalReserve = 0.125;
constexpr double kThirdReserve = 0.25;
constexpr double kFourthReserve = 3.0 / 16;
constexpr double kFifthReserve = 1.0 / 32;
// With two threads the first worker keeps this much, the second the rest.
constexpr double kFirstReserveOfTwo = 0.625;

// The workers for `threads` threads (two or more), the most useful first.
// The first runs what one thread runs after A*, one search after another,
// with the same shares of the time, so that several threads find all that
// one does; A* has a thread of its own; the others each run one strategy
// the first never reaches, the most useful first: the backward search
// with its pulls tried from the player outwards, with turns to the feature
// search's order and then on its bound alone; each solves levels that the
// row-by-row order misses.
std::vector<std::unique_ptr<Worker>> portfolio(const Board& board, const Limits& limits,
                                               int threads) {
  std::vector<std::unique_ptr<Worker>> out;
  const bool reverse = reverseholds(board, limits);
  auto first = std::make_unique<Worker>();
  addanysolution(*first, reverse);
  first->reserve = threads == 2 ? kFirstReserveOfTwo : kFirstReserve;
  out.push_back(std::move(first));
  if (!limits.any) {
    auto optimal = std::make_unique<Worker>();
    optimal->add({Order::optimal, 1, false, 0}, 1.0);
    optimal->reserve = threads == 2 ? 1 - kFirstReserveOfTwo : kOptimalReserve;
    out.push_back(std::move(optimal));
  }

  std::vector<Strategy> rest;
  if (reverse) {
    rest.push_back({Order::reverse, kReverseWeight, true, 0, false});
    rest.push_back({Order::reverse, kReverseWeight, true, 0, false, false});
  }
  rest.push_back({Order::feature, 1, true, 0, true});
  rest.push_back({Order::weighted, 2, true, 0, true});
  rest.push_back({Order::feature, 3, true, 0, true});
  rest.push_back({Order::packing, 1, true, 0, true});
  rest.push_back({Order::greedy, 1, true, 0, true});
  rest.push_back({Order::weighted, 3, true, 0, true});
  rest.push_back({Order::weighted, 5, true, 0, true});
  for (uint32_t seed = 1; static_cast<int>(out.size() + rest.size()) < threads; ++seed)
    rest.push_back({seed % 2 ? Order::greedy : Order::weighted, 3, true, seed * 0x9E3779B9u, true});
  double reserve = threads == 2 ? 1 - kFirstReserveOfTwo : kThirdReserve;
  for (const Strategy& st : rest) {
    if (static_cast<int>(out.size()) >= threads) break;
    auto w = std::make_unique<Worker>();
    w->add(st, 1.0);
    w->reserve = reserve;
    reserve = reserve == kThirdReserve    ? kFourthReserve
              : reserve == kFourthReserve ? kFifthReserve
                                          : reserve / 2;
    out.push_back(std::move(w));
  }
  return out;
}

}  // namespace

SearchResult search(const Board& board, const Limits& limits) {
  const auto started = Clock::now();
  const auto deadline =
      started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                    std::min(limits.seconds, 1e7)));
  int threads = limits.threads > 0 ? limits.threads
                                   : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::clamp(threads, 1, 256);

  Shared shared;
  shared.maxnodes = limits.maxnodes;
  Budget budget(limits.maxbytes);
  std::vector<std::unique_ptr<Worker>> workers;
  if (limits.plan != Limits::Plan::portfolio) {
    auto w = std::make_unique<Worker>();
    using P = Limits::Plan;
    const P plan = limits.plan;
    const Order order = plan == P::feature   ? Order::feature
                        : plan == P::greedy  ? Order::greedy
                        : plan == P::packing ? Order::packing
                        : plan == P::reverse || plan == P::reverserows || plan == P::reversebound ||
                                  plan == P::reverseboundrows
                            ? Order::reverse
                        : plan == P::optimal ? Order::optimal
                                             : Order::weighted;
    if (order == Order::reverse)
      w->add({order, kReverseWeight, true, plan == P::reverserows || plan == P::reverseboundrows ? 1u : 0u,
              false, plan == P::reverse || plan == P::reverserows},
             1.0);
    else if (order == Order::optimal) w->add({order, 1, false, 0}, 1.0);
    else w->add({order, order == Order::feature ? 1u : 2u, true, 0, true}, 1.0);
    workers.push_back(std::move(w));
  } else if (threads == 1) {
    // One thread: A* first with its share of the time, then the searches
    // for any solution; a solution found with time to spare sends A* back
    // to work for the rest of it, to prove the fewest pushes.
    // (Taking turns on the core, a slice of time each, solved fewer: the
    // backward search, which solves the most, then has less of the core.)
    auto w = std::make_unique<Worker>();
    if (!limits.any) w->add({Order::optimal, 1, false, 0}, std::clamp(limits.optimalshare, 0.0, 1.0));
    addanysolution(*w, reverseholds(board, limits));
    if (!limits.any) {
      w->add({Order::optimal, 1, false, 0}, 1.0);
      w->provesafter = true;
    }
    workers.push_back(std::move(w));
  } else {
    workers = portfolio(board, limits, threads);
    for (auto& w : workers)
      if (w->reserve > 0)
        w->share = std::make_unique<Budget>(
            budget, static_cast<size_t>(w->reserve * static_cast<double>(limits.maxbytes)));
  }

  // As the searches decide it (Search's constructor).
  const bool macrosapply = limits.macros && limits.prune && board.still;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::thread> running;
  // Workers done or waiting for memory: when all are, none will give any back.
  std::atomic<size_t> idle{0};
  // Waits until `mine` has `want` bytes of room, keeping none for itself
  // from then on; false when the search
  // stops, the time is nearly up or no other worker is left to give any back.
  auto waitforroom = [&](Worker& w, Budget& mine, int64_t want) {
    // While it waits, what it keeps would stand in the way of the others.
    mine.release();
    idle.fetch_add(1);
    bool room = false;
    while (!w.stop.load() && !shared.stop.load() && idle.load() < workers.size() &&
           Clock::now() + std::chrono::seconds(2) < deadline) {
      if (mine.room() >= want) {
        room = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    idle.fetch_sub(1);
    return room;
  };
  for (size_t i = 0; i < workers.size(); ++i) {
    Worker* w = workers[i].get();
    const int index = static_cast<int>(i);
    running.emplace_back([&, w, index] {
      Budget& mine = w->share ? *w->share : budget;
      bool again = false;  // the strategy runs again, with more memory
      for (size_t k = 0; k < w->strategies.size(); ++k) {
        // Where macros never apply, the same search without them would
        // only do again what the one before did.
        if (k > 0 && !again && !macrosapply && !w->strategies[k].macros && w->strategies[k - 1].macros &&
            w->strategies[k].order == w->strategies[k - 1].order &&
            w->strategies[k].weight == w->strategies[k - 1].weight &&
            w->strategies[k].seed == w->strategies[k - 1].seed)
          continue;
        again = false;
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        const auto own = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(std::max(0.0, left) * w->shares[k]));
        SearchResult r;
        int64_t taken = 0;
        if (w->strategies[k].order == Order::reverse) {
          ReverseSearch s(board, limits, w->strategies[k].weight, w->strategies[k].seed != 0,
                          w->strategies[k].turns,
                          {mine, std::min(own, deadline), shared.nodes, shared.maxnodes, w->stop,
                           shared.stop});
          w->reverse.store(&s);
          r = s.run();
          taken = s.taken();
          std::lock_guard lock(mutex);
          w->reverse.store(nullptr);
          w->donepositions += r.positions;
        } else {
          Search s(board, limits, w->strategies[k], mine, std::min(own, deadline), shared,
                   w->stop);
          w->current.store(&s);
          r = s.run();
          taken = s.taken();
          std::lock_guard lock(mutex);
          w->current.store(nullptr);
          w->donepositions += r.positions;
        }
        // Its memory is freed: the others may have it.
        mine.giveback(taken);
        // A later strategy takes over only from a search that ran out.
        const bool ranout = r.outcome == Outcome::unknown && r.note != "stopped" &&
                            r.note != "node limit reached";
        const bool unproven = r.outcome == Outcome::solved && !r.fewestpushes;
        std::unique_lock lock(mutex);
        if (limits.trace) limits.trace(index, nameof(w->strategies[k]), r);
        w->results.push_back(std::move(r));
        if (w->stop.load()) break;
        if (unproven && w->provesafter && k + 1 < w->strategies.size()) {
          k = w->strategies.size() - 2;  // on to the proof
          continue;
        }
        if (!ranout) break;
        // Out of memory at the end of its list, beside other workers: once
        // they have given back as much again as it held, the last strategy
        // starts again with the room, as it would on one thread.
        if (k + 1 == w->strategies.size() && workers.size() > 1 &&
            w->results.back().note == "memory limit reached") {
          const auto want = static_cast<int64_t>(2 * w->results.back().bytes + (size_t{1} << 20));
          lock.unlock();
          const bool room = waitforroom(*w, mine, want);
          lock.lock();
          if (room) {
            again = true;
            --k;
          }
        }
      }
      // What it kept and no longer needs goes to the others.
      if (w->share) w->share->release();
      idle.fetch_add(1);
      std::lock_guard lock(mutex);
      w->finished = true;
      changed.notify_all();
    });
  }

  // Watch: the first answer that settles the question stops the rest.
  SearchResult best;
  bool settled = false;
  std::string why;  // why all stopped short
  auto lastreport = Clock::now();
  {
    std::unique_lock lock(mutex);
    for (;;) {
      bool alldone = true;
      for (auto& w : workers) {
        alldone = alldone && w->finished;
        for (auto& r : w->results) {
          if (r.outcome == Outcome::unsolvable || (r.outcome == Outcome::solved && r.fewestpushes) ||
              (r.outcome == Outcome::solved && limits.any)) {
            if (!settled) best = r, settled = true;
          } else if (!settled && r.outcome == Outcome::solved &&
                     (best.outcome != Outcome::solved || r.pushes < best.pushes)) {
            best = r;  // kept while A* goes on
          }
        }
      }
      if (settled || alldone) break;
      const bool cancelled = limits.cancel && limits.cancel->load();
      if (cancelled || Clock::now() >= deadline) {
        why = cancelled ? "cancelled" : "time limit reached";
        break;
      }
      // A best-first solution: the other best-first searches may rest, and
      // A* may have the memory kept for them.
      if (best.outcome == Outcome::solved)
        for (auto& w : workers)
          if (w->strategies.back().order != Order::optimal) w->stop = true;
      changed.wait_for(lock, std::chrono::milliseconds(20));
      if (limits.progress && Clock::now() - lastreport > std::chrono::milliseconds(250)) {
        lastreport = Clock::now();
        Progress p;
        p.nodes = shared.nodes.load();
        for (auto& w : workers) {
          p.positions += w->donepositions;
          if (const Search* s = w->current.load()) p.positions += s->positions();
          if (const ReverseSearch* s = w->reverse.load()) p.positions += s->positions();
        }
        p.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        lock.unlock();
        limits.progress(p);
        lock.lock();
      }
    }
  }
  shared.stop = true;
  for (auto& t : running) t.join();

  SearchResult out = best;
  if (out.outcome == Outcome::unknown) {
    // Nothing found: say why the search stopped, the first reason met.
    // A worker's last search says why that worker gave up.
    out.note = why;
    for (auto& w : workers)
      if (out.note.empty() && !w->results.empty() && w->results.back().note != "stopped")
        out.note = w->results.back().note;
    if (out.note.empty()) out.note = "stopped";
  }
  out.nodes = shared.nodes.load();
  out.positions = 0;
  size_t each = 0;  // every search's most bytes, added up
  out.sheds = 0;
  for (auto& w : workers)
    for (auto& r : w->results) out.positions += r.positions, each += r.bytes, out.sheds += r.sheds;
  out.perposition = out.positions ? static_cast<double>(each) / static_cast<double>(out.positions) : 0;
  out.bytes = static_cast<size_t>(static_cast<int64_t>(limits.maxbytes) - budget.least.load());
  out.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return out;
}

}  // namespace solver
