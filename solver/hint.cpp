#include "solver/hint.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/headlessgame.h"
#include "core/scratchfolder.h"
#include "levelfile/levelwriter.h"
#include "solver/deadlock.h"
#include "solver/snapshot.h"
#include "solver/solver.h"

namespace solver {

Replay solvesfrom(const vardelo::Level& level, const vardelo::GameState& state,
                  const std::string& keys) {
  Replay r;
  vardelo::HeadlessGame headless("vardelo-hint");
  vardelo::Game* game = &headless.game();
  game->level = level;
  game->state = state;
  game->state.solutionplaying = false;
  game->state.fieldshown = true;
  const int moves = game->state.moves, pushes = game->state.pushes;
  bool pushed = false;
  for (size_t k = 0; k < keys.size() && !game->solved; ++k) {
    const int code = vardelo::solutionkey(keys[k]);
    if (code == 0) break;
    const int before = game->state.pushes;
    headless.press(code);
    r.keys = k + 1;
    if (!pushed && game->state.pushes != before) pushed = true, r.firstpush = k + 1;
  }
  if (!pushed) r.firstpush = r.keys;
  r.solved = game->solved;
  r.moves = game->state.moves - moves;
  r.pushes = game->state.pushes - pushes;
  return r;
}

Limits hintlimits() {
  Limits limits;
  limits.seconds = 10;
  // Every core but one, which the game's window keeps.
  limits.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
  // Beside a game that keeps running: a quarter of what a solve may take.
  limits.maxbytes = size_t{256} << 20;
  return limits;
}

Hint findhint(const vardelo::Level& level, const vardelo::GameState& state, const Limits& limits) {
  const auto started = std::chrono::steady_clock::now();
  Hint hint;
  auto finish = [&](Outcome o, std::string note) {
    hint.outcome = o;
    hint.note = std::move(note);
    hint.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (o != Outcome::solved) hint.keys.clear(), hint.next.clear(), hint.moves = hint.pushes = 0;
    return hint;
  };

  const Snapshot snap = snapshot(level, state);
  vardelo::ScratchFolder scratch("vardelo-hint");
  if (scratch.path().empty()) return finish(Outcome::unknown, "cannot make a scratch folder");
  // A fixed name and a plain title: nothing of the level's own names goes
  // into a path or has to be written in the file's code page.
  levelfile::LevelData data = snap.level;
  data.levelname = "position";
  const auto file = scratch.path() / "position.level";
  std::string error;
  if (!levelfile::writelevel(file, data, {}, error))
    return finish(Outcome::unknown, "the position cannot be written: " + error);

  // The first proven way on (with `limits.fewestpushes`, the straightest).
  const FileResult r = solvefile(file, limits);
  hint.nodes = r.search.nodes;
  if (!r.readable) return finish(Outcome::unknown, "the position cannot be read back: " + r.error);
  if (r.search.outcome == Outcome::unsolvable) {
    // Proven for the snapshot; it holds for the game only when the two match.
    if (!matches(snap, state))
      return finish(Outcome::unknown, "the position is not exactly a level the solver can take");
    return finish(Outcome::unsolvable, "");
  }
  if (r.search.outcome != Outcome::solved) return finish(Outcome::unknown, r.search.note);

  // The game has the last word: a way that reaches the goal before its last
  // key ends there, and one it does not accept is no hint.
  const std::string keys = snap.lead + r.search.keys;
  Hint played = hintfrom(level, state, keys, r.search.fewestpushes);
  if (played.outcome != Outcome::solved)
    return finish(Outcome::unknown, "internal error: the game does not confirm the solution " + keys);
  hint.keys = played.keys;
  hint.next = played.next;
  hint.moves = played.moves;
  hint.pushes = played.pushes;
  hint.fewestpushes = played.fewestpushes;
  hint.bound = pushesatleast(level, state);
  return finish(Outcome::solved, "");
}

Hint hintfrom(const vardelo::Level& level, const vardelo::GameState& state, const std::string& keys,
              bool fewestpushes) {
  Hint hint;
  const Replay played = solvesfrom(level, state, keys);
  if (!played.solved) {
    hint.note = "the game does not confirm the way";
    return hint;
  }
  hint.outcome = Outcome::solved;
  hint.keys = keys.substr(0, played.keys);
  hint.next = keys.substr(0, played.firstpush);
  hint.moves = played.moves;
  hint.pushes = played.pushes;
  hint.fewestpushes = fewestpushes;
  return hint;
}

int pushesatleast(const vardelo::Level& level, const vardelo::GameState& state) {
  std::string why;
  const auto board = makeboard(snapshot(level, state).level, why);
  if (!board) return 0;
  Freeze freeze;
  freeze.reset(*board);
  const uint32_t bound = lowerbound(*board, board->start, -1, freeze);
  return bound == kNoWay ? 0 : static_cast<int>(bound);
}

bool worthimproving(const Hint& hint) {
  return hint.outcome == Outcome::solved && !hint.fewestpushes &&
         hint.pushes >= hint.bound + kWorthGap;
}

Hint shorterway(const vardelo::Level& level, const vardelo::GameState& state, const Hint& inhand,
                const Limits& limits) {
  if (!worthimproving(inhand)) return inhand;
  const Hint found = findhint(level, state, limits);
  if (found.outcome != Outcome::solved) return inhand;
  const bool better = found.pushes < inhand.pushes || (found.pushes == inhand.pushes && found.fewestpushes);
  return better ? found : inhand;
}

Limits improvelimits() {
  Limits limits;
  limits.fewestpushes = true;
  limits.threads = 1;
  limits.seconds = 10;
  limits.maxbytes = size_t{64} << 20;
  return limits;
}

}  // namespace solver
