// Collections of XSB maps: the index, one map read on demand, the level it
// makes, the key that names it, and the bounds on what a file may cost.
#include <gtest/gtest.h>

#include <sstream>

#include "levelfile/board.h"
#include "levelfile/xsbcollection.h"

using namespace levelfile;

namespace {

std::optional<Collection> index(const std::string& text, const CollectionLimits& limits = {}) {
  std::istringstream in(text);
  std::string error;
  auto c = indexcollection(in, error, limits);
  EXPECT_TRUE(c || !error.empty());
  return c;
}

std::vector<std::string> map(const std::string& text, const CollectionLevel& level) {
  std::istringstream in(text);
  std::string error;
  auto rows = readmap(in, level, error);
  EXPECT_TRUE(rows) << error;
  return rows.value_or(std::vector<std::string>{});
}

// Titles before their maps, comments, a run-length map, "*" and "+", a
// map too wide for the board, a title with no map after it.
const std::string kTitlesBefore =
    "; a collection written for this test\n"
    "Title: First\n"
    "Author: Someone\n"
    "\n"
    "#####\n"
    "#@$.#\n"
    "#####\n"
    "\n"
    "; the second map has no title\n"
    "  ####\n"
    "  #+*#\n"
    "  #$ #\n"
    "  ####\n"
    "\n"
    "Title: Packed\n"
    "5#|#@2$#|#2.-#|5#\n"
    "\n"
    "Title: Wide\n"
    "40#\n"
    "#@$.35-#\n"
    "40#\n"
    "\n"
    "Title: Nothing follows\n";

TEST(Collection, IndexKeepsTitlesSizesBoxesAndTooLargeMaps) {
  const auto c = index(kTitlesBefore);
  ASSERT_TRUE(c);
  struct Want {
    const char* title;
    int width, height, boxes;
    bool large;
  } want[] = {{"First", 5, 3, 1, false}, {"", 4, 4, 2, false}, {"Packed", 5, 4, 2, false},
              {"Wide", 40, 3, 1, true}};
  ASSERT_EQ(c->levels.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const auto& l = c->levels[i];
    EXPECT_EQ(l.title, want[i].title);
    EXPECT_EQ(l.width, want[i].width);
    EXPECT_EQ(l.height, want[i].height);
    EXPECT_EQ(l.boxes, want[i].boxes);
    EXPECT_EQ(l.toolarge(), want[i].large);
  }
  EXPECT_EQ(c->levels[0].author, "Someone");
  EXPECT_EQ(collectionlabel(c->levels[1], 2), "Level 2");
  EXPECT_EQ(collectionlabel(c->levels[0], 1), "First");
  EXPECT_FALSE(c->cut);

  EXPECT_EQ(map(kTitlesBefore, c->levels[1]), (std::vector<std::string>{"####", "#+*#", "#$ #", "####"}));
  EXPECT_EQ(map(kTitlesBefore, c->levels[2]),
            (std::vector<std::string>{"#####", "#@$$#", "#.. #", "#####"}));
  std::istringstream in(kTitlesBefore);
  std::string error;
  EXPECT_FALSE(readmap(in, c->levels[3], error));
  EXPECT_NE(error.find("40 x 3"), std::string::npos) << error;
}

TEST(Collection, TitlesAfterMapsAndLineEndsOfEveryKind) {
  const std::string text =
      "####\r\n#@*#\r\n####\r\nTitle: One\r\nAuthor: A\r\n\r\n"
      "####\r#+$#\r####\rTitle: Two\r\r"
      "####\n#@*#\n####\n";
  const auto c = index(text);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->levels.size(), 3u);
  EXPECT_EQ(c->levels[0].title, "One");
  EXPECT_EQ(c->levels[0].author, "A");
  EXPECT_EQ(c->levels[1].title, "Two");
  EXPECT_EQ(c->levels[2].title, "");
  EXPECT_EQ(map(text, c->levels[1]), (std::vector<std::string>{"####", "#+$#", "####"}));
  // The same map under another name, elsewhere, drawn another way: the same key.
  EXPECT_EQ(mapkey(map(text, c->levels[0])), mapkey(map(text, c->levels[2])));
  EXPECT_EQ(mapkey(maprows("4#\n#@*#\n4#\n")), mapkey(maprows("--####\n  #@*#  \n  ####")));
  EXPECT_NE(mapkey(map(text, c->levels[0])), mapkey(map(text, c->levels[1])));
}

// A name goes to the map it follows directly, else to the next one; one
// still waiting when the file ends names the last map if it has no such name.
TEST(Collection, NamesFindTheirMaps) {
  const std::string room = "####\n#@*#\n####\n";
  struct Row {
    std::string text;
    std::vector<std::string> titles, authors;
    std::vector<bool> authored;
  } rows[] = {
      {room + "Author: A\n\nTitle: B\n" + room, {"", "B"}, {"A", ""}, {true, false}},
      {room + "\nAuthor: Late\n; a comment\n", {""}, {"Late"}, {true}},
      {"Title: T\n" + room + "\nTitle: Other\n", {"T"}, {""}, {false}},
      {room + "Author:\n", {""}, {""}, {true}},
      {room + "Authors: X\nTitled\n", {""}, {""}, {false}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const auto c = index(row.text);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->levels.size(), row.titles.size());
    for (size_t i = 0; i < row.titles.size(); ++i) {
      EXPECT_EQ(c->levels[i].title, row.titles[i]);
      EXPECT_EQ(c->levels[i].author, row.authors[i]);
      EXPECT_EQ(c->levels[i].authored, row.authored[i]);
    }
  }
}

// However far a map lies, a search counts the maps and finds its entry as
// the index has it.
TEST(Collection, SearchFindsAnyMapAndCountsThemAll) {
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "Title: L" + std::to_string(i) + "\n#####\n#@$.#\n#####\n\n";
  const auto all = index(text);
  ASSERT_TRUE(all);
  for (size_t number : {size_t{0}, size_t{1}, size_t{37}, size_t{50}, size_t{51}}) {
    std::istringstream in(text);
    std::string error;
    const auto s = findmap(in, number, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->total, 50u);
    ASSERT_EQ(s->found.has_value(), number >= 1 && number <= 50) << number;
    if (!s->found) continue;
    EXPECT_EQ(s->found->title, all->levels[number - 1].title);
    EXPECT_EQ(s->found->offset, all->levels[number - 1].offset);
    EXPECT_EQ(map(text, *s->found), (std::vector<std::string>{"#####", "#@$.#", "#####"}));
  }
}

TEST(Collection, AChangedFileIsNoticed) {
  const auto c = index(kTitlesBefore);
  ASSERT_TRUE(c);
  std::string changed = kTitlesBefore;
  changed.erase(0, 40);  // the rows now lie elsewhere
  std::istringstream in(changed);
  std::string error;
  EXPECT_FALSE(readmap(in, c->levels[2], error));
  EXPECT_FALSE(error.empty());
}

TEST(Collection, BoundsOnCountSizeAndLongRows) {
  std::string many;
  for (int i = 0; i < 10000; ++i) many += "Title: L" + std::to_string(i) + "\n#####\n#@$.#\n#####\n\n";
  auto all = index(many);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->levels.size(), 10000u);
  EXPECT_EQ(all->levels[9999].title, "L9999");
  EXPECT_EQ(map(many, all->levels[9999]), (std::vector<std::string>{"#####", "#@$.#", "#####"}));

  CollectionLimits few;
  few.maxlevels = 3;
  auto cut = index(many, few);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->levels.size(), 3u);
  EXPECT_TRUE(cut->cut);

  CollectionLimits small;
  small.maxbytes = 1000;
  EXPECT_FALSE(index(many, small));

  // A row of a million walls and a title as long: counted, kept short, never read.
  const std::string huge = "Title: " + std::string(1 << 20, 'x') + "\n" + std::string(1 << 20, '#') + "\n";
  auto h = index(huge);
  ASSERT_TRUE(h);
  ASSERT_EQ(h->levels.size(), 1u);
  EXPECT_EQ(h->levels[0].width, 1 << 20);
  EXPECT_TRUE(h->levels[0].toolarge());
  EXPECT_LE(h->levels[0].title.size(), kMaxNameBytes);
  // A map the board could hold whose rows take too many bytes: refused as such.
  const std::string padded = "#@$.#" + std::string(70000, ' ') + "\n";
  auto p = index(padded);
  ASSERT_TRUE(p);
  ASSERT_EQ(p->levels.size(), 1u);
  EXPECT_EQ(p->levels[0].width, 5);
  std::istringstream in(padded);
  std::string error;
  EXPECT_FALSE(readmap(in, p->levels[0], error));
  EXPECT_NE(error.find("more than 65536 bytes"), std::string::npos) << error;
  // A run length too long for any board counts, but a row never grows past the limit.
  EXPECT_EQ(maprows("99999999#", 31).front().size(), 31u);
}

TEST(Collection, MapBecomesACentredLevelWithoutAnExit) {
  std::string error;
  const auto l = xsblevel({"#####", "#@$.#", "# * #", "#####"}, "A, \"long\" title that goes on and on", error);
  ASSERT_TRUE(l) << error;
  const int left = (board::columns - 5) / 2 * board::cellsize, top = (board::rows - 4) / 2 * board::cellsize;
  EXPECT_EQ(l->player, (Point{static_cast<int16_t>(left + 20), static_cast<int16_t>(top + 20)}));
  EXPECT_EQ(l->walls.size(), 14u);
  EXPECT_EQ(l->walls.front().style, 2);
  EXPECT_EQ(l->boxes.size(), 2u);
  EXPECT_EQ(l->boxplaces.size(), 2u);
  EXPECT_TRUE(l->exits.empty());
  EXPECT_EQ(l->levelname, "A   long  title that goes");  // 25 characters, no comma or quote
  EXPECT_EQ(xsbrows(*l), (std::vector<std::string>{"#####", "#@$.#", "# * #", "#####"}));

  struct Bad {
    std::vector<std::string> rows;
    const char* why;
  } bad[] = {
      {{"####", "# $#", "####"}, "no player"},
      {{"#####", "#@@$#", "#####"}, "more than one player"},
      {{"####", "#@.#", "####"}, "no boxes"},
      {{std::string(31, '#'), "#@$.#"}, "31 x 2"},
      {{std::string(30, '$'), std::string(30, '$'), std::string(30, '.'), std::string(30, '.'),
        std::string(30, '.'), std::string(30, '.'), "@"},
       "more box places"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(xsblevel(b.rows, "x", error)) << b.why;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
  // A map of walls beyond the capacity keeps those beside floor or the
  // map's edge (12 round the room, 106 round the map) and drops the buried ones.
  std::vector<std::string> thick(25, std::string(30, '#'));
  thick[12] = std::string(10, '#') + "@$." + std::string(17, '#');
  const auto t = xsblevel(thick, "thick", error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->walls.size(), 118u);
}

}  // namespace
