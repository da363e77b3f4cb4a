// The player's settings kept between runs: full screen or window, the window
// scale, the volumes and mute, the language and the hints, the touch
// controls, in settings.json
// beside the key configuration.
#pragma once

#include <map>
#include <string>
#include <vector>

// The assist's GAME SPEED, in percent.
constexpr int kSlowestGameSpeed = 50;
constexpr int kFullGameSpeed = 100;

struct Settings {
  bool fullScreen = false;
  int windowScale = 0;     // whole scale of the window; 0 = the largest that fits
  int musicVolume = 100;   // percent
  int soundVolume = 100;   // percent
  bool mute = false;
  // The touch controls: size and opacity in percent, a stick instead of
  // the d-pad, the sides swapped for the left hand.
  int touchSize = 100;
  int touchOpacity = 60;
  bool touchStick = false;
  bool touchLeftHanded = false;
  // kLanguageEnglish or kLanguageJapanese; "" (in the file only) until the
  // player chooses one: the system's language is then in force.
  std::string language;
  bool hints = true;       // the hint lines that teach the controls in a new game
  // Opening the pause menu when the window (or page) loses the focus in play.
  bool pauseWhenUnfocused = true;
  // Assist: the pace of play in percent (50-100, steps of 10), and whether a
  // game over continues from the room where it happened.
  int gameSpeed = 100;
  bool continueFromThisRoom = false;
  // Keys the game does not know (a later version's, or a typo), as JSON text
  // by name: kept so that writing the file again loses none of them.
  std::map<std::string, std::string> otherKeys;
};

// The touch controls' sizes and opacities the player can choose, in percent.
constexpr int kTouchSmallest = 100, kTouchLargest = 175, kTouchSizeStep = 25;
constexpr int kTouchFaintest = 20, kTouchOpaquest = 100, kTouchOpacityStep = 10;

extern Settings savedSettings;   // as the settings file has them
extern Settings activeSettings;  // with this run's command-line flags on top

constexpr const char* kSettingsFile = "settings.json";
constexpr const char* kLanguageEnglish = "en";
constexpr const char* kLanguageJapanese = "ja";

// The system's language as one of the two the game has: Japanese when the
// first preferred locale is Japanese (the browser's language on the web),
// otherwise English.
std::string SystemLanguage();

// Reads a settings file's text, keeping what it can. Text that is not a JSON
// object fails with the reason in *why, and *settings is left as it was.
// Otherwise every key is read on its own: keys it lacks keep what *settings
// had, a bad value (a wrong type, out of range) gives that key its default,
// and a key it does not know is kept in otherKeys; each of the last two adds
// a line to *problems naming the key.
bool ParseSettings(const std::string& text, Settings* settings, std::string* why,
                   std::vector<std::string>* problems);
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
// Writes savedSettings as the player changes them; a failure is told (on
// screen too), since the change then lasts only until the game ends.
void KeepSettings();

// A change the player makes in the game (the OPTIONS screen): each value of
// wanted that differs from activeSettings takes effect at once and goes into
// savedSettings, for SaveSettings to write; the others keep the file's value,
// so a flag of this run stays this run's only.
void ChangeSettings(const Settings& wanted);
