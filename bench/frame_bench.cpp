// What play costs beside the whole frame of every room (rooms_bench.cpp):
// the update alone should run far faster than the game needs; also the
// start-up of the real program to its title screen and its memory at peak.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/update_frame.h"
#include "tests/play_session.h"

extern char** environ;

namespace {

constexpr int kUpdateFrames = 20000;

// The update alone: the player's control and the world's step under busy
// play, without drawing.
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
    for (int i = 0; i < kUpdateFrames; ++i) RunUpdateOnlyFrame(i);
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

BENCHMARK(BM_UpdateOnly)->Arg(8)->Arg(24)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToTitle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryInPlay)->Arg(8)->Arg(40)->Arg(45)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
