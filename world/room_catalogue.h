// The catalogue of the 51 rooms: background pictures, panels, scroll range,
// area and exits. Plain data, shared with the level generator, which builds
// each room's terrain file from the same panel list.
#pragma once

constexpr int kRoomCount = 51;       // rooms 1..51
constexpr int kMaxRoomPanels = 5;    // the widest room is five screens
constexpr int kFirstPanelSlot = 3;   // panels 0..2 lie left of every room's start
constexpr int kRoomLeftEdge = 1920;  // world x where every room starts

// One side's exit as the room declares it; targetRoom 0 means no exit there.
struct RoomExitSpec {
  int targetRoom;
  int cameraX;   // becomes entryCameraX
  int screenX;   // becomes entryScreenX; -1 on top and bottom keeps the player's
};

struct RoomInfo {
  const char* farImages[2];              // file stems of the far layer's two images
  const char* panels[kMaxRoomPanels];    // file stems from slot 3 on
  int panelCount;
  int rightScrollLimit;
  int area;                              // area set in force in the room
  RoomExitSpec right, left, top, bottom;
};

// Indexed by room number; element 0 is unused.
extern const RoomInfo kRooms[kRoomCount + 1];

// Room number whose placements and terrain belong to boss fights.
constexpr int kBossRoomA = 24;  // boss1
constexpr int kBossRoomB = 45;  // bkallf
