// A solution played back for the canvas: each step is the engine's state
// after that key, and the document it started from stays as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/headlessgame.h"
#include "editor/levelio.h"
#include "editor/painting.h"
#include "editor/playback.h"

using namespace quillmap;

namespace {

// One row to walk along, each kind's change on the way: a box sinks into
// water, a door button opens its door, a wall button blows up its wall, a
// box goes onto its place; a row below, a box fills a hole and the exit
// below that ends it.
//   row 5: 2 player, 3 box, 4 water, 5 door button, 6 wall button, 7 box,
//          8 box place;
//   row 6: 8 box, 9 hole; the exit at (8, 7); the door at (5, 3), the
//          wall at (6, 3).
constexpr const char* kSolution = "6665656262";

EditorDocument walkway() {
  EditorDocument doc;
  doc.levelname = "Walkway";
  placeat(doc, Kind::player, {2, 5}, {});
  for (Cell c : {Cell{3, 5}, Cell{7, 5}, Cell{8, 6}}) placeat(doc, Kind::box, c, {});
  placeat(doc, Kind::water, {4, 5}, {});
  placeat(doc, Kind::dbutton, {5, 5}, {});
  placeat(doc, Kind::wbutton, {6, 5}, {});
  placeat(doc, Kind::hole, {9, 6}, {});
  placeat(doc, Kind::boxplace, {8, 5}, {});
  placeat(doc, Kind::exit, {8, 7}, {});
  placeat(doc, Kind::door, {5, 3}, {});
  placeat(doc, Kind::wall, {6, 3}, {});
  doc.dbuttontargetcol[1] = 5, doc.dbuttontargetrow[1] = 3;
  doc.wbuttontargetcol[1] = 6, doc.wbuttontargetrow[1] = 3;
  doc.holestofill = 1;
  doc.selection = ObjectRef{Kind::box, 2};
  return doc;
}

std::vector<Look> looksat(const std::vector<Piece>& scene, Cell c) {
  std::vector<Look> out;
  for (const Piece& p : scene)
    if (p.x == 20 * c.col && p.y == 20 * c.row) out.push_back(p.look);
  return out;
}

bool shows(const std::vector<Piece>& scene, Cell c, Look look) {
  const auto at = looksat(scene, c);
  return std::find(at.begin(), at.end(), look) != at.end();
}

TEST(Playback, EachStepShowsTheEngineState) {
  const EditorDocument doc = walkway();
  Playback playback;
  std::string error;
  ASSERT_TRUE(playback.start(doc, kSolution, error)) << error;
  EXPECT_EQ(playback.length(), 10u);

  // The same level and keys in a game of its own, compared key by key.
  vardelo::HeadlessGame reference("quillmap-playback-test");
  ASSERT_TRUE(savelevel(reference.customfile("walkway"), doc, error)) << error;
  ASSERT_TRUE(reference.loadcustom("walkway"));
  const vardelo::Level& l = reference.game().level;
  for (size_t n = 0; n < playback.length(); ++n) {
    const auto scene = playback.scene();
    const Look player = scene.back().look;
    EXPECT_TRUE(player >= Look::playerdown) << "the player is drawn last";
    EXPECT_EQ(scene.back().x, l.playerx) << "after " << n << " keys";
    EXPECT_EQ(scene.back().y, l.playery) << "after " << n << " keys";
    for (int b = 1; b <= l.boxcount; ++b) {
      if (!l.boxactive[b] || l.boxstate[b] == vardelo::boxstatus::sunk) continue;
      const Cell at{l.boxx[b] / 20, l.boxy[b] / 20};
      EXPECT_TRUE(shows(scene, at, Look::box) || shows(scene, at, Look::boxonplace))
          << "box " << b << " after " << n << " keys";
    }
    ASSERT_TRUE(playback.step());
    reference.press(vardelo::solutionkey(kSolution[n]));
  }
  EXPECT_FALSE(playback.step()) << "nothing after the last key";
  EXPECT_TRUE(playback.solved());
  EXPECT_EQ(playback.moves(), reference.game().state.moves);
  EXPECT_EQ(playback.pushes(), 3);
}

TEST(Playback, TheChangedTilesAsTheEngineHasThem) {
  const EditorDocument doc = walkway();
  Playback playback;
  std::string error;
  ASSERT_TRUE(playback.start(doc, kSolution, error)) << error;
  struct Row {
    Cell cell;
    Look before, after;
    bool replaced = true;  // the box place stays under its box
  } rows[] = {
      {{4, 5}, Look::water, Look::sunkbox},        {{9, 6}, Look::hole, Look::filledhole},
      {{5, 3}, Look::door1, Look::door1open},      {{6, 3}, Look::wall1, Look::blownwall},
      {{5, 5}, Look::dbutton, Look::dbuttondown},  {{6, 5}, Look::wbutton, Look::wbuttondown},
      {{8, 5}, Look::boxplace, Look::boxonplace, false},
  };
  const auto first = playback.scene();
  while (playback.step()) {
  }
  const auto last = playback.scene();
  for (const Row& r : rows) {
    EXPECT_TRUE(shows(first, r.cell, r.before)) << r.cell.col << "," << r.cell.row << " at the start";
    EXPECT_TRUE(shows(last, r.cell, r.after)) << r.cell.col << "," << r.cell.row << " at the end";
    if (r.replaced) {
      EXPECT_FALSE(shows(last, r.cell, r.before)) << r.cell.col << "," << r.cell.row << " changed";
    }
  }
  // The box that sank and the box in the hole are no boxes any more.
  EXPECT_FALSE(shows(last, {4, 5}, Look::box));
  EXPECT_FALSE(shows(last, {9, 6}, Look::box));
  EXPECT_TRUE(looksat(last, {3, 5}).empty()) << "the first box was pushed away";
  EXPECT_TRUE(looksat(last, {7, 5}).empty()) << "the second box was pushed away";
  EXPECT_TRUE(shows(last, {8, 7}, Look::playerdown));
}

TEST(Playback, TheDocumentStaysAsItWas) {
  EditorDocument doc = walkway();
  const EditorDocument before = doc;
  {
    Playback playback;
    std::string error;
    ASSERT_TRUE(playback.start(doc, kSolution, error)) << error;
    while (playback.step()) {
    }
    ASSERT_TRUE(playback.solved());
  }
  EXPECT_EQ(doc, before);
}

}  // namespace
