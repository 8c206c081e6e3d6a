#include "levelfile/textlines.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "levelfile/codepage.h"

namespace levelfile {

std::string FileError::text() const {
  if (line > 0) return file + ":" + std::to_string(line) + ": " + message;
  return file + ": " + message;
}

TextLines::TextLines(const std::string& bytes) {
  std::string utf8 = cp1252ToUtf8(bytes);
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    size_t stop = end;
    if (stop > start && utf8[stop - 1] == '\r') --stop;
    lines_.push_back(utf8.substr(start, stop - start));
    start = end + 1;
  }
}

std::optional<TextLines> TextLines::load(const std::filesystem::path& path, FileError& error) {
  error = FileError{path.string(), 0, ""};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error.message = std::filesystem::exists(path, ec) ? "not a regular file" : "no such file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error.message = "cannot be opened for reading";
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    error.message = "read error";
    return std::nullopt;
  }
  return TextLines(bytes);
}

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

size_t skipBlanks(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  return i;
}
}  // namespace

std::string firstField(const std::string& line) {
  size_t i = skipBlanks(line);
  if (i < line.size() && line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string::npos) return line.substr(i + 1);
    return line.substr(i + 1, close - i - 1);
  }
  size_t end = line.find(',', i);
  if (end == std::string::npos) end = line.size();
  while (end > i && isBlank(line[end - 1])) --end;
  return line.substr(i, end - i);
}

std::string numberToken(const std::string& line) {
  std::string field = firstField(line);
  size_t i = skipBlanks(field);
  size_t end = i;
  while (end < field.size() && !isBlank(field[end])) ++end;
  return field.substr(i, end - i);
}

std::optional<double> parseNumber(const std::string& token) {
  if (token.empty()) return 0.0;
  const char* begin = token.data();
  const char* end = token.data() + token.size();
  if (*begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

const std::string& LineCursor::take(const char* what) {
  if (next_ >= lines_.count())
    throw FormatError(static_cast<int>(next_) + 1,
                      std::string("file ends early: expected ") + what);
  return lines_.line(next_++);
}

std::string LineCursor::wholeLine(const char* what) { return take(what); }

std::string LineCursor::field(const char* what) { return firstField(take(what)); }

double LineCursor::number(const char* what) {
  const std::string& line = take(what);
  std::string token = numberToken(line);
  auto value = parseNumber(token);
  if (!value)
    throw FormatError(lineNumber(), std::string("expected ") + what + " (a number), found \"" +
                                        line + "\"");
  return *value;
}

long LineCursor::whole(const char* what, long lo, long hi) {
  double value = number(what);
  double rounded = std::nearbyint(value);  // default rounding: halves to even
  if (rounded < lo || rounded > hi) {
    std::ostringstream msg;
    msg << "expected " << what << " from " << lo << " to " << hi << ", found "
        << lines_.line(next_ - 1);
    throw FormatError(lineNumber(), msg.str());
  }
  return static_cast<long>(rounded);
}

std::optional<std::string> encodeLines(const std::vector<std::string>& lines, std::string& error) {
  std::string out;
  for (const auto& line : lines) {
    std::string bad;
    auto bytes = utf8ToCp1252(line, &bad);
    if (!bytes) {
      error = "the character \"" + bad + "\" has no Windows-1252 form, in \"" + line + "\"";
      return std::nullopt;
    }
    out += *bytes;
    out += "\r\n";
  }
  return out;
}

}  // namespace levelfile
