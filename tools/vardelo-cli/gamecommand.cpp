// vardelo-cli game and folders: the game's own folders, found as the game
// finds them (core/folderchoice.h). `game` plays as a player does in the
// game, so a solved level keeps its record, its best solution and the
// player's progress in the written folder.
#include <iostream>

#include "commands.h"
#include "core/folderchoice.h"
#include "core/headlessgame.h"
#include "core/highscores.h"
#include "core/playerfile.h"
#include "levelfile/levelreader.h"

namespace cli {
namespace {

vardelo::DataFolder gamefolders() {
  return vardelo::choosefolders(vardelo::runningprogramfolder(), vardelo::xdguserfolder());
}

// The game records the steps of the arrow keys only (the best solution is
// made of them), so the digit steps are played as the arrow keys.
std::string asarrows(std::string keys) {
  for (char& c : keys) {
    switch (c) {
      case '2': c = 'd'; break;
      case '4': c = 'l'; break;
      case '6': c = 'r'; break;
      case '8': c = 'u'; break;
      default: break;
    }
  }
  return keys;
}

int gameusage(const std::string& why) {
  std::cerr << "usage: vardelo-cli game PLAYER KEYS [CUSTOMLEVEL]";
  if (!why.empty()) std::cerr << " (" << why << ")";
  std::cerr << "\n";
  return 2;
}

}  // namespace

int folderscommand(const Args& args) {
  if (!args.empty()) {
    std::cerr << "usage: vardelo-cli folders\n";
    return 2;
  }
  const vardelo::DataFolder files = gamefolders();
  std::cout << "shipped: " << files.shippedroot().string() << "\n"
            << "written: " << files.root.string() << "\n"
            << "custom: " << files.custom().string() << "\n";
  return 0;
}

int gamecommand(const Args& args) {
  if (args.size() != 2 && args.size() != 3) return gameusage("");
  const std::string& player = args[0];
  const std::string& keys = args[1];
  if (!vardelo::validplayername(player)) return gameusage("not a player name: '" + player + "'");
  if (char bad = 0; !validkeys(keys, bad))
    return gameusage(std::string("KEYS of 2 4 6 8 5 u d l r e z R; not '") + bad + "'");
  const bool custom = args.size() == 3;
  const std::string levelname = custom ? "custom\\" + args[2] : "";

  const vardelo::DataFolder files = gamefolders();
  if (!vardelo::holdsshippeddata(files.shippedroot())) {
    std::cerr << "no shipped levels beside the program (" << files.shippedroot().string() << ")\n";
    return 1;
  }
  std::vector<std::string> notes;
  if (std::string problem = vardelo::preparefolder(files, &notes); !problem.empty()) {
    std::cerr << problem << "\n";
    return 1;
  }
  for (const std::string& note : notes) std::cerr << note << "\n";
  // A records file that cannot be read is left as it is, and nothing is played.
  if (levelfile::FileError error; !vardelo::ensurehighscores(files, &error)) {
    std::cerr << error.text() << "\n";
    return 1;
  }
  auto profile = vardelo::readplayer(files, player);
  if (!profile) {
    if (std::filesystem::exists(files.playerfile(player))) {
      std::cerr << files.playerfile(player).string() << ": not a valid player file\n";
      return 1;
    }
    levelfile::FileError error;
    switch (vardelo::createplayer(files, player, &error)) {
      case vardelo::NewPlayer::created:
        break;
      case vardelo::NewPlayer::taken:
        std::cerr << files.playerfile(player).string() << ": the player "
                  << levelfile::printable(vardelo::takenplayername(files, player)) << " has that name\n";
        return 1;
      default:
        std::cerr << (error.file.empty() ? files.playerfile(player).string() + ": can't be made" : error.text())
                  << "\n";
        return 1;
    }
    profile = vardelo::PlayerProfile{};
  }
  if (custom && (files.levelfile(levelname).empty() || !levelreadable(files.levelfile(levelname).string())))
    return 1;
  if (!custom && profile->progress >= 120) {
    std::cerr << player << " has solved every level\n";
    return 1;
  }

  vardelo::HeadlessGame headless(files);
  vardelo::Game& game = headless.game();
  // As the player chooser and the level browser load them.
  const int number = profile->progress + 1;
  bool loaded = false;
  if (custom) {
    auto& s = game.state;
    s.playername = player;
    s.levelsdone = profile->progress;
    s.allmoves = profile->allmoves;
    s.allpushes = profile->allpushes;
    loaded = headless.loadcustom(args[2]);
  } else {
    game.chooseplayer(player, *profile);
    loaded = game.state.fieldshown;
  }
  if (!loaded) {
    std::cerr << files.levelfile(custom ? levelname : std::to_string(number)).string()
              << ": can't be loaded\n";
    return 1;
  }
  // A numbered level that cannot be loaded is skipped for the next one, so
  // the level played is the one loaded, not the one asked for.
  const std::string played = game.loadedname;
  const int playednumber = game.state.levelno;
  headless.view.deliverposted(game);  // the use key of the load
  playkeys(headless, asarrows(keys));

  std::cout << "level: " << levelfile::printable(custom ? args[2] : played) << "\n"
            << "solved: " << (game.solved ? "yes" : "no") << "\n";
  if (game.solved) {
    // What the files hold now.
    if (custom) {
      levelfile::FileError error;
      const auto path = files.levelfile(levelname);
      auto lines = levelfile::TextLines::load(path, error);
      auto record = lines ? levelfile::parsehighscorerecord(*lines, path.string(), error) : std::nullopt;
      if (record) std::cout << "record: " << levelfile::printable(record->holder) << " " << record->score << "\n";
    } else if (auto record = vardelo::readrecord(files, playednumber)) {
      std::cout << "record: " << levelfile::printable(record->holder) << " " << record->score << "\n";
    }
    if (auto now = vardelo::readplayer(files, player))
      std::cout << "progress: " << static_cast<int>(now->progress) << "\n";
  }
  for (const auto& m : headless.view.messages) std::cerr << m << "\n";
  return headless.view.messages.empty() ? 0 : 1;
}

}  // namespace cli
