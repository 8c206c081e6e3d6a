#include "editor/xsbimport.h"

#include <fstream>
#include <sstream>

#include "editor/centring.h"
#include "editor/fieldrules.h"
#include "editor/painting.h"

namespace quillmap {
namespace {

const char* plural(Kind k) {
  switch (k) {
    case Kind::wall: return "walls";
    case Kind::box: return "boxes";
    case Kind::boxplace: return "box places";
    default: return "objects";
  }
}

}  // namespace

std::optional<XsbFile> readxsb(std::istream& in, std::string& error, size_t asked,
                               size_t listed) {
  levelfile::CollectionLimits limits;
  limits.maxlevels = listed;
  auto index = levelfile::indexcollection(in, error, limits);
  if (!index) return std::nullopt;
  XsbFile file;
  std::optional<levelfile::CollectionLevel> entry;
  if (!index->cut) {
    file.total = index->levels.size();
    if (asked >= 1 && asked <= file.total) entry = index->levels[asked - 1];
  } else {
    // More maps than the list holds: a second pass counts them all and
    // finds the one asked for, wherever it lies.
    in.clear();
    in.seekg(0);
    auto search = levelfile::findmap(in, asked, error, limits);
    if (!search) return std::nullopt;
    file.total = search->total;
    entry = std::move(search->found);
  }
  file.listed = std::move(index->levels);
  if (entry) {
    XsbMap map;
    map.entry = std::move(*entry);
    if (!map.entry.toolarge()) {
      auto rows = levelfile::readmap(in, map.entry, error);
      if (!rows) return std::nullopt;
      map.rows = std::move(*rows);
    }
    file.asked = std::move(map);
  }
  return file;
}

std::optional<XsbFile> readxsbfile(const std::filesystem::path& path, std::string& error,
                                   size_t asked) {
  std::ifstream in;
  if (!levelfile::openxsbfile(path, in, error)) return std::nullopt;
  auto file = readxsb(in, error, asked);
  if (!file) error = path.string() + ": " + error;
  return file;
}

std::string xsbdescription(const levelfile::CollectionLevel& map, int number) {
  std::string name = map.title.empty() ? map.author : map.title;
  return std::to_string(number) + ": " + (name.empty() ? "(no title)" : name) + " (" +
         std::to_string(map.width) + " x " + std::to_string(map.height) + ")";
}

XsbResult buildxsb(const XsbMap& map, EditorDocument& doc) {
  XsbResult r;
  if (map.entry.toolarge()) {
    r.reason = map.entry.whytoolarge();
    return r;
  }
  if (!map.entry.authored) {
    r.reason = "no \"Author\" line names the map's level";
    return r;
  }
  EditorDocument made;
  bool stars = false, players = false;
  int boxes = 0;
  std::optional<Kind> full;
  auto put = [&](Kind k, Cell c) {
    if (full) return;
    NewLook look;
    look.wallstyle = "2";
    std::string refused;
    if (placeat(made, k, c, look, &refused) == Placed::full) full = k;
  };
  for (size_t row = 0; row < map.rows.size(); ++row) {
    const std::string& line = map.rows[row];
    for (size_t col = 0; col < line.size(); ++col) {
      const Cell c{static_cast<int>(col), static_cast<int>(row)};
      switch (line[col]) {
        case '#': put(Kind::wall, c); break;
        case '$': put(Kind::box, c), ++boxes; break;
        case '.': put(Kind::boxplace, c); break;
        case '@': put(Kind::player, c), players = true; break;
        case '*': put(Kind::boxplace, c), put(Kind::box, c), ++boxes, stars = true; break;
        case '+': put(Kind::boxplace, c), put(Kind::player, c), players = stars = true; break;
        default: break;
      }
    }
  }
  if (full) {
    r.reason = "the map has more " + std::string(plural(*full)) + " than a level holds (" +
               std::to_string(capacity(*full)) + ")";
    return r;
  }
  if (!players) {
    r.reason = "no player (\"@\" or \"+\") on the map";
    return r;
  }
  if (boxes == 0) {
    r.reason = "no boxes (\"$\" or \"*\") on the map";
    return r;
  }
  const NameRule name = levelnamerule(map.entry.author);
  made.levelname = name.name;
  if (name.toolong) {
    // The first 25 characters, without a blank at the end.
    const size_t rest = name.name.size() - charsfrom(name.name, kMaxLevelName).size();
    made.levelname = levelnamerule(name.name.substr(0, rest)).name;
    r.notices.push_back("The author's name is cut to " + std::to_string(kMaxLevelName) +
                        " characters.");
  }
  if (!name.dropped.empty()) r.notices.push_back(droppedmessage(name.dropped));
  if (stars) r.notices.insert(r.notices.begin(), kStarMessage);
  centrelevel(made);
  keeponboard(made);
  made.xsbrow = static_cast<int16_t>(map.rows.size());
  doc = std::move(made);
  r.ok = true;
  return r;
}

namespace {

size_t mapnumber(int number) { return number < 1 ? 0 : static_cast<size_t>(number); }

XsbResult refused(std::string reason) {
  XsbResult r;
  r.reason = std::move(reason);
  return r;
}

}  // namespace

XsbResult importasked(const XsbFile& file, size_t number, EditorDocument& doc) {
  if (file.total == 0) return refused("the file holds no map");
  if (!file.asked)
    return refused("the file holds " + std::to_string(file.total) + " level" +
                   (file.total == 1 ? "" : "s") + ", not a level " + std::to_string(number));
  return buildxsb(*file.asked, doc);
}

XsbResult importxsb(EditorDocument& doc, const std::vector<std::string>& lines, int number) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  std::istringstream in(text);
  std::string error;
  const auto file = readxsb(in, error, mapnumber(number));
  return file ? importasked(*file, mapnumber(number), doc) : refused(error);
}

XsbResult importxsbfile(EditorDocument& doc, const std::filesystem::path& path, int number) {
  std::string error;
  const auto file = readxsbfile(path, error, mapnumber(number));
  if (!file) return refused(error);  // names the file already
  XsbResult r = importasked(*file, mapnumber(number), doc);
  if (!r.ok) r.reason = path.string() + ": " + r.reason;
  return r;
}

}  // namespace quillmap
