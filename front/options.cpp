// The OPTIONS screen and its CONTROLS page. Every change takes effect at
// once; BACK writes the settings file. What the command line set for this
// run stays in force until a row is changed here.
#include "front/options.h"

#include <algorithm>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "front/button_names.h"
#include "front/menu_keys.h"
#include "front/assist.h"
#include "front/title.h"
#include "front/touch_options.h"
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

// ---- Layout: right of the title's banner (x 66-190), the rows centred
// top to bottom however many there are, the values flush right ----
constexpr int kLetterStep = 20;          // BACK of the CONTROLS page, as the title's menus
constexpr int kRowLetterStep = 18;       // the longest name and its value fit in a row
constexpr int kWordX = 226;
constexpr int kValueRight = 620;         // where the values end
constexpr int kCursorX = 176;            // the sword's ink just right of the banner
constexpr int kRowStep = 36;
constexpr int kFirstRowY = (kScreenHeight - kRowStep * kOptionsRows) / 2;
constexpr int kCursorDy = -19;           // the sword beside a row, as the title's menus
constexpr int kJapaneseSize = 28;        // 日本語 in the text font, as tall as the glyphs
constexpr int kJapaneseDy = 2;
constexpr int kJapaneseWidth = 84;

// ---- The CONTROLS page ----
constexpr int kPageDarken = 160;         // the title hides its banner for the page
constexpr int kPageStep = 18;            // a little closer than the menus: long lines
constexpr int kPageHeadingX = 240;
constexpr int kPageHeadingY = 24;
constexpr int kPageLabelX = 30;
constexpr int kPageValueX = 270;
constexpr int kPageFirstY = 72;
constexpr int kPageRowStep = 32;
constexpr int kPageBackX = 280;
constexpr int kPageBackY = 432;
constexpr int kPageCursorX = 220;

int optionsCursor;
bool controlsShown;
bool optionsMusicOn;
bool assistShown;

void BeginOptionsInPlay() {
  optionsCursor = RowMusic;
  controlsShown = false;
  touchOptionsShown = false;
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

static bool Chosen() { return (padPressed & MenuChooseButtons()) != 0; }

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
    case RowLanguage:  // two languages: either way changes it
      wanted.language = wanted.language == kLanguageJapanese ? kLanguageEnglish : kLanguageJapanese;
      break;
    case RowHints:
      wanted.hints = !wanted.hints;
      break;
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
  if (touchOptionsShown) {
    UpdateTouchOptions();
    return false;
  }
  if (assistShown) {
    if (UpdateAssist()) assistShown = false;
    return false;
  }
  if (controlsShown) {
    // Only BACK stands on the page: any choice or going back leaves it.
    if (MenuChose() || MenuWentBack()) {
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
    if (optionsCursor == RowTouch) {
      PlaySound(decideSound, PlayOnce, FromStart);
      BeginTouchOptions();
      padPressed = 0;
    } else if (optionsCursor == RowControls) {
      PlaySound(decideSound, PlayOnce, FromStart);
      controlsShown = true;
      padPressed = 0;
    } else if (optionsCursor == RowAssist) {
      PlaySound(decideSound, PlayOnce, FromStart);
      BeginAssist();
      assistShown = true;
      padPressed = 0;
    } else if (optionsCursor == RowFullScreen || optionsCursor == RowLanguage ||
               optionsCursor == RowHints || optionsCursor == RowPauseUnfocused) {
      ChangeValue(1);  // a choice of two: choosing it turns it over
    } else if (optionsCursor == RowBack) {
      PlaySound(decideSound, PlayOnce, FromStart);
      padPressed = 0;
      Leave();
      return true;
    }
  }
  if (MenuWentBack()) {  // back one level, as in every menu, keeping the changes
    Leave();
    return true;
  }
  return false;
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
      {"GLIDE", "HOLD JUMP IN THE AIR"},
      {"DROP THROUGH", "DOWN + JUMP"},
      {"WEAPON", ControlsOf(weaponChangeMask)},
      {"PAUSE", "ENTER, P, PAD START"},
      {"BACK", "ESC, PAD B"},
      {"FULL SCREEN", "F11, ALT+ENTER"},
      {"SCREENSHOT", "F12"},
      {"QUIT", "ESC ON THE MENU"},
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
    case RowLanguage: return s.language == kLanguageJapanese ? "" : "ENGLISH";  // 日本語 is text
    case RowHints: return s.hints ? "ON" : "OFF";
    case RowPauseUnfocused: return s.pauseWhenUnfocused ? "ON" : "OFF";
    case RowAssist: return AssistSummary();
    default: return "";
  }
}

void DrawOptions(int cursorClock) {
  if (touchOptionsShown) {
    DrawTouchOptions(cursorClock);
    return;
  }
  if (assistShown) {
    DrawAssist(cursorClock);
    return;
  }
  if (controlsShown) {
    DrawControlsPage(cursorClock);
    return;
  }
  static const char* const kNames[kOptionsRows] = {
      "MUSIC",      "SOUND",          "FULL SCREEN", "WINDOW SCALE", "LANGUAGE", "HINTS",
      "AUTO PAUSE", "TOUCH CONTROLS", "ASSIST",      "CONTROLS",     "BACK"};
  for (int row = 0; row < kOptionsRows; ++row) {
    int y = kFirstRowY + kRowStep * row;
    DrawGlyphs(fontm, kNames[row], kWordX, y, kRowLetterStep);
    std::string value = ValueText(row);
    int width = kRowLetterStep * static_cast<int>(value.size());
    DrawGlyphs(fontm, value.c_str(), kValueRight - width, y, kRowLetterStep);
    // Japanese is named in its own script, in the text font.
    if (row == RowLanguage && activeSettings.language == kLanguageJapanese) {
      SetFontSize(kJapaneseSize);
      DrawTextFormatted(kValueRight - kJapaneseWidth, y + kJapaneseDy, MakeColor(255, 255, 255),
                        "%s", "日本語");
      SetFontSize(kTitleFontSize);
    }
  }
  BlitImage(kCursorX, kFirstRowY + kRowStep * optionsCursor + kCursorDy,
            MenuCursorPicture(cursorClock), 1);
}
