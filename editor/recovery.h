#pragma once
// The copy of unsaved work that outlives a crash or a logout: the level as
// a level file and the name of the file it belongs to, both written whole
// (a copy is never half written), read at the next start and removed once
// the work is saved or given up.
#include <filesystem>
#include <optional>
#include <string>

#include "editor/editordocument.h"

namespace quillmap {

struct RecoveryCopy {
  EditorDocument doc;
  std::filesystem::path origin;  // the level's own file; empty for a new level
};

inline constexpr const char* kRecoveryLevel = "quillmap-recovery.level";
inline constexpr const char* kRecoveryOrigin = "quillmap-recovery.origin";

bool writerecovery(const std::filesystem::path& folder, const EditorDocument& doc,
                   const std::filesystem::path& origin, std::string& error);
// Nothing when there is no copy or it cannot be read.
std::optional<RecoveryCopy> readrecovery(const std::filesystem::path& folder);
bool hasrecovery(const std::filesystem::path& folder);
void removerecovery(const std::filesystem::path& folder);

}  // namespace quillmap
