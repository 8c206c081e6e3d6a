#include "editor/levelio.h"

#include "levelfile/levelreader.h"
#include "levelfile/levelwriter.h"

namespace quillmap {

std::filesystem::path withlevelextension(std::filesystem::path path) {
  // "v1.2" is a name with a point in it, not a level file yet.
  if (path.extension() != ".level") path += ".level";
  return path;
}

bool savelevel(const std::filesystem::path& path, const EditorDocument& doc, std::string& error,
               const levelfile::HighScoreRecord& record) {
  return levelfile::writelevel(path, tolevel(doc), record, error);
}

bool loadlevel(const std::filesystem::path& path, EditorDocument& doc, std::string& error) {
  levelfile::FileError fe;
  auto level = levelfile::readlevel(path, levelfile::TargetUnits::Cells, fe);
  if (!level) {
    error = fe.text();
    return false;
  }
  fromlevel(*level, doc);
  return true;
}

std::optional<levelfile::HighScoreRecord> playedrecord(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  levelfile::FileError fe;
  auto record = levelfile::readhighscorerecord(path, fe);
  if (!record || *record == levelfile::HighScoreRecord{}) return std::nullopt;
  return record;
}

std::filesystem::path solutionpath(const std::filesystem::path& path) {
  auto p = path;
  p.replace_extension(".sol");
  return p;
}

}  // namespace quillmap
