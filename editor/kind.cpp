#include "editor/kind.h"

#include "levelfile/leveldata.h"

namespace quillmap {
namespace {

struct KindInfo {
  Kind kind;
  const char* name;
  int capacity;
  const char* refusal;
};

using levelfile::Capacity;

// The capacities are the level format's own: a level the editor accepts is
// always one the game reads.
constexpr KindInfo kInfo[] = {
    {Kind::wall, "Wall", Capacity::walls, "Maximum number of walls."},
    {Kind::water, "Water", Capacity::water, "Maximum number of water."},
    {Kind::player, "Player", 1, ""},
    {Kind::box, "Box", Capacity::boxes, "Maximum number of boxes."},
    {Kind::boxplace, "Box place", Capacity::boxplaces, "Maximum number of box places."},
    {Kind::hole, "Hole", Capacity::holes, "Maximum number of holes."},
    {Kind::door, "Door", Capacity::doors, "Maximum number of door."},
    {Kind::dbutton, "Door button", Capacity::doorbuttons, "Maximum number of door buttons."},
    {Kind::wbutton, "Wall button", Capacity::wallbuttons, "Maximum number of wall buttons."},
    {Kind::teleport, "Teleport", Capacity::teleports, "Maximum number of teleports."},
    {Kind::exit, "Exit", Capacity::exits, "Maximum number of exit places."},
    {Kind::text, "Text", Capacity::texts, "Maximum number of texts."},
};

const KindInfo& info(Kind k) { return kInfo[static_cast<int>(k)]; }

}  // namespace

const char* kindname(Kind k) { return info(k).name; }
int capacity(Kind k) { return info(k).capacity; }
const char* refusal(Kind k) { return info(k).refusal; }
bool styled(Kind k) { return k == Kind::wall || k == Kind::exit || k == Kind::door; }

}  // namespace quillmap
