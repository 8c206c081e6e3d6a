#pragma once
// What never changes while a level is played, in the solver's cells: the
// codes that loading paints into the sight grid, the special tiles, and what
// the search derives from them (cells a box can never enter, dead cells,
// push distances to the box places and holes).
#include <optional>
#include <string>
#include <vector>

#include "levelfile/leveldata.h"
#include "solver/goalroom.h"
#include "solver/position.h"
#include "solver/rows.h"

namespace solver {

constexpr uint16_t kFar = 0xFFFF;

struct Board {
  // The code each cell's centre has after loading, first without the boxes,
  // then as loading leaves it with the boxes painted in their place.
  std::array<uint8_t, kCells> base{};
  std::array<uint8_t, kCells> initial{};
  // A quirk cell holds objects of two kinds (a box on an exit, water under a
  // wall...): its code is kept in the position, since later paints depend on
  // what was there. -1 for every other cell, whose code follows from the rest.
  std::array<int8_t, kCells> quirk{};
  std::vector<int> quirkcells;

  std::array<int16_t, kCells> water{};  // water index, -1 none
  std::vector<int> watercells;
  std::array<uint8_t, kCells> places{};  // box places on the cell
  std::vector<int> placecells;           // distinct cells with a place
  std::array<bool, kCells> hole{}, exit{};
  // No exit, but a place or a hole to fill: the push that meets the goal
  // ends the level.
  bool noexit = false;
  std::array<int16_t, kCells> teleportto{};  // where a use here leads, -1 none

  // Buttons: bit j < doorbuttons is door button j + 1, the rest wall buttons.
  int doorbuttons = 0, wallbuttons = 0;
  std::array<uint64_t, kCells> buttonsat{};  // the buttons lying on the cell
  std::array<uint64_t, kCells> openedby{};   // buttons that open or blow up the cell
  std::vector<std::vector<int>> zeroes;      // per button: a cell per door or wall it clears

  uint8_t placecount = 0;   // box places, as the level counts them
  uint8_t holestofill = 0;
  Position start;           // as loaded, before the use that loading posts

  // Derived for the search. A box can never enter `blocksbox`, the player
  // never stand on `blocksplayer`, a box vanishes on `absorbs`; these hold
  // for good whatever is pushed, pressed or filled.
  std::array<bool, kCells> blocksbox{}, blocksplayer{}, absorbs{};
  // No push sequence can bring a box from the cell to a box place or a hole,
  // even with every removable wall gone and every water cell filled.
  std::array<bool, kCells> dead{};
  std::vector<std::vector<uint16_t>> placedist;  // per place cell: pushes from each cell
  std::vector<uint16_t> holedist;                // pushes to the nearest hole
  // The counting bounds hold: no place lies where a box vanishes or sinks.
  bool plain = true;
  // Nothing but the boxes ever changes (no water, holes, buttons, teleports
  // or mixed cells) and there is one box for each place: the rules that
  // reason about the order of pushes hold.
  bool still = false;
  std::vector<int> inside;  // the cells the player could ever stand on
  // The same less `blocksplayer`, as rows of bits, and the first and the
  // last row of `inside`.
  Rows floor;
  int floortop = 0, floorbottom = H - 1;
  // As rows of bits: the cells that are not `blocksplayer`, the cells of
  // `boxable` and the cells with a box place.
  Rows notwall, boxablerows, placerows;
  // The cells a box can ever stand on: those it starts on and those a push
  // can bring it to, with every removable wall gone.
  std::array<bool, kCells> boxable{};
  std::vector<int> boxcells;
  // On a still board, the cells the player can stand on and no box ever
  // can fall into fixed zones that are always walkable as a whole. A walk
  // that enters a zone reaches at once its edge cells (beside a cell a box
  // may stand on, or beside an exit) and its least cell.
  std::array<int16_t, kCells> zone{};  // -1 for none
  std::vector<std::vector<int>> zoneedge;
  std::vector<int> zoneleast;
  // On a still board, an order to fill the places in: taken back from the
  // level solved, the box nearest the player that can be pulled off its
  // place leaves first and so is filled last. Places whose box could not be
  // taken back come first.
  std::vector<int> fillorder;
  // On a still board, the macro moves' ground: the tunnel cells, by the
  // bits of tunnels.h, and the goal rooms with the room each entrance
  // cell leads into (-1 for none).
  std::array<uint8_t, kCells> tunnel{};
  std::vector<GoalRoom> rooms;
  std::array<int8_t, kCells> roomat{};
};

// Pushes needed to bring a box from each cell to one of `targets`, on the
// board with everything removable removed, every water cell filled and the
// cells of `walls` (if given) walled up.
std::vector<uint16_t> pushdistances(const Board& b, const std::vector<int>& targets,
                                    const Bits<kWords>* walls = nullptr);

// Steps the player needs from its start to each cell, on the board without
// boxes; -1 where it never walks.
std::vector<int> walkfromstart(const Board& b);

// Builds the board of a level read with targets in pixels. Nothing when the
// level lies outside what the solver models; `why` then says what.
std::optional<Board> makeboard(const levelfile::LevelData& level, std::string& why);

}  // namespace solver
