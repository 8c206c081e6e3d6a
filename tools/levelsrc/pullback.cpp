#include "pullback.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_set>

#include "solver/assignment.h"

namespace levelsrc {
namespace {

constexpr int kDirs[4] = {kCols, -1, 1, -kCols};
constexpr char kDigits[4] = {'2', '4', '6', '8'};
constexpr int kFar = 1'000'000;

bool onboard(int c) { return c >= 0 && c < kCells; }

int partner(const Puzzle& p, int c) { return p.teleports[p.teleport[c] ^ 1]; }

// Flag bits: water filled, then doors open, then walls blown.
struct Bits {
  int water = 0, door = 0, wall = 0, total = 0;
  explicit Bits(const Puzzle& p)
      : water(0),
        door(static_cast<int>(p.watercells.size())),
        wall(door + static_cast<int>(p.doorcells.size())),
        total(wall + static_cast<int>(p.breakcells.size())) {}
};

// The backward position: boxes, flags, boxes still down in holes, the
// least cell of the player's region.
struct Back {
  std::vector<int16_t> boxes;
  uint64_t flags = 0;
  int holesleft = 0;
  int player = 0;
};

struct Rules {
  const Puzzle& p;
  Bits bits;
  explicit Rules(const Puzzle& puzzle) : p(puzzle), bits(puzzle) {}
  bool flag(const Back& s, int bit) const { return (s.flags >> bit) & 1u; }
  bool hasbox(const Back& s, int c) const {
    return std::binary_search(s.boxes.begin(), s.boxes.end(), static_cast<int16_t>(c));
  }
  bool ground(const Back& s, int c) const {
    switch (p.cell[c]) {
      case Cell::floor: case Cell::exit: case Cell::teleport: return true;
      case Cell::wall: return p.breakable[c] >= 0 && flag(s, bits.wall + p.breakable[c]);
      case Cell::door: return flag(s, bits.door + p.door[c]);
      case Cell::water: return flag(s, bits.water + p.water[c]);
      case Cell::hole: return false;
    }
    return false;
  }
  bool walkable(const Back& s, int c) const { return onboard(c) && ground(s, c) && !hasbox(s, c); }
  // A box may stand here: floor-like ground, not an exit or teleport.
  bool boxstand(const Back& s, int c) const {
    if (!walkable(s, c)) return false;
    // A box on a button could not be drawn in the picture; keep them off.
    return p.cell[c] != Cell::exit && p.cell[c] != Cell::teleport && p.doorbutton[c] == -1 &&
           p.wallbutton[c] == -1;
  }
  int region(const Back& s, int from, std::vector<uint8_t>& seen) const {
    return flood(from, seen, [&](int c, auto visit) {
      auto step = [&](int n) {
        if (walkable(s, n)) visit(n);
      };
      for (int d : kDirs) step(c + d);
      if (p.cell[c] == Cell::teleport && p.teleport[c] >= 0) step(partner(p, c));
    });
  }
};

// The push distance of a box to `target`, other boxes ignored, every door
// and wall open and water as floor.
std::vector<int> distanceto(const Puzzle& p, int target) {
  auto boxok = [&](int c) {
    if (!onboard(c)) return false;
    switch (p.cell[c]) {
      case Cell::floor: case Cell::door: case Cell::water: return true;
      case Cell::wall: return p.breakable[c] >= 0;
      default: return false;
    }
  };
  auto playerok = [&](int c) {
    return onboard(c) && p.cell[c] != Cell::hole && (p.cell[c] != Cell::wall || p.breakable[c] >= 0);
  };
  std::vector<int> dist(kCells, kFar);
  dist[target] = 0;
  std::deque<int> q{target};
  while (!q.empty()) {
    const int x = q.front();
    q.pop_front();
    for (int d : kDirs) {
      const int y = x - d;
      if (!boxok(y) || !playerok(y - d) || dist[y] <= dist[x] + 1) continue;
      dist[y] = dist[x] + 1;
      q.push_back(y);
    }
  }
  return dist;
}

// Least total cost of giving every column a row of its own (rows >= columns).
long long leastcost(const std::vector<std::vector<int>>& cost) {
  const int n = static_cast<int>(cost.size());
  if (n == 0) return 0;
  const int m = static_cast<int>(cost[0].size());
  // Each column of `cost` is a row of the assignment.
  std::vector<int> flat(static_cast<size_t>(m) * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) flat[static_cast<size_t>(j) * n + i] = cost[i][j];
  std::vector<long long> u(m + 1), v(n + 1), minv(n + 1);
  std::vector<int> match(n + 1), way(n + 1);
  std::unique_ptr<bool[]> used(new bool[n + 1]);
  return solver::assignment<long long>(m, n, flat.data(),
                                       {u.data(), v.data(), minv.data(), match.data(), way.data(), used.get()},
                                       std::numeric_limits<long long>::max() / 4);
}

// Forward play by the rules, enough to walk, push and use.
struct Forward {
  const Puzzle& p;
  std::vector<uint8_t> boxat;
  std::vector<bool> wateropen, doorclosed, wallup;
  int player = 0, holesfilled = 0;
  explicit Forward(const Puzzle& puzzle)
      : p(puzzle),
        boxat(kCells, 0),
        wateropen(puzzle.watercells.size(), true),
        doorclosed(puzzle.doorcells.size(), true),
        wallup(puzzle.breakcells.size(), true),
        player(puzzle.player) {
    for (int b : p.boxes) boxat[b] = 1;
  }
  bool ground(int c) const {
    if (!onboard(c)) return false;
    switch (p.cell[c]) {
      case Cell::floor: case Cell::exit: case Cell::teleport: return true;
      case Cell::wall: return p.breakable[c] >= 0 && !wallup[p.breakable[c]];
      case Cell::door: return !doorclosed[p.door[c]];
      case Cell::water: return !wateropen[p.water[c]];
      case Cell::hole: return false;
    }
    return false;
  }
  bool walkable(int c) const { return ground(c) && !boxat[c]; }
  bool boxenters(int c) const {
    if (!onboard(c) || boxat[c]) return false;
    switch (p.cell[c]) {
      case Cell::exit: case Cell::teleport: return false;
      case Cell::water: case Cell::hole: return true;
      default: return ground(c);
    }
  }
  bool solved() const {
    if (holesfilled != p.holestofill) return false;
    for (int pl : p.places)
      if (!boxat[pl]) return false;
    return p.cell[player] == Cell::exit;
  }
  // One key; false when the rules refuse it.
  bool key(char k) {
    if (k == '5') {
      if (p.doorbutton[player] >= 0) doorclosed[p.doorbutton[player]] = false;
      if (p.wallbutton[player] >= 0) wallup[p.wallbutton[player]] = false;
      if (p.cell[player] == Cell::teleport && p.teleport[player] >= 0) player = partner(p, player);
      return true;
    }
    int d = 0;
    for (int i = 0; i < 4; ++i)
      if (kDigits[i] == k) d = kDirs[i];
    if (d == 0) return false;
    const int n = player + d;
    if (!onboard(n)) return false;
    if (boxat[n]) {
      const int to = n + d;
      if (!boxenters(to)) return false;
      boxat[n] = 0;
      if (p.cell[to] == Cell::water && wateropen[p.water[to]]) {
        wateropen[p.water[to]] = false;
      } else if (p.cell[to] == Cell::hole) {
        if (holesfilled < p.holestofill) ++holesfilled;
      } else {
        boxat[to] = 1;
      }
      player = n;
      return true;
    }
    if (!walkable(n)) return false;
    player = n;
    return true;
  }
  // The shortest walk to `to` (exits only as the end of the walk, so that
  // the level is never finished on the way), teleports taken with 5.
  bool walkto(int to, std::string& keys) {
    if (player == to) return true;
    std::vector<int> prev(kCells, -2);
    std::vector<char> how(kCells, 0);
    std::deque<int> q{player};
    prev[player] = -1;
    while (!q.empty()) {
      const int c = q.front();
      q.pop_front();
      auto visit = [&](int n, char k) {
        if (!onboard(n) || prev[n] != -2 || !walkable(n)) return;
        if (p.cell[n] == Cell::exit && n != to) return;
        prev[n] = c, how[n] = k, q.push_back(n);
      };
      for (int i = 0; i < 4; ++i) visit(c + kDirs[i], kDigits[i]);
      if (p.cell[c] == Cell::teleport && p.teleport[c] >= 0) visit(partner(p, c), '5');
    }
    if (prev[to] == -2) return false;
    std::string path;
    for (int x = to; prev[x] != -1; x = prev[x]) path.push_back(how[x]);
    std::reverse(path.begin(), path.end());
    for (char k : path) key(k);
    keys += path;
    return true;
  }
};

enum class Act : uint8_t { root, pull, unsink, unhole, unpress };

struct Node {
  int parent = -1;
  Act act = Act::root;
  int16_t from = 0, to = 0, stand = 0;  // box from -> to, player ends on stand
  int pushes = 0;
};

uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

uint64_t keyof(const Back& s) {
  uint64_t h = mix(s.flags * 31 + static_cast<uint64_t>(s.holesleft)) ^ mix(0x5000u + s.player);
  for (auto b : s.boxes) h ^= mix(static_cast<uint64_t>(b) * 0x10001u + 7);
  return h;
}

}  // namespace

int pushlowerbound(const Puzzle& p) {
  std::vector<std::vector<int>> dist;
  for (int t : p.places) dist.push_back(distanceto(p, t));
  std::vector<int> holecells;
  for (int c = 0; c < kCells; ++c)
    if (p.cell[c] == Cell::hole) holecells.push_back(c);
  if (p.holestofill > 0 && holecells.empty()) return -1;
  if (p.holestofill > 0) {
    std::vector<int> best(kCells, kFar);
    for (int h : holecells) {
      auto d = distanceto(p, h);
      for (int c = 0; c < kCells; ++c) best[c] = std::min(best[c], d[c]);
    }
    for (int k = 0; k < p.holestofill; ++k) dist.push_back(best);
  }
  if (p.boxes.size() < dist.size()) return -1;
  std::vector<std::vector<int>> cost(p.boxes.size(), std::vector<int>(dist.size()));
  for (size_t i = 0; i < p.boxes.size(); ++i)
    for (size_t j = 0; j < dist.size(); ++j) cost[i][j] = dist[j][p.boxes[i]];
  const long long total = leastcost(cost);
  return total >= kFar ? -1 : static_cast<int>(total);
}

Pulled pullback(const Puzzle& p, const PullParams& params, std::mt19937& rnd) {
  Pulled out;
  if (p.exits.empty() || p.watercells.size() + p.doorcells.size() + p.breakcells.size() > 60)
    return out;
  Rules R(p);
  // Distance of a cell to the nearest target of any kind: the score of a
  // backward position is how far its boxes stand from where they end.
  std::vector<int> nearest(kCells, kFar);
  std::vector<int> targets = p.places;
  targets.insert(targets.end(), p.watercells.begin(), p.watercells.end());
  for (int c = 0; c < kCells; ++c)
    if (p.cell[c] == Cell::hole && p.holestofill > 0) targets.push_back(c);
  for (int t : targets) {
    auto d = distanceto(p, t);
    for (int c = 0; c < kCells; ++c) nearest[c] = std::min(nearest[c], d[c]);
  }
  Back goal;
  for (int pl : p.places) goal.boxes.push_back(static_cast<int16_t>(pl));
  std::sort(goal.boxes.begin(), goal.boxes.end());
  goal.flags = R.bits.total >= 64 ? ~0ull : (1ull << R.bits.total) - 1;
  goal.holesleft = p.holestofill;
  std::vector<uint8_t> seen;
  goal.player = R.region(goal, p.exits[0], seen);
  const int resets = R.bits.total + p.holestofill;

  std::vector<Node> nodes{{}};
  std::unordered_set<uint64_t> known{keyof(goal)};
  struct Entry {
    Back state;
    int node;
    double score;
  };
  std::vector<Entry> layer{{goal, 0, 0}};
  std::uniform_real_distribution<double> jitter(0, params.noise);
  int bestnode = -1;
  double bestscore = -1;
  Back beststate;
  auto complete = [&](const Back& s) { return s.flags == 0 && s.holesleft == 0; };
  for (int depth = 0; depth < params.depth && !layer.empty(); ++depth) {
    std::vector<Entry> next;
    for (const Entry& e : layer) {
      const Back& s = e.state;
      R.region(s, s.player, seen);
      auto add = [&](Back&& n, Act act, int from, int to, int stand, int pushes) {
        std::vector<uint8_t> r;
        n.player = R.region(n, stand, r);
        if (!known.insert(keyof(n)).second) return;
        nodes.push_back({e.node, act, static_cast<int16_t>(from), static_cast<int16_t>(to),
                         static_cast<int16_t>(stand), nodes[e.node].pushes + pushes});
        int far = 0;
        for (auto b : n.boxes) far += std::min(nearest[b], 60);
        int done = 0;
        for (int bit = 0; bit < R.bits.total; ++bit) done += !R.flag(n, bit);
        done += p.holestofill - n.holesleft;
        // Putting the tiles back earns more the deeper the layer, so that
        // the beam ends with all of them back.
        const double score = far + done * (1.0 + depth * 0.08) + jitter(rnd);
        const int id = static_cast<int>(nodes.size()) - 1;
        if (complete(n)) {
          const double final = far - 0.5 * (nodes.back().pushes - far);
          if (done == resets && final > bestscore) bestscore = final, bestnode = id, beststate = n;
        }
        next.push_back({std::move(n), id, score});
      };
      // Pulls: the player beside a box steps back, the box follows.
      for (size_t i = 0; i < s.boxes.size(); ++i) {
        const int b = s.boxes[i];
        for (int d : kDirs) {
          const int at = b + d, back = at + d;
          if (!onboard(back) || !seen[at] || !R.boxstand(s, at) || !R.walkable(s, back) ||
              p.cell[back] == Cell::exit)
            continue;
          Back n = s;
          n.boxes[i] = static_cast<int16_t>(at);
          std::sort(n.boxes.begin(), n.boxes.end());
          add(std::move(n), Act::pull, b, at, back, 1);
        }
      }
      // A box lifted out of filled water or out of a hole.
      for (int c = 0; c < kCells; ++c) {
        const bool water = p.cell[c] == Cell::water && R.flag(s, R.bits.water + p.water[c]) && !R.hasbox(s, c);
        const bool hole = p.cell[c] == Cell::hole && s.holesleft > 0;
        if (!water && !hole) continue;
        for (int d : kDirs) {
          const int at = c + d, back = at + d;
          if (!onboard(back) || !seen[at] || !R.boxstand(s, at) || !R.walkable(s, back) ||
              p.cell[back] == Cell::exit)
            continue;
          Back n = s;
          n.boxes.insert(std::upper_bound(n.boxes.begin(), n.boxes.end(), static_cast<int16_t>(at)),
                         static_cast<int16_t>(at));
          if (water) n.flags &= ~(1ull << (R.bits.water + p.water[c]));
          else --n.holesleft;
          add(std::move(n), water ? Act::unsink : Act::unhole, c, at, back, 1);
        }
      }
      // A door closed or a wall put back from its button.
      for (int c = 0; c < kCells; ++c) {
        if (!seen[c]) continue;
        int bit = -1, target = -1;
        if (p.doorbutton[c] >= 0) bit = R.bits.door + p.doorbutton[c], target = p.doorcells[p.doorbutton[c]];
        if (p.wallbutton[c] >= 0) bit = R.bits.wall + p.wallbutton[c], target = p.breakcells[p.wallbutton[c]];
        if (bit < 0 || !R.flag(s, bit) || R.hasbox(s, target)) continue;
        Back n = s;
        n.flags &= ~(1ull << bit);
        add(std::move(n), Act::unpress, c, target, c, 0);
      }
    }
    if (next.size() > static_cast<size_t>(params.beam)) {
      std::nth_element(next.begin(), next.begin() + params.beam, next.end(),
                       [](const Entry& a, const Entry& b) { return a.score > b.score; });
      next.resize(params.beam);
    }
    layer = std::move(next);
  }
  if (bestnode < 0) return out;
  // The player starts anywhere in the region of the kept position, on
  // plain floor.
  R.region(beststate, beststate.player, seen);
  std::vector<int> stands;
  for (int c = 0; c < kCells; ++c)
    if (seen[c] && p.cell[c] == Cell::floor && p.doorbutton[c] == -1 && p.wallbutton[c] == -1)
      stands.push_back(c);
  if (stands.empty()) return out;
  Puzzle start = p;
  start.boxes.assign(beststate.boxes.begin(), beststate.boxes.end());
  start.player = stands[std::uniform_int_distribution<size_t>(0, stands.size() - 1)(rnd)];
  Forward f(start);
  std::string keys;
  for (int id = bestnode; nodes[id].parent >= 0; id = nodes[id].parent) {
    const Node& n = nodes[id];
    if (n.act == Act::unpress) {
      if (!f.walkto(n.from, keys)) return out;
      keys.push_back('5');
      f.key('5');
      continue;
    }
    // Forwards: the player behind the box at `to` pushes it back to `from`.
    if (!f.walkto(n.stand, keys)) return out;
    const int step = n.from - n.to;
    char k = 0;
    for (int i = 0; i < 4; ++i)
      if (kDirs[i] == step) k = kDigits[i];
    if (!f.key(k)) return out;
    keys.push_back(k);
  }
  if (!f.walkto(p.exits[0], keys) || !f.solved()) return out;
  out.found = true;
  out.boxes = start.boxes;
  out.player = start.player;
  out.keys = keys;
  out.pushes = nodes[bestnode].pushes;
  for (char k : keys) out.moves += k != '5';
  return out;
}

TileUse tileuse(const Puzzle& p, const std::string& keys) {
  TileUse u;
  Forward f(p);
  std::vector<bool> doorpassed(p.doorcells.size()), wallpassed(p.breakcells.size());
  for (char k : keys) {
    const int before = f.player;
    std::vector<uint8_t> boxes = f.boxat;
    if (!f.key(k)) return u;
    if (k == '5' && f.player != before) u.teleported = true;
    if (k == '5' || f.player == before) continue;
    const int c = f.player;
    if (p.cell[c] == Cell::water) u.watercrossed = true;
    if (p.cell[c] == Cell::door) doorpassed[p.door[c]] = true;
    if (p.cell[c] == Cell::wall && p.breakable[c] >= 0) wallpassed[p.breakable[c]] = true;
    // A box pushed through an opened way counts as passing it.
    const int to = c + (c - before);
    if (boxes[c] && onboard(to) && f.boxat[to]) {
      if (p.cell[to] == Cell::door) doorpassed[p.door[to]] = true;
      if (p.cell[to] == Cell::wall && p.breakable[to] >= 0) wallpassed[p.breakable[to]] = true;
    }
    if (f.solved()) break;
  }
  u.valid = true;
  u.solved = f.solved();
  u.waterfilled = std::none_of(f.wateropen.begin(), f.wateropen.end(), [](bool b) { return b; });
  u.holesfilled = f.holesfilled == p.holestofill;
  u.doorsopened = std::none_of(f.doorclosed.begin(), f.doorclosed.end(), [](bool b) { return b; });
  u.doorspassed = std::all_of(doorpassed.begin(), doorpassed.end(), [](bool b) { return b; });
  u.wallsblown = std::none_of(f.wallup.begin(), f.wallup.end(), [](bool b) { return b; });
  u.wallspassed = std::all_of(wallpassed.begin(), wallpassed.end(), [](bool b) { return b; });
  return u;
}

std::vector<bool> everreachable(const Puzzle& p) {
  std::vector<bool> seen(kCells, false);
  if (!onboard(p.player)) return seen;
  // Doors and blowable walls open once the player has reached their
  // button: flood again until no further button is reached.
  std::vector<bool> opendoor(kCells, false), blown(kCells, false);
  auto ok = [&](int c) {
    if (!onboard(c) || p.cell[c] == Cell::hole) return false;
    if (p.cell[c] == Cell::door) return p.door[c] >= 0 && opendoor[p.door[c]];
    if (p.cell[c] == Cell::wall) return p.breakable[c] >= 0 && blown[p.breakable[c]];
    return true;
  };
  for (bool more = true; more;) {
    more = false;
    std::fill(seen.begin(), seen.end(), false);
    std::vector<int> stack{p.player};
    seen[p.player] = true;
    while (!stack.empty()) {
      const int c = stack.back();
      stack.pop_back();
      if (p.doorbutton[c] >= 0 && !opendoor[p.doorbutton[c]]) opendoor[p.doorbutton[c]] = more = true;
      if (p.wallbutton[c] >= 0 && !blown[p.wallbutton[c]]) blown[p.wallbutton[c]] = more = true;
      auto visit = [&](int n) {
        if (ok(n) && !seen[n]) seen[n] = true, stack.push_back(n);
      };
      for (int d : kDirs) visit(c + d);
      if (p.cell[c] == Cell::teleport && p.teleport[c] >= 0) visit(partner(p, c));
    }
  }
  return seen;
}

std::string whyunsolvable(const Puzzle& p) {
  const auto reach = everreachable(p);
  if (std::none_of(p.exits.begin(), p.exits.end(), [&](int e) { return reach[e]; }))
    return "the exit out of reach";
  int holes = 0;
  for (int c = 0; c < kCells; ++c) holes += p.cell[c] == Cell::hole;
  if (p.holestofill > 0 && holes == 0) return "no hole to fill";
  // A place no box can be pushed to, pushes only from cells the player can
  // ever reach.
  for (int pl : p.places) {
    if (std::find(p.boxes.begin(), p.boxes.end(), pl) != p.boxes.end()) continue;
    std::vector<bool> can(kCells, false);
    std::vector<int> todo(p.boxes.begin(), p.boxes.end());
    for (int b : todo) can[b] = true;
    while (!todo.empty()) {
      const int c = todo.back();
      todo.pop_back();
      for (int d : kDirs) {
        const int to = c + d, from = c - d;
        if (!onboard(to) || !onboard(from) || can[to] || !reach[from] || !reach[to]) continue;
        if (p.cell[to] == Cell::exit || p.cell[to] == Cell::teleport || p.cell[to] == Cell::hole) continue;
        can[to] = true;
        todo.push_back(to);
      }
    }
    if (!can[pl]) return "a place out of reach";
  }
  if (pushlowerbound(p) < 0) return "a box short";
  return "";
}

std::vector<Kind> kindsof(const Puzzle& p) {
  std::vector<Kind> out;
  if (!p.watercells.empty()) {
    Puzzle q = p;
    for (int c : p.watercells) q.cell[c] = Cell::wall, q.water[c] = -1;
    q.watercells.clear();
    out.push_back({"water", q});
  }
  bool holes = false;
  for (int c = 0; c < kCells; ++c) holes |= p.cell[c] == Cell::hole;
  if (holes) {
    Puzzle q = p;
    for (int c = 0; c < kCells; ++c)
      if (q.cell[c] == Cell::hole) q.cell[c] = Cell::wall;
    out.push_back({"holes", q});
  }
  if (!p.doorcells.empty()) {
    Puzzle q = p;
    for (int c : p.doorcells) q.cell[c] = Cell::wall, q.door[c] = -1;
    q.doorcells.clear();
    q.doorbutton.fill(-1);
    out.push_back({"doors", q});
  }
  if (!p.breakcells.empty()) {
    Puzzle q = p;
    for (int c : p.breakcells) q.breakable[c] = -1;
    q.breakcells.clear();
    q.wallbutton.fill(-1);
    out.push_back({"wall buttons", q});
  }
  if (!p.teleports.empty()) {
    Puzzle q = p;
    for (int c : p.teleports) q.cell[c] = Cell::floor, q.teleport[c] = -1;
    q.teleports.clear();
    out.push_back({"teleports", q});
  }
  return out;
}

}  // namespace levelsrc
