// vardelo-cli play FILE KEYS: plays a level headless and prints the state.
#include <algorithm>
#include <iostream>
#include <system_error>

#include "commands.h"
#include "core/headlessgame.h"

namespace cli {
namespace {

char mapchar(uint8_t code) {
  switch (code) {
    case vardelo::code::wall: return '#';
    case vardelo::code::water: return '~';
    case vardelo::code::box: return '$';
    case vardelo::code::hole: return 'o';
    case vardelo::code::exit: return 'E';
    case vardelo::code::teleport: return 'T';
    case vardelo::code::floor: case vardelo::code::empty: return '.';
    default: return '?';
  }
}

void printstate(const vardelo::Game& game, size_t solvedat) {
  const auto& s = game.state;
  const auto& l = game.level;
  int placed = 0;  // a fresh recount
  for (int i = 1; i <= l.boxcount; ++i) {
    if (l.boxstate[i] == vardelo::boxstatus::sunk) continue;
    for (int j = 1; j <= l.boxplacecount; ++j)
      placed += l.boxplacex[j] == l.boxx[i] && l.boxplacey[j] == l.boxy[i];
  }
  std::cout << "solved: " << (game.solved ? "yes" : "no") << "\n"
            << "solvedat: " << solvedat << "\n"
            << "moves: " << s.moves << "\n"
            << "pushes: " << s.pushes << "\n"
            << "score: " << s.score << "\n"
            << "boxesplaced: " << placed << "\n"
            << "holesfilled: " << static_cast<int>(s.holesfilled) << "\n"
            << "record: " << s.moverecord << "\n"
            << "player: " << l.playerx << " " << l.playery << "\n"
            << "map:\n";
  namespace board = levelfile::board;
  for (int r = 0; r < board::rows; ++r) {
    std::string line;
    for (int c = 0; c < board::columns; ++c) {
      const int x = c * board::cellsize, y = r * board::cellsize;
      line += (l.playerx == x && l.playery == y)
                  ? '@'
                  : mapchar(s.sightmap.at(x + board::halfcell, y + board::halfcell));
    }
    std::cout << line << "\n";
  }
  std::cout << "seen:\n";
  for (int r = 0; r < board::rows; ++r) {
    std::string line;
    for (int c = 0; c < board::columns; ++c)
      line += static_cast<char>('0' + s.cellstate[c + board::columns * r] % 10);
    std::cout << line << "\n";
  }
}

// The key code of a character of KEYS, 0 for Undo, -1 for Retry, -2 for
// a character that is not allowed.
int keycode(char c) {
  if (const int digit = vardelo::solutionkey(c)) return digit;
  switch (c) {
    case 'u': return vardelo::key::up;
    case 'd': return vardelo::key::down;
    case 'l': return vardelo::key::left;
    case 'r': return vardelo::key::right;
    case 'e': return vardelo::key::enter;
    case 'z': return 0;
    case 'R': return -1;
    default: return -2;
  }
}

}  // namespace

bool validkeys(const std::string& keys, char& bad) {
  for (char c : keys)
    if (keycode(c) == -2) {
      bad = c;
      return false;
    }
  return true;
}

bool loadfile(vardelo::HeadlessGame& headless, const std::string& file) {
  if (!headless.ready()) {
    std::cerr << "cannot make a scratch folder\n";
    return false;
  }
  // The copy gets a fixed name, so nothing of the file's name ever becomes
  // part of a path.
  std::error_code ec;
  if (!headless.addcustom(file, "play", ec)) {
    std::cerr << file << ": cannot be copied: " << ec.message() << "\n";
    return false;
  }
  headless.game().state.playername = "cli";
  if (!headless.loadcustom("play")) {
    std::cerr << file << ": the game cannot load it\n";
    return false;
  }
  return true;
}

size_t playkeys(vardelo::HeadlessGame& headless, const std::string& keys) {
  vardelo::Game& game = headless.game();
  vardelo::RecordingView& view = headless.view;
  for (size_t k = 0; k < keys.size() && !game.solved; ++k) {
    const int code = keycode(keys[k]);
    if (code == 0) {
      if (view.enabled(vardelo::Button::undo)) game.undoclick();
    } else if (code == -1) {
      game.retryclick();
    } else {
      game.keypress(code);
    }
    if (game.solved) return k + 1;
    view.deliverposted(game);
  }
  return 0;
}

int playcommand(const Args& given) {
  Args args = given;
  int number = 0;
  const auto lurdat = std::find(args.begin(), args.end(), "--lurd");
  const bool lurd = lurdat != args.end();
  if (lurd) args.erase(lurdat);
  if (!takelevel(args, number)) return 2;
  if (args.size() != 2) {
    std::cerr << "usage: vardelo-cli play FILE KEYS [--level N] [--lurd]\n";
    return 2;
  }
  const std::string keys = fromlurd(args[1], lurd);
  if (char bad = 0; !validkeys(keys, bad)) {
    std::cerr << "usage: vardelo-cli play FILE KEYS (KEYS of 2 4 6 8 5 u d l r e z R, or LURD"
                 " letters; not '"
              << bad << "')\n";
    return 2;
  }
  vardelo::ScratchFolder scratch("vardelo-play");
  const auto file = collectionlevelfile(args[0], number, scratch.path());
  if (!file || !levelreadable(*file)) return 1;

  vardelo::HeadlessGame headless("vardelo-play");
  if (!loadfile(headless, *file)) return 1;
  const size_t solvedat = playkeys(headless, keys);
  printstate(headless.game(), solvedat);
  return 0;
}

}  // namespace cli
