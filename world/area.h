// Area sprite sets: the enemy sheets and the area music of the current area.
#pragma once

#include "platform/platform.h"

extern int currentArea;  // 0, 1 or 5: selects banner cell and sprite set

// Sheet blocks: three variant slots per kind and size, slot v at v * cells.
extern ImageHandle hallfSheets[3 * 61];        // 64x64
extern ImageHandle hallfLargeSheets[3 * 31];   // 128x128
extern ImageHandle sallfSheets[3 * 21];
extern ImageHandle sallfLargeSheets[3 * 21];
extern ImageHandle fallfSheets[3 * 31];
extern ImageHandle kallfSheets[3 * 42];
extern ImageHandle kallfLargeSheets[3 * 22];
extern ImageHandle rallfSheets[3 * 60];
extern ImageHandle rallfLargeSheets[3 * 30];
extern ImageHandle wallfSheets[3 * 61];
extern ImageHandle wallfLargeSheets[3 * 31];
extern ImageHandle zallfSheets[3 * 61];
extern ImageHandle zallfLargeSheets[3 * 31];
extern ImageHandle wiallfSheets[3 * 51];
extern ImageHandle boss1Sheet[32];

void LoadAreaSet(int area);
