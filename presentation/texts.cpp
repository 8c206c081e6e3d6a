#include "presentation/texts.h"

#include "core/version.h"

namespace vardelo {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
QString n(long v) { return QString::number(v); }
}  // namespace

PlacedText buttoncaption(Button button, bool en, bool solutionplaying) {
  switch (button) {
    case Button::player: return en ? PlacedText{"Player", 25, 7} : PlacedText{"Pelaaja", 21, 7};
    case Button::newlevel:
      if (solutionplaying) return {"STOP", 29, 7};
      return en ? PlacedText{"Levels", 26, 7} : PlacedText{"Kentät", 22, 7};
    case Button::about: return en ? PlacedText{"About", 25, 7} : PlacedText{"Info", 31, 7};
    case Button::exitgame: return en ? PlacedText{"Exit game", 9, 7} : PlacedText{"Lopeta", 25, 7};
    case Button::undo: return en ? PlacedText{"Undo", 29, 7} : PlacedText{"Peruuta", 20, 7};
    case Button::retry: return en ? PlacedText{"Retry", 27, 7} : PlacedText{"Uudelleen", 10, 7};
  }
  return {};
}

std::vector<PlacedText> checkboxcaptions(bool en) {
  return {{en ? "Grid" : "Ruudukko", 31, 430},
          {en ? "Sounds" : "Äänet", 31, 450},
          {"English/Suomi", 31, 470}};
}

std::vector<PlacedText> statustexts(const Level& l, const GameState& s) {
  const bool en = english(s);
  std::vector<PlacedText> t;
  const QString levelword = en ? "Level: " : "Kenttä: ";
  t.push_back({levelword + q(l.levelname), 8, 8});
  if (s.levelno != kCustomLevel)
    t.push_back({levelword + n(s.levelno), 300, 8});
  else if (s.browsing)
    t.push_back({levelword + n(s.browselevel), 300, 8});
  else
    t.push_back({en ? " CUSTOM" : "   MUU", 300, 8});
  // Every label ends in a blank before its value, in Finnish too.
  t.push_back({(en ? "Player: " : "Pelaaja: ") + q(s.playername), 8, 33});
  t.push_back({(en ? "Score: " : "Pisteet: ") + n(s.score), 162, 33});
  t.push_back({(en ? "Moves: " : "Siirrot: ") + n(s.moves), 264, 33});
  t.push_back({(en ? "Pushes: " : "Työnnöt: ") + n(s.pushes), 365, 33});
  t.push_back({(en ? "High Score: " : "Ennätys: ") + q(s.highscorename) + " / " + n(s.highscore), 465, 33});
  if (s.boxesplaced <= l.boxplacecount)
    t.push_back({(en ? "Boxes left: " : "Laatikoita: ") + n(l.boxplacecount - s.boxesplaced) + " / " +
                     n(l.boxplacecount),
                 385, 8});
  t.push_back({(en ? "Boxes to hole: " : "Laatikoita reikään: ") + n(l.holestofill - s.holesfilled) + " / " +
                   n(l.holestofill),
               540, 8});
  return t;
}

std::vector<PlacedText> keyhelp(bool en) {
  // Seven rows between the logo's words and the lines below it.
  constexpr int left = 196, right = 340, top = 322, step = 14;
  if (en)
    return {{"Arrows, 2 4 6 8: walk", left, top},          {"Enter, 5: use", right, top},
            {"Mouse click: walk there", left, top + step}, {"U: Undo    R: Retry", right, top + step},
            {"Backspace, Ctrl+Z: back", left, top + 2 * step}, {"Ctrl+Y: forward", right, top + 2 * step},
            {"Ctrl + - 0: zoom", left, top + 3 * step},    {"F11: full screen", right, top + 3 * step},
            {"H: hint, the next push", left, top + 4 * step}, {"P: pause    L: Levels", right, top + 4 * step},
            {"Pad: A use, B back", left, top + 5 * step},           {"Pad: Y forward, X hint", right, top + 5 * step},
            {"Start retry, Back Levels", left, top + 6 * step},     {"No exit: last box wins", right, top + 6 * step}};
  return {{"Nuolet, 2 4 6 8: kävele", left, top},           {"Enter, 5: käytä", right, top},
          {"Hiiren napsautus: kävele", left, top + step},   {"U: Peruuta  R: Uudelleen", right, top + step},
          {"Askelpalautin, Ctrl+Z: taakse", left, top + 2 * step}, {"Ctrl+Y: eteenpäin", right, top + 2 * step},
          {"Ctrl + - 0: suurennus", left, top + 3 * step},  {"F11: koko näyttö", right, top + 3 * step},
          {"H: vihje, seuraava työntö", left, top + 4 * step}, {"P: tauko    L: Kentät", right, top + 4 * step},
          {"Ohjain: A käytä, B taakse", left, top + 5 * step}, {"Ohjain: Y eteen, X vihje", right, top + 5 * step},
          {"Start alusta, Back kentät", left, top + 6 * step}, {"Ei ovea: vika laatikko", right, top + 6 * step}};
}

std::vector<QString> noticelines(const Notice& notice, bool en) {
  const QString goon = en ? "Press a key or click to go on." : "Jatka painamalla näppäintä tai napsauttamalla.";
  switch (notice.kind) {
    case Notice::Kind::solved: {
      std::vector<QString> lines{en ? "Level solved!" : "Kenttä ratkaistu!",
                                 (en ? "Moves: " : "Siirrot: ") + n(notice.moves) + (en ? "    Pushes: " : "    Työnnöt: ") +
                                     n(notice.pushes) + (en ? "    Score: " : "    Pisteet: ") + n(notice.score)};
      if (notice.record)
        lines.push_back(en ? "A new record!" : "Uusi ennätys!");
      else
        lines.push_back((en ? "The record: " : "Ennätys: ") + q(notice.holder) + " " + n(notice.best));
      lines.push_back(goon);
      return lines;
    }
    case Notice::Kind::paused:
      return {en ? "Paused" : "Tauko", en ? "The time stands while the field is hidden." : "Aika seisoo, kun kenttä on piilossa.",
              goon};
    case Notice::Kind::timeout:
      return {en ? "Time is up!" : "Aika loppui!", en ? "The level starts again." : "Kenttä alkaa alusta.", goon};
    case Notice::Kind::finished:
      return {en ? "All 120 levels completed!" : "Kaikki 120 kenttää läpäisty!",
              (en ? "Well done, " : "Hienoa, ") + q(notice.player) + "!",
              (en ? "All moves: " : "Kaikki siirrot: ") + n(notice.allmoves) +
                  (en ? "    All pushes: " : "    Kaikki työnnöt: ") + n(notice.allpushes),
              en ? "Any level can be played again from Levels." : "Kentät-valikosta voi pelata minkä tahansa kentän uudelleen.",
              goon};
  }
  return {};
}

QString versionline(bool en) { return (en ? "Version " : "Versio ") + QString(kVersion); }

QString licenceline(bool en) {
  return en ? QString("Free software under the ") + kLicenceLine
            : QString::fromUtf8("Vapaa ohjelmisto: GNU GPL, versio 3 tai myöhempi");
}

}  // namespace vardelo
