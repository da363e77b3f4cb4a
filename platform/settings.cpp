// The settings file: small JSON beside config.dat, read once at start-up and
// written when the player changes the window.
#include "platform/settings.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

void LoadSettings() {
  savedSettings = Settings{};
  std::string path = SavePath(kSettingsFile);
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string why;
    if (!ParseSettings(text.str(), &savedSettings, &why)) {
      // Kept for the player to look at; the next change writes a fresh file.
      std::string aside = path + ".bad";
      bool moved = std::rename(path.c_str(), aside.c_str()) == 0;
      std::fprintf(stderr, "morvane: %s is damaged (%s); using the default settings%s%s\n",
                   path.c_str(), why.c_str(), moved ? ", the file is kept as " : "",
                   moved ? aside.c_str() : "");
      savedSettings = Settings{};
    }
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
  return WriteFileAtomically(SavePath(kSettingsFile), text.data(), text.size(), &failure);
}
