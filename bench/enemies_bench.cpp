// The enemy side of a frame at its worst: every pool full and awake, the
// projectile pool full, and 128 player shots tested against every enemy.
#include <benchmark/benchmark.h>

#include "core/clock.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "enemies/hits.h"
#include "player/player.h"
#include "player/shots.h"
#include "world/camera.h"

static void FillTheWorld() {
  cameraX = 0;
  player.screenX = 320;
  player.y = 300;
  player.life = player.maxLife = 20;
  player.hurtTimer = 150;  // blinking: contacts are tested but never land
  player.weaponId = 31;    // a laser: passes through and never bursts
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      EnemyRecord& e = pool.slots[slot];
      e = EnemyRecord{};
      e.x = 20.0f + 30.0f * slot;
      e.y = 100.0f + 15.0f * kind;
      e.hp = 1 << 30;
      e.mode = 2;
      e.state = 1;
    }
  }
  for (int i = 0; i < 256; ++i) {
    FireEnemyShots({.kind = i % 8, .pattern = FanAtAngle, .x = 10.0f + i * 2, .y = 50, .count = 1});
  }
  for (int i = 0; i < 128; ++i) {
    PlayerShot& s = playerShots[i];
    s = PlayerShot{};
    s.x = 5.0f * i;
    s.y = 100.0f + i;
    s.active = 1;
  }
}

static void BM_EnemyFrameUpdate(benchmark::State& state) {
  FillTheWorld();
  for (auto _ : state) {
    frameCounter += 1;  // never a repeat frame of the laser: the full test every time
    if (frameCounter % 8 == 0) frameCounter += 1;
    WakeEnemies();
    UpdateEnemyShots();
    HitEnemiesWithShots();
    CheckEnemyContact();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EnemyFrameUpdate);

static void BM_EnemyBehaviours(benchmark::State& state) {
  FillTheWorld();
  for (auto _ : state) {
    UpdateEnemies();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EnemyBehaviours);
