// The pause menu: the weapons owned with their names, RETURN, SAVE AND EXIT,
// OPTIONS (the title's screen, its changes in force at once) and CONTROLS.
// Only RETURN resumes play (as do Escape and the pad's B); the attack button
// does not leave it. The pause button (Enter, Start) chooses as the jump
// button does, as on the title. Every decision is taken by the update; the
// drawing only shows it.
#include "front/pause.h"

#include <cctype>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "core/session.h"
#include "front/options.h"
#include "front/title.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/weapons.h"
#include "world/music.h"

// ---- Layout ----
constexpr int kDimAlpha = 176;          // the scene stays visible, well behind the menu
constexpr int kLetterStep = 22;
// RETURN, each row 60 pixels under the one before: CONTROLS stays clear of
// the notices' band at the bottom (a hint may still stand there).
constexpr int kFirstRowY = 196;
constexpr int kRowStep = 60;
constexpr int kCursorDy = -20;
constexpr int kCursorGap = 64;          // the sword left of a row's first letter
constexpr int kReturnX = 254;
constexpr int kSaveX = 177, kAndX = 287, kExitX = 375;
constexpr int kOptionsX = 243;          // centred: 7 letters
constexpr int kControlsX = 232;         // centred: 8 letters
constexpr int kInventoryY = 96;
constexpr int kFirstWeaponX = 100;
constexpr int kWingX = 540;
// The weapons share the row left of the wing: 80 px each for five.
constexpr int kWeaponRowWidth = 400;
constexpr int kWeaponStepX = kWeaponRowWidth / kWeaponSlots;
constexpr int kIconSize = 64;
constexpr int kLabelDy = 40;            // names under the icons' pictures
constexpr int kLabelFontSize = 14;
constexpr int kLabelCharWidth = 7;      // about, to centre a name under its icon

int pauseCursor;
int pauseClock;
int pauseScreen;
bool padLostPause;

void BeginPause() {
  gameState = Paused;
  PlaySound(cancelSound, PlayOnce, FromStart);
  padPressed &= ~kPadPause;
  escapePressed = false;
  padLostPause = false;
}

static bool Chosen() { return (padPressed & (jumpMask | kPadPause)) != 0; }

static bool UpdateRows() {
  // Escape and the pad's B go back to play, as RETURN does (the attack
  // button does not: it is pressed in play too often).
  if (escapePressed || (padPressed & kPadBack & ~(jumpMask | attackMask))) {
    PlaySound(cancelSound, PlayOnce, FromStart);
    escapePressed = false;
    padPressed = 0;
    pauseCursor = 0;
    gameState = Playing;
    return false;
  }
  if (Chosen()) {
    PlaySound(decideSound, PlayOnce, FromStart);
    switch (pauseCursor) {
      case PauseReturn:
        gameState = Playing;
        break;
      case PauseSaveAndExit:
        StopAllMusic();
        pauseCursor = 0;
        return true;
      case PauseOptions:
        BeginOptionsInPlay();
        pauseScreen = PauseScreenOptions;
        padPressed = 0;
        return false;
      case PauseControls:
        controlsShown = true;
        pauseScreen = PauseScreenControls;
        padPressed = 0;
        return false;
    }
  }
  // Still handled after RETURN: the cursor may move on the frame play resumes.
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    pauseCursor = pauseCursor == 0 ? kPauseRows - 1 : pauseCursor - 1;
  }
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    pauseCursor = pauseCursor == kPauseRows - 1 ? 0 : pauseCursor + 1;
  }
  return false;
}

bool UpdatePauseMenu() {
  pauseClock += 1;
  switch (pauseScreen) {
    case PauseScreenOptions:
      if (UpdateOptions()) pauseScreen = PauseScreenMenu;
      return false;
    case PauseScreenControls:
      UpdateOptions();  // the page closes itself
      if (!controlsShown) pauseScreen = PauseScreenMenu;
      return false;
    default:
      return UpdateRows();
  }
}

// ---- Drawing ----

static void DrawCursor() {
  static const int kRowX[kPauseRows] = {kReturnX, kSaveX, kOptionsX, kControlsX};
  BlitImage(kRowX[pauseCursor] - kCursorGap, kFirstRowY + kRowStep * pauseCursor + kCursorDy,
            MenuCursorPicture(pauseClock), 1);
}

static void DrawLabel(const std::string& text, int iconX) {
  int width = kLabelCharWidth * static_cast<int>(text.size());
  DrawShadowedText(text.c_str(), iconX + (kIconSize - width) / 2, kInventoryY + kLabelDy,
                   kLabelFontSize);
}

static std::string Upper(const char* word) {
  std::string text(word);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

static void DrawInventory() {
  for (int slot = 0; slot < kWeaponSlots; ++slot) {
    int level = player.weaponLevels[slot];
    if (level >= 0 && level <= kTopWeaponLevel) {
      int x = kFirstWeaponX + kWeaponStepX * slot;
      BlitImage(x, kInventoryY, buki[WeaponIconOf(slot, level)], 1);
      DrawLabel(Upper(kWeaponClasses[slot].name) + " LV" + std::to_string(level + 1), x);
    }
  }
  // The wing icon shows at level 0 too.
  if (player.wingLevel >= 0 && player.wingLevel <= kTopWingLevel) {
    BlitImage(kWingX, kInventoryY, khaneall[player.wingLevel], 1);
    DrawLabel("WINGS LV" + std::to_string(player.wingLevel + 1), kWingX);
  }
}

static void DrawRows() {
  DrawGlyphWord("RETURN", kReturnX, kFirstRowY, kLetterStep);
  const int saveY = kFirstRowY + kRowStep * PauseSaveAndExit;
  DrawGlyphWord("SAVE", kSaveX, saveY, kLetterStep);
  DrawGlyphWord("AND", kAndX, saveY, kLetterStep);
  DrawGlyphWord("EXIT", kExitX, saveY, kLetterStep);
  DrawGlyphWord("OPTIONS", kOptionsX, kFirstRowY + kRowStep * PauseOptions, kLetterStep);
  DrawGlyphWord("CONTROLS", kControlsX, kFirstRowY + kRowStep * PauseControls, kLetterStep);
}

void DrawPauseMenu() {
  SetBlendMode(BlendAlpha, kDimAlpha);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  if (pauseScreen != PauseScreenMenu) {
    DrawOptions(pauseClock);
    return;
  }
  DrawInventory();
  DrawRows();
  DrawCursor();
}
