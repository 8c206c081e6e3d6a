#include "sketch.h"

#include <algorithm>
#include <utility>

#include "pullback.h"
#include "puzzle.h"
#include "tight.h"

namespace levelsrc {

std::vector<SketchStart> sketchstarts(const SourceLevel& sketch, size_t positions, size_t keep,
                                      std::string& error) {
  std::vector<std::string> g = sketch.map;
  size_t width = 0;
  for (const auto& r : g) width = std::max(width, r.size());
  for (auto& r : g) r.resize(width, ' ');
  const int W = static_cast<int>(width), H = static_cast<int>(g.size());
  // Blanks joined to the edge lie outside: walls for the backward play,
  // blanks again in the picture.
  std::vector<int> outside;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if ((x == 0 || y == 0 || x == W - 1 || y == H - 1) && g[y][x] == ' ') outside.push_back(x + W * y), g[y][x] = '#';
  for (size_t i = 0; i < outside.size(); ++i) {
    const int x = outside[i] % W, y = outside[i] / W;
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
      if (nx >= 0 && ny >= 0 && nx < W && ny < H && g[ny][nx] == ' ') outside.push_back(nx + W * ny), g[ny][nx] = '#';
  }
  // The game counts blanks as floor: the walls must shut the room, exits
  // included, from the blanks outside.
  std::vector<uint8_t> isoutside(W * H, 0);
  for (int c : outside) isoutside[c] = 1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if ((x == 0 || y == 0 || x == W - 1 || y == H - 1) && !isoutside[x + W * y] && g[y][x] != '#' && g[y][x] != '%') {
        error = "the walls do not shut the room";
        return {};
      }
  for (int c : outside) {
    const int x = c % W, y = c / W;
    for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
      if (nx >= 0 && ny >= 0 && nx < W && ny < H && !isoutside[nx + W * ny] && g[ny][nx] != '#' && g[ny][nx] != '%') {
        error = "the walls do not shut the room";
        return {};
      }
  }
  std::vector<int> goals;
  int front = -1;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      char& c = g[y][x];
      if (c == '.' || c == '*' || c == '+') goals.push_back(x + W * y);
      if (c == '.' || c == '*' || c == '+' || c == '$' || c == '@') c = ' ';
    }
  auto isfloor = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && g[y][x] == ' '; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (g[y][x] != 'E' && g[y][x] != 'X') continue;
      for (const auto& [fx, fy] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
        if (isfloor(fx, fy) && (front < 0 || std::count(goals.begin(), goals.end(), front)))
          front = fx + W * fy;
    }
  if (goals.empty() || front < 0) {
    error = goals.empty() ? "no place" : "no floor beside the exit";
    return {};
  }
  if (std::count(goals.begin(), goals.end(), front)) {
    error = "a place shuts the exit";
    return {};
  }
  const auto far = farthest(g, goals, front, sketch.holestofill, positions, keep * 20);
  if (far.empty()) {
    error = "no start found";
    return {};
  }
  // Whether the player reaches a button from the start without a push:
  // its door or wall would then only set the order of the work.
  auto buttonfree = [&](const std::vector<std::string>& m, int from) {
    std::vector<int> todo{from};
    std::vector<uint8_t> seen(W * H, 0);
    seen[from] = 1;
    for (size_t i = 0; i < todo.size(); ++i) {
      const int x = todo[i] % W, y = todo[i] / W;
      if (m[y][x] == 'B' || m[y][x] == 'W') return true;
      for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H || seen[nx + W * ny]) continue;
        const char c = m[ny][nx];
        if (c == ' ' || c == '.' || c == 'B' || c == 'W' || c == 'T' || c == 'U')
          seen[nx + W * ny] = 1, todo.push_back(nx + W * ny);
      }
    }
    return false;
  };
  std::vector<SketchStart> out;
  for (const auto& f : far) {
    if (out.size() >= keep) break;
    SketchStart s;
    s.level = sketch;
    s.level.map = g;
    for (int c : goals) s.level.map[c / W][c % W] = '.';
    for (int c : f.boxes) s.level.map[c / W][c % W] = '$';
    if (buttonfree(s.level.map, f.player)) continue;
    char& p = s.level.map[f.player / W][f.player % W];
    p = p == '.' ? '+' : '@';
    for (int c : outside) s.level.map[c / W][c % W] = ' ';
    for (auto& r : s.level.map)
      while (!r.empty() && r.back() == ' ') r.pop_back();
    std::string why;
    const Puzzle start = makepuzzle(leveldata(s.level, "", why));
    if (!why.empty()) continue;
    s.pushes = f.pulls;
    s.bound = pushlowerbound(start);
    out.push_back(std::move(s));
  }
  if (out.empty()) error = "every start leaves a button free";
  return out;
}

}  // namespace levelsrc
