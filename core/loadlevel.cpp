// The life cycle of the board: `reset` empties it, `loadlevel` fills it.
#include <cmath>
#include <cstdlib>

#include "core/game.h"
#include "core/highscores.h"
#include "levelfile/levelreader.h"

namespace vardelo {
namespace {

// The whole-number part of a level name read as a number ("12" -> 12).
uint8_t numberof(const std::string& name) {
  return static_cast<uint8_t>(std::strtol(name.c_str(), nullptr, 10));
}

}  // namespace

void Game::reset() {
  level.levelname.clear();
  view_.clearstatic();
  state.score = 0;
  level.sightmode = false;
  state.cellstate.fill(visibility::unseen);
  state.cellshown.fill(tile::none);
  state.sightmap.fill(0, 0, board::width, board::height, code::empty);
  level.timelimiton = false;
  // A character, not the literal "0": GCC 12 warns wrongly of overlapping
  // copies (-Wrestrict) for a short literal assigned here.
  state.timetext.assign(1, '0');
  level.timelimitsecs = 0;
  state.clockstart = 0;
  state.holesfilled = 0;
  level.holestofill = 0;
  state.moves = 0;
  state.pushes = 0;
  view_.setenabled(Button::undo, false);

  level.wallcount = 0;
  for (int i = 1; i <= Level::maxwalls; ++i)
    level.walltype[i] = 0, level.wallx[i] = kParked, level.wally[i] = kParked;
  level.watercount = 0;
  for (int i = 1; i <= Level::maxwater; ++i)
    level.wateropen[i] = true, level.waterx[i] = kParked, level.watery[i] = kParked;
  level.playerx = kParked, level.playery = kParked;
  state.playersprite = PlayerSprite::down;
  state.canmovedown = state.canmoveleft = state.canmoveright = state.canmoveup = true;
  // Every box slot is emptied, not only the first hundred, so that no slot
  // keeps a box of the level before.
  level.boxcount = 0;
  for (int i = 1; i <= Level::maxboxes; ++i)
    level.boxstate[i] = boxstatus::loose, level.boxx[i] = kParked, level.boxy[i] = kParked,
    level.boxactive[i] = false;
  // Boxes may be pushed until an evaluation finds them blocked: the flags
  // are true between key presses, from the first one of a level on.
  state.boxfreeleft.fill(true);
  state.boxfreeright.fill(true);
  state.boxfreedown.fill(true);
  state.boxfreeup.fill(true);
  level.boxplacecount = 0;
  for (int i = 1; i <= Level::maxboxplaces; ++i)
    level.boxplacex[i] = kParkedPlaceX, level.boxplacey[i] = kParked;
  level.holecount = 0;
  for (int i = 1; i <= Level::maxholes; ++i) level.holex[i] = kParked, level.holey[i] = kParked;
  level.dbuttoncount = 0;
  for (int i = 1; i <= Level::maxdbuttons; ++i) {
    level.dbuttondown[i] = false;
    level.dbuttonx[i] = level.dbuttony[i] = kParked;
    level.dbuttontargetx[i] = level.dbuttontargety[i] = kParked;
  }
  level.wbuttoncount = 0;
  for (int i = 0; i <= Level::maxwbuttons; ++i) {
    level.wbuttondown[i] = false;
    level.wbuttonx[i] = level.wbuttony[i] = kParked;
    level.wbuttontargetx[i] = level.wbuttontargety[i] = kParked;
    level.wbuttontimer[i] = kExplosionIdle;
  }
  level.teleportcount = 0;
  for (int i = 1; i <= Level::maxteleports; ++i)
    level.teleportx[i] = kParked, level.teleporty[i] = kParked;
  level.exitcount = 0;
  for (int i = 1; i <= Level::maxexits; ++i)
    level.exittype[i] = 0, level.exitx[i] = kParked, level.exity[i] = kParked;
  level.textcount = 0;
  for (int i = 1; i <= Level::maxtexts; ++i) {
    level.textsize[i] = 0;
    level.textcaption[i].clear();
    level.textx[i] = level.texty[i] = kParked;
  }
  level.doorcount = 0;
  for (int i = 1; i <= Level::maxdoors; ++i)
    level.doorclosed[i] = true, level.doorx[i] = kParked, level.doory[i] = kParked;
}

bool Game::readlevelfile(const std::string& name, levelfile::TextLines& lines) {
  auto path = files.levelfile(name);
  if (path.empty()) return false;
  levelfile::FileError error;
  auto loaded = levelfile::TextLines::load(path, error);
  if (!loaded) {
    // A level that is not there is the end of the numbered ones, not a fault.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) logline(error.text());
    return false;
  }
  lines = std::move(*loaded);
  if (state.levelno != kCustomLevel) state.levelno = numberof(name);
  auto data = levelfile::parselevel(lines, levelfile::TargetUnits::Pixels, path.string(), error);
  if (!data) {
    logline(error.text());
    return false;
  }

  level.levelname = data->levelname;
  level.sightmode = data->sightmode;
  level.timelimiton = data->timelimiton;
  level.timelimitsecs = data->timelimitsecs;
  level.wallcount = static_cast<int16_t>(data->walls.size());
  for (int i = 1; i <= level.wallcount; ++i) {
    const auto& w = data->walls[i - 1];
    level.walltype[i] = w.style, level.wallx[i] = w.pos.x, level.wally[i] = w.pos.y;
  }
  level.watercount = static_cast<int16_t>(data->water.size());
  for (int i = 1; i <= level.watercount; ++i)
    level.waterx[i] = data->water[i - 1].x, level.watery[i] = data->water[i - 1].y;
  level.playerx = data->player.x, level.playery = data->player.y;
  level.boxcount = static_cast<int16_t>(data->boxes.size());
  for (int i = 1; i <= level.boxcount; ++i) {
    level.boxx[i] = data->boxes[i - 1].x, level.boxy[i] = data->boxes[i - 1].y;
    level.boxactive[i] = true;
  }
  level.boxplacecount = static_cast<uint8_t>(data->boxplaces.size());
  for (int i = 1; i <= level.boxplacecount; ++i)
    level.boxplacex[i] = data->boxplaces[i - 1].x, level.boxplacey[i] = data->boxplaces[i - 1].y;
  level.holecount = static_cast<uint8_t>(data->holes.size());
  for (int i = 1; i <= level.holecount; ++i)
    level.holex[i] = data->holes[i - 1].x, level.holey[i] = data->holes[i - 1].y;
  level.dbuttoncount = static_cast<uint8_t>(data->doorbuttons.size());
  for (int i = 1; i <= level.dbuttoncount; ++i) {
    const auto& b = data->doorbuttons[i - 1];
    level.dbuttonx[i] = b.pos.x, level.dbuttony[i] = b.pos.y;
    level.dbuttontargetx[i] = b.target.x, level.dbuttontargety[i] = b.target.y;
  }
  level.wbuttoncount = static_cast<uint8_t>(data->wallbuttons.size());
  for (int i = 1; i <= level.wbuttoncount; ++i) {
    const auto& b = data->wallbuttons[i - 1];
    level.wbuttonx[i] = b.pos.x, level.wbuttony[i] = b.pos.y;
    level.wbuttontargetx[i] = b.target.x, level.wbuttontargety[i] = b.target.y;
  }
  level.teleportcount = static_cast<int16_t>(data->teleports.size());
  for (int i = 1; i <= level.teleportcount; ++i)
    level.teleportx[i] = data->teleports[i - 1].x, level.teleporty[i] = data->teleports[i - 1].y;
  level.exitcount = static_cast<uint8_t>(data->exits.size());
  for (int i = 1; i <= level.exitcount; ++i) {
    const auto& e = data->exits[i - 1];
    level.exittype[i] = e.style, level.exitx[i] = e.pos.x, level.exity[i] = e.pos.y;
  }
  level.textcount = static_cast<uint8_t>(data->texts.size());
  for (int i = 1; i <= level.textcount; ++i) {
    const auto& t = data->texts[i - 1];
    level.textsize[i] = t.size, level.textcolor[i] = t.color, level.textcaption[i] = t.caption;
    level.textx[i] = t.pos.x, level.texty[i] = t.pos.y;
  }
  level.doorcount = static_cast<uint8_t>(data->doors.size());
  for (int i = 1; i <= level.doorcount; ++i) {
    const auto& d = data->doors[i - 1];
    level.doortype[i] = d.style, level.doorx[i] = d.pos.x, level.doory[i] = d.pos.y;
  }
  level.holestofill = data->holestofill;
  return true;
}

// Cells that lie outside the walls, seen from the board's edge, are never
// drawn. Only walls and closed doors stop the scan.
void Game::markoutside() {
  auto iswall = [&](int x, int y) { return state.sightmap.at(x, y) == code::wall; };
  auto centre = [](int n) { return n * board::cellsize + board::cellsize / 2; };
  auto mark = [&](int col, int row) {
    state.cellstate[col + board::columns * row] = visibility::outside;
  };
  for (int col = 0; col < board::columns; ++col) {
    const int x = centre(col);
    for (int row = 0; row < board::rows && !iswall(x, centre(row)); ++row) mark(col, row);
    for (int row = board::rows - 1; row >= 0 && !iswall(x, centre(row)); --row) mark(col, row);
  }
  for (int row = 0; row < board::rows; ++row) {
    const int y = centre(row);
    for (int col = 0; col < board::columns && !iswall(centre(col), y); ++col) mark(col, row);
    for (int col = board::columns - 1; col >= 0 && !iswall(centre(col), y); --col) mark(col, row);
  }
}

void Game::loadlevel(const std::string& first) {
  std::string name = first;
  for (;;) {
    state.fieldshown = true;
    view_.setenabled(Button::retry, true);
    view_.setenabled(Button::undo, false);
    reset();
    loadedname = name;
    levelfile::TextLines lines;
    if (readlevelfile(name, lines) && readhighscore(lines)) break;
    // The level could not be loaded: the board stays as the emptying left
    // it, and the next numbered level is tried, up to the end of the game.
    reset();
    ++state.levelno;
    if (state.levelno == kLastLevel + 1) {
      // The end of the game: the title shows, and nothing on it starts a
      // level but the player chooser and the level browser.
      state.fieldshown = false;
      view_.setenabled(Button::retry, false);
      view_.setenabled(Button::undo, false);
      snapshots_.start(level, state);
      return;
    }
    name = std::to_string(state.levelno);
  }

  for (int i = 1; i <= level.wallcount; ++i) paintsightmap(level.wallx[i], level.wally[i], code::wall);
  for (int i = 1; i <= level.watercount; ++i)
    paintsightmap(level.waterx[i], level.watery[i], code::water);
  for (int i = 1; i <= level.doorcount; ++i) paintsightmap(level.doorx[i], level.doory[i], code::wall);
  for (int i = 1; i <= level.boxcount; ++i) paintsightmap(level.boxx[i], level.boxy[i], code::box);
  for (int i = 1; i <= level.exitcount; ++i) paintsightmap(level.exitx[i], level.exity[i], code::exit);
  for (int i = 1; i <= level.holecount; ++i) paintsightmap(level.holex[i], level.holey[i], code::hole);
  for (int i = 1; i <= level.teleportcount; ++i)
    paintsightmap(level.teleportx[i], level.teleporty[i], code::teleport);

  // Without line of sight every cell is made visible below, whatever the
  // rays would reach, so they need not be cast.
  if (level.sightmode) sight();
  if (level.sightmode)
    std::fill(state.cellshown.begin(), state.cellshown.begin() + board::cells, tile::floor);
  else
    std::fill(state.cellstate.begin(), state.cellstate.begin() + board::cells, visibility::pending);
  markoutside();
  for (int i = 0; i < board::cells; ++i)
    if (state.cellstate[i] != visibility::outside) state.cellshown[i] = tile::floor;
  if (onboard(level.playerx, level.playery))
    state.cellstate[cellindex(level.playerx, level.playery)] = visibility::pending;

  auto show = [&](int x, int y, uint8_t value) {
    if (onboard(x, y)) state.cellshown[cellindex(x, y)] = value;
  };
  auto styled = [](uint8_t style, uint8_t one, uint8_t two) -> int {
    return style == 1 ? one : style == 2 ? two : -1;
  };
  for (int i = 1; i <= level.wallcount; ++i)
    if (int v = styled(level.walltype[i], tile::wall1, tile::wall2); v >= 0)
      show(level.wallx[i], level.wally[i], v);
  for (int i = 1; i <= level.dbuttoncount; ++i)
    show(level.dbuttonx[i], level.dbuttony[i], tile::doorbutton);
  for (int i = 1; i <= level.wbuttoncount; ++i)
    show(level.wbuttonx[i], level.wbuttony[i], tile::wallbutton);
  for (int i = 1; i <= level.exitcount; ++i)
    if (int v = styled(level.exittype[i], tile::exit1, tile::exit2); v >= 0)
      show(level.exitx[i], level.exity[i], v);
  for (int i = 1; i <= level.doorcount; ++i)
    if (int v = styled(level.doortype[i], tile::door1, tile::door2); v >= 0)
      show(level.doorx[i], level.doory[i], v);
  for (int i = 1; i <= level.holecount; ++i) show(level.holex[i], level.holey[i], tile::hole);

  recount();
  view_.drawstatusbar();
  view_.screen(0);
  if (postuse_) view_.postkey(key::digit5);
  view_.drawtexts();
  snapshots_.start(level, state);
}

// A custom level's record is the last two lines of its file (the lines read
// for the level); a numbered level's is its pair in "data.dat".
bool Game::readhighscore(const levelfile::TextLines& lines) {
  if (state.levelno == kCustomLevel && !state.browsing) {
    levelfile::FileError error;
    auto record = levelfile::parsehighscorerecord(lines, files.levelfile(loadedname).string(), error);
    if (!record) {
      logline(error.text());
      return false;
    }
    state.highscorename = record->holder;
    state.highscore = record->score;
    return true;
  }
  if (!recordskept) {
    state.highscorename = "-------";
    state.highscore = 0;
    return true;
  }
  const int n = state.levelno != kCustomLevel ? state.levelno : state.browselevel;
  levelfile::FileError error;
  auto record = readrecord(files, n, &error);
  if (!record) {
    if (!error.file.empty()) logline(error.text());
    return false;
  }
  state.highscorename = record->holder;
  state.highscore = record->score;
  return true;
}

bool tilehaspicture(uint8_t code) {
  switch (code) {
    case tile::floor: case tile::wall1: case tile::wall2: case tile::explosionmark:
    case tile::door1: case tile::door1open: case tile::door2: case tile::door2open:
    case tile::doorbutton: case tile::wallbutton: case tile::exit1: case tile::exit2:
    case tile::hole:
      return true;
    default:
      return false;
  }
}

}  // namespace vardelo
