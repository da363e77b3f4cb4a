// The pause menu: the weapons owned, RETURN and SAVE AND EXIT. Only RETURN
// resumes play (as do Escape and the pad's B); the attack button does not
// leave it. The pause button (Enter, Start) chooses as the jump button does,
// as on the title.
#include "front/pause.h"

#include "core/assets.h"
#include "core/input.h"
#include "core/session.h"
#include "front/title.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/music.h"

// ---- Layout ----
constexpr int kDarkenAlpha = 64;
constexpr int kLetterStep = 22;
constexpr int kReturnY = 224;
constexpr int kSaveExitY = 288;
constexpr int kInventoryY = 96;
constexpr int kFirstWeaponX = 100;
constexpr int kWingX = 540;
// The weapons share the row left of the wing: 80 px each for five.
constexpr int kWeaponRowWidth = 400;
constexpr int kWeaponStepX = kWeaponRowWidth / kWeaponSlots;

int pauseCursor;
int pauseClock;
bool padLostPause;

static void DrawCursor() {
  ImageHandle cursor = MenuCursorPicture(pauseClock);
  // (190, 204) beside RETURN, (120, 268) beside SAVE AND EXIT
  BlitImage(190 - 70 * pauseCursor, 32 * (2 * pauseCursor + 7) - 20, cursor, 1);
}

static void DrawInventory() {
  for (int slot = 0; slot < kWeaponSlots; ++slot) {
    int level = player.weaponLevels[slot];
    if (level >= 0 && level <= kTopWeaponLevel) {
      BlitImage(kFirstWeaponX + kWeaponStepX * slot, kInventoryY, buki[WeaponIconOf(slot, level)], 1);
    }
  }
  // The wing icon shows at level 0 too.
  if (player.wingLevel >= 0 && player.wingLevel <= kTopWingLevel) {
    BlitImage(kWingX, kInventoryY, khaneall[player.wingLevel], 1);
  }
}

bool DrawPauseMenu() {
  pauseClock += 1;
  SetBlendMode(BlendAlpha, kDarkenAlpha);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  DrawCursor();
  DrawInventory();
  DrawGlyphWord("RETURN", 254, kReturnY, kLetterStep);
  DrawGlyphWord("SAVE", 177, kSaveExitY, kLetterStep);
  DrawGlyphWord("AND", 287, kSaveExitY, kLetterStep);
  DrawGlyphWord("EXIT", 375, kSaveExitY, kLetterStep);

  // Escape and the pad's B go back to play, as RETURN does (the attack
  // button does not: it is pressed in play too often).
  if (escapePressed || (padPressed & kPadBack & ~(jumpMask | attackMask))) {
    PlaySound(cancelSound, PlayOnce, FromStart);
    escapePressed = false;
    padPressed = 0;
    pauseCursor = 0;
    gameState = Playing;
  }
  if (padPressed & (jumpMask | kPadPause)) {
    PlaySound(decideSound, PlayOnce, FromStart);
    if (pauseCursor == 0) {
      gameState = Playing;
    } else {
      StopAllMusic();
      pauseCursor = 0;
      return true;
    }
  }
  // Still handled after RETURN: the cursor may move on the frame play resumes.
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    pauseCursor = pauseCursor == 0 ? 1 : pauseCursor - 1;
  }
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    pauseCursor = pauseCursor == 1 ? 0 : pauseCursor + 1;
  }
  return false;
}
