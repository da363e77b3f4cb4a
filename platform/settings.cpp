// The settings file: small JSON beside config.dat, read once at start-up and
// written when the player changes the window.
#include "platform/settings.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/platform.h"

Settings savedSettings;
Settings activeSettings;

namespace {

using nlohmann::json;

constexpr int kMaxVolume = 100;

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

constexpr const char* kKnownKeys[] = {"fullScreen", "windowScale", "musicVolume", "soundVolume",
                                      "mute"};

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
  if (badValues > 0)
    ShowNotice("SETTINGS.JSON: " + std::to_string(badValues) + " BAD VALUE" +
                   (badValues > 1 ? "S" : "") + " RESET",
               "");
}

void Override(int flag, int* value) {
  if (flag >= 0) *value = flag;
}

void Override(int flag, bool* value) {
  if (flag >= 0) *value = flag != 0;
}

}  // namespace

bool ParseSettings(const std::string& text, Settings* settings, std::string* why,
                   std::vector<std::string>* problems) {
  json object = json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    *why = "not a JSON object";
    return false;
  }
  Settings& read = *settings;
  ReadFlag(object, "fullScreen", kDefaults.fullScreen, &read.fullScreen, problems);
  ReadNumber(object, "windowScale", 0, kMaxWindowScale, kDefaults.windowScale, &read.windowScale,
             problems);
  ReadNumber(object, "musicVolume", 0, kMaxVolume, kDefaults.musicVolume, &read.musicVolume,
             problems);
  ReadNumber(object, "soundVolume", 0, kMaxVolume, kDefaults.soundVolume, &read.soundVolume,
             problems);
  ReadFlag(object, "mute", kDefaults.mute, &read.mute, problems);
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
                 {"mute", settings.mute}};
  for (const auto& [key, value] : settings.otherKeys)
    if (!IsKnownKey(key)) object[key] = json::parse(value, nullptr, false);
  return object.dump(2) + "\n";
}

void LoadSettings() {
  savedSettings = Settings{};
  std::string path = SavePath(kSettingsFile);
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string why;
    std::vector<std::string> problems;
    if (!ParseSettings(text.str(), &savedSettings, &why, &problems)) {
      // Kept for the player to look at; the next change writes a fresh file.
      std::string aside = path + ".bad";
      bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
      std::fprintf(stderr, "morvane: %s is damaged (%s); using the default settings%s%s\n",
                   path.c_str(), why.c_str(), moved ? ", the file is kept as " : "",
                   moved ? aside.c_str() : "");
      savedSettings = Settings{};
      ShowNotice("SETTINGS DAMAGED: DEFAULTS USED", "");
    }
    ReportSettingsProblems(path, problems, savedSettings.otherKeys.size());
  }
  activeSettings = savedSettings;
  const PlatformOptions& flags = platformOptions;
  Override(flags.fullScreen, &activeSettings.fullScreen);
  Override(flags.windowScale, &activeSettings.windowScale);
  Override(flags.musicVolume, &activeSettings.musicVolume);
  Override(flags.soundVolume, &activeSettings.soundVolume);
  Override(flags.mute, &activeSettings.mute);
}

bool SaveSettings() {
  const std::string text = SettingsText(savedSettings);
  std::string failure;
  std::string path = SavePath(kSettingsFile);
  if (WriteFileAtomically(path, text.data(), text.size(), &failure)) return true;
  ShowNotice("SETTINGS NOT SAVED",
             "cannot save the settings: " + path + " was not written (" + failure + ")");
  return false;
}
