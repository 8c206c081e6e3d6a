#pragma once
// The twelve kinds of objects the editor places, in the order in which a
// shift of the whole level walks them.
#include <array>
#include <optional>
#include <string>

namespace quillmap {

enum class Kind { wall, water, player, box, boxplace, hole, door, dbutton, wbutton, teleport, exit, text };
constexpr int kKindCount = 12;

constexpr std::array<Kind, kKindCount> kAllKinds = {
    Kind::wall,    Kind::water,   Kind::player,   Kind::box,  Kind::boxplace, Kind::hole,
    Kind::door,    Kind::dbutton, Kind::wbutton, Kind::teleport, Kind::exit, Kind::text};

// What the panel's "Type" field shows for the kind: "Wall", "Box place", ...
const char* kindname(Kind k);

// How many entries the level format holds (1 for the player).
int capacity(Kind k);
// The message shown when a click would pass the capacity (empty for the player).
const char* refusal(Kind k);

// Wall, exit and door carry a style "1" or "2" that picks their picture.
bool styled(Kind k);

}  // namespace quillmap
