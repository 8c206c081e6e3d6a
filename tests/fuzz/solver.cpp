// The solver on small levels: with and without its pruning it reaches the
// same verdict when both finish, no solution has fewer pushes than one said
// to have the fewest, and every solution it reports is proven in the engine
// itself: played until the engine says solved, with the moves and pushes the
// search reported.
#include "core/headlessgame.h"
#include "solver/board.h"
#include "solver/search.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/fuzz/picture.h"

namespace {

// What the engine says of the keys.
bool proven(const levelfile::LevelData& level, const solver::SearchResult& r) {
  vardelo::HeadlessGame h("vardelo-fuzz");
  FUZZ_CHECK(h.ready(), "no scratch folder");
  testlevel::write(h.customfile("fuzz"), level);
  if (!h.loadcustom("fuzz")) return false;
  h.playsolution(r.keys);
  const auto& s = h.game().state;
  return h.game().solved && s.moves == r.moves && s.pushes == r.pushes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool unsynced = (fuzzcheck::nosync(), true);
  (void)unsynced;
  if (size > 512) return 0;
  auto input = fuzzcheck::picture(fuzzcheck::text(data, size), 8, 10);
  input.level.timelimiton = false;  // the solver does not race a clock
  levelfile::LevelData pixels = input.level;
  for (auto& b : pixels.doorbuttons) b.target = {int16_t(b.target.x * 20), int16_t(b.target.y * 20)};
  for (auto& b : pixels.wallbuttons) b.target = {int16_t(b.target.x * 20), int16_t(b.target.y * 20)};
  pixels.units = levelfile::TargetUnits::Pixels;
  std::string why;
  auto board = solver::makeboard(pixels, why);
  if (!board) return 0;

  solver::Limits limits;
  limits.seconds = 2;
  limits.maxnodes = 3000;
  limits.maxbytes = size_t{64} << 20;
  limits.threads = 1;  // the same answer every time, and one core
  const auto pruned = solver::search(*board, limits);
  limits.prune = false;
  const auto plain = solver::search(*board, limits);

  for (const auto* r : {&pruned, &plain})
    if (r->outcome == solver::Outcome::solved)
      FUZZ_CHECK(proven(input.level, *r), std::string("the engine does not confirm the ") +
                                              (r == &pruned ? "pruned" : "plain") +
                                              " search's " + r->keys);
  if (pruned.outcome != solver::Outcome::unknown && plain.outcome != solver::Outcome::unknown) {
    FUZZ_CHECK(pruned.outcome == plain.outcome,
               std::string("pruned ") + solver::outcomename(pruned.outcome) + ", plain " +
                   solver::outcomename(plain.outcome));
    if (pruned.outcome == solver::Outcome::solved) {
      const std::string counts = "pruned " + std::to_string(pruned.pushes) + " pushes" +
                                 (pruned.fewestpushes ? " (fewest)" : "") + ", plain " +
                                 std::to_string(plain.pushes) +
                                 (plain.fewestpushes ? " (fewest)" : "");
      if (pruned.fewestpushes) FUZZ_CHECK(plain.pushes >= pruned.pushes, counts);
      if (plain.fewestpushes) FUZZ_CHECK(pruned.pushes >= plain.pushes, counts);
    }
  }
  // A plain search that proves a level unsolvable rules out a solution.
  FUZZ_CHECK(!(plain.outcome == solver::Outcome::unsolvable &&
               pruned.outcome == solver::Outcome::solved),
             "solved and unsolvable");
  return 0;
}
