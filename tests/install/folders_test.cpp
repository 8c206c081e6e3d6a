// Which folders the programs read and write, in the play/ layout and
// installed, and what the first start in the user's folder makes there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/datafolders.h"
#include "core/folderchoice.h"
#include "core/bilingual.h"
#include "core/settings.h"
#include "core/scratchfolder.h"

using namespace vardelo;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of shipped data: every two-language level in both variants.
void ship(const fs::path& folder) {
  for (int n : kBilingualLevels) {
    put(folder / "levels" / (std::to_string(n) + "e.level"), "english " + std::to_string(n));
    put(folder / "levels" / (std::to_string(n) + "f.level"), "suomi " + std::to_string(n));
  }
  put(folder / "levels" / "12.level", "twelve");
  put(folder / "data" / "ask", "RIFF");
}

class Folders : public ::testing::Test {
 protected:
  fs::path at(const std::string& relative) const { return scratch.path() / relative; }
  ScratchFolder scratch{"vardelo-folders"};
};

struct Layout {
  const char* name;
  const char* programat;   // the folder of the programs
  const char* shippedat;   // where the shipped data lies, "" for nowhere
  bool programwritable;
  const char* root;        // the expected written folder
  const char* shipped;     // the expected shipped folder ("" = the written one)
};

const Layout kLayouts[] = {
    {"play folder", "play", "play", true, "play", ""},
    {"read-only play folder", "play", "play", false, "home", "play"},
    {"installed", "prefix/bin", "prefix/share/vardelo", false, "home", "prefix/share/vardelo"},
    {"installed as a game", "prefix/games", "prefix/share/vardelo", false, "home", "prefix/share/vardelo"},
    {"installed and writable", "prefix/bin", "prefix/share/vardelo", true, "home", "prefix/share/vardelo"},
    {"no shipped data", "prefix/bin", "", true, "prefix/bin", ""},
};

TEST_F(Folders, ChosenByLayout) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    fs::remove_all(at("play"));
    fs::remove_all(at("prefix"));
    fs::create_directories(at(l.programat));
    if (*l.shippedat) ship(at(l.shippedat));
    const fs::path program = at(l.programat);
    const DataFolder got =
        choosefolders(program, at("home"), [&](const fs::path&) { return l.programwritable; });
    EXPECT_EQ(got.root, at(l.root));
    EXPECT_EQ(got.shippedroot(), *l.shipped ? at(l.shipped) : at(l.root));
  }
}

// The installed data is found from where the programs are, so a moved
// installation finds its own.
TEST_F(Folders, InstalledDataFollowsAMovedInstallation) {
  ship(at("moved/share/vardelo"));
  fs::create_directories(at("moved/bin"));
  EXPECT_EQ(installedshipped(at("moved/bin")), at("moved/share/vardelo"));
  EXPECT_EQ(choosefolders(at("moved/bin"), at("home")).shippedroot(), at("moved/share/vardelo"));
}

TEST(DataFolderFiles, ShippedAreReadFromTheShippedFolderWrittenFromTheUsers) {
  const DataFolder f("/user", "/ship");
  struct Case {
    const char* name;
    const char* level;
    const char* solution;
  };
  const Case cases[] = {
      {"12", "/ship/levels/12.level", "/user/levels/12.sol"},
      {"1e", "/ship/levels/1e.level", "/user/levels/1e.sol"},
      {"120f", "/ship/levels/120f.level", "/user/levels/120f.sol"},
      {"1", "/user/levels/1.level", "/user/levels/1.sol"},
      {"120", "/user/levels/120.level", "/user/levels/120.sol"},
      {"custom/den", "/user/levels/custom/den.level", "/user/levels/custom/den.sol"},
      {"custom\\den", "/user/levels/custom/den.level", "/user/levels/custom/den.sol"},
      {"../12", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.levelfile(c.name), fs::path(c.level));
    EXPECT_EQ(f.solutionfile(c.name), fs::path(c.solution));
  }
  EXPECT_EQ(f.sound("ask"), fs::path("/ship/data/ask"));
  EXPECT_EQ(f.datadat(), fs::path("/user/data.dat"));
  EXPECT_EQ(f.custom(), fs::path("/user/levels/custom"));
  // One folder for everything, as in the play/ layout.
  const DataFolder one("/play");
  EXPECT_EQ(one.levelfile("12"), fs::path("/play/levels/12.level"));
  EXPECT_EQ(one.sound("ask"), fs::path("/play/data/ask"));
}

TEST_F(Folders, FirstStartMakesTheUsersFolderInTheLanguageOfStartDat) {
  ship(at("ship"));
  for (bool finnish : {false, true}) {
    SCOPED_TRACE(finnish ? "Finnish" : "English");
    fs::remove_all(at("user"));
    const DataFolder f(at("user"), at("ship"));
    if (finnish) put(f.startdat(), "0\r\n1\r\n0\r\n1\r\n");
    ASSERT_EQ(preparefolder(f), "");
    EXPECT_TRUE(fs::is_directory(f.players()));
    EXPECT_TRUE(fs::is_directory(f.custom()));
    for (int n : kBilingualLevels)
      EXPECT_EQ(slurp(f.levelfile(std::to_string(n))), (finnish ? "suomi " : "english ") + std::to_string(n));
  }
}

TEST_F(Folders, PreparingKeepsWhatIsThereAndNeverWritesTheShippedFolder) {
  ship(at("ship"));
  const DataFolder f(at("user"), at("ship"));
  put(f.custom() / "mine.level", "mine");
  put(f.playerfile("ann"), "3");
  ASSERT_EQ(preparefolder(f), "");
  EXPECT_EQ(slurp(f.custom() / "mine.level"), "mine");
  EXPECT_EQ(slurp(f.playerfile("ann")), "3");
  EXPECT_FALSE(fs::exists(at("ship/levels/custom")));
  EXPECT_FALSE(fs::exists(at("ship/players")));
  EXPECT_FALSE(fs::exists(at("ship/levels/1.level")));
}

// A newer shipped level replaces the user's copy unless the user changed
// the copy; that is said once.
TEST_F(Folders, CopiesFollowTheShippedLevelsUnlessEdited) {
  for (bool onefolder : {false, true}) {
    SCOPED_TRACE(onefolder ? "play folder" : "installed");
    fs::remove_all(at("ship"));
    fs::remove_all(at("user"));
    ship(at("ship"));
    const DataFolder f = onefolder ? DataFolder(at("ship")) : DataFolder(at("user"), at("ship"));
    std::vector<std::string> notes;
    ASSERT_EQ(preparefolder(f, &notes), "");
    EXPECT_TRUE(notes.empty());

    put(at("ship/levels/1e.level"), "english 1, newer");
    put(at("ship/levels/2e.level"), "english 2, newer");
    put(f.levelfile("2"), "my own 2");
    put(f.levelfile("3"), "my own 3");  // its shipped level stays as it was
    ASSERT_EQ(preparefolder(f, &notes), "");
    EXPECT_EQ(slurp(f.levelfile("1")), "english 1, newer");
    EXPECT_EQ(slurp(f.levelfile("2")), "my own 2");
    EXPECT_EQ(slurp(f.levelfile("3")), "my own 3");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(f.levelfile("2").string()), std::string::npos) << notes[0];
    notes.clear();
    ASSERT_EQ(preparefolder(f, &notes), "");
    EXPECT_TRUE(notes.empty()) << notes[0];
    EXPECT_EQ(slurp(f.levelfile("2")), "my own 2");

    // Copies from before the notes were kept (here: a damaged notes file)
    // are taken as they stand when they hold a shipped variant, and replaced
    // otherwise.
    put(f.levels() / "copies.dat", "2,zz\r\nnot a note\r\n");
    put(f.levelfile("4"), "english 4, older");
    put(f.levelfile("5"), "suomi 5");
    ASSERT_EQ(preparefolder(f, &notes), "");
    EXPECT_EQ(slurp(f.levelfile("2")), "english 2, newer");
    EXPECT_EQ(slurp(f.levelfile("4")), "english 4");
    EXPECT_EQ(slurp(f.levelfile("5")), "suomi 5");
    EXPECT_TRUE(notes.empty());
  }
}

// Installed files are read-only; their copies must still be replaceable at
// the next language switch.
TEST_F(Folders, CopiesOfReadOnlyShippedLevelsCanBeSwitched) {
  ship(at("ship"));
  for (const auto& e : fs::directory_iterator(at("ship/levels")))
    fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const DataFolder f(at("user"), at("ship"));
  ASSERT_EQ(preparefolder(f), "");
  EXPECT_TRUE((fs::status(f.levelfile("1")).permissions() & fs::perms::owner_write) != fs::perms::none);
  setlanguagefiles(f, false);
  EXPECT_EQ(slurp(f.levelfile("5")), "suomi 5");
  setlanguagefiles(f, true);
  EXPECT_EQ(slurp(f.levelfile("5")), "english 5");
}

TEST_F(Folders, AFolderThatCannotBeMadeIsNamed) {
  ship(at("ship"));
  put(at("file"), "not a folder");
  const std::string why = preparefolder(DataFolder(at("file/vardelo"), at("ship")));
  EXPECT_NE(why.find(at("file/vardelo").string()), std::string::npos) << why;
  EXPECT_NE(preparefolder(DataFolder(fs::path(), at("ship"))), "");
}

// vardelo-cli has no Qt; its user folder must be the one the windowed
// programs get through Qt's standard paths.
TEST(UserFolder, SameAsQtsStandardPaths) {
  struct Env {
    const char* name;
    std::optional<std::string> xdg;
    std::string home;
  };
  const Env cases[] = {
      {"XDG_DATA_HOME set", "/srv/data", "/home/ann"},
      {"XDG_DATA_HOME empty", "", "/home/ann"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/bob"},
      {"XDG_DATA_HOME relative", "data", "/home/cy"},
  };
  const char* oldhome = std::getenv("HOME");
  const std::optional<std::string> keephome = oldhome ? std::optional<std::string>(oldhome) : std::nullopt;
  const char* oldxdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> keepxdg = oldxdg ? std::optional<std::string>(oldxdg) : std::nullopt;
  for (const Env& e : cases) {
    SCOPED_TRACE(e.name);
    ::setenv("HOME", e.home.c_str(), 1);
    if (e.xdg) ::setenv("XDG_DATA_HOME", e.xdg->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(xdguserfolder(), qtuserfolder());
    EXPECT_TRUE(xdguserfolder().is_absolute());
  }
  if (keephome) ::setenv("HOME", keephome->c_str(), 1);
  else ::unsetenv("HOME");
  if (keepxdg) ::setenv("XDG_DATA_HOME", keepxdg->c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
