#include <gtest/gtest.h>

#include "editor/levelio.h"
#include "levelfile/atomicwrite.h"
#include "levelfile/textlines.h"

using namespace quillmap;
namespace fs = std::filesystem;

namespace {

fs::path temp(const std::string& name) { return fs::path(::testing::TempDir()) / name; }

Item& put(EditorDocument& doc, Kind k, double x, double y) {
  Item& item = *doc.find(k, doc.add(k));
  item.x = x;
  item.y = y;
  return item;
}

// One or two of every kind with every attribute set.
EditorDocument everything() {
  EditorDocument doc;
  doc.levelname = "Round trip";
  put(doc, Kind::wall, 0, 0).style = "1";
  Item& w2 = put(doc, Kind::wall, 20, 0);
  w2.style = "2";
  w2.sprite = 2;
  put(doc, Kind::wall, 40, 0).style = "";
  put(doc, Kind::water, 60, 20);
  doc.add(Kind::player);
  doc.player.x = 80;
  doc.player.y = 40;
  put(doc, Kind::box, 100, 60);
  put(doc, Kind::boxplace, 120, 80);
  put(doc, Kind::hole, 140, 100);
  put(doc, Kind::door, 160, 120).style = "2";
  put(doc, Kind::dbutton, 180, 140);
  doc.dbuttontargetcol[1] = 8;
  doc.dbuttontargetrow[1] = 6;
  put(doc, Kind::wbutton, 200, 160);
  doc.wbuttontargetcol[1] = 29;
  doc.wbuttontargetrow[1] = 24;
  put(doc, Kind::teleport, 220, 180);
  put(doc, Kind::teleport, 240, 200);
  put(doc, Kind::exit, 260, 220).style = "1";
  Item& t = put(doc, Kind::text, 280, 240);
  t.caption = "  Push, then pull";
  t.size = 14;
  t.color = colorvalue("Aqua");
  doc.textcolorname[1] = "Aqua";
  Item& t2 = put(doc, Kind::text, 300, 260);
  t2.caption = "odd colour";
  t2.color = 123;
  doc.holestofill = 255;
  return doc;
}

void expectsame(const Item& a, const Item& b, Kind k) {
  EXPECT_EQ(a.x, b.x) << kindname(k);
  EXPECT_EQ(a.y, b.y) << kindname(k);
  if (styled(k)) {
    EXPECT_EQ(a.style, b.style) << kindname(k);
  }
  if (k == Kind::text) {
    EXPECT_EQ(a.caption, b.caption);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.color, b.color);
  }
}

TEST(LevelIo, SaveAndLoadKeepEverything) {
  auto doc = everything();
  doc.settings = LevelSettings{true, true, "90.5"};
  std::string error;
  const auto path = temp("roundtrip.level");
  ASSERT_TRUE(savelevel(path, doc, error)) << error;

  EditorDocument back;
  ASSERT_TRUE(loadlevel(path, back, error)) << error;
  const LevelSettings& s2 = back.settings;
  EXPECT_EQ(back.levelname, doc.levelname);
  EXPECT_EQ(s2.lineofsight, true);
  EXPECT_EQ(s2.timelimit, true);
  EXPECT_EQ(s2.timetext, "90.5");
  for (Kind k : kAllKinds) {
    ASSERT_EQ(back.count(k), doc.count(k)) << kindname(k);
    for (int i = 1; i <= doc.count(k); ++i) expectsame(*back.find(k, i), *doc.find(k, i), k);
  }
  EXPECT_EQ(back.find(Kind::wall, 2)->sprite, 2);
  EXPECT_EQ(back.dbuttontargetcol[1], 8);
  EXPECT_EQ(back.dbuttontargetrow[1], 6);
  EXPECT_EQ(back.wbuttontargetcol[1], 29);
  EXPECT_EQ(back.wbuttontargetrow[1], 24);
  EXPECT_EQ(back.textcolorname[1], "Aqua");
  EXPECT_EQ(back.textcolorname[2], "");
  EXPECT_EQ(back.holestofill, 255);

  levelfile::FileError fe;
  auto lines = levelfile::TextLines::load(path, fe);
  ASSERT_TRUE(lines);
  ASSERT_GE(lines->count(), 2u);
  EXPECT_EQ(lines->line(lines->count() - 2), "-------");
  EXPECT_EQ(lines->line(lines->count() - 1), " 0 ");
}

TEST(LevelIo, FailedLoadLeavesTheDocumentAlone) {
  const auto path = temp("short.level");
  {
    EditorDocument doc = everything();
    std::string error;
    ASSERT_TRUE(savelevel(path, doc, error));
  }
  // Cut the file short, in the middle of the records.
  levelfile::FileError fe;
  auto lines = levelfile::TextLines::load(path, fe);
  std::vector<std::string> half(lines->all().begin(), lines->all().begin() + 20);
  std::string error;
  ASSERT_TRUE(levelfile::writelinesatomic(path, half, error));

  EditorDocument doc;
  doc.levelname = "kept";
  EXPECT_FALSE(loadlevel(path, doc, error));
  // The reader's reason names the file and the line.
  EXPECT_NE(error.find("short.level:21"), std::string::npos) << error;
  EXPECT_EQ(doc.levelname, "kept");
  EXPECT_FALSE(loadlevel(temp("missing.level"), doc, error));
}

TEST(LevelIo, SaveFailureIsReported) {
  EditorDocument doc = everything();
  std::string error;
  EXPECT_FALSE(savelevel("/nonexistent-folder/x.level", doc, error));
  doc.find(Kind::text, 1)->caption = "\xe2\x98\x83";  // a snowman has no Windows-1252 form
  EXPECT_FALSE(savelevel(temp("snow.level"), doc, error));
  EXPECT_FALSE(fs::exists(temp("snow.level")));
}

TEST(LevelIo, LevelExtension) {
  EXPECT_EQ(withlevelextension("/a/mine"), fs::path("/a/mine.level"));
  EXPECT_EQ(withlevelextension("/a/mine.level"), fs::path("/a/mine.level"));
  // The game lists only ".level" files: any other ending is part of the name.
  EXPECT_EQ(withlevelextension("/a/v1.2"), fs::path("/a/v1.2.level"));
  EXPECT_EQ(withlevelextension("/a/mine.lvl"), fs::path("/a/mine.lvl.level"));
}

}  // namespace
