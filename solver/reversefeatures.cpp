#include "solver/reversefeatures.h"

#include <algorithm>

#include "solver/rows.h"

namespace solver {

Features PullFeatures::of(const Position& p, const Features& parent, int from, int to) const {
  Features f;
  f.packed = parent.packed + start_.test(to) - start_.test(from);
  f.regions = keepsregions(b_, p, from, to) ? parent.regions : static_cast<uint8_t>(regioncount(b_, p));
  return f;
}

Features PullFeatures::of(const Position& p, const Features& parent, int from, int to, const Area& area,
                          Beyond& beyond) const {
  Features f;
  f.packed = parent.packed + start_.test(to) - start_.test(from);
  int regions = parent.regions;
  if (!keepsregions(b_, p, from, to)) regions = area.regionsafterpull(b_, p, from, to, regions, beyond);
  if (regions < 0) regions = regioncount(b_, p);
  f.regions = static_cast<uint8_t>(std::min(regions, 255));
  return f;
}

Features PullFeatures::of(const Position& p, uint8_t regions) const {
  Features f;
  int onstart = 0;
  for (int k = 0; k < kWords; ++k)
    if (const uint64_t on = p.boxes.w[k] & start_.w[k]) onstart += std::popcount(on);
  f.packed = static_cast<uint8_t>(std::min(onstart, 255));
  f.regions = regions;
  return f;
}

Features PullFeatures::of(const Position& p) const {
  return of(p, static_cast<uint8_t>(regioncount(b_, p)));
}

}  // namespace solver
