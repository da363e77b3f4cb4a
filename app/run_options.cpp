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

// Filled by ParseCommandLine before the game starts and read by the main loop afterwards. Paths
// are bound to it directly, while numbers arrive only after their range has been checked.
RunOptions runOptions;

constexpr size_t kLongestShownValue = 60;  // a longer value is cut in messages
// Leading zeros count as digits too. The cap also keeps the sum in ParseWholeNumber far below the
// limit of a long long, so it needs no overflow test.
constexpr size_t kMostDigits = 12;         // as in the input script: 5 ms x 10^12 is ages
constexpr long long kMostFrames = 999999999999LL;

// Text from the command line as one short printable line.
static std::string Cut(const std::string& text) {
  std::string shown;
  // Works byte by byte: a line break or control character becomes '?', which keeps the message on
  // one line. The cast matters because std::isprint is undefined for negative char values.
  for (char ch : text.substr(0, kLongestShownValue))
    shown += std::isprint(static_cast<unsigned char>(ch)) ? ch : '?';
  if (text.size() > kLongestShownValue) shown += "...";
  return shown;
}

std::string ShownValue(const std::string& value) { return "'" + Cut(value) + "'"; }

// Accepts an optional minus and then digits alone: "+5", " 5", "5.0" and "-" are all refused.
// *value is written only on success, so a caller's earlier value survives a failure.
bool ParseWholeNumber(const std::string& text, long long low, long long high, long long* value) {
  size_t at = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (negative) at = 1;
  if (text.size() == at || text.size() - at > kMostDigits) return false;
  long long magnitude = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    // For "-42" the magnitude goes 4, then 42, and the sign is applied after the loop.
    magnitude = magnitude * 10 + (text[at] - '0');
  }
  long long number = negative ? -magnitude : magnitude;
  if (number < low || number > high) return false;
  *value = number;
  return true;
}

// Why path cannot name anything, or "".
static std::string CheckPathName(const std::string& path) {
  // Returns the reason as text, with "" for no objection; the other path checks here follow the
  // same convention and call this one first.
  if (path.empty()) return "an empty name";
  if (path.size() >= PATH_MAX) return "the name is too long";
  return "";
}

std::string CheckFolder(const std::string& path) {
  std::string name = CheckPathName(path);
  if (!name.empty()) return name;
  std::error_code error;
  // The overload with an error code does not throw, so a missing path simply fails the exists test
  // below. Links are followed, so a link to a folder counts as a folder.
  fs::file_status status = fs::status(OsPath(path), error);
  if (!fs::exists(status)) return "no such folder";
  if (!fs::is_directory(status)) return "not a folder";
  return "";
}

// Only asks whether the file could be written; it neither opens nor creates it. An existing file
// must be regular and writable, and a new one needs an existing, writable parent folder.
std::string CheckOutputFile(const std::string& path) {
  std::string name = CheckPathName(path);
  if (!name.empty()) return name;
  struct stat info;
  if (stat(path.c_str(), &info) == 0) {
    // Folders, pipes and devices stop here, so /dev/null is not accepted as an output.
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (OsAccess(path, W_OK) != 0) return std::strerror(errno);
    return "";
  }
  // Only "no such file" leads on to the check of the parent folder. Any other failure of stat,
  // such as a folder on the way that may not be searched, is reported as it stands.
  if (errno != ENOENT) return std::strerror(errno);
  if (path.back() == '/') return "names a folder";
  // A bare name such as "trace.txt" has an empty parent path, which stands for the current folder.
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
  // This check has a side effect: it creates the folder and any missing parents. A folder that
  // already exists is not an error.
  fs::create_directories(OsPath(path), error);
  std::string why = CheckFolder(path);
  std::error_code ignored;
  // If creation failed and nothing is there, its own reason, such as a denied permission, says
  // more than "no such folder". If a file is in the way, CheckFolder's "not a folder" is the
  // better answer.
  if (!why.empty()) return error && !fs::exists(OsPath(path), ignored) ? error.message() : why;
  // Making or replacing files in a folder takes both write and search permission.
  if (OsAccess(path, W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

static bool ParseWarp(const std::string& text, WarpPoint* warp) {
  struct Part {
    long long low, high;
  };
  // The order is that of the text, ROOM,CAMX,Y,SCREENX, and of the fields filled at the end.
  const Part parts[4] = {{kFirstRoom, kLastRoom},
                         {kLowestCameraX, kHighestCameraX},
                         {kLowestEntryY, kHighestEntryY},
                         {kLowestScreenX, kHighestScreenX}};
  long long values[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three numbers end at a comma and the last takes all the rest. With three numbers
    // the third finds no comma and fails; with five, the fourth part still holds a comma, which
    // ParseWholeNumber refuses.
    size_t comma = i < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    if (!ParseWholeNumber(text.substr(start, comma - start), parts[i].low, parts[i].high, &values[i]))
      return false;
    start = comma + 1;
  }
  *warp = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
           static_cast<int>(values[3])};
  // Reached only when all four parts were good, so a failed parse leaves *warp untouched.
  return true;
}

// Every usage error is one line: "morvane: FLAG: what is wrong".
static int UsageError(const std::string& flag, const std::string& why) {
  std::fprintf(stderr, "morvane: %s: %s\n", flag.c_str(), why.c_str());
  // The exit code for bad usage. Being nonzero, it also lets callers pass an error up with "if
  // (int code = ...) return code".
  return 2;
}

// A value that is not what the flag wants: "wants ..., got 'VALUE'".
static int BadValue(const std::string& flag, const std::string& wants, const std::string& value) {
  return UsageError(flag, wants + ", got " + ShownValue(value));
}

// The flag's value as a whole number within [low, high], in decimal.
static int TakeNumber(const std::string& flag, const std::string& text, long long low,
                      long long high, long long* value) {
  // 0 means taken. Otherwise the error line is already printed and the result is the exit code.
  if (ParseWholeNumber(text, low, high, value)) return 0;
  return BadValue(flag,
                  "wants a whole number from " + std::to_string(low) + " to " + std::to_string(high),
                  text);
}

// Flags that take no value: "--mute=5" is refused, not read as on.
constexpr const char* kFlagsWithoutValue[] = {"--headless", "--fullscreen", "--window", "--mute",
                                              "--help", "--version"};

// Looks at the raw arguments, before the library has parsed them. The scan ends at "--", after
// which nothing is read as a flag.
static int RefuseFlagValues(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--") break;
    for (const char* flag : kFlagsWithoutValue) {
      // The "=" is part of the prefix, so plain "--mute" passes while "--mute=" is refused with an
      // empty value shown.
      std::string prefix = std::string(flag) + "=";
      if (arg.compare(0, prefix.size(), prefix) == 0)
        return BadValue(flag, "takes no value", arg.substr(prefix.size()));
    }
  }
  return 0;
}

// The command-line library's complaint, in the game's own words.
static int ParseFailure(const CLI::ParseError& error) {
  std::string what = error.what();
  // The library puts the unexpected arguments after ": " in its message; only that part is kept,
  // to stand where the flag name goes in the error line.
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::ExtrasError)) {
    size_t colon = what.find(": ");
    std::string extra = colon == std::string::npos ? what : what.substr(colon + 2);
    return UsageError(Cut(extra), "not an option of the game (morvane --help lists them)");
  }
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::ArgumentMismatch)) {
    // Here the flag's name comes before the colon. Without a colon, substr takes the whole
    // message.
    size_t colon = what.find(':');
    return UsageError(Cut(what.substr(0, colon)), "wants a value");
  }
  std::fprintf(stderr, "morvane: %s\n", Cut(what).c_str());
  return 2;
}

// Whether two command-line paths name one file (existing or to be made).
static bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // Compares the files themselves, so two names joined by a link count as one. It cannot answer
  // for files yet to be made, so those are compared by their resolved paths below.
  if (fs::equivalent(a, b, error)) return true;
  std::error_code leftError, rightError;
  fs::path left = fs::weakly_canonical(a, leftError);
  fs::path right = fs::weakly_canonical(b, rightError);
  return !leftError && !rightError && left == right;
}

// The flags' texts, read whole numbers and places later.
struct FlagTexts {
  // Copied to platformOptions only at the end of ParseCommandLine, after the checks have passed.
  bool headless = false;
  std::string frames, warp, difficulty, slot, scale, music, sound;
};

constexpr const char* kPlaying = "Playing";
constexpr const char* kTesting = "Testing and tools";

// The library keeps references to the bound variables and writes to them while parsing, so texts
// must outlive the call to parse. Numbers are bound as text so that ParseWholeNumber judges them
// and a refusal reads like the game's other messages.
static void AddPlayingFlags(CLI::App& app, FlagTexts& texts) {
  PlatformOptions& o = platformOptions;
  // Help and version leave the parse by an exception, which ParseCommandLine catches apart from
  // real errors.
  app.set_help_flag("-h,--help", "show these options, then exit")->group(kPlaying);
  app.set_version_flag("--version", "morvane " MORVANE_VERSION, "show the name and version, then exit")
      ->group(kPlaying);
  // Settings for this run only; the settings file keeps its own values.
  app.add_flag_callback("--fullscreen", [] { platformOptions.fullScreen = 1; }, "play in full screen")->group(kPlaying);
  // Given with --fullscreen, both callbacks could run, so TakeRunSettings refuses the pair instead
  // of letting one win.
  app.add_flag_callback("--window", [] { platformOptions.fullScreen = 0; }, "play in a window")->group(kPlaying);
  app.add_option("--scale", texts.scale, "window size: the picture scaled N times, 1 to 8")
      ->type_name("N")
      ->group(kPlaying);
  app.add_option("--music-volume", texts.music, "music volume, 0 to 100")->type_name("N")->group(kPlaying);
  app.add_option("--sound-volume", texts.sound, "sound effects volume, 0 to 100")->type_name("N")->group(kPlaying);
  app.add_flag_callback("--mute", [] { platformOptions.mute = 1; }, "no sound at all")->group(kPlaying);
  app.add_option("--save-dir", o.saveDir, "keep the key configuration, settings and saves in DIR")
      ->type_name("DIR")
      ->group(kPlaying);
  app.add_option("--export-saves", runOptions.exportSavesFile,
                 "write every save, config.dat and settings.json into FILE, then exit")
      ->type_name("FILE")
      ->group(kPlaying);
  app.add_option("--import-saves", runOptions.importSavesFile,
                 "take the saves from FILE (made by --export-saves or the web page), then exit")
      ->type_name("FILE")
      ->group(kPlaying);
}

// These flags are parsed in every run and differ from the others only by their group in the help.
// Paths go straight into the option structs and are checked later by CheckNamedFiles.
static void AddTestingFlags(CLI::App& app, FlagTexts& texts) {
  PlatformOptions& o = platformOptions;
  app.add_option("--data-dir", o.dataDir, "look for pictures, sounds and terrain in DIR first")
      ->type_name("DIR")
      ->group(kTesting);
  app.add_flag("--headless", texts.headless, "no window, a virtual clock and no sound device; needs --frames or --input")
      ->group(kTesting);
  app.add_option("--frames", texts.frames, "end the run after N frames")->type_name("N")->group(kTesting);
  app.add_option("--input", o.inputScript, "play the input written in FILE instead of the keys")
      ->type_name("FILE")
      ->group(kTesting);
  app.add_option("--record", o.recordFile, "write the input of this run to FILE, for --input")
      ->type_name("FILE")
      ->group(kTesting);
  app.add_option("--trace", runOptions.traceFile, "write a digest of the game state per frame to FILE")
      ->type_name("FILE")
      ->group(kTesting);
  app.add_option("--screenshot", o.screenshotFile, "write the last frame to FILE as PNG at the end")
      ->type_name("FILE")
      ->group(kTesting);
  app.add_option("--dump-state", runOptions.dumpStateFile, "write the game state to FILE as JSON at the end")
      ->type_name("FILE")
      ->group(kTesting);
  app.add_option("--warp", texts.warp, "skip the title and start play in a room")
      ->type_name("ROOM,CAMX,Y,SCREENX")
      ->group(kTesting);
  app.add_option("--difficulty", texts.difficulty, "difficulty of the --warp game, 0 to 4 (2)")
      ->type_name("D")
      ->group(kTesting);
  // Slots count from 1 here, which leaves 0 free to mean none; StartWarpedPlay subtracts 1 to get
  // selectedSlot.
  app.add_option("--slot", texts.slot, "save slot of the --warp game, 1 to 4 (none: it never saves)")
      ->type_name("N")
      ->group(kTesting);
}

// The settings for this run: full screen or window, scale, volumes.
static int TakeRunSettings(const CLI::App& app, const FlagTexts& texts) {
  if (app.count("--fullscreen") && app.count("--window"))
    return UsageError("--fullscreen", "choose --fullscreen or --window, not both");
  long long number = 0;
  PlatformOptions& o = platformOptions;
  // Each row ties a flag to its text, its range and the option it sets, so a new numeric setting
  // needs only its flag and a row here.
  const struct {
    const char* flag;
    const std::string& text;
    long long low, high;
    int* out;
  } settings[] = {{"--scale", texts.scale, 1, kMaxWindowScale, &o.windowScale},
                  {"--music-volume", texts.music, 0, 100, &o.musicVolume},
                  {"--sound-volume", texts.sound, 0, 100, &o.soundVolume}};
  for (const auto& setting : settings) {
    // A flag that was not given leaves its option alone, so the value from elsewhere can stand.
    if (!app.count(setting.flag)) continue;
    // For example, --music-volume 101 prints "wants a whole number from 0 to 100, got '101'" and
    // returns 2.
    if (int code = TakeNumber(setting.flag, setting.text, setting.low, setting.high, &number)) return code;
    *setting.out = static_cast<int>(number);
  }
  return 0;
}

// The run's length and the warped game: frames, difficulty, slot, warp.
static int TakeRunShape(const CLI::App& app, const FlagTexts& texts) {
  long long number = 0;
  if (app.count("--frames")) {
    if (int code = TakeNumber("--frames", texts.frames, 0, kMostFrames, &number)) return code;
    platformOptions.frameLimit = number;
  } else {
    // Marks a run without a frame limit; 0 cannot serve, since --frames 0 is a valid request.
    platformOptions.frameLimit = -1;
  }
  if (app.count("--difficulty")) {
    if (int code = TakeNumber("--difficulty", texts.difficulty, 0, 4, &number)) return code;
    runOptions.difficulty = static_cast<int>(number);
  }
  if (app.count("--slot")) {
    if (int code = TakeNumber("--slot", texts.slot, 1, 4, &number)) return code;
    runOptions.slot = static_cast<int>(number);
  }
  // Without the flag the warp keeps its initial value, and a room of 0 is what the rest of the
  // program takes as no warp.
  if (app.count("--warp") && !ParseWarp(texts.warp, &runOptions.warp)) {
    return BadValue("--warp",
                    "wants ROOM,CAMX,Y,SCREENX, whole numbers: ROOM " + std::to_string(kFirstRoom) +
                        " to " + std::to_string(kLastRoom) + ", CAMX " + std::to_string(kLowestCameraX) +
                        " to " + std::to_string(kHighestCameraX) + ", Y " +
                        std::to_string(kLowestEntryY) + " to " + std::to_string(kHighestEntryY) +
                        ", SCREENX " + std::to_string(kLowestScreenX) + " to " +
                        std::to_string(kHighestScreenX),
                    texts.warp);
  }
  // Settings of a warped game mean nothing without the warp.
  for (const char* flag : {"--difficulty", "--slot"}) {
    // Tests whether the flag was given, not its value, so even --difficulty 2, the default, is
    // refused without a warp.
    if (app.count(flag) && !app.count("--warp"))
      return UsageError(flag, "only with --warp (the title sets it for any other game)");
  }
  if (texts.headless && !app.count("--frames") && !app.count("--input"))
    return UsageError("--headless", "needs --frames N or --input FILE: nobody could end the run");
  return 0;
}

// The files and folders named: the input to read, the outputs to write
// (never over the input or over each other), the data and save folders.
static int CheckNamedFiles(const CLI::App& app) {
  // The input script itself is checked as it is read (before start-up).
  if (app.count("--input")) {
    // Only the form of the name is judged here, not whether the file exists.
    std::string why = CheckPathName(platformOptions.inputScript);
    if (!why.empty()) return BadValue("--input", "wants a file to read: " + why, platformOptions.inputScript);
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
    if (!why.empty()) return BadValue(output.flag, "cannot write there: " + why, output.path);
    // Writing one file twice would lose one of them; over the script, the run's input.
    if (app.count("--input") && SameFile(output.path, platformOptions.inputScript))
      return BadValue(output.flag, "names the file given to --input, which it would write over",
                      output.path);
    // Stops at the output itself, so each pair is compared once and the later row is blamed: if
    // --record and --trace name one file, the error is reported for --trace.
    for (const auto& other : outputs) {
      if (&other == &output) break;
      if (app.count(other.flag) && SameFile(output.path, other.path))
        return BadValue(output.flag, std::string("names the file given to ") + other.flag, output.path);
    }
  }
  if (app.count("--data-dir")) {
    std::string why = CheckFolder(platformOptions.dataDir);
    // Asked only when the folder check passed, so that its reason is not overwritten. Reading a
    // folder's files takes search permission as well as read permission.
    if (why.empty() && OsAccess(platformOptions.dataDir, R_OK | X_OK) != 0) why = std::strerror(errno);
    if (!why.empty()) return BadValue("--data-dir", "wants a folder to read: " + why, platformOptions.dataDir);
  }
  if (app.count("--save-dir")) {
    // May create the folder, even if a later check then ends the run.
    std::string why = CheckSaveFolder(platformOptions.saveDir);
    if (!why.empty())
      return BadValue("--save-dir", "cannot keep saves there: " + why, platformOptions.saveDir);
  }
  if (app.count("--export-saves") && app.count("--import-saves"))
    return UsageError("--import-saves", "choose --export-saves or --import-saves, not both");
  if (app.count("--export-saves")) {
    std::string why = CheckOutputFile(runOptions.exportSavesFile);
    if (!why.empty()) return BadValue("--export-saves", "cannot write there: " + why, runOptions.exportSavesFile);
  }
  if (app.count("--import-saves")) {
    // As with --input, only the name is checked here; the content is left to the import.
    std::string why = CheckPathName(runOptions.importSavesFile);
    if (!why.empty()) return BadValue("--import-saves", "wants a file to read: " + why, runOptions.importSavesFile);
  }
  return 0;
}

// Returns kStartTheGame when the run may go on, and otherwise the exit code to end with, its
// message already printed. Both option structs may be partly filled after a failure.
int ParseCommandLine(int argc, char** argv) {
  if (int code = RefuseFlagValues(argc, argv)) return code;
  CLI::App app{"morvane: a side-scrolling action game"};
  app.footer("A bad flag or value ends the game at once with exit code 2. See man 6 morvane.");
  FlagTexts texts;
  AddPlayingFlags(app, texts);
  AddTestingFlags(app, texts);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& helpOrVersion) {
    // Success derives from ParseError in the library, so it must be caught first, or --help would
    // be reported as a mistake. exit prints the text asked for and returns 0.
    return app.exit(helpOrVersion);
  } catch (const CLI::ParseError& error) {
    return ParseFailure(error);
  }
  if (int code = TakeRunSettings(app, texts)) return code;
  if (int code = TakeRunShape(app, texts)) return code;
  // Comes last because it can create the save folder: a bad number or a wrong pair of flags ends
  // the run before anything on disk is touched.
  if (int code = CheckNamedFiles(app)) return code;
  platformOptions.headless = texts.headless;
  // An ordinary game saves, and a warped one only with a slot: --warp alone gives false, --warp
  // with --slot 2 gives true. StartMainLoop takes saveAtRoomEntry from this.
  runOptions.savesEnabled = runOptions.warp.room == 0 || runOptions.slot > 0;
  return kStartTheGame;
}
