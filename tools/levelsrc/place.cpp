#include "place.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "pullback.h"
#include "puzzle.h"
#include "tight.h"

namespace levelsrc {

std::vector<Placed> placeboxes(const SourceLevel& sketch, size_t positions, size_t count, std::string& error) {
  std::vector<std::string> g = sketch.map;
  size_t width = 0;
  for (const auto& r : g) width = std::max(width, r.size());
  std::vector<int> goals;
  int exitcell = -1;
  const int W = static_cast<int>(width);
  for (int y = 0; y < static_cast<int>(g.size()); ++y) {
    g[y].resize(width, ' ');
    for (int x = 0; x < W; ++x) {
      char& c = g[y][x];
      if (c == glyph::box || c == glyph::player) c = glyph::floor;
      if (c == glyph::boxonplace || c == glyph::playeronplace) c = glyph::place;
      if (c == glyph::place) goals.push_back(x + W * y);
      if ((c == glyph::exit1 || c == glyph::exit2) && exitcell < 0) exitcell = x + W * y;
    }
  }
  // What lies outside the walls is no floor for the backward play: walled in
  // its copy of the picture, left blank in the levels it gives.
  const int H = static_cast<int>(g.size());
  std::vector<std::string> play = g;
  std::vector<int> todo;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      if ((x == 0 || y == 0 || x == W - 1 || y == H - 1) && g[y][x] == glyph::floor) todo.push_back(x + W * y);
  while (!todo.empty()) {
    const int c = todo.back();
    todo.pop_back();
    if (play[c / W][c % W] != glyph::floor) continue;
    play[c / W][c % W] = glyph::wall1;
    for (int step : {1, -1, W, -W}) {
      const int n = c + step;
      if (n >= 0 && n < W * H && (step == W || step == -W || n / W == c / W)) todo.push_back(n);
    }
  }
  // The game counts blanks as floor: the walls must shut the room, exits
  // included, from the blanks outside and from the edge of the picture.
  auto outside = [&](int x, int y) { return g[y][x] == glyph::floor && play[y][x] == glyph::wall1; };
  auto iswall = [&](char c) { return c == glyph::wall1 || c == glyph::wall2; };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (iswall(g[y][x]) || outside(x, y)) continue;
      bool open = x == 0 || y == 0 || x == W - 1 || y == H - 1;
      for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
        open = open || (nx >= 0 && ny >= 0 && nx < W && ny < H && outside(nx, ny));
      if (open) {
        error = "the walls do not shut the room";
        return {};
      }
    }
  // Teleports pair by their letter: each letter needs its two ends.
  for (const char* letter = glyph::teleports; *letter; ++letter) {
    size_t ends = 0;
    for (const auto& row : g) ends += static_cast<size_t>(std::count(row.begin(), row.end(), *letter));
    if (ends != 0 && ends != 2) {
      error = "a teleport without its pair";
      return {};
    }
  }
  int front = -1;
  if (exitcell >= 0)
    for (int step : {1, -1, W, -W}) {
      const int n = exitcell + step;
      if (n >= 0 && n < W * H && play[n / W][n % W] == glyph::floor) front = n;
    }
  if (front < 0) {
    error = "no exit with plain floor in front of it";
    return {};
  }
  const auto far = farthest(play, goals, front, sketch.holestofill, positions, 1000);
  if (far.empty()) {
    error = "no start found: the room is too big or has too many tiles";
    return {};
  }
  // Whether the player reaches a button from the start without a push:
  // its door or wall would then only set the order of the work.
  auto buttonfree = [&](const std::vector<std::string>& m, int from) {
    std::vector<int> reach{from};
    std::vector<uint8_t> seen(W * H, 0);
    seen[from] = 1;
    for (size_t i = 0; i < reach.size(); ++i) {
      const int x = reach[i] % W, y = reach[i] / W;
      if (m[y][x] == glyph::doorbutton || m[y][x] == glyph::wallbutton) return true;
      for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
        if (nx < 0 || ny < 0 || nx >= W || ny >= H || seen[nx + W * ny]) continue;
        const char c = m[ny][nx];
        if (c == glyph::floor || c == glyph::place || c == glyph::doorbutton || c == glyph::wallbutton ||
            std::string(glyph::teleports).find(c) != std::string::npos)
          seen[nx + W * ny] = 1, reach.push_back(nx + W * ny);
      }
    }
    return false;
  };
  std::vector<Placed> out;
  bool buttonsfree = false;
  for (const auto& f : far) {
    Placed p;
    p.level = sketch;
    p.level.map = g;
    for (int b : f.boxes) p.level.map[b / W][b % W] = glyph::box;
    if (buttonfree(p.level.map, f.player)) {
      buttonsfree = true;
      continue;
    }
    p.level.map[f.player / W][f.player % W] = glyph::player;
    std::string why;
    const auto data = leveldata(p.level, "", why);
    if (!why.empty()) continue;
    p.pushes = f.pulls;
    p.bound = pushlowerbound(makepuzzle(data));
    if (p.bound >= 0) out.push_back(std::move(p));
  }
  if (out.empty() && buttonsfree) error = "every start leaves a button free";
  // Deep first, and of equal depth the one farthest past the bound.
  auto score = [](const Placed& p) { return (p.pushes - p.bound) + 0.3 * p.pushes; };
  std::stable_sort(out.begin(), out.end(), [&](const Placed& a, const Placed& b) { return score(a) > score(b); });
  if (out.size() > count) out.resize(count);
  return out;
}

}  // namespace levelsrc
