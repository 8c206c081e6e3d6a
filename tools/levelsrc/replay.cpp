#include "replay.h"

#include <system_error>
#include <vector>

#include "core/headlessgame.h"
#include "core/tilecodes.h"
#include "levelfile/levelreader.h"
#include "levelfile/levelwriter.h"

namespace levelsrc {

namespace {

int cellat(int x, int y) { return x / 20 + 30 * (y / 20); }

}  // namespace

Replay replay(const std::filesystem::path& levelfile, const std::string& keys) {
  Replay out;
  vardelo::HeadlessGame headless("levelsrc");
  std::error_code ec;
  if (!headless.addcustom(levelfile, "play", ec)) return out;
  headless.game().state.playername = "levelsrc";
  out.loaded = headless.loadcustom("play");
  const auto& game = headless.game();
  const auto& level = game.level;
  auto boxcells = [&] {
    std::vector<int> cells;
    for (int i = 1; i <= level.boxcount; ++i) cells.push_back(cellat(level.boxx[i], level.boxy[i]));
    return cells;
  };
  auto note = [&](const std::vector<int>& boxes) {
    out.entered.insert(cellat(level.playerx, level.playery));
    out.entered.insert(boxes.begin(), boxes.end());
  };
  std::vector<int> before = boxcells();
  std::vector<bool> moved(before.size(), false);
  note(before);
  int lastbox = -1;
  char lastkey = 0;
  for (char k : keys) {
    if (game.solved) break;
    headless.playsolution(std::string(1, k));
    const std::vector<int> after = boxcells();
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) {
        moved[i] = true;
        out.continued += static_cast<int>(i) == lastbox && k == lastkey;
        lastbox = static_cast<int>(i), lastkey = k;
      }
    note(after);
    before = after;
  }
  for (bool m : moved) out.unmoved += !m;
  out.solved = game.solved;
  out.moves = game.state.moves;
  out.pushes = game.state.pushes;
  return out;
}

std::set<int> hiddenatstart(const std::filesystem::path& levelfile) {
  std::set<int> out;
  levelfile::FileError error;
  auto data = levelfile::readlevel(levelfile, levelfile::TargetUnits::Cells, error);
  if (!data) return out;
  data->sightmode = true;
  vardelo::HeadlessGame headless("levelsrc");
  const auto dark = headless.folder() / "dark.level";
  std::string why;
  std::error_code ec;
  if (!levelfile::writelevel(dark, *data, {}, why) || !headless.addcustom(dark, "dark", ec)) return out;
  headless.game().state.playername = "levelsrc";
  if (!headless.loadcustom("dark")) return out;
  const auto& state = headless.game().state;
  for (int c = 0; c < static_cast<int>(state.cellstate.size()); ++c)
    if (state.cellstate[c] == vardelo::visibility::unseen) out.insert(c);
  return out;
}

}  // namespace levelsrc
