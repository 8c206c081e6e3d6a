#pragma once
// The texts the game window prints, in English and Finnish, with the places
// they are printed at.
#include <QString>
#include <vector>

#include "core/gameview.h"
#include "core/state.h"

namespace vardelo {

struct PlacedText {
  QString text;
  int x = 0, y = 0;
};

inline bool english(const GameState& s) { return s.language != languagebyte::finnish; }

// A button's caption and where it starts on the button face (y is 7 for all).
PlacedText buttoncaption(Button button, bool english, bool solutionplaying);
// The captions of the grid, sounds and language check boxes on the panel.
std::vector<PlacedText> checkboxcaptions(bool english);
// The status bar's lines for the level and the state of play.
std::vector<PlacedText> statustexts(const Level& level, const GameState& state);
// The keys of the game on the information page, in two columns.
std::vector<PlacedText> keyhelp(bool english);
// The lines of a notice over the field, its heading first.
std::vector<QString> noticelines(const Notice& notice, bool english);
// "Version 1.0.N" or "Versio 1.0.N".
QString versionline(bool english);
// The licence the game is given under, in one short line.
QString licenceline(bool english);

}  // namespace vardelo
