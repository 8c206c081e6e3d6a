#include "roomgen.h"

#include <algorithm>
#include <unordered_set>

#include "puzzle.h"

namespace levelsrc {
namespace {

constexpr int kMargin = 5;

struct Canvas {
  int w, h;
  std::vector<std::string> rows;
  Canvas(int width, int height) : w(width), h(height), rows(height, std::string(width, ' ')) {}
  char& at(int x, int y) { return rows[y][x]; }
  char get(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return '!';
    return rows[y][x];
  }
};

// Floor cells are marked 'f' while the room is shaped.
bool connected(const Canvas& c, const std::string& walkable) {
  int total = 0, sx = -1, sy = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (walkable.find(c.get(x, y)) != std::string::npos) ++total, sx = x, sy = y;
  if (total == 0) return false;
  std::vector<uint8_t> seen(c.w * c.h, 0);
  std::vector<std::pair<int, int>> stack{{sx, sy}};
  seen[sy * c.w + sx] = 1;
  int n = 0;
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    ++n;
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (auto& s : d) {
      int nx = x + s[0], ny = y + s[1];
      if (walkable.find(c.get(nx, ny)) == std::string::npos || seen[ny * c.w + nx]) continue;
      seen[ny * c.w + nx] = 1;
      stack.push_back({nx, ny});
    }
  }
  return n == total;
}

int openneighbours(const Canvas& c, int x, int y) {
  int n = 0;
  n += c.get(x + 1, y) == 'f';
  n += c.get(x - 1, y) == 'f';
  n += c.get(x, y + 1) == 'f';
  n += c.get(x, y - 1) == 'f';
  return n;
}

bool nodeadends(const Canvas& c) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.get(x, y) == 'f' && openneighbours(c, x, y) <= 1) return false;
  return true;
}

const std::vector<std::vector<std::pair<int, int>>> kPieces = {
    {{0, 0}},
    {{0, 0}, {1, 0}},
    {{0, 0}, {0, 1}},
    {{0, 0}, {1, 0}, {2, 0}},
    {{0, 0}, {0, 1}, {0, 2}},
    {{0, 0}, {1, 0}, {0, 1}},
    {{0, 0}, {1, 0}, {1, 1}},
    {{0, 0}, {0, 1}, {1, 1}},
    {{1, 0}, {0, 1}, {1, 1}},
    {{0, 0}, {1, 0}, {1, 1}, {1, 2}},
    {{0, 0}, {1, 0}, {2, 0}, {1, 1}},
};

// A room outline with notches and inner pieces, floor 'f', outside ' '.
Canvas shaperoom(const RoomParams& p, std::mt19937& rnd) {
  Canvas c(p.width + 2 * kMargin, p.height + 2 * kMargin);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) c.at(kMargin + x, kMargin + y) = 'f';
  auto rndint = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  for (int corner = 0; corner < 4; ++corner) {
    if (rndint(0, 2) == 0) continue;
    const int nw = rndint(1, std::max(1, p.width / 3)), nh = rndint(1, std::max(1, p.height / 3));
    Canvas trial = c;
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x) {
        const int cx = corner & 1 ? kMargin + p.width - 1 - x : kMargin + x;
        const int cy = corner & 2 ? kMargin + p.height - 1 - y : kMargin + y;
        trial.at(cx, cy) = ' ';
      }
    if (connected(trial, "f") && nodeadends(trial)) c = trial;
  }
  for (int k = 0, placed = 0; k < 60 && placed < p.pieces; ++k) {
    const auto& piece = kPieces[rndint(0, static_cast<int>(kPieces.size()) - 1)];
    const int ox = kMargin + rndint(1, p.width - 2), oy = kMargin + rndint(1, p.height - 2);
    Canvas trial = c;
    bool fits = true;
    for (auto [dx, dy] : piece) {
      if (trial.get(ox + dx, oy + dy) != 'f') fits = false;
      else trial.at(ox + dx, oy + dy) = 'w';
    }
    // An inner piece stands free: no cell of it touches the outline or
    // another piece, so the room stays tidy.
    for (auto [dx, dy] : piece)
      for (int ny = -1; ny <= 1 && fits; ++ny)
        for (int nx = -1; nx <= 1; ++nx) {
          const int x = ox + dx + nx, y = oy + dy + ny;
          const char ch = trial.get(x, y);
          bool own = false;
          for (auto [px, py] : piece) own |= ox + px == x && oy + py == y;
          if (ch == ' ' || ch == '!' || (ch == 'w' && !own)) fits = false;
        }
    if (fits && connected(trial, "f") && nodeadends(trial)) c = trial, ++placed;
  }
  return c;
}

void outline(Canvas& c, const std::string& inside) {
  Canvas copy = c;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      if (copy.get(x, y) != ' ') continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (inside.find(copy.get(x + dx, y + dy)) != std::string::npos) c.at(x, y) = 'r';
    }
}

std::vector<std::string> cropped(const Canvas& c) {
  int x0 = c.w, x1 = -1, y0 = c.h, y1 = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.get(x, y) != ' ') x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  std::vector<std::string> out;
  for (int y = y0; y <= y1; ++y) {
    std::string row = c.rows[y].substr(x0, x1 - x0 + 1);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out.push_back(row);
  }
  return out;
}

// Pulls the boxes from the places and holes of `t` (and the player from
// '@') backwards through every position they can reach, and puts them where
// the most pulls took them. False when there is nowhere to pull.
bool pullfarthest(Canvas& t, std::mt19937& rnd, size_t limit) {
  const std::string walk = "f.BWT@", boxok = "f.BW@";
  const int w = t.w;
  std::vector<int> goals;
  int player = -1;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < w; ++x) {
      const char ch = t.get(x, y);
      if (ch == '.' || ch == 'o') goals.push_back(y * w + x);
      if (ch == '@') player = y * w + x, t.at(x, y) = 'f';
    }
  if (goals.empty() || player < 0) return false;
  auto cellchar = [&](int c) { return t.rows[c / w][c % w]; };
  auto walkable = [&](int c, const std::vector<int>& boxes) {
    return walk.find(cellchar(c)) != std::string::npos &&
           !std::binary_search(boxes.begin(), boxes.end(), c);
  };
  struct Node {
    std::vector<int> boxes;
    int player;
    int depth;
  };
  auto region = [&](const std::vector<int>& boxes, int from, std::vector<uint8_t>& seen) {
    seen.assign(t.w * t.h, 0);
    std::vector<int> stack{from};
    seen[from] = 1;
    int least = from;
    while (!stack.empty()) {
      int c = stack.back();
      stack.pop_back();
      least = std::min(least, c);
      for (int d : {1, -1, w, -w})
        if (!seen[c + d] && walkable(c + d, boxes)) seen[c + d] = 1, stack.push_back(c + d);
    }
    return least;
  };
  std::vector<Node> nodes;
  std::unordered_set<std::string> known;
  auto key = [](const std::vector<int>& boxes, int player) {
    std::string k(reinterpret_cast<const char*>(&player), sizeof player);
    for (int b : boxes) k.append(reinterpret_cast<const char*>(&b), sizeof b);
    return k;
  };
  std::vector<int> start = goals;
  std::sort(start.begin(), start.end());
  std::vector<uint8_t> seen;
  // Every region the player can start pulling from counts.
  for (int c = 0; c < t.w * t.h; ++c) {
    if (!walkable(c, start)) continue;
    const int least = region(start, c, seen);
    if (known.insert(key(start, least)).second) nodes.push_back({start, least, 0});
  }
  for (size_t i = 0; i < nodes.size() && nodes.size() < limit; ++i) {
    const Node n = nodes[i];
    region(n.boxes, n.player, seen);
    for (size_t b = 0; b < n.boxes.size(); ++b)
      for (int d : {1, -1, w, -w}) {
        const int box = n.boxes[b], to = box + d, stand = box + 2 * d;
        if (!seen[to] || !walkable(stand, n.boxes) || boxok.find(cellchar(to)) == std::string::npos)
          continue;
        std::vector<int> boxes = n.boxes;
        boxes[b] = to;
        std::sort(boxes.begin(), boxes.end());
        std::vector<uint8_t> r;
        const int least = region(boxes, stand, r);
        if (known.insert(key(boxes, least)).second) nodes.push_back({boxes, least, n.depth + 1});
      }
  }
  // The deepest positions; among them one at random.
  int deepest = 0;
  for (const auto& n : nodes) deepest = std::max(deepest, n.depth);
  if (deepest == 0) return false;
  std::vector<const Node*> far;
  for (const auto& n : nodes)
    if (n.depth == deepest) far.push_back(&n);
  const Node& pick = *far[std::uniform_int_distribution<size_t>(0, far.size() - 1)(rnd)];
  // Holes were the goals of boxes that fell in: they stay holes, and a box
  // never pulled out of one would have nothing to do.
  for (int b : pick.boxes)
    if (cellchar(b) == 'o') return false;
  for (int b : pick.boxes) {
    char& ch = t.rows[b / w][b % w];
    ch = ch == '.' ? '*' : '$';
  }
  region(pick.boxes, pick.player, seen);
  std::vector<int> stands;
  for (int c = 0; c < t.w * t.h; ++c)
    if (seen[c] && (cellchar(c) == 'f' || cellchar(c) == '.')) stands.push_back(c);
  if (stands.empty()) return false;
  const int at = stands[std::uniform_int_distribution<size_t>(0, stands.size() - 1)(rnd)];
  t.rows[at / w][at % w] = cellchar(at) == '.' ? '+' : '@';
  return true;
}

}  // namespace

Made makelevel(const RoomParams& p, std::mt19937& rnd) {
  Made best;
  auto rndint = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rnd); };
  const char outer = rndint(0, 1) ? '#' : '%';
  const char inner = rndint(0, 2) ? outer : (outer == '#' ? '%' : '#');
  const char exitc = rndint(0, 1) ? 'E' : 'X';
  const char doorc = rndint(0, 1) ? 'D' : 'G';
  for (int room = 0; room < p.rooms; ++room) {
    Canvas c = shaperoom(p, rnd);
    // The lock: a straight run out of the room, starting at a wall cell
    // that has exactly one floor neighbour with more floor behind it. The run
    // touches the room nowhere else.
    std::string run;
    if (p.teleport) run += "ST";  // a plain wall, then the alcove's teleport
    for (int k = 0; k < p.waterlock && !p.teleport; ++k) run += '~';
    if (p.door) run += doorc;
    if (p.wallbutton) run += outer == '#' ? '&' : '=';
    run += exitc;
    std::vector<std::array<int, 4>> mouths;  // x, y, dx, dy
    const int d4[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        if (c.get(x, y) != ' ' || openneighbours(c, x, y) != 1) continue;
        for (auto& s : d4) {
          if (c.get(x - s[0], y - s[1]) != 'f' || c.get(x - 2 * s[0], y - 2 * s[1]) != 'f') continue;
          bool clear = true;
          for (int k = 0; k <= static_cast<int>(run.size()) && clear; ++k) {
            const int rx = x + k * s[0], ry = y + k * s[1];
            if (c.get(rx, ry) != ' ') clear = false;
            for (int sy = -1; sy <= 1 && k > 0; ++sy)
              for (int sx = -1; sx <= 1; ++sx)
                if (c.get(rx + sx, ry + sy) == 'f' || c.get(rx + sx, ry + sy) == '!') clear = false;
          }
          if (clear) mouths.push_back({x, y, s[0], s[1]});
        }
      }
    if (mouths.empty()) continue;
    const auto m = mouths[rndint(0, static_cast<int>(mouths.size()) - 1)];
    for (size_t k = 0; k < run.size(); ++k)
      c.at(m[0] + static_cast<int>(k) * m[2], m[1] + static_cast<int>(k) * m[3]) = run[k];
    outline(c, "fw~DGEX&=ST");
    for (auto& row : c.rows)
      for (auto& ch : row) {
        if (ch == 'w') ch = inner;
        else if (ch == 'r' || ch == 'S') ch = outer;
      }
    std::vector<std::pair<int, int>> floor;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        if (c.get(x, y) == 'f') floor.push_back({x, y});
    for (int attempt = 0; attempt < p.tries; ++attempt) {
      Canvas t = c;
      std::vector<std::pair<int, int>> free = floor;
      std::shuffle(free.begin(), free.end(), rnd);
      size_t next = 0;
      auto take = [&](char ch, bool needwalk) -> bool {
        while (next < free.size()) {
          auto [x, y] = free[next++];
          if (t.get(x, y) != 'f') continue;
          t.at(x, y) = ch;
          if (needwalk && !connected(t, "fBW.$@T")) {
            t.at(x, y) = 'f';
            continue;
          }
          return true;
        }
        return false;
      };
      bool ok = true;
      for (int k = 0; k < p.holes && ok; ++k) ok = take('o', true);
      for (int k = 0; k < p.innerwater && ok; ++k) ok = take('~', false);
      if (p.door) ok = ok && take('B', false);
      if (p.wallbutton) ok = ok && take('W', false);
      if (p.teleport) ok = ok && take('T', false);
      for (int k = 0; k < p.places && ok; ++k) ok = take('.', false);
      // The boxes that must end on places or in holes start where pulling
      // them away from there takes the longest; the boxes for water go
      // anywhere.
      ok = ok && take('@', false);
      if (!ok) continue;
      if (!pullfarthest(t, rnd, p.statelimit / 2)) continue;
      for (int k = 0; k < p.waterlock + p.innerwater && ok; ++k) ok = take('$', false);
      if (!ok) continue;
      SourceLevel l;
      l.holestofill = p.holes;
      for (auto& row : cropped(t)) {
        std::string r = row;
        for (auto& ch : r) if (ch == 'f') ch = ' ';
        l.map.push_back(r);
      }
      std::string error;
      auto data = leveldata(l, "", error);
      if (!error.empty()) continue;
      Solution s = solve(makepuzzle(data), p.statelimit);
      if (!s.found) continue;
      if (!best.solution.found || s.pushes > best.solution.pushes ||
          (s.pushes == best.solution.pushes && s.moves > best.solution.moves)) {
        best.level = l;
        best.solution = s;
      }
    }
  }
  return best;
}

}  // namespace levelsrc
