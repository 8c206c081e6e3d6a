// The composition of the field on tiny synthetic sprites: every sprite a
// solid colour, every mask opaque only in its left columns, so each pixel
// tells which layer won.
#include <gtest/gtest.h>

#include "presentation/fieldcomposer.h"

using namespace vardelo;

namespace {

QImage solid(QRgb c, int size = 20) {
  QImage img(size, size, QImage::Format_RGB32);
  img.fill(c);
  return img;
}
// Black (opaque) in columns x < opaque, white elsewhere.
QImage leftmask(int opaque, int size = 20) {
  QImage img = solid(qRgb(255, 255, 255), size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < opaque; ++x) img.setPixel(x, y, qRgb(0, 0, 0));
  return img;
}

// A masked sprite: its colour where the mask is opaque, white elsewhere.
QImage leftsprite(QRgb c, int opaque) {
  QImage img = solid(qRgb(255, 255, 255));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < opaque; ++x) img.setPixel(x, y, c);
  return img;
}

constexpr QRgb kFloor = qRgb(10, 20, 30), kPlace = qRgb(200, 180, 0), kWater = qRgb(0, 0, 200),
               kTeleport = qRgb(150, 0, 150), kBox = qRgb(120, 70, 20), kBoxOn = qRgb(0, 160, 0),
               kPlayer = qRgb(250, 140, 0), kBoom = qRgb(255, 255, 0), kWall = qRgb(90, 30, 30),
               kGrey = qRgb(125, 125, 125), kDim = qRgb(0x0f, 0x0f, 0x0f);

class Composer : public ::testing::Test {
 protected:
  void SetUp() override {
    sheet.set("tausta20x20", 0, solid(kFloor));
    sheet.set("wall", 1, solid(kWall));
    sheet.set("boxplace", 0, leftsprite(kPlace, 16));
    sheet.set("boxplace1m", 0, leftmask(16));
    sheet.set("water", 0, solid(kWater));
    sheet.set("teleport", 0, leftsprite(kTeleport, 12));
    sheet.set("teleportm", 0, leftmask(12));
    sheet.set("box1", 0, solid(kBox));
    sheet.set("box1green", 0, solid(kBoxOn));
    sheet.set("box1blue", 0, solid(kWater));
    for (const char* p : {"playerdown", "playerup", "playerleft", "playerright", "playerwater"})
      sheet.set(p, 0, leftsprite(kPlayer, 4));
    sheet.set("playermask", 0, leftmask(4));
    sheet.set("bige", 1, solid(kBoom, 27));
    sheet.set("bigem", 1, leftmask(27, 27));
    QImage dim(600, 500, QImage::Format_RGB32);
    dim.fill(kDim);
    sheet.set("noactive", 0, dim);
    composer = std::make_unique<FieldComposer>(sheet);
    state.fieldshown = true;
    // Every cell seen and waiting to be drawn as floor.
    state.cellstate.fill(2);
    state.cellshown.fill(0);
  }
  uint32_t frame(int x, int y) const { return composer->frame().pixel(x, y) | 0xff000000u; }
  uint32_t still(int x, int y) const { return composer->staticlayer().pixel(x, y) | 0xff000000u; }
  void compose(uint8_t mode = 0) { composer->screen(mode, level, state, options); }
  int cell(int x, int y) const { return cellindex(x, y); }

  SpriteSheet sheet{SpriteSheet::Empty{}};
  std::unique_ptr<FieldComposer> composer;
  Level level;
  GameState state;
  FieldOptions options;
};

}  // namespace

TEST_F(Composer, StacksTheLayersInTheirOrder) {
  // Cell (40, 40): floor, box place, teleport, player, and a grid line on its
  // left edge. Cell (100, 40): a teleport under a box under the player.
  level.boxplacecount = 1, level.boxplacex[1] = 40, level.boxplacey[1] = 40;
  level.teleportcount = 2;
  level.teleportx[1] = 40, level.teleporty[1] = 40;
  level.teleportx[2] = 100, level.teleporty[2] = 40;
  level.boxcount = 1, level.boxx[1] = 100, level.boxy[1] = 40, level.boxactive[1] = true;
  level.playerx = 40, level.playery = 40;
  options.grid = true;
  compose();
  struct Probe {
    int x, y;
    QRgb expected;
  };
  const Probe probes[] = {
      {40, 45, kGrey},      // the grid over everything below it
      {42, 45, kPlayer},    // the player over the teleport
      {47, 45, kTeleport},  // the teleport over the box place
      {53, 45, kPlace},     // the box place over the floor
      {58, 45, kFloor},
      {110, 45, kBox},      // a box hides the teleport under it
  };
  for (const Probe& p : probes) EXPECT_EQ(frame(p.x, p.y), p.expected) << p.x << "," << p.y;
  // The moving pieces never enter the static layer; the box place does.
  EXPECT_EQ(still(53, 45), kPlace);
  EXPECT_EQ(still(47, 45), kPlace);
  EXPECT_EQ(still(110, 45), kFloor);
}

TEST_F(Composer, DrawsNothingOnUnseenCellsButThePlayer) {
  level.boxcount = 1, level.boxx[1] = 60, level.boxy[1] = 60, level.boxactive[1] = true;
  level.teleportcount = 1, level.teleportx[1] = 80, level.teleporty[1] = 60;
  level.watercount = 1, level.waterx[1] = 100, level.watery[1] = 60, level.wateropen[1] = true;
  level.boxplacecount = 1, level.boxplacex[1] = 120, level.boxplacey[1] = 60;
  level.playerx = 140, level.playery = 60;
  for (int x : {60, 80, 100, 120, 140}) state.cellstate[cell(x, 60)] = 1;
  compose();
  for (int x : {60, 80, 100, 120}) EXPECT_EQ(frame(x + 1, 61), qRgb(0, 0, 0)) << x;
  EXPECT_EQ(frame(141, 61), kPlayer);
  // Seen at last, they all show.
  for (int x : {60, 80, 100, 120}) state.cellstate[cell(x, 60)] = 2;
  compose();
  EXPECT_EQ(frame(61, 61), kBox);
  EXPECT_EQ(frame(81, 61), kTeleport);
  EXPECT_EQ(frame(101, 61), kWater);
  EXPECT_EQ(frame(121, 61), kPlace);
}

TEST_F(Composer, DrawsBoxesByStateAndSunkBoxesNotAtAll) {
  level.boxcount = 3;
  for (int i = 1; i <= 3; ++i) level.boxx[i] = 20 * i, level.boxy[i] = 0, level.boxactive[i] = true;
  level.boxstate[1] = vardelo::boxstatus::loose, level.boxstate[2] = vardelo::boxstatus::placed;
  level.boxstate[3] = vardelo::boxstatus::sunk;
  compose();
  EXPECT_EQ(frame(25, 5), kBox);
  EXPECT_EQ(frame(45, 5), kBoxOn);
  EXPECT_EQ(frame(65, 5), kFloor);
  // A sunk box shows only as what was stamped into the static layer.
  composer->stamp(Stamp::sunkbox, 60, 0, 0);
  compose(1);
  EXPECT_EQ(frame(65, 5), kWater);
  EXPECT_EQ(still(65, 5), kWater);
}

TEST_F(Composer, RevealsOnlyInModeZero) {
  state.cellshown[cell(20, 20)] = 10;
  compose(1);
  EXPECT_EQ(frame(25, 25), qRgb(0, 0, 0));
  EXPECT_EQ(state.cellstate[cell(20, 20)], 2);
  compose(0);
  EXPECT_EQ(frame(25, 25), kWall);
  EXPECT_EQ(state.cellstate[cell(20, 20)], 0);
  // A code without a picture stays waiting; outside cells are never drawn.
  state.cellstate[cell(60, 20)] = 2, state.cellshown[cell(60, 20)] = 255;
  state.cellstate[cell(80, 20)] = 3, state.cellshown[cell(80, 20)] = 0;
  composer->clearstatic();
  compose(0);
  EXPECT_EQ(state.cellstate[cell(60, 20)], 2);
  EXPECT_EQ(frame(65, 25), qRgb(0, 0, 0));
  EXPECT_EQ(frame(85, 25), qRgb(0, 0, 0));
}

TEST_F(Composer, GridComesAndGoes) {
  options.grid = true;
  compose();
  EXPECT_EQ(frame(20, 7), kGrey);
  EXPECT_EQ(frame(7, 20), kGrey);
  EXPECT_EQ(frame(7, 7), kFloor);
  options.grid = false;
  compose(1);
  EXPECT_EQ(frame(20, 7), kFloor);
  EXPECT_EQ(frame(7, 20), kFloor);
}

TEST_F(Composer, DimsWhileTheClockStandsOrTheWindowIsInactive) {
  for (auto [clock, active, dimmed] : {std::tuple{true, true, false}, {false, true, true}, {true, false, true}}) {
    options.clockrunning = clock;
    options.active = active;
    compose();
    EXPECT_EQ(frame(300, 300), dimmed ? (kFloor & kDim) | 0xff000000u : kFloor);
    EXPECT_EQ(still(300, 300), kFloor) << "the static layer is never dimmed";
  }
}

TEST_F(Composer, ExplosionsOnlyWhileTheirTimerRuns) {
  level.wbuttontimer.fill(255);
  level.wbuttontimer[3] = 1;
  level.wbuttontargetx[3] = 200, level.wbuttontargety[3] = 200;
  level.wbuttontimer[4] = 11;  // no picture: nothing drawn, nothing broken
  level.wbuttontargetx[4] = 300, level.wbuttontargety[4] = 300;
  compose();
  EXPECT_EQ(frame(198, 198), kFloor);
  options.explosionrunning = true;
  compose(1);
  EXPECT_EQ(frame(197, 197), kBoom);
  EXPECT_EQ(frame(223, 223), kBoom);
  EXPECT_EQ(frame(305, 305), kFloor);
}

TEST_F(Composer, ClockTextOnlyWithATimeLimit) {
  state.timetext = "8:88";
  compose();
  auto whites = [&] {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 60; ++x) n += frame(x, y) == qRgb(255, 255, 255);
    return n;
  };
  EXPECT_EQ(whites(), 0);
  level.timelimiton = true;
  compose(1);
  EXPECT_GT(whites(), 10);
}

TEST_F(Composer, KeepsTheLastFrameWhenANumberHasNoPicture) {
  sheet.set("water", 3, solid(qRgb(0, 200, 200)));
  composer = std::make_unique<FieldComposer>(sheet);
  level.watercount = 1, level.waterx[1] = 0, level.watery[1] = 0, level.wateropen[1] = true;
  composer->setframes(3, 0, 0);
  compose();
  EXPECT_EQ(frame(5, 5), qRgb(0, 200, 200));
  composer->setframes(4, 1, 6);  // no such frames: the ones shown stay
  compose(1);
  EXPECT_EQ(frame(5, 5), qRgb(0, 200, 200));
  level.wateropen[1] = false;  // filled water is no longer drawn
  composer->setframes(0, 0, 0);
  compose(1);
  EXPECT_EQ(frame(5, 5), qRgb(0, 200, 200));
}

// The pictures are looked up at the first composition; the frames asked for
// before it show as if they had been looked up at once.
TEST_F(Composer, FramesAskedBeforeTheFirstCompositionAreThoseShown) {
  sheet.set("water", 3, solid(qRgb(0, 200, 200)));
  sheet.set("teleport", 2, leftsprite(qRgb(9, 9, 9), 12));  // no mask: not a frame
  composer = std::make_unique<FieldComposer>(sheet);
  level.watercount = 1, level.waterx[1] = 0, level.watery[1] = 0, level.wateropen[1] = true;
  level.teleportcount = 1, level.teleportx[1] = 40, level.teleporty[1] = 0;
  composer->setframes(3, 2, 0);
  composer->setframes(4, 2, 0);  // no water frame 4: frame 3 stays
  compose();
  EXPECT_EQ(frame(5, 5), qRgb(0, 200, 200));
  EXPECT_EQ(frame(45, 5), kTeleport);
}

TEST_F(Composer, AnimatedTilesStayOnTopOfTheStaticLayer) {
  // Water over a box place in one cell; a stamp over water in another.
  sheet.set("water", 3, solid(qRgb(0, 200, 200)));
  sheet.set("boxplace", 1, leftsprite(qRgb(255, 0, 0), 16));
  sheet.set("explosionmark", 0, solid(kBoom));
  composer = std::make_unique<FieldComposer>(sheet);
  level.boxplacecount = 1, level.boxplacex[1] = 0, level.boxplacey[1] = 0;
  level.watercount = 2;
  level.waterx[1] = 0, level.watery[1] = 0, level.wateropen[1] = true;
  level.waterx[2] = 40, level.watery[2] = 0, level.wateropen[2] = true;
  compose();
  EXPECT_EQ(still(5, 5), kWater);
  composer->setframes(0, 0, 1);  // only the box place changes
  compose(1);
  EXPECT_EQ(still(5, 5), kWater) << "water is drawn over the new box place frame";
  composer->stamp(Stamp::explosionmark, 40, 0, 0);
  EXPECT_EQ(still(45, 5), kBoom);
  compose(1);
  EXPECT_EQ(still(45, 5), kWater) << "open water is drawn again over a stamp";
  composer->setframes(3, 0, 1);
  compose(1);
  EXPECT_EQ(frame(45, 5), qRgb(0, 200, 200)) << "a new water frame shows";
}

TEST_F(Composer, DoesNothingWhileNoLevelIsShown) {
  state.fieldshown = false;
  level.playerx = 0, level.playery = 0;
  compose();
  EXPECT_EQ(frame(1, 1), qRgb(0, 0, 0));
  EXPECT_EQ(state.cellstate[0], 2);
}

TEST(LevelColour, ReadsTheBgrNumber) {
  EXPECT_EQ(levelcolour("255"), QColor(255, 0, 0));
  EXPECT_EQ(levelcolour("16744576"), QColor(128, 128, 255));
  EXPECT_EQ(levelcolour("0"), QColor(0, 0, 0));
  EXPECT_EQ(levelcolour("junk"), QColor(0, 0, 0));
}
