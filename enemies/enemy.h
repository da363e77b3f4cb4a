// Enemy records and their pools, one per kind, in the order the update visits them.
#pragma once

#include <array>
#include <cstdint>

#include "enemies/kinds.h"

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

struct EnemyPool {
  EnemyRecord* slots;  // fixed array
  int slotCount;       // the kind's row says how many
  int insertIndex;     // slot the next spawn writes
};

// Update order; made from the kinds table.
extern std::array<EnemyPool, kEnemyKindCount> enemyPools;

// One spawn per pool; the room loaders call it with the arguments in this order.
void SpawnEnemy(int kind, uint8_t variant, uint8_t large, uint8_t mode, float x, float y,
                int hp, uint8_t dropTable);
void WakeEnemy(EnemyRecord& enemy);
void WakeEnemies();      // the frame's wake pass over every pool
void ResetEnemyPools();  // room change: all free, insert indices 0 except haritt's
void UpdateEnemies();
void DrawEnemies();
void AdvanceHitFlashes();  // the hit flash of every enemy drawn with one, after the drawing
