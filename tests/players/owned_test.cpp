// The chooser and the browser own the input while they are open: the game
// window beneath takes no key, they stay in front of it, and the browser
// speaks only when asked.
#include "tests/players/fixture.h"

#include <QWindow>

namespace playerstest {
namespace {

using Owned = Players;

TEST_F(Owned, NoKeyReachesTheRulesWhileTheWindowIsDisabled) {
  GameWindow& w = start();
  w.show();
  playas("Anna", 0);
  ASSERT_TRUE(w.isEnabled());
  keys({Qt::Key_Down});  // a step that Undo, Retry and Ctrl+Z could take back
  const auto where = std::make_pair(w.game().level.playerx, w.game().level.playery);
  struct Row {
    const char* what;
    std::function<void()> open;
  } rows[] = {
      {"the chooser", [&] { click(w.button(Button::player)); }},
      {"the browser", [&] { click(w.button(Button::newlevel)); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.open();
    settle();
    ASSERT_FALSE(w.isEnabled());
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(300, 250));
    // As the window system delivers them: to the game window's own window.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_6, Qt::Key_R, Qt::Key_U})
      QTest::keyClick(w.windowHandle(), k);
    QTest::keyClick(w.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(std::make_pair(w.game().level.playerx, w.game().level.playery), where);
    EXPECT_EQ(state().moves, 1);
    EXPECT_EQ(state().moverecord, "52");
    if (chooser().isVisible()) chooser().close();
    if (browser().isVisible()) click(browser().backbutton());
    settle();
    ASSERT_TRUE(w.isEnabled());
  }
}

TEST_F(Owned, ChooserAndBrowserAreModalAndBelongToTheGameWindow) {
  GameWindow& w = start();
  w.show();
  playas("Anna", 0);
  click(w.button(Button::player));
  chooser().list()->clearSelection();
  click(chooser().choosebutton());  // nothing selected: the chooser stays and says so
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Choose a player in the list first."});
  for (QWidget* owned : {static_cast<QWidget*>(&chooser()), static_cast<QWidget*>(&browser())}) {
    if (owned == &browser()) {
      chooser().close();
      click(w.button(Button::newlevel));
    }
    ASSERT_TRUE(owned->isVisible());
    EXPECT_EQ(owned->windowModality(), Qt::ApplicationModal);
    // A dialog, so that the window manager keeps it with the game window.
    EXPECT_EQ(owned->windowType(), Qt::Dialog);
    ASSERT_NE(owned->windowHandle(), nullptr);
    EXPECT_EQ(owned->windowHandle()->transientParent(), w.windowHandle());
  }
}

TEST_F(Owned, BrowserMarksABadFileAndSpeaksOnlyWhenItIsPicked) {
  put(root() / "levels" / "custom" / "aaa-bad.level", "\r\n");
  testlevel::write(root() / "levels" / "custom" / "good.level", testlevel::frompicture(kSimple));
  GameWindow& w = start();
  playas("Anna", 0);
  for (int round = 0; round < 2; ++round) {
    click(w.button(Button::newlevel));
    browser().filelist()->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(browser().filelist(), &in);
    settle();
    EXPECT_TRUE(dialogs.messages.empty()) << "opening and focusing say nothing";
    EXPECT_TRUE(browser().choice().empty());
    click(browser().backbutton());
  }
  click(w.button(Button::newlevel));
  QListWidget* list = browser().filelist();
  ASSERT_EQ(list->count(), 2);
  EXPECT_NE(list->item(0)->foreground(), list->item(1)->foreground()) << "the bad file is marked";
  list->setCurrentRow(0);
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Not a valid level file."});
  EXPECT_FALSE(browser().loadlevelbutton()->isEnabled());
  list->setCurrentRow(1);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(browser().loadlevelbutton()->isEnabled());
}

TEST_F(Owned, ChooserAndBrowserOpenAtTheWindowsZoomEveryTime) {
  GameWindow& w = start();
  w.screenarea = [] { return QSize(4000, 3000); };  // a screen that holds every zoom
  playas("Anna", 3);
  const QSize chooser1 = chooser().size(), browser1(381, 434);
  const QRect choose1 = chooser().choosebutton()->geometry();
  const int font1 = chooser().movesline()->font().pixelSize();
  for (int zoom : {2, 2, 3, 1}) {
    SCOPED_TRACE(zoom);
    w.setzoom(zoom);
    click(w.button(Button::player));
    EXPECT_EQ(chooser().size(), chooser1 * zoom);
    EXPECT_EQ(chooser().choosebutton()->geometry(), QRect(choose1.topLeft() * zoom, choose1.size() * zoom));
    EXPECT_EQ(chooser().movesline()->font().pixelSize(), font1 * zoom);
    chooser().close();
    click(w.button(Button::newlevel));
    EXPECT_EQ(browser().size(), browser1 * zoom);
    EXPECT_EQ(browser().recordline()->size(), QSize(147, 21) * zoom);
    click(browser().backbutton());
  }
}

}  // namespace
}  // namespace playerstest
