#pragma once
// Reading levels from an XSB text file. A file holds one or more maps, each
// a run of map rows ("#", "$", ".", "@", "*", "+", blanks, "-" and "_"; a
// row may be run-length coded, "3#" for "###", and "|" may end a row),
// with "Title:" and "Author:" lines and ";" comments around them; those are
// never rows. The import builds one map into a document and refuses, with
// the reason, a map the level format cannot hold.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/editordocument.h"

namespace quillmap {

inline constexpr const char* kStarMessage = "This level uses * or + -symbols.";
inline constexpr const char* kNotValidXsb = "Not a valid level for Vardelo.";

struct XsbMap {
  std::vector<std::string> rows;  // at most a little more than the board holds
  int width = 0, height = 0;      // of the whole map, however large
  std::string title, author;
  bool hasauthor = false;
  int line = 0;  // 1-based line of the first row
};

// The maps of a file's lines, in order, each with its rows.
std::vector<XsbMap> xsbmaps(const std::vector<std::string>& lines);

// What reading a file keeps, however many maps it holds: the maps to pick
// from (the first `kListedMaps`, their names cut short and without rows),
// how many there are, and the one map asked for with its rows.
struct XsbFile {
  std::vector<XsbMap> listed;
  size_t total = 0;
  std::optional<XsbMap> asked;
};
inline constexpr size_t kListedMaps = 10000;
inline constexpr size_t kListedName = 80;  // characters of a listed title or author

// Reads a file a line at a time, keeping the rows of map number `asked`
// (1-based; 0 for none) and only the rows and columns a level could hold,
// so that a huge file costs little memory. Nothing when the file cannot be
// read (`error` says why).
std::optional<XsbFile> readxsbfile(const std::filesystem::path& path, std::string& error,
                                   size_t asked = 1);

// What a map is called in a list to pick from: "3: Title (12 x 9)".
std::string xsbdescription(const XsbMap& map, int number);

struct XsbResult {
  bool ok = false;
  std::vector<std::string> notices;  // for the one notice of the import
  std::string reason;                // why a map was refused ("FILE: why" from a file)
};

// Builds the map into `doc`, centred, with the author as its name. On
// refusal `doc` is left as it was.
XsbResult buildxsb(const XsbMap& map, EditorDocument& doc);

// One map (1-based `number`) of the lines or of a file into `doc`.
XsbResult importxsb(EditorDocument& doc, const std::vector<std::string>& lines, int number = 1);
XsbResult importxsbfile(EditorDocument& doc, const std::filesystem::path& path, int number = 1);

}  // namespace quillmap
