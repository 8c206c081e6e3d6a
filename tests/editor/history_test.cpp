// Undo and redo of document changes, without a window.
#include <gtest/gtest.h>

#include "editor/centring.h"
#include "editor/history.h"
#include "editor/painting.h"

using namespace quillmap;

namespace {

struct Fixture {
  EditorDocument doc;
  History history{doc};
  int notices = 0;
  Fixture() {
    QObject::connect(&history, &History::changed, [this] { ++notices; });
  }
};

TEST(History, EveryKindOfEditUndoesAndRedoesExactly) {
  Fixture f;
  const std::function<void(EditorDocument&)> edits[] = {
      [](EditorDocument& d) { placeat(d, Kind::wall, {1, 1}, {}); },
      [](EditorDocument& d) { placeat(d, Kind::player, {2, 2}, {}); },
      [](EditorDocument& d) { d.levelname = "Named"; },
      [](EditorDocument& d) { d.settings.timelimit = true; },
      [](EditorDocument& d) { d.holestofill = 3; },
      [](EditorDocument& d) { center(d); },
      [](EditorDocument& d) { shiftbycell(d, 3); },
      [](EditorDocument& d) { d.remove(Kind::player, 1); },
  };
  std::vector<EditorDocument> states{f.doc};
  for (const auto& e : edits) {
    ASSERT_TRUE(f.history.edit("step", e));
    states.push_back(f.doc);
  }
  EXPECT_EQ(f.history.stack().count(), static_cast<int>(std::size(edits)));
  for (size_t i = states.size() - 1; i > 0; --i) {
    f.history.stack().undo();
    EXPECT_TRUE(f.doc == states[i - 1]) << "undo to state " << i - 1;
  }
  for (size_t i = 1; i < states.size(); ++i) {
    f.history.stack().redo();
    EXPECT_TRUE(f.doc == states[i]) << "redo to state " << i;
  }
  EXPECT_GT(f.notices, 0);
}

TEST(History, NothingChangedLeavesNoStep) {
  Fixture f;
  EXPECT_FALSE(f.history.edit("none", [](EditorDocument&) {}));
  EXPECT_EQ(f.history.stack().count(), 0);
  EXPECT_FALSE(f.history.modified());
}

TEST(History, TypingInOneFieldIsOneStep) {
  Fixture f;
  placeat(f.doc, Kind::box, {0, 0}, {});
  f.doc.selection = ObjectRef{Kind::box, 1};
  for (double x : {20.0, 240.0}) f.history.edit("Move", [x](EditorDocument& d) { d.find(Kind::box, 1)->x = x; }, 1);
  f.history.edit("Move", [](EditorDocument& d) { d.find(Kind::box, 1)->y = 60; }, 2);
  EXPECT_EQ(f.history.stack().count(), 2);
  f.history.stack().undo();
  f.history.stack().undo();
  EXPECT_EQ(f.doc.find(Kind::box, 1)->x, 0);
  // Another object's edits are steps of their own.
  placeat(f.doc, Kind::box, {3, 0}, {});
  f.history.edit("Move", [](EditorDocument& d) { d.find(Kind::box, 1)->x = 20; }, 1);
  f.doc.selection = ObjectRef{Kind::box, 2};
  f.history.edit("Move", [](EditorDocument& d) { d.find(Kind::box, 2)->x = 100; }, 1);
  EXPECT_EQ(f.history.stack().count(), 2);
}

TEST(History, AGestureIsOneStepAndCancelPutsItBack) {
  Fixture f;
  f.history.begin();
  for (Cell c : linecells({0, 0}, {29, 0}))
    f.history.edit("", [c](EditorDocument& d) { placeat(d, Kind::wall, c, {}); });
  EXPECT_EQ(f.history.stack().count(), 0) << "nothing kept before the gesture ends";
  EXPECT_TRUE(f.history.commit("Paint"));
  EXPECT_EQ(f.history.stack().count(), 1);
  EXPECT_EQ(f.doc.count(Kind::wall), 30);
  f.history.stack().undo();
  EXPECT_EQ(f.doc.count(Kind::wall), 0);
  f.history.stack().redo();

  f.history.begin();
  f.history.edit("", [](EditorDocument& d) { eraseat(d, {0, 0}); });
  EXPECT_EQ(f.doc.count(Kind::wall), 29);
  f.history.cancel();
  EXPECT_EQ(f.doc.count(Kind::wall), 30);
  EXPECT_EQ(f.history.stack().count(), 1);

  // Undo in the middle of a gesture ends it and undoes the step before.
  f.history.begin();
  f.history.edit("", [](EditorDocument& d) { eraseat(d, {1, 0}); });
  f.history.stack().undo();
  EXPECT_FALSE(f.history.open());
  EXPECT_EQ(f.doc.count(Kind::wall), 0);
  EXPECT_FALSE(f.history.commit("late"));
}

TEST(History, CleanIsTheLevelAsSaved) {
  Fixture f;
  std::vector<bool> seen;
  QObject::connect(&f.history, &History::modifiedchanged, [&](bool m) { seen.push_back(m); });
  f.history.edit("a", [](EditorDocument& d) { d.levelname = "a"; });
  EXPECT_TRUE(f.history.modified());
  f.history.setclean();
  EXPECT_FALSE(f.history.modified());
  f.history.edit("b", [](EditorDocument& d) { d.levelname = "b"; });
  f.history.stack().undo();
  EXPECT_FALSE(f.history.modified()) << "back at the saved level";
  f.history.stack().undo();
  EXPECT_TRUE(f.history.modified()) << "before the saved level";
  f.history.restart();
  EXPECT_FALSE(f.history.modified());
  EXPECT_EQ(f.history.stack().count(), 0);
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
