// Exporting the edited level into an XSB collection: the maps read back as
// drawn, one after another, and what has no XSB form is counted.
#include <gtest/gtest.h>

#include <fstream>

#include "core/scratchfolder.h"
#include "editor/levelconvert.h"
#include "editor/xsbexport.h"
#include "levelfile/xsbcollection.h"
#include "tests/support/asciilevel.h"

namespace {

quillmap::EditorDocument document(const std::vector<std::string>& picture, const std::string& name) {
  testlevel::Options o;
  o.name = name;
  quillmap::EditorDocument doc;
  quillmap::fromlevel(testlevel::frompicture(picture, o), doc);
  return doc;
}

TEST(XsbExport, MapsAddUpAndReadBackAsDrawn) {
  vardelo::ScratchFolder scratch{"quillmap-export"};
  const auto file = scratch.path() / "mine.xsb";
  std::ofstream(file) << "; kept above the new maps\n####\n#@*#\n####";  // no line end at its end
  std::string error;
  int dropped = -1;
  ASSERT_TRUE(quillmap::exportxsb(file, document({"######", "#@$.E#", "######"}, "First"), error, &dropped))
      << error;
  EXPECT_EQ(dropped, 1);  // the exit
  ASSERT_TRUE(quillmap::exportxsb(file, document({"#####", "#+$ #", "# $*#", "#####"}, "Second"), error));

  const auto c = levelfile::opencollection(file, error);
  ASSERT_TRUE(c) << error;
  ASSERT_EQ(c->levels.size(), 3u);
  EXPECT_EQ(c->levels[1].title, "First");
  EXPECT_EQ(c->levels[2].title, "Second");
  EXPECT_EQ(levelfile::readmap(file, c->levels[0], error), (std::vector<std::string>{"####", "#@*#", "####"}));
  EXPECT_EQ(levelfile::readmap(file, c->levels[1], error), (std::vector<std::string>{"######", "#@$. #", "######"}));
  EXPECT_EQ(levelfile::readmap(file, c->levels[2], error),
            (std::vector<std::string>{"#####", "#+$ #", "# $*#", "#####"}));

  quillmap::EditorDocument noplayer = document({"####", "#$.#", "####"}, "None");
  EXPECT_FALSE(quillmap::exportxsb(file, noplayer, error));
  EXPECT_NE(error.find("no player"), std::string::npos) << error;
  EXPECT_FALSE(quillmap::exportxsb(scratch.path() / "no" / "such" / "x.xsb",
                                   document({"###", "#@#", "###"}, "x"), error));
}

}  // namespace
