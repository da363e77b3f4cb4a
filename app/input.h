// Input words and the configurable buttons.
#pragma once

#include <cstdint>
#include "platform/platform.h"

constexpr PadBits kPadDown = 0x1;
constexpr PadBits kPadLeft = 0x2;
constexpr PadBits kPadRight = 0x4;
constexpr PadBits kPadUp = 0x8;
constexpr PadBits ButtonBit(int n) { return 0x10u << (n - 1); }  // n = 1..10
constexpr PadBits kPadPause = 0x1000;  // button 9

extern PadBits padHeld;            // the word read this frame
extern PadBits padPressed;         // bits set this frame and clear the frame before
extern int keyConfig[3];           // button numbers: [0] attack, [1] jump, [2] weapon change
extern PadBits attackMask;         // bit of the attack button
extern PadBits jumpMask;           // bit of the jump button
extern PadBits weaponChangeMask;   // bit of the weapon-change button
extern int keyConfigCursor;        // row of the key-configuration screen, 0-4

void ReadInput();
void LoadKeyConfig();
void SaveKeyConfig();
void ApplyKeyConfig();
// One frame of the key-configuration screen (logic and drawing). Returns true
// when the player leaves through the save-and-exit row.
bool RunKeyConfigFrame();
