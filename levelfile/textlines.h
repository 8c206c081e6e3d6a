#pragma once
// The line-oriented text files of both programs: one value per line, CR LF
// written, CR LF, LF or a lone CR read, Windows-1252 on disk.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levelfile/fileerror.h"

namespace levelfile {

// The largest file a reader takes in: far above what any file of the game
// holds, and small enough that a hostile file cannot exhaust the memory.
constexpr size_t kMaxFileBytes = size_t{1} << 20;
// A solution is one line of moves and may be long.
constexpr size_t kMaxSolutionBytes = size_t{16} << 20;

// A whole file split into lines, converted to UTF-8. A final line end does
// not start another line, so "a\r\nb\r\n" holds two lines.
class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(std::string bytes);  // Windows-1252 bytes

  // Reads the file; on failure fills `error` and returns nothing. A file
  // larger than `maxbytes` is refused before it is read.
  static std::optional<TextLines> load(const std::filesystem::path& path, FileError& error,
                                       size_t maxbytes = kMaxFileBytes);

  size_t count() const { return spans_.size(); }
  std::string_view line(size_t index) const {  // 0-based
    return std::string_view(text_).substr(spans_[index].first, spans_[index].second);
  }
  // Every line as a string of its own, made on first use.
  const std::vector<std::string>& all() const;

 private:
  std::string text_;  // UTF-8
  std::vector<std::pair<uint32_t, uint32_t>> spans_;  // offset and length of each line
  mutable std::vector<std::string> all_;
  mutable bool allmade_ = false;
};

// The field rules. A field ends at the first comma or at the end of the line,
// a number also at a blank; leading blanks and surrounding double quotes are
// dropped.
std::string firstfield(std::string_view line);
std::string numbertoken(std::string_view line);

// The number of a token as written by either style; empty reads 0. Nothing
// for text that is not a finite number.
std::optional<double> parsenumber(std::string_view token);

// A whole number within [lo, hi], rounding halves to the even neighbour as
// the conversion to an integer field does; nothing when the token is not a
// number or rounds to a value outside the range.
std::optional<long long> parsewhole(std::string_view token, long long lo, long long hi);

// Outside text as it may be shown in an error line: in double quotes, cut
// to a few dozen characters, control characters written as \xHH.
std::string excerpt(std::string_view text);
// Outside text whole, for a line of output: control characters written as
// in excerpt(), and a backslash doubled so that no text reads as one.
std::string printable(std::string_view text);

// Walks the lines of one file in order; every read names what it expects,
// so that an error can say what was expected and what was found. Throws
// FormatError carrying the 1-based line number.
class LineCursor {
 public:
  explicit LineCursor(const TextLines& lines) : lines_(lines) {}

  std::string wholeline(const char* what);
  std::string field(const char* what);
  double number(const char* what);
  float single(const char* what);  // a single-precision field
  // A number converted to a whole value within [lo, hi], rounding halves to
  // the even neighbour as the conversion to an integer field does.
  long long whole(const char* what, long long lo, long long hi);

  int linenumber() const { return static_cast<int>(next_); }  // last line read
  bool atend() const { return next_ >= lines_.count(); }

 private:
  std::string_view take(const char* what);
  const TextLines& lines_;
  size_t next_ = 0;
};

// Lines joined with CR LF after each one, converted to Windows-1252.
// Fails on a character without a Windows-1252 form and on a line end inside
// a line, which would read back as two lines (message in `error`).
std::optional<std::string> encodelines(const std::vector<std::string>& lines, std::string& error);

}  // namespace levelfile
