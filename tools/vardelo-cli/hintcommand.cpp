// vardelo-cli hint FILE KEYS [--seconds S] [--max-nodes N] [--threads N]
// [--fewest-pushes | --any] [--shorter]: plays KEYS as
// `play` does, then asks the solver for a way on from there and says which
// boxes can no longer be placed. With --shorter, the game's search for a
// shorter way follows the first answer, as the hint control runs it while
// the player waits after a hint.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "commands.h"
#include "numbers.h"
#include "core/game.h"
#include "core/headlessgame.h"
#include "solver/deadboxes.h"
#include "solver/hint.h"

namespace cli {
namespace {

constexpr const char* kUsage =
    "usage: vardelo-cli hint FILE KEYS [--level N] [--lurd] [--seconds S] [--max-nodes N]"
    " [--threads N] [--fewest-pushes | --any] [--shorter]\n"
    "  (KEYS as for play: 2 4 6 8 5 u d l r e z R, or LURD letters; \"\" for the start)\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int hintcommand(const Args& given) {
  Args args = given;
  int number = 0;
  if (!takelevel(args, number)) return usage();
  bool lurd = false, shorter = false;
  std::vector<std::string> plain;
  solver::Limits limits = solver::hintlimits();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--seconds" || args[i] == "--max-nodes" || args[i] == "--threads") {
      if (i + 1 >= args.size()) return usage();
      uint64_t threads = 0;
      const bool valid = args[i] == "--seconds"     ? parseseconds(args[i + 1], limits.seconds)
                         : args[i] == "--max-nodes" ? parsecount(args[i + 1], limits.maxnodes)
                                                    : parsecount(args[i + 1], threads) && threads <= 256;
      if (!valid) return usage();
      if (args[i] == "--threads") limits.threads = static_cast<int>(threads);
      ++i;
    } else if (args[i] == "--any") {
      limits.any = true;
    } else if (args[i] == "--fewest-pushes" || args[i] == "--optimal") {
      limits.fewestpushes = true;
    } else if (args[i] == "--lurd") {
      lurd = true;
    } else if (args[i] == "--shorter") {
      shorter = true;
    } else {
      plain.push_back(args[i]);
    }
  }
  if (plain.size() != 2 || (limits.any && limits.fewestpushes)) return usage();
  const std::string keys = fromlurd(plain[1], lurd);
  if (char bad = 0; !validkeys(keys, bad)) return usage();
  vardelo::ScratchFolder scratch("vardelo-hint");
  const auto file = collectionlevelfile(plain[0], number, scratch.path());
  if (!file || !levelreadable(*file)) return 1;

  vardelo::HeadlessGame headless("vardelo-hint");
  if (!loadfile(headless, *file)) return 1;
  playkeys(headless, keys);
  const vardelo::Game* game = &headless.game();

  solver::Hint hint;
  solver::DeadBoxes dead;
  if (game->solved) {
    hint.outcome = solver::Outcome::solved;  // nothing left to do
  } else {
    dead = solver::finddeadboxes(game->level, game->state);
    hint = solver::findhint(game->level, game->state, limits);
  }
  std::string deadlist;
  for (int b : dead.boxes) deadlist += (deadlist.empty() ? "" : " ") + std::to_string(b);
  std::printf("result: %s\n", solver::outcomename(hint.outcome));
  std::printf("keys: %s\n", hint.keys.c_str());
  std::printf("next: %s\n", hint.next.c_str());
  std::printf("dead boxes: %s\n", deadlist.empty() ? "none" : deadlist.c_str());
  std::printf("deadlock: %s\n", dead.deadlock ? "yes" : "no");
  std::printf("moves: %d\n", hint.moves);
  std::printf("pushes: %d\n", hint.pushes);
  std::printf("fewest pushes: %s\n", hint.outcome != solver::Outcome::solved ? "-"
                                      : hint.fewestpushes                   ? "proven"
                                                                            : "not proven");
  std::printf("seconds: %.3f\n", hint.seconds);
  if (shorter && hint.outcome == solver::Outcome::solved) {
    // The search the game runs after a hint, on the position as it is.
    if (!solver::worthimproving(hint)) {
      std::printf("shorter: not looked for\n");
    } else {
      const auto started = std::chrono::steady_clock::now();
      const solver::Hint better = solver::shorterway(game->level, game->state, hint, solver::improvelimits());
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      if (better.pushes < hint.pushes)
        std::printf("shorter: %d pushes, %s, %.3f s\n", better.pushes,
                    better.fewestpushes ? "proven the fewest" : "not proven", seconds);
      else if (better.fewestpushes)
        std::printf("shorter: none, the first is proven the fewest, %.3f s\n", seconds);
      else
        std::printf("shorter: none found, %.3f s\n", seconds);
    }
  }
  if (!hint.note.empty()) std::cerr << plain[0] << ": " << hint.note << "\n";
  switch (hint.outcome) {
    case solver::Outcome::solved: return 0;
    case solver::Outcome::unsolvable: return 3;
    default: return 4;
  }
}

}  // namespace cli
