#include "solver/reverse.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <new>

#include "solver/deadlock.h"
#include "solver/rules.h"
#include "solver/walkarea.h"

namespace solver {
namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kRoot = 0xFFFFFFFFu;
constexpr uint16_t kLost = 0xFFFF;  // the bound of a position known lost

// Pushes from `from` to each cell for a box alone on the board: the pulls
// that bring a box from the cell back to `from`. A push from x along d
// needs the player behind the box and a cell ahead that a box may enter.
std::vector<uint16_t> pushesfrom(const Board& b, int from) {
  std::vector<uint16_t> dist(kCells, kFar);
  std::deque<int> queue{from};
  dist[from] = 0;
  while (!queue.empty()) {
    const int x = queue.front();
    queue.pop_front();
    for (int d : kStep) {
      const int to = x + d, behind = x - d;
      if (dist[to] != kFar || b.blocksbox[to] || b.blocksplayer[to] || b.blocksplayer[behind])
        continue;
      dist[to] = static_cast<uint16_t>(dist[x] + 1);
      queue.push_back(to);
    }
  }
  return dist;
}

// The way for the player from `from` to the nearest cell `goal` accepts,
// walking around `boxes`; false when there is none.
template <typename Goal>
bool walkto(const Board& b, const Bits<kWords>& boxes, int from, Goal&& goal, std::string& keys) {
  std::vector<int8_t> came(kCells, -2);
  std::vector<int> queue{from};
  came[from] = -1;
  for (size_t i = 0; i < queue.size(); ++i) {
    const int x = queue[i];
    if (goal(x)) {
      std::string path;
      for (int c = x; came[c] >= 0; c -= kStep[came[c]]) path += kDigit[came[c]];
      keys.append(path.rbegin(), path.rend());
      return true;
    }
    for (int d = 0; d < 4; ++d) {
      const int n = x + kStep[d];
      if (came[n] != -2 || b.blocksplayer[n] || boxes.test(n)) continue;
      came[n] = static_cast<int8_t>(d);
      queue.push_back(n);
    }
  }
  return false;
}

}  // namespace

bool reverseholds(const Board& b, const Limits& limits, std::string* why) {
  auto no = [&](const char* text) {
    if (why) *why = text;
    return false;
  };
  if (!b.still) return no("the backward search needs a level where only the boxes change");
  if (!limits.prune) return no("the backward search always prunes");
  if (b.placecells.empty()) return no("no box places");
  if (b.noexit) return no("the backward search starts from an exit");
  return true;
}

ReverseSearch::ReverseSearch(const Board& b, const Limits& limits, uint32_t weight, bool byrows,
                             bool turns, ReverseShare share)
    : b_(b),
      limits_(limits),
      weight_(weight),
      byrows_(byrows),
      turns_(turns),
      share_(share),
      table_(b, StateTable::capacityfor(b, limits.maxbytes, perposition()), share.budget, perposition()),
      cycle_(share.budget) {
  // Reserved once and never copied: the memory taken stays within the
  // budget, which every position pays before it is made. (The open
  // entries are paid for as the heap and feature space grow; see push.)
  try {
    nodes_.reserve(table_.capacity());
    open_.reserve(table_.capacity() + table_.capacity() / 4);
    expanded_.reserve(table_.capacity() / 64 + 1);
  } catch (const std::bad_alloc&) {
    // A reserve the machine cannot give: no room, and the search ends at once.
    nodes_ = {}, open_ = {}, expanded_ = {};
    noroom_ = true;
  }
}

// The open entries are paid for this many at a time.
constexpr size_t kEntriesPaid = 4096;

bool ReverseSearch::push(const Entry& e, const Position& q, int from, int to) {
  if (open_.size() >= open_.capacity() || open_.size() >= table_.size() + table_.size() / 4 + 64)
    return false;
  if (open_.size() >= heappaid_) {
    if (!table_.charge(kEntriesPaid * sizeof(uint64_t))) return false;
    heappaid_ += kEntriesPaid;
  }
  if (turns_ && cycle_.size() >= cyclepaid_) {
    if (!table_.charge(kEntriesPaid * CycleQueue<Entry>::kEntryBytes)) return false;
    cyclepaid_ += kEntriesPaid;
  }
  if (turns_) {
    const Features f = from < 0 ? features_->of(q) : features_->of(q, expanding_, from, to, area_, beyond_);
    nodes_[e.id].regions = f.regions;
    const int64_t cell = cycle_.cellof(f);
    if (cell < 0) return false;
    cycle_.push({e.f, static_cast<uint32_t>(cell), e.id});
  }
  open_.push_back(keyof(e));
  std::push_heap(open_.begin(), open_.end(), std::greater<uint64_t>{});
  return true;
}

bool ReverseSearch::pop(Entry& e) {
  // In turn from the heap and from feature space, each time the best entry
  // whose position was not expanded yet (from the other one). Without
  // turns, from the heap alone.
  auto done = [&](uint32_t id) { return (expanded_[id >> 6] >> (id & 63)) & 1; };
  bool cycle = turns_ && !fromcycle_;
  for (int tries = 0; tries < (turns_ ? 2 : 1); ++tries, cycle = !cycle) {
    e.id = StateTable::kFull;
    if (cycle) {
      while (!cycle_.empty() && done((e = cycle_.pop()).id)) e.id = StateTable::kFull;
    } else {
      while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<uint64_t>{});
        const uint64_t key = open_.back();
        open_.pop_back();
        e = entryof(key);
        if (!done(e.id)) break;
        e.id = StateTable::kFull;
      }
    }
    if (e.id != StateTable::kFull) {
      expanded_[e.id >> 6] |= uint64_t{1} << (e.id & 63);
      fromcycle_ = cycle;
      return true;
    }
  }
  return false;
}

// When memory is full, the share of the open positions that the backward
// search keeps by the heap's order, and the share of each cell of feature
// space; and the least share of all positions that the dropping must free
// for the search to go on.
constexpr double kShedKeep = 0.5;
constexpr double kShedFrees = 0.05;

bool ReverseSearch::shed(uint32_t current) {
  const size_t n = table_.size();
  auto bit = [](const std::vector<uint64_t>& bits, uint32_t id) { return (bits[id >> 6] >> (id & 63)) & 1; };
  auto done = [&](uint32_t id) { return bit(expanded_, id) != 0; };
  auto idof = [](uint64_t key) { return static_cast<uint32_t>(key); };
  std::vector<uint64_t> keep(n / 64 + 1, 0);
  auto mark = [&](uint32_t id) { keep[id >> 6] |= uint64_t{1} << (id & 63); };

  // The open positions to keep, and those they were reached from.
  open_.erase(std::remove_if(open_.begin(), open_.end(), [&](uint64_t k) { return done(idof(k)); }),
              open_.end());
  const auto best = static_cast<ptrdiff_t>(std::ceil(kShedKeep * static_cast<double>(open_.size())));
  std::nth_element(open_.begin(), open_.begin() + best, open_.end());
  for (ptrdiff_t i = 0; i < best; ++i) mark(idof(open_[i]));
  if (turns_) cycle_.best(kShedKeep, done, mark);
  mark(current);
  // Every expanded position stays: dropped, it would be found again and
  // expanded again, and the search would go round in what it has seen.
  for (size_t w = 0; w < keep.size(); ++w) keep[w] |= expanded_[w];
  size_t kept = 0;
  for (size_t id = n; id-- > 0;) {
    if (!bit(keep, static_cast<uint32_t>(id))) continue;
    ++kept;
    if (nodes_[id].parent != kRoot) mark(nodes_[id].parent);
  }
  if (static_cast<double>(n - kept) < kShedFrees * static_cast<double>(n)) {
    std::make_heap(open_.begin(), open_.end(), std::greater<uint64_t>{});
    if (turns_) cycle_.renumber([](uint32_t id) { return id; });
    return false;
  }

  // Numbered anew in the same order: a kept position's number is the count
  // of kept ones before it.
  std::vector<uint32_t> before(keep.size());
  for (size_t w = 0, sum = 0; w < keep.size(); sum += std::popcount(keep[w]), ++w)
    before[w] = static_cast<uint32_t>(sum);
  auto renumbered = [&](uint32_t id) {
    return before[id >> 6] + static_cast<uint32_t>(std::popcount(keep[id >> 6] & ((uint64_t{1} << (id & 63)) - 1)));
  };
  std::vector<uint64_t> expanded(kept / 64 + 1, 0);
  for (uint32_t id = 0; id < n; ++id) {
    if (!bit(keep, id)) continue;
    const uint32_t to = renumbered(id);
    Node node = nodes_[id];
    if (node.parent != kRoot) node.parent = renumbered(node.parent);
    nodes_[to] = node;
    if (done(id) && id != current) expanded[to >> 6] |= uint64_t{1} << (to & 63);
  }
  nodes_.resize(kept);
  // The open entries kept, numbered anew (`done` still reads the old bits).
  auto to = [&](uint32_t id) {
    return bit(keep, id) && !done(id) ? renumbered(id) : CycleQueue<Entry>::kGone;
  };
  size_t w = 0;
  for (uint64_t k : open_)
    if (const uint32_t id = to(idof(k)); id != CycleQueue<Entry>::kGone)
      open_[w++] = (k & ~uint64_t{0xFFFFFFFFu}) | id;
  open_.resize(w);
  std::make_heap(open_.begin(), open_.end(), std::greater<uint64_t>{});
  if (turns_) cycle_.renumber(to);
  // Copied, not swapped: expanded_ keeps its reserve.
  expanded_.assign(expanded.begin(), expanded.end());
  table_.keeponly(keep);

  // The position being expanded goes back, to be expanded in full.
  const uint32_t again = renumbered(current);
  const Node& node = nodes_[again];
  const uint32_t f = weight_ ? node.pulls + weight_ * node.bound : node.bound;
  ++sheds_;
  return push({f, kLost - uint32_t{node.pulls}, again}, table_.at(again));
}

uint32_t ReverseSearch::bound(const Bits<kWords>& boxes) {
  boxlist_.clear();
  bool dead = false;
  boxes.each([&](int c) {
    boxlist_.push_back(c);
    dead = dead || !alive_[c];
  });
  if (dead) return kNoWay;
  const int64_t total =
      matching_.solve(rows_, boxlist_.data(), static_cast<int>(boxlist_.size()), kFar);
  return total >= Matching::kUnreachable ? kNoWay : static_cast<uint32_t>(total);
}

uint32_t ReverseSearch::pulledbound(const Bits<kWords>& boxes, int from, int to) {
  if (!alive_[to]) return kNoWay;
  if (!matched_) {
    // The position being expanded, matched once for all its children.
    matched_ = true;
    boxlist_.clear();
    parentdead_ = false;
    boxes.each([&](int c) {
      const int was = c == to ? from : c;
      boxlist_.push_back(was);
      parentdead_ = parentdead_ || !alive_[was];
    });
    if (!parentdead_) {
      Bits<kWords> parent = boxes;
      parent.clear(to);
      parent.set(from);
      // The matching kept whose boxes differ in the fewest; where even that
      // one would be made afresh, the one used longest ago.
      int best = 0, fewest = kCells;
      for (int k = 0; k < kMatchings; ++k) {
        int moved = 0;
        for (int i = 0; i < kWords; ++i)
          if (const uint64_t gone = parent.w[i] & ~matchedboxes_[k].w[i]) moved += std::popcount(gone);
        if (moved < fewest) fewest = moved, best = k;
      }
      if (2 * fewest > static_cast<int>(boxlist_.size()))
        best = static_cast<int>(std::min_element(matchedat_.begin(), matchedat_.end()) - matchedat_.begin());
      matchedboxes_[best] = parent;
      matchedat_[best] = ++matchings_made_;
      parentmatching_ = &matchings_[best];
      parentmatching_->solve(rows_, boxlist_.data(), static_cast<int>(boxlist_.size()), kFar);
    }
  }
  if (parentdead_) return bound(boxes);
  const int64_t total = parentmatching_->moved(from, to, kFar);
  return total >= Matching::kUnreachable ? kNoWay : static_cast<uint32_t>(total);
}

std::pair<uint32_t, bool> ReverseSearch::insertpulled(int from, int to, int player) {
  uint8_t* key = key_.data();
  auto flip = [&](int cell) {
    const int i = table_.boxbit(cell);
    key[i >> 3] ^= static_cast<uint8_t>(1u << (i & 7));
  };
  flip(from), flip(to);
  StateTable::setplayer(key, player);
  const auto inserted = table_.insertkey(key);
  flip(from), flip(to);
  return inserted;
}

bool ReverseSearch::child(const Position& made, uint32_t parent, int box, int dir, uint32_t pulls) {
  if (pulls >= kLost) return true;
  Position q = made;
  const int from = box + kStep[dir];
  const int least = area_.leastafterpull(b_, q, from, box, &beyond_);
  q.player = static_cast<uint16_t>(least >= 0 ? least : leastreachable(b_, q));
  auto [id, fresh] = insertpulled(from, box, q.player);
  if (id == StateTable::kFull) return false;
  if (!fresh) return true;  // any solution will do: the first way to a position stays
  uint32_t h = pulledbound(q.boxes, from, box);
  if (h != kNoWay && freeze_->lost(q.boxes, box)) h = kNoWay;
  addnode({parent, static_cast<uint16_t>(box), static_cast<uint16_t>(pulls),
           static_cast<uint16_t>(std::min<uint32_t>(h, kLost)), static_cast<uint8_t>(dir)});
  if (h == kNoWay) return true;
  if (q.player == target_.player && q.boxes.w == target_.boxes.w) {
    found_ = id;
    return true;
  }
  const uint32_t f = weight_ ? pulls + weight_ * h : h;
  return push({f, kLost - pulls, id}, q, box + kStep[dir], box);
}

bool ReverseSearch::expand(uint32_t id) {
  const Position p = table_.at(id);
  key_.assign(table_.key(id), table_.key(id) + table_.keybytes());
  const uint32_t pulls = nodes_[id].pulls + 1u;
  area_.fill(b_, p);
  matched_ = false;
  beyond_.clear();
  cellsof(p);
  if (turns_) expanding_ = features_->of(p, nodes_[id].regions);
  bool room = true;
  Position q = p;  // each child in turn, put back after it
  for (int k = 0; k < ncells_; ++k) {
    const int y = cells_[k];
    if (!alive_[y]) continue;  // a box pulled here could never go back to the start
    for (int d = 0; d < 4; ++d) {
      const int box = y + kStep[d], back = y - kStep[d];
      if (!p.boxes.test(box) || p.boxes.test(back) || b_.blocksplayer[back]) continue;
      q.boxes.clear(box);
      q.boxes.set(y);
      q.player = static_cast<uint16_t>(back);
      room = child(q, id, y, d, pulls) && room;
      if (found_ != StateTable::kFull) return true;
      q.boxes.clear(y);
      q.boxes.set(box);
    }
  }
  return room;
}

void ReverseSearch::cellsof(const Position& p) {
  int n = 0;
  if (byrows_) {
    // Only the cells where a pull can start: a box beside, a free cell on
    // the other side to step back onto, and a box pulled there can still
    // reach a start box cell.
    const Rows boxes = rowsof(p.boxes);
    for (int r = b_.floortop; r <= b_.floorbottom; ++r) {
      const uint64_t here = boxes.row[r], above = boxes.row[r - 1], below = boxes.row[r + 1];
      const uint64_t open = b_.floor.row[r] & ~here;
      const uint64_t pull = ((here << 1) & (open >> 1)) | ((here >> 1) & (open << 1)) |
                            (above & b_.floor.row[r + 1] & ~below) |
                            (below & b_.floor.row[r - 1] & ~above);
      for (uint64_t bits = area_.cells.row[r] & alive_rows_.row[r] & pull; bits; bits &= bits - 1)
        cells_[n++] = static_cast<uint16_t>(r * W + std::countr_zero(bits));
    }
    ncells_ = n;
    return;
  }
  // Outwards from the player, a cell at a time. The walk marks the cells it
  // met, and the boxes, with a number of its own; the cells the player can
  // never stand on stay marked for good.
  if (stamp_ == 0 || ++stamp_ == kWalled) {
    for (int c = 0; c < kCells; ++c) mark_[c] = b_.blocksplayer[c] ? kWalled : 0;
    stamp_ = 1;
  }
  p.boxes.each([&](int c) { mark_[c] = stamp_; });
  auto meet = [&](int c) {
    if (mark_[c] >= stamp_) return;
    mark_[c] = stamp_;
    cells_[n++] = static_cast<uint16_t>(c);
  };
  meet(p.player);
  for (int i = 0; i < n; ++i) {
    const int c = cells_[i];
    meet(c + kStep[0]), meet(c + kStep[1]), meet(c + kStep[2]), meet(c + kStep[3]);
  }
  ncells_ = n;
}

std::string ReverseSearch::replay(uint32_t id, int& moves, int& pushes) const {
  // From the start, the pulls in the opposite order, each undone by a push.
  std::string keys;
  Position p = b_.start;
  use(b_, p);  // as loading does
  // Plays the keys from `from` on: -1 when one does not do what it should,
  // 1 when the level ends on it (the keys after it are dropped), else 0.
  auto play = [&](size_t from) {
    for (size_t k = from; k < keys.size(); ++k) {
      const StepResult r = step(b_, p, static_cast<int>(std::find(kDigit, kDigit + 4, keys[k]) - kDigit));
      if (!r.moved) return -1;
      moves += r.moved;
      pushes += r.pushed;
      if (r.solved) {
        keys.resize(k + 1);
        return 1;
      }
    }
    return 0;
  };
  moves = pushes = 0;
  for (uint32_t at = id; nodes_[at].parent != kRoot; at = nodes_[at].parent) {
    const Node& n = nodes_[at];
    const int stand = n.box - kStep[n.dir];
    const size_t before = keys.size();
    if (!walkto(b_, p.boxes, p.player, [&](int c) { return c == stand; }, keys)) return {};
    keys += kDigit[n.dir];
    const int played = play(before);
    if (played > 0) return keys;  // a walk crossed an exit with every box placed
    if (played < 0 || !p.boxes.test(n.box + kStep[n.dir])) return {};
  }
  // The walk to the nearest exit; standing on one does not count.
  const size_t before = keys.size();
  if (!walkto(b_, p.boxes, p.player, [&](int c) { return b_.exit[c] && c != p.player; }, keys))
    return {};
  return play(before) > 0 ? keys : std::string{};
}

// The pull distances to each start box, the cells from which a box
// reaches none of them, and the position to reach.
void ReverseSearch::prepare() {
  b_.start.boxes.each([&](int c) { pulldist_.push_back(pushesfrom(b_, c)); });
  for (const auto& d : pulldist_) rows_.push_back(d.data());
  for (int c = 0; c < kCells; ++c)
    for (const auto& d : pulldist_) alive_[c] = alive_[c] || d[c] != kFar;
  for (int c = 0; c < kCells; ++c)
    if (alive_[c]) alive_rows_.set(c);

  target_.boxes = b_.start.boxes;
  target_.player = b_.start.player;
  target_.player = static_cast<uint16_t>(leastreachable(b_, target_));
  if (turns_) features_.emplace(b_, target_.boxes);
  freeze_.emplace(b_, alive_, target_.boxes);
}

SearchResult ReverseSearch::run() {
  const auto started = Clock::now();
  SearchResult result;
  auto finish = [&](Outcome o, Stop stop = Stop::none, std::string detail = {}) {
    result.outcome = o;
    result.stopwith(stop, std::move(detail));
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
    result.positions = std::max(mostpositions_, table_.size());
    result.sheds = sheds_;
    result.bytes = std::max(peak_, bytes());
    seen_.store(table_.size(), std::memory_order_relaxed);
    return result;
  };
  std::string why;
  if (!reverseholds(b_, limits_, &why)) return finish(Outcome::unknown, Stop::declined, why);
  if (noroom_) return finish(Outcome::unknown, Stop::memory);

  prepare();

  // The roots: the level solved, the player in each area that holds an exit.
  Position solved;
  for (int c : b_.placecells) solved.boxes.set(c);
  if (bound(solved.boxes) == kNoWay) return finish(Outcome::unsolvable);
  for (int e = 0; e < kCells; ++e) {
    if (!b_.exit[e] || b_.blocksplayer[e]) continue;
    Position r = solved;
    r.player = static_cast<uint16_t>(e);
    r.player = static_cast<uint16_t>(leastreachable(b_, r));
    auto [id, fresh] = table_.insert(r);
    if (id == StateTable::kFull) return finish(Outcome::unknown, Stop::memory);
    if (!fresh) continue;
    const uint32_t h = bound(r.boxes);
    addnode({kRoot, 0, 0, static_cast<uint16_t>(std::min<uint32_t>(h, kLost - 1)), 0});
    if (r.player == target_.player && r.boxes.w == target_.boxes.w) found_ = id;
    if (!push({weight_ ? weight_ * h : h, kLost, id}, r))
      return finish(Outcome::unknown, Stop::memory);
  }

  Entry e;
  while (found_ == StateTable::kFull && pop(e)) {
    if (share_.stop.load(std::memory_order_relaxed) || share_.stopall.load(std::memory_order_relaxed))
      return finish(Outcome::unknown, Stop::stopped);
    if ((result.nodes & 255) == 0) {
      seen_.store(table_.size(), std::memory_order_relaxed);
      peak_ = std::max(peak_, bytes());
      if (Clock::now() > share_.deadline) return finish(Outcome::unknown, Stop::time);
    }
    if (share_.nodes.fetch_add(1, std::memory_order_relaxed) >= share_.maxnodes) {
      share_.nodes.fetch_sub(1, std::memory_order_relaxed);
      return finish(Outcome::unknown, Stop::nodes);
    }
    ++result.nodes;
    if (!expand(e.id)) full_ = true;
    if (full_ && found_ == StateTable::kFull) {
      mostpositions_ = std::max(mostpositions_, table_.size());
      // The position put back after the last drop must fit now, or the
      // search would only drop and put back again.
      if (result.nodes == shedat_ || !shed(e.id)) return finish(Outcome::unknown, Stop::memory);
      shedat_ = result.nodes + 1;
      full_ = false;
    }
  }
  // Once positions were dropped, an empty list proves nothing.
  if (found_ == StateTable::kFull)
    return sheds_ ? finish(Outcome::unknown, Stop::memory) : finish(Outcome::unsolvable);
  result.keys = replay(found_, result.moves, result.pushes);
  if (result.keys.empty())
    return finish(Outcome::unknown, Stop::internal,
                  "internal error: the backward solution does not play forward");
  result.fewestpushes = false;
  return finish(Outcome::solved);
}

}  // namespace solver
