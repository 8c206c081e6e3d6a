#include "maker.h"

namespace levelsrc {

bool useseverytile(const Puzzle& p, const TileUse& use) {
  if (!use.valid || !use.solved) return false;
  if (!p.watercells.empty() && !(use.waterfilled && use.watercrossed)) return false;
  if (!p.doorcells.empty() && !(use.doorsopened && use.doorspassed)) return false;
  if (!p.breakcells.empty() && !(use.wallsblown && use.wallspassed)) return false;
  if (!p.teleports.empty() && !use.teleported) return false;
  if (p.holestofill > 0 && !use.holesfilled) return false;
  return true;
}

}  // namespace levelsrc
