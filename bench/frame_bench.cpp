// What a frame of play costs. The budget is 5 ms a frame; a whole frame
// (input, update, drawing on the headless renderer, present) should take
// under a fifth of it in the busiest rooms, and the update alone should run
// far faster than the game needs. Also the start-up of the real program to
// its title screen and its memory at peak.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "player/combat.h"
#include "player/pickups.h"
#include "player/shots.h"
#include "tests/play_session.h"

extern char** environ;

namespace {

constexpr double kFrameBudgetMicros = 5000.0;
constexpr int kWarmUpFrames = 200;     // shots and enemies get going
constexpr int kMeasuredFrames = 3000;  // per room
constexpr int kUpdateFrames = 20000;

// The busiest rooms: the most enemies, and the two boss rooms.
void BusyRooms(benchmark::internal::Benchmark* b) {
  for (int room : {7, 8, 18, 22, 24, 45}) b->Arg(room);
}

void BM_PlayFrame(benchmark::State& state) {
  int room = static_cast<int>(state.range(0));
  long long total = kWarmUpFrames + kMeasuredFrames + 10;
  if (!StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, total * 4))) {
    state.SkipWithError("the platform did not start");
    return;
  }
  double worst = 0, sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WarpIntoRoom(room, 1920, 200, 320, true);
    for (int i = 0; i < kWarmUpFrames; ++i) RunPlayFrame();
    state.ResumeTiming();
    for (int i = 0; i < kMeasuredFrames; ++i) {
      auto start = std::chrono::steady_clock::now();
      RunPlayFrame();
      double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      sum += micros;
      if (micros > worst) worst = micros;
    }
  }
  StopPlaySession();
  double mean = sum / static_cast<double>(state.iterations() * kMeasuredFrames);
  state.counters["frame_us"] = mean;
  state.counters["budget_pct"] = 100.0 * mean / kFrameBudgetMicros;
  state.counters["worst_us"] = worst;
}

// The update alone: the player's control and the world's step, with the
// attack button pressed in turn and the weapons changed, without drawing.
void BM_UpdateOnly(benchmark::State& state) {
  int room = static_cast<int>(state.range(0));
  if (!StartPlaySession(MORVANE_GAME_DIR, "")) {
    state.SkipWithError("the platform did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    WarpIntoRoom(room, 1920, 200, 320, true);
    state.ResumeTiming();
    for (int i = 0; i < kUpdateFrames; ++i) {
      padHeld = (i / 7) % 2 ? (attackMask | kPadRight) : ((i / 100) % 2 ? kPadLeft : kPadRight);
      padPressed = (i % 14 == 7) ? attackMask : 0;
      if (i % 500 == 0) padPressed |= weaponChangeMask;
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
  }
  StopPlaySession();
  state.counters["updates_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kUpdateFrames), benchmark::Counter::kIsRate);
}

// Runs the real program and reports the child's wall time and peak memory.
bool RunGame(const std::vector<std::string>& args, double* seconds, long* peakKb) {
  std::string game = std::string(MORVANE_GAME_DIR) + "/morvane";
  std::vector<std::string> all = {game};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  *peakKb = usage.ru_maxrss;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// From the program's start to its first title frame: platform start-up, the
// loading screen with every common asset, and the title's first frame.
void BM_StartupToTitle(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    double seconds;
    if (!RunGame({"--headless", "--frames", "257"}, &seconds, &peak)) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["peak_rss_MB"] = peak / 1024.0;
}

// The program's memory at peak over a long busy game in a room: a crowded
// one, a flooded one, a boss room.
void BM_PeakMemoryInPlay(benchmark::State& state) {
  const std::string warp = std::to_string(state.range(0)) + ",1920,200,320";
  std::string script = (std::filesystem::temp_directory_path() / "morvane-bench-busy.txt").string();
  if (std::FILE* out = std::fopen(script.c_str(), "w")) {
    std::fputs(BusyPlayScript(256, 6000).c_str(), out);
    std::fclose(out);
  }
  long peak = 0;
  for (auto _ : state) {
    double seconds;
    if (!RunGame({"--headless", "--frames", "6256", "--warp", warp, "--input", script},
                 &seconds, &peak)) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(seconds);
  }
  std::remove(script.c_str());
  state.counters["peak_rss_MB"] = peak / 1024.0;
}

}  // namespace

BENCHMARK(BM_PlayFrame)->Apply(BusyRooms)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateOnly)->Arg(8)->Arg(24)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryInPlay)->Arg(8)->Arg(40)->Arg(45)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
