#pragma once
// The document and the panel's level settings to and from the level file's
// data (targets in cells).
#include <string>

#include "editor/editordocument.h"
#include "levelfile/leveldata.h"

namespace quillmap {

// The level settings the panel's fields hold.
struct LevelSettings {
  bool lineofsight = false;
  bool timelimit = false;
  std::string timetext = "0";  // the time field's text, seconds
};

levelfile::LevelData tolevel(const EditorDocument& doc, const LevelSettings& settings);
// Empties `doc` and fills it from `level`; `settings` takes the file's settings.
void fromlevel(const levelfile::LevelData& level, EditorDocument& doc, LevelSettings& settings);

}  // namespace quillmap
