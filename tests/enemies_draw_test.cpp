/*
 * Checks which enemies flash and what the draw passes put on the screen. Two tests step the
 * hit-flash counters alone. The pixel tests write colour-coded bitmaps, load them into the global
 * handle tables, place a record, run DrawEnemies or DrawEnemyShots and read back a pixel, from
 * which SeenAt tells the cell and the mirroring. Order matters: the world reset puts cameraX and
 * frameCounter back to 0, so a test sets them after the reset and before the draw.
 */
#include "core/assets.h"
#include "core/clock.h"
#include "enemies_fixture.h"

using EnemyDrawing = EnemyWorld;

TEST_F(EnemyDrawing, AHitFlashLastsTwelveFramesAndRestartsOnAnotherHit) {
  // Every kind with a flash, including ones drawn by other rules or not at all.
  const int kinds[] = {KindBkallf, KindBoss1, KindHallf, KindSallf, KindFallf, KindKallf,
                       KindRallf,  KindWallf, KindZallf, KindWiallf};
  for (int kind : kinds) Place(kind, 2, 300, 200).hitFlash = 1;
  // The counter runs upward from 1. Eleven passes bring it to 12, the last frame of the flash, and
  // one more pass puts it back to 0.
  for (int frame = 1; frame <= 11; ++frame) AdvanceHitFlashes();
  for (int kind : kinds) EXPECT_EQ(enemyPools[kind].slots[2].hitFlash, 12) << kEnemyKindNames[kind];
  enemyPools[KindHallf].slots[2].hitFlash = 1;  // hit again
  AdvanceHitFlashes();
  // The kind that was hit again goes from 1 to 2, while the others leave 12 for 0 in the same
  // pass.
  for (int kind : kinds) {
    EXPECT_EQ(enemyPools[kind].slots[2].hitFlash, kind == KindHallf ? 2 : 0)
        << kEnemyKindNames[kind];
  }
}

TEST_F(EnemyDrawing, OnlyActiveEnemiesAreDrawnOrFlash) {
  // Free, dying and dormant in turn; only state 1 counts as active. The pass must skip such a
  // record entirely, so its counter stays frozen at 3.
  for (uint8_t state : {0, 2, 10}) {
    EnemyRecord& e = Place(KindWallf, 0, 300, 200);
    e.state = state;
    e.hitFlash = 3;
    AdvanceHitFlashes();
    EXPECT_EQ(e.hitFlash, 3) << int(state);
  }
  // The sign and the spike block never flash.
  Place(KindYajiallt, 0, 300, 200).hitFlash = 3;
  Place(KindHaritt, 0, 300, 200).hitFlash = 3;
  AdvanceHitFlashes();
  EXPECT_EQ(enemyPools[KindYajiallt].slots[0].hitFlash, 3);
  EXPECT_EQ(enemyPools[KindHaritt].slots[0].hitFlash, 3);
}

// ---- Pixels on the headless renderer ----

#include "headless_fixture.h"
#include "world/area.h"

namespace {

// Sheet cells are solid in two halves: red = 4 + 4 * cell, green 0x40 on the
// cell's left half and 0x80 on its right, blue 0x10. So one pixel tells which
// cell was drawn and whether it was mirrored.
class EnemyPixels : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetEnemyWorld();
  }
  void TearDown() override {
    // The handles live in tables that outlast the test, so each entry filled by LoadSheet goes
    // back to -1; otherwise a later test would start with handles from this one.
    for (ImageHandle* block : loaded) *block = -1;
    HeadlessTest::TearDown();
  }

  // Writes a strip of square cells, loads it into the given table and notes each entry for
  // TearDown. Cell numbers must not pass 62: 4 + 4 * 62 = 252 still fits the red byte, 4 + 4 * 63
  // = 256 does not. The longest strip used here has 61 cells.
  void LoadSheet(const char* name, int count, int size, ImageHandle* cells) {
    std::vector<uint32_t> pixels(static_cast<size_t>(count) * size * size);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < count * size; ++x) {
        int cell = x / size;
        bool right = x % size >= size / 2;
        pixels[static_cast<size_t>(y) * count * size + x] =
            (static_cast<uint32_t>(4 + 4 * cell) << 16) | (right ? 0x8000 : 0x4000) | 0x10;
      }
    }
    std::string file = std::string("bmap/") + name + ".bmp";
    WriteBmp(file, count * size, size, pixels.data());
    std::string path = std::string("bmap\\") + name + ".bmp";
    LoadImageStrip(path.c_str(), count, count, 1, size, size, cells);
    for (int i = 0; i < count; ++i) loaded.push_back(cells + i);
  }

  static void ClearToBlack() {
    // The mode is set first so that one left by an earlier draw cannot affect the fill. The
    // background must come out as exactly 0, because SeenAt takes 0 to mean that nothing was
    // drawn.
    SetBlendMode(0, 0);
    DrawBoxShape(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  }

  std::vector<ImageHandle*> loaded;
};

struct Seen {
  int cell;       // -1 when nothing was drawn
  bool mirrored;
};

// Reverses the colour code: red 104 gives (104 - 4) / 4 = cell 25. The flag really says that the
// point shows a cell's right half, which means mirrored only when the point lies left of the
// sprite's centre.
static Seen SeenAt(int x, int y) {
  uint32_t c = ReadBackPixel(x, y);
  if (c == 0) return {-1, false};
  return {static_cast<int>(((c >> 16) - 4) / 4), ((c >> 8) & 0xFF) == 0x80};
}

TEST_F(EnemyPixels, EachKindDrawsItsCellAndMirrorsByItsRule) {
  LoadSheet("hallf", 61, 64, SheetOf(KindHallf, 0).handles);
  LoadSheet("hballf", 31, 128, SheetOf(KindHallf, 1).handles);
  LoadSheet("sallf", 21, 64, SheetOf(KindSallf, 0).handles);
  LoadSheet("fallf", 31, 128, SheetOf(KindFallf, 0).handles);
  LoadSheet("kallf", 42, 64, SheetOf(KindKallf, 0).handles);
  // These cells start at entry 22 of the table, but red still counts from the start of the strip,
  // so entry 35 is seen as cell 13.
  LoadSheet("bkallf2", 22, 128, SheetOf(KindKallf, 1).handles + 22);
  LoadSheet("wallf", 61, 64, SheetOf(KindWallf, 0).handles);
  LoadSheet("zallf", 61, 64, SheetOf(KindZallf, 0).handles);
  LoadSheet("wiallf", 51, 128, SheetOf(KindWiallf, 0).handles);
  LoadSheet("boss", 32, 128, SheetOf(KindBoss1, 1).handles);
  LoadSheet("yaji", 20, 32, yajiallt);
  // A row that expects cell -1 must also expect false, since SeenAt reports no mirroring when
  // nothing was drawn.
  const struct {
    int kind; uint8_t large, mode, airborne, facing; float vx; int timer, fc;
    Seen seen;
  } cases[] = {
      {KindHallf, 0, 3, 0, 1, 0, 0, 30, {25, false}},
      {KindHallf, 0, 3, 1, 0, 0, 0, 30, {60, true}},
      {KindHallf, 1, 5, 0, 1, 0, 0, 36, {23, false}},
      {KindHallf, 0, 7, 0, 1, 0, 0, 30, {-1, false}},
      {KindSallf, 0, 0, 0, 1, 0, 0, 12, {2, true}},
      {KindFallf, 0, 0, 0, 1, 0, 450, 18, {13, false}},
      {KindKallf, 0, 1, 0, 1, -1, 100, 4, {22, true}},
      {KindKallf, 0, 1, 0, 1, -1, 400, 4, {22, false}},
      {KindKallf, 0, 0, 0, 0, 1, 0, 4, {2, true}},
      {KindKallf, 0, 4, 0, 0, 1, 0, 4, {-1, false}},
      {KindWallf, 0, 2, 0, 0, 0, 250, 9, {23, false}},
      {KindZallf, 0, 3, 0, 0, 0, 100, 24, {22, true}},
      {KindWiallf, 0, 14, 0, 1, 0, 500, 0, {32, false}},
      {KindWiallf, 1, 14, 0, 1, 0, 500, 0, {-1, false}},
      {KindBoss1, 1, 4, 0, 0, 0, 37, 20, {27, true}},
      {KindBkallf, 1, 7, 0, 1, 0, 0, 20, {13, true}},
      {KindYajiallt, 0, 4, 0, 0, 0, 0, 0, {-1, false}},
  };
  for (const auto& c : cases) {
    ResetEnemyWorld();
    ClearToBlack();
    frameCounter = c.fc;
    EnemyRecord& e = Place(c.kind, 3, 1300, 200, c.mode, 0, c.large);
    e.airborne = c.airborne;
    e.facing = c.facing;
    e.vx = c.vx;
    e.timer = c.timer;
    cameraX = 1000;
    DrawEnemies();
    // World x 1300 is screen x 300 here. Twelve pixels left of the centre falls in the left half
    // of a 32, 64 or 128 pixel cell alike, so one sample point serves every row.
    Seen seen = SeenAt(300 - 12, 200);
    EXPECT_EQ(seen.cell, c.seen.cell) << kEnemyKindNames[c.kind] << " mode " << int(c.mode);
    EXPECT_EQ(seen.mirrored, c.seen.mirrored) << kEnemyKindNames[c.kind] << " mode " << int(c.mode);
  }
}

TEST_F(EnemyPixels, PositionsTruncateTowardZeroAtTheLeftEdge) {
  LoadSheet("hallf", 61, 64, SheetOf(KindHallf, 0).handles);
  ClearToBlack();
  cameraX = 100;
  // Screen x is 21.3, less half the 64 pixel cell gives -10.7. Rounding down would draw at -11 and
  // move column 32 onto screen x 21, so the first check below would fail.
  Place(KindHallf, 0, 100 + 32 - 10.7f, 200).facing = 1;  // left edge at -10.7, drawn at -10
  DrawEnemies();
  EXPECT_FALSE(SeenAt(21, 200).mirrored);  // cell column 31, the left half
  EXPECT_TRUE(SeenAt(22, 200).mirrored);   // cell column 32, the right half
}

TEST_F(EnemyPixels, FlashAddsTintDarkensAndTheGhostIsTranslucent) {
  LoadSheet("hallf", 61, 64, SheetOf(KindHallf, 0).handles);
  LoadSheet("boss", 32, 128, SheetOf(KindBoss1, 1).handles);
  LoadSheet("rallf", 60, 64, SheetOf(KindRallf, 0).handles);
  auto green = [] { return (ReadBackPixel(300 - 12, 200) >> 8) & 0xFF; };
  auto draw = [&](int kind, int hp, uint8_t flash, int fc) {
    ResetEnemyWorld();
    ClearToBlack();
    frameCounter = fc;
    EnemyRecord& e = Place(kind, 0, 300, 200, 0, 0, kind == KindBoss1);
    // The expected 0x40 relies on an unmirrored sprite, whose left half lies under the sample
    // point; facing and vx are both set because kinds differ in which one they mirror by.
    e.facing = 1;
    e.vx = -1;
    e.hp = hp;
    e.hitFlash = flash;
    DrawEnemies();
    return green();
  };
  EXPECT_EQ(draw(KindHallf, 100, 0, 0), 0x40u);
  // The second, additive draw doubles the green: 0x40 + 0x40 = 0x80. Here 0x80 is brightness, not
  // a sign of mirroring.
  EXPECT_EQ(draw(KindHallf, 100, 1, 0), 0x80u);      // drawn again, added
  EXPECT_LT(draw(KindBoss1, 499, 0, 10), 0x40u);     // low on health: red blink
  EXPECT_EQ(draw(KindBoss1, 499, 0, 20), 0x40u);     // between blinks
  EXPECT_EQ(draw(KindBoss1, 500, 0, 10), 0x40u);     // healthy enough
  // At 192 of 255 over black, 64 becomes about 48; the tolerance of 2 allows for rounding in the
  // blend.
  EXPECT_NEAR(draw(KindRallf, 100, 0, 0), 0x40 * 192 / 255, 2);
}

TEST_F(EnemyPixels, ProjectilesDrawTheirKindsCellForTheFrame) {
  LoadSheet("tama", 32, 16, tama);
  LoadSheet("tamab", 16, 32, tamab);
  LoadSheet("jda", 8, 32, jda);
  cameraX = 1000;
  frameCounter = 40;  // the third cell of each four-cell loop
  // First row: 1100.7 - 1000 - 8 = 92.7, drawn at 92 and sampled 3 pixels in. Its cell 10 is the
  // third of the loop that starts at cell 8. The spinning shot is sampled at its centre, which
  // stays covered at any angle.
  const struct { int kind; float x, y; int px, py; int cell; } cases[] = {
      {2, 1100.7f, 200.4f, 92 + 3, 192 + 8, 10},   // top-left at (x - 8, y - 8), truncated
      {11, 1100.0f, 200.0f, 84 + 3, 184 + 16, 6},  // 32 x 32, top-left at (x - 16, y - 16)
      {21, 1100.0f, 200.0f, 100, 200, 3},          // spinning, centred
      {9, 1100.0f, 200.0f, 100, 200, -1},          // no cell for this kind
  };
  for (auto c : cases) {
    ClearToBlack();
    std::memset(enemyShots, 0, sizeof enemyShots);
    EnemyShot& s = enemyShots[7];
    s.kind = c.kind;
    s.x = c.x;
    s.y = c.y;
    s.active = 1;
    DrawEnemyShots();
    EXPECT_EQ(SeenAt(c.px, c.py).cell, c.cell) << c.kind;
  }
}

}  // namespace
