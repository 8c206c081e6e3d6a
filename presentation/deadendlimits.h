#pragma once
// The budget of the look ahead after a push (DeadEndWatch): small and on
// one thread, a few milliseconds of one core, over long before the next push
// can be typed. A search that runs out of it proves nothing.
#include "solver/search.h"

namespace vardelo {

inline solver::Limits deadendlimits() {
  solver::Limits limits;
  limits.seconds = 0.05;
  limits.maxnodes = 5000;
  limits.maxbytes = size_t{16} << 20;
  limits.threads = 1;
  return limits;
}

}  // namespace vardelo
