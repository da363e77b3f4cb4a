// The three configurable buttons, their file config.dat and the
// key-configuration screen.
#pragma once

constexpr int kKeyConfigSize = 12;  // config.dat: the three button numbers

extern int keyConfig[3];           // button numbers: [0] attack, [1] jump, [2] weapon change
extern int keyConfigCursor;        // row of the key-configuration screen, 0-4

void LoadKeyConfig();
void SaveKeyConfig();
void ApplyKeyConfig();
// One frame of the key-configuration screen (logic and drawing). Returns true
// when the player leaves through the save-and-exit row.
bool RunKeyConfigFrame();
