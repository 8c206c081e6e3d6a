#pragma once
// A 64-bit hash of what the moves change on a level (each box's cell and
// state, water, doors and buttons), for noticing that a position changed.
#include <cstdint>

#include "core/state.h"

namespace vardelo {

inline uint64_t hashmix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

inline uint64_t hashtiles(uint64_t h, const Level& l) {
  for (int i = 1; i <= l.boxcount; ++i)
    h = hashmix(h, static_cast<uint16_t>(l.boxx[i]) | static_cast<uint64_t>(static_cast<uint16_t>(l.boxy[i])) << 16 |
                       static_cast<uint64_t>(l.boxstate[i]) << 32 | static_cast<uint64_t>(l.boxactive[i]) << 40);
  for (int i = 1; i <= l.watercount; ++i) h = hashmix(h, l.wateropen[i]);
  for (int i = 1; i <= l.doorcount; ++i) h = hashmix(h, l.doorclosed[i]);
  for (int i = 1; i <= l.wbuttoncount; ++i) h = hashmix(h, l.wbuttondown[i]);
  for (int i = 1; i <= l.dbuttoncount; ++i) h = hashmix(h, l.dbuttondown[i]);
  return h;
}

}  // namespace vardelo
