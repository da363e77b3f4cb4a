// What a used row of the file list tells of its save: the area's name, the
// room, the difficulty, lives and coins (read from the save itself) and the
// time played (from the slot's time file, when it has one).
#pragma once

#include <string>

#include "front/saves.h"

extern SaveRecord slotSaves[4];  // the saves the file list was read from

// The area's name as its banner shows it ("VERDANT VALE"), "" for none.
const char* AreaName(int area);
// The row's line under the slot's name, e.g.
// "VERDANT VALE  ROOM 12  NORMAL  LIVES 3  COINS 42  1:02:03".
std::string SaveRowDetails(const SaveRecord& save, int64_t playSeconds);
// Draws that line of slot's save from (x, y).
void DrawSaveRowDetails(int slot, int x, int y);
