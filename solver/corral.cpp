#include "solver/corral.h"

namespace solver {

bool unreachedcells(const Board& b, const Position& p, const Rows& reach, Rows& left, Rows& seeds) {
  const Rows boxes = rowsof(p.boxes);
  bool any = false;
  for (int r = 0; r < H; ++r) {
    left.row[r] = b.notwall.row[r] & ~boxes.row[r] & ~reach.row[r];
    seeds.row[r] = left.row[r] & b.boxablerows.row[r];
    any = any || seeds.row[r];
  }
  return any;
}

Corrals::Corrals() { area_.fill(-1); }

Corrals::Verdict Corrals::judge(const Board& b, const Position& p, const Rows& reach,
                                std::vector<Push>& pushes) {
  if (!b.still) return Verdict::none;
  // The areas: cells the player could stand on but cannot reach now. Only
  // areas with a cell a box can stand on are looked for: one without such a
  // cell holds no place, and a corral next to it through a box is rejected
  // for the pushes from there. They are numbered by their least such cell.
  Rows left, seeds;
  if (!unreachedcells(b, p, reach, left, seeds)) return Verdict::none;
  areas_.clear();
  placed_.clear();
  for (int r = 0; r < H; ++r)
    while (seeds.row[r]) {
      const Rows area = spread(left, r * W + std::countr_zero(seeds.row[r]), 0, H - 1);
      bool place = false;
      for (int k = 0; k < H; ++k) {
        left.row[k] &= ~area.row[k], seeds.row[k] &= ~area.row[k];
        place = place || (area.row[k] & b.placerows.row[k]);
      }
      areas_.push_back(area);
      placed_.push_back(place);
    }
  // Each cell's area, looked up often while deciding; cleared again after.
  auto mark = [&](bool set) {
    for (size_t k = 0; k < areas_.size(); ++k)
      for (int r = 0; r < H; ++r)
        for (uint64_t bits = areas_[k].row[r]; bits; bits &= bits - 1)
          area_[r * W + std::countr_zero(bits)] = set ? static_cast<int16_t>(k) : -1;
  };
  mark(true);
  const Verdict v = decide(b, p, reach, pushes);
  mark(false);
  return v;
}

Corrals::Verdict Corrals::decide(const Board& b, const Position& p, const Rows& reach,
                                 std::vector<Push>& pushes) {
  const int areas = static_cast<int>(areas_.size());
  auto areaof = [&](int c) { return area_[c]; };
  // A box between two areas joins them into one corral.
  parent_.resize(areas);
  for (int k = 0; k < areas; ++k) parent_[k] = k;
  p.boxes.each([&](int x) {
    int first = -1;
    for (int d : kStep) {
      const int a = areaof(x + d);
      if (a < 0) continue;
      if (first < 0) first = find(a);
      else parent_[find(a)] = first;
    }
  });
  corral_.resize(areas);
  for (int k = 0; k < areas; ++k) corral_[k] = find(k);
  auto corralof = [&](int c) {
    const int a = areaof(c);
    return a < 0 ? -1 : corral_[a];
  };
  auto fences = [&](int x, int g) {
    if (!p.boxes.test(x)) return false;
    for (int d : kStep)
      if (corralof(x + d) == g) return true;
    return false;
  };
  // The boxes beside any area, in order, with the corrals beside each.
  fence_.clear();
  p.boxes.each([&](int x) {
    Fence f{x, {-1, -1, -1, -1}};
    bool any = false;
    for (int k = 0; k < 4; ++k) f.corrals[k] = corralof(x + kStep[k]), any = any || f.corrals[k] >= 0;
    if (any) fence_.push_back(f);
  });

  Verdict best = Verdict::none;
  for (int g = 0; g < areas; ++g) {
    if (find(g) != g) continue;
    bool open = false;  // a push that breaks the conditions
    bool work = false;  // something inside is not done yet
    candidate_.clear();
    for (int k = 0; k < areas; ++k)
      if (corral_[k] == g && placed_[k]) work = true;
    for (const Fence& f : fence_) {
      if (open) break;
      if (f.corrals[0] != g && f.corrals[1] != g && f.corrals[2] != g && f.corrals[3] != g) continue;
      const int x = f.cell;
      if (b.places[x] == 0) work = true;
      for (int dir = 0; dir < 4; ++dir) {
        const int to = x + kStep[dir], from = x - kStep[dir];
        // Never possible, or only from inside, or not before a fence box moves.
        if (b.blocksbox[to] || b.blocksplayer[from] || corralof(from) == g) continue;
        if (fences(to, g)) continue;
        // Any other push of a fence box, now or later, breaks the rule; a
        // push into the corral must be one the player can make now.
        if (corralof(to) != g || !reach.test(from)) {
          open = true;
          break;
        }
        candidate_.push_back({from, dir});
      }
    }
    if (open || !work) continue;
    if (candidate_.empty()) return Verdict::lost;
    if (best == Verdict::none || candidate_.size() < pushes.size()) {
      pushes = candidate_;
      best = Verdict::prune;
    }
  }
  return best;
}

}  // namespace solver
