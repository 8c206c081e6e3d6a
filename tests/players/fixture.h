#pragma once
// The game window with the chooser and the browser plugged in, on a scratch
// data folder with small levels of its own, a counting mixer and dialogs
// that only remember.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <fstream>
#include <sstream>

#include "core/scratchfolder.h"
#include "levelfile/textlines.h"
#include "players/playerwindows.h"
#include "presentation/gamewindow.h"
#include "tests/presentation/fakes.h"
#include "tests/support/asciilevel.h"

namespace playerstest {

using namespace vardelo;

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> linesof(const std::filesystem::path& p) {
  levelfile::FileError e;
  return levelfile::TextLines::load(p, e).value_or(levelfile::TextLines()).all();
}

inline void put(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// One push to the right fills the place, then down and right onto the exit:
// 3 moves, 1 push, score 8.
inline const std::vector<std::string> kSimple = {"#####", "#@$.#", "#  E#", "#####"};

class Players : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 9; ++n) level(std::to_string(n), "Level " + std::to_string(n));
  }
  void TearDown() override {
    windows = nullptr;
    window.reset();
  }

  void level(const std::string& name, const std::string& title,
             const std::vector<std::string>& picture = kSimple) {
    testlevel::Options o;
    o.name = title;
    testlevel::write(root() / "levels" / (name + ".level"), testlevel::frompicture(picture, o));
  }
  // The data folder, one below the scratch folder, so that what a name
  // such as "../../x" could make beside it lands in a folder of this test's
  // own rather than in the shared temporary folder.
  const std::filesystem::path& root() const { return data; }

  // Started, with the chooser opened by the start timer.
  GameWindow& start(const std::string& language = "English") {
    GameWindowParts parts;
    parts.mixer = std::make_unique<FakeWaveMix>(log);
    parts.dialogs = &dialogs;
    parts.nativelanguage = language;
    // Each test's own zoom and marks, never shared with a test running beside it.
    parts.preferences = QString::fromStdString((root() / "preferences.ini").string());
    window = std::make_unique<GameWindow>(root(), std::move(parts));
    window->onquit = [] {};
    window->isactive = [] { return true; };
    windows = &attachplayers(*window);
    EXPECT_TRUE(window->startup());
    window->startuptick();
    return *window;
  }
  PlayerChooser& chooser() { return windows->chooser(); }
  LevelBrowser& browser() { return windows->browser(); }
  GameState& state() { return window->game().state; }

  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
  void settle() { QCoreApplication::processEvents(); }

  // The New button, the name typed and Enter.
  void makeplayer(const std::string& name) {
    click(chooser().newbutton());
    chooser().namefield()->setText(QString::fromStdString(name));
    QTest::keyClick(chooser().namefield(), Qt::Key_Return);
  }
  void select(const std::string& name) {
    auto found = chooser().list()->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name;
    chooser().list()->setCurrentItem(found.front());
  }
  // A player file with the given progress and totals, chosen.
  void playas(const std::string& name, int progress, int moves = 0, int pushes = 0) {
    writeplayer(window->game().files, name,
                PlayerProfile{static_cast<uint8_t>(progress), moves, pushes});
    chooser().open();
    select(name);
    click(chooser().choosebutton());
    settle();
  }
  void keys(std::initializer_list<Qt::Key> ks) {
    for (Qt::Key k : ks) QTest::keyClick(window.get(), k);
    settle();
  }
  void solvesimple() { keys({Qt::Key_Right, Qt::Key_Down, Qt::Key_Right}); }

  ScratchFolder scratch{"vardelo-players"};
  std::filesystem::path data = [this] {
    std::filesystem::create_directories(scratch.path() / "data");
    return scratch.path() / "data";
  }();
  MixerLog log;
  FakeDialogs dialogs;
  std::unique_ptr<GameWindow> window;
  PlayerWindows* windows = nullptr;
};

}  // namespace playerstest
