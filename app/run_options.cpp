// The command line: flags for players, tests and tools. Every value is
// checked before anything starts, so a bad one ends the run at once with
// exit code 2 and one line saying what is wrong.
#include "app/run_options.h"

#include <CLI/CLI.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/version.h"
#include "front/saves.h"
#include "platform/os.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

RunOptions runOptions;

constexpr size_t kLongestShownValue = 60;  // a longer value is cut in messages
constexpr size_t kMostDigits = 12;         // as in the input script: 5 ms x 10^12 is ages
constexpr long long kMostFrames = 999999999999LL;

// Text from the command line as one short printable line.
static std::string Cut(const std::string& text) {
  std::string shown;
  for (char ch : text.substr(0, kLongestShownValue))
    shown += std::isprint(static_cast<unsigned char>(ch)) ? ch : '?';
  if (text.size() > kLongestShownValue) shown += "...";
  return shown;
}

std::string ShownValue(const std::string& value) { return "'" + Cut(value) + "'"; }

bool ParseWholeNumber(const std::string& text, long long low, long long high, long long* value) {
  size_t at = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (negative) at = 1;
  if (text.size() == at || text.size() - at > kMostDigits) return false;
  long long magnitude = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    magnitude = magnitude * 10 + (text[at] - '0');
  }
  long long number = negative ? -magnitude : magnitude;
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

// Why path cannot name anything, or "".
static std::string CheckPathName(const std::string& path) {
  if (path.empty()) return "an empty name";
  if (path.size() >= PATH_MAX) return "the name is too long";
  return "";
}

std::string CheckFolder(const std::string& path) {
  std::string name = CheckPathName(path);
  if (!name.empty()) return name;
  std::error_code error;
  fs::file_status status = fs::status(OsPath(path), error);
  if (!fs::exists(status)) return "no such folder";
  if (!fs::is_directory(status)) return "not a folder";
  return "";
}

std::string CheckOutputFile(const std::string& path) {
  std::string name = CheckPathName(path);
  if (!name.empty()) return name;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (OsAccess(path, W_OK) != 0) return std::strerror(errno);
    return "";
  }
  if (errno != ENOENT) return std::strerror(errno);
  if (path.back() == '/') return "names a folder";
  std::string folder = OsPathText(OsPath(path).parent_path());
  if (folder.empty()) folder = ".";
  std::string why = CheckFolder(folder);
  if (!why.empty()) return "its folder " + folder + ": " + why;
  if (OsAccess(folder, W_OK) != 0) return "its folder " + folder + ": " + std::strerror(errno);
  return "";
}

// Whether the save folder can hold the saves: it is made when missing.
static std::string CheckSaveFolder(const std::string& path) {
  std::string name = CheckPathName(path);
  if (!name.empty()) return name;
  std::error_code error;
  fs::create_directories(OsPath(path), error);
  std::string why = CheckFolder(path);
  std::error_code ignored;
  if (!why.empty()) return error && !fs::exists(OsPath(path), ignored) ? error.message() : why;
  if (OsAccess(path, W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

static bool ParseWarp(const std::string& text, WarpPoint* warp) {
  struct Part {
    long long low, high;
  };
  const Part parts[4] = {{kFirstRoom, kLastRoom},
                         {kLowestCameraX, kHighestCameraX},
                         {kLowestEntryY, kHighestEntryY},
                         {kLowestScreenX, kHighestScreenX}};
  long long values[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    if (!ParseWholeNumber(text.substr(start, comma - start), parts[i].low, parts[i].high, &values[i]))
      return false;
    start = comma + 1;
  }
  *warp = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
           static_cast<int>(values[3])};
  return true;
}

static int UsageError(const std::string& flag, const std::string& value, const std::string& why) {
  std::fprintf(stderr, "morvane: %s %s: %s\n", flag.c_str(), ShownValue(value).c_str(), why.c_str());
  return 2;
}

// The flag's value as a whole number within [low, high].
static int TakeNumber(const std::string& flag, const std::string& text, long long low,
                      long long high, long long* value) {
  if (ParseWholeNumber(text, low, high, value)) return 0;
  return UsageError(flag, text,
                    "wants a whole number from " + std::to_string(low) + " to " + std::to_string(high));
}

int ParseCommandLine(int argc, char** argv) {
  CLI::App app{"morvane: a side-scrolling action game"};
  bool headless = false;
  std::string framesText, warpText, difficultyText, slotText;
  app.add_flag("--headless", headless, "run without a window on a virtual clock");
  app.add_option("--frames", framesText, "end the run at this pump call");
  app.add_option("--input", platformOptions.inputScript, "scripted input file");
  app.add_option("--record", platformOptions.recordFile, "record input changes to this file");
  app.add_option("--trace", runOptions.traceFile, "write a state digest per frame");
  app.add_option("--screenshot", platformOptions.screenshotFile, "PNG of the last frame at exit");
  app.add_option("--dump-state", runOptions.dumpStateFile, "game state as JSON at exit");
  app.add_option("--warp", warpText, "ROOM,CAMX,Y,SCREENX: start play in a room");
  app.add_option("--difficulty", difficultyText, "difficulty for --warp (0-4)");
  app.add_option("--slot", slotText, "save slot for --warp (1-4)");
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
  app.set_version_flag("--version", "morvane " MORVANE_VERSION, "print the name and version, then exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& helpOrVersion) {
    return app.exit(helpOrVersion);
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "morvane: %s\n", Cut(error.what()).c_str());
    return 2;
  }

  long long number = 0;
  if (app.count("--frames")) {
    if (int code = TakeNumber("--frames", framesText, 0, kMostFrames, &number)) return code;
    platformOptions.frameLimit = number;
  } else {
    platformOptions.frameLimit = -1;
  }
  if (app.count("--difficulty")) {
    if (int code = TakeNumber("--difficulty", difficultyText, 0, 4, &number)) return code;
    runOptions.difficulty = static_cast<int>(number);
  }
  if (app.count("--slot")) {
    if (int code = TakeNumber("--slot", slotText, 1, 4, &number)) return code;
    runOptions.slot = static_cast<int>(number);
  }
  if (app.count("--warp") && !ParseWarp(warpText, &runOptions.warp)) {
    return UsageError("--warp", warpText,
                      "wants ROOM,CAMX,Y,SCREENX, whole numbers: ROOM " +
                          std::to_string(kFirstRoom) + " to " + std::to_string(kLastRoom) +
                          ", CAMX " + std::to_string(kLowestCameraX) + " to " +
                          std::to_string(kHighestCameraX) + ", Y " + std::to_string(kLowestEntryY) + " to " +
                          std::to_string(kHighestEntryY) + ", SCREENX " +
                          std::to_string(kLowestScreenX) + " to " + std::to_string(kHighestScreenX));
  }
  // The input script itself is checked as it is read (before start-up).
  if (app.count("--input")) {
    std::string why = CheckPathName(platformOptions.inputScript);
    if (!why.empty()) return UsageError("--input", platformOptions.inputScript, why);
  }
  const struct {
    const char* flag;
    const std::string& path;
  } outputs[] = {{"--record", platformOptions.recordFile},
                 {"--trace", runOptions.traceFile},
                 {"--screenshot", platformOptions.screenshotFile},
                 {"--dump-state", runOptions.dumpStateFile}};
  for (const auto& output : outputs) {
    if (!app.count(output.flag)) continue;
    std::string why = CheckOutputFile(output.path);
    if (!why.empty()) return UsageError(output.flag, output.path, "cannot write it: " + why);
  }
  if (app.count("--data-dir")) {
    std::string why = CheckFolder(platformOptions.dataDir);
    if (why.empty() && OsAccess(platformOptions.dataDir, R_OK | X_OK) != 0) why = std::strerror(errno);
    if (!why.empty()) return UsageError("--data-dir", platformOptions.dataDir, why);
  }
  if (app.count("--save-dir")) {
    std::string why = CheckSaveFolder(platformOptions.saveDir);
    if (!why.empty())
      return UsageError("--save-dir", platformOptions.saveDir, "cannot keep saves there: " + why);
  }
  platformOptions.headless = headless;
  runOptions.savesEnabled = runOptions.warp.room == 0 || runOptions.slot > 0;
  return kStartTheGame;
}
