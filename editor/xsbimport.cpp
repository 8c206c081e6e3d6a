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

bool floorchar(char c) { return c == ' ' || c == '-' || c == '_' || c == '\t'; }
bool markchar(char c) {
  return c == '#' || c == '$' || c == '.' || c == '@' || c == '*' || c == '+';
}

// A row of the run-length form: counts before the characters they repeat
// ("4#" is "####") and "|" between rows. The rows it stands for, each with
// its whole width (its characters kept only up to `keep`); nothing for a
// line of another kind.
struct CodedRow {
  std::string row;
  size_t width = 0;
};
std::optional<std::vector<CodedRow>> runlengthrows(const std::string& line, size_t keep) {
  bool coded = false, mark = false;
  for (char c : line) {
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '|') coded = true;
    else if (markchar(c)) mark = true;
    else if (!floorchar(c)) return std::nullopt;
  }
  if (!coded || !mark) return std::nullopt;
  constexpr size_t kMost = size_t{1} << 30;
  std::vector<CodedRow> rows(1);
  size_t length = 0, count = 0;
  bool counting = false;
  for (char c : line) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      count = std::min(count * 10 + static_cast<size_t>(c - '0'), kMost);
      counting = true;
      continue;
    }
    const size_t n = counting ? count : 1;
    count = 0;
    counting = false;
    if (c == '|') {
      rows.emplace_back();
      length = 0;
      continue;
    }
    CodedRow& r = rows.back();
    r.row.append(std::min(n, keep > r.row.size() ? keep - r.row.size() : 0), c == '\t' ? ' ' : c);
    length = std::min(length + n, kMost);
    if (markchar(c)) r.width = length;
  }
  return rows;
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

// Collects the maps as lines come in. A map is complete once the next one
// begins (the names after a map are still its own) or the lines end; it is
// then listed, without its rows unless it is the one asked for.
class MapCollector {
 public:
  // `asked`: the 1-based map whose rows are kept (0 none, `kAll` every one).
  static constexpr size_t kAll = static_cast<size_t>(-1);
  MapCollector(size_t asked, size_t listed) : asked_(asked), listed_(listed) {}

  void endmap() { inmap_ = false; }

  void add(std::string line, int number, size_t length) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (auto coded = runlengthrows(line, kKeptColumns + 1)) {
      for (auto& r : *coded) addrow(std::move(r.row), number, r.width);
      return;
    }
    if (maprow(line)) {
      const size_t width = length > line.size() ? length : static_cast<size_t>(rowwidth(line));
      line.resize(std::min(line.size(), kKeptColumns + 1));
      addrow(std::move(line), number, width);
      return;
    }
    inmap_ = false;
    const bool title = startswith(line, "title"), author = startswith(line, "author");
    if (!title && !author) return;  // comments and other text
    // A name belongs to the map it follows, or, before any, to the next.
    XsbMap* m = nullptr;
    if (current_ && !(author ? current_->hasauthor : !current_->title.empty())) m = &*current_;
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

  XsbFile take() {
    finishmap();
    return std::move(file_);
  }

 private:
  void addrow(std::string row, int number, size_t width) {
    if (!inmap_) {
      finishmap();
      current_.emplace();
      current_->line = number;
      inmap_ = true;
      // A map that has just begun takes the names seen before it.
      if (next_) {
        current_->author = next_->author;
        current_->hasauthor = next_->hasauthor;
        current_->title = next_->title;
        next_.reset();
      }
    }
    XsbMap& m = *current_;
    m.width = std::max(m.width, static_cast<int>(std::min<size_t>(width, 1 << 30)));
    if (m.height < (1 << 30)) ++m.height;
    const bool keep = asked_ == kAll || asked_ == file_.total + 1;
    if (keep && static_cast<int>(m.rows.size()) < kKeptRows) m.rows.push_back(std::move(row));
  }

  void finishmap() {
    if (!current_) return;
    ++file_.total;
    if (asked_ == kAll) {
      file_.listed.push_back(std::move(*current_));
    } else {
      if (asked_ == file_.total) file_.asked = *current_;
      if (file_.listed.size() < listed_) {
        XsbMap entry = std::move(*current_);
        entry.rows.clear();
        entry.rows.shrink_to_fit();
        for (std::string* name : {&entry.title, &entry.author})
          if (charcount(*name) > kListedName)
            *name = name->substr(0, name->size() - charsfrom(*name, kListedName).size());
        file_.listed.push_back(std::move(entry));
      }
    }
    current_.reset();
  }

  size_t asked_, listed_;
  XsbFile file_;
  std::optional<XsbMap> current_;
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
  MapCollector c(MapCollector::kAll, 0);
  int number = 0;
  for (const auto& line : lines) c.add(line.substr(0, kLongestLine), ++number, line.size());
  return c.take().listed;
}

std::optional<XsbFile> readxsbfile(const std::filesystem::path& path, std::string& error,
                                   size_t asked) {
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
  MapCollector c(asked, kListedMaps);
  int number = 0;
  std::string line;
  size_t length = 0;  // of the whole line; only its start is kept
  auto finish = [&] {
    if (number < std::numeric_limits<int>::max()) ++number;
    if (length == 0) {  // blank lines are most of a padded file: end a map, nothing more
      c.endmap();
      return;
    }
    c.add(line, number, length);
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
  XsbResult r;
  auto file = readxsbfile(path, error, number < 1 ? 0 : static_cast<size_t>(number));
  if (!file) {
    r.reason = error;
    return r;
  }
  if (file->total == 0)
    r.reason = "the file holds no map";
  else if (!file->asked)
    r.reason = "the file holds " + std::to_string(file->total) + " level" +
               (file->total == 1 ? "" : "s") + ", not a level " + std::to_string(number);
  else
    r = buildxsb(*file->asked, doc);
  if (!r.ok) r.reason = path.string() + ": " + r.reason;
  return r;
}

}  // namespace quillmap
