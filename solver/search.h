#pragma once
// The search for a solution over pushes and uses (the player walks freely
// between them). Two kinds of search share the rules, the pruning and the
// table of positions met: A* for the fewest pushes (and the fewest moves
// among those), and best-first searches that steer by the lower bound alone
// or weighted, or spread over the cells of feature space (featuresearch.h),
// and find a solution, not always the shortest, in far fewer positions.
// Several run side by side on as many threads as asked; the first answer
// that settles the question wins.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "solver/board.h"

namespace solver {

struct Progress {
  uint64_t nodes = 0;      // positions expanded so far, all threads together
  uint64_t positions = 0;  // positions stored
  double seconds = 0;
};

struct SearchResult;

struct Limits {
  double seconds = 60;
  // Expanded positions, all threads together; the time and the memory are
  // what usually end a search.
  uint64_t maxnodes = 2'000'000'000;
  // What the searches may hold, all threads together: every position, entry
  // and index is paid for from it before it is made, and buffers are
  // reserved once and never copied, so the resident size never passes it.
  size_t maxbytes = size_t{1} << 30;
  // Tell positions apart by where exactly the player stands, so that the
  // fewest moves win among the solutions with the fewest pushes. Off, every
  // position the player can walk between is one: fewer nodes, and still the
  // fewest pushes, but not always the fewest moves.
  bool fewestmoves = true;
  // Lower bounds and deadlock pruning; off, the search is a plain uniform
  // search (for checking that the pruning never loses a solution).
  bool prune = true;
  // The best-first searches push a box on through a tunnel and into a
  // goal room as one move (never A*, whose fewest pushes stay proven).
  bool macros = true;
  // The answer comes as soon as there is one: the first proven solution,
  // from whichever search finds it (A* among them, for a short while on
  // one thread), ends the search. With `fewestpushes` A* has to prove the
  // fewest pushes: a best-first solution is reported only when A* runs out.
  // With `any` only the best-first searches run.
  bool fewestpushes = false;
  bool any = false;
  // One search strategy alone on one thread, for measuring and testing it;
  // `portfolio` is the usual mix above.
  // `reverse` is the backward search of reverse.h, `reverserows` the same
  // with its pulls tried row by row, `reversebound` and `reverseboundrows`
  // the two ordered by the bound's heap alone, `optimal` A* alone.
  enum class Plan {
    portfolio, feature, weighted, greedy, packing,
    reverse, reverserows, reversebound, reverseboundrows, optimal
  };
  Plan plan = Plan::portfolio;
  // Threads to search on; 0 for every core of the machine.
  int threads = 0;
  // On one thread, with `fewestpushes`, the share of the time A* has
  // before the best-first searches take over (which they also do when A*
  // runs out of memory). Short, as the others solve far more of the large
  // levels, and a solution they find sends A* back to work with the time
  // left. (For the first answer A* has a shorter share: schedule.cpp.)
  double optimalshare = 0.1;
  // Set from another thread to stop the search; it then ends as unknown.
  const std::atomic<bool>* cancel = nullptr;
  // Called now and then (about four times a second) on the calling thread.
  std::function<void(const Progress&)> progress;
  // Called on a search's own thread, one at a time, as each strategy of the
  // portfolio ends: the thread's number, the strategy's name and how it
  // ended. For measuring what each strategy does beside the others.
  std::function<void(int thread, const std::string& strategy, const SearchResult&)> trace;
};

enum class Outcome { solved, unsolvable, unknown };
const char* outcomename(Outcome o);

// Why a search ended without settling the question.
enum class Stop {
  none,         // it did not stop short
  stopped,      // told to: another search settled the question or took over
  cancelled,    // by the caller (Limits::cancel)
  time,         // the time limit
  nodes,        // the node limit
  memory,       // the memory limit
  macros,       // a search with macro moves ran out of positions, which proves nothing
  declined,     // the backward search cannot run on the level (the note says why)
  notmodelled,  // the solver does not model the level (the note says why)
  internal,     // a solution that does not play (the note says what)
};
// The words for a stop, as printed: "time limit reached", ...
const char* stoptext(Stop s);
// The plan named `name` on the command line ("portfolio", "feature",
// "reverse-rows", ...); false for no such plan.
bool planof(std::string_view name, Limits::Plan& plan);

struct SearchResult {
  Outcome outcome = Outcome::unknown;
  std::string keys;  // 2 4 6 8 steps and 5 uses, after the use that loading posts
  int moves = 0;
  int pushes = 0;
  // The pushes are the fewest possible (A* finished), and the moves the
  // fewest among those when positions were told apart by the player's cell.
  bool fewestpushes = false;
  uint64_t nodes = 0;      // expanded positions
  uint64_t positions = 0;  // positions stored, all searches together
  size_t bytes = 0;        // the most the searches held at once, queue and table
  double perposition = 0;  // bytes a stored position took, on average over the searches
  // Times the search, its memory full, dropped the worse part of its open
  // positions to go on (the backward search).
  int sheds = 0;
  double seconds = 0;
  Stop stop = Stop::none;
  std::string note;  // why the search stopped short, in words: stoptext(stop) or what went wrong
  // Sets the stop and its words (`detail` in place of the stop's own words).
  void stopwith(Stop s, std::string detail = {}) {
    stop = s;
    note = detail.empty() && s != Stop::none ? stoptext(s) : std::move(detail);
  }
};

SearchResult search(const Board& board, const Limits& limits);

// The bytes of memory the machine has (0 when it cannot tell): a memory
// limit above it cannot be given.
size_t machinememory();

}  // namespace solver
