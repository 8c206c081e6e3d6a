#include "editor/fieldrules.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quillmap {
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The length of the number at the start of `s` (0 when there is none):
// sign, digits with at most one point, an optional exponent.
size_t numberlength(const std::string& s, size_t i) {
  const size_t start = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t e = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++e;
    if (e > 0) i = j;
  }
  return i - start;
}

}  // namespace

std::optional<double> fieldnumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  const size_t n = numberlength(text, i);
  if (n == 0) return std::nullopt;
  size_t end = i + n;
  while (end < text.size() && blank(text[end])) ++end;
  if (end != text.size()) return std::nullopt;
  double v = std::strtod(text.substr(i, n).c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

double leadingnumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  const size_t n = numberlength(text, i);
  if (n == 0) return 0;
  double v = std::strtod(text.substr(i, n).c_str(), nullptr);
  return std::isfinite(v) ? v : 0;
}

std::string numbertext(double value) {
  if (value == 0) return "0";  // no "-0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

long wholevalue(double value) { return std::lrint(value); }

size_t charcount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string charsfrom(const std::string& text, size_t first) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (seen++ == first) return text.substr(i);
  }
  return "";
}

std::string levelnamerule(const std::string& name) {
  // The file reads the name as one field, which a comma would end: a name
  // with commas would come back cut short, so they are left out.
  std::string kept;
  for (char c : name)
    if (c != ',') kept += c;
  return charcount(kept) > kMaxLevelName ? kTooLongName : kept;
}

}  // namespace quillmap
