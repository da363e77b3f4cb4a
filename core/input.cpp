#include "core/input.h"

constexpr int kPadSource = 4097;  // keyboard and pad 1 combined
constexpr int kEscapeKey = 1;

PadBits padHeld;
PadBits padPressed;
// The masks start as those of buttons 1, 2, 3 so that a damaged key
// configuration still leaves buttons that confirm and cancel.
PadBits attackMask = ButtonBit(1);
PadBits jumpMask = ButtonBit(2);
PadBits weaponChangeMask = ButtonBit(3);
bool escapeHeld;
bool escapePressed;

void ReadInput() {
  SetTouchActionButtons(attackMask, jumpMask, weaponChangeMask);
  PadBits word = ReadPadBits(kPadSource);
  padPressed = word & ~padHeld;
  padHeld = word;
  bool escape = IsKeyHeld(kEscapeKey) != 0;
  escapePressed = escape && !escapeHeld;
  escapeHeld = escape;
}
