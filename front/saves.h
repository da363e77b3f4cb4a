// Save slots: fileN.dat (208 bytes) and startN.dat (13 bytes), little-endian.
#pragma once

#include <cstdint>

constexpr uint8_t kEmptySlotRoom = 220;

extern int summaryMaxLife[4];
extern int summaryLife[4];
extern uint8_t summaryRoom[4];   // 220 = empty slot
extern int summaryReserved[4];

void MarkSummariesEmpty();
void SaveGame();
void LoadGame();
void ReadSlotSummaries();
