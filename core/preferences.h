#pragma once
// The player's choices that the game's own files do not hold (the zoom,
// the warnings, which records were set with hints), in "vardelo.ini" of the
// written folder: one "key=value" line each, the value in plain ASCII with
// backslash escapes, so that each data folder keeps its own.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levelfile/fileerror.h"
#include "levelfile/textlines.h"

namespace vardelo {

using PreferenceMap = std::map<std::string, std::string>;

class Preferences {
 public:
  // Reads `path`; a missing file holds no choices. A file that is there but
  // cannot be read (too large, not readable, a broken line) is kept as it
  // is: the choices start empty, changes last for this run only, and
  // problem() says what is wrong and where.
  explicit Preferences(std::filesystem::path path);

  std::optional<std::string> value(const std::string& key) const;
  // Sets the value and writes the file at once; false (with problem() set)
  // when the file was not written, the value then holding for this run.
  bool set(const std::string& key, const std::string& value);
  // Whether the file exists; a first start may take older choices over.
  bool existed() const { return existed_; }

  const std::filesystem::path& path() const { return path_; }
  // "" or "FILE:LINE: why".
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path path_;
  PreferenceMap values_;
  bool writable_ = true;
  bool existed_ = false;
  std::string problem_;
};

// The reader and the writer's lines without the disk. A line holds a key of
// letters, digits and "/-_." and a value after "="; empty lines are skipped.
std::optional<PreferenceMap> parsepreferences(const levelfile::TextLines& lines,
                                              const std::filesystem::path& path,
                                              levelfile::FileError* error);
std::vector<std::string> preferencelines(const PreferenceMap& values);
bool validpreferencekey(const std::string& key);

}  // namespace vardelo
