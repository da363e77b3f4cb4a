// The world's hot paths: MoveBody every frame for every walking body, and a
// room load (its terrain read and its placements) between two frames.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/room_content.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/room.h"

namespace {

void FloorAndWalls() {
  for (int8_t& cell : collisionGrid) cell = CellEmpty;
  for (int c = 0; c < kGridColumns; ++c) collisionGrid[10 * kGridColumns + c] = CellSolid;
  for (int r = 0; r < kGridRows; ++r) collisionGrid[r * kGridColumns + 90] = CellSolid;
  for (int c = 70; c < 80; ++c) collisionGrid[7 * kGridColumns + c] = CellPlatform;
}

void BM_MoveBodyPlayer(benchmark::State& state) {
  FloorAndWalls();
  player = {};
  for (auto _ : state) {
    // Walk back and forth on the floor, into the wall at column 90.
    cameraX = 2560.0f;
    player.screenX = 320.0f;
    player.y = 291.0f;
    player.vy = 0.5f;
    player.airborne = 1;
    MoveBody(&player.screenX, &player.y, &player.vy, 2.5f, 0.5f, 20, 56, &player.airborne, 0, 0);
    benchmark::DoNotOptimize(cameraX);
  }
}
BENCHMARK(BM_MoveBodyPlayer);

void BM_MoveBodyEnemy(benchmark::State& state) {
  FloorAndWalls();
  for (auto _ : state) {
    float x = 2870.0f, y = 289.0f, vy = 1.0f;
    uint8_t airborne = 1;
    MoveBody(&x, &y, &vy, 1.4f, 1.0f, 16, 60, &airborne, 60, 0);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_MoveBodyEnemy);

std::string TerrainFile() {
  std::string path = (std::filesystem::temp_directory_path() / "morvane_bench_room.col").string();
  std::ofstream out(path, std::ios::binary);
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) out << static_cast<char>('0' + (r * 7 + c) % 3);
    out << '\n';
  }
  return path;
}

void BM_ReadCollisionMap(benchmark::State& state) {
  std::string path = TerrainFile();
  for (auto _ : state) {
    ReadCollisionMap(path.c_str());
    benchmark::DoNotOptimize(collisionGrid[5999]);
  }
}
BENCHMARK(BM_ReadCollisionMap);

// A whole room load: reset, terrain, placements, exits. The platform is not
// started here, so no picture is decoded.
void BM_LoadRoom(benchmark::State& state) {
  int room = 1;
  InstallRoomContent();
  for (auto _ : state) {
    LoadRoom(room);
    room = room % 51 + 1;
    benchmark::DoNotOptimize(rightExit.enabled);
  }
}
BENCHMARK(BM_LoadRoom);

}  // namespace
