// soundcheck: how every sound the build wrote will be heard.
//
//   soundcheck GAME_DIR    one line per file of GAME_DIR/se and GAME_DIR/bgm
//
// For each effect its loudest 400 ms (the momentary loudness a player hears
// when it sounds); for each track its integrated loudness, its width and its
// length; for every file the share of its energy below 150 Hz and between
// 1 and 4 kHz.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "measure.h"

namespace fs = std::filesystem;

static void Report(const fs::path& path, bool track) {
  Sound s;
  if (!ReadSoundFile(path.string(), s)) {
    std::printf("%-10s unreadable\n", path.filename().string().c_str());
    return;
  }
  std::printf("%-10s %7.2f s  %6.1f LUFS %-10s  below 150 Hz %5.1f %%  1-4 kHz %5.1f %%", path.stem().string().c_str(),
              Seconds(s), track ? IntegratedLufs(s) : MaxMomentaryLufs(s), track ? "integrated" : "max 400ms",
              100 * ShareBelow150Hz(s), 100 * ShareFrom1To4kHz(s));
  if (s.channels == 2) std::printf("  side %5.1f dB under mid", -SideToMidDb(s));
  std::printf("\n");
}
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundcheck GAME_DIR\n");
    return 2;
  }
  for (const char* folder : {"se", "bgm"}) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(argv[1]) / folder, ec))
      if (entry.path().extension() == ".wav") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) Report(file, std::string(folder) == "bgm");
  }
  return 0;
}
