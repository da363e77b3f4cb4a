// The input words of a frame and the bits of the three configurable actions.
#pragma once

#include <cstdint>
#include "platform/platform.h"

constexpr PadBits kPadDown = 0x1;
constexpr PadBits kPadLeft = 0x2;
constexpr PadBits kPadRight = 0x4;
constexpr PadBits kPadUp = 0x8;
constexpr PadBits ButtonBit(int n) { return 0x10u << (n - 1); }  // n = 1..10
constexpr PadBits kPadPause = 0x1000;  // button 9
constexpr PadBits kPadBack = ButtonBit(4);  // the pad's B: goes back in menus (unless it is jump)
constexpr PadBits kPadDirections = kPadDown | kPadLeft | kPadRight | kPadUp;
constexpr PadBits kPadLost = kPadLostBit;  // the only game pad was unplugged this frame

extern PadBits padHeld;            // the word read this frame
extern PadBits padPressed;         // bits set this frame and clear the frame before
extern PadBits attackMask;         // bit of the attack button
extern PadBits jumpMask;           // bit of the jump button
extern PadBits weaponChangeMask;   // bit of the weapon-change button
extern bool escapeHeld;            // the Escape key is down this frame
extern bool escapePressed;         // ... and was up the frame before

// Reads the word and the Escape key; the edges are against the last read.
void ReadInput();
