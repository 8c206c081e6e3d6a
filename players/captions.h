#pragma once
// The texts of the player chooser and the level browser in English and
// Finnish. `english` is the game's language byte read as "not Finnish".
#include <QString>

namespace vardelo {

struct ChooserTexts {
  QString choose, newplayer, deleteplayer, ok;
  QString prompt;        // the name field's prompt
  QString players;       // after the count
  QString oneplayer;     // after a count of 1
  QString noneselected;  // Choose player with no player selected
  QString leavegame;     // closing the chooser while no one plays
  QString levelsdone, allmoves, allpushes;  // before the numbers
  QString toolong;       // in place of the prompt while the name is too long
  QString deletecurrent; // the question before the playing player is deleted
  QString nametaken;     // a new player's name that an existing player has
  QString notcreated;    // a new player's file that could not be written, and why
};
const ChooserTexts& choosertexts(bool english);

struct BrowserTexts {
  QString levels, customlevels, speed;
  QString loadlevel, loadsolution, back;
  QString author, holder, record;  // before the values
  QString count;                   // after the number of custom levels
  double speedpoints;              // the speed caption's size
};
const BrowserTexts& browsertexts(bool english);

// Where a browser button's caption starts on its face.
struct CaptionPlace {
  int x, y;
};
CaptionPlace loadlevelcaption(bool english);
CaptionPlace loadsolutioncaption(bool english);
CaptionPlace backcaption(bool english);

}  // namespace vardelo
