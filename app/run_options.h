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
  std::string exportSavesFile;  // every save into one file, then exit
  std::string importSavesFile;  // the saves from one file, then exit
};

extern RunOptions runOptions;

// What ParseCommandLine returns when the game should start (any other value
// is an exit code).
constexpr int kStartTheGame = -100;

// Parses the command line into platformOptions and runOptions. Returns
// kStartTheGame to go on, or the exit code to end with at once (2 for a
// usage error, 0 after --help or --version).
int ParseCommandLine(int argc, char** argv);

// Checks for command-line values, for every flag that takes one of a kind.
// The value quoted for a message, cut short and made printable.
std::string ShownValue(const std::string& value);
// Digits with an optional leading '-' (at most 12 of them), within [low, high].
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long* value);
// Why path is not an existing folder, or "" when it is.
std::string CheckFolder(const std::string& path);
// Why a file cannot be written at path (a regular file or a new one in an
// existing, writable folder), or "" when it can.
std::string CheckOutputFile(const std::string& path);
