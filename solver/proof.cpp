#include "solver/proof.h"

#include <memory>
#include <system_error>

#include "core/game.h"
#include "core/recordingview.h"
#include "core/scratchfolder.h"

namespace solver {
namespace {

int keycode(char c) {
  switch (c) {
    case '2': return vardelo::key::digit2;
    case '4': return vardelo::key::digit4;
    case '5': return vardelo::key::digit5;
    case '6': return vardelo::key::digit6;
    case '8': return vardelo::key::digit8;
    default: return 0;
  }
}

}  // namespace

Proof replay(const std::filesystem::path& level, const std::string& keys) {
  Proof proof;
  for (char c : keys)
    if (keycode(c) == 0) {
      proof.error = std::string("not a key of a solution: '") + c + "'";
      return proof;
    }
  vardelo::ScratchFolder scratch("vardelo-proof");
  if (scratch.path().empty()) {
    proof.error = "cannot make a scratch folder";
    return proof;
  }
  // The copy gets a fixed name, so nothing of the caller's file name ever
  // becomes part of a path.
  std::error_code ec;
  const auto custom = scratch.path() / "levels" / "custom";
  std::filesystem::create_directories(custom, ec);
  if (!ec) std::filesystem::copy_file(level, custom / "proof.level", ec);
  if (ec) {
    proof.error = level.string() + ": cannot be copied: " + ec.message();
    return proof;
  }

  vardelo::RecordingView view;
  vardelo::ManualClock clock;
  // The game holds the per-pixel sight grid: too big for the stack.
  auto game = std::make_unique<vardelo::Game>(view, clock, scratch.path());
  view.attach(*game);
  game->runcompletion = false;
  game->state.levelno = 0;
  game->loadlevel("custom\\proof");
  if (game->state.levelno != 0 || !game->state.fieldshown) {
    proof.error = level.string() + ": the game cannot load it";
    return proof;
  }
  view.deliverposted(*game);
  for (char c : keys) {
    game->keypress(keycode(c));
    view.deliverposted(*game);
  }
  proof.solved = game->solved;
  proof.moves = game->state.moves;
  proof.pushes = game->state.pushes;
  return proof;
}

}  // namespace solver
