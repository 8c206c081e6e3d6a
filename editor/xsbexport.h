#pragma once
// Saving the edited level into a collection of XSB maps, for other
// box-pushing programs: its name as the map's title, its walls, boxes,
// places and player as rows.
#include <filesystem>
#include <string>

#include "editor/editordocument.h"

namespace quillmap {

// Adds the level at the end of the collection file, which is made when
// missing and otherwise kept whole above it. Objects without an XSB form
// (water, holes, buttons, teleports, exits, doors, texts) are left out and
// counted in `dropped`. False, with `error`, for a level without a player
// or a file that cannot be read or written.
bool exportxsb(const std::filesystem::path& file, const EditorDocument& doc, std::string& error,
               int* dropped = nullptr);

}  // namespace quillmap
