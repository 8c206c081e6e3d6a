#include "editor/kind.h"

namespace quillmap {
namespace {

struct KindInfo {
  Kind kind;
  const char* name;
  int capacity;
  const char* refusal;
};

constexpr KindInfo kInfo[] = {
    {Kind::wall, "Wall", 500, "Maximum number of walls."},
    {Kind::water, "Water", 500, "Maximum number of water."},
    {Kind::player, "Player", 1, ""},
    {Kind::box, "Box", 300, "Maximum number of boxes."},
    {Kind::boxplace, "Box place", 100, "Maximum number of box places."},
    {Kind::hole, "Hole", 25, "Maximum number of holes."},
    {Kind::door, "Door", 25, "Maximum number of door."},
    {Kind::dbutton, "Door button", 25, "Maximum number of door buttons."},
    {Kind::wbutton, "Wall button", 25, "Maximum number of wall buttons."},
    {Kind::teleport, "Teleport", 26, "Maximum number of teleports."},
    {Kind::exit, "Exit", 10, "Maximum number of exit places."},
    {Kind::text, "Text", 25, "Maximum number of texts."},
};

const KindInfo& info(Kind k) { return kInfo[static_cast<int>(k)]; }

}  // namespace

const char* kindname(Kind k) { return info(k).name; }
int capacity(Kind k) { return info(k).capacity; }
const char* refusal(Kind k) { return info(k).refusal; }
bool styled(Kind k) { return k == Kind::wall || k == Kind::exit || k == Kind::door; }

std::optional<Kind> kindfromname(const std::string& name) {
  for (const auto& i : kInfo)
    if (name == i.name) return i.kind;
  return std::nullopt;
}

}  // namespace quillmap
