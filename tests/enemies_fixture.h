// A clean world for the enemy and combat tests: empty pools, no projectiles
// or pickups, an empty terrain grid, the camera at 0 and a standing player.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "core/clock.h"
#include "core/random.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "world/camera.h"
#include "world/collision.h"

// Empties every pool and resets the globals the enemy code reads.
inline void ResetEnemyWorld() {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    EnemyPool& pool = enemyPools[kind];
    std::memset(pool.slots, 0, sizeof(EnemyRecord) * pool.slotCount);
    pool.insertIndex = 0;
  }
  std::memset(enemyShots, 0, sizeof enemyShots);
  enemyShotInsertIndex = 0;
  std::memset(pickups, 0, sizeof pickups);
  pickupInsertIndex = 0;
  std::memset(playerShots, 0, sizeof playerShots);
  std::memset(collisionGrid, 0, sizeof collisionGrid);
  std::memset(progressFlags, 0, sizeof progressFlags);
  player = PlayerState{};
  player.screenX = 320;
  player.y = 300;
  player.life = player.maxLife = 20;
  for (int& level : player.weaponLevels) level = -1;
  player.weaponLevels[0] = 0;
  cameraX = 0;
  difficulty = 2;
  frameCounter = 0;
  rngState = 1;
}

// Places an active enemy straight into a slot.
inline EnemyRecord& Place(int kind, int slot, float x, float y, uint8_t mode = 0,
                          uint8_t variant = 0, uint8_t large = 0) {
  EnemyRecord& e = enemyPools[kind].slots[slot];
  e = EnemyRecord{};
  e.x = x;
  e.y = y;
  e.mode = mode;
  e.variant = variant;
  e.large = large;
  e.hp = 100;
  e.state = 1;
  return e;
}

class EnemyWorld : public ::testing::Test {
 protected:
  void SetUp() override { ResetEnemyWorld(); }

  // The n-th value the shared generator gives from its current state.
  static int PeekRand(int n) {
    uint32_t saved = rngState;
    int value = 0;
    for (int i = 0; i <= n; ++i) value = rand15();
    rngState = saved;
    return value;
  }
};
