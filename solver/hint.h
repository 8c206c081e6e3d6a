#pragma once
// A hint from the position of a level being played: the solver's solution
// from here, proven by pressing its keys on a headless copy of the game, and
// the keys of it up to and including its first push.
#include <cstdint>
#include <string>

#include "core/state.h"
#include "solver/search.h"

namespace solver {

struct Hint {
  Outcome outcome = Outcome::unknown;
  std::string keys;  // the whole solution from the position, 2 4 6 8 steps and 5 uses
  std::string next;  // its keys up to and including the first push
  int moves = 0;     // of `keys`
  int pushes = 0;
  // The pushes are proven the fewest from the position (the search's proof,
  // or the rest of a way that was proven so from a position before).
  bool fewestpushes = false;
  // The lower bound on the pushes from the position, 0 where the solver
  // does not count one (boxes that vanish or sink).
  int bound = 0;
  uint64_t nodes = 0;
  double seconds = 0;
  std::string note;  // why there is no answer, when there is none
};

// What a hint may take, in the game and on the command line alike: a few
// seconds on every core but one, 256 MiB.

Limits hintlimits();

// The first proven way on that the search finds, as for a solve (A* among
// the searches, whose way is the straightest where it finds one first);
// with `limits.fewestpushes`, the way of the fewest pushes where it can be
// proven in time.
Hint findhint(const vardelo::Level& level, const vardelo::GameState& state, const Limits& limits);

// A way on that a hint already holds (`keys`, from the position), pressed on
// a headless copy of the game: solved with its counts and its next push
// when the game accepts it, unknown when it does not.
Hint hintfrom(const vardelo::Level& level, const vardelo::GameState& state, const std::string& keys,
              bool fewestpushes);

// A shorter way on is worth a search of its own when the one in hand is
// not proven the fewest and its pushes exceed the lower bound from the
// position by at least `kWorthGap`. Where every box ends on a place, each
// push moves one box onto a square of the other colour of a chessboard, so
// the pushes of every way on, and the bound, share their parity: a way one
// push over the bound cannot be, and one on the bound is the fewest. Where
// boxes vanish or sink the bound is 0, and a way of one push stays as it is.
constexpr int kWorthGap = 2;
bool worthimproving(const Hint& hint);

// The lower bound on the pushes from the position, 0 where there is none.
int pushesatleast(const vardelo::Level& level, const vardelo::GameState& state);

// What the search for a shorter way may take beside the game, after the
// first answer is in: the fewest pushes on one thread, 10 seconds, 64 MiB.
Limits improvelimits();

// The way on from the position with the fewest pushes known: `inhand` (a
// hint from the position, its bound counted), or where a shorter way is
// worth looking for, the search's way (`limits`, usually improvelimits())
// when it has fewer pushes, or as many proven the fewest.
Hint shorterway(const vardelo::Level& level, const vardelo::GameState& state, const Hint& inhand,
                const Limits& limits);

// What pressing a solution's keys on a headless copy of the position did.
struct Replay {
  bool solved = false;
  size_t keys = 0;       // pressed up to and including the one that solved
  size_t firstpush = 0;  // keys up to and including the first push, `keys` for none
  int moves = 0;         // taken on the way, pushes among them
  int pushes = 0;
};

// Presses `keys` (2 4 6 8 5) until the level is solved.
Replay solvesfrom(const vardelo::Level& level, const vardelo::GameState& state, const std::string& keys);

}  // namespace solver
