// What the special tiles do: water and holes take pushed boxes, exits end
// the level, and the use key presses buttons and travels by teleports.
#include "core/game.h"

namespace vardelo {
void Game::boxintowater(int i) {
  for (int j = 1; j <= level.watercount; ++j) {
    if (level.waterx[j] != level.boxx[i] || level.watery[j] != level.boxy[i] ||
        !level.wateropen[j])
      continue;
    level.boxstate[i] = boxstatus::sunk;
    playsound(Sound::boxsplash);
    paintsightmap(level.boxx[i], level.boxy[i], code::floor);
    view_.stamp(Stamp::sunkbox, level.boxx[i], level.boxy[i], 0);
    if (onboard(level.boxx[i], level.boxy[i]))
      state.cellstate[cellindex(level.boxx[i], level.boxy[i])] = visibility::drawn;
    level.wateropen[j] = false;
    state.undowater = true;
    state.undowaterno = static_cast<int16_t>(j);
  }
}

void Game::boxintohole(int i) {
  for (int j = 1; j <= level.holecount; ++j) {
    if (level.holex[j] != level.boxx[i] || level.holey[j] != level.boxy[i] ||
        !level.boxactive[i])
      continue;
    level.boxactive[i] = false;
    playsound(Sound::boxfall);
    paintsightmap(level.boxx[i], level.boxy[i], code::hole);
    state.undohole = true;
    state.undoholebox = static_cast<int16_t>(i);
    if (state.holesfilled < level.holestofill) ++state.holesfilled;
  }
}

void Game::encounters(bool pushed) {
  // Without an exit, the push that lands the last box needed ends the level
  // (a level with no place and no hole to fill has nothing to end on).
  if (level.exitcount == 0) {
    if (!pushed || level.boxplacecount + level.holestofill == 0 ||
        state.boxesplaced != level.boxplacecount ||
        state.holesfilled != level.holestofill)
      return;
    playsound(Sound::exitopen);
    solved = true;
    if (runcompletion) completion();
    return;
  }
  for (int j = 1; j <= level.exitcount; ++j) {
    if (level.exitx[j] != level.playerx || level.exity[j] != level.playery) continue;
    if (state.boxesplaced != level.boxplacecount || state.holesfilled != level.holestofill) {
      playsound(Sound::exitshut);
      continue;
    }
    playsound(level.exittype[j] == 1 ? Sound::exitopen : Sound::stairs);
    solved = true;
    if (!runcompletion) return;  // headless: stop at the moment of solving
    completion();
  }
}

void Game::use() {
  view_.setenabled(Button::undo, false);
  view_.drawpanel();
  const int px = level.playerx, py = level.playery;

  for (int j = 1; j <= level.wbuttoncount; ++j) {
    if (level.wbuttonx[j] != px || level.wbuttony[j] != py || level.wbuttondown[j]) continue;
    level.wbuttondown[j] = true;
    const int tx = level.wbuttontargetx[j], ty = level.wbuttontargety[j];
    for (int k = 1; k <= level.wallcount; ++k) {
      if (level.wallx[k] != tx || level.wally[k] != ty) continue;
      playsound(Sound::explosion);
      if (level.wbuttontimer[j] == kExplosionIdle) level.wbuttontimer[j] = 0;
      view_.setinterval(Timer::wallexplosion, 30);
      paintsightmap(tx, ty, code::floor);
      view_.stamp(Stamp::wbuttonpressed, level.wbuttonx[j], level.wbuttony[j], 0);
      if (!onboard(tx, ty)) continue;
      const int cell = cellindex(tx, ty);
      if (state.cellstate[cell] != visibility::drawn)
        state.cellshown[cell] = tile::explosionmark;
      else
        view_.stamp(Stamp::explosionmark, tx, ty, 0);
    }
  }

  for (int j = 1; j <= level.dbuttoncount; ++j) {
    if (level.dbuttonx[j] != px || level.dbuttony[j] != py || level.dbuttondown[j]) continue;
    level.dbuttondown[j] = true;
    const int tx = level.dbuttontargetx[j], ty = level.dbuttontargety[j];
    for (int k = 1; k <= level.doorcount; ++k) {
      if (level.doorx[k] != tx || level.doory[k] != ty) continue;
      playsound(Sound::doorbutton);
      level.doorclosed[k] = false;
      paintsightmap(tx, ty, code::floor);
      view_.stamp(Stamp::dbuttonpressed, level.dbuttonx[j], level.dbuttony[j], 0);
      if (!onboard(tx, ty)) continue;
      const int cell = cellindex(tx, ty);
      if (state.cellstate[cell] != visibility::drawn) {
        if (state.cellshown[cell] == tile::door1) state.cellshown[cell] = tile::door1open;
        else if (state.cellshown[cell] == tile::door2) state.cellshown[cell] = tile::door2open;
      } else {
        view_.stamp(Stamp::dooropen, tx, ty, level.doortype[k]);
      }
    }
  }

  for (int j = 1; j <= level.teleportcount; ++j) {
    if (level.teleportx[j] != px || level.teleporty[j] != py) continue;
    const int partner = j % 2 == 1 ? j + 1 : j - 1;
    // The last teleport of an odd count has no partner and does nothing.
    if (partner > level.teleportcount) break;
    playsound(Sound::teleport);
    level.playerx = level.teleportx[partner];
    level.playery = level.teleporty[partner];
    break;
  }
  state.playersprite = PlayerSprite::down;
}

void Game::wallexplosiontick() {
  view_.screen(1);
  bool running = false;
  for (int i = 1; i <= Level::maxwbuttons; ++i) {
    if (level.wbuttontimer[i] != kExplosionIdle) {
      ++level.wbuttontimer[i];
      if (level.wbuttontimer[i] == kExplosionEnd) level.wbuttontimer[i] = kExplosionIdle;
    }
    running = running || level.wbuttontimer[i] != kExplosionIdle;
  }
  if (!running) view_.setinterval(Timer::wallexplosion, 0);
}

}  // namespace vardelo
