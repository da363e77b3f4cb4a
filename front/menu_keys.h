// The keys every menu shares: what chooses, what goes back, and held
// directions that repeat.
#pragma once

#include "core/input.h"

// Held directions repeat in menus after this delay, then at this pace (in
// 5 ms frames: 0.4 s, then 12.5 a second), as desktop and console menus do.
constexpr int kMenuRepeatDelayFrames = 80;
constexpr int kMenuRepeatEveryFrames = 16;

// The buttons that choose in a menu: jump, and the pause button (Enter,
// Start), the first key a new player tries.
PadBits MenuChooseButtons();
// The buttons that go back one screen: attack, and button 4 unless jump is on
// it: the pad's B, the touch controls' BACK and the keyboard's A (the same
// button as the pad's B, so it goes back too).
PadBits MenuBackButtons();
// Whether this frame's presses choose (with the decide sound).
bool MenuChose();
// Whether this frame's presses go back: Escape or a back button (with the
// cancel sound; the presses are taken, so nothing later in the frame sees them).
bool MenuWentBack();

extern int menuRepeatFrames;  // frames the directions now held have been held

// Adds to padPressed the directions held long enough to repeat this frame.
// Called once a frame by a menu before it reads its keys.
void RepeatHeldDirections();
// Starts the delay afresh (a menu opening).
void ResetMenuRepeat();
