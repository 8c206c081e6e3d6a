#pragma once
// The playable copies of the two-language levels ("1.level" from "1e.level"
// or "1f.level") in the written folder, and a note of what each copy held
// when it was made ("levels/copies.dat"), so that a newer shipped level
// replaces a copy nobody changed and a copy the user edited is kept.
#include <filesystem>
#include <string>
#include <vector>

#include "core/datafolder.h"

namespace vardelo {

// A short fingerprint of a file's bytes (64-bit FNV-1a, 16 hex digits);
// empty when the file cannot be read.
std::string filefingerprint(const std::filesystem::path& file);

// Brings the copies up to date in the language of `suffix` ("e" or "f"):
// a missing copy is made; a copy that still holds what was copied is
// replaced when its shipped level has changed since; a copy the user edited
// is kept, and the first time its shipped level changes a line saying so is
// added to `notes`. A copy made before the notes were kept (no line in
// copies.dat) is replaced unless it holds one of the shipped variants: until
// then every language switch replaced it anyway. Returns "" or what failed.
std::string refreshlevelcopies(const DataFolder& files, const char* suffix,
                               std::vector<std::string>& notes);

// Copies the variant `suffix` over every copy and notes what they hold now:
// the language switch.
void replacelevelcopies(const DataFolder& files, const char* suffix);

}  // namespace vardelo
