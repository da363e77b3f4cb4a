// The command line: flags for players, tests and tools.
#include "app/run_options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <sstream>

#include "platform/platform.h"

RunOptions runOptions;

static bool ParseWarp(const std::string& text, WarpPoint* warp) {
  int values[4];
  std::stringstream in(text);
  for (int i = 0; i < 4; ++i) {
    std::string part;
    if (!std::getline(in, part, ',')) return false;
    try {
      size_t used = 0;
      values[i] = std::stoi(part, &used);
      if (used != part.size()) return false;
    } catch (...) {
      return false;
    }
  }
  std::string rest;
  if (std::getline(in, rest)) return false;
  if (values[0] < 1 || values[0] > 51) return false;
  *warp = {values[0], values[1], values[2], values[3]};
  return true;
}

int ParseCommandLine(int argc, char** argv) {
  CLI::App app{"morvane: a side-scrolling action game"};
  bool headless = false;
  long long frames = -1;
  std::string warpText;
  app.add_flag("--headless", headless, "run without a window on a virtual clock");
  app.add_option("--frames", frames, "end the run at this pump call")->check(CLI::NonNegativeNumber);
  app.add_option("--input", platformOptions.inputScript, "scripted input file");
  app.add_option("--record", platformOptions.recordFile, "record input changes to this file");
  app.add_option("--trace", runOptions.traceFile, "write a state digest per frame");
  app.add_option("--screenshot", platformOptions.screenshotFile, "PNG of the last frame at exit");
  app.add_option("--dump-state", runOptions.dumpStateFile, "game state as JSON at exit");
  app.add_option("--warp", warpText, "ROOM,CAMX,Y,SCREENX: start play in a room");
  app.add_option("--difficulty", runOptions.difficulty, "difficulty for --warp (0-4)")
      ->check(CLI::Range(0, 4));
  app.add_option("--slot", runOptions.slot, "save slot for --warp (1-4)")->check(CLI::Range(1, 4));
  app.add_option("--data-dir", platformOptions.dataDir, "folder searched before the game folder");
  app.add_option("--save-dir", platformOptions.saveDir, "folder for the key configuration and saves");
  // Settings for this run only; the settings file keeps its own values.
  PlatformOptions& o = platformOptions;
  auto* full = app.add_flag_callback("--fullscreen", [&o] { o.fullScreen = 1; }, "full screen");
  app.add_flag_callback("--window", [&o] { o.fullScreen = 0; }, "in a window")->excludes(full);
  app.add_option("--scale", o.windowScale, "window scale")->check(CLI::Range(1, kMaxWindowScale));
  app.add_option("--music-volume", o.musicVolume, "music volume (0-100)")->check(CLI::Range(0, 100));
  app.add_option("--sound-volume", o.soundVolume, "effects volume (0-100)")->check(CLI::Range(0, 100));
  app.add_flag_callback("--mute", [&o] { o.mute = 1; }, "no sound at all");
  app.set_version_flag("--version", MORVANE_NAME " " MORVANE_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& helpOrVersion) {
    return app.exit(helpOrVersion);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "morvane: %s\n", error.what());
    return 2;
  }
  if (!warpText.empty() && !ParseWarp(warpText, &runOptions.warp)) {
    std::fprintf(stderr, "morvane: --warp wants ROOM,CAMX,Y,SCREENX with ROOM 1-51, got '%s'\n",
                 warpText.c_str());
    return 2;
  }
  platformOptions.headless = headless;
  platformOptions.frameLimit = frames;
  runOptions.savesEnabled = runOptions.warp.room == 0 || runOptions.slot > 0;
  return kRunTheGame;
}
