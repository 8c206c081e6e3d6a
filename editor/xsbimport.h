#pragma once
// Reading a level from an XSB text file into an emptied document: every
// line before the "Author" line is a row of the map.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/editordocument.h"

namespace quillmap {

inline constexpr const char* kStarMessage = "This level uses * or + -symbols.";
inline constexpr const char* kNotValidXsb = "Not a valid level for Vardelo.";

using MessageSink = std::function<void(const std::string&)>;

// Imports the lines into `doc` (which the caller has emptied). Shows the
// star message once for every "*" and "+" and, on failure, the not-valid
// message. Complete means an "Author" line ended the map: the level then
// has that line's name and is centred. A failed import keeps what it made,
// uncentred; an object that would pass its kind's capacity ends it.
bool importxsb(EditorDocument& doc, const std::vector<std::string>& lines,
               const MessageSink& message);
// The same from a file; a file that cannot be read fails the import.
bool importxsbfile(EditorDocument& doc, const std::filesystem::path& path,
                   const MessageSink& message);

}  // namespace quillmap
