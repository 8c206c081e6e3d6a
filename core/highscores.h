#pragma once
// "data.dat": the record holders of the numbered levels, 250 pairs of a name
// line and a score line.
#include <optional>
#include <string>
#include <vector>

#include "core/datafolder.h"
#include "levelfile/fileerror.h"
#include "levelfile/textlines.h"

namespace vardelo {

constexpr int kRecordSlots = 250;

struct LevelRecord {
  std::string holder;
  int32_t score = 0;
};

// Whether the records can be kept: a file that is missing is made anew; a
// file that is there but cannot be read whole (too large, no permission, a
// broken line) is never replaced, since it holds the records of every level.
// False with the reason, naming the file, in `error` when the records cannot
// be kept.
bool ensurehighscores(const DataFolder& files, levelfile::FileError* error = nullptr);
bool createhighscores(const DataFolder& files, levelfile::FileError* error = nullptr);

// The record of level n (1-based), read pair by pair; nothing when the file
// is missing or shorter than n pairs, or n has no slot.
// A score outside 32 bits is refused like any bad number (in `error`).
std::optional<LevelRecord> readrecord(const DataFolder& files, int n,
                                      levelfile::FileError* error = nullptr);

// The reader and the writer's lines without the disk: the record of level n
// in the lines, and the lines with it replaced (nothing for a short file).
std::optional<LevelRecord> parserecord(const levelfile::TextLines& lines, int n,
                                       const std::filesystem::path& path,
                                       levelfile::FileError* error);
std::optional<std::vector<std::string>> withrecord(const levelfile::TextLines& lines, int n,
                                                   const std::string& holder, int32_t score);

// Replaces the record of level n, keeping the other lines; written through a
// temporary file so the old file stays whole when writing fails.
bool writerecord(const DataFolder& files, int n, const std::string& holder, int32_t score);

}  // namespace vardelo
