/*
 * Checks how much damage shots and contacts do and which of them count, against enemies set up by
 * hand. A case places enemies in their pools, writes shots straight into playerShots, then makes
 * one pass with HitEnemiesWithShots or CheckEnemyContact and reads the records back. No whole
 * frame is run, so nothing moves and the cases set the shared globals themselves: difficulty,
 * frameCounter, cameraX and the player's weapon, life and timers. Loops must undo what the
 * previous pass left behind, or an old enemy or a protected player would decide the next result.
 */
#include "enemies_fixture.h"
#include "enemies/hits.h"

using Combat = EnemyWorld;

TEST_F(Combat, DamageToEnemiesScalesWithSinglePrecisionFactors) {
  // The rows fit factors of 2, 1.5, 1, 0.9 and 0.7 with the fraction dropped. Base 10 at level 3
  // gives 8, not 9, because 0.9 as a float is slightly low and the product is 8.9999998. Rounding
  // that product back to a float would make it 9, so the precision of the steps matters.
  const struct { int base; int byLevel[5]; } cases[] = {
      {10, {20, 15, 10, 8, 6}},  {12, {24, 18, 12, 10, 8}}, {13, {26, 19, 13, 11, 9}},
      {14, {28, 21, 14, 12, 9}}, {15, {30, 22, 15, 13, 10}}, {17, {34, 25, 17, 15, 11}},
      {19, {38, 28, 19, 17, 13}}, {23, {46, 34, 23, 20, 16}}};
  for (const auto& c : cases) {
    for (int level = 0; level < 5; ++level) {
      difficulty = static_cast<uint8_t>(level);
      EXPECT_EQ(ScaleDamageToEnemy(c.base), c.byLevel[level]) << c.base << " at " << level;
    }
  }
}

TEST_F(Combat, DamageToThePlayerByDifficulty) {
  // The rows fit factors of 0.5, 0.8, 1, 1.5 and 2, but halves do not go the same way at each
  // level: damage 3 costs 1 at level 0 (from 1.5) and 5 at level 3 (from 4.5).
  const struct { int damage; int loss[5]; } cases[] = {
      {3, {1, 2, 3, 5, 6}}, {4, {2, 3, 4, 6, 8}},  {5, {2, 4, 5, 8, 10}},
      {6, {3, 4, 6, 9, 12}}, {7, {3, 5, 7, 11, 14}}};
  for (const auto& c : cases) {
    for (int level = 0; level < 5; ++level) {
      difficulty = static_cast<uint8_t>(level);
      // Refilled so that losses do not add up; the largest, 14, still leaves life above 0.
      player.life = 20;
      DamagePlayer(c.damage);
      EXPECT_EQ(20 - player.life, c.loss[level]) << c.damage << " at " << level;
    }
  }
}

// A player shot of the current weapon at (x, y).
static PlayerShot& Shot(int slot, float x, float y, int8_t active = 1) {
  PlayerShot& s = playerShots[slot];
  // Clears burst and damage from an earlier use of the slot, since a burst shot hurts nothing.
  s = PlayerShot{};
  s.x = x;
  s.y = y;
  s.active = active;
  return s;
}

TEST_F(Combat, EachKindHasItsOwnHitBox) {
  // Half width, extent above and below; a slash is 12 x 8 around its centre.
  const struct { int kind; uint8_t large; float halfWidth, above, below; } cases[] = {
      {KindHallf, 0, 8, 30, 30},          {KindHallf, 1, 14.72f, 55.2f, 55.2f},
      {KindSallf, 0, 20.5f, 8.5f, 8.5f},  {KindSallf, 1, 38.95f, 22.44f, 24.14f},
      {KindFallf, 1, 15, 48, 48},         {KindKallf, 1, 22.08f, 29.44f, 29.44f},
      {KindRallf, 1, 28.8f, 45, 45},      {KindWallf, 0, 26, 18, 18},
      {KindZallf, 1, 26.6f, 55.1f, 55.1f}, {KindWiallf, 0, 13, 33, 33},
      {KindBoss1, 1, 21, 54, 54},         {KindBkallf, 1, 27, 32, 32}};
  // The margin keeps the probes clear of float rounding in sizes such as 14.72. For the small
  // hallf the edge lies at 8 + 6 = 14, so 13.95 must hit and 14.05 must miss.
  const float ex = 1000, ey = 200, margin = 0.05f;
  for (const auto& c : cases) {
    const struct { float dx, dy; bool hits; } probes[] = {
        {c.halfWidth + 6 - margin, 0, true},  {c.halfWidth + 6 + margin, 0, false},
        {-c.halfWidth - 6 + margin, 0, true}, {-c.halfWidth - 6 - margin, 0, false},
        {0, c.below + 4 - margin, true},      {0, c.below + 4 + margin, false},
        {0, -c.above - 4 + margin, true},     {0, -c.above - 4 - margin, false}};
    for (auto p : probes) {
      EnemyRecord& e = Place(c.kind, 0, ex, ey, 0, 0, c.large);
      e.hp = 1000;
      Shot(0, ex + p.dx, ey + p.dy);
      HitEnemiesWithShots();
      EXPECT_EQ(e.hp < 1000, p.hits) << kEnemyKindNames[c.kind] << " L" << int(c.large)
                                     << " at " << p.dx << "," << p.dy;
      // Kinds have separate pools, so the next Place would not overwrite this enemy and it would
      // share the spot with the next kind.
      e.state = 0;
    }
  }
  // Exactly on the edge does not touch.
  EnemyRecord& e = Place(KindFallf, 0, ex, ey);
  // 15 + 6 = 21. Whole numbers are exact in a float, so the comparison itself is probed here,
  // without a margin.
  Shot(0, ex + 21, ey);
  HitEnemiesWithShots();
  EXPECT_EQ(e.hp, 100);
}

TEST_F(Combat, OnlyBladesAndPelletsHurtTheGhost) {
  const struct { int weaponId; bool hurts; } cases[] = {
      {0, true}, {2, true}, {21, true}, {11, false}, {31, false}, {40, false}};
  // 24 is a multiple of both 12 and 8, so an unhurt ghost cannot be put down to timing.
  frameCounter = 24;  // a repeat frame for every weapon
  for (auto c : cases) {
    player.weaponId = c.weaponId;
    EnemyRecord& e = Place(KindRallf, 0, 500, 200);
    PlayerShot& s = Shot(0, 500, 200);
    HitEnemiesWithShots();
    EXPECT_EQ(e.hp < 100, c.hurts) << c.weaponId;
    EXPECT_EQ(s.active, 1) << c.weaponId;  // a bomb does not go off on it
  }
}

// The burst may take effect only once the pass is over: a and b are in different pools and both
// lose 10 to the same blade.
TEST_F(Combat, ABladeHitsEveryEnemyItTouchesOnceThenBursts) {
  player.weaponId = 0;
  EnemyRecord& a = Place(KindHallf, 0, 500, 200);
  EnemyRecord& b = Place(KindKallf, 3, 502, 200);
  EnemyRecord& dormant = Place(KindSallf, 0, 500, 200);
  // State 10 is an enemy not yet woken. It overlaps the blade exactly and still must be passed
  // over.
  dormant.state = 10;
  a.hp = 10;
  b.hp = 11;
  PlayerShot& s = Shot(0, 500, 200);
  HitEnemiesWithShots();
  EXPECT_EQ(s.burst, 1);
  EXPECT_EQ(s.damage, 10);
  // Exactly 0 left dies, 1 left only flashes.
  EXPECT_EQ(a.state, 2);
  EXPECT_EQ(a.deathTimer, 0);
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(b.hp, 1);
  EXPECT_EQ(b.hitFlash, 1);
  EXPECT_EQ(dormant.hp, 100);
  // Bursting, it hurts nothing more.
  HitEnemiesWithShots();
  EXPECT_EQ(b.hp, 1);
}

TEST_F(Combat, WavesAndLasersHurtOnTheirRepeatFrames) {
  const struct { int weaponId; int every; int damage; } cases[] = {{12, 12, 17}, {30, 8, 15}};
  for (auto c : cases) {
    player.weaponId = c.weaponId;
    EnemyRecord& e = Place(KindWallf, 0, 500, 200);
    e.hp = 1000;
    // One shot serves all 48 frames, so the count also shows that hitting does not use it up.
    Shot(0, 500, 200);
    int hits = 0;
    // The loop variable is the global counter itself, which decides the repeat frames.
    for (frameCounter = 1; frameCounter <= 48; ++frameCounter) {
      int hp = e.hp;
      HitEnemiesWithShots();
      if (e.hp < hp) {
        hits += 1;
        EXPECT_EQ(frameCounter % c.every, 0);
        EXPECT_EQ(hp - e.hp, c.damage);
      }
    }
    EXPECT_EQ(hits, 48 / c.every) << c.weaponId;
  }
}

TEST_F(Combat, ABombExplosionHurtsSixTimes) {
  player.weaponId = 41;
  EnemyRecord& e = Place(KindZallf, 0, 500, 200);
  e.hp = 1000;
  PlayerShot& s = Shot(0, 500, 200);
  // The 72 passes run from frame 1001 to 1072 and contain six multiples of 12, from 1008 to 1068.
  // The touch at 1001 is not one of them, so it sets the bomb off without hurting.
  frameCounter = 1001;
  HitEnemiesWithShots();  // touching sets it off at once
  EXPECT_EQ(s.active, 2);
  for (int frame = 1; frame < 72; ++frame) {
    ++frameCounter;
    HitEnemiesWithShots();
  }
  EXPECT_EQ(e.hp, 1000 - 6 * 12);
  // The 75 x 75 blast reaches an enemy 40 pixels off, which the flying bomb would not.
  EnemyRecord& near = Place(KindWiallf, 0, 545, 200);
  // 1080 is again a multiple of 12. The blast's 37.5 plus wiallf's 13 makes 50.5, more than the 45
  // between the centres.
  frameCounter = 1080;
  HitEnemiesWithShots();
  EXPECT_EQ(near.hp, 88);
}

TEST_F(Combat, InvulnerableTargetsTakeNothingButStillStopShots) {
  frameCounter = 24;
  // A spike block bursts a blade and sets off a bomb, which then hurts its neighbour.
  player.weaponId = 0;
  EnemyRecord& block = Place(KindHaritt, 5, 500, 200);
  PlayerShot& blade = Shot(0, 500, 200);
  HitEnemiesWithShots();
  EXPECT_EQ(blade.burst, 1);
  EXPECT_EQ(block.hp, 100);

  player.weaponId = 40;
  // Out of reach of the flying bomb, but within the blast: 37.5 + 8 = 45.5 against a distance of
  // 40.
  EnemyRecord& hallf = Place(KindHallf, 0, 540, 200);
  PlayerShot& bomb = Shot(1, 500, 200);
  HitEnemiesWithShots();
  EXPECT_EQ(bomb.active, 2);
  EXPECT_EQ(block.hp, 100);
  EXPECT_EQ(hallf.hp, 100);  // the flying box stays in force this frame
  HitEnemiesWithShots();
  EXPECT_EQ(hallf.hp, 90);

  // The first boss is untouchable only in its guarding mode.
  player.weaponId = 0;
  for (uint8_t mode : {1, 0}) {
    // At 800 the boss is well away from the bomb left at 500, so the new blade alone can change
    // its hp.
    EnemyRecord& boss = Place(KindBoss1, 0, 800, 200, mode, 0, 1);
    Shot(2, 800, 200);
    HitEnemiesWithShots();
    EXPECT_EQ(boss.hp, mode == 1 ? 100 : 90);
  }
}

TEST_F(Combat, TouchingAnEnemyHurtsByItsKind) {
  const struct { int kind; uint8_t variant, large; int damage; } cases[] = {
      {KindHallf, 0, 0, 3}, {KindHallf, 1, 1, 6}, {KindSallf, 2, 0, 5}, {KindFallf, 2, 0, 6},
      {KindKallf, 0, 1, 5}, {KindRallf, 1, 0, 4}, {KindWallf, 0, 0, 4}, {KindZallf, 2, 1, 8},
      {KindWiallf, 1, 0, 4}, {KindBoss1, 2, 1, 4}, {KindBkallf, 0, 1, 4}, {KindHaritt, 1, 0, 10}};
  for (auto c : cases) {
    player.life = 20;
    // A contact leaves dyingState at 2, which would shield the player from the next case.
    player.dyingState = 0;
    player.hurtTimer = 0;
    // Enemies stand in world coordinates and the player in screen coordinates, hence the camera.
    Place(c.kind, 0, player.screenX + cameraX, player.y, 0, c.variant, c.large);
    CheckEnemyContact();
    EXPECT_EQ(20 - player.life, c.damage) << kEnemyKindNames[c.kind];
    EXPECT_EQ(player.dyingState, 2);
    enemyPools[c.kind].slots[0].state = 0;
  }
}

TEST_F(Combat, OneHurtingContactPerFrameAndNoneWhileProtected) {
  cameraX = 1000;
  // World x 1320 less the camera's 1000 is the player's screen x of 320. Both enemies touch, but
  // 20 - 3 = 17 shows that just one of them counted.
  Place(KindHallf, 0, 1320, 300);
  Place(KindHaritt, 7, 1322, 300, 0, 2);
  CheckEnemyContact();
  EXPECT_EQ(player.life, 17);
  EXPECT_EQ(player.hurtTimer, 0);

  for (int hurtTimer : {100, 400}) {
    // Cleared so that hurtTimer alone can hold the contact off. Protection starts at 100, and 99
    // lets the hit through.
    player.dyingState = 0;
    player.hurtTimer = hurtTimer;
    CheckEnemyContact();
    EXPECT_EQ(player.life, 17);
  }
  player.hurtTimer = 99;
  CheckEnemyContact();
  EXPECT_EQ(player.life, 14);
}

TEST_F(Combat, AContactThatEmptiesLifeLeavesTheDyingToTheMainLoop) {
  player.life = 3;
  Place(KindSallf, 0, 320, 300, 0, 2);  // damage 5
  Place(KindKallf, 0, 320, 300);        // and 3 more in the same frame
  CheckEnemyContact();
  // Life stops at 0 whichever enemy is met first, as 3 and 5 both empty it. dyingState stays 0,
  // where a survivor would get 2.
  EXPECT_EQ(player.life, 0);
  EXPECT_EQ(player.dyingState, 0);
}

TEST_F(Combat, AFlyerJustAboveACrouchingPlayerMisses) {
  // kallf's body reaches 16 below its centre; the standing body 16.8 above the player's.
  for (uint8_t crouching : {0, 1}) {
    player.crouching = crouching;
    player.life = 20;
    player.dyingState = 0;
    // The centres are 30 apart. Standing, the reaches add up to 16 + 16.8 = 32.8 and overlap;
    // crouching, they fall short.
    Place(KindKallf, 0, 320, 300 - 30);
    CheckEnemyContact();
    EXPECT_EQ(player.life, crouching ? 20 : 17) << int(crouching);
  }
}
