#include "tight.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>

#include "maker.h"
#include "pullback.h"
#include "puzzle.h"
#include "replay.h"

namespace levelsrc {

namespace {

using Grid = std::vector<std::string>;


// Walls that touch no floor, exit or tile in the eight cells around them
// become outside; empty rows and columns at the edges go.
Grid tidy(Grid g) {
  const int h = static_cast<int>(g.size());
  int w = 0;
  for (auto& r : g) w = std::max(w, static_cast<int>(r.size()));
  for (auto& r : g) r.resize(w, ' ');
  // The inside: every cell reached from the pieces and tiles without
  // crossing a wall.
  auto iswall = [&](int y, int x) { return g[y][x] == '#' || g[y][x] == '%'; };
  std::vector<std::vector<uint8_t>> in(h, std::vector<uint8_t>(w, 0));
  std::vector<std::pair<int, int>> todo;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!iswall(y, x) && g[y][x] != ' ') in[y][x] = 1, todo.push_back({y, x});
  while (!todo.empty()) {
    const auto [y, x] = todo.back();
    todo.pop_back();
    for (const auto& [yy, xx] : {std::pair{y - 1, x}, {y + 1, x}, {y, x - 1}, {y, x + 1}})
      if (yy >= 0 && yy < h && xx >= 0 && xx < w && !in[yy][xx] && !iswall(yy, xx))
        in[yy][xx] = 1, todo.push_back({yy, xx});
  }
  Grid out = g;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!iswall(y, x)) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int yy = y + dy, xx = x + dx;
          if (yy >= 0 && yy < h && xx >= 0 && xx < w && in[yy][xx]) touches = true;
        }
      if (!touches) out[y][x] = ' ';
    }
  // Outside floor is drawn as blanks too: only walls and what they hold
  // count for the edges.
  auto rowempty = [&](int y) { return out[y].find_first_not_of(' ') == std::string::npos; };
  while (!out.empty() && rowempty(0)) out.erase(out.begin());
  while (!out.empty() && rowempty(static_cast<int>(out.size()) - 1)) out.pop_back();
  size_t left = std::string::npos;
  for (auto& r : out) left = std::min(left, r.find_first_not_of(' '));
  for (auto& r : out) {
    r = left == std::string::npos ? r : r.substr(left);
    while (!r.empty() && r.back() == ' ') r.pop_back();
  }
  return out;
}

bool iswallchar(char c) { return c == '#' || c == '%'; }

}  // namespace

// The solved position: boxes on the places, every water cell filled, every
// hole fed, every door and blowable wall open. Backwards the player pulls
// boxes, lifts them out of water (which opens again) and out of holes, and
// shuts doors and walls from their buttons (for nothing: the layers count
// pushes alone). Each position is met first at the fewest pushes that reach
// the solved one that way.
std::vector<Far> farthest(const std::vector<std::string>& g, const std::vector<int>& goals, int front, int holestofill,
                          size_t limit, size_t keep) {
  const int W = static_cast<int>(g[0].size()), H = static_cast<int>(g.size());
  auto ch = [&](int c) { return g[c / W][c % W]; };
  std::vector<int> index(W * H, -1), cellof, holeat(W * H, -1);
  std::vector<int> gateof, waterof, buttonof, teleportpartner;
  std::vector<int> gatecells, watercells, doorbuttons, wallbuttons, doorgates, wallgates;
  std::map<char, std::vector<int>> teles;  // the ends of each pair, by its letter
  for (int c = 0; c < W * H; ++c) {
    const char x = ch(c);
    if (x == 'o') holeat[c] = 1;
    if (iswallchar(x) || x == 'o') continue;
    index[c] = static_cast<int>(cellof.size());
    cellof.push_back(c);
  }
  const int F = static_cast<int>(cellof.size());
  if (F > 100) return {};
  gateof.assign(F, -1), waterof.assign(F, -1), buttonof.assign(F, -1), teleportpartner.assign(F, -1);
  // The player may walk over an exit (no box stands on one) until the level
  // is solved: then a step on to it ends the level.
  std::vector<uint8_t> isexit(F, 0);
  for (int i = 0; i < F; ++i) {
    const char x = ch(cellof[i]);
    if (x == 'E' || x == 'X') isexit[i] = 1;
    if (x == 'D' || x == 'G') doorgates.push_back(i);
    if (x == '=' || x == '&') wallgates.push_back(i);
    if (x == 'B') doorbuttons.push_back(i);
    if (x == 'W') wallbuttons.push_back(i);
    if (x == '~') waterof[i] = static_cast<int>(watercells.size()), watercells.push_back(i);
    if (x != '\0' && std::strchr(glyph::teleports, x)) teles[x].push_back(i);
  }
  if (doorgates.size() != doorbuttons.size() || wallgates.size() != wallbuttons.size() ||
      doorgates.size() + wallgates.size() > 2 || watercells.size() > 3 || teles.size() > 2 || holestofill > 3)
    return {};
  for (const auto& [letter, ends] : teles) {
    if (ends.size() != 2) return {};
    teleportpartner[ends[0]] = ends[1], teleportpartner[ends[1]] = ends[0];
  }
  std::vector<int> gatebutton;
  for (size_t k = 0; k < doorgates.size(); ++k)
    gateof[doorgates[k]] = static_cast<int>(gatebutton.size()), gatebutton.push_back(doorbuttons[k]);
  for (size_t k = 0; k < wallgates.size(); ++k)
    gateof[wallgates[k]] = static_cast<int>(gatebutton.size()), gatebutton.push_back(wallbuttons[k]);
  const int G = static_cast<int>(gatebutton.size()), V = static_cast<int>(watercells.size());
  std::vector<std::array<int, 4>> next(F), hole(F);
  const int steps[] = {1, W, -1, -W};
  for (int i = 0; i < F; ++i)
    for (int d = 0; d < 4; ++d) {
      const int m = cellof[i] + steps[d];
      next[i][d] = m >= 0 && m < W * H ? index[m] : -1;
      hole[i][d] = m >= 0 && m < W * H ? holeat[m] : -1;
    }
  // The key: boxes in bits 0-99, the player's least cell in 100-106, open
  // gates from 107, filled water from 109, boxes fed to holes from 112.
  using Key = unsigned __int128;
  auto bit = [](int i) { return static_cast<Key>(1) << i; };
  auto gateopen = [&](Key k, int gate) { return (k & bit(107 + gate)) != 0; };
  auto filled = [&](Key k, int water) { return (k & bit(109 + water)) != 0; };
  auto fed = [&](Key k) { return static_cast<int>((k >> 112) & 3); };
  auto least = [&](Key k) { return static_cast<int>((k >> 100) & 127); };
  auto withleast = [&](Key k, int c) { return (k & ~(static_cast<Key>(127) << 100)) | (static_cast<Key>(c) << 100); };
  Key goalset = 0;
  for (int c : goals) goalset |= bit(index[c]);
  // Every place holds a box and every hole has had its box.
  auto solved = [&](Key k) { return (k & goalset) == goalset && fed(k) == holestofill; };
  // Free ground for the player; `walkable` also keeps him off the exits of
  // a solved level.
  auto free = [&](Key k, int i) {
    if (k & bit(i)) return false;
    if (waterof[i] >= 0 && !filled(k, waterof[i])) return false;
    if (gateof[i] >= 0 && !gateopen(k, gateof[i])) return false;
    return true;
  };
  auto walkable = [&](Key k, int i) { return free(k, i) && !(isexit[i] && solved(k)); };
  std::vector<int> region;
  std::vector<uint8_t> seen(F);
  // The player's region around `from`; its least cell.
  auto walk = [&](Key k, int from) {
    std::fill(seen.begin(), seen.end(), 0);
    region.assign(1, from);
    seen[from] = 1;
    int low = from;
    for (size_t r = 0; r < region.size(); ++r) {
      auto visit = [&](int m) {
        if (m >= 0 && !seen[m] && walkable(k, m)) seen[m] = 1, region.push_back(m), low = std::min(low, m);
      };
      for (int d = 0; d < 4; ++d) visit(next[region[r]][d]);
      visit(teleportpartner[region[r]]);
    }
    return low;
  };
  struct KeyHash {
    size_t operator()(Key k) const {
      const uint64_t a = static_cast<uint64_t>(k), b = static_cast<uint64_t>(k >> 64);
      return std::hash<uint64_t>()(a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull));
    }
  };
  Key buttonset = 0;
  // A box may stand on a button, but the picture cannot show it.
  for (int b : gatebutton) buttonset |= bit(b);
  Key start = goalset;
  for (int k = 0; k < G; ++k) start |= bit(107 + k);
  for (int k = 0; k < V; ++k) start |= bit(109 + k);
  start |= static_cast<Key>(holestofill) << 112;
  // The player ends on an exit, coming from any side of it.
  std::vector<int> fronts{index[front]};
  for (int i = 0; i < F; ++i)
    if (isexit[i])
      for (int d = 0; d < 4; ++d)
        if (next[i][d] >= 0 && walkable(start, next[i][d])) fronts.push_back(next[i][d]);
  std::unordered_set<Key, KeyHash> known;
  std::vector<std::vector<Key>> layers(1);
  for (int f : fronts) {
    const Key k = withleast(start, walk(start, f));
    if (known.insert(k).second) layers[0].push_back(k);
  }
  bool finished = true;
  for (size_t depth = 0; finished && !layers[depth].empty(); ++depth) {
    std::vector<Key> up;
    // Shutting a gate costs no push: its position joins this layer.
    for (size_t i = 0; i < layers[depth].size(); ++i) {
      const Key k = layers[depth][i];
      walk(k, least(k));
      const std::vector<int> here = region;
      std::vector<uint8_t> inregion(F, 0);
      for (int c : here) inregion[c] = 1;
      for (int gate = 0; gate < G; ++gate) {
        const int cell = [&] {
          for (int j = 0; j < F; ++j)
            if (gateof[j] == gate) return j;
          return -1;
        }();
        if (!gateopen(k, gate) || !inregion[gatebutton[gate]] || (k & bit(cell))) continue;
        Key nk = k & ~bit(107 + gate);
        nk = withleast(nk, walk(nk, gatebutton[gate]));
        if (known.insert(nk).second) layers[depth].push_back(nk);
      }
      for (int c : here) {
        if (teleportpartner[c] >= 0 || isexit[c]) continue;  // boxes never stand on teleports or exits
        for (int d = 0; d < 4; ++d) {
          // The player at c steps on to e; what was behind him comes to c.
          const int e = next[c][d], b = next[c][(d + 2) % 4];
          if (e < 0 || !free(k, e)) continue;
          Key nk = 0;
          if (b >= 0 && (k & bit(b))) {
            nk = (k & ~bit(b)) | bit(c);
          } else if (b >= 0 && waterof[b] >= 0 && filled(k, waterof[b])) {
            nk = (k & ~bit(109 + waterof[b])) | bit(c);
          } else if (hole[c][(d + 2) % 4] >= 0 && fed(k) > 0) {
            nk = (k - (static_cast<Key>(1) << 112)) | bit(c);
          } else {
            continue;
          }
          // Before the push the player stood on e: not on an exit of a solved level.
          if (isexit[e] && solved(nk)) continue;
          nk = withleast(nk, walk(nk, e));
          if (known.insert(nk).second) up.push_back(nk);
        }
      }
      if (known.size() > limit) {
        finished = false;
        break;
      }
    }
    if (!finished) break;
    layers.push_back(std::move(up));
  }
  // A finished layer's positions are exact; the one cut short is dropped.
  if (!finished) layers.pop_back();
  std::vector<Far> out;
  for (int depth = static_cast<int>(layers.size()) - 1; depth > 0 && out.size() < keep; --depth)
    for (Key k : layers[depth]) {
      if ((k & goalset) || (k & buttonset) || (k >> 107) != 0) continue;
      Far f;
      f.pulls = depth;
      for (int i = 0; i < F; ++i)
        if (k & bit(i)) f.boxes.push_back(cellof[i]);
      // The player starts on plain floor in his region.
      walk(k, least(k));
      std::vector<int> plain;
      for (int c : region)
        if (ch(cellof[c]) == ' ') plain.push_back(cellof[c]);
      if (plain.empty()) continue;
      f.player = plain[(k % 7919) % plain.size()];
      out.push_back(std::move(f));
      if (out.size() >= keep) break;
    }
  return out;
}

std::vector<std::string> wallup(const SourceLevel& level, const std::vector<int>& cells) {
  const std::set<int> towall(cells.begin(), cells.end());
  const int c0 = mapcolumn(level), r0 = maprow(level);
  Grid g = level.map;
  char wall = '#';
  for (const auto& r : g)
    if (r.find('%') != std::string::npos) wall = '%';
  for (int y = 0; y < static_cast<int>(g.size()); ++y)
    for (int x = 0; x < static_cast<int>(g[y].size()); ++x) {
      char& ch = g[y][x];
      // Only plain floor is walled up; every tile keeps its cell.
      if ((ch == ' ' || ch == '-') && towall.count(c0 + x + kCols * (r0 + y))) ch = wall;
    }
  return tidy(g);
}

TightLevel maketight(const TightParams& params, std::mt19937& rnd, const std::filesystem::path& scratch) {
  TightLevel out;
  // LEVELSRC_TELL in the environment prints why tries were thrown away.
  static const bool tell = std::getenv("LEVELSRC_TELL") != nullptr;
  auto reject = [&](const char* why) {
    if (tell) std::cerr << "  rejected: " << why << "\n";
    return out;
  };
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rnd) < p; };
  const int n = params.boxes;
  const int want = std::max(n * 2 + 3, static_cast<int>(n * params.perbox));
  // The box the walk may carve in: about square, a margin of two walls.
  const int side = static_cast<int>(std::ceil(std::sqrt(want * 1.6)));
  const int w = std::clamp(side + uniform(-1, 2), 5, 24), h = std::clamp(want * 16 / 10 / w + uniform(0, 1), 4, 19);
  Grid g(h + 4, std::string(w + 4, '#'));
  int x = 2 + w / 2, y = 2 + h / 2, dir = uniform(0, 3), carved = 0;
  const int dx[] = {1, 0, -1, 0}, dy[] = {0, 1, 0, -1};
  auto carve = [&](int cx, int cy) {
    if (cx < 2 || cy < 2 || cx > w + 1 || cy > h + 1 || g[cy][cx] == ' ') return;
    g[cy][cx] = ' ';
    ++carved;
  };
  carve(x, y);
  for (int steps = 0; carved < want && steps < 20 * want; ++steps) {
    if (chance(0.45)) dir = uniform(0, 3);
    const int nx = x + dx[dir], ny = y + dy[dir];
    if (nx < 2 || ny < 2 || nx > w + 1 || ny > h + 1) {
      dir = uniform(0, 3);
      continue;
    }
    x = nx, y = ny;
    carve(x, y);
    if (chance(0.25)) carve(x + 1, y), carve(x, y + 1), carve(x + 1, y + 1);
  }
  std::vector<std::pair<int, int>> cells;
  for (int yy = 0; yy < h + 4; ++yy)
    for (int xx = 0; xx < w + 4; ++xx)
      if (g[yy][xx] == ' ') cells.push_back({xx, yy});
  if (static_cast<int>(cells.size()) < 2 * n + 2) return reject("room");
  std::shuffle(cells.begin(), cells.end(), rnd);
  // The exit: a wall beside exactly one floor cell, walls on its other sides.
  std::vector<std::pair<int, int>> exits;
  for (int yy = 1; yy < h + 3; ++yy)
    for (int xx = 1; xx < w + 3; ++xx) {
      if (g[yy][xx] != '#') continue;
      int floor = 0;
      for (int d = 0; d < 4; ++d) floor += g[yy + dy[d]][xx + dx[d]] == ' ';
      if (floor == 1) exits.push_back({xx, yy});
    }
  if (exits.empty()) return reject("exit");
  const auto [ex, ey] = exits[uniform(0, static_cast<int>(exits.size()) - 1)];
  g[ey][ex] = chance(0.5) ? 'E' : 'X';
  // The cell in front of the exit, where the backward play starts.
  int fx = ex, fy = ey;
  for (int d = 0; d < 4; ++d)
    if (g[ey + dy[d]][ex + dx[d]] == ' ') fx = ex + dx[d], fy = ey + dy[d];
  // The tiles: doors, blowable walls and water where the floor would fall
  // apart without them, when there is such a cell; holes and teleports
  // anywhere.
  auto plaincells = [&] {
    std::vector<std::pair<int, int>> v;
    for (const auto& c : cells)
      if (g[c.second][c.first] == ' ' && c != std::make_pair(fx, fy)) v.push_back(c);
    return v;
  };
  auto splits = [&](std::pair<int, int> at) {
    char& cell = g[at.second][at.first];
    const char was = cell;
    cell = '#';
    std::vector<std::pair<int, int>> todo{{fx, fy}};
    std::set<std::pair<int, int>> seen{{fx, fy}};
    while (!todo.empty()) {
      const auto [cx, cy] = todo.back();
      todo.pop_back();
      for (int d = 0; d < 4; ++d) {
        const std::pair<int, int> m{cx + dx[d], cy + dy[d]};
        const char c = g[m.second][m.first];
        if (!iswallchar(c) && c != 'E' && c != 'X' && seen.insert(m).second) todo.push_back(m);
      }
    }
    int open = 0;
    for (const auto& c : cells) open += !iswallchar(g[c.second][c.first]);
    cell = was;
    return static_cast<int>(seen.size()) < open;
  };
  auto place = [&](char glyph, bool cut) {
    auto v = plaincells();
    if (v.empty()) return false;
    std::vector<std::pair<int, int>> cuts;
    if (cut)
      for (const auto& c : v)
        if (splits(c)) cuts.push_back(c);
    const auto& from = cuts.empty() ? v : cuts;
    const auto c = from[uniform(0, static_cast<int>(from.size()) - 1)];
    g[c.second][c.first] = glyph;
    return true;
  };
  bool placed = true;
  for (int k = 0; k < params.doors; ++k) placed = placed && place(chance(0.5) ? 'D' : 'G', true) && place('B', false);
  for (int k = 0; k < params.walls; ++k) placed = placed && place(chance(0.5) ? '=' : '&', true) && place('W', false);
  for (int k = 0; k < params.water; ++k) placed = placed && place('~', true);
  for (int k = 0; k < params.holes; ++k) placed = placed && place('o', false);
  if (params.teleport) placed = placed && place('T', false) && place('T', false);
  if (!placed) return reject("tiles");
  std::vector<std::pair<int, int>> goals;
  for (const auto& c : plaincells())
    if (static_cast<int>(goals.size()) < n) goals.push_back(c);
  if (static_cast<int>(goals.size()) < n) return reject("room");
  // Every position the backward play reaches, breadth first from the
  // solved one: its layer is the fewest pushes that solve it.
  const int W = w + 4;
  std::vector<int> goalcells;
  for (const auto& [gx, gy] : goals) goalcells.push_back(gx + W * gy);
  const auto far = farthest(g, goalcells, fx + W * fy, params.holes, params.positions, 400);
  if (far.empty()) return reject("no far position");
  // The bound of each: the room as a level, the boxes put in.
  SourceLevel room;
  room.stem = "0";
  room.holestofill = params.holes;
  room.map = g;
  for (const auto& [gx, gy] : goals) room.map[gy][gx] = '.';
  room.map[fy][fx] = '@';
  std::string why;
  Puzzle p = makepuzzle(leveldata(room, "", why));
  if (!why.empty()) return reject(why.c_str());
  const int c0 = mapcolumn(room), r0 = maprow(room);
  auto board = [&](int c) { return c0 + c % W + kCols * (r0 + c / W); };
  const Far* best = nullptr;
  double bestscore = -1e9;
  for (const auto& f : far) {
    p.boxes.clear();
    for (int b : f.boxes) p.boxes.push_back(board(b));
    const int bound = pushlowerbound(p);
    if (bound <= 0) continue;
    const double score = (f.pulls - bound) + 0.3 * f.pulls + std::uniform_real_distribution<double>(0, 1)(rnd);
    if (score > bestscore) bestscore = score, best = &f;
  }
  if (!best) return reject("no bound");
  for (const auto& [gx, gy] : goals) g[gy][gx] = '.';
  for (int c : best->boxes) g[c / W][c % W] = '$';
  char& startcell = g[best->player / W][best->player % W];
  startcell = startcell == '.' ? '+' : '@';
  if (chance(0.5))
    for (auto& r : g)
      for (auto& c : r)
        if (c == '#') c = '%';
  SourceLevel l;
  l.stem = "0";
  l.name = "try";
  l.holestofill = params.holes;
  l.map = tidy(g);
  std::string error;
  auto data = leveldata(l, "", error);
  if (!error.empty()) return reject(error.c_str());
  const Puzzle start = makepuzzle(data);
  if (pushlowerbound(start) < 0 || !whyunsolvable(start).empty()) return reject("bound");
  const Verdict v = solvelevel(data, prooflimits(params.seconds, params.nodes), scratch);
  if (v.outcome != solver::Outcome::solved || !v.fewest) return reject(solver::outcomename(v.outcome));
  // Wall up what the solution never enters: the same keys still solve it,
  // and no shorter solution can appear where there is less room.
  Replay r = replay(scratch, v.keys);
  if (!r.solved) return reject("replay");
  std::vector<int> unused;
  for (int c : floorcells(data))
    if (!r.entered.count(c)) unused.push_back(c);
  l.map = wallup(l, unused);
  data = leveldata(l, "", error);
  if (!error.empty()) return out;
  const Figures f = figuresof(data, v.keys, scratch);
  if (!f.solved || f.pushes != v.pushes) return reject("walled up");
  // Every tile used by the solution and each one a decision.
  const Puzzle walled = makepuzzle(data);
  if (!useseverytile(walled, tileuse(walled, v.keys))) return reject("a tile unused");
  for (const auto& t : judgetiles(data, v.pushes, prooflimits(params.seconds, params.nodes), scratch))
    if (!t.decision) return reject("a tile that is no decision");
  out.found = f.bound >= 0 && v.pushes > f.bound;
  out.level = l;
  out.keys = v.keys;
  out.pushes = f.pushes;
  out.moves = f.moves;
  out.bound = f.bound;
  out.floor = f.floor;
  out.proofnodes = v.nodes;
  return out;
}

}  // namespace levelsrc
