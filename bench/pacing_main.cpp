// Frame pacing in a real window: the game runs on its title screen and the
// time of every frame's start (the end of its frame wait) is taken, with the
// CPU time the whole process spends meanwhile. scripts/bench_pacing.sh runs it under
// a virtual X server; flags after the program name go to the game.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/platform.h"

namespace {

constexpr long long kSkippedFrames = 600;     // the loading screen and the title's first frames
constexpr long long kMeasuredFrames = 4000;   // 20 s at 200 frames per second

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point> frameStarts;
double cpuAtStart = 0, cpuAtEnd = 0;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void OnFrameStart() {
  const long long index = PumpCount();
  if (index < kSkippedFrames || index > kSkippedFrames + kMeasuredFrames) return;
  frameStarts.push_back(Clock::now());
  if (index == kSkippedFrames) cpuAtStart = CpuSeconds();
  if (index == kSkippedFrames + kMeasuredFrames) cpuAtEnd = CpuSeconds();
}

}  // namespace

int main(int argc, char** argv) {
  std::string saveDir = (std::filesystem::temp_directory_path() / "morvane-pacing-XXXXXX").string();
  if (!mkdtemp(saveDir.data())) return 1;
  std::string frames = std::to_string(kSkippedFrames + kMeasuredFrames + 1);
  std::vector<std::string> args = {"morvane", "--frames", frames, "--data-dir", MORVANE_GAME_DIR,
                                   "--save-dir", saveDir};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  frameStarts.reserve(kMeasuredFrames + 1);
  SetFrameStartHook(OnFrameStart);
  int code = ProgramEntry(static_cast<int>(args.size()), pointers.data());
  std::filesystem::remove_all(saveDir);
  if (code != 0 || frameStarts.size() < 2) {
    std::fprintf(stderr, "the game ended with %d after %zu measured frames\n", code, frameStarts.size());
    return 1;
  }

  std::vector<double> intervals;
  for (size_t i = 1; i < frameStarts.size(); ++i)
    intervals.push_back(std::chrono::duration<double, std::milli>(frameStarts[i] - frameStarts[i - 1]).count());
  double wall = std::chrono::duration<double>(frameStarts.back() - frameStarts.front()).count();
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  auto percentile = [&sorted](double p) { return sorted[static_cast<size_t>(p * (sorted.size() - 1))]; };
  std::printf("frames measured        %zu\n", intervals.size());
  std::printf("mean frame interval    %.3f ms\n", wall * 1000.0 / intervals.size());
  std::printf("median                 %.3f ms\n", percentile(0.5));
  std::printf("99th percentile        %.3f ms\n", percentile(0.99));
  std::printf("longest                %.3f ms\n", sorted.back());
  std::printf("process CPU            %.1f %% of one core\n", 100.0 * (cpuAtEnd - cpuAtStart) / wall);
  std::printf("CPU per frame          %.3f ms\n", 1000.0 * (cpuAtEnd - cpuAtStart) / intervals.size());
  return 0;
}
