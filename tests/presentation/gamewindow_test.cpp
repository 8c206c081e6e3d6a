// The game window on a scratch data folder, with a counting mixer and
// dialogs that never block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTest>
#include <fstream>
#include <sstream>

#include "core/playerfile.h"
#include "core/scratchfolder.h"
#include "core/settings.h"
#include "presentation/gamefont.h"
#include "presentation/gamewindow.h"
#include "tests/presentation/fakes.h"
#include "tests/support/asciilevel.h"

using namespace vardelo;

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<std::string> kLevel = {
    "#######",
    "#@ $ .#",
    "#     #",
    "#######",
};

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root / "levels" / "custom");
    testlevel::write(root / "levels" / "1.level", testlevel::frompicture(kLevel));
  }
  void TearDown() override {
    window.reset();
  }
  GameWindow& open(const std::string& language = "English", bool reachable = true, uint32_t mixer = 7) {
    GameWindowParts parts;
    parts.mixer = std::make_unique<FakeWaveMix>(log, mixer, reachable);
    parts.dialogs = &dialogs;
    parts.nativelanguage = language;
    if (ownpreferences) parts.preferences = QString::fromStdString((root / "preferences.ini").string());
    parts.clock = clock;
    window = std::make_unique<GameWindow>(root, std::move(parts));
    window->onquit = [] {};
    window->isactive = [] { return true; };
    if (screen.isValid()) window->screenarea = [s = screen] { return s; };
    // The start timer chooses a new player, as the player chooser would.
    window->onstarttimer = [w = window.get()] {
      createplayer(w->game().files, "Player");
      w->setEnabled(true);
      w->game().chooseplayer("Player", PlayerProfile{});
      w->resume();
    };
    return *window;
  }
  // Started and playing level 1 with a new player.
  GameWindow& playing() {
    GameWindow& w = open();
    EXPECT_TRUE(w.startup());
    w.startuptick();
    QCoreApplication::processEvents();  // the use key that loading posts
    return w;
  }
  void writesettings(const std::string& text) { std::ofstream(root / "start.dat", std::ios::binary) << text; }
  uint32_t field(int x, int y) const { return window->shownframe().pixel(x, y) & 0xffffff; }

  vardelo::ScratchFolder scratch{"vardelo-window"};  // removed after the window
  std::filesystem::path root = scratch.path();
  bool ownpreferences = true;  // false: the window's own choice of file
  MixerLog log;
  FakeDialogs dialogs;
  const Clock* clock = nullptr;  // the steady clock unless a test sets one
  QSize screen;                  // the offscreen screen's unless a test sets one
  std::unique_ptr<GameWindow> window;
};

// How many pixels of the button's face are exactly this colour.
int pixelsof(PictureButton* b, QRgb colour) {
  const QImage& img = b->face().image();
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
  return n;
}

}  // namespace

TEST_F(Window, FirstStartCreatesSettingsByTheLocale) {
  struct Row {
    const char* native;
    const char* startdat;
    uint8_t language;
    const char* level1;
  };
  const Row rows[] = {{"suomi", "0\r\n1\r\n0\r\n", vardelo::languagebyte::finnish, "finnish"},
                      {"English", "0\r\n1\r\n1\r\n", vardelo::languagebyte::english, "english"},
                      {"Deutsch", "0\r\n1\r\n1\r\n", vardelo::languagebyte::english, "english"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.native);
    window.reset();
    std::filesystem::remove(root / "start.dat");
    std::filesystem::remove(root / "data.dat");
    std::ofstream(root / "levels" / "1e.level") << "english";
    std::ofstream(root / "levels" / "1f.level") << "finnish";
    GameWindow& w = open(r.native);
    ASSERT_TRUE(w.startup());
    EXPECT_EQ(slurp(root / "start.dat").substr(0, 9), r.startdat);
    EXPECT_EQ(w.game().state.language, r.language);
    EXPECT_EQ(w.languagebox()->isChecked(), r.language == vardelo::languagebyte::english);
    EXPECT_EQ(slurp(root / "levels" / "1.level"), r.level1);
    // data.dat: 250 pairs.
    std::ifstream data(root / "data.dat");
    int lines = 0;
    for (std::string line; std::getline(data, line);) ++lines;
    EXPECT_EQ(lines, 500);
    EXPECT_FALSE(w.isEnabled()) << "disabled until a player is chosen";
  }
}

TEST_F(Window, StoredTogglesApplyAtStartWithoutAClick) {
  writesettings("1\r\n0\r\n0\r\n42\r\n");
  GameWindow& w = open();
  ASSERT_TRUE(w.startup());
  EXPECT_TRUE(w.gridbox()->isChecked());
  EXPECT_FALSE(w.fxbox()->isChecked());
  EXPECT_EQ(w.game().state.soundon, 0);
  EXPECT_EQ(w.game().state.language, vardelo::languagebyte::finnish);
  EXPECT_EQ(w.reservedsetting(), 42);
  EXPECT_EQ(log.count("Play"), 0);
  w.startuptick();
  // The first level shows the grid at once: a grey line at x = 20 over a wall.
  EXPECT_EQ(field(20, 5), 0x7d7d7du);
  EXPECT_NE(field(10, 5), 0x7d7d7du);
}

TEST_F(Window, SecondCopyEndsAtOnce) {
  GameWindow& first = open();
  ASSERT_TRUE(first.startup());
  GameWindowParts parts;
  parts.mixer = std::make_unique<FakeWaveMix>(log);
  parts.dialogs = &dialogs;
  GameWindow second(root, std::move(parts));
  second.onquit = [] {};
  EXPECT_FALSE(second.startup());
  EXPECT_EQ(second.startfailure(), "");  // a held lock is no failure
  // The first is called to the front.
  for (int i = 0; i < 100 && first.frontcalls() == 0; ++i) QTest::qWait(10);
  EXPECT_EQ(first.frontcalls(), 1);
  // The first keeps running: its start timer still waits to open the game.
  EXPECT_EQ(first.interval(Timer::startup), 500);
  first.startuptick();
  EXPECT_TRUE(first.game().state.fieldshown);
}

// A lock that cannot be made is a failure, not another copy: it says what
// failed and where, and the game does not start.
TEST_F(Window, LockThatCannotBeMadeIsAFailureNamingTheFile) {
  std::filesystem::create_directories(root / "vardelo.lock" / "blocked");
  GameWindow& w = open();
  EXPECT_FALSE(w.startup());
  EXPECT_NE(w.startfailure().find((root / "vardelo.lock").string()), std::string::npos) << w.startfailure();
  EXPECT_FALSE(std::filesystem::exists(root / "start.dat"));
}

TEST_F(Window, NoSoundCardIsToldOnceOverTheWindowAndTheBoxIsOff) {
  writesettings("0\r\n1\r\n1\r\n0\r\n");
  GameWindow& w = open("English", true, 0);
  ASSERT_TRUE(w.startup());
  EXPECT_TRUE(dialogs.messages.empty()) << "nothing before the window is on the screen";
  EXPECT_EQ(log.count("OpenWave"), 0);
  EXPECT_FALSE(w.fxbox()->isChecked());
  EXPECT_FALSE(w.fxbox()->isEnabled());
  EXPECT_EQ(w.game().state.soundon, 0);
  w.show();
  w.startuptick();  // then, before a player is chosen
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"You don't have a soundcard."});
  // Playing: the focus handling leaves the box off.
  QTest::keyClick(&w, Qt::Key_Right);
  w.startuptick();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.messages.size(), 1u) << "once";
  EXPECT_FALSE(w.fxbox()->isEnabled());
  EXPECT_EQ(log.count("Play"), 0);
  // The stored choice stays for a start with a sound card.
  w.endgame();
  EXPECT_EQ(readsettings(DataFolder{root})->fx, 1);
}

TEST_F(Window, MissingLibrarySwitchesSoundOffAtTheFirstEffect) {
  // The mixer opened, but the library is gone by the first effect.
  GameWindow& w = open("English", false, 7);
  ASSERT_TRUE(w.startup());
  w.startuptick();
  EXPECT_TRUE(w.fxbox()->isChecked());
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_FALSE(w.fxbox()->isChecked());
  EXPECT_EQ(w.game().state.soundon, 0);
  EXPECT_EQ(log.count("Play"), 0);
}

TEST_F(Window, KeysMoveAndAreRecordedPostedDigitsAreNot) {
  GameWindow& w = playing();
  ASSERT_TRUE(w.isEnabled());
  QTest::keyClick(&w, Qt::Key_Right);
  QTest::keyClick(&w, Qt::Key_6, Qt::KeypadModifier);
  EXPECT_EQ(w.game().level.playerx, 60);
  EXPECT_EQ(w.game().state.moverecord, "566");
  EXPECT_EQ(w.game().state.pushes, 1);
  w.postkey(key::digit4);
  EXPECT_EQ(w.game().level.playerx, 60) << "a posted key waits for the event loop";
  QCoreApplication::processEvents();
  EXPECT_EQ(w.game().level.playerx, 40);
  EXPECT_EQ(w.game().state.moverecord, "566");
  // Step and push sounds went to the mixer.
  EXPECT_GE(log.count("Play"), 3);
}

TEST_F(Window, NothingPlaysWithSoundOff) {
  GameWindow& w = playing();
  QTest::mouseClick(w.fxbox(), Qt::LeftButton);  // switching off: one click sound
  EXPECT_FALSE(w.fxbox()->isChecked());
  EXPECT_EQ(log.count("Play"), 1);
  QTest::keyClick(&w, Qt::Key_Right);
  QTest::keyClick(&w, Qt::Key_Right);
  QTest::mouseClick(w.gridbox(), Qt::LeftButton);
  EXPECT_EQ(log.count("Play"), 1);
  QTest::mouseClick(w.fxbox(), Qt::LeftButton);  // switching on is silent too
  EXPECT_EQ(log.count("Play"), 1);
  EXPECT_EQ(w.game().state.soundon, 1);
}

TEST_F(Window, GridClickShowsAndHidesTheGridAtOnce) {
  GameWindow& w = playing();
  EXPECT_NE(field(20, 5), 0x7d7d7du);
  QTest::mouseClick(w.gridbox(), Qt::LeftButton);
  EXPECT_EQ(field(20, 5), 0x7d7d7du);
  QTest::mouseClick(w.gridbox(), Qt::LeftButton);
  EXPECT_NE(field(20, 5), 0x7d7d7du);
}

TEST_F(Window, FocusSetsTheClockAndDims) {
  GameWindow& w = playing();
  const uint32_t lit = field(31, 30);  // a pixel the screen-door shadow blackens
  QEvent out(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&w, &out);
  EXPECT_EQ(w.interval(Timer::clock), 0);
  EXPECT_NE(field(31, 30), lit) << "dimmed while the clock stands";
  QEvent in(QEvent::WindowActivate);
  QCoreApplication::sendEvent(&w, &in);
  EXPECT_EQ(w.interval(Timer::clock), 150);
  w.screen(1);
  EXPECT_EQ(field(31, 30), lit);
}

TEST_F(Window, PanelCaptionColoursFollowTheEnabledState) {
  GameWindow& w = playing();
  const QRgb cyan = qRgb(0x80, 0xff, 0xff), black = qRgb(0, 0, 0);
  EXPECT_FALSE(w.enabled(Button::undo));  // nothing to undo yet
  EXPECT_GT(pixelsof(w.button(Button::retry), cyan), 10);
  EXPECT_EQ(pixelsof(w.button(Button::undo), cyan), 0);
  EXPECT_GT(pixelsof(w.button(Button::undo), black), 10);
  QTest::keyClick(&w, Qt::Key_Right);
  w.drawpanel();
  EXPECT_GT(pixelsof(w.button(Button::undo), cyan), 10);
  // Exit game keeps its colour even when disabled.
  w.setenabled(Button::exitgame, false);
  w.drawpanel();
  EXPECT_GT(pixelsof(w.button(Button::exitgame), cyan), 10);
}

// Undo and Retry look disabled wherever they cannot act: at a level's
// start, on the information page, during a playback, and on the title
// after the last level; their captions follow the state at once.
TEST_F(Window, ButtonsThatCannotActLookDisabled) {
  testlevel::write(root / "levels" / "120.level", testlevel::frompicture({"#####", "#@$.#", "#  E#", "#####"}));
  GameWindow& w = playing();
  const QRgb cyan = qRgb(0x80, 0xff, 0xff);
  auto looksoff = [&](Button b) { return !w.button(b)->isEnabled() && pixelsof(w.button(b), cyan) == 0; };
  EXPECT_TRUE(looksoff(Button::undo)) << "nothing to undo at the start";
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_FALSE(looksoff(Button::undo));
  struct Row {
    const char* where;
    std::function<void()> go, back;
  } rows[] = {
      {"the information page", [&] { w.game().aboutclick(); }, [&] { w.game().aboutclick(); }},
      {"a playback", [&] { w.game().startplayback("1", "566", 1000); }, [&] { w.game().newlevelclick(); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.where);
    r.go();
    EXPECT_TRUE(looksoff(Button::undo));
    EXPECT_TRUE(looksoff(Button::retry));
    r.back();
    w.dismissnotice();
  }
  writeplayer(w.game().files, "Player", PlayerProfile{119, 0, 0});
  w.game().state.levelno = 120;
  w.game().loadlevel("120");
  QCoreApplication::processEvents();
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) QTest::keyClick(&w, k);
  ASSERT_FALSE(w.game().state.fieldshown) << "the title after the last level";
  EXPECT_TRUE(looksoff(Button::undo));
  EXPECT_TRUE(looksoff(Button::retry));
}

TEST_F(Window, LanguageSwitchRedrawsThePanelCaptions) {
  GameWindow& w = playing();
  const QImage english = w.button(Button::retry)->face().image().copy();
  const QImage panelen = w.panel().copy();
  QTest::mouseClick(w.languagebox(), Qt::LeftButton);
  EXPECT_EQ(w.game().state.language, vardelo::languagebyte::finnish);
  EXPECT_NE(w.button(Button::retry)->face().image(), english);  // "Uudelleen"
  EXPECT_NE(w.panel(), panelen);
  QTest::mouseClick(w.languagebox(), Qt::LeftButton);
  EXPECT_EQ(w.button(Button::retry)->face().image(), english);
  EXPECT_EQ(w.panel(), panelen) << "no trace of the other language's captions";
  // What the window paints is that panel, everywhere around its controls.
  w.show();
  const QImage painted = w.grab(QRect(600, 0, 128, 500)).toImage().convertToFormat(QImage::Format_RGB32);
  const QWidget* panel = w.button(Button::retry)->parentWidget();
  const auto controls = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  int differ = 0, compared = 0;
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 128; ++x) {
      if (std::any_of(controls.begin(), controls.end(), [&](QWidget* c) { return c->geometry().contains(x, y); }))
        continue;
      ++compared;
      differ += painted.pixel(x, y) != (panelen.pixel(x, y) | 0xff000000u);
    }
  EXPECT_GT(compared, 128 * 500 / 2);
  EXPECT_EQ(differ, 0);
}

TEST_F(Window, ExitSavesTheSettingsAndReleasesTheMixer) {
  GameWindow& w = playing();
  QTest::mouseClick(w.gridbox(), Qt::LeftButton);
  bool quit = false;
  w.onquit = [&] { quit = true; };
  QTest::mouseClick(w.button(Button::exitgame), Qt::LeftButton);
  EXPECT_TRUE(quit);
  auto s = readsettings(DataFolder{root});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->grid, 1);
  EXPECT_EQ(s->fx, 1);
  EXPECT_EQ(s->language, 1);
  EXPECT_EQ(log.count("CloseSession"), 1);
  EXPECT_FALSE(w.game().state.fieldshown);
  EXPECT_FALSE(w.enabled(Button::retry));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(Window, ExitReportsSettingsThatCannotBeSaved) {
  GameWindow& w = playing();
  std::filesystem::remove(root / "start.dat");
  std::filesystem::create_directories(root / "start.dat" / "blocked");  // not writable as a file
  w.endgame();
  EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Error: Can't save file start.dat."});
  EXPECT_EQ(log.count("CloseSession"), 1);
}

TEST_F(Window, InformationPageSwapsTheButtons) {
  GameWindow& w = playing();
  QTest::keyClick(&w, Qt::Key_Right);
  ASSERT_TRUE(w.enabled(Button::undo));
  QTest::mouseClick(w.button(Button::about), Qt::LeftButton);
  EXPECT_TRUE(w.game().state.aboutshown);
  for (Button b : {Button::player, Button::newlevel, Button::undo, Button::retry}) EXPECT_FALSE(w.enabled(b));
  w.drawabout();
  QTest::mouseClick(w.button(Button::about), Qt::LeftButton);
  EXPECT_TRUE(w.game().state.fieldshown);
  for (Button b : {Button::player, Button::newlevel, Button::undo, Button::retry}) EXPECT_TRUE(w.enabled(b));
}

TEST_F(Window, CommandKeysStepBackAndForwardAndPressTheButtons) {
  GameWindow& w = playing();
  const GameState& s = w.game().state;
  QTest::keyClick(&w, Qt::Key_Right);
  QTest::keyClick(&w, Qt::Key_Right);  // a push
  QTest::keyClick(&w, Qt::Key_Down);
  struct Row {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int moves, pushes;
    const char* record;
  } rows[] = {{Qt::Key_Backspace, Qt::NoModifier, 2, 1, "566"},
              {Qt::Key_Z, Qt::ControlModifier, 1, 0, "56"},
              {Qt::Key_Backspace, Qt::NoModifier, 0, 0, "5"},
              {Qt::Key_Backspace, Qt::NoModifier, 0, 0, "5"},  // the start: nothing more
              {Qt::Key_Y, Qt::ControlModifier, 1, 0, "56"},
              {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 2, 1, "566"},
              {Qt::Key_Y, Qt::ControlModifier, 3, 1, "5662"},
              {Qt::Key_Y, Qt::ControlModifier, 3, 1, "5662"},  // nothing more forward
              {Qt::Key_U, Qt::NoModifier, 2, 1, "566"},      // the Undo button
              {Qt::Key_U, Qt::NoModifier, 2, 1, "566"},      // which then is disabled
              {Qt::Key_R, Qt::NoModifier, 0, 0, "5"}};       // Retry
  for (const Row& r : rows) {
    SCOPED_TRACE(QKeySequence(r.key | r.mods).toString().toStdString());
    QTest::keyClick(&w, r.key, r.mods);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.moves, r.moves);
    EXPECT_EQ(s.pushes, r.pushes);
    EXPECT_EQ(s.moverecord, r.record);
  }
  EXPECT_EQ(w.game().level.playerx, 20);
  EXPECT_TRUE(dialogs.messages.empty());
}

// A step back restores the state from a snapshot and draws the field once:
// the field and its static layer come out as replaying the record from the
// start of the level draws them (sunk boxes, pressed buttons, an open door,
// a blown-up wall, the cells seen so far).
TEST_F(Window, StepsBackDrawTheFieldAsAReplayDoes) {
  for (bool sight : {false, true}) {
    SCOPED_TRACE(sight ? "line of sight" : "all seen");
    testlevel::Options o;
    o.doortargets = {{9, 1}};
    o.walltargets = {{3, 6}};
    o.sight = sight;
    o.name = "snapshots";
    testlevel::write(root / "levels" / "custom" / "s.level",
                     testlevel::frompicture({"############",
                                             "#@ $ ~  #D #",
                                             "#  B    #  #",
                                             "# W$ ~ ##  #",
                                             "#  $       #",
                                             "####    $  #",
                                             "#  =       #",
                                             "############"}, o));
    window.reset();
    GameWindow& w = playing();
    Game& g = w.game();
    g.state.levelno = 0;
    g.loadlevel("custom\\s");
    QCoreApplication::processEvents();
    // Into the water twice, the wall button, the door button, and on
    // through the door's room and back, past several snapshots.
    const std::string keys = "rrrr" "dll" "e" "ld" "e" "rr" "rr" "drrr" "uuu" "ddd" "dd" "llllll" "ll" "rlrlrlrlrlrlrlrlrlrlrlrlrlrlrlrl";
    for (char k : keys) {
      const int code = k == 'r' ? key::right : k == 'l' ? key::left : k == 'u' ? key::up : k == 'd' ? key::down : key::enter;
      w.deliverkey(code);
    }
    ASSERT_FALSE(g.level.wateropen[1]);
    ASSERT_TRUE(g.level.dbuttondown[1] && g.level.wbuttondown[1]);
    ASSERT_GT(g.snapshots().count(), 2u);
    for (int back = 0; back < 70 && g.stepback(); ++back) {
      if (back % 7 != 0) continue;
      const QImage layer = w.composer().staticlayer().copy(), frame = w.shownframe().copy();
      const std::string record = g.state.moverecord;
      g.replay(record);
      w.screen(0);
      ASSERT_EQ(g.state.moverecord, record);
      EXPECT_TRUE(layer == w.composer().staticlayer()) << "after " << back << " steps back";
      EXPECT_TRUE(frame == w.shownframe()) << "after " << back << " steps back";
    }
  }
}

// P hides the field under a notice and the time limit stands until a key
// goes on (the key does nothing more); a timed level pauses by itself when
// the window loses the focus. Notices and the disabled window hold the
// clock too.
TEST_F(Window, PauseHidesTheFieldAndTheClockStandsBehindWhatIsOverIt) {
  ManualClock manual;
  clock = &manual;
  testlevel::write(root / "levels" / "1.level", testlevel::frompicture(kLevel, testlevel::timed(60)));
  GameWindow& w = playing();
  const GameState& s = w.game().state;
  auto black = [&] {
    const QImage f = w.shownframe();
    for (int y = 0; y < f.height(); y += 10)
      for (int x = 0; x < f.width(); x += 10)
        if ((f.pixel(x, y) & 0xffffff) != 0) return false;
    return true;
  };
  QTest::keyClick(&w, Qt::Key_Right);
  ASSERT_NE(s.clockstart, 0) << "the first key starts the clock";
  manual.seconds += 10;
  w.game().clocktick();
  EXPECT_EQ(s.timetext, "0:50");
  EXPECT_FALSE(black());

  QTest::keyClick(&w, Qt::Key_P);
  ASSERT_TRUE(w.shownnotice());
  EXPECT_EQ(w.shownnotice()->kind, Notice::Kind::paused);
  EXPECT_TRUE(black()) << "the field is hidden";
  manual.seconds += 300;
  w.game().clocktick();
  EXPECT_TRUE(black());
  EXPECT_EQ(s.timetext, "0:50");
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_FALSE(w.shownnotice());
  EXPECT_EQ(s.moves, 1) << "the key only went on";
  EXPECT_FALSE(black());
  manual.seconds += 5;
  w.game().clocktick();
  EXPECT_EQ(s.timetext, "0:45");

  w.focuschanged(false);
  ASSERT_TRUE(w.shownnotice());
  EXPECT_EQ(w.shownnotice()->kind, Notice::Kind::paused);
  w.focuschanged(true);
  EXPECT_TRUE(w.dismissnotice());

  Notice solved;
  w.notice(solved);
  EXPECT_TRUE(w.game().clockheld(ClockHold::notice));
  w.dismissnotice();
  w.setEnabled(false);
  EXPECT_TRUE(w.game().clockheld(ClockHold::window));
  w.setEnabled(true);
  EXPECT_FALSE(w.game().clockheld());
}

// A session prints nothing: every animation frame is asked for, those
// without a picture among them, without a warning from the toolkit.
std::vector<std::string> warnings;
void keepwarning(QtMsgType, const QMessageLogContext&, const QString& text) { warnings.push_back(text.toStdString()); }

TEST_F(Window, ASessionPrintsNoWarnings) {
  testlevel::write(root / "levels" / "1.level",
                   testlevel::frompicture({"########", "#@ $ .~#", "# T  T #", "########"}));
  warnings.clear();
  const QtMessageHandler before = qInstallMessageHandler(keepwarning);
  GameWindow& w = playing();
  for (int tick = 0; tick < 60; ++tick) w.game().clocktick();
  QTest::keyClick(&w, Qt::Key_Right);
  qInstallMessageHandler(before);
  std::erase_if(warnings, [](const std::string& t) { return t.find("does not support raise") != std::string::npos; });
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(Window, ZoomScalesEveryPartWithoutSmoothingAndIsKept) {
  GameWindow& w = playing();
  w.show();
  ASSERT_EQ(w.zoom(), 1) << "the offscreen screen holds no larger zoom in two thirds";
  EXPECT_EQ(w.size(), QSize(728, 559));
  w.screenarea = [] { return QSize(4000, 3000); };  // a screen that holds every zoom
  const QImage one = w.grab().toImage();
  struct Row {
    Qt::Key key;
    int zoom;
  } rows[] = {{Qt::Key_Plus, 2}, {Qt::Key_Plus, 3}, {Qt::Key_Plus, 4}, {Qt::Key_Plus, 4},
              {Qt::Key_Minus, 3}, {Qt::Key_0, 1}, {Qt::Key_Minus, 1}, {Qt::Key_Equal, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.zoom);
    QTest::keyClick(&w, r.key, Qt::ControlModifier);
    EXPECT_EQ(w.zoom(), r.zoom);
    EXPECT_EQ(w.size(), QSize(728 * r.zoom, 559 * r.zoom));
    EXPECT_EQ(w.button(Button::retry)->geometry(), QRect(QPoint(12, 365) * r.zoom, QSize(101, 41) * r.zoom));
  }
  // Every pixel of zoom 1 is a square of 2 x 2 equal pixels: the field, the
  // panel with its captions and the bar (the check boxes are the style's
  // own, drawn at their size).
  const QImage two = w.grab().toImage();
  ASSERT_EQ(two.size(), QSize(1456, 1118));
  const QRect checkboxes(612, 430, 14, 61);
  int differ = 0;
  for (int y = 0; y < 559; y += 3)
    for (int x = 0; x < 728; x += 3)
      if (!checkboxes.contains(x, y))
        for (int d = 0; d < 4; ++d) differ += two.pixel(2 * x + d % 2, 2 * y + d / 2) != one.pixel(x, y);
  EXPECT_EQ(differ, 0);
  // A click lands where it points at any zoom: the cell right of the piece.
  const QPoint at(2 * 50, 2 * 30);
  QWidget* field = w.childAt(at);
  ASSERT_NE(field, nullptr);
  QTest::mouseClick(field, Qt::LeftButton, {}, field->mapFrom(&w, at));
  EXPECT_EQ(w.game().level.playerx, 40);

  window.reset();
  GameWindow& again = open();
  again.screenarea = [] { return QSize(4000, 3000); };
  ASSERT_TRUE(again.startup());
  EXPECT_EQ(again.zoom(), 2) << "kept in the preferences";
  EXPECT_EQ(again.size(), QSize(1456, 1118));
}

// The zoom never makes the window larger than its screen holds, also a kept
// one at the next start; a window resized by hand or maximised takes the
// largest zoom it holds, with the game in its middle.
TEST_F(Window, ZoomFitsTheScreenAndAResizedWindowCentresTheGame) {
  struct Row {
    QSize screen;
    int most;            // the largest zoom the keys reach in a window
    QSize maximised;     // the window's size when maximised
    int maximisedzoom;
  } rows[] = {{{1920, 1050}, 1, {1920, 1050}, 1}, {{3200, 2370}, 4, {3200, 2370}, 4}, {{2600, 2000}, 3, {2600, 2000}, 3}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.screen.width());
    window.reset();
    std::filesystem::remove(root / "preferences.ini");
    GameWindow& w = open();
    w.screenarea = [s = r.screen] { return s; };
    ASSERT_TRUE(w.startup());
    w.setEnabled(true);  // as the chooser leaves it
    w.show();
    for (int k = 0; k < 4; ++k) QTest::keyClick(&w, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w.zoom(), r.most);
    EXPECT_EQ(w.size(), QSize(728, 559) * r.most);
    w.resize(r.maximised);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.zoom(), r.maximisedzoom);
    const QRect stage(QPoint((r.maximised.width() - 728 * w.zoom()) / 2, (r.maximised.height() - 559 * w.zoom()) / 2),
                      QSize(728, 559) * w.zoom());
    EXPECT_EQ(w.childAt(stage.center())->window(), &w);
    EXPECT_EQ(w.childAt(stage.topLeft() - QPoint(2, 2)), nullptr) << "black around the game";
    EXPECT_NE(w.childAt(stage.topLeft() + QPoint(2, 2)), nullptr);
  }
  // A zoom kept from a larger screen is lowered at the start.
  window.reset();
  GameWindow& w = open();
  w.screenarea = [] { return QSize(1920, 1050); };
  ASSERT_TRUE(w.startup());
  EXPECT_EQ(w.zoom(), 1);
  EXPECT_EQ(w.size(), QSize(728, 559));
}

// The title is not kept as a frame: it is made from the start picture and the
// logo whenever the window paints it, and what is drawn over it stays.
TEST_F(Window, TitleIsPaintedFromItsPicturesAndKeepsWhatIsDrawnOverIt) {
  const QImage start = QImage(":/pictures/start.png").convertToFormat(QImage::Format_RGB32);
  const QImage logo = QImage(":/pictures/logo.png").convertToFormat(QImage::Format_RGB32);
  const QImage mask = QImage(":/pictures/logom.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(start.isNull() || logo.isNull() || mask.isNull());
  QImage title = start.copy();  // the logo where its mask is black
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x)
      if ((mask.pixel(x, y) & 0xffffff) == 0) title.setPixel(30 + x, 80 + y, logo.pixel(x, y));
  GameWindow& w = open();
  ASSERT_TRUE(w.startup());
  w.show();
  auto painted = [&w] { return w.grab(QRect(0, 0, 600, 500)).toImage().convertToFormat(QImage::Format_RGB32); };
  w.drawtitle();
  for (int paint = 1; paint <= 2; ++paint) {  // the picture at hand, then one made anew
    SCOPED_TRACE(paint);
    EXPECT_TRUE(painted() == title);
    EXPECT_TRUE(w.shownframe().convertToFormat(QImage::Format_RGB32) == title);
  }
  w.onfielddrawn = [](QImage& frame) { frame.setPixel(5, 5, qRgb(255, 0, 0)); };
  w.drawabout();  // another page first, so that the title is shown anew
  w.drawtitle();
  title.setPixel(5, 5, qRgb(255, 0, 0));
  for (int paint = 1; paint <= 2; ++paint) {
    SCOPED_TRACE(paint);
    EXPECT_TRUE(painted() == title);
  }
}

// The status bar is made from its picture and its lines when it is painted:
// what shows is the bar of the last lines, and nothing of the lines before.
TEST_F(Window, StatusBarShowsItsLastLinesOverItsPicture) {
  GameWindow& w = playing();
  w.show();
  const QImage back = QImage(":/pictures/downb.png").convertToFormat(QImage::Format_RGB32);
  auto painted = [&w] { return w.grab(QRect(0, 500, 728, 59)).toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage level = painted();
  EXPECT_TRUE(level == w.bar().convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(level == back) << "the level's lines are printed";
  w.onstatuslines = [](std::vector<PlacedText>& lines) { lines.clear(); };
  w.drawstatusbar();
  EXPECT_TRUE(painted() == back);
  w.onstatuslines = nullptr;
  w.drawstatusbar();
  EXPECT_TRUE(painted() == level);
}

TEST_F(Window, ClickWalksStepByStepAsTyped) {
  GameWindow& w = playing();
  const GameState& s = w.game().state;
  // Round the box: from (1, 1) to (4, 2) along the bottom row.
  w.fieldclicked(4 * 20 + 5, 2 * 20 + 5);
  EXPECT_EQ(s.moves, 1) << "the first step at once";
  EXPECT_TRUE(w.walking());
  for (int i = 0; i < 100 && w.walking(); ++i) QTest::qWait(20);
  EXPECT_FALSE(w.walking());
  EXPECT_EQ(std::make_pair(w.game().level.playerx / 20, w.game().level.playery / 20), std::make_pair(4, 2));
  EXPECT_EQ(s.moves, 4);
  EXPECT_EQ(s.pushes, 0);
  EXPECT_EQ(s.moverecord.size(), 5u) << "every step recorded";
  EXPECT_TRUE(w.enabled(Button::undo));

  // A typed key ends a walk; nothing walks while a solution plays.
  w.fieldclicked(1 * 20 + 5, 1 * 20 + 5);
  ASSERT_TRUE(w.walking());
  QTest::keyClick(&w, Qt::Key_Down);
  EXPECT_FALSE(w.walking());
  w.game().startplayback("1", "5", 1000);
  const int32_t moves = s.moves;
  w.fieldclicked(5 * 20 + 5, 2 * 20 + 5);
  EXPECT_FALSE(w.walking());
  EXPECT_EQ(s.moves, moves);
}

// A click on a box takes it (framed on the field), a click on a cell then
// pushes it there step by step as typed; dragging does the same; a key
// stops it.
TEST_F(Window, ABoxTakenByTheMouseIsPushedWhereItIsSent) {
  testlevel::write(root / "levels" / "1.level",
                   testlevel::frompicture({"########", "#      #", "#@$    #", "#      #", "########"}));
  GameWindow& w = playing();
  const GameState& s = w.game().state;
  const Level& l = w.game().level;
  const QRgb frame = qRgb(255, 214, 90);
  auto framed = [&] { return (w.shownframe().pixel(l.boxx[1] + 1, l.boxy[1] + 8) & 0xffffff) == (frame & 0xffffff); };
  auto settled = [&] {
    for (int i = 0; i < 200 && w.walking(); ++i) QTest::qWait(10);
    return !w.walking();
  };
  w.fieldclicked(2 * 20 + 10, 2 * 20 + 10);
  EXPECT_EQ(w.selectedbox(), 1);
  EXPECT_TRUE(framed());
  EXPECT_EQ(s.moves, 0) << "taking the box is no step";
  w.fieldclicked(5 * 20 + 10, 3 * 20 + 10);  // right and down: the piece walks round
  EXPECT_EQ(w.selectedbox(), 0);
  ASSERT_TRUE(settled());
  EXPECT_EQ(std::make_pair(l.boxx[1] / 20, l.boxy[1] / 20), std::make_pair(5, 3));
  EXPECT_EQ(s.pushes, 4);
  EXPECT_EQ(s.moverecord.size(), static_cast<size_t>(s.moves) + 1) << "every step recorded";

  // Dragged back one cell; a key stops a push on its way.
  w.fieldclicked(5 * 20 + 10, 3 * 20 + 10);
  w.fieldreleased(4 * 20 + 10, 3 * 20 + 10);
  ASSERT_TRUE(settled());
  EXPECT_EQ(l.boxx[1] / 20, 4);
  w.fieldclicked(4 * 20 + 10, 3 * 20 + 10);
  w.fieldclicked(1 * 20 + 10, 3 * 20 + 10);
  ASSERT_TRUE(w.walking());
  QTest::keyClick(&w, Qt::Key_Down);
  EXPECT_FALSE(w.walking());
  EXPECT_GT(l.boxx[1] / 20, 1);
  // A click on the taken box lets it go.
  w.fieldclicked(l.boxx[1] + 10, l.boxy[1] + 10);
  w.fieldclicked(l.boxx[1] + 10, l.boxy[1] + 10);
  EXPECT_EQ(w.selectedbox(), 0);
  EXPECT_FALSE(framed());
}

TEST_F(Window, NoticesShowOverTheFieldAndGoAwayWithTheNextKeyOrClick) {
  const std::vector<std::string> simple = {"#####", "#@$.#", "#  E#", "#####"};
  testlevel::write(root / "levels" / "1.level", testlevel::frompicture(simple));
  testlevel::write(root / "levels" / "2.level", testlevel::frompicture(simple));
  GameWindow& w = playing();
  const QImage before = w.grab().toImage();
  for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) QTest::keyClick(&w, k);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.shownnotice());
  EXPECT_EQ(w.shownnotice()->kind, Notice::Kind::solved);
  EXPECT_EQ(w.game().state.levelno, 2) << "the next level is on the field beneath";
  const QImage english = w.grab().toImage();
  EXPECT_NE(english.pixel(300, 250), before.pixel(300, 250)) << "the notice is drawn in the middle";
  EXPECT_EQ(english.pixel(20, 480), before.pixel(20, 480)) << "and leaves the edge of the field alone";
  // In the other language at once.
  QTest::mouseClick(w.languagebox(), Qt::LeftButton);
  EXPECT_NE(w.grab().toImage(), english);
  // The next key only goes on; the one after it steps.
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_FALSE(w.shownnotice());
  EXPECT_EQ(w.game().state.moves, 0);
  QTest::keyClick(&w, Qt::Key_Right);
  EXPECT_EQ(w.game().state.moves, 1);

  // The last level: the closing page, which a click on it takes away.
  QTest::keyClick(&w, Qt::Key_Down);
  QTest::keyClick(&w, Qt::Key_Right);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w.shownnotice());
  EXPECT_EQ(w.shownnotice()->kind, Notice::Kind::finished);
  EXPECT_FALSE(w.game().state.fieldshown);
  w.fieldclicked(300, 250);
  EXPECT_FALSE(w.shownnotice());
}

TEST(StatusBar, LongTextsEndBeforeTheNextOnTheirLine) {
  const QFontMetrics m(gamefont(9.75, true));
  const QString wide = QString("Player: ") + QString(12, QChar(0x174)) + QString(12, 'W');  // wide in any font
  std::vector<PlacedText> lines = {{wide, 8, 33},     {"Score: 0", 162, 33}, {"High Score: x / 0", 465, 33},
                                   {"Level: A", 8, 8}, {"Level: 1", 300, 8}};
  const std::vector<PlacedText> before = lines;
  elidetofit(lines, m, 728);
  EXPECT_LT(8 + m.horizontalAdvance(lines[0].text), 162) << "the name stops before Score";
  EXPECT_TRUE(lines[0].text.endsWith(QChar(0x2026)));
  EXPECT_TRUE(lines[0].text.startsWith("Player: "));
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, before[i].text) << "short texts stay whole";
}

// data.dat holds every level's record: one that is there but cannot be read
// is never replaced. The player plays on without records, or ends the game
// with a reason that names the file.
TEST_F(Window, AnUnreadableRecordFileIsKeptAndThePlayerChooses) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"too large", [](const auto& p) { std::ofstream(p, std::ios::binary) << std::string(3 << 20, 'x'); },
       "too large"},
      {"a broken score", [](const auto& p) { std::ofstream(p, std::ios::binary) << "Anna\r\nlots\r\n"; },
       "data.dat:2: expected a whole number"},
      {"a folder", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }, "data.dat"},
  };
  for (const auto& c : cases) {
    for (const bool playon : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (playon ? ", playing on" : ", ending"));
      window.reset();
      std::filesystem::remove_all(root / "data.dat");
      c.make(root / "data.dat");
      const bool folder = std::filesystem::is_directory(root / "data.dat");
      const std::string before = folder ? "" : slurp(root / "data.dat");
      dialogs.questions.clear();
      dialogs.answer = playon;
      GameWindow& w = open();
      EXPECT_EQ(w.startup(), playon);
      ASSERT_EQ(dialogs.questions.size(), 1u);
      EXPECT_NE(dialogs.questions[0].find((root / "data.dat").string()), std::string::npos) << dialogs.questions[0];
      EXPECT_NE(dialogs.questions[0].find(c.says), std::string::npos) << dialogs.questions[0];
      if (!folder) {
        EXPECT_EQ(slurp(root / "data.dat"), before) << "the records file is kept";
      }
      EXPECT_EQ(std::filesystem::is_directory(root / "data.dat"), folder);
      if (playon) {
        EXPECT_FALSE(w.game().recordskept);
        EXPECT_EQ(w.startfailure(), "");
      } else {
        EXPECT_NE(w.startfailure().find((root / "data.dat").string()), std::string::npos) << w.startfailure();
        EXPECT_TRUE(w.startfailureshown());
        EXPECT_FALSE(std::filesystem::exists(root / "vardelo.lock")) << "the lock goes with the game";
      }
    }
  }
  // Playing on: a solved numbered level keeps no record and no best
  // solution, and the player's progress is kept as ever.
  window.reset();
  std::filesystem::remove_all(root / "data.dat");
  std::ofstream(root / "data.dat", std::ios::binary) << "Anna\r\nlots\r\n";
  testlevel::write(root / "levels" / "1.level", testlevel::frompicture({"######", "#@$. #", "#  E #", "######"}));
  dialogs.answer = true;
  GameWindow& w = open();
  ASSERT_TRUE(w.startup());
  w.startuptick();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.game().state.fieldshown) << "level 1 loads without a record";
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}) QTest::keyClick(&w, key);
  EXPECT_EQ(readplayer(w.game().files, "Player")->progress, 1) << "solved";
  EXPECT_EQ(slurp(root / "data.dat"), "Anna\r\nlots\r\n");
  EXPECT_FALSE(std::filesystem::exists(root / "levels" / "1.sol"));
}

// The zoom and the other choices are the data folder's own: each folder
// keeps its file, and the first start of a folder takes the choices the
// user's old settings file held.
TEST_F(Window, TheChoicesBelongToTheDataFolder) {
  // Where Qt kept the user's settings (the test mode's own folder here).
  const std::filesystem::path oldfile =
      QSettings(QSettings::IniFormat, QSettings::UserScope, "vardelo", "vardelo").fileName().toStdString();
  ASSERT_NE(oldfile.string().find("qttest"), std::string::npos) << "never the user's own: " << oldfile;
  std::filesystem::create_directories(oldfile.parent_path());
  const std::string old = "[General]\nzoom=3\n\n[hints]\nwarnings=false\n";
  std::ofstream(oldfile) << old;
  struct Removed {
    std::filesystem::path file;
    ~Removed() { std::filesystem::remove(file); }
  } removed{oldfile};
  ownpreferences = false;
  screen = QSize(4000, 3000);  // one that holds every zoom
  GameWindow& w = open();
  ASSERT_TRUE(w.startup());
  EXPECT_EQ(w.zoom(), 3) << "taken from the old settings";
  w.setzoom(2);
  const std::string mine = slurp(root / "vardelo.ini");
  EXPECT_NE(mine.find("zoom=2\r\n"), std::string::npos) << mine;
  EXPECT_NE(mine.find("hints/warnings=false\r\n"), std::string::npos) << mine;
  EXPECT_EQ(slurp(oldfile), old) << "the old file is only read";

  // Another data folder starts from the old settings, not from this one's.
  window.reset();
  const std::filesystem::path first = root;
  const vardelo::ScratchFolder other("vardelo-window");
  root = other.path();
  SetUp();
  GameWindow& second = open();
  ASSERT_TRUE(second.startup());
  EXPECT_EQ(second.zoom(), 3);
  second.setzoom(1);
  window.reset();
  EXPECT_NE(slurp(first / "vardelo.ini").find("zoom=2\r\n"), std::string::npos);
  EXPECT_NE(slurp(root / "vardelo.ini").find("zoom=1\r\n"), std::string::npos);
  root = first;
}

// A choices file that cannot be read is told, over the window, and kept as
// it is: nothing the game does this run writes over it.
TEST_F(Window, AnUnreadableChoicesFileIsToldAndKept) {
  const std::string big = "zoom=2\r\n" + std::string(2 << 20, '#');
  std::ofstream(root / "preferences.ini", std::ios::binary) << big;
  screen = QSize(4000, 3000);  // one that holds every zoom
  GameWindow& w = open();
  ASSERT_TRUE(w.startup());
  w.setzoom(3);
  EXPECT_EQ(w.zoom(), 3) << "in force for this run";
  w.startuptick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_NE(dialogs.messages[0].find((root / "preferences.ini").string()), std::string::npos) << dialogs.messages[0];
  EXPECT_NE(dialogs.messages[0].find("too large"), std::string::npos) << dialogs.messages[0];
  EXPECT_EQ(slurp(root / "preferences.ini"), big);
}
