#pragma once
// "Count & test level": the counts, the five conditions a playable level
// must meet (listed in the check's own words and counted), and advice: one
// line in plain words per problem found, with the cell and the object it
// is about, for those five and for what else makes a level unplayable.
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
};

// The name and the time limit are the document's own.
LevelCheck checklevel(const EditorDocument& doc);

}  // namespace quillmap
