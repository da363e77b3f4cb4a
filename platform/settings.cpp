// The settings file: small JSON beside config.dat, read once at start-up and
// written when the player changes the window.
#include "platform/settings.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/platform.h"

Settings savedSettings;
Settings activeSettings;

namespace {

using nlohmann::json;

constexpr int kMaxVolume = 100;
// How settings.json names where a game over continues.
constexpr const char* kContinueFromAreaEntry = "areaEntry";
constexpr const char* kContinueFromThisRoom = "thisRoom";
// The problem of bytes after the object: named, but no value was reset.
constexpr const char* kTrailingBytes = " bytes after the settings object are ignored";

const Settings kDefaults;

// A shown form of a JSON value for a message, cut short.
std::string Shown(const json& value) {
  constexpr size_t kLongestShown = 40;
  std::string text = value.dump();
  if (text.size() > kLongestShown) text = text.substr(0, kLongestShown) + "...";
  return text;
}

// A whole number from lo to hi under key, when the object has that key; a bad
// value gives the default and is named.
void ReadNumber(const json& object, const char* key, int lo, int hi, int fallback, int* out,
                std::vector<std::string>* problems) {
  auto found = object.find(key);
  if (found == object.end()) return;
  if (!found->is_number_integer() || found->get<long long>() < lo || found->get<long long>() > hi) {
    problems->push_back(std::string(key) + " is " + Shown(*found) + ", not a whole number from " +
                        std::to_string(lo) + " to " + std::to_string(hi) + "; " +
                        std::to_string(fallback) + " is used");
    *out = fallback;
    return;
  }
  *out = found->get<int>();
}

void ReadFlag(const json& object, const char* key, bool fallback, bool* out,
              std::vector<std::string>* problems) {
  auto found = object.find(key);
  if (found == object.end()) return;
  if (!found->is_boolean()) {
    problems->push_back(std::string(key) + " is " + Shown(*found) + ", not true or false; " +
                        (fallback ? "true" : "false") + " is used");
    *out = fallback;
    return;
  }
  *out = found->get<bool>();
}

// A language name under key, when the object has that key; any other value
// leaves the choice to the system and is named.
void ReadLanguage(const json& object, const char* key, std::string* out,
                  std::vector<std::string>* problems) {
  auto found = object.find(key);
  if (found == object.end()) return;
  if (found->is_string() && (*found == kLanguageEnglish || *found == kLanguageJapanese)) {
    *out = found->get<std::string>();
    return;
  }
  problems->push_back(std::string(key) + " is " + Shown(*found) + ", not \"" + kLanguageEnglish +
                      "\" or \"" + kLanguageJapanese + "\"; the system's language is used");
  out->clear();
}

constexpr const char* kKnownKeys[] = {"fullScreen",   "windowScale",     "musicVolume", "soundVolume",
                                      "mute",         "language",        "hints",       "touchSize",
                                      "touchOpacity", "touchStick",      "touchLeftHanded",
                                      "pauseWhenUnfocused", "gameSpeed", "continueFrom"};

bool IsKnownKey(const std::string& key) {
  for (const char* known : kKnownKeys)
    if (key == known) return true;
  return false;
}

// Every problem of a file that was read is named; a bad value also shows on
// screen, since the player finds a setting changed.
void ReportSettingsProblems(const std::string& path, const std::vector<std::string>& problems,
                            size_t unknownKeys) {
  for (const std::string& problem : problems)
    std::fprintf(stderr, "morvane: %s: %s\n", path.c_str(), problem.c_str());
  size_t badValues = problems.size() - unknownKeys;
  for (const std::string& problem : problems)
    if (problem.find(kTrailingBytes) != std::string::npos) --badValues;
  if (badValues > 0)
    ShowNotice("SETTINGS.JSON: " + std::to_string(badValues) + " BAD VALUE" +
                   (badValues > 1 ? "S" : "") + " RESET",
               "");
}

// Where a game over continues: "areaEntry" or "thisRoom"; anything else
// gives the default and is named.
void ReadContinueFrom(const json& object, bool* thisRoom, std::vector<std::string>* problems) {
  auto found = object.find("continueFrom");
  if (found == object.end()) return;
  if (found->is_string() && (*found == kContinueFromAreaEntry || *found == kContinueFromThisRoom)) {
    *thisRoom = *found == kContinueFromThisRoom;
    return;
  }
  problems->push_back(std::string("continueFrom is ") + Shown(*found) + ", not \"" +
                      kContinueFromAreaEntry + "\" or \"" + kContinueFromThisRoom + "\"; \"" +
                      kContinueFromAreaEntry + "\" is used");
  *thisRoom = kDefaults.continueFromThisRoom;
}

void Override(int flag, int* value) {
  if (flag >= 0) *value = flag;
}

void Override(int flag, bool* value) {
  if (flag >= 0) *value = flag != 0;
}

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text as the parser can judge key by key. A number too large for any
// value (1e400), which would fail the whole file, becomes a string of its
// digits: only its key is bad (an unknown key keeps it as that string). Bytes
// after the object (a NUL and more text, a second object) are cut off and
// named. Text that does not begin as an object is left to the parser.
std::string JudgeableText(const std::string& text, std::vector<std::string>* problems) {
  size_t first = 0;
  while (first < text.size() && IsJsonSpace(text[first])) ++first;
  if (first == text.size() || text[first] != '{') return text;
  std::string out = text.substr(0, first);
  int depth = 0;
  size_t i = first;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"') {  // a string, escapes and all
      size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end + 1, text.size());
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
      size_t end = i;
      while (end < text.size() && std::strchr("0123456789+-.eE", text[end])) ++end;
      std::string number = text.substr(i, end - i);
      errno = 0;
      double value = std::strtod(number.c_str(), nullptr);
      out += errno == ERANGE && std::isinf(value) ? "\"" + number + "\"" : number;
      i = end;
      continue;
    }
    out += c;
    ++i;
    if (c == '{' || c == '[') ++depth;
    if ((c == '}' || c == ']') && --depth == 0) break;
  }
  size_t rest = i;
  while (rest < text.size() && IsJsonSpace(text[rest])) ++rest;
  if (depth == 0 && rest < text.size())
    problems->push_back(std::to_string(text.size() - i) + kTrailingBytes);
  return depth == 0 ? out : text;
}

}  // namespace

bool ParseSettings(const std::string& text, Settings* settings, std::string* why,
                   std::vector<std::string>* problems) {
  std::vector<std::string> found;
  json object = json::parse(JudgeableText(text, &found), nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    *why = "not a JSON object";
    return false;
  }
  problems->insert(problems->end(), found.begin(), found.end());
  Settings& read = *settings;
  ReadFlag(object, "fullScreen", kDefaults.fullScreen, &read.fullScreen, problems);
  ReadNumber(object, "windowScale", 0, kMaxWindowScale, kDefaults.windowScale, &read.windowScale,
             problems);
  ReadNumber(object, "musicVolume", 0, kMaxVolume, kDefaults.musicVolume, &read.musicVolume,
             problems);
  ReadNumber(object, "soundVolume", 0, kMaxVolume, kDefaults.soundVolume, &read.soundVolume,
             problems);
  ReadFlag(object, "mute", kDefaults.mute, &read.mute, problems);
  ReadNumber(object, "touchSize", kTouchSmallest, kTouchLargest, kDefaults.touchSize,
             &read.touchSize, problems);
  ReadNumber(object, "touchOpacity", kTouchFaintest, kTouchOpaquest, kDefaults.touchOpacity,
             &read.touchOpacity, problems);
  ReadFlag(object, "touchStick", kDefaults.touchStick, &read.touchStick, problems);
  ReadFlag(object, "touchLeftHanded", kDefaults.touchLeftHanded, &read.touchLeftHanded, problems);
  ReadLanguage(object, "language", &read.language, problems);
  ReadFlag(object, "hints", kDefaults.hints, &read.hints, problems);
  ReadFlag(object, "pauseWhenUnfocused", kDefaults.pauseWhenUnfocused, &read.pauseWhenUnfocused,
           problems);
  ReadNumber(object, "gameSpeed", kSlowestGameSpeed, kFullGameSpeed, kDefaults.gameSpeed,
             &read.gameSpeed, problems);
  ReadContinueFrom(object, &read.continueFromThisRoom, problems);
  read.otherKeys.clear();
  for (const auto& [key, value] : object.items()) {
    if (IsKnownKey(key)) continue;
    read.otherKeys[key] = value.dump();
    problems->push_back("\"" + key + "\" is not a setting of this game (a misspelling?); it is kept in the file but not used");
  }
  return true;
}

std::string SettingsText(const Settings& settings) {
  json object = {{"fullScreen", settings.fullScreen},
                 {"windowScale", settings.windowScale},
                 {"musicVolume", settings.musicVolume},
                 {"soundVolume", settings.soundVolume},
                 {"mute", settings.mute},
                 {"touchSize", settings.touchSize},
                 {"touchOpacity", settings.touchOpacity},
                 {"touchStick", settings.touchStick},
                 {"touchLeftHanded", settings.touchLeftHanded},
                 {"hints", settings.hints},
                 {"pauseWhenUnfocused", settings.pauseWhenUnfocused},
                 {"gameSpeed", settings.gameSpeed},
                 {"continueFrom", settings.continueFromThisRoom ? kContinueFromThisRoom
                                                                : kContinueFromAreaEntry}};
  if (!settings.language.empty()) object["language"] = settings.language;  // once chosen
  for (const auto& [key, value] : settings.otherKeys)
    if (!IsKnownKey(key)) object[key] = json::parse(value, nullptr, false);
  return object.dump(2) + "\n";
}

namespace {

// A settings file is a few lines; a longer one is not one the game wrote.
constexpr size_t kLongestSettingsFile = 64 * 1024;
// Damaged files are kept as settings.json.bad, .bad2 and so on.
constexpr const char* kDamagedSuffix = ".bad";
constexpr int kMostDamagedCopies = 9;

bool settingsFileBlocked = false;  // the file is left alone this run

// Reads the file into savedSettings. A file that cannot be read may hold the
// player's choices: it is reported and left alone, and not written over this
// run. A damaged one is kept aside under a name no earlier copy holds.
void ReadSettingsFile() {
  savedSettings = Settings{};
  settingsFileBlocked = false;
  std::string path = SavePath(kSettingsFile);
  std::vector<uint8_t> bytes(kLongestSettingsFile + 1);
  size_t size = 0;
  std::string why;
  switch (ReadSmallFile(path, bytes.data(), bytes.size(), &size, &why)) {
    case ReadOutcome::Missing: return;
    case ReadOutcome::Unreadable:
      ReportProblem("cannot read %s (%s); the default settings hold for this run and the file is "
                    "left as it is",
                    path.c_str(), why.c_str());
      ShowNotice("SETTINGS UNREADABLE: DEFAULTS USED", "");
      settingsFileBlocked = true;
      return;
    case ReadOutcome::Read: break;
  }
  if (size > kLongestSettingsFile) {
    why = "longer than " + std::to_string(kLongestSettingsFile) + " bytes";
  } else {
    std::vector<std::string> problems;
    if (ParseSettings(std::string(bytes.begin(), bytes.begin() + static_cast<long>(size)),
                      &savedSettings, &why, &problems)) {
      ReportSettingsProblems(path, problems, savedSettings.otherKeys.size());
      return;
    }
  }
  savedSettings = Settings{};
  std::string kept, stuck;
  if (MoveAsideNumbered(path, kDamagedSuffix, kMostDamagedCopies, &kept, &stuck)) {
    ReportProblem("%s is damaged (%s); using the default settings, the file is kept as %s",
                  path.c_str(), why.c_str(), kept.c_str());
  } else {
    ReportProblem("%s is damaged (%s) and cannot be moved aside (%s); using the default settings, "
                  "the file is left as it is",
                  path.c_str(), why.c_str(), stuck.c_str());
    settingsFileBlocked = true;
  }
  ShowNotice("SETTINGS DAMAGED: DEFAULTS USED", "");
}

}  // namespace

void LoadSettings() {
  ReadSettingsFile();
  activeSettings = savedSettings;
  const PlatformOptions& flags = platformOptions;
  Override(flags.fullScreen, &activeSettings.fullScreen);
  Override(flags.windowScale, &activeSettings.windowScale);
  Override(flags.musicVolume, &activeSettings.musicVolume);
  Override(flags.soundVolume, &activeSettings.soundVolume);
  Override(flags.mute, &activeSettings.mute);
  if (activeSettings.language.empty()) activeSettings.language = SystemLanguage();
}

bool SaveSettings(std::string* problem) {
  problem->clear();
  std::string path = SavePath(kSettingsFile);
  if (settingsFileBlocked) {
    *problem = path + " is left as it is, since it could not be read or moved aside";
    return false;
  }
  const std::string text = SettingsText(savedSettings);
  std::string failure;
  bool landed = WriteFileAtomically(path, text.data(), text.size(), &failure);
  if (!failure.empty()) *problem = path + (landed ? " was written, but " : ": ") + failure;
  return landed;
}

void KeepSettings() {
  std::string problem;
  if (!SaveSettings(&problem)) {
    ShowNotice("SETTINGS NOT SAVED", "cannot save the settings: " + problem +
                                         "; the change holds until the game ends");
  } else if (!problem.empty()) {
    ReportProblem("%s", problem.c_str());
  }
}
