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
    int expected = std::string(r.info) == "Level Ok!"
                       ? 0
                       : static_cast<int>(std::count(r.info, r.info + strlen(r.info), ','));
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

namespace {

// A level from a picture: # wall, @ player, $ box, . box place, E exit,
// D door, d door button, w wall button, T teleport; its name is "a".
EditorDocument picture(const std::vector<std::string>& rows) {
  EditorDocument doc;
  doc.levelname = "a";
  for (int r = 0; r < static_cast<int>(rows.size()); ++r)
    for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
      auto put = [&](Kind k) {
        Item* item = k == Kind::player ? &doc.player : doc.find(k, doc.add(k));
        item->x = 20.0 * c;
        item->y = 20.0 * r;
        item->shown = true;
      };
      switch (rows[r][c]) {
        case '#': put(Kind::wall); break;
        case '@': put(Kind::player); break;
        case '$': put(Kind::box); break;
        case '.': put(Kind::boxplace); break;
        case 'E': put(Kind::exit); break;
        case 'D': put(Kind::door); break;
        case 'd': put(Kind::dbutton); break;
        case 'w': put(Kind::wbutton); break;
        case 'T': put(Kind::teleport); break;
        default: break;
      }
    }
  return doc;
}

std::vector<std::string> texts(const LevelCheck& c) {
  std::vector<std::string> out;
  for (const auto& p : c.problems) out.push_back(p.text);
  return out;
}

TEST(LevelCheck, AdviceNamesTheProblemAndItsCell) {
  const std::vector<std::string> room = {"#######", "#@ $ .#", "#    E#", "#######"};
  EXPECT_TRUE(checklevel(picture(room)).problems.empty());

  struct Row {
    const char* what;
    std::vector<std::string> level;
    void (*change)(EditorDocument&);
    std::vector<std::string> advice;
    std::optional<ObjectRef> selects;  // of the first line
  } rows[] = {
      {"box on a wall",
       room,
       [](EditorDocument& d) { d.find(Kind::box, 1)->x = 0; },
       {"Box 1 at column 0, row 1 lies on a wall: move one of them."},
       ObjectRef{Kind::box, 1}},
      {"door button aimed at nothing",
       {"#######", "#@ d E#", "# $ . #", "#######"},
       nullptr,
       {"Door button 1 at column 3, row 1 aims at column 0, row 0, where there is no door: give "
        "it the cell of one."},
       ObjectRef{Kind::dbutton, 1}},
      {"wall button aimed at a wall",
       {"#######", "#@ w E#", "# $ . #", "#######"},
       [](EditorDocument& d) { d.wbuttontargetcol[1] = 6; },
       {},
       std::nullopt},
      {"unpaired teleport",
       {"#######", "#@T $E#", "#T T .#", "#######"},
       nullptr,
       {"Teleport 3 at column 3, row 2 has no partner: teleports work in pairs, 1 with 2, 3 with 4 "
        "and so on."},
       ObjectRef{Kind::teleport, 3}},
      {"open room",
       {"       ", " @ $ .E", "       "},
       nullptr,
       {"No wall closes the room: the player reaches the edge of the board at column 0, row 0."},
       std::nullopt},
      {"place out of reach",
       {"#########", "#@ $E#  #", "#    # .#", "#########"},
       nullptr,
       {"Box place 1 at column 7, row 2 is out of the player's reach."},
       ObjectRef{Kind::boxplace, 1}},
      {"a teleport carries the reach",
       {"#########", "#@ $T#T.#", "#   E#  #", "#########"},
       nullptr,
       {},
       std::nullopt},
      {"more places than boxes",
       {"#######", "#@ $..#", "#    E#", "#######"},
       nullptr,
       {"There are 2 box places but only 1 boxes to fill them."},
       std::nullopt},
      {"time beyond the range",
       room,
       [](EditorDocument& d) {
         d.settings.timelimit = true;
         d.settings.timetext = "3541";
       },
       {"The time limit of 3541 s is longer than a level may have: make it 1 to 3540 seconds."},
       std::nullopt},
      {"no player",
       room,
       [](EditorDocument& d) { d.remove(Kind::player, 1); },
       {"There is no player: place one with the Player tool."},
       std::nullopt},
  };
  for (const auto& r : rows) {
    EditorDocument doc = picture(r.level);
    if (r.change) r.change(doc);
    const LevelCheck c = checklevel(doc);
    EXPECT_EQ(texts(c), r.advice) << r.what;
    if (!c.problems.empty()) {
      EXPECT_EQ(c.problems[0].object, r.selects) << r.what;
    }
  }
}

TEST(LevelCheck, TheFiveStayCountedAsBefore) {
  // Advice beyond the five is no error of the count: a room without walls
  // still shows "Level Ok!" and 0, and the advice says what is open.
  EditorDocument doc = picture({" @ E "});
  const LevelCheck c = checklevel(doc);
  EXPECT_EQ(c.info, "Level Ok!");
  EXPECT_EQ(c.errors, 0);
  EXPECT_EQ(c.problems.size(), 1u);
  // All five fail: five lines of advice among the problems, one per error.
  EditorDocument bad;
  for (int i = 0; i < 3; ++i) bad.add(Kind::teleport);
  bad.settings.timelimit = true;
  bad.settings.timetext = "0";
  const LevelCheck b = checklevel(bad);
  EXPECT_EQ(b.errors, 5);
  EXPECT_GE(b.problems.size(), 5u);
}

}  // namespace
