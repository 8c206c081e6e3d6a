#pragma once
// A player's file "players/<name>": progress, all moves, all pushes.
#include <optional>
#include <string>
#include <vector>

#include "core/datafolder.h"
#include "levelfile/fileerror.h"
#include "levelfile/textlines.h"

namespace vardelo {

struct PlayerProfile {
  uint8_t progress = 0;  // numbered levels solved; the next is progress + 1
  int64_t allmoves = 0;
  int64_t allpushes = 0;
};

// The totals a player file holds: every whole number a double holds
// exactly, far beyond what a player can reach.
constexpr int64_t kMaxTotal = int64_t{1} << 53;

// A name that can become a file name below "players" on any platform: 1 to
// 12 characters, none of \ / : * ? " < > |, no control character, not "." or
// "..", no blank at either end.
bool validplayername(const std::string& name);
// Whether two names are one player's: the same but for the case of their
// letters, since many file systems (Windows, macOS, memory sticks) hold one
// file for both.
bool sameplayername(const std::string& a, const std::string& b);
// The existing player whose name is the same as `name`, or "".
std::string takenplayername(const DataFolder& files, const std::string& name);

// Nothing for a missing or broken file; `error` then says which line and why.
std::optional<PlayerProfile> readplayer(const DataFolder& files, const std::string& name,
                                        levelfile::FileError* error = nullptr);
// The reader and the writer's lines without the disk.
std::optional<PlayerProfile> parseplayer(const levelfile::TextLines& lines,
                                         const std::filesystem::path& path,
                                         levelfile::FileError* error);
std::vector<std::string> playerlines(const PlayerProfile& p);
// The file of a new player: three lines holding "0" in double quotes. A name
// that is taken is refused and no file is written: an existing player's
// progress is never lost to a new one.
enum class NewPlayer { created, taken, invalidname, notwritten };
NewPlayer createplayer(const DataFolder& files, const std::string& name,
                       levelfile::FileError* error = nullptr);
// Progress and totals in the number style, through a temporary file.
bool writeplayer(const DataFolder& files, const std::string& name, const PlayerProfile& p);

}  // namespace vardelo
