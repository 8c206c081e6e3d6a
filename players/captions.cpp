#include "players/captions.h"

namespace vardelo {

const ChooserTexts& choosertexts(bool english) {
  static const ChooserTexts en{"Choose player", "New player", "Delete player", "Ok",
                               "Player name?", " players", " player", "Choose a player in the list first.",
                               "Leave the game?", "Levels completed: ", "All moves: ",
                               "All pushes: ", "At most 12 characters",
                               "Delete %1, the player now playing? The game then waits for a player to be chosen.",
                               "There is already a player called %1. Choose that player from the list, "
                               "or give the new player another name.",
                               "The new player could not be saved: %1"};
  static const ChooserTexts fi{"Valitse pelaaja", "Uusi pelaaja", "Tuhoa pelaaja", "Ok",
                               "Pelaajan nimi?", " pelaajaa", " pelaaja", "Valitse ensin pelaaja luettelosta.",
                               "Lopetetaanko peli?", "Kenttiä läpi: ", "Siirrot yht.: ",
                               "Työnnöt yht.: ", "Enintään 12 merkkiä",
                               "Tuhotaanko %1, joka pelaa nyt? Peli odottaa sitten, että pelaaja valitaan.",
                               "Pelaaja %1 on jo olemassa. Valitse se listasta tai anna uudelle "
                               "pelaajalle toinen nimi.",
                               "Uutta pelaajaa ei voitu tallentaa: %1"};
  return english ? en : fi;
}

const BrowserTexts& browsertexts(bool english) {
  static const BrowserTexts en{"Levels", "Custom levels", "Solution speed", "Load level",
                               "Load solution", "Back", "Author/name: ", "Player: ",
                               "High score: ", " levels", 12};
  // "Tekjiä/nimi: " is the window's own spelling and stays as it is.
  static const BrowserTexts fi{"Kentät", "Muut kentät", "Ratkaisun nopeus", "Lataa kenttä",
                               "Lataa ratkaisu", "Takaisin", "Tekjiä/nimi: ", "Pelaaja: ",
                               "Parhaat pisteet: ", " kenttää", 10};
  return english ? en : fi;
}

CaptionPlace loadlevelcaption(bool english) { return english ? CaptionPlace{30, 7} : CaptionPlace{19, 7}; }
CaptionPlace loadsolutioncaption(bool english) { return english ? CaptionPlace{18, 7} : CaptionPlace{13, 7}; }
CaptionPlace backcaption(bool english) { return english ? CaptionPlace{50, 7} : CaptionPlace{35, 7}; }

}  // namespace vardelo
