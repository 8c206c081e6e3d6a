#pragma once
// How the editor's text fields read numbers and names.
#include <optional>
#include <string>

namespace quillmap {

// The number of a field that holds only a number (blanks around it allowed,
// a sign, a fraction, an exponent); nothing for any other text, empty too.
std::optional<double> fieldnumber(const std::string& text);

// The leading number of a text, 0 when it starts with none.
double leadingnumber(const std::string& text);

// A number as the fields show it: "3", "2.5", "-20".
std::string numbertext(double value);

// The rounding of a number stored into a whole field (halves to even).
long wholevalue(double value);

constexpr int kMaxLevelName = 25;
inline constexpr const char* kTooLongName = "Too long level name (max 25)";

// The level name a typed name becomes: itself without commas, or the
// too-long text when that has more than 25 characters.
std::string levelnamerule(const std::string& name);

// Characters, not bytes, of a UTF-8 text.
size_t charcount(const std::string& text);
// The text from its character `first` (0-based) on.
std::string charsfrom(const std::string& text, size_t first);

}  // namespace quillmap
