#include "editor/xsbexport.h"

#include <fstream>
#include <sstream>

#include "editor/levelconvert.h"
#include "levelfile/atomicwrite.h"
#include "levelfile/xsbcollection.h"

namespace quillmap {

bool exportxsb(const std::filesystem::path& file, const EditorDocument& doc, std::string& error,
               int* dropped) {
  if (!doc.player.shown) {
    error = "the level has no player, which every XSB map needs";
    return false;
  }
  const levelfile::LevelData level = tolevel(doc);
  const std::vector<std::string> rows = levelfile::xsbrows(level, dropped);
  std::string bytes;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > levelfile::CollectionLimits{}.maxbytes) {
      error = file.string() + ": " + (ec ? ec.message() : "too large to add to");
      return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    if (!in) {
      error = file.string() + ": cannot be read";
      return false;
    }
    bytes = all.str();
    // The new map stands apart from what is above it.
    if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
    if (!bytes.empty()) bytes += '\n';
  }
  bytes += "Title: " + level.levelname + "\n";
  for (const auto& r : rows) bytes += r + "\n";
  return levelfile::writefileatomic(file, bytes, error);
}

}  // namespace quillmap
