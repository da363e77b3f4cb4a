// One frame of play without drawing, with the buttons busy play presses: run
// both ways, attack, jump, change the weapon. For benchmarks that measure the
// update apart from the drawing.
#pragma once

#include "app/play_frame.h"
#include "core/input.h"

inline void RunUpdateOnlyFrame(int i) {
  padHeld = (i / 7) % 2 ? (attackMask | kPadRight) : ((i / 100) % 2 ? kPadLeft : kPadRight);
  padPressed = (i % 14 == 7) ? attackMask : 0;
  if (i % 70 == 21) padPressed |= weaponChangeMask;
  PlayFrameSteps(FrameDrawing::Off);
}
