#include <gtest/gtest.h>

#include <fstream>

#include "editor/xsbimport.h"

using namespace quillmap;

namespace {

struct Imported {
  EditorDocument doc;
  std::vector<std::string> messages;
  bool complete = false;
};

Imported run(const std::vector<std::string>& lines) {
  Imported r;
  r.complete = importxsb(r.doc, lines, [&](const std::string& m) { r.messages.push_back(m); });
  return r;
}

// A tiny map of our own: a room of 6 x 4 cells.
const std::vector<std::string> kRoom = {"######", "#@ $.#", "######"};

TEST(XsbImport, AuthorLineNamesAndCentresTheMap) {
  auto lines = kRoom;
  lines.push_back("Author: Tiny Room");
  auto r = run(lines);
  EXPECT_TRUE(r.complete);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.doc.levelname, "Tiny Room");
  EXPECT_EQ(r.doc.count(Kind::wall), 14);
  // Largest wall left 100: (580 - 100) / 2 = 240; largest top 40: 220, half
  // 110, so 220. Every object moves with the walls.
  EXPECT_EQ(r.doc.find(Kind::wall, 1)->x, 240);
  EXPECT_EQ(r.doc.find(Kind::wall, 1)->y, 220);
  EXPECT_EQ(r.doc.player.x, 260);
  EXPECT_EQ(r.doc.player.y, 240);
  EXPECT_EQ(r.doc.xsbrow, 4);
}

TEST(XsbImport, WithoutAuthorLineKeepsObjectsUncentred) {
  auto r = run(kRoom);
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.messages, std::vector<std::string>{"Not a valid level for Vardelo."});
  EXPECT_EQ(r.doc.count(Kind::wall), 14);
  // Row 2 is "#@ $.#", from its first character on.
  const double y = 20;
  EXPECT_EQ(r.doc.find(Kind::wall, 7)->x, 0);
  EXPECT_EQ(r.doc.find(Kind::wall, 7)->y, y);
  EXPECT_EQ(r.doc.find(Kind::wall, 7)->style, "2");
  EXPECT_EQ(r.doc.find(Kind::wall, 7)->sprite, 2);
  EXPECT_TRUE(r.doc.player.shown);
  EXPECT_EQ(r.doc.player.x, 20);
  EXPECT_EQ(r.doc.player.y, y);
  EXPECT_EQ(r.doc.find(Kind::box, 1)->x, 60);
  EXPECT_EQ(r.doc.find(Kind::boxplace, 1)->x, 80);
  EXPECT_EQ(r.doc.find(Kind::wall, 8)->x, 100);
  EXPECT_EQ(r.doc.find(Kind::wall, 8)->y, y);
}

TEST(XsbImport, EveryStarAndPlusShowsItsMessage) {
  auto r = run({"#*+*#", "Author: x"});
  EXPECT_TRUE(r.complete);
  ASSERT_EQ(r.messages.size(), 3u);
  for (const auto& m : r.messages) EXPECT_EQ(m, "This level uses * or + -symbols.");
  EXPECT_EQ(r.doc.count(Kind::box), 2);
  EXPECT_EQ(r.doc.count(Kind::boxplace), 3);
  EXPECT_TRUE(r.doc.player.shown);
}

TEST(XsbImport, TitleAndBlankLinesAreRowsToo) {
  auto r = run({"Title $", "", "#", "Author:"});
  EXPECT_TRUE(r.complete);
  EXPECT_EQ(r.doc.levelname, "");
  EXPECT_EQ(r.doc.count(Kind::box), 1);
  // The box of row 1 and the wall of row 3 keep their distance.
  EXPECT_EQ(r.doc.find(Kind::wall, 1)->y - r.doc.find(Kind::box, 1)->y, 40);
}

TEST(XsbImport, AnObjectPastItsCapacityEndsTheImport) {
  auto r = run({std::string(300, '#'), std::string(300, '#'), "Author: big"});
  EXPECT_FALSE(r.complete);
  EXPECT_EQ(r.messages.back(), "Not a valid level for Vardelo.");
  EXPECT_EQ(r.doc.count(Kind::wall), 500);
  EXPECT_EQ(r.doc.levelname, "");
}

TEST(XsbImport, FileThatCannotBeReadFails) {
  EditorDocument doc;
  std::vector<std::string> messages;
  EXPECT_FALSE(importxsbfile(doc, "/nonexistent/level.xsb",
                             [&](const std::string& m) { messages.push_back(m); }));
  EXPECT_EQ(messages, std::vector<std::string>{"Not a valid level for Vardelo."});
}

TEST(XsbImport, FileWithWindowsLineEnds) {
  auto path = std::filesystem::path(::testing::TempDir()) / "crlf.xsb";
  std::ofstream(path, std::ios::binary) << "#@#\r\nAuthor: Crlf\r\n";
  EditorDocument doc;
  EXPECT_TRUE(importxsbfile(doc, path, [](const std::string&) {}));
  EXPECT_EQ(doc.levelname, "Crlf");
  EXPECT_EQ(doc.count(Kind::wall), 2);
}

}  // namespace
