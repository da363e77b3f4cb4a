/*
 * Checks enemy projectiles from firing to impact. FireEnemyShots fills records of the enemyShots
 * ring and moves enemyShotInsertIndex on; UpdateEnemyShots then flies the active records, drops
 * those out of view and tests them against the player. The tests share these globals with the
 * camera, the player, the difficulty and the random state, set the ones they depend on before the
 * call, and leave the rest to the fixture. Angles are in degrees, with y growing downwards.
 */
#include <cmath>
#include <vector>

#include "enemies_fixture.h"

using EnemyProjectiles = EnemyWorld;

// Reads [from, to) without wrapping, so the fans measured this way must not cross the end of the
// ring.
static std::vector<float> CreatedAngles(int from, int to) {
  std::vector<float> angles;
  for (int i = from; i < to; ++i) angles.push_back(enemyShots[i].angle);
  return angles;
}

static void Fan(uint8_t pattern, float base, int spread, float offset, int count) {
  FireEnemyShots({.kind = 1, .pattern = pattern, .x = 100, .y = 100, .speed = 1.0f,
                  .baseAngle = base, .spread = spread, .angleOffset = offset, .count = count});
}

TEST_F(EnemyProjectiles, FansSpreadEvenlyWithTruncatedHalves) {
  // The first angle is base + offset - spread * (count - 1) / 2 in whole numbers. With spread 25
  // and count 4 the half is 75 / 2 = 37, so the fan runs -37, -12, 13, 38 and is not quite
  // symmetric.
  const struct { int spread; float offset; int count; std::vector<float> angles; } cases[] = {
      {30, 0, 1, {0}},
      {30, 10, 1, {10}},
      {30, 0, 2, {-15, 15}},
      {30, 0, 3, {-30, 0, 30}},
      {25, 0, 4, {-37, -12, 13, 38}},
      {60, 30, 6, {-120, -60, 0, 60, 120, 180}},
  };
  for (const auto& c : cases) {
    int start = enemyShotInsertIndex;
    Fan(1, 0, c.spread, c.offset, c.count);
    EXPECT_EQ(CreatedAngles(start, enemyShotInsertIndex), c.angles) << c.count;
  }
  // A count of zero or less creates nothing and leaves the index where it was.
  int before = enemyShotInsertIndex;
  Fan(1, 0, 30, 0, 0);
  Fan(1, 0, 30, 0, -3);
  EXPECT_EQ(enemyShotInsertIndex, before);
}

TEST_F(EnemyProjectiles, AimAngleFromTheFiringPoint) {
  cameraX = 1000;
  player.screenX = 320;
  player.y = 300;
  // The player stands at x 1000 + 320 = 1320, y 300. From (1320, 500) the way to him is straight
  // up, hence -90.
  const struct { float x, y, angle; } cases[] = {
      {1320, 500, -90}, {1320, 100, 90}, {1520, 300, 180}, {1120, 300, 0}, {1220, 200, 45},
      {1420, 200, 135}};
  for (auto c : cases) EXPECT_NEAR(AimAngleToPlayer(c.x, c.y), c.angle, 1e-3) << c.x << "," << c.y;

  // An aimed fan centres on that angle.
  FireEnemyShots({.kind = 2, .pattern = FanAtPlayer, .x = 1320, .y = 500, .speed = 1.0f,
                  .baseAngle = 45.0f, .spread = 20, .count = 3});
  // The base angle of 45 has no part in an aimed fan: the middle shot takes -90 and its neighbours
  // lie 20 to each side.
  EXPECT_NEAR(enemyShots[0].angle, -110, 1e-3);
  EXPECT_NEAR(enemyShots[1].angle, -90, 1e-3);
  EXPECT_NEAR(enemyShots[2].angle, -70, 1e-3);
}

TEST_F(EnemyProjectiles, SprayDrawsAngleThenSpeedForEachProjectile) {
  rngState = 12345;
  int r[6];
  // PeekRand must leave rngState as it is, or the comparison with six real draws at the end would
  // fail.
  for (int i = 0; i < 6; ++i) r[i] = PeekRand(i);
  FireEnemyShots({.kind = 20, .pattern = SprayAtAngle, .x = 50, .y = 60, .speed = 2.0f,
                  .driftY = -2.0f, .driftYStep = 0.03f, .baseAngle = 180.0f, .spread = 80,
                  .angleOffset = 5.0f, .count = 3});
  for (int k = 0; k < 3; ++k) {
    const EnemyShot& s = enemyShots[k];
    // Even draws give the angle, here 145 to 224, and odd draws the speed, 80 to 120 percent of
    // 2.0.
    EXPECT_FLOAT_EQ(s.angle, 185.0f - 40 + r[2 * k] % 80) << k;
    EXPECT_FLOAT_EQ(s.speed, (r[2 * k + 1] % 41 + 80) / 100.0f * 2.0f) << k;
    EXPECT_FLOAT_EQ(s.driftY, -2.0f);
    EXPECT_FLOAT_EQ(s.driftYStep, 0.03f);
    EXPECT_EQ(s.kind, 20);
    EXPECT_EQ(s.active, 1);
  }
  // Exactly two values per projectile were drawn.
  uint32_t after = rngState;
  rngState = 12345;
  for (int i = 0; i < 6; ++i) rand15();
  EXPECT_EQ(after, rngState);
}

TEST_F(EnemyProjectiles, ASprayOfNoWidthFliesStraight) {
  rngState = 777;
  // The speed comes from the second value, so the angle's draw is used up even when the spread is
  // 0 and there is nothing to choose.
  int speedRoll = PeekRand(1);
  FireEnemyShots({.kind = 0, .pattern = SprayAtAngle, .x = 50, .y = 60, .speed = 1.0f,
                  .baseAngle = 90.0f, .angleOffset = 10.0f, .count = 1});
  EXPECT_FLOAT_EQ(enemyShots[0].angle, 100.0f);
  EXPECT_FLOAT_EQ(enemyShots[0].speed, (speedRoll % 41 + 80) / 100.0f);
}

TEST_F(EnemyProjectiles, TheRingOverwritesTheOldestRecord) {
  enemyShotInsertIndex = 255;
  // Three shots from index 255 land in records 255, 0 and 1.
  Fan(1, 0, 10, 0, 3);
  EXPECT_EQ(enemyShotInsertIndex, 2);
  EXPECT_EQ(enemyShots[255].active, 1);
  EXPECT_EQ(enemyShots[0].active, 1);
  EXPECT_EQ(enemyShots[1].active, 1);
}

TEST_F(EnemyProjectiles, FlightAddsStepsDriftAndTurnThenLeavesTheView) {
  cameraX = 500;
  player.y = 100;  // far from the projectiles
  player.screenX = 20;
  FireEnemyShots({.kind = 2, .pattern = FanAtAngle, .x = 800, .y = 300, .speed = 1.0f,
                  .speedStep = 0.5f, .driftYStep = 0.25f, .turnRate = 90.0f, .count = 1});
  // The steps are added before the move, so the very first update already travels at 1.5 + 0.25 =
  // 1.75.
  UpdateEnemyShots();
  // speed 1.5, angle 90 (down), driftY 0.25
  EXPECT_NEAR(enemyShots[0].vx, 0.0f, 1e-5);
  EXPECT_NEAR(enemyShots[0].vy, 1.75f, 1e-5);
  EXPECT_NEAR(enemyShots[0].y, 301.75f, 1e-4);

  // A projectile at y 512 exactly is still in view; beyond it, gone.
  const struct { float x, y; int active; } cases[] = {
      {800, 512.0f, 1}, {800, 512.01f, 0}, {800, -32.0f, 1}, {800, -32.01f, 0},
      {468, 300, 1},    {467.99f, 300, 0}, {1172, 300, 1},   {1172.01f, 300, 0}};
  for (auto c : cases) {
    EnemyShot& s = enemyShots[10];
    // A cleared record has no speed or drift, so the update tests exactly the position given. The
    // sideways limits are cameraX - 32 = 468 and cameraX + 672 = 1172, both still in view.
    s = EnemyShot{};
    s.kind = 0;
    s.x = c.x;
    s.y = c.y;
    s.active = 1;
    UpdateEnemyShots();
    EXPECT_EQ(s.active, c.active) << c.x << "," << c.y;
  }
}

TEST_F(EnemyProjectiles, DamageByKindAndDifficulty) {
  const struct { int kind; int damage[5]; } cases[] = {
      {0, {1, 2, 2, 3, 4}},   {3, {1, 2, 2, 3, 4}},   {4, {2, 2, 3, 4, 6}},
      {7, {2, 2, 3, 4, 6}},   {8, {0, 0, 0, 0, 0}},   {13, {3, 4, 5, 7, 10}},
      {20, {1, 2, 3, 4, 6}},  {21, {2, 3, 4, 5, 8}},  {30, {3, 5, 6, 9, 12}},
      {32, {4, 7, 8, 11, 16}}, {40, {0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    for (int level = 0; level < 5; ++level) {
      // The column of the damage table is the difficulty, 0 to 4.
      difficulty = static_cast<uint8_t>(level);
      EXPECT_EQ(EnemyShotDamage(c.kind), c.damage[level]) << c.kind << " at " << level;
    }
  }
}

// One motionless projectile of the kind at the player's centre.
static EnemyShot& ShotOnPlayer(int kind) {
  // Writes record 0 directly and leaves the insert index alone; the screen position needs cameraX
  // added because projectiles live in world coordinates.
  EnemyShot& s = enemyShots[0];
  s = EnemyShot{};
  s.kind = kind;
  s.x = cameraX + player.screenX;
  s.y = player.y;
  s.active = 1;
  return s;
}

TEST_F(EnemyProjectiles, AHitKnocksThePlayerDownAndTheProjectileFliesOn) {
  difficulty = 4;
  EnemyShot& s = ShotOnPlayer(13);
  UpdateEnemyShots();
  // Kind 13 costs 10 at difficulty 4, which takes the life from 20 to 10.
  EXPECT_EQ(player.life, 10);
  EXPECT_EQ(player.dyingState, 2);
  EXPECT_EQ(player.hurtTimer, 0);
  EXPECT_EQ(s.active, 1);

  // Knocked down or blinking: the projectile passes through.
  for (int hurtTimer : {0, 100, 400}) {
    player.life = 20;
    // The 0 pass stands for knocked down (dyingState 2); the other two are up again with the hurt
    // timer still running.
    player.dyingState = hurtTimer == 0 ? 2 : 0;
    player.hurtTimer = hurtTimer;
    ShotOnPlayer(13);
    UpdateEnemyShots();
    EXPECT_EQ(player.life, 20) << hurtTimer;
  }

  // A hit that empties life leaves the dying to the main loop.
  player.dyingState = 0;
  player.hurtTimer = 0;
  player.life = 4;
  ShotOnPlayer(13);
  UpdateEnemyShots();
  // 4 - 10 stops at 0, and dyingState stays 0 instead of becoming 2.
  EXPECT_EQ(player.life, 0);
  EXPECT_EQ(player.dyingState, 0);
}

TEST_F(EnemyProjectiles, TheBodyIsShorterWhenCrouching) {
  // 20 pixels above the centre: inside the standing body (22.4), above the crouching one (5.6).
  for (uint8_t crouching : {0, 1}) {
    player.crouching = crouching;
    player.life = 20;
    // The standing pass ends in a knockdown, which would shield the crouching pass if it were not
    // undone here.
    player.dyingState = 0;
    EnemyShot& s = ShotOnPlayer(0);
    s.y = player.y - 20;
    UpdateEnemyShots();
    EXPECT_EQ(player.life, crouching ? 20 : 18) << int(crouching);
  }
}
