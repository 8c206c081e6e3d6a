// The player chooser: making, refusing, resetting, deleting and choosing
// players, and its texts in both languages.
#include <fstream>

#include "tests/players/fixture.h"

#include "presentation/gamecontroller.h"

namespace playerstest {
namespace {

using Chooser = Players;

TEST_F(Chooser, OpensAfterStartWithTheWindowDisabledAndTheFolderMade) {
  GameWindow& w = start();
  EXPECT_TRUE(std::filesystem::is_directory(root() / "players"));
  EXPECT_TRUE(chooser().isVisible());
  EXPECT_FALSE(w.isEnabled());
  EXPECT_EQ(chooser().playercount()->text(), "0 players");
  EXPECT_FALSE(chooser().okbutton()->isVisible());
}

TEST_F(Chooser, NewPlayerStartsAtLevelOneWithNoTotalsSelected) {
  GameWindow& w = start();
  makeplayer("Anna");
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(chooser().selected(), "Anna");
  EXPECT_FALSE(chooser().naming());
  EXPECT_TRUE(chooser().namefield()->text().isEmpty());
  EXPECT_EQ(linesof(root() / "players" / "Anna"), (std::vector<std::string>{"\"0\"", "\"0\"", "\"0\""}));
  EXPECT_EQ(chooser().progressline()->text(), "Levels completed: 0");
  EXPECT_EQ(chooser().movesline()->text(), "All moves: 0");
  EXPECT_EQ(chooser().pushesline()->text(), "All pushes: 0");
  EXPECT_EQ(chooser().playercount()->text(), "1 player");

  click(chooser().choosebutton());
  EXPECT_FALSE(chooser().isVisible());
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(state().playername, "Anna");
  EXPECT_EQ(state().levelno, 1);
  EXPECT_EQ(w.game().level.levelname, "Level 1");
  EXPECT_EQ(state().allmoves, 0);
  EXPECT_EQ(state().allpushes, 0);
  EXPECT_TRUE(state().fieldshown);
  EXPECT_TRUE(w.enabled(Button::newlevel));
  EXPECT_EQ(w.interval(Timer::clock), 150);
}

TEST_F(Chooser, OkFollowsTheLengthOfTheName) {
  start();
  click(chooser().newbutton());
  ASSERT_TRUE(chooser().naming());
  EXPECT_FALSE(chooser().list()->isEnabled());
  EXPECT_FALSE(chooser().choosebutton()->isEnabled());
  EXPECT_TRUE(chooser().promptline()->isVisible());
  EXPECT_FALSE(chooser().movesline()->isVisible());
  struct Row {
    QString name;
    bool ok;
  } rows[] = {{"", false}, {"A", true}, {"Twelve chars", true}, {"Thirteen char", false},
              {"ÄäkkösetÖö12", true}};
  for (const Row& r : rows) {
    chooser().namefield()->setText(r.name);
    EXPECT_EQ(chooser().okbutton()->isEnabled(), r.ok) << r.name.toStdString();
  }
  // Enter with 13 characters makes nobody.
  chooser().namefield()->setText("Thirteen char");
  QTest::keyClick(chooser().namefield(), Qt::Key_Return);
  EXPECT_TRUE(chooser().naming());
  EXPECT_TRUE(std::filesystem::is_empty(root() / "players"));
}

// A player who has solved every level must not come back with nothing
// because someone typed the same name, in any case of its letters.
TEST_F(Chooser, ATakenNameIsRefusedAndThePlayerKeepsEverything) {
  start();
  writeplayer(window->game().files, "Bert", PlayerProfile{120, 300, 40});
  const std::string before = slurp(root() / "players" / "Bert");
  chooser().open();
  for (const std::string name : {"Bert", "bert", "BERT"}) {
    dialogs.messages.clear();
    makeplayer(name);
    ASSERT_EQ(dialogs.messages.size(), 1u) << name;
    EXPECT_EQ(dialogs.messages[0],
              "There is already a player called Bert. Choose that player from the list, "
              "or give the new player another name.")
        << name;
    EXPECT_FALSE(chooser().naming()) << name;
    EXPECT_EQ(slurp(root() / "players" / "Bert"), before) << name;
    EXPECT_EQ(chooser().list()->count(), 1) << name;
  }
  const auto p = readplayer(window->game().files, "Bert");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->progress, 120);
  EXPECT_EQ(p->allmoves, 300);
}

TEST_F(Chooser, NamesThatCouldLeaveThePlayersFolderAreRefused) {
  start();
  const std::string refused[] = {"..",   ".",     "a/b",  "..\\up", "c:x",   "x*",   "why?",
                                 "\"q\"", "<a>",   "a|b",  " lead",  "trail ", "tab\tx", "../../x"};
  for (const std::string& name : refused) {
    dialogs.messages.clear();
    makeplayer(name);
    EXPECT_EQ(dialogs.messages,
              std::vector<std::string>{
                  "Invalid player name. Do not use any of the following characters: \\ / : * ?  < >"})
        << name;
    EXPECT_FALSE(chooser().naming()) << name;
    EXPECT_TRUE(chooser().list()->isEnabled()) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(root() / "players"));
  // Nothing was made beside the data folder either.
  EXPECT_FALSE(std::filesystem::exists(root() / "x"));
  EXPECT_FALSE(std::filesystem::exists(root().parent_path() / "x"));
}

TEST_F(Chooser, DeleteTakesOnlyTheSelectedPlayer) {
  start();
  makeplayer("Anna");
  makeplayer("Bert");
  ASSERT_EQ(chooser().playercount()->text(), "2 players");

  chooser().list()->clearSelection();
  click(chooser().deletebutton());
  EXPECT_EQ(chooser().list()->count(), 2) << "no selection deletes nothing";

  select("Anna");
  click(chooser().deletebutton());
  EXPECT_FALSE(std::filesystem::exists(root() / "players" / "Anna"));
  EXPECT_TRUE(std::filesystem::exists(root() / "players" / "Bert"));
  EXPECT_EQ(chooser().list()->count(), 1);
  EXPECT_EQ(chooser().playercount()->text(), "1 player");
}

TEST_F(Chooser, DeletingThePlayingPlayerAsksAndThenNoOnePlays) {
  GameWindow& w = start();
  playas("Anna", 3, 120, 14);
  ASSERT_EQ(state().playername, "Anna");
  click(w.button(Button::player));
  select("Anna");
  EXPECT_EQ(chooser().movesline()->text(), "All moves: 120");

  dialogs.answer = false;
  click(chooser().deletebutton());
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_NE(dialogs.questions[0].find("Anna"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(root() / "players" / "Anna")) << "No keeps the player";
  EXPECT_EQ(state().playername, "Anna");

  dialogs.answer = true;
  click(chooser().deletebutton());
  EXPECT_FALSE(std::filesystem::exists(root() / "players" / "Anna"));
  EXPECT_TRUE(state().playername.empty());
  EXPECT_FALSE(state().fieldshown);
  EXPECT_FALSE(w.enabled(Button::retry));
  EXPECT_TRUE(chooser().isVisible()) << "back to choosing a player";
  EXPECT_FALSE(w.isEnabled());
  EXPECT_EQ(chooser().movesline()->text(), "All moves: 0") << "the deleted player's totals are gone";
  EXPECT_EQ(chooser().progressline()->text(), "Levels completed: 0");
  EXPECT_TRUE(dialogs.messages.empty()) << "no High Score error later";

  // Another player is not asked about.
  makeplayer("Bert");
  makeplayer("Cleo");
  select("Bert");
  click(chooser().deletebutton());
  EXPECT_EQ(dialogs.questions.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(root() / "players" / "Bert"));
}

TEST_F(Chooser, ATooLongNameSaysWhyOkIsGrey) {
  start();
  click(chooser().newbutton());
  // The prompt is white, and yellow while it tells the limit.
  const QRgb white = qRgb(255, 255, 255), yellow = qRgb(255, 210, 90);
  auto shows = [this](QRgb colour) {
    const QImage shot = chooser().promptline()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) n += shot.pixel(x, y) == colour;
    return n;
  };
  struct Row {
    QString name;
    const char* prompt;
    QRgb colour;
  } rows[] = {{"Twelve chars", "Player name?", white}, {"Thirteen char", "At most 12 characters", yellow},
              {"ÄäkkösetÖö123", "At most 12 characters", yellow}, {"Anna", "Player name?", white}};
  for (const Row& r : rows) {
    chooser().namefield()->setText(r.name);
    EXPECT_EQ(chooser().promptline()->text(), r.prompt) << r.name.toStdString();
    EXPECT_GT(shows(r.colour), 10) << r.name.toStdString();
    EXPECT_EQ(shows(r.colour == white ? yellow : white), 0) << r.name.toStdString();
  }
  state().language = vardelo::languagebyte::finnish;
  chooser().namefield()->setText("Thirteen char");
  EXPECT_EQ(chooser().promptline()->text(), "Enintään 12 merkkiä");
}

TEST_F(Chooser, TemporaryFilesOfWritesAreNeverPlayers) {
  // One left by a killed game goes at start; one of a write under way is
  // not listed while it lasts.
  put(root() / "players" / ".Anna.tmp-00112233445566ff", "half");
  start();
  EXPECT_FALSE(std::filesystem::exists(root() / "players" / ".Anna.tmp-00112233445566ff"));
  makeplayer("Anna");
  put(root() / "players" / ".Anna.tmp-8899aabbccddeeff", "\"0\"");
  makeplayer("Bert");
  EXPECT_EQ(chooser().list()->count(), 2);
  EXPECT_EQ(chooser().playercount()->text(), "2 players");
}

TEST_F(Chooser, ChoosingGoesOnAfterTheProgress) {
  start();
  struct Row {
    int progress;
    std::string level;
  } rows[] = {{0, "Level 1"}, {7, "Level 8"}};
  for (const Row& r : rows) {
    playas("P" + std::to_string(r.progress), r.progress, 120, 9);
    EXPECT_EQ(window->game().level.levelname, r.level);
    EXPECT_EQ(state().levelsdone, r.progress);
    EXPECT_EQ(state().allmoves, 120);
    EXPECT_EQ(state().allpushes, 9);
  }
}

TEST_F(Chooser, DoubleClickChoosesAndNoSelectionDoesNothing) {
  GameWindow& w = start();
  makeplayer("Anna");
  chooser().list()->clearSelection();
  click(chooser().choosebutton());
  EXPECT_TRUE(chooser().isVisible());
  EXPECT_FALSE(w.isEnabled());

  // What the list does on a double click of the entry.
  QListWidgetItem* item = chooser().list()->item(0);
  item->setSelected(true);
  emit chooser().list()->itemDoubleClicked(item);
  EXPECT_FALSE(chooser().isVisible());
  EXPECT_EQ(state().playername, "Anna");
}

TEST_F(Chooser, AnUnreadablePlayerFileSaysSo) {
  start();
  put(root() / "players" / "broken", "seven\r\n");
  chooser().open();
  select("broken");
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Not a valid player file."});
  dialogs.messages.clear();
  click(chooser().choosebutton());
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Not a valid player file."});
  EXPECT_TRUE(chooser().isVisible()) << "nobody to play as";
}

TEST_F(Chooser, PlayerButtonReopensItAndAnotherPlayerPlaysANumberedLevel) {
  GameWindow& w = start();
  playas("Anna", 2);
  // A custom level on the field (number 0) must not make the next player's
  // level a custom one.
  testlevel::write(root() / "levels" / "custom" / "mine.level", testlevel::frompicture(kSimple));
  state().levelno = vardelo::kCustomLevel;
  w.game().loadlevel("custom\\mine");
  settle();
  keys({Qt::Key_Right});
  ASSERT_FALSE(state().moverecord.empty());

  click(w.button(Button::player));
  EXPECT_TRUE(chooser().isVisible());
  EXPECT_FALSE(w.isEnabled());
  EXPECT_EQ(w.interval(Timer::clock), 0);
  EXPECT_EQ(chooser().progressline()->text(), "Levels completed: 2");

  playas("Bert", 4);
  EXPECT_EQ(state().playername, "Bert");
  EXPECT_EQ(state().levelno, 5);
  EXPECT_EQ(w.game().level.levelname, "Level 5");
  EXPECT_EQ(state().moverecord, "5") << "only the use key of the new level's start";
}

TEST_F(Chooser, ClosingItsFrameEndsTheGameOnlyBeforeTheFirstPlayer) {
  GameWindow& w = start();
  int quits = 0;
  w.onquit = [&quits] { ++quits; };
  playas("Anna", 1);
  click(w.button(Button::player));
  chooser().close();
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(w.interval(Timer::clock), 150);
  EXPECT_EQ(state().playername, "Anna");

  window.reset();
  GameWindow& fresh = start();
  fresh.onquit = [&quits] { ++quits; };
  chooser().close();
  EXPECT_EQ(quits, 1) << "no player, no game to go back to";
}

TEST_F(Chooser, TextsInBothLanguages) {
  start("suomi");
  makeplayer("Anna");
  chooser().repaint();
  EXPECT_EQ(chooser().choosebutton()->text(), "Valitse pelaaja");
  EXPECT_EQ(chooser().newbutton()->text(), "Uusi pelaaja");
  EXPECT_EQ(chooser().deletebutton()->text(), "Tuhoa pelaaja");
  EXPECT_EQ(chooser().okbutton()->text(), "Ok");
  EXPECT_EQ(chooser().playercount()->text(), "1 pelaaja");
  EXPECT_EQ(chooser().progressline()->text(), "Kenttiä läpi: 0");
  EXPECT_EQ(chooser().movesline()->text(), "Siirrot yht.: 0");
  EXPECT_EQ(chooser().pushesline()->text(), "Työnnöt yht.: 0");
  EXPECT_EQ(chooser().promptline()->text(), "Pelaajan nimi?");

  state().language = vardelo::languagebyte::english;
  chooser().repaint();
  EXPECT_EQ(chooser().choosebutton()->text(), "Choose player");
  EXPECT_EQ(chooser().newbutton()->text(), "New player");
  EXPECT_EQ(chooser().deletebutton()->text(), "Delete player");
  EXPECT_EQ(chooser().promptline()->text(), "Player name?");
}

TEST_F(Chooser, DisabledButtonsHaveBlackCaptions) {
  start();
  auto cyan = [](PictureButton* b) {
    const QImage& img = b->face().image();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xffffff) == 0x80ffff;
    return n;
  };
  EXPECT_GT(cyan(chooser().newbutton()), 20);
  click(chooser().newbutton());
  EXPECT_EQ(cyan(chooser().newbutton()), 0);
  EXPECT_EQ(cyan(chooser().okbutton()), 0) << "Ok waits for a name";
  QTest::keyClicks(chooser().namefield(), "Anna");
  EXPECT_GT(cyan(chooser().okbutton()), 5);
}

// The chooser works from the keyboard alone: it opens with the playing (or
// the last) player selected so that Enter plays at once; Tab goes round the
// list and the buttons, Enter presses the focused button, Escape leaves
// the name field, then the chooser, and at the start only when the player
// says so.
// Players on file but none remembered: the first arrow selects the first of them.
TEST_F(Chooser, ArrowsReachTheListWhenNoPlayerIsRemembered) {
  std::filesystem::create_directories(root() / "players");
  for (const char* name : {"Anna", "Bert"})
    std::ofstream(root() / "players" / name, std::ios::binary) << "\"0\"\r\n\"0\"\r\n\"0\"\r\n";
  start();
  ASSERT_TRUE(chooser().isVisible());
  ASSERT_EQ(chooser().selected(), "");
  // As the list's focus leaves it in a real window: a current row, none selected.
  chooser().list()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  QTest::keyClick(chooser().list(), Qt::Key_Down);
  EXPECT_EQ(chooser().selected(), "Anna");
  QTest::keyClick(chooser().list(), Qt::Key_Down);
  EXPECT_EQ(chooser().selected(), "Bert");
}

// A game that ends while the chooser is up at the start (a signal from the
// system) closes it without the question that Escape asks.
TEST_F(Chooser, EndingTheGameClosesTheChooserWithoutAsking) {
  start();
  ASSERT_TRUE(chooser().isVisible());
  ASSERT_TRUE(state().playername.empty());
  bool quit = false;
  window->onquit = [&quit] { quit = true; };
  window->endgame();
  chooser().close();
  EXPECT_TRUE(quit);
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_FALSE(chooser().isVisible());
}

TEST_F(Chooser, KeyboardAlone) {
  start();
  makeplayer("Anna");
  makeplayer("Bert");
  QTest::keyClick(&chooser(), Qt::Key_Return);
  EXPECT_FALSE(chooser().isVisible());
  EXPECT_EQ(state().playername, "Bert");

  // A new start: the last player is selected.
  window.reset();
  start();
  ASSERT_TRUE(chooser().isVisible());
  EXPECT_EQ(chooser().selected(), "Bert");
  EXPECT_EQ(chooser().focusWidget(), chooser().list());
  QTest::keyClick(chooser().list(), Qt::Key_Up);
  EXPECT_EQ(chooser().selected(), "Anna");
  // Tab to the New button and Enter presses it; Escape leaves the name.
  QTest::keyClick(&chooser(), Qt::Key_Tab);
  EXPECT_EQ(chooser().focusWidget(), chooser().choosebutton());
  QTest::keyClick(&chooser(), Qt::Key_Tab);
  ASSERT_EQ(chooser().focusWidget(), chooser().newbutton());
  QTest::keyClick(&chooser(), Qt::Key_Return);
  EXPECT_TRUE(chooser().naming());
  QTest::keyClick(chooser().namefield(), Qt::Key_Escape);
  EXPECT_FALSE(chooser().naming());
  EXPECT_TRUE(chooser().isVisible());
  // Escape before anyone plays asks; No keeps the chooser, Yes ends the game.
  dialogs.answer = false;
  QTest::keyClick(&chooser(), Qt::Key_Escape);
  EXPECT_EQ(dialogs.questions, std::vector<std::string>{"Leave the game?"});
  EXPECT_TRUE(chooser().isVisible());
  dialogs.answer = true;
  bool quit = false;
  window->onquit = [&quit] { quit = true; };
  QTest::keyClick(&chooser(), Qt::Key_Escape);
  EXPECT_TRUE(quit);

  // With a player playing, Escape goes back to the game with that player.
  window.reset();
  GameWindow& again = start();
  QTest::keyClick(&chooser(), Qt::Key_Return);
  ASSERT_EQ(state().playername, "Bert") << "the last player still";
  click(again.button(Button::player));
  ASSERT_TRUE(chooser().isVisible());
  QTest::keyClick(&chooser(), Qt::Key_Escape);
  EXPECT_FALSE(chooser().isVisible());
  EXPECT_TRUE(again.isEnabled());
  EXPECT_EQ(state().playername, "Bert");
}

// The browser: Enter loads the chosen level, Escape goes back; Escape also
// closes the information page.
TEST_F(Chooser, BrowserAndInformationPageFromTheKeyboard) {
  GameWindow& w = start();
  playas("Anna", 5);
  click(w.button(Button::newlevel));
  ASSERT_TRUE(browser().isVisible());
  QTest::keyClick(&browser(), Qt::Key_Escape);
  EXPECT_FALSE(browser().isVisible());
  EXPECT_TRUE(w.isEnabled());
  click(w.button(Button::newlevel));
  EXPECT_EQ(browser().focusWidget(), browser().levellist());
  const int first = browser().levellist()->currentIndex();
  QTest::keyClick(browser().levellist(), Qt::Key_Down);
  QTest::keyClick(browser().levellist(), Qt::Key_Down);
  QTest::keyClick(&browser(), Qt::Key_Return);
  EXPECT_FALSE(browser().isVisible());
  EXPECT_EQ(browser().levellist()->currentIndex(), first + 2);
  EXPECT_EQ(w.game().level.levelname, "Level " + std::to_string(first + 3));

  click(w.button(Button::about));
  ASSERT_TRUE(state().aboutshown);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(state().aboutshown);
}

// A game controller works the chooser, the game and the browser through
// the keys its buttons stand for; with none attached nothing is polled.
TEST_F(Chooser, AControllerPlaysAndWorksTheWindows) {
  GameWindow& w = start();
  auto* pad = new GameController(w);  // owned by the window
  makeplayer("Anna");
  ASSERT_TRUE(chooser().isVisible());
  pad->press(PadButton::a);
  ASSERT_FALSE(chooser().isVisible());
  ASSERT_EQ(state().playername, "Anna");
  settle();
  struct Row {
    PadButton button;
    int moves;
  } rows[] = {{PadButton::right, 1}, {PadButton::down, 2}, {PadButton::b, 1}, {PadButton::y, 2}, {PadButton::start, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.button));
    pad->press(r.button);
    settle();
    EXPECT_EQ(state().moves, r.moves);
  }
  pad->press(PadButton::back);
  ASSERT_TRUE(browser().isVisible());
  pad->press(PadButton::b);
  EXPECT_FALSE(browser().isVisible());
  EXPECT_TRUE(w.isEnabled());
  settle();
  EXPECT_EQ(pad->attached(), 0);
  EXPECT_FALSE(pad->polling()) << "no controller, no polling";
}

}  // namespace
}  // namespace playerstest
