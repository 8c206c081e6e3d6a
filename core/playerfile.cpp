// The player files below "players".
#include <string_view>
#include <system_error>

#include "core/playerfile.h"
#include "core/gamefile.h"
#include "levelfile/numberstyle.h"

namespace vardelo {

using gamefile::load;
using gamefile::wholefield;
using gamefile::write;

bool validplayername(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Characters, not bytes: a name may hold letters such as "ä".
  size_t characters = 0;
  for (unsigned char c : name) characters += (c & 0xC0) != 0x80;
  if (characters > 12) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F) return false;
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  }
  return true;
}

std::optional<PlayerProfile> readplayer(const DataFolder& files, const std::string& name,
                                        levelfile::FileError* error) {
  if (!validplayername(name)) {
    if (error) *error = levelfile::FileError{name, 0, "not a valid player name"};
    return std::nullopt;
  }
  const auto path = files.playerfile(name);
  auto lines = load(path, error);
  if (!lines) return std::nullopt;
  return parseplayer(*lines, path, error);
}

std::optional<PlayerProfile> parseplayer(const levelfile::TextLines& lines,
                                         const std::filesystem::path& path,
                                         levelfile::FileError* error) {
  if (lines.count() < 3) return gamefile::tooshort(lines, 3, path, error);
  auto progress = wholefield(lines, 0, 0, 255, path, error);
  if (!progress) return std::nullopt;
  auto moves = wholefield(lines, 1, -kMaxTotal, kMaxTotal, path, error);
  if (!moves) return std::nullopt;
  auto pushes = wholefield(lines, 2, -kMaxTotal, kMaxTotal, path, error);
  if (!pushes) return std::nullopt;
  return PlayerProfile{static_cast<uint8_t>(*progress), *moves, *pushes};
}

std::vector<std::string> playerlines(const PlayerProfile& p) {
  return {levelfile::formatwhole(p.progress), levelfile::formatwhole(p.allmoves),
          levelfile::formatwhole(p.allpushes)};
}

namespace {

// One letter of a UTF-8 name in small letters: ASCII and the letters of
// Latin-1 (U+00C0..U+00DE but the multiplication sign), which covers the
// names of both languages of the game.
std::string folded(const std::string& name) {
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const unsigned char next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
      ++i;
    }
  }
  return out;
}

}  // namespace

bool sameplayername(const std::string& a, const std::string& b) {
  return a.size() == b.size() && folded(a) == folded(b);
}

std::string takenplayername(const DataFolder& files, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(files.players(), ec)) {
    const std::string existing = entry.path().filename().string();
    if (sameplayername(existing, name)) return existing;
  }
  return "";
}

NewPlayer createplayer(const DataFolder& files, const std::string& name, levelfile::FileError* error) {
  if (!validplayername(name)) return NewPlayer::invalidname;
  std::error_code ec;
  std::filesystem::create_directories(files.players(), ec);
  if (!takenplayername(files, name).empty()) return NewPlayer::taken;
  // Made only where no file of that name exists, should one appear now.
  levelfile::FileError e;
  if (levelfile::writenewlinesatomic(files.playerfile(name), {"\"0\"", "\"0\"", "\"0\""}, e))
    return NewPlayer::created;
  if (error) *error = e;
  return std::filesystem::exists(files.playerfile(name), ec) ? NewPlayer::taken : NewPlayer::notwritten;
}

bool writeplayer(const DataFolder& files, const std::string& name, const PlayerProfile& p) {
  if (!validplayername(name)) return false;
  return write(files.playerfile(name), playerlines(p));
}

}  // namespace vardelo
