#pragma once
// Collections of box-pushing maps in the common XSB text form: "#" wall,
// "$" box, "." place, "@" player, "*" box on a place, "+" player on a place,
// floor " ", "-" or "_", a number before a character repeats it ("4#") and
// "|" ends a row inside a line; a row holds a wall. "Title:" and "Author:"
// lines name the map they follow directly or, after a blank line, the next
// one (the last map when none follows); every other line is a comment.
// Opening a file keeps only an index; one map is read when it is asked for.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "levelfile/leveldata.h"

namespace levelfile {

// Beyond these a file is refused or a map is listed but never read.
struct CollectionLimits {
  uint64_t maxbytes = uint64_t{256} << 20;  // a larger file is refused
  size_t maxlevels = 100000;                // maps after these are left out (`cut`)
};

// A map whose rows take more bytes is listed as too large and never read.
inline constexpr uint64_t kMaxMapBytes = 1 << 16;

inline constexpr size_t kMaxNameBytes = 200;  // of a title or author kept in the index

struct CollectionLevel {
  std::string title, author;  // UTF-8 (Windows-1252 when not valid UTF-8)
  bool authored = false;      // an "Author" line names it, even with nothing after the word
  int width = 0, height = 0;  // in cells, however large
  int boxes = 0;
  uint64_t offset = 0, length = 0;  // the bytes of the map's rows in the file
  uint64_t check = 0;               // of those bytes, to notice a file that changed
  // Wider than the board's 30 columns or taller than its 25 rows (or rows
  // too long to be read): listed, never played.
  bool toolarge() const;
  std::string whytoolarge() const;  // empty when the board holds it
};

struct Collection {
  std::vector<CollectionLevel> levels;
  bool cut = false;  // the file holds more maps than the limit
};

// Indexes the maps of a stream; nothing when it is larger than the limit
// or cannot be read (`error` says why).
std::optional<Collection> indexcollection(std::istream& in, std::string& error,
                                          const CollectionLimits& limits = {});
std::optional<Collection> opencollection(const std::filesystem::path& path, std::string& error,
                                         const CollectionLimits& limits = {});

// Every map of a stream counted, and the entry of map `number` (1-based)
// kept wherever it lies, for a file with more maps than an index lists.
struct MapSearch {
  size_t total = 0;
  std::optional<CollectionLevel> found;
};
std::optional<MapSearch> findmap(std::istream& in, size_t number, std::string& error,
                                 const CollectionLimits& limits = {});

// Opens a file of maps for reading; false when it is missing, no regular
// file, larger than the limit or unreadable (`error` says why, after the path).
bool openxsbfile(const std::filesystem::path& path, std::ifstream& in, std::string& error,
                 const CollectionLimits& limits = {});

// What the level is called in a list: its title, or "Level N" (1-based).
std::string collectionlabel(const CollectionLevel& level, int number);

// The rows of a map's text, run lengths expanded and "|" splitting rows,
// floor as blanks, blanks at the ends of rows dropped; a row never grows
// beyond `widest` cells.
std::vector<std::string> maprows(const std::string& text, int widest = 1 << 12);

// The rows of one indexed map, read from the file; nothing for a map that
// is too large or a file that changed (`error` says why).
std::optional<std::vector<std::string>> readmap(std::istream& in, const CollectionLevel& level,
                                                std::string& error);
std::optional<std::vector<std::string>> readmap(const std::filesystem::path& path,
                                                const CollectionLevel& level, std::string& error);

// A name for the map that stays when the file is renamed, reordered or
// re-titled: 16 hexadecimal digits of a hash of its rows.
std::string mapkey(const std::vector<std::string>& rows);

// The map as a level: centred on the board, walls of style 2, no exit (the
// level ends when its last box lands), named `name` as far as a level name
// can hold it. Nothing for a map the board or the capacities cannot hold,
// or without a player or a box (`error` says why).
std::optional<LevelData> xsblevel(const std::vector<std::string>& rows, const std::string& name,
                                  std::string& error);

// A level as XSB rows (walls, boxes, places and the player; other objects
// have no XSB form and `dropped` counts them).
std::vector<std::string> xsbrows(const LevelData& level, int* dropped = nullptr);

}  // namespace levelfile
