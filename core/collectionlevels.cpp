#include "core/collectionlevels.h"

#include <algorithm>
#include <system_error>

#include "core/solutionfile.h"
#include "levelfile/levelreader.h"
#include "levelfile/levelwriter.h"
#include "levelfile/xsbcollection.h"

namespace vardelo {

std::string collectionlevelname(const std::string& key) { return "collections/" + key; }

std::optional<std::string> keepcollectionlevel(const DataFolder& files,
                                               const std::vector<std::string>& rows,
                                               const std::string& label, std::string& error) {
  const std::string name = collectionlevelname(levelfile::mapkey(rows));
  const auto path = files.levelfile(name);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return name;
  const auto level = levelfile::xsblevel(rows, label, error);
  if (!level) return std::nullopt;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (!levelfile::writelevel(path, *level, levelfile::HighScoreRecord{}, error)) return std::nullopt;
  return name;
}

CollectionResult collectionresult(const DataFolder& files, const std::string& key) {
  CollectionResult r;
  const std::string name = collectionlevelname(key);
  const auto path = files.levelfile(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return r;
  r.tried = true;
  levelfile::FileError error;
  const auto record = levelfile::readhighscorerecord(path, error);
  if (!record || record->score <= 0) return r;
  r.solved = true;
  r.holder = record->holder;
  r.score = record->score;
  // The best solution records every step that moved the player; each push
  // adds five to the score on top of its step.
  if (const auto solution = readsolution(files, name)) {
    const int moves = static_cast<int>(std::count_if(solution->begin(), solution->end(),
                                                     [](char c) { return c != '5'; }));
    if (moves <= r.score && (r.score - moves) % 5 == 0) r.moves = moves, r.pushes = (r.score - moves) / 5;
  }
  return r;
}

}  // namespace vardelo
