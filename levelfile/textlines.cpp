#include "levelfile/textlines.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

#include "levelfile/codepage.h"

namespace levelfile {

TextLines::TextLines(std::string bytes) : text_(cp1252toutf8(std::move(bytes))) {
  spans_.reserve(text_.size() / 4 + 1);
  // CR LF, LF and a lone CR (as old Mac editors write) each end a line.
  size_t start = 0;
  while (start < text_.size()) {
    size_t end = start;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
    spans_.emplace_back(static_cast<uint32_t>(start), static_cast<uint32_t>(end - start));
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

const std::vector<std::string>& TextLines::all() const {
  if (!allmade_) {
    all_.reserve(spans_.size());
    for (size_t i = 0; i < spans_.size(); ++i) all_.emplace_back(line(i));
    allmade_ = true;
  }
  return all_;
}

std::optional<TextLines> TextLines::load(const std::filesystem::path& path, FileError& error,
                                         size_t maxbytes) {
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
  std::string bytes;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0 && static_cast<uint64_t>(size) > maxbytes) {
    error.message = "too large (" + std::to_string(static_cast<long long>(size)) +
                    " bytes; at most " + std::to_string(maxbytes) + ")";
    return std::nullopt;
  }
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
  }
  if (in.bad() || (size > 0 && in.gcount() != size)) {
    error.message = "read error";
    return std::nullopt;
  }
  return TextLines(std::move(bytes));
}

namespace {
bool isblank(char c) { return c == ' ' || c == '\t'; }

// The field rules on a view of the line, without copying it.
std::string_view fieldview(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && isblank(line[i])) ++i;
  if (i < line.size() && line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) return line.substr(i + 1);
    return line.substr(i + 1, close - i - 1);
  }
  size_t end = i;  // lines are short: a plain loop beats a library search
  while (end < line.size() && line[end] != ',') ++end;
  while (end > i && isblank(line[end - 1])) --end;
  return line.substr(i, end - i);
}

std::string_view tokenview(std::string_view line) {
  std::string_view field = fieldview(line);
  size_t i = 0;
  while (i < field.size() && isblank(field[i])) ++i;
  size_t end = i;
  while (end < field.size() && !isblank(field[end])) ++end;
  return field.substr(i, end - i);
}

std::optional<double> numberof(std::string_view token) {
  if (token.empty()) return 0.0;
  const char* begin = token.data();
  const char* end = token.data() + token.size();
  if (*begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  // Most values are whole numbers of a few digits: read those directly.
  {
    const char* p = begin;
    const bool negative = *p == '-';
    if (negative) ++p;
    if (p != end && end - p <= 9) {
      long whole = 0;
      const char* q = p;
      while (q != end && *q >= '0' && *q <= '9') whole = whole * 10 + (*q++ - '0');
      if (q == end) return static_cast<double>(negative ? -whole : whole);
    }
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> singleof(std::string_view token) {
  if (token.empty()) return 0.0f;
  const char* begin = token.data();
  const char* end = token.data() + token.size();
  if (*begin == '+') ++begin;
  if (begin == end) return std::nullopt;
  float value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> wholeof(std::string_view token, long long lo, long long hi) {
  // Whole digits are read exactly, beyond the 53 bits a double holds.
  {
    const char* begin = token.data();
    const char* end = token.data() + token.size();
    if (begin != end && *begin == '+') ++begin;
    long long whole = 0;
    auto [ptr, ec] = std::from_chars(begin, end, whole);
    if (begin != end && ptr == end && ec == std::errc() && (*begin != '-' || end - begin > 1)) {
      if (whole < lo || whole > hi) return std::nullopt;
      return whole;
    }
  }
  auto value = numberof(token);
  if (!value) return std::nullopt;
  const double rounded = std::nearbyint(*value);  // default rounding: halves to even
  // Compared as doubles before any conversion: a value beyond long long
  // must not reach the cast.
  if (!(rounded >= static_cast<double>(lo) && rounded <= static_cast<double>(hi)))
    return std::nullopt;
  const long long whole = static_cast<long long>(rounded);
  if (whole < lo || whole > hi) return std::nullopt;  // hi rounded up as a double
  return whole;
}

// What an error line says was found on a line.
std::string found(std::string_view line) { return ", found " + excerpt(line); }
}  // namespace

std::string firstfield(std::string_view line) { return std::string(fieldview(line)); }

std::string numbertoken(std::string_view line) { return std::string(tokenview(line)); }

std::optional<double> parsenumber(std::string_view token) { return numberof(token); }

std::optional<long long> parsewhole(std::string_view token, long long lo, long long hi) {
  return wholeof(token, lo, hi);
}

namespace {

// Appends the character at text[i] with control characters as \xHH (C0 and
// DEL) or \u00HH (C1, which terminals act on as well) and `quoted` ones
// after a backslash; returns the index after it.
size_t appendescaped(std::string& out, std::string_view text, size_t i, std::string_view quoted) {
  static const char* hex = "0123456789ABCDEF";
  const unsigned char c = static_cast<unsigned char>(text[i]);
  if (c < 0x20 || c == 0x7F) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
    const unsigned char code = static_cast<unsigned char>(text[++i]);
    out += "\\u00";
    out += hex[code >> 4];
    out += hex[code & 15];
  } else {
    if (quoted.find(static_cast<char>(c)) != std::string_view::npos) out += '\\';
    out += static_cast<char>(c);
  }
  return i + 1;
}

}  // namespace

std::string excerpt(std::string_view text) {
  constexpr size_t kShown = 40;  // characters
  std::string out = "\"";
  size_t characters = 0, i = 0;
  while (i < text.size() && characters < kShown) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    i = appendescaped(out, text, i, "\"\\");
  }
  // Finish a character cut in the middle, then say how much was left out.
  while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) out += text[i++];
  out += "\"";
  if (i < text.size()) out += " (and " + std::to_string(text.size() - i) + " more bytes)";
  return out;
}

std::string printable(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) i = appendescaped(out, text, i, "\\");
  return out;
}

std::string_view LineCursor::take(const char* what) {
  if (next_ >= lines_.count())
    throw FormatError(static_cast<int>(next_) + 1,
                      std::string("file ends early: expected ") + what);
  return lines_.line(next_++);
}

std::string LineCursor::wholeline(const char* what) { return std::string(take(what)); }

std::string LineCursor::field(const char* what) { return std::string(fieldview(take(what))); }

double LineCursor::number(const char* what) {
  const std::string_view line = take(what);
  auto value = numberof(tokenview(line));
  if (!value)
    throw FormatError(linenumber(), std::string("expected ") + what + " (a number)" + found(line));
  return *value;
}

float LineCursor::single(const char* what) {
  const std::string_view line = take(what);
  auto value = singleof(tokenview(line));
  if (!value)
    throw FormatError(linenumber(),
                      std::string("expected ") + what + " (a finite number)" + found(line));
  return *value;
}

long long LineCursor::whole(const char* what, long long lo, long long hi) {
  const std::string_view line = take(what);
  if (!numberof(tokenview(line)))
    throw FormatError(linenumber(), std::string("expected ") + what + " (a number)" + found(line));
  auto value = wholeof(tokenview(line), lo, hi);
  if (!value) {
    std::ostringstream msg;
    msg << "expected " << what << " from " << lo << " to " << hi << found(line);
    throw FormatError(linenumber(), msg.str());
  }
  return *value;
}

std::optional<std::string> encodelines(const std::vector<std::string>& lines, std::string& error) {
  std::string out;
  for (const auto& line : lines) {
    std::string bad;
    auto bytes = utf8tocp1252(line, &bad);
    if (!bytes) {
      error = "the character " + excerpt(bad) + " has no Windows-1252 form, in " + excerpt(line);
      return std::nullopt;
    }
    if (bytes->find_first_of("\r\n") != std::string::npos) {
      error = "a line end inside the line " + excerpt(line);
      return std::nullopt;
    }
    out += *bytes;
    out += "\r\n";
  }
  return out;
}

}  // namespace levelfile
