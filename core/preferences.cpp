// "vardelo.ini": the player's choices beside the game's own files.
#include "core/preferences.h"

#include <cctype>
#include <system_error>

#include "core/gamefile.h"

namespace vardelo {
namespace {

constexpr const char* kHex = "0123456789ABCDEF";

// Every byte outside printable ASCII, and the backslash, as an escape: the
// file reads the same in any code page.
std::string escaped(const std::string& value) {
  std::string out;
  for (unsigned char c : value) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int hexdigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7F) return std::nullopt;  // written escaped, always
    if (c != '\\') {
      out += static_cast<char>(c);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
    const int high = hexdigit(text[i + 2]), low = hexdigit(text[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return out;
}

}  // namespace

bool validpreferencekey(const std::string& key) {
  if (key.empty() || key.size() > 200) return false;
  for (unsigned char c : key)
    if (!std::isalnum(c) && c != '/' && c != '-' && c != '_' && c != '.') return false;
  return true;
}

std::optional<PreferenceMap> parsepreferences(const levelfile::TextLines& lines,
                                              const std::filesystem::path& path,
                                              levelfile::FileError* error) {
  PreferenceMap values;
  for (size_t i = 0; i < lines.count(); ++i) {
    const std::string_view line = lines.line(i);
    if (line.empty()) continue;
    const size_t equals = line.find('=');
    const std::string key(line.substr(0, equals == std::string_view::npos ? 0 : equals));
    auto value = equals == std::string_view::npos ? std::nullopt : unescaped(line.substr(equals + 1));
    if (!validpreferencekey(key) || !value) {
      if (error)
        *error = levelfile::FileError{path.string(), static_cast<int>(i) + 1,
                                      "expected key=value, found " + levelfile::excerpt(line)};
      return std::nullopt;
    }
    values[key] = std::move(*value);
  }
  return values;
}

std::vector<std::string> preferencelines(const PreferenceMap& values) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : values) lines.push_back(key + "=" + escaped(value));
  return lines;
}

Preferences::Preferences(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(path_, ec);
  if (status.type() == std::filesystem::file_type::not_found) return;
  existed_ = true;
  levelfile::FileError error;
  auto lines = gamefile::load(path_, &error);
  std::optional<PreferenceMap> values;
  if (lines) values = parsepreferences(*lines, path_, &error);
  if (values) {
    values_ = std::move(*values);
    return;
  }
  writable_ = false;
  problem_ = error.text();
}

std::optional<std::string> Preferences::value(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

bool Preferences::set(const std::string& key, const std::string& value) {
  if (!validpreferencekey(key)) return false;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value && existed_) return true;
  values_[key] = value;
  if (!writable_) return false;
  const auto lines = preferencelines(values_);
  size_t bytes = 0;
  for (const auto& line : lines) bytes += line.size() + 2;
  // Never a file that its reader would refuse.
  if (bytes > levelfile::kMaxFileBytes) {
    problem_ = path_.string() + ": not written: it would grow past " +
               std::to_string(levelfile::kMaxFileBytes / 1024) + " KiB";
    return false;
  }
  levelfile::FileError error;
  if (!gamefile::write(path_, lines, &error)) {
    problem_ = error.text();
    return false;
  }
  existed_ = true;
  return true;
}

}  // namespace vardelo
