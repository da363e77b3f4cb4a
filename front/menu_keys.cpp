// The keys every menu shares.
#include "front/menu_keys.h"

#include "core/assets.h"
#include "platform/platform.h"

int menuRepeatFrames;

PadBits MenuChooseButtons() { return jumpMask | kPadPause; }

PadBits MenuBackButtons() { return attackMask | (kPadBack & ~jumpMask); }

// The press stays in padPressed, unlike in MenuWentBack, so a caller that opens another screen
// clears it itself.
bool MenuChose() {
  if (!(padPressed & MenuChooseButtons())) return false;
  PlaySound(decideSound, PlayOnce, FromStart);
  return true;
}

bool MenuWentBack() {
  if (!escapePressed && !(padPressed & MenuBackButtons())) return false;
  PlaySound(cancelSound, PlayOnce, FromStart);
  padPressed = 0;
  escapePressed = false;
  return true;
}

void RepeatHeldDirections() {
  PadBits held = padHeld & kPadDirections;
  // A new press (or letting go) starts the delay afresh.
  if (held == 0 || (padPressed & kPadDirections)) {
    // Pressing a second direction while one is held also lands here, restarting the delay for
    // both.
    menuRepeatFrames = 0;
    return;
  }
  menuRepeatFrames += 1;
  // Counting from the press, this fires at 80, 96, 112 and so on; menus then see an ordinary
  // press.
  if (menuRepeatFrames >= kMenuRepeatDelayFrames &&
      (menuRepeatFrames - kMenuRepeatDelayFrames) % kMenuRepeatEveryFrames == 0)
    padPressed |= held;
}

void ResetMenuRepeat() { menuRepeatFrames = 0; }
