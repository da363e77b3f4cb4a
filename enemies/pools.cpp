// The twelve enemy pools: spawning by the room loaders, waking as the camera
// nears, the per-frame update in pool order, and the reset of a room change.
#include "enemies/enemy.h"

#include "enemies/behaviour.h"
#include "player/player.h"
#include "world/camera.h"

// ---- Pool sizes ----
constexpr int kPoolSlots = 20;
constexpr int kHarittSlots = 64;

// ---- Waking ----
// A dormant enemy wakes once its screen x lies strictly inside this band.
constexpr float kWakeLeft = -64.0f;
constexpr float kWakeRight = 704.0f;

// ---- Spawning ----
constexpr float kSpawnSpeed = 0.7f;

static EnemyRecord yajialltSlots[kPoolSlots];
static EnemyRecord harittSlots[kHarittSlots];
static EnemyRecord bkallfSlots[kPoolSlots];
static EnemyRecord boss1Slots[kPoolSlots];
static EnemyRecord hallfSlots[kPoolSlots];
static EnemyRecord sallfSlots[kPoolSlots];
static EnemyRecord fallfSlots[kPoolSlots];
static EnemyRecord kallfSlots[kPoolSlots];
static EnemyRecord rallfSlots[kPoolSlots];
static EnemyRecord wallfSlots[kPoolSlots];
static EnemyRecord zallfSlots[kPoolSlots];
static EnemyRecord wiallfSlots[kPoolSlots];

EnemyPool enemyPools[kEnemyKindCount] = {
    {yajialltSlots, kPoolSlots, 0}, {harittSlots, kHarittSlots, 0},
    {bkallfSlots, kPoolSlots, 0},   {boss1Slots, kPoolSlots, 0},
    {hallfSlots, kPoolSlots, 0},    {sallfSlots, kPoolSlots, 0},
    {fallfSlots, kPoolSlots, 0},    {kallfSlots, kPoolSlots, 0},
    {rallfSlots, kPoolSlots, 0},    {wallfSlots, kPoolSlots, 0},
    {zallfSlots, kPoolSlots, 0},    {wiallfSlots, kPoolSlots, 0}};

const char* const kEnemyKindNames[kEnemyKindCount] = {
    "yajiallt", "haritt", "bkallf", "boss1", "hallf", "sallf",
    "fallf",    "kallf",  "rallf",  "wallf", "zallf", "wiallf"};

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

void WakeEnemies() {
  EnemyPool& haritts = enemyPools[KindHaritt];
  for (int slot = 0; slot < haritts.slotCount; ++slot) WakeEnemy(haritts.slots[slot]);
  for (int slot = 0; slot < kPoolSlots; ++slot) {
    for (int kind = 0; kind < kEnemyKindCount; ++kind) {
      if (kind != KindHaritt) WakeEnemy(enemyPools[kind].slots[slot]);
    }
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
      switch (kind) {
        case KindYajiallt: UpdateYajiallt(e); break;
        case KindHaritt: UpdateHaritt(e, slot); break;
        case KindBkallf: UpdateBkallf(e, slot); break;
        case KindBoss1: UpdateBoss1(e, slot); break;
        case KindHallf: UpdateHallf(e, slot); break;
        case KindSallf: UpdateSallf(e, slot); break;
        case KindFallf: UpdateFallf(e, slot); break;
        case KindKallf: UpdateKallf(e, slot); break;
        case KindRallf: UpdateRallf(e, slot); break;
        case KindWallf: UpdateWallf(e, slot); break;
        case KindZallf: UpdateZallf(e, slot); break;
        case KindWiallf: UpdateWiallf(e, slot); break;
        default: break;
      }
    }
  }
}
