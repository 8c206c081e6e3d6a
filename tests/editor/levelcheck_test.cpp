#include <gtest/gtest.h>

#include "editor/levelcheck.h"

using namespace quillmap;

namespace {

// A level that passes: a name is given by the caller, a placed player, one exit.
EditorDocument playable() {
  EditorDocument doc;
  doc.add(Kind::player);
  doc.player.x = doc.player.y = 40;
  doc.add(Kind::exit);
  return doc;
}

LevelCheck check(EditorDocument doc, const char* name, bool timelimit, const char* time) {
  doc.levelname = name;
  doc.settings.timelimit = timelimit;
  doc.settings.timetext = time;
  return checklevel(doc);
}

TEST(LevelCheck, EveryFailureInOrder) {
  EditorDocument doc;
  for (int i = 0; i < 3; ++i) doc.add(Kind::teleport);
  for (int i = 0; i < 2; ++i) doc.add(Kind::wall);
  doc.add(Kind::box);
  auto r = check(doc, "", true, "0");
  EXPECT_EQ(r.info, "level name error, player error, time error, teleport error, exit error, ");
  EXPECT_EQ(r.errors, 5);
  EXPECT_EQ(r.walls, 2);
  EXPECT_EQ(r.water, 0);
  EXPECT_EQ(r.boxes, 1);
}

TEST(LevelCheck, SingleConditions) {
  struct Row {
    const char* what;
    void (*change)(EditorDocument&);
    const char* name;
    bool timelimit;
    const char* time;
    const char* info;
  } rows[] = {
      {"ok", [](EditorDocument&) {}, "a", false, "0", "Level Ok!"},
      {"unticked time 0", [](EditorDocument&) {}, "a", false, "0", "Level Ok!"},
      {"ticked time 0", [](EditorDocument&) {}, "a", true, "0", "time error, "},
      {"ticked negative", [](EditorDocument&) {}, "a", true, "-5", "time error, "},
      {"ticked 30", [](EditorDocument&) {}, "a", true, "30", "Level Ok!"},
      {"three teleports",
       [](EditorDocument& d) {
         for (int i = 0; i < 3; ++i) d.add(Kind::teleport);
       },
       "a", false, "0", "teleport error, "},
      {"four teleports",
       [](EditorDocument& d) {
         for (int i = 0; i < 4; ++i) d.add(Kind::teleport);
       },
       "a", false, "0", "Level Ok!"},
      {"player deleted", [](EditorDocument& d) { d.remove(Kind::player, 1); }, "a", false, "0",
       "player error, "},
      {"player above the board", [](EditorDocument& d) { d.player.y = -20; }, "a", false, "0",
       "player error, "},
      {"no name, no exit", [](EditorDocument& d) { d.remove(Kind::exit, 1); }, "", false, "0",
       "level name error, exit error, "},
  };
  for (const auto& r : rows) {
    auto doc = playable();
    r.change(doc);
    auto c = check(doc, r.name, r.timelimit, r.time);
    EXPECT_EQ(c.info, r.info) << r.what;
    int expected = std::string(r.info) == "Level Ok!" ? 0 : static_cast<int>(std::count(
                                                               r.info, r.info + strlen(r.info), ','));
    EXPECT_EQ(c.errors, expected) << r.what;
  }
}

TEST(LevelCheck, NoExitIsAnErrorOnlyForTheNumberedSet) {
  auto doc = playable();
  doc.remove(Kind::exit, 1);
  doc.levelname = "a";
  const auto numbered = checklevel(doc, true), other = checklevel(doc, false);
  EXPECT_EQ(numbered.info, "exit error, ");
  EXPECT_EQ(numbered.errors, 1);
  EXPECT_EQ(other.info, "Level Ok!");
  EXPECT_EQ(other.errors, 0);
  EXPECT_NE(other.warning.find("No exit"), std::string::npos);
  EXPECT_TRUE(checklevel(playable(), false).warning.empty());
  for (const char* f : {"12.level", "/x/levels/120.level", "7"})
    EXPECT_TRUE(numberedlevelfile(f)) << f;
  for (const char* f : {"", "custom.level", "012.level", "12a.level", "1234.level"})
    EXPECT_FALSE(numberedlevelfile(f)) << f;
}

}  // namespace
