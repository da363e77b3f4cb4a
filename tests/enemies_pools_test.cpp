/*
 * Follows a pool slot through its life. SpawnEnemy writes a dormant record (state 10) at the
 * pool's insertIndex, the wake pass turns it to state 1 once it is in camera range, and
 * UpdateEnemies then runs it; ResetEnemyPools frees the slots on a room change. Spawning does not
 * look for a free slot, so the index alone decides which record is replaced.
 */
#include "enemies_fixture.h"

using EnemyPools = EnemyWorld;

TEST_F(EnemyPools, SpawnSetsTheRecordDormantAndFacingThePlayer) {
  cameraX = 100;
  player.screenX = 300;
  // World x 400 is level with the player: it faces right; one pixel further, left.
  SpawnEnemy(KindHallf, 2, 1, 3, 400.0f, 250.0f, 60, 4);
  SpawnEnemy(KindHallf, 0, 0, 0, 401.0f, 250.0f, 60, 4);
  const EnemyRecord& level = enemyPools[KindHallf].slots[0];
  EXPECT_EQ(level.state, 10);
  EXPECT_EQ(level.facing, 1);
  EXPECT_FLOAT_EQ(level.vx, 0.7f);
  EXPECT_EQ(level.hp, 60);
  EXPECT_EQ(level.variant, 2);
  EXPECT_EQ(level.large, 1);
  EXPECT_EQ(level.mode, 3);
  EXPECT_EQ(level.dropTable, 4);
  EXPECT_EQ(level.timer, 0);
  EXPECT_EQ(level.airborne, 0);
  EXPECT_EQ(enemyPools[KindHallf].slots[1].facing, 0);
}

// Spawning does not wipe the whole record. What the slot's last user left in these two fields
// survives unless the kind clears it, so code that relies on them must know which kinds do.
TEST_F(EnemyPools, OnlyTheBlockAndTheGhostClearTheirExtraFields) {
  struct Case { int kind; bool clearsDeathTimer; bool clearsFlash; };
  const Case cases[] = {{KindHaritt, true, false}, {KindRallf, false, true},
                        {KindKallf, false, false}};
  for (const Case& c : cases) {
    EnemyRecord& slot = enemyPools[c.kind].slots[0];
    slot.deathTimer = 37;
    slot.hitFlash = 5;
    // Makes the spawn land in slot 0, where the leftovers were just planted.
    enemyPools[c.kind].insertIndex = 0;
    SpawnEnemy(c.kind, 0, 0, 1, 10, 10, 1, 0);
    EXPECT_EQ(slot.deathTimer, c.clearsDeathTimer ? 0 : 37) << kEnemyKindNames[c.kind];
    EXPECT_EQ(slot.hitFlash, c.clearsFlash ? 0 : 5) << kEnemyKindNames[c.kind];
  }
}

TEST_F(EnemyPools, FullPoolsWrapAndOverwriteTheFirstSlot) {
  const struct { int kind; int slots; } cases[] = {{KindKallf, 20}, {KindHaritt, 64}};
  for (auto c : cases) {
    // Runs one spawn past the end: for 20 slots the 21st, with x 1020, replaces the record in slot
    // 0 and leaves the index at 1.
    for (int i = 0; i <= c.slots; ++i) {
      SpawnEnemy(c.kind, 0, 0, 0, static_cast<float>(1000 + i), 100, 10, 0);
    }
    EXPECT_FLOAT_EQ(enemyPools[c.kind].slots[0].x, static_cast<float>(1000 + c.slots))
        << kEnemyKindNames[c.kind];
    EXPECT_FLOAT_EQ(enemyPools[c.kind].slots[1].x, 1001.0f);
    EXPECT_EQ(enemyPools[c.kind].insertIndex, 1);
  }
}

TEST_F(EnemyPools, RoomChangeFreesAllButTheBlocksKeepCounting) {
  for (int i = 0; i < 5; ++i) SpawnEnemy(KindHaritt, 0, 0, 0, 10, 10, 1, 0);
  for (int i = 0; i < 3; ++i) SpawnEnemy(KindWallf, 0, 0, 0, 10, 10, 1, 0);
  // Set directly in a slot that no spawn has reached, so a reset that stopped at insertIndex would
  // miss it.
  enemyPools[KindBoss1].slots[19].state = 1;
  ResetEnemyPools();
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) EXPECT_EQ(pool.slots[slot].state, 0);
  }
  SpawnEnemy(KindWallf, 0, 0, 0, 77, 10, 1, 0);
  SpawnEnemy(KindHaritt, 0, 0, 0, 88, 10, 1, 0);
  EXPECT_FLOAT_EQ(enemyPools[KindWallf].slots[0].x, 77.0f);
  // Five blocks were spawned before the reset and the index kept its value, so the next goes to
  // slot 5. The other pool starts again at slot 0.
  EXPECT_FLOAT_EQ(enemyPools[KindHaritt].slots[5].x, 88.0f);
  EXPECT_EQ(enemyPools[KindHaritt].slots[0].state, 0);
}

TEST_F(EnemyPools, WakingUsesStrictCameraBoundsOnly) {
  cameraX = 2000;
  player.screenX = 0;  // the player's position plays no part
  // In range means more than -64 and less than 704, a margin of 64 on each side of the 640 pixel
  // screen. Exactly on a bound stays dormant, and y has no bound.
  const struct { float screenX; float y; int state; } cases[] = {
      {-64.0f, 300, 10}, {-63.9f, 300, 1}, {703.9f, 300, 1}, {704.0f, 300, 10},
      {320.0f, -5000, 1}, {320.0f, 5000, 1}};
  for (auto c : cases) {
    EnemyRecord e{};
    e.state = 10;
    e.x = cameraX + c.screenX;
    e.y = c.y;
    WakeEnemy(e);
    EXPECT_EQ(e.state, c.state) << c.screenX;
  }
  // Dying and free records stay as they are, even in view.
  for (uint8_t state : {0, 2}) {
    EnemyRecord e{};
    e.state = state;
    e.x = cameraX + 320;
    WakeEnemy(e);
    EXPECT_EQ(e.state, state);
  }
}

TEST_F(EnemyPools, TheWakePassReachesEveryPoolAndOnlyActiveEnemiesMove) {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    SpawnEnemy(kind, 0, 0, 0, 300, 200, 10, 0);     // in view
    SpawnEnemy(kind, 0, 0, 0, 5000, 200, 10, 0);    // far right
  }
  // Must come before the update: records are spawned dormant, and a dormant one would not count
  // its timer.
  WakeEnemies();
  UpdateEnemies();
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    EXPECT_EQ(enemyPools[kind].slots[0].state, 1) << kEnemyKindNames[kind];
    EXPECT_EQ(enemyPools[kind].slots[1].state, 10) << kEnemyKindNames[kind];
    EXPECT_EQ(enemyPools[kind].slots[1].timer, 0) << kEnemyKindNames[kind];
  }
  EXPECT_EQ(enemyPools[KindHallf].slots[0].timer, 1);
  EXPECT_EQ(enemyPools[KindKallf].slots[0].timer, 1);
}
