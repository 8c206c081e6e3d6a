#pragma once
// A player's file "players/<name>": progress, all moves, all pushes.
#include <optional>
#include <string>

#include "core/datafolder.h"

namespace vardelo {

struct PlayerProfile {
  uint8_t progress = 0;  // numbered levels solved; the next is progress + 1
  int32_t allmoves = 0;
  int32_t allpushes = 0;
};

// A name that can become a file name below "players" on any platform: 1 to
// 12 characters, none of \ / : * ? " < > |, no control character, not "." or
// "..", no blank at either end.
bool validplayername(const std::string& name);

std::optional<PlayerProfile> readplayer(const DataFolder& files, const std::string& name);
// The file of a new player: three lines holding "0" in double quotes.
bool createplayer(const DataFolder& files, const std::string& name);
// Progress and totals in the number style, through a temporary file.
bool writeplayer(const DataFolder& files, const std::string& name, const PlayerProfile& p);

}  // namespace vardelo
