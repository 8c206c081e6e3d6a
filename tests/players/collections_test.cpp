// The Collections part of the level browser: a collection file written here
// opened, listed and played, the next map following a solved one, records
// kept across a restart, solutions through the clipboard as LURD letters.
#include <QApplication>
#include <QClipboard>

#include "presentation/hintsettings.h"
#include "tests/players/fixture.h"

namespace playerstest {
namespace {

class Collections : public Players {
 protected:
  void SetUp() override {
    Players::SetUp();
    put(file, "; written for this test\nTitle: One push\n#####\n#@$.#\n#####\n\n"
              "######\n#@$ .#\n######\nTitle: Two pushes\n\n"
              "Title: Wide\n31#\n#@$.26-#\n31#\n");
  }
  CollectionBrowser& collections() { return windows->collections(); }
  std::filesystem::path file = scratch.path() / "mine.xsb";
};

TEST_F(Collections, OpenListPlayAndGoOnWithTheNextMap) {
  GameWindow& w = start();
  playas("Anna", 3);
  click(w.button(Button::newlevel));
  click(browser().collectionsbutton());
  EXPECT_FALSE(browser().isVisible());
  ASSERT_TRUE(collections().isVisible());
  EXPECT_FALSE(w.isEnabled());
  collections().askfile = [this] { return std::optional<std::filesystem::path>(file); };
  click(collections().findChild<QPushButton*>("open"));

  ASSERT_EQ(collections().list()->count(), 3);
  EXPECT_TRUE(collections().itemtext(0).startsWith("1. One push  (5 x 3)  not tried"));
  EXPECT_TRUE(collections().itemtext(1).startsWith("2. Two pushes"));
  EXPECT_TRUE(collections().itemtext(2).endsWith("(31 x 3)  too large")) << collections().itemtext(2).toStdString();
  EXPECT_EQ(collections().picture(0).size(), QSize(100, 60));  // 5 x 3 cells of 20 pixels
  EXPECT_TRUE(collections().picture(2).isNull());
  collections().list()->setCurrentRow(2);
  EXPECT_FALSE(collections().playbutton()->isEnabled());
  collections().list()->setCurrentRow(0);
  EXPECT_TRUE(collections().playbutton()->isEnabled());
  EXPECT_FALSE(collections().copybutton()->isEnabled());  // nothing solved yet

  click(collections().playbutton());
  EXPECT_FALSE(collections().isVisible());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(w.game().level.levelname, "One push");
  EXPECT_EQ(w.game().level.exitcount, 0);
  keys({Qt::Key_Right});  // the push that lands the box solves it
  EXPECT_EQ(w.game().level.levelname, "Two pushes");  // the next map follows
  EXPECT_TRUE(collections().itemtext(0).endsWith("solved: 1 moves, 1 pushes"))
      << collections().itemtext(0).toStdString();

  // Kept across a restart, whatever the file is called now.
  window.reset();
  std::filesystem::rename(file, scratch.path() / "renamed.sok");
  GameWindow& again = start();
  playas("Anna", 3);
  windows->opencollection(scratch.path() / "renamed.sok");
  ASSERT_TRUE(collections().isVisible());
  EXPECT_FALSE(again.isEnabled());
  EXPECT_TRUE(collections().itemtext(0).endsWith("solved: 1 moves, 1 pushes"));
  EXPECT_TRUE(collections().itemtext(1).endsWith("not solved"));  // played, once it followed

  // A record set after a hint is marked, as a custom level's is.
  const std::string name = collections().levelname(0);
  markrecordwithhints(again.preferences(), name, "Anna", 6);
  collections().list()->setCurrentRow(1);
  collections().list()->setCurrentRow(0);
  EXPECT_TRUE(collections().stateline()->text().endsWith("Record: Anna 6 (with hints)"))
      << collections().stateline()->text().toStdString();

  // The best solution leaves as LURD letters; letters come back as a playback.
  collections().list()->setCurrentRow(0);
  ASSERT_TRUE(collections().copybutton()->isEnabled());
  click(collections().copybutton());
  EXPECT_EQ(QApplication::clipboard()->text(), "R");
  collections().list()->setCurrentRow(1);
  QApplication::clipboard()->setText("rR");
  click(collections().pastebutton());
  EXPECT_TRUE(again.isEnabled());
  EXPECT_TRUE(again.game().state.solutionplaying);
  EXPECT_EQ(again.game().state.moverecord, "566");
  QApplication::clipboard()->setText("not a solution");
  windows->opencollection(scratch.path() / "renamed.sok");
  click(collections().pastebutton());
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_NE(dialogs.messages.back().find("LURD"), std::string::npos);
}

TEST_F(Collections, ADroppedFileOpensOnceAPlayerPlaysAndABadOneSaysWhy) {
  GameWindow& w = start();
  ASSERT_TRUE(w.onfiledropped);
  w.onfiledropped(file);  // as `vardelo FILE` at the start: the chooser comes first
  EXPECT_FALSE(collections().isVisible());
  playas("Anna", 1);
  EXPECT_TRUE(collections().isVisible());
  EXPECT_EQ(collections().list()->count(), 3);
  click(collections().findChild<QPushButton*>("back"));
  EXPECT_TRUE(w.isEnabled());
  EXPECT_FALSE(collections().isVisible());

  w.onfiledropped(scratch.path() / "missing.xsb");
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_NE(dialogs.messages.back().find("no such file"), std::string::npos);
  EXPECT_FALSE(collections().isVisible());
  EXPECT_EQ(w.interval(Timer::clock), 150);  // the game goes on
}

}  // namespace
}  // namespace playerstest
