// Options of one run beyond what the platform takes: warp, dumps, traces.
#pragma once

#include <string>

struct WarpPoint {
  int room = 0;  // 0 = no warp
  int cameraX = 0;
  int y = 0;
  int screenX = 0;
};

struct RunOptions {
  WarpPoint warp;
  int difficulty = 2;           // for --warp
  int slot = 0;                 // 1-4 for --warp; 0 = a warped game never saves
  bool savesEnabled = true;     // false for a warped game without --slot
  std::string traceFile;        // one digest line per frame
  std::string dumpStateFile;    // the game state as JSON at exit
};

extern RunOptions runOptions;

// Parses the command line into platformOptions and runOptions. Returns
// kRunTheGame to go on, or the exit code to end with at once (2 for a usage
// error, 0 after --help or --version).
constexpr int kRunTheGame = -1;
int ParseCommandLine(int argc, char** argv);
