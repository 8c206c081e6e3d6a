// The status bar's and the panel's texts in both languages.
#include <gtest/gtest.h>

#include <algorithm>

#include <QFontMetrics>

#include "core/version.h"
#include "presentation/gamefont.h"
#include "presentation/texts.h"

using namespace vardelo;

namespace {
QString at(const std::vector<PlacedText>& t, int x, int y) {
  auto it = std::find_if(t.begin(), t.end(), [&](const PlacedText& p) { return p.x == x && p.y == y; });
  return it == t.end() ? QString("<none>") : it->text;
}
}  // namespace

TEST(StatusTexts, BothLanguages) {
  Level l;
  l.levelname = "Start";
  l.boxplacecount = 3;
  l.holestofill = 2;
  GameState s;
  s.levelno = 4;
  s.boxesplaced = 1;
  s.holesfilled = 1;
  s.playername = "Anna";
  s.score = 17;
  s.moves = 12;
  s.pushes = 1;
  s.highscorename = "Bo";
  s.highscore = 40;
  struct Row {
    int x, y;
    const char *en, *fi;
  };
  const Row rows[] = {
      {8, 8, "Level: Start", "Kenttä: Start"},
      {300, 8, "Level: 4", "Kenttä: 4"},
      {8, 33, "Player: Anna", "Pelaaja: Anna"},
      {162, 33, "Score: 17", "Pisteet: 17"},
      {264, 33, "Moves: 12", "Siirrot: 12"},
      {365, 33, "Pushes: 1", "Työnnöt: 1"},
      {465, 33, "High Score: Bo / 40", "Ennätys: Bo / 40"},
      {385, 8, "Boxes left: 2 / 3", "Laatikoita: 2 / 3"},
      {540, 8, "Boxes to hole: 1 / 2", "Laatikoita reikään: 1 / 2"},
  };
  for (uint8_t language : {vardelo::languagebyte::english, vardelo::languagebyte::finnish}) {
    s.language = language;
    const auto t = statustexts(l, s);
    for (const Row& r : rows) EXPECT_EQ(at(t, r.x, r.y), QString::fromUtf8(language ? r.en : r.fi));
  }
}

TEST(StatusTexts, CustomAndBrowsedLevelsAndOvercountedPlaces) {
  Level l;
  l.boxplacecount = 1;
  GameState s;
  s.levelno = vardelo::kCustomLevel;
  EXPECT_EQ(at(statustexts(l, s), 300, 8), " CUSTOM");
  s.language = vardelo::languagebyte::finnish;
  EXPECT_EQ(at(statustexts(l, s), 300, 8), "   MUU");
  s.browsing = true;
  s.browselevel = 17;
  EXPECT_EQ(at(statustexts(l, s), 300, 8), QString::fromUtf8("Kenttä: 17"));
  s.boxesplaced = 2;  // more than the places: the line is left out
  EXPECT_EQ(at(statustexts(l, s), 385, 8), "<none>");
  EXPECT_EQ(s.boxesplaced, 2) << "the texts never change the counter";
}

TEST(PanelTexts, CaptionsAndPlaces) {
  struct Row {
    Button b;
    bool playing;
    const char* en;
    int enx;
    const char* fi;
    int fix;
  };
  const Row rows[] = {
      {Button::player, false, "Player", 25, "Pelaaja", 21}, {Button::newlevel, false, "Levels", 26, "Kentät", 22},
      {Button::newlevel, true, "STOP", 29, "STOP", 29},      {Button::about, false, "About", 25, "Info", 31},
      {Button::exitgame, false, "Exit game", 9, "Lopeta", 25}, {Button::undo, false, "Undo", 29, "Peruuta", 20},
      {Button::retry, false, "Retry", 27, "Uudelleen", 10}};
  for (const Row& r : rows) {
    PlacedText en = buttoncaption(r.b, true, r.playing), fi = buttoncaption(r.b, false, r.playing);
    EXPECT_EQ(en.text, QString::fromUtf8(r.en));
    EXPECT_EQ(en.x, r.enx);
    EXPECT_EQ(fi.text, QString::fromUtf8(r.fi));
    EXPECT_EQ(fi.x, r.fix);
    EXPECT_EQ(en.y, 7);
  }
  auto fi = checkboxcaptions(false);
  ASSERT_EQ(fi.size(), 3u);
  EXPECT_EQ(fi[0].text, "Ruudukko");
  EXPECT_EQ(fi[1].text, QString::fromUtf8("Äänet"));
  EXPECT_EQ(fi[2].y, 470);
  EXPECT_EQ(versionline(true), QString("Version ") + kVersion);
  EXPECT_EQ(versionline(false), QString("Versio ") + kVersion);
}

// The bottom line of the information page holds the licence and the version
// side by side, in both languages and for versions of many more commits.
TEST(AboutPage, LicenceAndVersionShareTheBottomLine) {
  const QFontMetrics m(gamefont(10, true));
  for (bool en : {true, false}) {
    SCOPED_TRACE(en ? "English" : "Finnish");
    const int licence = m.horizontalAdvance(licenceline(en));
    const int version = m.horizontalAdvance(versionline(en) + "999");
    EXPECT_LT(10 + licence + 12 + version, 594);
  }
}

// The key list of the information page fits between the logo's boxes and
// its face, its columns apart, in both languages.
TEST(KeyHelp, BothLanguagesFitTheirColumns) {
  const QFontMetrics m(gamefont(8.25, true));
  for (bool en : {true, false}) {
    SCOPED_TRACE(en ? "English" : "Finnish");
    const auto lines = keyhelp(en);
    ASSERT_EQ(lines.size(), 14u);
    int left = 1000, right = 0;
    for (const auto& l : lines) left = std::min(left, l.x), right = std::max(right, l.x);
    for (const auto& l : lines) {
      SCOPED_TRACE(l.text.toStdString());
      const int end = l.x + m.horizontalAdvance(l.text);
      EXPECT_LT(end, l.x == left ? right - 4 : 470);
      EXPECT_GE(l.x, 195);
    }
  }
}
