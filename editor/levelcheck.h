#pragma once
// "Count & test level": the counts and the five conditions a playable level
// must meet, listed in words.
#include <filesystem>
#include <string>

#include "editor/editordocument.h"

namespace quillmap {

struct LevelCheck {
  int walls = 0, water = 0, boxes = 0;
  std::string info;  // the failures in order, or "Level Ok!"
  int errors = 0;    // one per comma of `info`
  std::string warning;  // what may be meant but is worth a look; empty when nothing
};

// The name and the time limit are the document's own. A level of the
// numbered set needs an exit; any other may go without one (it ends on the
// push that lands its last box), which is only a warning.
LevelCheck checklevel(const EditorDocument& doc, bool numbered = true);

// A file of the numbered set: its stem is a level number, as in "12.level".
bool numberedlevelfile(const std::filesystem::path& file);

}  // namespace quillmap
