#pragma once
// Saving and loading the edited level through the level file reader and
// writer. A new level's record is "-------" with score 0.
#include <filesystem>
#include <string>

#include "editor/editordocument.h"
#include "editor/levelconvert.h"

namespace quillmap {

inline constexpr const char* kCantLoad = "Can't load level!";
inline constexpr const char* kCantSave = "Can't save level!";

// The game lists only "*.level" files: a name without an extension gets one.
std::filesystem::path withlevelextension(std::filesystem::path path);

bool savelevel(const std::filesystem::path& path, const EditorDocument& doc,
               const LevelSettings& settings, std::string& error);
// All or nothing: on failure `doc` and `settings` are left as they were.
bool loadlevel(const std::filesystem::path& path, EditorDocument& doc, LevelSettings& settings,
               std::string& error);

}  // namespace quillmap
