#include "levelfile/xsbcollection.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <limits>

#include "levelfile/board.h"
#include "levelfile/codepage.h"

namespace levelfile {
namespace {

constexpr size_t kKeptLine = 4096;  // the start of a line kept to read a name from
constexpr int kMostCells = 1 << 28;  // a width or height is counted up to this
constexpr int kMostRepeat = 9999;    // a run length counts up to this

bool floorchar(char c) { return c == ' ' || c == '-' || c == '_' || c == '\t'; }
bool markchar(char c) {
  return c == '#' || c == '$' || c == '.' || c == '@' || c == '*' || c == '+';
}
bool digit(char c) { return c >= '0' && c <= '9'; }

// Line ends of every kind: LF, CR LF or a lone CR. What a byte is, given
// whether the one before it was a CR.
enum class Byte { text, end, skip };
Byte lineend(char c, bool& aftercr) {
  if (c == '\n' && aftercr) {  // the second half of CR LF
    aftercr = false;
    return Byte::skip;
  }
  aftercr = c == '\r';
  return c == '\n' || c == '\r' ? Byte::end : Byte::text;
}

constexpr uint64_t kHashStart = 14695981039346656037ull, kHashPrime = 1099511628211ull;  // FNV-1a
uint64_t hashbyte(uint64_t h, unsigned char c) { return (h ^ c) * kHashPrime; }
// A map's check: the hashes of its lines, line ends left out.
uint64_t addline(uint64_t check, uint64_t line) {
  for (int i = 0; i < 8; ++i, line >>= 8) check = hashbyte(check, static_cast<unsigned char>(line));
  return check;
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

// The text after "Title" or "Author" and its colon, blanks trimmed, cut
// to a length the index keeps, as UTF-8.
std::string nameafter(const std::string& line, size_t word) {
  size_t i = word;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == ':') ++i;
  std::string rest = line.substr(std::min(i, line.size()));
  const size_t first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  rest = rest.substr(first, rest.find_last_not_of(" \t") - first + 1);
  if (!validutf8(rest)) rest = cp1252toutf8(rest);
  if (rest.size() > kMaxNameBytes) {
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
    rest.resize(cut);
  }
  return rest;
}

bool startsword(const std::string& line, const char* word, size_t& length) {
  size_t i = 0;
  for (; word[i]; ++i)
    if (i >= line.size() || std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
  length = i;
  // "Title:" or "Title " but not "Titles".
  return i == line.size() || line[i] == ':' || line[i] == ' ' || line[i] == '\t';
}

// What one line tells while its bytes go by.
struct LineScan {
  uint64_t start = 0;   // the offset of its first byte
  uint64_t bytes = 0;
  std::string kept;     // its first bytes
  uint64_t hash = kHashStart;
  bool rowchars = true; // nothing but map characters, floor, digits and "|"
  bool wall = false;
  bool anymark = false;
  // Row measures, a line holding one or more rows split by "|".
  int rows = 1, pos = 0, first = kMostCells, last = 0, widest = 0, leftmost = kMostCells;
  int repeat = 0, boxes = 0;

  void clear(uint64_t at) { *this = LineScan{}, start = at; }
  void endrow() {
    widest = std::max(widest, last);
    if (first < kMostCells) leftmost = std::min(leftmost, first);
    pos = 0, first = kMostCells, last = 0, repeat = 0;
  }
  void add(char c) {
    ++bytes;
    hash = hashbyte(hash, static_cast<unsigned char>(c));
    if (kept.size() < kKeptLine) kept.push_back(c);
    if (!rowchars) return;
    if (digit(c)) {
      repeat = std::min(kMostRepeat, repeat * 10 + (c - '0'));
      return;
    }
    if (c == '|') {
      endrow();
      if (rows < kMostCells) ++rows;
      return;
    }
    if (!markchar(c) && !floorchar(c)) {
      rowchars = false;
      return;
    }
    const int n = repeat > 0 ? repeat : 1;
    repeat = 0;
    if (markchar(c)) {
      anymark = true;
      wall = wall || c == '#';
      if (c == '$' || c == '*') boxes = std::min(kMostCells, boxes + n);
      first = std::min(first, pos);
      last = std::min(kMostCells, pos + n);
    }
    pos = std::min(kMostCells, pos + n);
  }
  bool blank() const { return kept.find_first_not_of(" \t") == std::string::npos && bytes == kept.size(); }
  bool maprow() const { return rowchars && wall; }
};

// Gathers the maps as their lines go by. A map is complete once the next
// one begins or the lines end (names after a map are still its own); it is
// then handed to `done`, and `begin` says whether another map may start.
class Indexer {
 public:
  using Done = std::function<void(CollectionLevel&&)>;
  using Begin = std::function<bool()>;
  Indexer(Done done, Begin begin) : done_(std::move(done)), begin_(std::move(begin)) {}

  // False once no further map may begin.
  bool line(LineScan& l) {
    if (l.maprow()) return row(l);
    inmap_ = false;
    if (l.blank()) {
      afterblank_ = true;
      return true;
    }
    size_t length = 0;
    const bool title = startsword(l.kept, "title", length);
    const bool author = !title && startsword(l.kept, "author", length);
    if (!title && !author) return true;  // a comment
    std::string name = nameafter(l.kept, length);
    // A name directly after a map (comments between allowed) is that map's,
    // unless a line has named it so already; any other goes to the next map.
    if (current_ && !afterblank_ && !(title ? titled_ : current_->authored)) {
      give(title, std::move(name));
    } else {
      (title ? pendingtitle_ : pendingauthor_) = std::move(name);
    }
    return true;
  }

  // The lines have ended: names still waiting for a map name the last one
  // if it has none of that kind.
  void finish() {
    if (!current_) return;
    if (pendingtitle_ && !titled_) give(true, std::move(*pendingtitle_));
    if (pendingauthor_ && !current_->authored) give(false, std::move(*pendingauthor_));
    done_(std::move(*current_));
    current_.reset();
  }

 private:
  // The current map takes a title or an author.
  void give(bool title, std::string name) {
    (title ? titled_ : current_->authored) = true;
    (title ? current_->title : current_->author) = std::move(name);
  }

  bool row(LineScan& l) {
    l.endrow();
    if (!inmap_) {
      if (current_) done_(std::move(*current_));
      current_.reset();
      if (!begin_()) return false;
      current_.emplace();
      CollectionLevel& m = *current_;
      m.offset = l.start;
      titled_ = pendingtitle_.has_value();
      m.authored = pendingauthor_.has_value();
      m.title = std::move(pendingtitle_).value_or("");
      m.author = std::move(pendingauthor_).value_or("");
      pendingtitle_.reset(), pendingauthor_.reset();
      first_ = kMostCells, last_ = 0;
      inmap_ = true;
    }
    afterblank_ = false;
    CollectionLevel& m = *current_;
    first_ = std::min(first_, l.leftmost);
    last_ = std::max(last_, l.widest);
    m.width = last_ > first_ ? last_ - first_ : 0;
    m.height = std::min(kMostCells, m.height + l.rows);
    m.boxes = std::min(kMostCells, m.boxes + l.boxes);
    m.length = l.start + l.bytes - m.offset;
    m.check = addline(m.check, l.hash);
    return true;
  }

  Done done_;
  Begin begin_;
  std::optional<CollectionLevel> current_;
  bool inmap_ = false, afterblank_ = true;
  bool titled_ = false;  // a "Title" line has named the current map
  std::optional<std::string> pendingtitle_, pendingauthor_;
  int first_ = kMostCells, last_ = 0;
};

// Feeds the lines of a stream to `index`; false with `error` when the
// stream is larger than the limit or cannot be read.
bool scan(std::istream& in, Indexer& index, const CollectionLimits& limits, std::string& error) {
  LineScan l;
  uint64_t at = 0;
  bool aftercr = false, going = true;
  std::array<char, 1 << 16> buf;
  while (going && (in.read(buf.data(), buf.size()) || in.gcount() > 0)) {
    const auto got = static_cast<size_t>(in.gcount());
    if (at + got > limits.maxbytes) {
      error = "the file is larger than " + std::to_string(limits.maxbytes >> 20) + " MiB";
      return false;
    }
    for (size_t i = 0; i < got && going; ++i, ++at) {
      const char c = buf[i];
      switch (lineend(c, aftercr)) {
        case Byte::skip:
          l.start = at + 1;
          break;
        case Byte::end:
          going = index.line(l);
          l.clear(at + 1);
          break;
        case Byte::text:
          l.add(c);
          break;
      }
    }
  }
  if (in.bad()) {
    error = "read error";
    return false;
  }
  if (going && l.bytes > 0) going = index.line(l);
  if (going) index.finish();
  return true;
}

std::string sizemessage(int width, int height) {
  return "the map is " + std::to_string(width) + " x " + std::to_string(height) +
         " cells; the board holds " + std::to_string(board::columns) + " x " +
         std::to_string(board::rows);
}

std::string cutname(const std::string& text, size_t most) {
  // `most` characters of UTF-8 text, no comma or double quote, no blanks at the ends.
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < text.size() && chars < most; ++chars) {
    size_t n = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    std::string one = text.substr(i, n);
    i += n;
    if (one == "," || one == "\"" || (n == 1 && c < 0x20)) one = " ";
    if (!utf8tocp1252(one)) continue;  // no form in the level file's code page
    out += one;
  }
  const size_t a = out.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return out.substr(a, out.find_last_not_of(' ') - a + 1);
}

}  // namespace

bool CollectionLevel::toolarge() const {
  return width > board::columns || height > board::rows || length > kMaxMapBytes;
}

std::string CollectionLevel::whytoolarge() const {
  if (width > board::columns || height > board::rows) return sizemessage(width, height);
  if (length > kMaxMapBytes)
    return "the map's rows take more than " + std::to_string(kMaxMapBytes) + " bytes";
  return {};
}

std::optional<Collection> indexcollection(std::istream& in, std::string& error,
                                          const CollectionLimits& limits) {
  Collection out;
  Indexer index([&](CollectionLevel&& m) { out.levels.push_back(std::move(m)); },
                [&] {
                  out.cut = out.levels.size() >= limits.maxlevels;
                  return !out.cut;
                });
  if (!scan(in, index, limits, error)) return std::nullopt;
  return out;
}

std::optional<MapSearch> findmap(std::istream& in, size_t number, std::string& error,
                                 const CollectionLimits& limits) {
  MapSearch out;
  Indexer index(
      [&](CollectionLevel&& m) {
        if (++out.total == number) out.found = std::move(m);
      },
      [] { return true; });
  if (!scan(in, index, limits, error)) return std::nullopt;
  return out;
}

bool openxsbfile(const std::filesystem::path& path, std::ifstream& in, std::string& error,
                 const CollectionLimits& limits) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = path.string() + ": " + (std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > limits.maxbytes) {
    error = path.string() + ": the file is larger than " + std::to_string(limits.maxbytes >> 20) + " MiB";
    return false;
  }
  in.open(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return false;
  }
  return true;
}

std::optional<Collection> opencollection(const std::filesystem::path& path, std::string& error,
                                         const CollectionLimits& limits) {
  std::ifstream in;
  if (!openxsbfile(path, in, error, limits)) return std::nullopt;
  auto c = indexcollection(in, error, limits);
  if (!c) error = path.string() + ": " + error;
  return c;
}

std::string collectionlabel(const CollectionLevel& level, int number) {
  return level.title.empty() ? "Level " + std::to_string(number) : level.title;
}

std::vector<std::string> maprows(const std::string& text, int widest) {
  std::vector<std::string> rows(1);
  int repeat = 0;
  bool aftercr = false;
  for (char c : text) {
    const Byte b = lineend(c, aftercr);
    if (b == Byte::skip) continue;
    if (b == Byte::end || c == '|') {
      rows.emplace_back(), repeat = 0;
      continue;
    }
    if (digit(c)) {
      repeat = std::min(kMostRepeat, repeat * 10 + (c - '0'));
      continue;
    }
    const int n = repeat > 0 ? repeat : 1;
    repeat = 0;
    const char put = markchar(c) ? c : ' ';
    std::string& row = rows.back();
    row.append(static_cast<size_t>(std::clamp(widest - static_cast<int>(row.size()), 0, n)), put);
  }
  for (auto& r : rows) r.erase(r.find_last_not_of(' ') + 1);
  // Empty rows at either end and blank columns on the left belong to no map.
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  while (!rows.empty() && rows.front().empty()) rows.erase(rows.begin());
  size_t left = std::string::npos;
  for (const auto& r : rows)
    if (!r.empty()) left = std::min(left, r.find_first_not_of(' '));
  if (left != std::string::npos && left > 0)
    for (auto& r : rows) r.erase(0, std::min(left, r.size()));
  return rows;
}

std::optional<std::vector<std::string>> readmap(std::istream& in, const CollectionLevel& level,
                                                std::string& error) {
  if (level.toolarge()) {
    error = level.whytoolarge();
    return std::nullopt;
  }
  std::string text(static_cast<size_t>(level.length), '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(level.offset));
  if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
    error = "the file has changed since it was opened";
    return std::nullopt;
  }
  uint64_t check = 0, line = kHashStart;
  bool aftercr = false;
  for (char c : text) {
    const Byte b = lineend(c, aftercr);
    if (b == Byte::end) check = addline(check, line), line = kHashStart;
    if (b == Byte::text) line = hashbyte(line, static_cast<unsigned char>(c));
  }
  check = addline(check, line);
  if (check != level.check) {
    error = "the file has changed since it was opened";
    return std::nullopt;
  }
  return maprows(text, board::columns + 1);
}

std::optional<std::vector<std::string>> readmap(const std::filesystem::path& path,
                                                const CollectionLevel& level, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path.string() + ": cannot be read";
    return std::nullopt;
  }
  return readmap(in, level, error);
}

std::string mapkey(const std::vector<std::string>& rows) {
  uint64_t h = kHashStart;
  for (const auto& r : rows) {
    for (char c : r) h = hashbyte(h, static_cast<unsigned char>(c));
    h = hashbyte(h, '\n');
  }
  static const char* hex = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<size_t>(i)] = hex[h & 15];
  return out;
}

std::optional<LevelData> xsblevel(const std::vector<std::string>& rows, const std::string& name,
                                  std::string& error) {
  const int height = static_cast<int>(rows.size());
  int width = 0;
  for (const auto& r : rows) width = std::max(width, static_cast<int>(r.size()));
  if (width > board::columns || height > board::rows) {
    error = sizemessage(width, height);
    return std::nullopt;
  }
  auto at = [&](int col, int row) {
    if (row < 0 || row >= height || col < 0 || col >= static_cast<int>(rows[row].size())) return ' ';
    return rows[row][col];
  };
  const int left = (board::columns - width) / 2, top = (board::rows - height) / 2;
  auto point = [&](int col, int row) {
    return Point{static_cast<int16_t>((left + col) * board::cellsize),
                 static_cast<int16_t>((top + row) * board::cellsize)};
  };
  LevelData l;
  l.units = TargetUnits::Pixels;
  std::vector<Styled> walls, buried;  // buried: walls with walls all round, dropped when too many
  bool player = false;
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < static_cast<int>(rows[row].size()); ++col) {
      const char c = rows[row][col];
      const Point p = point(col, row);
      if (c == '#') {
        bool open = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) open = open || at(col + dx, row + dy) != '#';
        (open ? walls : buried).push_back({2, p});
      }
      if (c == '$' || c == '*') l.boxes.push_back(p);
      if (c == '.' || c == '*' || c == '+') l.boxplaces.push_back(p);
      if (c == '@' || c == '+') {
        if (player) {
          error = "the map has more than one player";
          return std::nullopt;
        }
        player = true;
        l.player = p;
      }
    }
  if (walls.size() + buried.size() <= static_cast<size_t>(Capacity::walls))
    walls.insert(walls.end(), buried.begin(), buried.end());
  struct Limit {
    size_t count;
    int most;
    const char* what;
  };
  for (const Limit& k : {Limit{walls.size(), Capacity::walls, "walls"},
                         Limit{l.boxes.size(), Capacity::boxes, "boxes"},
                         Limit{l.boxplaces.size(), Capacity::boxplaces, "box places"}})
    if (k.count > static_cast<size_t>(k.most)) {
      error = "the map has more " + std::string(k.what) + " than a level holds (" +
              std::to_string(k.most) + ")";
      return std::nullopt;
    }
  if (!player) {
    error = "no player (\"@\" or \"+\") on the map";
    return std::nullopt;
  }
  if (l.boxes.empty()) {
    error = "no boxes (\"$\" or \"*\") on the map";
    return std::nullopt;
  }
  std::sort(walls.begin(), walls.end(), [](const Styled& a, const Styled& b) {
    return a.pos.y != b.pos.y ? a.pos.y < b.pos.y : a.pos.x < b.pos.x;
  });
  l.walls = std::move(walls);
  l.levelname = cutname(name, 25);
  if (l.levelname.empty()) l.levelname = "Level";
  return l;
}

std::vector<std::string> xsbrows(const LevelData& level, int* dropped) {
  constexpr int scale = board::cellsize;
  std::vector<std::string> grid(board::rows, std::string(board::columns, ' '));
  auto cell = [&](Point p) -> char* {
    if (p.x < 0 || p.y < 0 || p.x % scale || p.y % scale) return nullptr;
    const int col = p.x / scale, row = p.y / scale;
    if (col >= board::columns || row >= board::rows) return nullptr;
    return &grid[row][col];
  };
  int lost = 0;
  for (const auto& w : level.walls)
    if (char* c = cell(w.pos)) *c = '#';
    else ++lost;
  for (const auto& p : level.boxplaces)
    if (char* c = cell(p)) *c = '.';
    else ++lost;
  for (const auto& b : level.boxes)
    if (char* c = cell(b)) *c = *c == '.' ? '*' : '$';
    else ++lost;
  if (char* c = cell(level.player)) *c = *c == '.' ? '+' : '@';
  lost += static_cast<int>(level.water.size() + level.holes.size() + level.doorbuttons.size() +
                           level.wallbuttons.size() + level.teleports.size() + level.exits.size() +
                           level.texts.size() + level.doors.size());
  if (dropped) *dropped = lost;
  return maprows([&] {
    std::string all;
    for (const auto& r : grid) all += r + "\n";
    return all;
  }());
}

}  // namespace levelfile
