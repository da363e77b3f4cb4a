// The two bosses: the opening script, the random modes, the turn toward the
// far side of the screen, and the attacks of each mode.
#include <cmath>
#include <vector>

#include "enemies/behaviour.h"
#include "enemies_fixture.h"

using Bosses = EnemyWorld;

namespace {

std::vector<int> ShotKindsSince(int firstIndex) {
  std::vector<int> kinds;
  for (int i = firstIndex; i != enemyShotInsertIndex; i = (i + 1) % 256) {
    kinds.push_back(enemyShots[i].kind);
  }
  return kinds;
}

// The generator's state after n more draws.
uint32_t StateAfterDraws(int n) {
  uint32_t saved = rngState;
  for (int i = 0; i < n; ++i) rand15();
  uint32_t after = rngState;
  rngState = saved;
  return after;
}

// Sets frameCounter so that the next mode draw of a boss with modeCount modes
// gives the wanted mode.
void SteerNextDraw(int wanted, int modeCount) {
  uint32_t saved = rngState;
  int roll = rand15() % 16;
  rngState = saved;
  frameCounter = ((wanted - roll) % modeCount + modeCount) % modeCount;
}

void FloorAt(int row) {
  for (int c = 0; c < kGridColumns; ++c) collisionGrid[row * kGridColumns + c] = CellSolid;
}

}  // namespace

// Both bosses start in mode 0, then follow their opening one period at a
// time. A value is drawn at every change of period, also where the opening
// overrides it; boss1's last opening period is left to the draw.
TEST_F(Bosses, TheOpeningScriptOverridesADrawThatIsStillMade) {
  for (int kind : {KindBoss1, KindBkallf}) {
    EnemyRecord& first = Place(kind, 0, 400, 200, 5);
    kind == KindBoss1 ? UpdateBoss1(first, 0) : UpdateBkallf(first, 0);
    EXPECT_EQ(first.mode, 0);
    EXPECT_EQ(first.timer, 1);
  }
  struct Case { int timer; int boss1; int bkallf; };
  const Case cases[] = {{400, 2, 1},  {800, 1, 4},  {1200, 4, 2},  {1600, 6, 7},
                        {2000, 3, 6}, {2400, 5, 3}, {2800, 7, 5},  {3200, 3, 12}};
  for (const Case& c : cases) {
    SteerNextDraw(3, 8);  // the draw a boss1 keeps only at 3200
    EnemyRecord& walker = Place(KindBoss1, 0, 400, 200, 0);
    walker.timer = c.timer - 1;
    uint32_t afterOneDraw = StateAfterDraws(1);
    UpdateBoss1(walker, 0);
    EXPECT_EQ(walker.mode, c.boss1) << c.timer;
    EXPECT_EQ(rngState, afterOneDraw) << c.timer;

    EnemyRecord& flyer = Place(KindBkallf, 0, 400, 200, 0);
    flyer.timer = c.timer - 1;
    afterOneDraw = StateAfterDraws(1);
    UpdateBkallf(flyer, 0);
    EXPECT_EQ(flyer.mode, c.bkallf) << c.timer;
    EXPECT_EQ(rngState, afterOneDraw) << c.timer;
  }
  // Between changes of period nothing is drawn and the mode holds.
  EnemyRecord& e = Place(KindBkallf, 0, 400, 200, 2);
  e.timer = 401;
  uint32_t before = rngState;
  UpdateBkallf(e, 0);
  EXPECT_EQ(e.mode, 2);
  EXPECT_EQ(rngState, before);
}

// On the left half of the screen a boss heads right, on the right half left.
TEST_F(Bosses, ModesTurnTowardTheFarSideOfTheScreen) {
  struct Case { int kind; int timer; int drawn; float screenX; int mode; int facing; };
  const Case cases[] = {
      {KindBoss1, 1600, -1, 319, 8, 1},  {KindBoss1, 1600, -1, 320, 6, 0},
      {KindBoss1, 2800, -1, 319, 9, 1},  {KindBoss1, 2800, -1, 320, 7, 0},
      {KindBkallf, 4000, 8, 100, 12, 1}, {KindBkallf, 4000, 8, 500, 12, 0},
      {KindBkallf, 4000, 4, 100, 8, 1},  {KindBkallf, 4000, 4, 500, 4, 0},
      {KindBkallf, 4000, 7, 100, 11, 1}, {KindBkallf, 4000, 5, 319, 9, 1},
      {KindBkallf, 3200, -1, 100, 12, 1}};
  for (const Case& c : cases) {
    SetUp();
    cameraX = 1000;
    player.screenX = 320;
    bool boss1 = c.kind == KindBoss1;
    if (c.drawn >= 0) SteerNextDraw(c.drawn, boss1 ? 8 : 9);
    EnemyRecord& e = Place(c.kind, 0, cameraX + c.screenX, 200, 0);
    e.timer = c.timer - 1;
    boss1 ? UpdateBoss1(e, 0) : UpdateBkallf(e, 0);
    EXPECT_EQ(e.mode, c.mode) << c.timer << " at " << c.screenX;
    EXPECT_EQ(e.facing, c.facing) << c.timer << " at " << c.screenX;
    if (boss1 && (e.mode == 6 || e.mode == 8)) {
      // The walk starts at once, the way it faces.
      EXPECT_NEAR(e.x - (cameraX + c.screenX), c.facing == 1 ? 1.11f : -1.11f, 1e-4);
    }
  }
}

// What boss1 fires in one period of each mode.
TEST_F(Bosses, Boss1AttacksByMode) {
  struct Case { uint8_t mode; int shots; int firstAt; };
  const Case cases[] = {{0, 0, -1}, {1, 0, -1}, {2, 12, 20}, {3, 12, 20},
                        {4, 8, 25}, {5, 2, 50}, {6, 0, -1}, {7, 0, -1}};
  for (const Case& c : cases) {
    SetUp();
    FloorAt(10);
    EnemyRecord& e = Place(KindBoss1, 0, 500, 266, c.mode);
    e.timer = 400;
    int firstAt = -1;
    for (int frame = 1; frame < 400; ++frame) {
      int before = enemyShotInsertIndex;
      UpdateBoss1(e, 0);
      if (firstAt < 0 && enemyShotInsertIndex != before) firstAt = e.timer % 400;
    }
    std::vector<int> kinds = ShotKindsSince(0);
    EXPECT_EQ(static_cast<int>(kinds.size()), c.shots) << int(c.mode);
    EXPECT_EQ(firstAt, c.firstAt) << int(c.mode);
    for (int kind : kinds) EXPECT_EQ(kind, 20);
  }
  // The lobs of mode 2 fly high and fall; mode 3 keeps them in a narrow spray.
  SetUp();
  EnemyRecord& e = Place(KindBoss1, 0, 500, 200, 3);
  e.facing = 0;
  e.timer = 419;
  UpdateBoss1(e, 0);
  ASSERT_EQ(ShotKindsSince(0).size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(enemyShots[i].driftY, -2.0f);
    EXPECT_FLOAT_EQ(enemyShots[i].driftYStep, 0.03f);
    EXPECT_GE(enemyShots[i].angle, 175.0f);
    EXPECT_LT(enemyShots[i].angle, 185.0f);
  }
}

// The floating leap: it jumps at 10 of the period, crosses at 1.9 per frame,
// and falls with only part of the usual gravity.
TEST_F(Bosses, Boss1LeapsAcrossWithAFloatingJump) {
  FloorAt(10);
  EnemyRecord& e = Place(KindBoss1, 0, 500, 266, 9);
  e.timer = 409;
  UpdateBoss1(e, 0);
  EXPECT_EQ(e.airborne, 1);
  EXPECT_EQ(e.facing, 1);
  EXPECT_NEAR(e.x, 501.9f, 1e-4);
  EXPECT_NEAR(e.fallSpeed, -3.5f + 0.045f - 0.0135f, 1e-6);
  int airborneFrames = 1;
  while (e.airborne == 1 && airborneFrames < 1000) {
    UpdateBoss1(e, 0);
    airborneFrames += 1;
  }
  // Up and down at 0.0315 per frame per frame: about 222 frames in the air.
  EXPECT_NEAR(airborneFrames, 2 * 3.5 / 0.0315, 3);
  EXPECT_NEAR(e.y, 266.0f, 1.0f);
}

// A boomerang thrown left at 3.99 per frame is pulled back by 0.015 a frame:
// it flies left for 266 frames, then comes back.
TEST_F(Bosses, TheBoomerangTurnsAfter266Frames) {
  EnemyRecord& e = Place(KindBoss1, 0, 620, 200, 5);
  player.screenX = 100;
  player.y = 400;
  e.timer = 449;
  UpdateBoss1(e, 0);
  ASSERT_EQ(ShotKindsSince(0).size(), 1u);
  EnemyShot& s = enemyShots[0];
  EXPECT_FLOAT_EQ(s.y, 168.0f);  // thrown high
  EXPECT_FLOAT_EQ(s.angle, 180.0f);
  int lastLeftward = 0, firstRightward = 0;
  for (int frame = 1; frame <= 300; ++frame) {
    float x = s.x;
    UpdateEnemyShots();
    ASSERT_EQ(s.active, 1) << frame;
    if (s.x < x) lastLeftward = frame;
    if (s.x > x && firstRightward == 0) firstRightward = frame;
  }
  EXPECT_GE(lastLeftward, 265);
  EXPECT_LE(lastLeftward, 266);
  EXPECT_GE(firstRightward, 266);
  EXPECT_LE(firstRightward, 267);
}

// bkallf's second stage begins at 1200 hit points: more, heavier shots.
TEST_F(Bosses, BkallfFiresItsSecondStageFrom1200HitPoints) {
  struct Case { uint8_t mode; int from; int to; int hp; std::vector<int> counts; };
  // counts: shots per kind 4, 5, 6, 10, 11, 12, 13
  const Case cases[] = {
      {1, 401, 799, 1201, {5, 6, 7, 0, 0, 0, 0}},
      {1, 401, 799, 1200, {0, 0, 0, 7, 8, 9, 0}},
      {2, 401, 799, 1201, {0, 0, 0, 5, 5, 0, 0}},
      {2, 401, 799, 1200, {0, 0, 0, 8, 7, 0, 0}},
      {3, 401, 799, 1201, {0, 0, 0, 0, 0, 18, 18}},
      {3, 401, 799, 1200, {0, 0, 0, 0, 0, 36, 36}},
      {5, 401, 660, 1201, {0, 6, 0, 0, 0, 0, 0}},
      {5, 401, 660, 1200, {0, 0, 0, 0, 6, 0, 0}},
      {6, 401, 600, 1201, {5, 0, 0, 0, 0, 0, 0}},
      {6, 401, 600, 1200, {0, 20, 0, 0, 0, 0, 0}},
      {12, 401, 799, 1201, {9, 12, 15, 0, 0, 0, 0}},
      {12, 401, 799, 1200, {0, 0, 0, 9, 12, 15, 0}}};
  const int kinds[7] = {4, 5, 6, 10, 11, 12, 13};
  for (const Case& c : cases) {
    SetUp();
    EnemyRecord& e = Place(KindBkallf, 0, 2000, 240, c.mode);
    cameraX = 1700;
    e.hp = c.hp;
    e.timer = c.from - 1;
    for (int t = c.from; t <= c.to; ++t) UpdateBkallf(e, 0);
    std::vector<int> counts(7, 0);
    for (int kind : ShotKindsSince(0)) {
      for (int k = 0; k < 7; ++k) counts[k] += kind == kinds[k];
    }
    EXPECT_EQ(counts, c.counts) << int(c.mode) << " with " << c.hp;
  }
}

// Its crossing modes: a wave, a level flight or a swoop, the way it faces.
TEST_F(Bosses, BkallfFliesItsCrossingModes) {
  struct Case { int drawn; float screenX; int mode; float dx; float vy; };
  const Case cases[] = {{4, 500, 4, -1.11f, 1.7f}, {4, 100, 8, 1.11f, 1.7f},
                        {5, 100, 9, 1.11f, 1.0f},  {6, 500, 6, -1.11f, 0.0f},
                        {7, 100, 11, 1.11f, 1.99f}, {7, 500, 7, -1.11f, 1.99f}};
  for (const Case& c : cases) {
    SetUp();
    SteerNextDraw(c.drawn, 9);
    EnemyRecord& e = Place(KindBkallf, 0, c.screenX, 200, 0);
    e.timer = 3999;
    UpdateBkallf(e, 0);
    ASSERT_EQ(e.mode, c.mode);
    EXPECT_NEAR(e.x - c.screenX, c.dx, 1e-4) << c.mode;
    EXPECT_NEAR(e.vy, c.vy, 1e-3) << c.mode;
    EXPECT_NEAR(e.y - 200, c.vy, 1e-3) << c.mode;
  }
  // The swoop climbs back out: its drop is spent after 200 frames.
  SetUp();
  SteerNextDraw(7, 9);
  EnemyRecord& e = Place(KindBkallf, 0, 500, 200, 0);
  e.timer = 3999;
  for (int frame = 0; frame < 201; ++frame) UpdateBkallf(e, 0);
  EXPECT_NEAR(e.vy, -0.01f, 1e-4);
}
