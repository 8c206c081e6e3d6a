#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>

#include "editor/levelio.h"
#include "editor/xsbimport.h"

using namespace quillmap;
namespace fs = std::filesystem;

namespace {

// AddressSanitizer keeps freed memory in quarantine, so the peak there says
// nothing about what the reader keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPeakMemoryTells = false;
#else
constexpr bool kPeakMemoryTells = true;
#endif

fs::path temp(const std::string& name) { return fs::path(::testing::TempDir()) / name; }

// A tiny map of our own: a room of 6 x 3 cells.
const std::vector<std::string> kRoom = {"######", "#@ $.#", "######"};

std::vector<std::string> with(std::vector<std::string> lines, const std::string& more) {
  lines.push_back(more);
  return lines;
}

// The lines read as a file, with map `asked` kept.
XsbFile read(const std::vector<std::string>& lines, size_t asked = 1) {
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  std::istringstream in(text);
  std::string error;
  auto file = readxsb(in, error, asked);
  EXPECT_TRUE(file) << error;
  return file.value_or(XsbFile{});
}

TEST(XsbImport, AuthorLineNamesAndCentresTheMap) {
  EditorDocument doc;
  auto r = importxsb(doc, with(kRoom, "Author: Tiny Room"));
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_TRUE(r.notices.empty());
  EXPECT_EQ(doc.levelname, "Tiny Room");
  EXPECT_EQ(doc.count(Kind::wall), 14);
  // Largest wall left 100: (580 - 100) / 2 = 240; largest top 40: 220, half
  // 110, so 220. Every object moves with the walls.
  EXPECT_EQ(doc.find(Kind::wall, 1)->x, 240);
  EXPECT_EQ(doc.find(Kind::wall, 1)->y, 220);
  EXPECT_EQ(doc.find(Kind::wall, 1)->style, "2");
  EXPECT_EQ(doc.player.x, 260);
  EXPECT_EQ(doc.player.y, 240);
  EXPECT_EQ(doc.find(Kind::box, 1)->x, 300);
  EXPECT_EQ(doc.find(Kind::boxplace, 1)->x, 320);
}

// Only a map that an "Author" line names is imported, and the line's text
// is its name: the line directly after the map, or after a blank line when
// no map follows; "Authors" is another word.
TEST(XsbImport, AnAuthorLineAcceptsTheMapItNames) {
  struct Row {
    std::vector<std::string> after;
    bool ok;
    const char* name;
  } rows[] = {{{"Author: Right after"}, true, "Right after"},
              {{"; a comment", "Author: Past a comment"}, true, "Past a comment"},
              {{"", "Author: Past a blank"}, true, "Past a blank"},
              {{"Author:"}, true, ""},
              {{"Authors: Many"}, false, ""},
              {{"", "Author: Of the next", "#####", "#@$.#", "#####"}, false, ""}};
  for (const auto& row : rows) {
    std::vector<std::string> lines = kRoom;
    lines.insert(lines.end(), row.after.begin(), row.after.end());
    EditorDocument doc;
    const auto r = importxsb(doc, lines);
    EXPECT_EQ(r.ok, row.ok) << row.after.back() << ": " << r.reason;
    if (r.ok) EXPECT_EQ(doc.levelname, row.name);
    else EXPECT_NE(r.reason.find("no \"Author\" line"), std::string::npos) << r.reason;
  }
}

// Centring goes by the walls; boxes beyond the last wall of a map as wide
// as the board must not be carried past its edge.
TEST(XsbImport, ObjectsBeyondTheWallsStayOnTheBoard) {
  EditorDocument doc;
  const std::string wide = "#@" + std::string(20, ' ') + "$$$$$$.";  // 29 cells, walls at the left
  auto r = importxsb(doc, {"##", wide, "##", "Author: Wide Yard"});
  ASSERT_TRUE(r.ok) << r.reason;
  ASSERT_EQ(doc.count(Kind::box), 6);
  for (int i = 1; i <= doc.count(Kind::box); ++i) {
    EXPECT_GE(doc.find(Kind::box, i)->x, 0) << i;
    EXPECT_LT(doc.find(Kind::box, i)->x, 600) << i;
  }
  EXPECT_LT(doc.find(Kind::boxplace, 1)->x, 600);
  EXPECT_EQ(doc.find(Kind::boxplace, 1)->x - doc.player.x, 27 * 20) << "the map keeps its shape";
}

TEST(XsbImport, RefusalsSayWhyAndLeaveTheDocumentAlone) {
  struct Row {
    const char* what;
    std::vector<std::string> lines;
    const char* reason;
  } rows[] = {
      {"no author", kRoom, "no \"Author\" line"},
      {"too wide", {std::string(31, '#'), "#@$.#", "Author: w"}, "31 x 2 cells"},
      {"too tall", [] {
         std::vector<std::string> l(26, "#@$.#");
         l.push_back("Author: t");
         return l;
       }(), "5 x 26 cells"},
      {"no player", {"#####", "# $.#", "#####", "Author: p"}, "no player"},
      {"no boxes", {"#####", "#@ .#", "#####", "Author: b"}, "no boxes"},
      {"past a capacity", [] {
         std::vector<std::string> l(25, std::string(30, '#'));
         l[1] = "#@$." + std::string(26, '#');
         l.push_back("Author: full");
         return l;
       }(), "more walls than a level holds (500)"},
      {"no map", {"; just a comment", "Title: nothing"}, "no map"},
  };
  for (const auto& row : rows) {
    EditorDocument doc;
    doc.levelname = "before";
    auto r = importxsb(doc, row.lines);
    EXPECT_FALSE(r.ok) << row.what;
    EXPECT_NE(r.reason.find(row.reason), std::string::npos) << row.what << ": " << r.reason;
    EXPECT_EQ(doc.levelname, "before") << row.what;
    EXPECT_EQ(doc.count(Kind::wall), 0) << row.what;
  }
}

TEST(XsbImport, StarsAndPlusesAreObjectsOnPlacesWithOneNotice) {
  // 643 stars once made one message box each; now one notice says it all.
  std::vector<std::string> lines{"#####", "#*+*#", "#####", "Author: x"};
  EditorDocument doc;
  auto r = importxsb(doc, lines);
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.notices, std::vector<std::string>{kStarMessage});
  EXPECT_EQ(doc.count(Kind::box), 2);
  EXPECT_EQ(doc.count(Kind::boxplace), 3);
  ASSERT_TRUE(doc.player.shown);
  // The player and the boxes stand on their places.
  EXPECT_EQ(doc.player.x, doc.find(Kind::boxplace, 2)->x);
  EXPECT_EQ(doc.find(Kind::box, 1)->x, doc.find(Kind::boxplace, 1)->x);
  EXPECT_EQ(doc.find(Kind::box, 1)->y, doc.find(Kind::boxplace, 1)->y);
}

TEST(XsbImport, TitlesCommentsAndNamesAreNoRows) {
  EditorDocument doc;
  auto r = importxsb(doc, {"; a comment with $ and .", "Title: Dots. and $igns", "######",
                           "#@ $.#", "######", "Author:NoBlank"});
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(doc.levelname, "NoBlank");
  EXPECT_EQ(doc.count(Kind::box), 1);
  EXPECT_EQ(doc.count(Kind::boxplace), 1);
  EXPECT_EQ(doc.count(Kind::wall), 14);
}

TEST(XsbImport, NamesAreKeptAsTheFileCanHoldThem) {
  struct Row {
    const char* author;
    const char* name;
    bool notice;
  } rows[] = {{"Author:   \"Two\" spaces", "Two\" spaces", true},
              {"Author: Comma, separated", "Comma separated", true},
              {"Author: Doubled   blanks  ", "Doubled blanks", true},
              {"Author: \xe2\x98\x83 Snow", "Snow", true},
              {"Author: Plain Name", "Plain Name", false},
              {"Author: A name far longer than the file holds", "A name far longer than th", true}};
  for (const auto& row : rows) {
    EditorDocument doc;
    auto r = importxsb(doc, with(kRoom, row.author));
    ASSERT_TRUE(r.ok) << row.author;
    EXPECT_EQ(doc.levelname, row.name) << row.author;
    EXPECT_EQ(!r.notices.empty(), row.notice) << row.author;
    // What the import keeps reads back from the file the same.
    std::string error;
    const auto path = temp("name.level");
    ASSERT_TRUE(savelevel(path, doc, error)) << error;
    EditorDocument back;
    ASSERT_TRUE(loadlevel(path, back, error)) << error;
    EXPECT_EQ(back.levelname, doc.levelname) << row.author;
  }
}

TEST(XsbImport, SeveralLevelsAreCountedAndPickedByNumber) {
  const std::vector<std::string> lines{"Title: One", "####", "#@$.#", "####", "Author: First",
                                       "",           "Title: Two", "#####", "#.$@#", "#####",
                                       "Author: Second"};
  const auto file = read(lines);
  ASSERT_EQ(file.total, 2u);
  ASSERT_EQ(file.listed.size(), 2u);
  EXPECT_EQ(file.listed[1].title, "Two");
  EXPECT_EQ(file.listed[1].author, "Second");
  EXPECT_EQ(xsbdescription(file.listed[1], 2), "2: Two (5 x 3)");
  EditorDocument doc;
  ASSERT_TRUE(importxsb(doc, lines, 2).ok);
  EXPECT_EQ(doc.levelname, "Second");
  auto r = importxsb(doc, lines, 3);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.reason.find("2 levels"), std::string::npos) << r.reason;
}

TEST(XsbImport, AMissingPlayerStaysMissing) {
  // An import with its player later deleted saves and loads without one.
  EditorDocument doc;
  ASSERT_TRUE(importxsb(doc, with(kRoom, "Author: p")).ok);
  doc.remove(Kind::player, 1);
  std::string error;
  const auto path = temp("noplayer.level");
  ASSERT_TRUE(savelevel(path, doc, error)) << error;
  EditorDocument back;
  ASSERT_TRUE(loadlevel(path, back, error)) << error;
  EXPECT_FALSE(back.player.shown);
}

TEST(XsbImport, FilesWithEveryLineEndAndFailures) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    const auto path = temp("ends.xsb");
    std::ofstream(path, std::ios::binary)
        << "#####" << end << "#@$.#" << end << "#####" << end << "Author: Ends" << end;
    EditorDocument doc;
    auto r = importxsbfile(doc, path);
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(doc.levelname, "Ends");
    EXPECT_EQ(doc.count(Kind::wall), 12);
  }
  EditorDocument doc;
  auto r = importxsbfile(doc, "/nonexistent/level.xsb");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.reason.find("/nonexistent/level.xsb"), std::string::npos);
  EXPECT_NE(r.reason.find("no such file"), std::string::npos);
  r = importxsbfile(doc, ::testing::TempDir());
  EXPECT_NE(r.reason.find("not a regular file"), std::string::npos);
}

TEST(XsbImport, HugeFilesCostLittleMemory) {
  // 16 MB of newlines (16 million lines) and an 8 MB row: read a line at a
  // time and kept only as far as a level could hold, so the reading stays
  // far below the size (a copy of every line would take hundreds of MB).
  const auto path = temp("huge.xsb");
  {
    std::ofstream out(path, std::ios::binary);
    const std::string newlines(1 << 20, '\n');
    for (int i = 0; i < 16; ++i) out << newlines;
    out << std::string(8 << 20, '#') << "\n#@$.#\nAuthor: big\n";
  }
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  std::string error;
  auto file = readxsbfile(path, error);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  fs::remove(path);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->total, 1u);
  ASSERT_TRUE(file->asked);
  EXPECT_EQ(file->asked->entry.width, 8 << 20);
  EXPECT_TRUE(file->asked->rows.empty()) << "a map the board cannot hold is never read";
  // The peak may only grow by a small part of the file (ru_maxrss in KiB).
  if (kPeakMemoryTells) {
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024);
  }
}

}  // namespace

namespace {

TEST(XsbImport, RunLengthRowsReadAsTheirCharacters) {
  // "5#" is five walls, "3-" three floor cells; "|" ends a row.
  const std::vector<std::string> plain{"#####", "#@$.#", "#####"};
  for (const auto& coded : std::vector<std::vector<std::string>>{
           {"5#", "#@$.#", "5#"}, {"5#|#@$.#|5#"}, {"5#", "#@$.#", "#3#-#"}}) {
    const auto file = read(coded);
    ASSERT_EQ(file.total, 1u) << coded[0];
    ASSERT_TRUE(file.asked) << coded[0];
    if (coded.back() == "#3#-#")
      EXPECT_EQ(file.asked->rows[2], "#### #");  // "-" is floor
    else
      EXPECT_EQ(file.asked->rows, plain) << coded[0];
    EXPECT_EQ(file.asked->entry.width, 5 + (coded.back() == "#3#-#"));
  }
  // A count alone or among words is no row: a level number, a title.
  EXPECT_EQ(read({"12", "Title: Level 3"}).total, 0u);
  EditorDocument doc;
  auto r = importxsb(doc, {"7#", "#@ $ .#", "7#", "Author: Coded"});
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(doc.count(Kind::wall), 16);
}

TEST(XsbImport, AFileOfManyMapsKeepsOnlyTheOneAskedFor) {
  // Two million one-row maps: the list holds the first ones without their
  // rows, the map asked for keeps its rows, and memory stays small (a copy
  // of every map would take hundreds of MB).
  const auto path = temp("many.xsb");
  constexpr int kMaps = 2'000'000;
  {
    std::ofstream out(path, std::ios::binary);
    std::string chunk;
    for (int i = 0; i < 1000; ++i) chunk += "#$@.#\n\n";
    for (int i = 0; i < kMaps / 1000; ++i) out << chunk;
    out << "Title: Last\n#####\n#@$.#\n#####\nAuthor: End\n";
  }
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  std::string error;
  auto file = readxsbfile(path, error, kMaps + 1);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  ASSERT_TRUE(file) << error;
  EXPECT_EQ(file->total, size_t{kMaps} + 1);
  EXPECT_EQ(file->listed.size(), kListedMaps);
  ASSERT_TRUE(file->asked);
  EXPECT_EQ(file->asked->entry.author, "End");
  EXPECT_EQ(file->asked->rows, (std::vector<std::string>{"#####", "#@$.#", "#####"}));
  if (kPeakMemoryTells) {
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024);
  }
  EditorDocument doc;
  auto r = importxsbfile(doc, path, kMaps + 1);
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(doc.levelname, "End");
  r = importxsbfile(doc, path, kMaps + 2);
  EXPECT_NE(r.reason.find("2000001 levels"), std::string::npos) << r.reason;
  fs::remove(path);
}

}  // namespace
