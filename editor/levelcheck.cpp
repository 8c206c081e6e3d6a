#include "editor/levelcheck.h"

#include <algorithm>

#include "editor/fieldrules.h"

namespace quillmap {

LevelCheck checklevel(const EditorDocument& doc, bool numbered) {
  const std::string& name = doc.levelname;
  const bool timelimit = doc.settings.timelimit;
  const std::string& timetext = doc.settings.timetext;
  LevelCheck r;
  r.walls = doc.count(Kind::wall);
  r.water = doc.count(Kind::water);
  r.boxes = doc.count(Kind::box);
  if (name.empty()) r.info += "level name error, ";
  if (!doc.player.shown || doc.player.y < 0) r.info += "player error, ";
  if (timelimit && !(leadingnumber(timetext) > 0)) r.info += "time error, ";
  if (doc.count(Kind::teleport) % 2 != 0) r.info += "teleport error, ";
  if (doc.count(Kind::exit) == 0) {
    if (numbered) r.info += "exit error, ";
    else r.warning = "No exit: the level ends on the push that lands its last box.";
  }
  if (r.info.empty()) r.info = "Level Ok!";
  r.errors = static_cast<int>(std::count(r.info.begin() + 1, r.info.end(), ','));
  return r;
}

bool numberedlevelfile(const std::filesystem::path& file) {
  const std::string stem = file.stem().string();
  if (stem.empty() || stem.size() > 3 || stem[0] == '0') return false;
  return std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace quillmap
