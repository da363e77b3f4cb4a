// The settings file: small JSON beside config.dat, read once at start-up and
// written when the player changes the window.
#include "platform/settings.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/file_io.h"
#include "platform/platform.h"

Settings savedSettings;
Settings activeSettings;

namespace {

using nlohmann::json;

constexpr int kMaxVolume = 100;

// A whole number from lo to hi under key, when the object has that key.
bool ReadNumber(const json& object, const char* key, int lo, int hi, int* out, std::string* why) {
  auto found = object.find(key);
  if (found == object.end()) return true;
  if (!found->is_number_integer() || found->get<long long>() < lo || found->get<long long>() > hi) {
    *why = std::string(key) + " is not a whole number from " + std::to_string(lo) + " to " +
           std::to_string(hi);
    return false;
  }
  *out = found->get<int>();
  return true;
}

bool ReadFlag(const json& object, const char* key, bool* out, std::string* why) {
  auto found = object.find(key);
  if (found == object.end()) return true;
  if (!found->is_boolean()) {
    *why = std::string(key) + " is not true or false";
    return false;
  }
  *out = found->get<bool>();
  return true;
}

void Override(int flag, int* value) {
  if (flag >= 0) *value = flag;
}

void Override(int flag, bool* value) {
  if (flag >= 0) *value = flag != 0;
}

}  // namespace

bool ParseSettings(const std::string& text, Settings* settings, std::string* why) {
  json object = json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object()) {
    *why = "not a JSON object";
    return false;
  }
  Settings read = *settings;
  if (!ReadFlag(object, "fullScreen", &read.fullScreen, why) ||
      !ReadNumber(object, "windowScale", 0, kMaxWindowScale, &read.windowScale, why) ||
      !ReadNumber(object, "musicVolume", 0, kMaxVolume, &read.musicVolume, why) ||
      !ReadNumber(object, "soundVolume", 0, kMaxVolume, &read.soundVolume, why) ||
      !ReadFlag(object, "mute", &read.mute, why))
    return false;
  *settings = read;
  return true;
}

std::string SettingsText(const Settings& settings) {
  json object = {{"fullScreen", settings.fullScreen},
                 {"windowScale", settings.windowScale},
                 {"musicVolume", settings.musicVolume},
                 {"soundVolume", settings.soundVolume},
                 {"mute", settings.mute}};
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
      settingsFileBlocked = true;
      return;
    case ReadOutcome::Read: break;
  }
  if (size > kLongestSettingsFile) {
    why = "longer than " + std::to_string(kLongestSettingsFile) + " bytes";
  } else if (ParseSettings(std::string(bytes.begin(), bytes.begin() + static_cast<long>(size)),
                           &savedSettings, &why)) {
    return;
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
