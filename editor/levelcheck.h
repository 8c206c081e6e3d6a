#pragma once
// "Count & test level": the counts, the five conditions a playable level
// must meet (listed in the check's own words and counted), and advice: one
// line in plain words per problem found, with the cell and the object it
// is about, for those five and for what else makes a level unplayable.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/editordocument.h"

namespace quillmap {

struct Problem {
  std::string text;                  // "Box 2 at column 5, row 3 lies on a wall."
  std::optional<ObjectRef> object;   // what a click on the line selects
  bool operator==(const Problem&) const = default;
};

struct LevelCheck {
  int walls = 0, water = 0, boxes = 0;
  std::string info;  // the five conditions' failures in order, or "Level Ok!"
  int errors = 0;    // one per comma of `info`
  std::vector<Problem> problems;  // every problem, the five first
  std::string warning;  // what may be meant but is worth a look; empty when nothing
};

// The name and the time limit are the document's own. A level of the
// numbered set needs an exit; any other may go without one (it ends on the
// push that lands its last box), which is only a warning.
LevelCheck checklevel(const EditorDocument& doc, bool numbered = true);

// A file of the numbered set: its stem is a level number, as in "12.level".
bool numberedlevelfile(const std::filesystem::path& file);

}  // namespace quillmap
