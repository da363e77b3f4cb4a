// Every room under busy play: the whole frame (input, update, drawing on the
// headless software renderer, present) and the update alone, per room. The
// drawing is the difference of the two. The budget is 5 ms a frame; every
// room should stay within a fifth of it.
//
//   scripts/bench_rooms.sh     (all 51 rooms, a table of the worst five and the median)
//
// MORVANE_BENCH_FRAMES shortens the measured run (a smoke run in the tests).
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdlib>

#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "player/combat.h"
#include "player/pickups.h"
#include "player/shots.h"
#include "tests/play_session.h"
#include "world/room.h"

namespace {

constexpr double kFrameBudgetMicros = 5000.0;
constexpr int kWarmUpFrames = 200;      // shots fly and enemies wake
constexpr int kDefaultFrames = 2000;    // measured frames per room
constexpr int kRoomCount = 51;
// The warp point every room is entered at, as the soak and the tools do.
constexpr int kWarpCameraX = 1920, kWarpY = 200, kWarpScreenX = 320;

int MeasuredFrames() {
  const char* text = std::getenv("MORVANE_BENCH_FRAMES");
  int frames = text ? std::atoi(text) : 0;
  return frames > 0 ? frames : kDefaultFrames;
}

double Micros(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

// The processor time this thread has used: steadier than the wall clock on
// a busy machine, where the wall clock also counts other programs' turns.
double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// The frame's update without drawing, with the buttons the busy script
// presses: run both ways, attack, jump, change the weapon.
void UpdateOnlyFrame(int i) {
  padHeld = (i / 7) % 2 ? (attackMask | kPadRight) : ((i / 100) % 2 ? kPadLeft : kPadRight);
  padPressed = (i % 14 == 7) ? attackMask : 0;
  if (i % 70 == 21) padPressed |= weaponChangeMask;
  frameCounter += 1;
  player.weaponId = 10 * player.weaponSlot + player.weaponLevels[player.weaponSlot];
  if (player.dyingState == 0) UpdatePlayer();
  UpdatePlayerShots();
  UpdatePickups();
  WakeEnemies();
  UpdateEnemies();
  UpdateEnemyShots();
  HitEnemiesWithShots();
  CheckEnemyContact();
}

void BM_Room(benchmark::State& state) {
  const int room = static_cast<int>(state.range(0));
  const int frames = MeasuredFrames();
  const long long scriptFrames = 4LL * (kWarmUpFrames + frames) + 1000;
  if (!StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, scriptFrames))) {
    state.SkipWithError("the platform did not start");
    return;
  }
  double frameSum = 0, worst = 0, updateSum = 0, frameCpu = 0;
  long long measured = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WarpIntoRoom(room, kWarpCameraX, kWarpY, kWarpScreenX, true);
    for (int i = 0; i < kWarmUpFrames; ++i) RunPlayFrame();
    state.ResumeTiming();
    // Frames that leave the room (or restart it) are counted as they come:
    // a busy player may walk out, and the next room is then measured.
    const double cpuStart = ThreadCpuMicros();
    for (int i = 0; i < frames; ++i) {
      auto start = std::chrono::steady_clock::now();
      RunPlayFrame();
      double micros = Micros(start);
      frameSum += micros;
      if (micros > worst) worst = micros;
    }
    frameCpu += ThreadCpuMicros() - cpuStart;
    measured += frames;
    state.PauseTiming();
    WarpIntoRoom(room, kWarpCameraX, kWarpY, kWarpScreenX, true);
    for (int i = 0; i < kWarmUpFrames; ++i) UpdateOnlyFrame(i);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) UpdateOnlyFrame(kWarmUpFrames + i);
    updateSum += Micros(start);
    state.ResumeTiming();
  }
  StopPlaySession();
  const double frameMean = frameSum / static_cast<double>(measured);
  const double updateMean = updateSum / static_cast<double>(measured);
  state.counters["frame_us"] = frameMean;
  state.counters["budget_pct"] = 100.0 * frameMean / kFrameBudgetMicros;
  state.counters["update_us"] = updateMean;
  state.counters["draw_us"] = frameMean - updateMean;
  state.counters["worst_us"] = worst;
  state.counters["frame_cpu_us"] = frameCpu / static_cast<double>(measured);
}

void AllRooms(benchmark::internal::Benchmark* b) {
  for (int room = 1; room <= kRoomCount; ++room) b->Arg(room);
}

}  // namespace

BENCHMARK(BM_Room)->Apply(AllRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
