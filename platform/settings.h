// The player's settings kept between runs: full screen or window, the window
// scale, the volumes and mute, in settings.json beside the key configuration.
#pragma once

#include <string>

struct Settings {
  bool fullScreen = false;
  int windowScale = 0;     // whole scale of the window; 0 = the largest that fits
  int musicVolume = 100;   // percent
  int soundVolume = 100;   // percent
  bool mute = false;
};

extern Settings savedSettings;   // as the settings file has them
extern Settings activeSettings;  // with this run's command-line flags on top

constexpr const char* kSettingsFile = "settings.json";

// Reads a settings file's text. Keys it lacks keep their defaults and keys it
// does not know are ignored; anything else that is not as written by
// SettingsText (not JSON, a wrong type, a value out of range) fails with the
// reason, and *settings is left as it was.
bool ParseSettings(const std::string& text, Settings* settings, std::string* why);
std::string SettingsText(const Settings& settings);

// Reads the file from the save folder into savedSettings (the defaults when it
// is missing; a damaged one is reported, moved aside and gives the defaults;
// one that cannot be read is reported, left alone and never written over),
// then puts the run's flags on top into activeSettings.
void LoadSettings();
// Writes savedSettings to the file (through a temporary file and a rename).
// Returns whether the new settings are in place; *problem says what failed,
// with the step (also when only the folder could not be flushed).
bool SaveSettings(std::string* problem);
