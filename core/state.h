#pragma once
// The one state record of the game: the level as loaded (`Level`) and the
// state of play (`GameState`). Every rule reads and changes these fields in
// place; there is no second copy of the board.
#include <array>
#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/sightmask.h"
#include "core/tilecodes.h"
#include "levelfile/leveldata.h"

namespace vardelo {

// Tables are used from index 1 to their count; index 0 is never an object.
template <typename T, int Capacity>
using Table = std::array<T, Capacity + 1>;

constexpr int16_t kParked = -board::cellsize;           // an empty slot lies off the board
constexpr int16_t kParkedPlaceX = -2 * board::cellsize;  // an empty box place

// Values of `boxstate`.
namespace boxstatus {
constexpr uint8_t loose = 0;   // on the floor, off the box places
constexpr uint8_t placed = 1;  // on a box place
constexpr uint8_t sunk = 2;    // sunk in water or dropped into a hole: part of the floor
}  // namespace boxstatus

// Values of `direction`: the digit keys of the number pad.
namespace stepdirection {
constexpr uint8_t down = 2, left = 4, right = 6, up = 8;
}  // namespace stepdirection

// Values of `wbuttontimer`: the frame of the wall's explosion, counted up
// from 0 by the explosion timer until the last, or idle.
constexpr uint8_t kExplosionIdle = 255;
constexpr uint8_t kExplosionEnd = 12;  // the frame count at which the explosion is over

// Values of `levelno` besides the numbered levels 1 to 120.
constexpr uint8_t kCustomLevel = 0;  // a custom level, or one played from the browser
constexpr uint8_t kTitleLevel = 200;  // the title, before the first level

// Values of `language`.
namespace languagebyte {
constexpr uint8_t english = 255, finnish = 0;
}  // namespace languagebyte

struct Level {
  // The tables hold what the level format allows.
  using Capacity = levelfile::Capacity;
  static constexpr int maxwalls = Capacity::walls, maxwater = Capacity::water,
                       maxboxes = Capacity::boxes, maxboxplaces = Capacity::boxplaces,
                       maxholes = Capacity::holes, maxdbuttons = Capacity::doorbuttons,
                       maxwbuttons = Capacity::wallbuttons, maxteleports = Capacity::teleports,
                       maxexits = Capacity::exits, maxtexts = Capacity::texts,
                       maxdoors = Capacity::doors;

  int16_t wallcount = 0;
  Table<uint8_t, maxwalls> walltype{};
  Table<int16_t, maxwalls> wallx{}, wally{};

  int16_t watercount = 0;
  Table<int16_t, maxwater> waterx{}, watery{};
  Table<bool, maxwater> wateropen{};

  int16_t boxcount = 0;
  Table<int16_t, maxboxes> boxx{}, boxy{};
  Table<uint8_t, maxboxes> boxstate{};  // boxstatus
  Table<bool, maxboxes> boxactive{};

  uint8_t boxplacecount = 0;
  Table<int16_t, maxboxplaces> boxplacex{}, boxplacey{};

  uint8_t holecount = 0;
  Table<int16_t, maxholes> holex{}, holey{};

  uint8_t dbuttoncount = 0;
  Table<int16_t, maxdbuttons> dbuttonx{}, dbuttony{}, dbuttontargetx{}, dbuttontargety{};
  Table<bool, maxdbuttons> dbuttondown{};

  uint8_t wbuttoncount = 0;
  Table<int16_t, maxwbuttons> wbuttonx{}, wbuttony{}, wbuttontargetx{}, wbuttontargety{};
  Table<bool, maxwbuttons> wbuttondown{};
  Table<uint8_t, maxwbuttons> wbuttontimer{};  // an explosion frame or kExplosionIdle

  int16_t teleportcount = 0;
  Table<int16_t, maxteleports> teleportx{}, teleporty{};

  uint8_t exitcount = 0;
  Table<uint8_t, maxexits> exittype{};
  Table<int16_t, maxexits> exitx{}, exity{};

  uint8_t textcount = 0;
  Table<uint8_t, maxtexts> textsize{};
  Table<std::string, maxtexts> textcolor{}, textcaption{};
  Table<int16_t, maxtexts> textx{}, texty{};

  uint8_t doorcount = 0;
  Table<uint8_t, maxdoors> doortype{};
  Table<int16_t, maxdoors> doorx{}, doory{};
  Table<bool, maxdoors> doorclosed{};

  int16_t playerx = kParked, playery = kParked;

  std::string levelname;
  bool sightmode = false;
  bool timelimiton = false;
  float timelimitsecs = 0;
  uint8_t holestofill = 0;
};

// The pictures the piece can show; the window maps them to its sprites.
enum class PlayerSprite : uint8_t { down, left, right, up, water };

constexpr int kCells = board::cells + 1;  // the cells and one spare entry

struct GameState {
  uint8_t levelno = kTitleLevel;  // 1 to 120, kCustomLevel or kTitleLevel
  int32_t moves = 0;
  int32_t pushes = 0;
  int32_t score = 0;
  uint8_t boxesplaced = 0;
  uint8_t holesfilled = 0;
  std::string timetext = "0";
  int32_t highscore = 0;  // every score a level can reach
  std::string highscorename;
  std::string playername;
  uint8_t language = languagebyte::english;

  SightMask sightmap;
  std::array<uint8_t, kCells> cellstate{};
  std::array<uint8_t, kCells> cellshown{};

  uint8_t levelsdone = 0;
  int64_t allmoves = 0, allpushes = 0;  // running totals of a player
  std::string moverecord;
  bool fieldshown = false;
  float clockstart = 0;  // seconds on the game clock; 0 not started
  bool solutionplaying = false;
  bool browsing = false;
  uint8_t browselevel = 0;
  bool aboutshown = false;
  uint8_t soundon = 1;

  // Solution playback.
  int32_t playbacklength = 0;
  int32_t playbackpos = 0;  // 1-based; 32 bits like the length it runs to
  std::string levelarg;  // the name the current level was loaded by

  // The move logic.
  uint8_t direction = stepdirection::down;
  bool canmovedown = true, canmoveleft = true, canmoveright = true, canmoveup = true;
  bool moved = false;
  bool atwater = false;
  int16_t lastx = 0, lasty = 0;
  Table<bool, Level::maxboxes> boxfreeleft{}, boxfreeright{}, boxfreedown{}, boxfreeup{};
  PlayerSprite playersprite = PlayerSprite::down;
  PlayerSprite playerprevsprite = PlayerSprite::down;

  // The undo record of the last taken step.
  bool undobox = false;
  int16_t undoboxno = 0;
  int16_t undoboxx = 0, undoboxy = 0;
  uint8_t undoboxstate = 0;
  bool undohole = false;
  int16_t undoholebox = 0;
  bool undowater = false;
  int16_t undowaterno = 0;

  // Animation frames of the clock.
  uint8_t watersprite = 0;
  uint8_t teleportsprite = 0;
  uint8_t boxplacesprite = 0;
  bool boxplacerising = true;
  int minutesleft = 0, secondsleft = 0;
};

}  // namespace vardelo
