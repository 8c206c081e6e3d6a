#pragma once
// Saving and loading the edited level through the level file reader and
// writer. A new level's record is "-------" with score 0.
#include <filesystem>
#include <optional>
#include <string>

#include "editor/editordocument.h"
#include "editor/levelconvert.h"
#include "levelfile/leveldata.h"

namespace quillmap {

inline constexpr const char* kCantLoad = "Can't load level!";
inline constexpr const char* kCantSave = "Can't save level!";

// The game lists only "*.level" files: a name that does not end in ".level"
// gets it.
std::filesystem::path withlevelextension(std::filesystem::path path);

bool savelevel(const std::filesystem::path& path, const EditorDocument& doc, std::string& error,
               const levelfile::HighScoreRecord& record = {});
// All or nothing: on failure `doc` is left as it was and `error` holds the
// reader's "FILE:LINE: reason".
bool loadlevel(const std::filesystem::path& path, EditorDocument& doc, std::string& error);

// The record a game has written into an existing level file (a holder other
// than the new level's "-------"); nothing for a new or unreadable file.
std::optional<levelfile::HighScoreRecord> playedrecord(const std::filesystem::path& path);
// Where the game keeps the best solution of the level file at `path`.
std::filesystem::path solutionpath(const std::filesystem::path& path);

}  // namespace quillmap
