// Area sets: the enemy sheets and the area music of the current area.
#pragma once

#include "platform/platform.h"

extern int currentArea;  // 0, 1 or 5: selects banner cell and sprite set

// Releases every enemy sheet and loads those of an area. The enemy layer
// installs it (InstallRoomContent), as it installs the room content.
extern void (*areaSheetsHook)(int area);

void LoadAreaSet(int area);
