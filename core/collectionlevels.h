#pragma once
// The levels of XSB collections as the game keeps them: each map, made a
// level, is written once into "levels/collections" of the written folder
// under the key of its map, so that its records and best solution (kept as
// a custom level keeps them) stay with the map whatever the collection file
// is called and wherever the map stands in it.
#include <optional>
#include <string>
#include <vector>

#include "core/datafolder.h"

namespace vardelo {

// The name the game loads the map's level by: "collections/KEY".
std::string collectionlevelname(const std::string& key);

// Writes the level of the map (rows as read from the collection, `label`
// its name) unless it is kept already, records and all; the name to load it
// by. Nothing when the map makes no level or the file cannot be written
// (`error` says why).
std::optional<std::string> keepcollectionlevel(const DataFolder& files,
                                               const std::vector<std::string>& rows,
                                               const std::string& label, std::string& error);

// How far the player has come with the map of `key`: never played (no level
// kept), played, or solved with a record (the holder, the score, and the
// moves and pushes of the best solution when it is kept).
struct CollectionResult {
  bool tried = false;
  bool solved = false;
  std::string holder;
  int score = 0;
  int moves = -1, pushes = -1;  // -1: no best solution kept
};
CollectionResult collectionresult(const DataFolder& files, const std::string& key);

}  // namespace vardelo
