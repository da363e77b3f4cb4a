/*
 * Pins down how single enemy kinds move, time their phases and fire. The tests place records
 * straight into pool slots, then run the UpdateEnemies pass or one kind's own update function,
 * sometimes with the timer set one short of the frame under test. Shots are followed through
 * enemyShotInsertIndex or the active flags, so a loop over firing cases calls SetUp again to start
 * with no shots. The terrain is empty unless a test fills it, so walkers that must stay grounded
 * are held there by hand.
 */
#include <vector>

#include "enemies/behaviour.h"
#include "enemies_fixture.h"

using EnemyKinds = EnemyWorld;

// Summing the flags gives a count only because active is 0 or 1.
static int LiveShots() {
  int live = 0;
  for (const EnemyShot& s : enemyShots) live += s.active;
  return live;
}

TEST_F(EnemyKinds, ASpikeBlockInModeZeroNeverMoves) {
  EnemyRecord& e = Place(KindHaritt, 0, 300, 200, 0);
  e.facing = 1;
  for (int i = 0; i < 50; ++i) UpdateEnemies();
  EXPECT_FLOAT_EQ(e.x, 300.0f);
  EXPECT_FLOAT_EQ(e.y, 200.0f);
  // The timer still counts while the block stands, so the update did run on it.
  EXPECT_EQ(e.timer, 50);
}

TEST_F(EnemyKinds, ASpikeBlockMovesAgainstItsFacingAndRestsAfterABump) {
  // Facing 0 moves toward larger coordinates and facing 1 toward smaller ones. Modes 1 and 2 run
  // along x, 3 and 4 along y.
  const struct { uint8_t mode, facing; float dx, dy; } cases[] = {
      {1, 0, 1.1f, 0}, {1, 1, -1.1f, 0}, {2, 0, 1.7f, 0}, {3, 0, 0, 0.7f}, {4, 1, 0, -1.7f}};
  for (auto c : cases) {
    EnemyRecord& e = Place(KindHaritt, 0, 300, 200, c.mode);
    e.facing = c.facing;
    UpdateEnemies();
    EXPECT_NEAR(e.x - 300.0f, c.dx, 1e-4) << int(c.mode);
    EXPECT_NEAR(e.y - 200.0f, c.dy, 1e-4) << int(c.mode);
  }
  // After a bump (the mover sets the counter to 1) it stands for 100 frames.
  EnemyRecord& e = Place(KindHaritt, 0, 300, 200, 1);
  e.deathTimer = 1;
  int stillFrames = 0;
  // The run is longer than the rest, so 50 of the 150 frames must show movement again. The exact
  // comparison needs a resting frame to leave x untouched.
  for (int i = 0; i < 150; ++i) {
    float x = e.x;
    UpdateEnemies();
    if (e.x == x) stillFrames += 1;
  }
  EXPECT_EQ(stillFrames, 100);
  EXPECT_EQ(e.deathTimer, 0);
}

// Runs one hallf frame with the walker standing; says whether it jumped.
static bool HallfJumps(EnemyRecord& e, int slot) {
  // With no floor in the grid the walker would start to fall, so both fields are reset before each
  // update. A fall speed of exactly -2.5 afterwards is the mark of a jump begun in this frame.
  e.airborne = 0;
  e.fallSpeed = 0;
  UpdateHallf(e, slot);
  return e.fallSpeed == -2.5f;
}

TEST_F(EnemyKinds, WalkersOfOnePoolJumpThirtyFramesApart) {
  EnemyRecord& first = Place(KindHallf, 0, 300, 200, 2);
  EnemyRecord& second = Place(KindHallf, 1, 400, 200, 2);
  std::vector<int> firstJumps, secondJumps;
  for (int frame = 1; frame <= 500; ++frame) {
    if (HallfJumps(first, 0)) firstJumps.push_back(first.timer);
    if (HallfJumps(second, 1)) secondJumps.push_back(second.timer);
  }
  // Slot 1 jumps 30 frames before slot 0, and each repeats after 230 frames. A third jump would
  // come at 360 + 230 = 590, beyond the 500 frames run.
  EXPECT_EQ(firstJumps, (std::vector<int>{130, 360}));
  EXPECT_EQ(secondJumps, (std::vector<int>{100, 330}));
}

TEST_F(EnemyKinds, AHoppingHallfLobsByItsMode) {
  // Mode 4 lobs once per 200 frames, mode 5 twice, mode 6 three times.
  for (uint8_t mode : {4, 5, 6}) {
    // Clears the shots of the previous mode, so that both the count and slot 0 belong to this one.
    SetUp();
    EnemyRecord& e = Place(KindHallf, 0, 300, 200, mode, 1);
    for (int frame = 0; frame < 200; ++frame) {
      e.airborne = 0;
      e.fallSpeed = 0;
      UpdateHallf(e, 0);
    }
    EXPECT_EQ(LiveShots(), mode - 3) << int(mode);
    EXPECT_EQ(enemyShots[0].kind, 21);  // 20 + variant
    EXPECT_FLOAT_EQ(enemyShots[0].driftY, -2.0f);
    EXPECT_FLOAT_EQ(enemyShots[0].x, 300.0f);  // it stands while it hops
  }
}

TEST_F(EnemyKinds, FallfWalksRestsThenCharges) {
  // The step (kept in vy) by the timer it reaches this frame and whether it is in the air.
  const struct { int timer; uint8_t airborne; uint8_t mode; float step; } cases[] = {
      {399, 0, 0, 0.4f}, {400, 0, 0, 0.0f}, {599, 0, 0, 0.0f}, {600, 0, 0, 1.2f},
      {600, 1, 0, 0.4f}, {129, 0, 1, 0.0f}, {130, 0, 1, 1.4f}, {229, 0, 1, 1.4f},
      {230, 0, 1, 0.0f}, {130, 1, 1, 0.4f}};
  for (auto c : cases) {
    EnemyRecord& e = Place(KindFallf, 0, 300, 200, c.mode);
    e.timer = c.timer - 1;
    e.airborne = c.airborne;
    UpdateFallf(e, 0);
    EXPECT_FLOAT_EQ(e.vy, c.step) << c.timer << " airborne " << int(c.airborne);
  }
}

TEST_F(EnemyKinds, KallfDartsAlongItsFirstAimThroughWalls) {
  std::memset(collisionGrid, CellSolid, sizeof collisionGrid);
  cameraX = 0;
  player.screenX = 500;
  player.y = 200;
  EnemyRecord& e = Place(KindKallf, 0, 300, 200, 0, 1);
  UpdateKallf(e, 0);
  float speed = 1 / 7.0f + 1.3f;
  EXPECT_NEAR(e.vx, speed, 1e-5);
  EXPECT_NEAR(e.vy, 0.0f, 1e-5);
  // The player jumps to the far corner after the first frame. If the enemy aimed again it would
  // turn back; instead 100 steps of about 1.443 carry it to x 444.3, through a grid filled with
  // solid cells.
  player.y = 0;
  player.screenX = 0;
  for (int i = 0; i < 99; ++i) UpdateKallf(e, 0);
  EXPECT_NEAR(e.x, 300 + 100 * speed, 1e-2);
  EXPECT_NEAR(e.y, 200.0f, 1e-3);
}

TEST_F(EnemyKinds, KallfWaveGunnerFiresThreeAimedShotsInItsLife) {
  EnemyRecord& e = Place(KindKallf, 0, 300, 200, 3);
  e.facing = 0;
  std::vector<int> fired;
  for (int frame = 0; frame < 1000; ++frame) {
    int before = enemyShotInsertIndex;
    UpdateKallf(e, 0);
    // This kind acts on the timer before counting it up, so the value it fired at is one less than
    // the value read here.
    if (enemyShotInsertIndex != before) fired.push_back(e.timer - 1);
  }
  EXPECT_EQ(fired, (std::vector<int>{70, 110, 150}));
  EXPECT_FLOAT_EQ(e.vx, -0.8f);
  EXPECT_EQ(enemyShots[0].kind, 1);
}

TEST_F(EnemyKinds, KallfHoversThenSwoopsAndClimbs) {
  EnemyRecord& e = Place(KindKallf, 0, 300, 100, 1);
  // These calls see the timer values 0 to 299, hence the swoop begins in the 301st call.
  for (int i = 0; i < 300; ++i) UpdateKallf(e, 0);
  EXPECT_FLOAT_EQ(e.x, 300.0f);
  EXPECT_FLOAT_EQ(e.y, 100.0f);
  UpdateKallf(e, 0);  // timer 300: the swoop starts
  EXPECT_NEAR(e.vy, 2.29f, 1e-5);
  for (int i = 0; i < 240; ++i) UpdateKallf(e, 0);
  // Screen y grows downward, so a negative vy means upward.
  EXPECT_LT(e.vy, 0.0f);  // climbing away
}

TEST_F(EnemyKinds, WallfSpeedsUpAfterTwoHundredFrames) {
  // Setting the timer to 199 makes the update reach 200, the first fast frame. The speeds fit a
  // step of 0.2 per variant: 1.3 + 2 * 0.2 = 1.7.
  const struct { uint8_t variant; int timer; float vx; } cases[] = {
      {0, 199, 0.5f}, {0, 200, 1.3f}, {1, 199, 0.7f}, {2, 200, 1.7f}};
  for (auto c : cases) {
    EnemyRecord& e = Place(KindWallf, 0, 300, 200, 0, c.variant);
    e.timer = c.timer - 1;
    UpdateWallf(e, 0);
    EXPECT_FLOAT_EQ(e.vx, c.vx) << int(c.variant) << " " << c.timer;
  }
}

TEST_F(EnemyKinds, ZallfGunnersFireFromTheirFrontSide) {
  // Mode 1: three straight shots ahead, from 16 pixels forward and 14 up.
  for (uint8_t facing : {0, 1}) {
    SetUp();
    EnemyRecord& e = Place(KindZallf, 0, 300, 200, 1);
    e.facing = facing;
    std::vector<int> fired;
    float muzzleX = 0;
    for (int frame = 0; frame < 500; ++frame) {
      int before = enemyShotInsertIndex;
      e.airborne = 0;  // held on an even floor
      e.fallSpeed = 0;
      e.y = 200;
      // Read before the update, because the shot leaves from where the gunner stood before this
      // frame's step.
      float x = e.x;
      UpdateZallf(e, 0);
      if (enemyShotInsertIndex != before) {
        fired.push_back(e.timer);
        if (fired.size() == 1) muzzleX = facing ? x + 16 : x - 16;
      }
    }
    EXPECT_EQ(fired, (std::vector<int>{230, 260, 290}));
    EXPECT_FLOAT_EQ(enemyShots[0].angle, facing ? 0.0f : 180.0f);
    EXPECT_EQ(enemyShots[0].kind, 3);
    // Nothing in this loop moves shots, so slot 0 still holds the muzzle position long after it
    // was fired.
    EXPECT_FLOAT_EQ(enemyShots[0].x, muzzleX);
    EXPECT_FLOAT_EQ(enemyShots[0].y, 186.0f);
  }
  // Mode 5 turns to the player and sprays five big shots per cycle.
  SetUp();
  player.screenX = 100;
  EnemyRecord& e = Place(KindZallf, 0, 300, 200, 5);
  e.facing = 1;
  // This gunner is not held on a floor and may fall, so only the x of its shots is checked: 300 -
  // 16 = 284, on the side it turned to.
  for (int frame = 0; frame < 500; ++frame) UpdateZallf(e, 0);
  EXPECT_EQ(e.facing, 0);
  EXPECT_EQ(enemyShotInsertIndex, 5);
  EXPECT_EQ(enemyShots[4].kind, 13);
  EXPECT_NEAR(enemyShots[0].x, 284.0f, 1e-3);
}
