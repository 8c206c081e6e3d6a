// "data.dat": the record holders of the numbered levels.
#include <limits>
#include <system_error>

#include "core/highscores.h"
#include "core/gamefile.h"
#include "levelfile/numberstyle.h"

namespace vardelo {

using gamefile::load;
using gamefile::wholefield;
using gamefile::write;

bool createhighscores(const DataFolder& files, levelfile::FileError* error) {
  std::vector<std::string> lines;
  for (int i = 0; i < kRecordSlots; ++i) {
    lines.push_back("-------");
    lines.push_back(levelfile::formatwhole(0));
  }
  return write(files.datadat(), lines, error);
}

bool ensurehighscores(const DataFolder& files, levelfile::FileError* error) {
  const auto path = files.datadat();
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path, ec);
  if (ec && ec != std::errc::no_such_file_or_directory) {
    if (error) *error = levelfile::FileError{path.string(), 0, ec.message()};
    return false;
  }
  if (status.type() == std::filesystem::file_type::not_found) return createhighscores(files, error);
  auto lines = load(path, error);
  if (!lines) return false;
  // Every slot is read, so that no level's record is lost to a later write.
  for (int n = 1; n <= kRecordSlots; ++n)
    if (!parserecord(*lines, n, path, error)) return false;
  return true;
}

std::optional<LevelRecord> readrecord(const DataFolder& files, int n,
                                      levelfile::FileError* error) {
  if (n < 1 || n > kRecordSlots) return std::nullopt;
  const auto path = files.datadat();
  auto lines = load(path, error);
  if (!lines) return std::nullopt;
  return parserecord(*lines, n, path, error);
}

std::optional<LevelRecord> parserecord(const levelfile::TextLines& lines, int n,
                                       const std::filesystem::path& path,
                                       levelfile::FileError* error) {
  if (n < 1 || n > kRecordSlots) return std::nullopt;
  if (lines.count() < static_cast<size_t>(2 * n))
    return gamefile::tooshort(lines, static_cast<size_t>(2 * n), path, error);
  auto score = wholefield(lines, static_cast<size_t>(2 * n - 1),
                          std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max(), path, error);
  if (!score) return std::nullopt;
  return LevelRecord{std::string(lines.line(2 * n - 2)), static_cast<int32_t>(*score)};
}

std::optional<std::vector<std::string>> withrecord(const levelfile::TextLines& lines, int n,
                                                   const std::string& holder, int32_t score) {
  if (n < 1 || n > kRecordSlots || lines.count() < 2 * kRecordSlots) return std::nullopt;
  std::vector<std::string> all(lines.all().begin(), lines.all().begin() + 2 * kRecordSlots);
  all[2 * n - 2] = holder;
  all[2 * n - 1] = std::to_string(score);
  return all;
}

bool writerecord(const DataFolder& files, int n, const std::string& holder, int32_t score) {
  if (n < 1 || n > kRecordSlots) return false;
  auto lines = load(files.datadat());
  if (!lines) return false;
  auto all = withrecord(*lines, n, holder, score);
  return all && write(files.datadat(), *all);
}

}  // namespace vardelo
