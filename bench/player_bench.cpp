// Per-frame cost of the player's shots with the pool full: every frame visits
// all 128 slots, and every release counts them.
#include <benchmark/benchmark.h>

#include "player/player.h"
#include "player/shots.h"
#include "world/camera.h"

namespace {

void FillPool(int weaponId) {
  player = PlayerState{};
  player.screenX = 320;
  player.y = 240;
  player.weaponId = weaponId;
  cameraX = 0;
  for (PlayerShot& shot : playerShots) {
    shot = PlayerShot{320, 240, 45, 0, 0, 0, 0, 0, 1};
  }
}

void BM_UpdateFullShotPool(benchmark::State& state) {
  FillPool(42);
  for (auto _ : state) {
    UpdatePlayerShots();
    for (PlayerShot& shot : playerShots) {  // keep every shot flying in view
      shot.x = 320;
      shot.y = 240;
      shot.active = 1;
    }
    benchmark::DoNotOptimize(playerShots);
  }
}
BENCHMARK(BM_UpdateFullShotPool);

void BM_SlashReleaseIntoFullPool(benchmark::State& state) {
  FillPool(2);
  for (auto _ : state) {
    SpawnPlayerShot(2, Forward);
    benchmark::DoNotOptimize(shotInsertIndex);
  }
}
BENCHMARK(BM_SlashReleaseIntoFullPool);

}  // namespace
