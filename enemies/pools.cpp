// The enemy pools: spawning by the room loaders, waking as the camera
// nears, the per-frame update in pool order, and the reset of a room change.
#include "enemies/enemy.h"

#include "enemies/behaviour.h"
#include "player/player.h"
#include "world/camera.h"

// ---- Waking ----
// A dormant enemy wakes once its screen x lies strictly inside this band.
constexpr float kWakeLeft = -64.0f;
constexpr float kWakeRight = 704.0f;

// ---- Spawning ----
constexpr float kSpawnSpeed = 0.7f;

void SpawnEnemy(int kind, uint8_t variant, uint8_t large, uint8_t mode, float x, float y,
                int hp, uint8_t dropTable) {
  if (kind < 0 || kind >= kEnemyKindCount) return;
  EnemyPool& pool = enemyPools[kind];
  // The index only ever moves forward through the pool, but a stray value must
  // never write outside it.
  if (pool.insertIndex < 0 || pool.insertIndex >= pool.slotCount) pool.insertIndex = 0;

  // Whatever the slot holds is overwritten: pools never report full.
  EnemyRecord& e = pool.slots[pool.insertIndex];
  e.x = x;
  e.y = y;
  e.vx = kSpawnSpeed;
  e.hp = hp;
  e.dropTable = dropTable;
  e.variant = variant;
  e.large = large;
  e.mode = mode;
  e.timer = 0;
  e.fallSpeed = 0.0f;
  e.airborne = 0;
  e.state = EnemyDormant;
  // Placed left of the player or level with it: faces right.
  e.facing = (x - cameraX) <= player.screenX ? 1 : 0;
  if (kind == KindHaritt) e.deathTimer = 0;  // the block's pause counter
  if (kind == KindRallf) e.hitFlash = 0;     // the ambusher reads it as "I was hit"

  pool.insertIndex = pool.insertIndex >= pool.slotCount - 1 ? 0 : pool.insertIndex + 1;
}

void WakeEnemy(EnemyRecord& enemy) {
  if (enemy.state != EnemyDormant) return;
  float screenX = enemy.x - cameraX;
  if (kWakeLeft < screenX && screenX < kWakeRight) enemy.state = EnemyActive;
}

// Each record wakes by itself alone, so the order of the pass does not matter.
void WakeEnemies() {
  for (EnemyPool& pool : enemyPools) {
    for (int slot = 0; slot < pool.slotCount; ++slot) WakeEnemy(pool.slots[slot]);
  }
}

void ResetEnemyPools() {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) pool.slots[slot].state = EnemyFree;
    // The spike blocks keep counting across rooms.
    if (kind != KindHaritt) pool.insertIndex = 0;
  }
}

void UpdateEnemies() {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      EnemyRecord& e = pool.slots[slot];
      if (e.state != EnemyActive) continue;
      KindRow(kind).update(e, slot);
    }
  }
}
