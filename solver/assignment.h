#pragma once
// The cheapest way to give each of `rows` rows a column of its own
// (rows <= columns) by the Hungarian method, on cost[row * columns + column].
// The caller lends the scratch, so that a search calling it for every
// position can keep it on the stack.
#include <algorithm>

namespace solver {

template <class T>
struct AssignmentScratch {
  T* u;        // rows + 1 row potentials
  T* v;        // columns + 1 column potentials
  T* minv;     // columns + 1
  int* match;  // columns + 1: the row given each column, 0 for none
  int* way;    // columns + 1
  bool* used;  // columns + 1
};

// One step of the Hungarian method: an augmenting path from the free row
// `row` (1-based) along reduced costs of zero, the potentials raised until
// one opens. cost(r, c) takes 1-based rows and columns; `inf` stands above
// any sum of costs.
//
// The columns are reached in order of their distance from the row, kept in
// minv; the potentials of the columns reached, and of their rows, change
// once at the end by how much nearer than the free column found each one
// lies, which is what raising them at every column reached would add up to.
template <class T, class Flag, class Cost>
void augmentrow(int row, int columns, const Cost& cost, T* u, T* v, T* minv, int* match, int* way,
                Flag* used, T inf) {
  match[0] = row;
  int j0 = 0;
  std::fill(minv, minv + columns + 1, inf);
  std::fill(used, used + columns + 1, Flag{false});
  minv[0] = 0;
  do {
    used[j0] = true;
    const int i0 = match[j0];
    const T base = minv[j0] - u[i0];
    T delta = inf;
    int j1 = 0;
    for (int j = 1; j <= columns; ++j) {
      if (used[j]) continue;
      const T cur = base + cost(i0, j) - v[j];
      if (cur < minv[j]) minv[j] = cur, way[j] = j0;
      if (minv[j] < delta) delta = minv[j], j1 = j;
    }
    j0 = j1;
  } while (match[j0] != 0);
  const T last = minv[j0];
  for (int j = 0; j <= columns; ++j)
    if (used[j]) u[match[j]] += last - minv[j], v[j] -= last - minv[j];
  do {
    const int j1 = way[j0];
    match[j0] = match[j1];
    j0 = j1;
  } while (j0 != 0);
}

// `inf` stands above any sum of costs the caller gives.
template <class T>
T assignment(int rows, int columns, const int* cost, const AssignmentScratch<T>& s, T inf) {
  std::fill(s.u, s.u + rows + 1, T{0});
  std::fill(s.v, s.v + columns + 1, T{0});
  std::fill(s.match, s.match + columns + 1, 0);
  std::fill(s.way, s.way + columns + 1, 0);
  auto at = [&](int r, int c) { return static_cast<T>(cost[(r - 1) * columns + (c - 1)]); };
  for (int i = 1; i <= rows; ++i) augmentrow(i, columns, at, s.u, s.v, s.minv, s.match, s.way, s.used, inf);
  T total = 0;
  for (int j = 1; j <= columns; ++j)
    if (s.match[j] != 0) total += cost[(s.match[j] - 1) * columns + (j - 1)];
  return total;
}

}  // namespace solver
