// ERASE on the file list: choose a used file, confirm, and its files are
// moved aside (fileN.dat.erased and the like, recoverable by renaming them
// back), never deleted.
#pragma once

#include <cstdint>
#include <string>

enum EraseStep : uint8_t { EraseOff, EraseChoosing, EraseConfirming };
constexpr int kSlotRows = 4;              // the four files
constexpr int kEraseRow = kSlotRows;      // the row under them
constexpr int kFileRows = kSlotRows + 1;  // the files and ERASE

extern uint8_t eraseStep;           // an EraseStep
extern uint8_t eraseConfirmCursor;  // 0 NO, 1 YES

// One frame of the file list while the cursor is on ERASE or a file is being
// chosen or confirmed; returns true when it took the frame (the title's own
// handling of the files then stays out).
bool UpdateFileErase();
// The prompt while a file is chosen, and the confirmation over the list.
void DrawFileErase(int cursorClock);
// Moves the slot's save, its backup, start file and time file aside. Returns
// false when the save (or its backup) stays, with the reason told on screen.
bool EraseSlot(int slot);
