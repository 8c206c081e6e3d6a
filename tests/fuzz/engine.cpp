// The engine: a small level and a run of keys, undo, retry and clock ticks.
// After every action the state keeps its rules: the score is moves plus five
// times pushes, the player and every box stay on the board, no two boxes
// share a cell, the counts never pass what the level holds; a solved level
// has every place filled; and the same actions give the same game again.
#include <set>

#include "core/headlessgame.h"
#include "tests/fuzz/fuzzcheck.h"
#include "tests/fuzz/picture.h"

namespace {

// The sight grid reaches half a cell beyond the board and reads as wall
// past that: a piece of an open level can step onto the ring of cells
// around the board, never further.
bool inring(int x, int y) { return x >= -20 && x <= 600 && y >= -20 && y <= 500; }

// Pieces keep to the board and the ring around it (a level without a player
// has its piece parked on the ring, and it walks from there).
void checkstate(const vardelo::Game& g, const std::string& at) {
  const auto& s = g.state;
  const auto& l = g.level;
  FUZZ_CHECK(s.score == s.moves + 5 * s.pushes, at);
  FUZZ_CHECK(s.moves >= 0 && s.pushes >= 0 && s.pushes <= s.moves, at);
  if (!s.fieldshown) return;
  FUZZ_CHECK(inring(l.playerx, l.playery), at);
  FUZZ_CHECK(l.playerx % 20 == 0 && l.playery % 20 == 0, at);
  std::set<std::pair<int, int>> boxes;
  int filled = 0;
  for (int i = 1; i <= l.boxcount; ++i) {
    if (l.boxstate[i] == vardelo::boxstatus::sunk || !l.boxactive[i]) continue;  // sunk
    FUZZ_CHECK(inring(l.boxx[i], l.boxy[i]), at);
    FUZZ_CHECK(boxes.insert({l.boxx[i], l.boxy[i]}).second, "two boxes on one cell " + at);
    FUZZ_CHECK(!(l.boxx[i] == l.playerx && l.boxy[i] == l.playery), "the player on a box " + at);
    for (int j = 1; j <= l.boxplacecount; ++j)
      filled += l.boxplacex[j] == l.boxx[i] && l.boxplacey[j] == l.boxy[i];
  }
  FUZZ_CHECK(s.boxesplaced <= l.boxplacecount, at);
  FUZZ_CHECK(s.holesfilled <= l.holecount + l.boxcount, at);
  if (g.solved) FUZZ_CHECK(filled >= l.boxplacecount && s.holesfilled >= l.holestofill, at);
}

struct Run {
  std::string record;
  int moves = 0, pushes = 0;
  bool solved = false;
  int playerx = 0, playery = 0;
  bool operator==(const Run&) const = default;
};

Run play(const levelfile::LevelData& level, std::string_view keys) {
  vardelo::HeadlessGame h("vardelo-fuzz");
  FUZZ_CHECK(h.ready(), "no scratch folder");
  testlevel::write(h.customfile("fuzz"), level);
  // Every picture makes a level the writer stores and the game loads.
  FUZZ_CHECK(h.loadcustom("fuzz"), "a written level does not load");
  vardelo::Game& g = h.game();
  checkstate(g, "after loading");
  static const char kActions[] = "2468" "5" "udlre" "zRtT";
  for (size_t k = 0; k < keys.size() && !g.solved; ++k) {
    const char a = kActions[static_cast<uint8_t>(keys[k]) % (sizeof kActions - 1)];
    switch (a) {
      case 'u': h.press(vardelo::key::up); break;
      case 'd': h.press(vardelo::key::down); break;
      case 'l': h.press(vardelo::key::left); break;
      case 'r': h.press(vardelo::key::right); break;
      case 'e': h.press(vardelo::key::enter); break;
      case 'z':
        if (h.view.enabled(vardelo::Button::undo)) g.undoclick();
        break;
      case 'R': g.retryclick(); h.view.deliverposted(g); break;
      case 't': case 'T':
        // The clock moves on; the wall explosion runs its frames.
        h.clock.seconds += a == 't' ? 1.0 : 61.0;
        g.clocktick();
        g.wallexplosiontick();
        h.view.deliverposted(g);
        break;
      default: h.press(vardelo::solutionkey(a)); break;
    }
    checkstate(g, std::string("after action ") + std::to_string(k) + " '" + a + "'");
  }
  return {g.state.moverecord, g.state.moves, g.state.pushes, g.solved, g.level.playerx,
          g.level.playery};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool unsynced = (fuzzcheck::nosync(), true);
  (void)unsynced;
  if (size > 4096) return 0;
  const auto input = fuzzcheck::picture(fuzzcheck::text(data, size));
  const Run first = play(input.level, input.rest);
  const Run again = play(input.level, input.rest);
  FUZZ_CHECK(first == again, "the same actions gave another game");
  return 0;
}
