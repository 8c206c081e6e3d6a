#pragma once
// "Count & test level": the counts and the five conditions a playable level
// must meet, listed in words.
#include <string>

#include "editor/editordocument.h"

namespace quillmap {

struct LevelCheck {
  int walls = 0, water = 0, boxes = 0;
  std::string info;  // the failures in order, or "Level Ok!"
  int errors = 0;    // one per comma of `info`
};

// `name` is the level name field, `timelimit` its check box and `timetext`
// the time field.
LevelCheck checklevel(const EditorDocument& doc, const std::string& name, bool timelimit,
                      const std::string& timetext);

}  // namespace quillmap
