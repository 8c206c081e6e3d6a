// The undo history of the keyboard: every step taken back leaves the level
// exactly as it was when that step had not yet been made, and the steps
// come back until a new one is made.
#include <algorithm>
#include <cstring>
#include <map>
#include <random>

#include "tests/core/harness.h"

namespace {

using vardelo::Button;

// What a step changes on the board and in the counters (the facing of the
// piece aside: a refused step turns it without being recorded).
struct Snapshot {
  vardelo::Table<int16_t, vardelo::Level::maxboxes> boxx, boxy;
  vardelo::Table<uint8_t, vardelo::Level::maxboxes> boxstate;
  vardelo::Table<bool, vardelo::Level::maxboxes> boxactive;
  vardelo::Table<bool, vardelo::Level::maxwater> wateropen;
  vardelo::Table<bool, vardelo::Level::maxdoors> doorclosed;
  vardelo::Table<bool, vardelo::Level::maxdbuttons> dbuttondown;
  int16_t playerx, playery, lastx, lasty;
  int32_t moves, score;
  int32_t pushes;
  uint8_t boxesplaced, holesfilled;
  bool undobox, undohole, undowater;
  std::array<uint8_t, vardelo::kCells> cellstate, cellshown;
  bool operator==(const Snapshot&) const = default;
};

class History : public GameTest {
 protected:
  Snapshot snap() const {
    const auto& l = game->level;
    const auto& s = game->state;
    // Where the piece was before its last step means nothing before the
    // first step.
    const bool stepped = s.moves > 0;
    return {l.boxx, l.boxy, l.boxstate, l.boxactive, l.wateropen, l.doorclosed, l.dbuttondown,
            l.playerx, l.playery, stepped ? s.lastx : int16_t{0}, stepped ? s.lasty : int16_t{0}, s.moves, s.score, s.pushes, s.boxesplaced,
            s.holesfilled, s.undobox, s.undohole, s.undowater, s.cellstate, s.cellshown};
  }
  bool sameboard() const {
    for (int x = -10; x <= 600; x += 5)
      for (int y = -10; y <= 500; y += 5)
        if (game->state.sightmap.at(x, y) != board.at(x, y)) return false;
    return true;
  }
  // Plays `keys` one by one, remembering the state after each record.
  void playing(const std::string& keys) {
    seen[game->state.moverecord] = {snap(), game->state.sightmap};
    for (char k : keys) {
      send(std::string(1, k));
      seen[game->state.moverecord] = {snap(), game->state.sightmap};
    }
  }
  void expectasseen() {
    const auto found = seen.find(game->state.moverecord);
    ASSERT_NE(found, seen.end()) << game->state.moverecord;
    board = found->second.second;
    EXPECT_TRUE(found->second.first == snap()) << game->state.moverecord;
    EXPECT_TRUE(sameboard()) << game->state.moverecord;
  }

  std::map<std::string, std::pair<Snapshot, vardelo::SightMask>> seen;
  vardelo::SightMask board;
  // A box into the water, a door button, a box on its place, a teleport,
  // a box into a hole; sight on, so the seen cells count too.
  const std::vector<std::string> kLevel = {
      "###########",
      "#@ $ ~    #",
      "#  B    D #",
      "#  $ .T  E#",
      "#    T  $o#",
      "#         #",
      "###########"};
};

TEST_F(History, EveryStepBackIsTheStateOfThatMomentDownToTheStart) {
  for (bool sight : {false, true}) {
    SCOPED_TRACE(sight ? "line of sight" : "all seen");
    testlevel::Options o;
    o.doortargets = {{8, 2}};
    o.sight = sight;
    o.holestofill = 1;
    custom(kLevel, o);
    seen.clear();
    // A refused step, a push into the water, a push, the door button, use
    // keys typed twice, the teleport and a push into the hole.
    playing("u" "rrr" "dd" "l" "u" "ee" "rrr" "d" "e" "rrr" "l" "u");
    const auto full = game->state.moverecord;
    ASSERT_GT(full.size(), 15u);
    ASSERT_EQ(game->state.holesfilled, 1) << "the walk reaches the hole";
    ASSERT_FALSE(game->level.doorclosed[1]) << "and opens the door";
    int back = 0;
    while (game->stepback()) {
      ++back;
      expectasseen();
    }
    EXPECT_EQ(game->state.moverecord, "5");
    EXPECT_EQ(game->state.moves, 0);
    EXPECT_FALSE(view.enabled(Button::undo));
    EXPECT_FALSE(game->canstepback());
    // And forward again, through the same states, to where the player was.
    int forward = 0;
    while (game->stepforward()) {
      ++forward;
      expectasseen();
    }
    EXPECT_EQ(forward, back);
    EXPECT_EQ(game->state.moverecord, full);
    EXPECT_TRUE(view.enabled(Button::undo));
  }
}

TEST_F(History, ANewStepEndsTheWayForwardAndTheUndoButtonKeepsItsOneStep) {
  custom({"#######", "#@ $ .#", "#     #", "#######"});
  send("rrd");
  ASSERT_TRUE(game->stepback());
  ASSERT_TRUE(game->stepback());
  EXPECT_EQ(game->state.moverecord, "56");
  EXPECT_TRUE(game->canstepforward());
  send("d");  // a new step
  EXPECT_FALSE(game->canstepforward());
  EXPECT_FALSE(game->stepforward());
  EXPECT_EQ(game->state.moverecord, "562");

  send("u");
  ASSERT_TRUE(game->stepback());
  EXPECT_TRUE(game->canstepforward());
  send("z");  // the Undo button: one step, and no way forward after it
  EXPECT_EQ(game->state.moverecord, "56");
  EXPECT_FALSE(game->canstepforward());
  EXPECT_FALSE(view.enabled(Button::undo));
}

TEST_F(History, TotalsFollowTheStepsAndTheClockRunsOn) {
  const auto o = testlevel::timed(60);
  numbered(2, {"#######", "#@ $ .#", "#     #", "#######"}, o);
  play(2);
  game->state.allmoves = 100;
  game->state.allpushes = 10;
  clock.seconds = 1000;
  send("rrd");
  const float started = game->state.clockstart;
  ASSERT_NE(started, 0);
  EXPECT_EQ(game->state.allmoves, 103);
  clock.seconds = 1020;
  game->clocktick();
  ASSERT_TRUE(game->stepback());
  ASSERT_TRUE(game->stepback());
  EXPECT_EQ(game->state.allmoves, 101);
  EXPECT_EQ(game->state.allpushes, 10);
  EXPECT_EQ(game->state.clockstart, started);
  game->clocktick();
  EXPECT_EQ(game->state.timetext, "0:40");
  ASSERT_TRUE(game->stepforward());
  EXPECT_EQ(game->state.allmoves, 102);
  EXPECT_EQ(game->state.allpushes, 11);
}

TEST_F(History, NothingWhileASolutionPlaysOrThePageShows) {
  custom({"#######", "#@ $ .#", "#     #", "#######"});
  send("rr");
  game->aboutclick();
  EXPECT_FALSE(game->stepback());
  game->aboutclick();
  game->startplayback("custom\\t", "566", 100);
  EXPECT_FALSE(game->stepback());
  EXPECT_FALSE(game->canstepforward());
}

// Long random games with steps back and forward, the Undo button and use
// keys among the steps: every state a step back or forward gives is the
// state that playing its record from the start of the level gives, across
// many kept snapshots.
TEST_F(History, StepsBackAndForwardGiveTheStatesOfAReplayFromTheStart) {
  const std::vector<std::string> picture = {
      "##############",
      "#@  $  ~ $  o#",
      "#  $  $  .  $#",
      "# B  $ ~~  D #",
      "#  W $  . $  #",
      "# T  $ $  T  #",
      "#  $  =  $ . #",
      "#    ~    o  #",
      "##############"};
  for (bool sight : {false, true}) {
    SCOPED_TRACE(sight ? "line of sight" : "all seen");
    testlevel::Options o;
    o.doortargets = {{11, 3}};
    o.walltargets = {{6, 6}};
    o.sight = sight;
    o.holestofill = 1;
    custom(picture, o);
    vardelo::HeadlessGame reference("vardelo-reference");
    std::error_code error;
    ASSERT_TRUE(reference.addcustom(headless.customfile("t"), "t", error));
    ASSERT_TRUE(reference.loadcustom("t"));
    vardelo::Game& again = reference.game();

    auto stamps = [](const vardelo::RecordingView& v) {
      std::vector<std::tuple<int, int, int, int>> all;
      for (const auto& c : v.stamps) all.emplace_back(static_cast<int>(c.what), c.x, c.y, c.style);
      std::sort(all.begin(), all.end());
      return all;
    };
    std::string trail;
    auto expectreplayed = [&](const std::string& what) {
      const auto& s = game->state;
      again.replay(s.moverecord);
      const auto& l = game->level;
      const auto& r = again.level;
      SCOPED_TRACE(what + " to " + std::to_string(s.moverecord.size()) + " after" + trail);
      EXPECT_TRUE(l.boxx == r.boxx && l.boxy == r.boxy && l.boxstate == r.boxstate && l.boxactive == r.boxactive);
      EXPECT_TRUE(l.wateropen == r.wateropen && l.doorclosed == r.doorclosed);
      EXPECT_TRUE(l.dbuttondown == r.dbuttondown && l.wbuttondown == r.wbuttondown);
      EXPECT_EQ(std::make_pair(l.playerx, l.playery), std::make_pair(r.playerx, r.playery));
      auto play = vardelo::PlayFields::of(s);
      const auto& was = again.state;
      // Typed keys may have turned the piece in between without a trace.
      if (what == "steps") play.playerprevsprite = was.playerprevsprite;
      // Before the first step the facing, where the piece came from and the
      // undo record are left from before the load.
      if (s.moves == 0) {
        play.direction = was.direction, play.lastx = was.lastx, play.lasty = was.lasty;
        play.undobox = was.undobox, play.undoboxno = was.undoboxno, play.undoboxx = was.undoboxx;
        play.undoboxy = was.undoboxy, play.undoboxstate = was.undoboxstate;
        play.undohole = was.undohole, play.undoholebox = was.undoholebox;
        play.undowater = was.undowater, play.undowaterno = was.undowaterno;
      }
      // What the undo record holds beyond its flags means nothing.
      auto meaning = [](vardelo::PlayFields p) {
        if (!p.undobox) p.undoboxno = p.undoboxx = p.undoboxy = 0, p.undoboxstate = 0;
        if (!p.undohole) p.undoholebox = 0;
        if (!p.undowater) p.undowaterno = 0;
        return p;
      };
      EXPECT_TRUE(meaning(play) == meaning(vardelo::PlayFields::of(was)));
      EXPECT_EQ(0, std::memcmp(s.sightmap.data(), again.state.sightmap.data(), vardelo::SightMask::bytes));
      EXPECT_EQ(s.moverecord, again.state.moverecord);
      EXPECT_EQ(stamps(view), stamps(reference.view));
    };

    std::mt19937 random(sight ? 7 : 11);
    bool exact = true;  // no Undo click since the last step back
    int backs = 0, forwards = 0;
    for (int n = 0; n < 1500 && !::testing::Test::HasFailure(); ++n) {
      const int roll = static_cast<int>(random() % 100);
      if (roll < 6) {
        const int times = 1 + static_cast<int>(random() % (roll == 0 ? 60 : 8)), before = backs;
        for (int t = 0; t < times && game->stepback(); ++t) ++backs;
        trail += " B" + std::to_string(backs - before);
        if (backs == before) continue;
        exact = true;
        expectreplayed("back");
      } else if (roll < 10) {
        const int times = 1 + static_cast<int>(random() % 12), before = forwards;
        for (int t = 0; t < times && game->stepforward(); ++t) ++forwards;
        trail += " F" + std::to_string(forwards - before);
        if (exact && forwards > before) expectreplayed("forward");
      } else if (roll < 12) {
        send("z");
        trail += " Z" + std::to_string(game->state.moverecord.size());
        exact = false;
      } else {
        // A refused step turns the piece without a trace in the record:
        // only a state after a step can be replayed.
        const int32_t moves = game->state.moves;
        send(std::string(1, "udlrudlrudlre"[random() % 13]));
        if (exact && roll > 90 && game->state.moves > moves) expectreplayed("steps");
      }
      ASSERT_FALSE(game->solved);
    }
    EXPECT_GT(backs, 100);
    EXPECT_GT(forwards, 15);
    EXPECT_GT(game->state.pushes, 10) << "the walk pushes boxes about";
    EXPECT_GT(game->snapshots().count(), 3u) << "the record passes several snapshots";
  }
}

}  // namespace
