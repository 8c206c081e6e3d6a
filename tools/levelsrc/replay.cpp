#include "replay.h"

#include <cstdlib>
#include <system_error>

#include "core/game.h"
#include "core/highscores.h"
#include "core/recordingview.h"

namespace levelsrc {

Replay replay(const std::filesystem::path& levelfile, const std::string& keys) {
  Replay out;
  std::string pattern = (std::filesystem::temp_directory_path() / "levelsrc-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return out;
  const std::filesystem::path root(pattern);
  std::error_code ec;
  std::filesystem::create_directories(root / "levels" / "custom", ec);
  std::filesystem::copy_file(levelfile, root / "levels" / "custom" / "play.level", ec);
  if (!ec) {
    vardelo::RecordingView view;
    vardelo::ManualClock clock;
    vardelo::Game game(view, clock, root);
    view.attach(game);
    vardelo::createhighscores(game.files);
    game.runcompletion = false;
    game.state.playername = "levelsrc";
    game.state.levelno = 0;
    game.loadlevel("custom\\play");
    out.loaded = game.state.fieldshown && game.state.levelno == 0;
    view.deliverposted(game);
    for (char k : keys) {
      if (game.solved) break;
      const int code = k == '2' ? vardelo::key::digit2 : k == '4' ? vardelo::key::digit4
                     : k == '6' ? vardelo::key::digit6 : k == '8' ? vardelo::key::digit8
                                : vardelo::key::digit5;
      game.keypress(code);
      view.deliverposted(game);
    }
    out.solved = game.solved;
    out.moves = game.state.moves;
    out.pushes = game.state.pushes;
  }
  std::filesystem::remove_all(root, ec);
  return out;
}

}  // namespace levelsrc
