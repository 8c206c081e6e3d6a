#pragma once
// Importing a level from an XSB text file. The file is read by the shared
// reader of map collections (levelfile/xsbcollection.h); the import takes
// the one map asked for, and only one named by an "Author" line, into a
// document, and refuses, with the reason, a map the level format cannot hold.
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "editor/editordocument.h"
#include "levelfile/xsbcollection.h"

namespace quillmap {

inline constexpr const char* kStarMessage = "This level uses * or + -symbols.";
inline constexpr const char* kNotValidXsb = "Not a valid level for Vardelo.";

struct XsbMap {
  levelfile::CollectionLevel entry;  // its size and names
  std::vector<std::string> rows;     // none for a map the board cannot hold
};

// What reading a file keeps, however many maps it holds: the maps to pick
// from (the first `kListedMaps`), how many there are, and the one map asked
// for with its rows.
struct XsbFile {
  std::vector<levelfile::CollectionLevel> listed;
  size_t total = 0;
  std::optional<XsbMap> asked;
};
inline constexpr size_t kListedMaps = 10000;

// Reads the maps of a stream, keeping the rows of map number `asked`
// (1-based; 0 for none) and a list of at most `listed` maps, so that a huge
// file costs little memory. Nothing when it cannot be read (`error` says why).
std::optional<XsbFile> readxsb(std::istream& in, std::string& error, size_t asked = 1,
                               size_t listed = kListedMaps);
std::optional<XsbFile> readxsbfile(const std::filesystem::path& path, std::string& error,
                                   size_t asked = 1);

// What a map is called in a list to pick from: "3: Title (12 x 9)".
std::string xsbdescription(const levelfile::CollectionLevel& map, int number);

struct XsbResult {
  bool ok = false;
  std::vector<std::string> notices;  // for the one notice of the import
  std::string reason;                // why a map was refused ("FILE: why" from a file)
};

// Builds the map into `doc`, centred, with the author as its name. On
// refusal `doc` is left as it was.
XsbResult buildxsb(const XsbMap& map, EditorDocument& doc);

// Map `number` of a file read with that map asked for into `doc`, or why
// there is no such map.
XsbResult importasked(const XsbFile& file, size_t number, EditorDocument& doc);

// One map (1-based `number`) of the lines or of a file into `doc`.
XsbResult importxsb(EditorDocument& doc, const std::vector<std::string>& lines, int number = 1);
XsbResult importxsbfile(EditorDocument& doc, const std::filesystem::path& path, int number = 1);

}  // namespace quillmap
