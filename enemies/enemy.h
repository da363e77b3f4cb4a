// Enemy records and the twelve pools, in the order the update visits them.
#pragma once

#include <cstdint>

// EnemyRecord.state: a dormant enemy wakes when the camera comes near.
enum EnemyState : uint8_t { EnemyFree = 0, EnemyActive = 1, EnemyDying = 2, EnemyDormant = 10 };

struct EnemyRecord {
  float x;            // centre x, world pixels
  float y;            // centre y
  float vx;           // horizontal speed; spawn sets 0.7
  float vy;           // vertical speed; meaning per kind
  float fallSpeed;    // vertical speed handed to MoveBody
  uint8_t airborne;   // 1 while nothing is under the feet
  uint8_t state;      // EnemyState
  int32_t hp;         // hit points
  uint8_t facing;     // 1 right, 0 left
  uint8_t hitFlash;   // set by a hit, counted on after each drawing until cleared
  int32_t deathTimer; // death explosion clock; haritt's pause counter
  int32_t timer;      // behaviour clock
  uint8_t variant;    // colour sheet 0-2
  uint8_t mode;       // behaviour mode
  uint8_t large;      // 1 = large sheet
  uint8_t dropTable;  // drop table rolled at death
};
static_assert(sizeof(EnemyRecord) == 44, "enemy records are 44 bytes");

enum EnemyKind {
  KindYajiallt, KindHaritt, KindBkallf, KindBoss1, KindHallf, KindSallf,
  KindFallf, KindKallf, KindRallf, KindWallf, KindZallf, KindWiallf,
  kEnemyKindCount
};

struct EnemyPool {
  EnemyRecord* slots;  // fixed array
  int slotCount;       // 64 for haritt, 20 for the others
  int insertIndex;     // slot the next spawn writes
};

extern EnemyPool enemyPools[kEnemyKindCount];  // update order
extern const char* const kEnemyKindNames[kEnemyKindCount];

// One spawn per pool; the room loaders call it with the arguments in this order.
void SpawnEnemy(int kind, uint8_t variant, uint8_t large, uint8_t mode, float x, float y,
                int hp, uint8_t dropTable);
void WakeEnemy(EnemyRecord& enemy);
void WakeEnemies();      // the frame's wake pass: haritt's 64, then slot i of every other pool
void ResetEnemyPools();  // room change: all free, insert indices 0 except haritt's
void UpdateEnemies();
void DrawEnemies();
void AdvanceHitFlashes();  // the hit flash of every enemy drawn with one, after the drawing
