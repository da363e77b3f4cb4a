// The three configurable buttons, their file config.dat and the
// key-configuration screen.
#pragma once

constexpr int kKeyConfigSize = 12;  // config.dat: the three button numbers

extern int keyConfig[3];           // button numbers: [0] attack, [1] jump, [2] weapon change
extern int keyConfigCursor;        // row of the key-configuration screen, 0-4
extern int keyConfigOnEntry[3];    // the buttons when the screen opened, for leaving unsaved

void LoadKeyConfig();
void SaveKeyConfig();
void ApplyKeyConfig();
// Opens the key-configuration screen on its first row.
void BeginKeyConfig();
// One frame of the key-configuration screen's keys. Returns true when the
// player leaves: through the save-and-exit row, or unsaved by Escape
// (anywhere) or the pad's B (on the reset and save rows; on the action rows
// it is a button to assign), which put back the buttons of entry.
bool UpdateKeyConfig();
// The screen: the rows, the buttons assigned and the cursor.
void DrawKeyConfig();
