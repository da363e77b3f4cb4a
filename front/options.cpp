// The OPTIONS screen and its CONTROLS page. Every change takes effect at
// once; BACK writes the settings file. What the command line set for this
// run stays in force until a row is changed here.
#include "front/options.h"

#include <algorithm>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "front/assist.h"
#include "front/title.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "world/music.h"

// ---- Values ----
constexpr int kVolumeStep = 10;
constexpr int kMaxVolume = 100;
constexpr int kAutoScale = 0;  // the window's scale: the largest that fits

// ---- The music heard while the screen is open ----
constexpr int kAreaMusicTrack = 0;
constexpr const char* kSampleMusic = "bgm\\mst0.wav";  // the first area's
constexpr int kMusicPlays = 3;

// ---- Layout, as the title's menus ----
constexpr int kLetterStep = 20;
constexpr int kWordX = 130;
constexpr int kValueX = 430;
constexpr int kCursorX = 70;
constexpr int kFirstRowY = 236;          // beside the foot of the title's banner
constexpr int kLastRowY = 446;           // the rows share the space down to here
constexpr int kRowStep = std::min(38, (kLastRowY - kFirstRowY) / (kOptionsRows - 1));
constexpr int kCursorDy = -19;           // the sword beside a row, as the title's menus

// ---- The CONTROLS page ----
constexpr int kPageDarken = 128;         // as the key configuration
constexpr int kPageStep = 18;            // a little closer than the menus: long lines
constexpr int kPageHeadingX = 240;
constexpr int kPageHeadingY = 40;
constexpr int kPageLabelX = 30;
constexpr int kPageValueX = 250;
constexpr int kPageFirstY = 100;
constexpr int kPageRowStep = 40;
constexpr int kPageBackX = 280;
constexpr int kPageBackY = 430;
constexpr int kPageCursorX = 220;

int optionsCursor;
bool controlsShown;
bool optionsMusicOn;
bool assistShown;

// The keyboard key and the pad button the game reads as button n (1-10).
static const char* const kButtonKeys[10] = {"Z", "X", "C", "A", "S", "D", "Q", "W", "ENTER",
                                            "BACKSPACE"};
static const char* const kButtonPads[10] = {"X", "A", "Y", "B", "LB", "RB", "LT", "RT", "START",
                                            "BACK"};

void BeginOptionsInPlay() {
  optionsCursor = RowMusic;
  controlsShown = false;
  assistShown = false;
  optionsMusicOn = false;
}

void BeginOptions() {
  BeginOptionsInPlay();
  // The title is silent: the area music plays here so that MUSIC is heard
  // (the first area's before any game has loaded one; a game's area load
  // replaces it).
  if (musicTracks[kAreaMusicTrack] < 0)
    musicTracks[kAreaMusicTrack] = LoadSoundFile(kSampleMusic, kMusicPlays, -1);
  optionsMusicOn = IsSoundPlaying(musicTracks[kAreaMusicTrack]) == 0;
  if (optionsMusicOn) PlaySound(musicTracks[kAreaMusicTrack], PlayLooped, FromStart);
}

static bool Chosen() { return (padPressed & (jumpMask | kPadPause)) != 0; }

// LEFT and RIGHT change the value of the row under the cursor.
static void ChangeValue(int direction) {
  Settings wanted = activeSettings;
  switch (optionsCursor) {
    case RowMusic:
      wanted.musicVolume = std::clamp(wanted.musicVolume + direction * kVolumeStep, 0, kMaxVolume);
      break;
    case RowSound:
      wanted.soundVolume = std::clamp(wanted.soundVolume + direction * kVolumeStep, 0, kMaxVolume);
      break;
    case RowFullScreen:
      wanted.fullScreen = !wanted.fullScreen;
      break;
    case RowPauseUnfocused:
      wanted.pauseWhenUnfocused = !wanted.pauseWhenUnfocused;
      break;
    case RowWindowScale: {
      int largest = LargestWindowScale();
      wanted.windowScale =
          std::clamp(std::min(wanted.windowScale, largest) + direction, kAutoScale, largest);
      break;
    }
    default:
      return;
  }
  ChangeSettings(wanted);
  // A sample of the effects at the new volume; the music, still playing, is
  // its own sample.
  if (optionsCursor == RowSound) PlaySound(decideSound, PlayOnce, FromStart);
  else if (optionsCursor != RowMusic) PlaySound(selectSound, PlayOnce, FromStart);
}

static void Leave() {
  KeepSettings();
  if (optionsMusicOn) StopSound(musicTracks[kAreaMusicTrack]);
  optionsMusicOn = false;
}

bool UpdateOptions() {
  if (assistShown) {
    if (UpdateAssist()) assistShown = false;
    return false;
  }
  if (controlsShown) {
    // Only BACK stands on the page: any choice or the attack button leaves it.
    if (Chosen() || (padPressed & attackMask)) {
      PlaySound(Chosen() ? decideSound : cancelSound, PlayOnce, FromStart);
      controlsShown = false;
      padPressed = 0;
    }
    return false;
  }
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    optionsCursor = optionsCursor == kOptionsRows - 1 ? 0 : optionsCursor + 1;
  }
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    optionsCursor = optionsCursor == 0 ? kOptionsRows - 1 : optionsCursor - 1;
  }
  if (padPressed & kPadRight) ChangeValue(1);
  if (padPressed & kPadLeft) ChangeValue(-1);
  if (Chosen()) {
    if (optionsCursor == RowControls) {
      PlaySound(decideSound, PlayOnce, FromStart);
      controlsShown = true;
      padPressed = 0;
    } else if (optionsCursor == RowAssist) {
      PlaySound(decideSound, PlayOnce, FromStart);
      BeginAssist();
      assistShown = true;
      padPressed = 0;
    } else if (optionsCursor == RowFullScreen || optionsCursor == RowPauseUnfocused) {
      ChangeValue(1);
    } else if (optionsCursor == RowBack) {
      PlaySound(decideSound, PlayOnce, FromStart);
      padPressed = 0;
      Leave();
      return true;
    }
  }
  if (padPressed & attackMask) {  // back one level, as in every menu, keeping the changes
    PlaySound(cancelSound, PlayOnce, FromStart);
    padPressed = 0;
    Leave();
    return true;
  }
  return false;
}

// The button number of an action's bit (0 for none).
static int ButtonOf(PadBits mask) {
  for (int n = 1; n <= 10; ++n)
    if (mask == ButtonBit(n)) return n;
  return 0;
}

static std::string ControlsOf(PadBits mask) {
  int n = ButtonOf(mask);
  if (n == 0) return "NONE";
  return std::string(kButtonKeys[n - 1]) + ", PAD " + kButtonPads[n - 1];
}

static void DrawControlsPage(int cursorClock) {
  SetBlendMode(BlendAlpha, kPageDarken);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  DrawGlyphWord("CONTROLS", kPageHeadingX, kPageHeadingY, kLetterStep);
  const std::string rows[][2] = {
      {"MOVE", "ARROWS, D-PAD, STICK"},
      {"ATTACK", ControlsOf(attackMask)},
      {"JUMP", ControlsOf(jumpMask)},
      {"WEAPON", ControlsOf(weaponChangeMask)},
      {"PAUSE", "ENTER, PAD START"},
      {"FULL SCREEN", "F11, ALT+ENTER"},
      {"SCREENSHOT", "F12"},
      {"QUIT", "ESC ON THE TITLE"},
  };
  int y = kPageFirstY;
  for (const auto& row : rows) {
    DrawGlyphs(fontm, row[0].c_str(), kPageLabelX, y, kPageStep);
    DrawGlyphs(fontm, row[1].c_str(), kPageValueX, y, kPageStep);
    y += kPageRowStep;
  }
  DrawGlyphWord("BACK", kPageBackX, kPageBackY, kLetterStep);
  BlitImage(kPageCursorX, kPageBackY + kCursorDy, MenuCursorPicture(cursorClock), 1);
}

static std::string ValueText(int row) {
  const Settings& s = activeSettings;
  switch (row) {
    case RowMusic: return std::to_string(s.musicVolume);
    case RowSound: return std::to_string(s.soundVolume);
    case RowFullScreen: return s.fullScreen ? "ON" : "OFF";
    case RowWindowScale: return s.windowScale == kAutoScale ? "AUTO" : std::to_string(s.windowScale);
    case RowPauseUnfocused: return s.pauseWhenUnfocused ? "ON" : "OFF";
    case RowAssist: return AssistSummary();
    default: return "";
  }
}

void DrawOptions(int cursorClock) {
  if (assistShown) {
    DrawAssist(cursorClock);
    return;
  }
  if (controlsShown) {
    DrawControlsPage(cursorClock);
    return;
  }
  static const char* const kNames[kOptionsRows] = {
      "MUSIC", "SOUND", "FULL SCREEN", "WINDOW SCALE", "AUTO PAUSE", "ASSIST", "CONTROLS",
      "BACK"};
  for (int row = 0; row < kOptionsRows; ++row) {
    int y = kFirstRowY + kRowStep * row;
    DrawGlyphWord(kNames[row], kWordX, y, kLetterStep);
    DrawGlyphWord(ValueText(row).c_str(), kValueX, y, kLetterStep);
  }
  BlitImage(kCursorX, kFirstRowY + kRowStep * optionsCursor + kCursorDy,
            MenuCursorPicture(cursorClock), 1);
}
