#include <gtest/gtest.h>

#include "editor/centring.h"

using namespace quillmap;

namespace {

void wallat(EditorDocument& doc, double x, double y) {
  Item& w = *doc.find(Kind::wall, doc.add(Kind::wall));
  w.x = x;
  w.y = y;
}

TEST(Centring, ShiftOfTheLargestWallLeft) {
  struct Row {
    double m, shift;
  } rows[] = {{340, 120}, {360, 120}, {580, 0}, {0, 300}, {20, 280}};
  for (const auto& r : rows) EXPECT_EQ(centringshift(580, r.m), r.shift) << "m = " << r.m;
}

TEST(Centring, KeskitysMovesEverythingAndTargetsInCells) {
  EditorDocument doc;
  wallat(doc, 0, 0);
  wallat(doc, 340, 480);  // columns 0 to 17, rows 0 to 24: 120 in x, 0 in y
  Item& b = *doc.find(Kind::dbutton, doc.add(Kind::dbutton));
  b.x = 20;
  b.y = 20;
  doc.dbuttontargetcol[1] = 3;
  doc.dbuttontargetrow[1] = 4;
  Item& t = *doc.find(Kind::text, doc.add(Kind::text));
  t.x = 40;
  centrelevel(doc);
  EXPECT_EQ(doc.find(Kind::wall, 1)->x, 120);
  EXPECT_EQ(doc.find(Kind::wall, 2)->x, 460);
  EXPECT_EQ(doc.find(Kind::wall, 2)->y, 480);
  EXPECT_EQ(b.x, 140);
  EXPECT_EQ(doc.dbuttontargetcol[1], 9);
  EXPECT_EQ(doc.dbuttontargetrow[1], 4);
  EXPECT_EQ(t.x, 160);
  EXPECT_EQ(doc.player.x, -20) << "a player not on the board stays parked";
  EXPECT_EQ(doc.player.y, -20);
  doc.player.shown = true;
  doc.player.x = 20;
  shiftbycell(doc, 1);  // a shown player moves with the rest
  EXPECT_EQ(doc.player.x, 40);
}

TEST(Centring, CenterPullsToTheCornerFirst) {
  EditorDocument doc;
  wallat(doc, 100, 200);
  wallat(doc, 440, 300);  // after the pull: lefts 0 and 340, tops 0 and 100
  doc.add(Kind::wbutton);
  doc.wbuttontargetcol[1] = 10;
  doc.wbuttontargetrow[1] = 12;
  center(doc);
  EXPECT_EQ(doc.find(Kind::wall, 1)->x, 120);
  // (480 - 100) / 2 = 190, half 95 ends in 5: 200.
  EXPECT_EQ(doc.find(Kind::wall, 1)->y, 200);
  EXPECT_EQ(doc.wbuttontargetcol[1], 10 - 5 + 6);
  EXPECT_EQ(doc.wbuttontargetrow[1], 12 - 10 + 10);
}

TEST(Centring, LevelWithoutWallsStaysWhereItIs) {
  EditorDocument doc;
  Item& box = *doc.find(Kind::box, doc.add(Kind::box));
  box.x = 60;
  box.y = 80;
  centrelevel(doc);
  center(doc);
  EXPECT_EQ(box.x, 60);
  EXPECT_EQ(box.y, 80);
}

TEST(ShiftByCell, OneCellEachWayAndNothingClamped) {
  EditorDocument doc;
  wallat(doc, 0, 0);
  doc.add(Kind::dbutton);
  doc.dbuttontargetcol[1] = 0;
  doc.dbuttontargetrow[1] = 5;
  shiftbycell(doc, 0);  // Left
  EXPECT_EQ(doc.find(Kind::wall, 1)->x, -20);
  EXPECT_EQ(doc.dbuttontargetcol[1], -1);
  shiftbycell(doc, 3);  // Down
  shiftbycell(doc, 3);
  EXPECT_EQ(doc.find(Kind::wall, 1)->y, 40);
  EXPECT_EQ(doc.dbuttontargetrow[1], 7);
  shiftbycell(doc, 1);  // Right
  shiftbycell(doc, 2);  // Up
  EXPECT_EQ(doc.find(Kind::wall, 1)->x, 0);
  EXPECT_EQ(doc.find(Kind::wall, 1)->y, 20);
  EXPECT_EQ(doc.player.x, -20) << "the parked player stays parked";
  EXPECT_EQ(doc.player.y, -20);
}

}  // namespace
