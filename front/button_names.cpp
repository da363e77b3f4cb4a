// The names of the buttons, as the platform reads the keys and the pad.
#include "front/button_names.h"

namespace {

// Entry 0 belongs to button 1, so the order here must follow the button numbers, as must
// kPadNames.
const char* const kKeyNames[kButtons] = {"Z", "X", "C", "A", "S", "D", "Q", "W", "ENTER",
                                         "BACKSPACE"};
const char* const kPadNames[kButtons] = {"X", "A", "Y", "B", "LB", "RB", "LT", "RT", "START",
                                         "BACK"};

}  // namespace

const char* KeyName(int button) {
  // ButtonOf's 0 for no match gives "" here instead of an index of -1.
  return button >= 1 && button <= kButtons ? kKeyNames[button - 1] : "";
}

const char* PadName(int button) {
  return button >= 1 && button <= kButtons ? kPadNames[button - 1] : "";
}

int ButtonOf(PadBits mask) {
  // The whole mask is compared, not tested bit by bit.
  for (int n = 1; n <= kButtons; ++n)
    if (mask == ButtonBit(n)) return n;
  return 0;
}

std::string ControlsOf(PadBits mask) {
  int n = ButtonOf(mask);
  // Without this, both names would be empty and the result would read ", PAD ".
  if (n == 0) return "NONE";
  return std::string(KeyName(n)) + ", PAD " + PadName(n);
}
