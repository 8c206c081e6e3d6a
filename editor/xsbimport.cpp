#include "editor/xsbimport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <limits>

#include "editor/centring.h"
#include "editor/fieldrules.h"
#include "editor/painting.h"
#include "levelfile/codepage.h"

namespace quillmap {
namespace {

// Beyond these a map is refused anyway; only its size is still counted.
constexpr int kKeptRows = board::rows + 1;
constexpr size_t kKeptColumns = board::columns + 1;
// A line longer than this is no map row and no name worth reading whole.
constexpr size_t kLongestLine = 4096;

bool maprow(const std::string& line) {
  bool mark = false;
  for (char c : line) {
    switch (c) {
      case '#': case '$': case '.': case '@': case '*': case '+': mark = true; break;
      case ' ': case '-': case '_': case '\t': break;
      default: return false;
    }
  }
  return mark;
}

bool startswith(const std::string& line, const char* word) {
  const std::string w(word);
  if (line.size() < w.size()) return false;
  for (size_t i = 0; i < w.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != w[i]) return false;
  return true;
}

// What follows "Author" or "Title": an optional colon, then the text.
std::string afterword(const std::string& line, size_t length) {
  std::string rest = line.substr(length);
  size_t i = 0;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  if (i < rest.size() && rest[i] == ':') ++i;
  while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
  return rest.substr(i);
}

// A row's width: up to its last mark, blanks at its end do not count.
int rowwidth(const std::string& row) {
  size_t end = row.find_last_not_of(" \t-_");
  return end == std::string::npos ? 0 : static_cast<int>(end + 1);
}

bool validutf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3
                                 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// Names are UTF-8 when they read as UTF-8, and Windows-1252 otherwise.
std::string asutf8(const std::string& text) {
  return validutf8(text) ? text : levelfile::cp1252toutf8(text);
}

// Collects the maps as lines come in.
class MapCollector {
 public:
  void endmap() { inmap_ = false; }

  void add(std::string line, int number, size_t length) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (maprow(line)) {
      if (!inmap_) {
        maps_.emplace_back();
        maps_.back().line = number;
        inmap_ = true;
      }
      XsbMap& m = maps_.back();
      const int width = length > line.size() ? static_cast<int>(std::min<size_t>(length, 1 << 30))
                                             : rowwidth(line);
      m.width = std::max(m.width, width);
      if (m.height < (1 << 30)) ++m.height;
      if (static_cast<int>(m.rows.size()) < kKeptRows)
        m.rows.push_back(line.substr(0, kKeptColumns + 1));
      return;
    }
    inmap_ = false;
    const bool title = startswith(line, "title"), author = startswith(line, "author");
    if (!title && !author) return;  // comments and other text
    // A name belongs to the map it follows, or, before any, to the next.
    XsbMap* m = nullptr;
    if (!maps_.empty() && !(author ? maps_.back().hasauthor : !maps_.back().title.empty()))
      m = &maps_.back();
    if (!m) {
      if (!next_) next_.emplace();
      m = &*next_;
    }
    if (author) {
      m->author = asutf8(afterword(line, 6));
      m->hasauthor = true;
    } else {
      m->title = asutf8(afterword(line, 5));
    }
  }
  std::vector<XsbMap> take() { return std::move(maps_); }

  // A map that has just begun takes the names seen before it.
  void adoptpending() {
    if (!next_ || maps_.empty()) return;
    XsbMap& m = maps_.back();
    if (!m.hasauthor && next_->hasauthor) {
      m.author = next_->author;
      m.hasauthor = true;
    }
    if (m.title.empty()) m.title = next_->title;
    next_.reset();
  }

 private:
  std::vector<XsbMap> maps_;
  std::optional<XsbMap> next_;
  bool inmap_ = false;
};

const char* plural(Kind k) {
  switch (k) {
    case Kind::wall: return "walls";
    case Kind::box: return "boxes";
    case Kind::boxplace: return "box places";
    default: return "objects";
  }
}

}  // namespace

std::vector<XsbMap> xsbmaps(const std::vector<std::string>& lines) {
  MapCollector c;
  int number = 0;
  bool wasmap = false;
  for (const auto& line : lines) {
    std::string l = line.substr(0, kLongestLine);
    const bool isrow = maprow(l);
    c.add(l, ++number, line.size());
    if (isrow && !wasmap) c.adoptpending();
    wasmap = isrow;
  }
  return c.take();
}

std::optional<std::vector<XsbMap>> readxsbfile(const std::filesystem::path& path,
                                               std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = path.string() + ": no such file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path.string() + ": not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  MapCollector c;
  int number = 0;
  bool wasmap = false;
  std::string line;
  size_t length = 0;  // of the whole line; only its start is kept
  auto finish = [&] {
    if (number < std::numeric_limits<int>::max()) ++number;
    if (length == 0) {  // blank lines are most of a padded file: end a map, nothing more
      c.endmap();
      wasmap = false;
      return;
    }
    const bool isrow = maprow(line);
    c.add(line, number, length);
    if (isrow && !wasmap) c.adoptpending();
    wasmap = isrow;
    line.clear();
    length = 0;
  };
  std::vector<char> buf(1 << 16);
  bool aftercr = false, open = false;
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    const auto got = static_cast<size_t>(in.gcount());
    for (size_t i = 0; i < got; ++i) {
      const char ch = buf[i];
      if (ch == '\n' && aftercr) {  // the second half of CR LF
        aftercr = false;
        continue;
      }
      aftercr = ch == '\r';
      if (ch == '\n' || ch == '\r') {
        finish();
        open = false;
        continue;
      }
      open = true;
      ++length;
      if (line.size() < kLongestLine) line.push_back(ch);
    }
  }
  if (in.bad()) {
    error = path.string() + ": read error";
    return std::nullopt;
  }
  if (open) finish();
  return c.take();
}

std::string xsbdescription(const XsbMap& map, int number) {
  std::string name = map.title.empty() ? map.author : map.title;
  return std::to_string(number) + ": " + (name.empty() ? "(no title)" : name) + " (" +
         std::to_string(map.width) + " x " + std::to_string(map.height) + ")";
}

XsbResult buildxsb(const XsbMap& map, EditorDocument& doc) {
  XsbResult r;
  if (map.width > board::columns || map.height > board::rows) {
    r.reason = "the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
               " cells; the board holds " + std::to_string(board::columns) + " x " +
               std::to_string(board::rows);
    return r;
  }
  if (!map.hasauthor) {
    r.reason = "no \"Author\" line names the map's level";
    return r;
  }
  EditorDocument made;
  bool stars = false, players = false;
  int boxes = 0;
  std::optional<Kind> full;
  auto put = [&](Kind k, Cell c) {
    if (full) return;
    NewLook look;
    look.wallstyle = "2";
    std::string refused;
    if (placeat(made, k, c, look, &refused) == Placed::full) full = k;
  };
  for (size_t row = 0; row < map.rows.size(); ++row) {
    const std::string& line = map.rows[row];
    for (size_t col = 0; col < line.size(); ++col) {
      const Cell c{static_cast<int>(col), static_cast<int>(row)};
      switch (line[col]) {
        case '#': put(Kind::wall, c); break;
        case '$': put(Kind::box, c), ++boxes; break;
        case '.': put(Kind::boxplace, c); break;
        case '@': put(Kind::player, c), players = true; break;
        case '*': put(Kind::boxplace, c), put(Kind::box, c), ++boxes, stars = true; break;
        case '+': put(Kind::boxplace, c), put(Kind::player, c), players = stars = true; break;
        default: break;
      }
    }
  }
  if (full) {
    r.reason = "the map has more " + std::string(plural(*full)) + " than a level holds (" +
               std::to_string(capacity(*full)) + ")";
    return r;
  }
  if (!players) {
    r.reason = "no player (\"@\" or \"+\") on the map";
    return r;
  }
  if (boxes == 0) {
    r.reason = "no boxes (\"$\" or \"*\") on the map";
    return r;
  }
  const NameRule name = levelnamerule(map.author);
  made.levelname = name.name;
  if (name.toolong) {
    // The first 25 characters, without a blank at the end.
    const size_t rest = name.name.size() - charsfrom(name.name, kMaxLevelName).size();
    made.levelname = levelnamerule(name.name.substr(0, rest)).name;
    r.notices.push_back("The author's name is cut to " + std::to_string(kMaxLevelName) +
                        " characters.");
  }
  if (!name.dropped.empty()) r.notices.push_back(droppedmessage(name.dropped));
  if (stars) r.notices.insert(r.notices.begin(), kStarMessage);
  centrelevel(made);
  keeponboard(made);
  made.xsbrow = static_cast<int16_t>(map.rows.size());
  doc = std::move(made);
  r.ok = true;
  return r;
}

namespace {

XsbResult pick(std::vector<XsbMap> maps, EditorDocument& doc, int number) {
  XsbResult r;
  if (maps.empty()) {
    r.reason = "the file holds no map";
    return r;
  }
  if (number < 1 || number > static_cast<int>(maps.size())) {
    r.reason = "the file holds " + std::to_string(maps.size()) + " level" +
               (maps.size() == 1 ? "" : "s") + ", not a level " + std::to_string(number);
    return r;
  }
  return buildxsb(maps[number - 1], doc);
}

}  // namespace

XsbResult importxsb(EditorDocument& doc, const std::vector<std::string>& lines, int number) {
  return pick(xsbmaps(lines), doc, number);
}

XsbResult importxsbfile(EditorDocument& doc, const std::filesystem::path& path, int number) {
  std::string error;
  auto maps = readxsbfile(path, error);
  if (!maps) {
    XsbResult r;
    r.reason = error;
    return r;
  }
  XsbResult r = pick(std::move(*maps), doc, number);
  if (!r.ok) r.reason = path.string() + ": " + r.reason;
  return r;
}

}  // namespace quillmap
