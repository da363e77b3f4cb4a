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

#include "bench/update_frame.h"
#include "tests/play_session.h"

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
  const auto elapsed = std::chrono::steady_clock::now() - since;
  return std::chrono::duration<double, std::micro>(elapsed).count();
}

// The processor time this thread has used: steadier than the wall clock on
// a busy machine, where the wall clock also counts other programs' turns.
double ThreadCpuMicros() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

void BM_Room(benchmark::State& state) {
  const int room = static_cast<int>(state.range(0));
  const int frames = MeasuredFrames();
  const long long scriptFrames = 4LL * (kWarmUpFrames + frames) + 1000;
  if (!StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, scriptFrames))) {
    state.SkipWithError("the platform did not start");
    return;
  }
  double frameSum = 0, worst = 0, updateSum = 0, frameCpu = 0, loadSum = 0;
  long long measured = 0, loads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WarpIntoRoom(room, kWarpCameraX, kWarpY, kWarpScreenX, true);
    for (int i = 0; i < kWarmUpFrames; ++i) RunPlayFrame();
    state.ResumeTiming();
    for (int i = 0; i < frames; ++i) {
      const double cpuStart = ThreadCpuMicros();
      auto start = std::chrono::steady_clock::now();
      FrameEnd end = RunPlayFrame();
      double micros = Micros(start);
      double cpu = ThreadCpuMicros() - cpuStart;
      // A frame that loads a room (the player walked out, or died and the
      // room starts again) is a load, not a frame of the room: counted apart.
      // A player who walked out is put back.
      if (end != FrameEnd::Presented) {
        loads += 1;
        loadSum += micros;
        if (currentRoom != room || gameState != Playing) {
          state.PauseTiming();
          WarpIntoRoom(room, kWarpCameraX, kWarpY, kWarpScreenX, true);
          state.ResumeTiming();
        }
        continue;
      }
      measured += 1;
      frameSum += micros;
      frameCpu += cpu;
      if (micros > worst) worst = micros;
    }
    state.PauseTiming();
    WarpIntoRoom(room, kWarpCameraX, kWarpY, kWarpScreenX, true);
    for (int i = 0; i < kWarmUpFrames; ++i) RunUpdateOnlyFrame(i);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) RunUpdateOnlyFrame(kWarmUpFrames + i);
    updateSum += Micros(start);
    state.ResumeTiming();
  }
  StopPlaySession();
  const double frameMean = measured ? frameSum / static_cast<double>(measured) : 0.0;
  const double updateMean = updateSum / (static_cast<double>(state.iterations()) * frames);
  state.counters["frame_us"] = frameMean;
  state.counters["budget_pct"] = 100.0 * frameMean / kFrameBudgetMicros;
  state.counters["update_us"] = updateMean;
  state.counters["draw_us"] = frameMean - updateMean;
  state.counters["worst_us"] = worst;
  state.counters["frame_cpu_us"] = measured ? frameCpu / static_cast<double>(measured) : 0.0;
  state.counters["room_loads"] = static_cast<double>(loads);
  state.counters["load_ms"] = loads ? loadSum / static_cast<double>(loads) / 1000.0 : 0.0;
}

void AllRooms(benchmark::internal::Benchmark* b) {
  for (int room = 1; room <= kRoomCount; ++room) b->Arg(room);
}

}  // namespace

BENCHMARK(BM_Room)->Apply(AllRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
