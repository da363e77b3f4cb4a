// Frame pacing in a real window: the game runs on its title screen, or in
// one room under busy scripted play, and the time of every frame's start
// (the end of its frame wait) is taken, with the CPU time the whole process
// spends meanwhile. scripts/bench_pacing.sh (the title) and
// scripts/bench_window.sh (the title and every room) run it under a virtual
// X server; flags after the program name go to the game.
//
// MORVANE_PACING_ROOM=N warps into room N and plays it busily;
// MORVANE_PACING_FRAMES=N measures N frames instead of 4000;
// MORVANE_PACING_SPEED=P plays at the assist's GAME SPEED P % (50-100).
// MORVANE_PACING_KEYS=FILE writes one line per frame for the latency
// measure (scripts/bench_latency.sh): when the frame began (steady clock,
// microseconds), whether the A key was down in the input it read, and
// whether the frame was drawn and shown; and when each pump began (the
// frame before it presented).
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
#include "platform/platform_internal.h"

namespace {

constexpr long long kSkippedFrames = 600;     // the loading screen and the title's (or room's) first frames
constexpr long long kDefaultMeasuredFrames = 4000;   // 20 s at 200 frames per second
constexpr long long kPlayFirstFrame = 256;    // a warped game's first frame of play
// The warp point every room is entered at, as the room benchmark does.
constexpr int kWarpCameraX = 1920, kWarpY = 200, kWarpScreenX = 320;
long long measuredFrames = kDefaultMeasuredFrames;  // MORVANE_PACING_FRAMES overrides

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point> frameStarts;
double cpuAtStart = 0, cpuAtEnd = 0;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::FILE* keyLog = nullptr;

// A pump begins once the frame before has been presented.
void OnPump(long long) {
  if (!keyLog) return;
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
  std::fprintf(keyLog, "P %lld\n", static_cast<long long>(micros.count()));
}

void OnFrameStart() {
  const long long index = PumpCount();
  if (keyLog) {
    // The A key is button 4 (0x80) of the input word; the title ignores it.
    const bool down = (ReadPadBits(4097) & 0x80) != 0;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch());
    std::fprintf(keyLog, "F %lld %d %d\n", static_cast<long long>(micros.count()), down ? 1 : 0,
                 platform.drawing ? 1 : 0);
  }
  if (index < kSkippedFrames || index > kSkippedFrames + measuredFrames) return;
  frameStarts.push_back(Clock::now());
  if (index == kSkippedFrames) cpuAtStart = CpuSeconds();
  if (index == kSkippedFrames + measuredFrames) cpuAtEnd = CpuSeconds();
}

// Busy play, as the room benchmark plays: running, jumping, shooting, both ways.
std::string BusyPlayScript(long long first, long long frames) {
  std::string text;
  const char* words[] = {"RIGHT+B1", "RIGHT", "RIGHT+B2+B1", "B3", "LEFT+B1",
                         "LEFT", "LEFT+B2+B1", "-", "DOWN+B1", "UP"};
  int n = 0;
  for (long long frame = first; frame < first + frames; frame += 7, ++n)
    text += std::to_string(frame) + " " + words[n % 10] + "\n";
  return text;
}

long long EnvNumber(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::atoll(text) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string saveDir = (std::filesystem::temp_directory_path() / "morvane-pacing-XXXXXX").string();
  if (!mkdtemp(saveDir.data())) return 1;
  if (EnvNumber("MORVANE_PACING_FRAMES") > 0) measuredFrames = EnvNumber("MORVANE_PACING_FRAMES");
  std::string frames = std::to_string(kSkippedFrames + measuredFrames + 1);
  std::vector<std::string> args = {"morvane", "--frames", frames, "--data-dir", MORVANE_GAME_DIR,
                                   "--save-dir", saveDir};
  if (EnvNumber("MORVANE_PACING_SPEED") > 0) {
    std::FILE* settings = std::fopen((saveDir + "/settings.json").c_str(), "w");
    if (!settings) return 1;
    std::fprintf(settings, "{\"gameSpeed\": %lld}\n", EnvNumber("MORVANE_PACING_SPEED"));
    std::fclose(settings);
  }
  const long long room = EnvNumber("MORVANE_PACING_ROOM");
  if (room > 0) {
    std::string script = saveDir + "/busy.txt";
    std::FILE* file = std::fopen(script.c_str(), "w");
    if (!file) return 1;
    std::fputs(BusyPlayScript(kPlayFirstFrame, kSkippedFrames + measuredFrames).c_str(), file);
    std::fclose(file);
    char warp[64];
    std::snprintf(warp, sizeof warp, "%lld,%d,%d,%d", room, kWarpCameraX, kWarpY, kWarpScreenX);
    args.insert(args.end(), {"--warp", warp, "--input", script});
  }
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  if (const char* keys = std::getenv("MORVANE_PACING_KEYS")) keyLog = std::fopen(keys, "w");
  if (keyLog) SetPumpHook(OnPump);
  frameStarts.reserve(measuredFrames + 1);
  SetFrameStartHook(OnFrameStart);
  int code = ProgramEntry(static_cast<int>(args.size()), pointers.data());
  std::filesystem::remove_all(saveDir);
  if (keyLog) std::fclose(keyLog);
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
  // One line for tables: steps a second, CPU % of a core, CPU ms per step.
  std::printf("row %.1f %.1f %.3f %.3f\n", intervals.size() / wall,
              100.0 * (cpuAtEnd - cpuAtStart) / wall, 1000.0 * (cpuAtEnd - cpuAtStart) / intervals.size(),
              percentile(0.99));
  return 0;
}
