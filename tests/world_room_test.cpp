// Room loading: what a load resets and sets, the catalogue's pictures and
// exits, the fade-in, and the exits that lead on to the next room.
#include <gtest/gtest.h>

#include <string>

#include "core/input.h"
#include "core/session.h"
#include "enemies/room_content.h"
#include "player/pickups.h"
#include "player/player.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/exits.h"
#include "world/placements.h"
#include "world/room.h"

namespace {

// A plain copy of four RoomExit fields, so that an expected exit can be written as one braced row
// and compared as a whole.
struct ExitValues {
  int cameraX, targetRoom, enabled, screenX;
};

// The braces fill ExitValues by position, so the order here must stay the order in which its
// fields are declared.
ExitValues Values(const RoomExit& e) { return {e.cameraX, e.targetRoom, e.enabled, e.screenX}; }

bool operator==(const ExitValues& a, const ExitValues& b) {
  return a.cameraX == b.cameraX && a.targetRoom == b.targetRoom && a.enabled == b.enabled &&
         a.screenX == b.screenX;
}

// LoadRoom takes the camera and the player's position from the entry globals, so they are set
// before the call. Installing the content on every call lets each test run alone or in any order.
void LoadAt(int room, int cameraX = 1920, int y = 300, int screenX = 320) {
  entryCameraX = cameraX;
  entryY = y;
  entryScreenX = screenX;
  InstallRoomContent();
  LoadRoom(room);
}

// Each value is first set to something a load must change. A reset that goes missing then shows as
// a leftover, such as attackState 18 instead of 0.
TEST(LoadRoom, ResetsTheRoomAndAppliesTheEntryValues) {
  player = {};
  player.attacking = 1;
  player.attackState = 18;
  player.attackTimer = 9;
  player.attackKind = 1;
  player.attackChained = 1;
  player.vy = 2.5f;
  player.dyingState = 2;
  player.hurtTimer = 150;
  gameState = GameOver;
  roomResetRequest = false;
  fadeInCounter = 0;
  // These divisors differ from the 2, 2 and 1 expected below, so the check passes only if the load
  // writes all three.
  farLayerDivisor = 3;
  middleLayerDivisor = panelLayerDivisor = 42;

  // Three unlike entry values, so a mix-up between camera, y and screen x cannot go unnoticed.
  LoadAt(9, 3200, 250, 617);

  EXPECT_EQ(currentRoom, 9);
  EXPECT_EQ(cameraX, 3200.0f);
  EXPECT_EQ(player.y, 250.0f);
  EXPECT_EQ(player.screenX, 617.0f);
  // Room 9 scrolls from 1920 to 3840, so the entry camera of 3200 lies inside its limits and comes
  // through unchanged.
  EXPECT_EQ(leftScrollLimit, 1920);
  EXPECT_EQ(rightScrollLimit, 3840);
  EXPECT_EQ(farLayerDivisor, 2);
  EXPECT_EQ(middleLayerDivisor, 2);
  EXPECT_EQ(panelLayerDivisor, 1);
  EXPECT_EQ(fadeInCounter, 127);
  EXPECT_EQ(gameState, Playing);
  EXPECT_TRUE(roomResetRequest);
  EXPECT_EQ(player.attacking, 0);
  EXPECT_EQ(player.attackState, 0);
  EXPECT_EQ(player.attackTimer, 0);
  EXPECT_EQ(player.attackKind, 0);
  EXPECT_EQ(player.attackChained, 0);
  EXPECT_EQ(player.airborne, 1);
  EXPECT_EQ(player.vy, 0.0f);
  EXPECT_EQ(player.dyingState, 0);
  EXPECT_EQ(player.hurtTimer, 0);
}

// Loads rooms with different sets of exits and compares all four sides, so an exit that should be
// absent is checked as closely as one that should be there.
TEST(LoadRoom, EnablesExactlyTheExitsOfTheRoom) {
  const ExitValues off{0, 0, 0, 0};
  struct Case {
    int room;
    // The columns run right, left, top, bottom, which is not the order in which the edges are
    // tried. In the row for room 1, {1920, 2, 1, 3} is a right exit into room 2 at camera 1920 and
    // screen x 3. A screen x of -1 means the player keeps the one they had.
    ExitValues right, left, top, bottom;
  } cases[] = {
      {1, {1920, 2, 1, 3}, off, off, off},
      {2, {1920, 3, 1, 3}, {4480, 1, 1, 637}, off, off},
      {3, off, {1920, 2, 1, 637}, {1920, 4, 1, 544}, off},
      {4, off, off, {1920, 5, 1, -1}, {3840, 3, 1, -1}},
      {14, off, off, off, {1920, 15, 1, -1}},
      {34, off, {3200, 35, 1, 637}, {3200, 33, 1, -1}, off},
      {37, {1920, 38, 1, 3}, off, off, off},
      {48, {1920, 49, 1, 3}, {2560, 51, 1, 637}, {1920, 47, 1, 320}, off},
      {51, {1920, 48, 1, 3}, {1920, 52, 1, 637}, off, off},
  };
  for (const Case& c : cases) {
    LoadAt(6);  // a room with three exits first, so stale exits would show
    LoadAt(c.room);
    // Only the enabled flag is cleared by a load; compare the fields of live exits.
    auto live = [](const RoomExit& e) { return e.enabled ? Values(e) : ExitValues{0, 0, 0, 0}; };
    EXPECT_TRUE(live(rightExit) == c.right) << "room " << c.room << " right";
    EXPECT_TRUE(live(leftExit) == c.left) << "room " << c.room << " left";
    EXPECT_TRUE(live(topExit) == c.top) << "room " << c.room << " top";
    EXPECT_TRUE(live(bottomExit) == c.bottom) << "room " << c.room << " bottom";
  }
}

// Checks each room from 1 to 51 for agreement between its pictures, its scroll range and its area,
// so a slip in one catalogue row is reported with its room number.
TEST(LoadRoom, CatalogueRowsAreConsistent) {
  for (int room = 1; room <= 51; ++room) {
    LoadAt(room);
    int panels = 0;
    // Panel pictures are counted from slot 3 on, and black.bmp stands for an empty slot.
    for (int slot = 3; slot < 20; ++slot) panels += RoomSlotImage(room, slot) != "bmp\\black.bmp";
    // One 640-pixel panel fills the screen, and each further one adds 640 to the scroll range.
    // Room 1 has five panels in slots 3 to 7, so its right limit must be 1920 + 4 * 640 = 4480.
    EXPECT_EQ(panels, (rightScrollLimit - 1920) / 640 + 1) << "room " << room;
    EXPECT_TRUE(rightScrollLimit == 1920 || rightScrollLimit == 2560 || rightScrollLimit == 3200 ||
                rightScrollLimit == 3840 || rightScrollLimit == 4480);
    // Rooms 1 to 25 belong to area 0, 26 to 47 to area 1 and 48 to 51 to area 5.
    int expectedArea = room <= 25 ? 0 : (room <= 47 ? 1 : 5);
    EXPECT_EQ(AreaOfRoom(room), expectedArea) << "room " << room;
  }
  // The numbers just outside the catalogue belong to no area and give -1.
  EXPECT_EQ(AreaOfRoom(0), -1);
  EXPECT_EQ(AreaOfRoom(52), -1);
}

TEST(LoadRoom, PicturesOfRoomOne) {
  const char* expected[20] = {
      "bmp\\haria000b2.bmp", "bmp\\haria000b2.bmp", "bmp\\black.bmp",     "bmp\\stage1000.bmp",
      "bmp\\stage1000.bmp",  "bmp\\stage1000.bmp",  "bmp\\stage1001.bmp", "bmp\\stage1000.bmp",
      "bmp\\black.bmp",      "bmp\\black.bmp",      "bmp\\black.bmp",     "bmp\\black.bmp",
      "bmp\\black.bmp",      "bmp\\black.bmp",      "bmp\\black.bmp",     "bmp\\black.bmp",
      "bmp\\black.bmp",      "bmp\\black.bmp",      "bmp\\black.bmp",     "bmp\\black.bmp"};
  for (int slot = 0; slot < 20; ++slot) EXPECT_EQ(RoomSlotImage(1, slot), expected[slot]) << slot;
  // Room 26 has different pictures in slots 0 and 1, while room 1 repeats one picture in both.
  EXPECT_EQ(RoomSlotImage(26, 0), "bmp\\sabato003a.bmp");
  EXPECT_EQ(RoomSlotImage(26, 1), "bmp\\sabato003b.bmp");
  LoadAt(1);
  EXPECT_EQ(panelImages[1], -1);  // panel slot 1 never holds a picture
  EXPECT_EQ(middleLayerImage, -1);
}

// 0 and 52 lie on either side of the catalogue, and 255 is the largest number a byte can hold.
TEST(LoadRoom, RoomsOutsideTheCatalogueLoadNothing) {
  for (int room : {0, 52, 255}) {
    // Room 2 has a left and a right exit, so the zero sum below proves that the load switched them
    // off.
    LoadAt(2);
    // Marked after the load of room 2, because that load sets up the grid itself.
    for (int8_t& cell : collisionGrid) cell = CellSolid;
    LoadAt(room, 2000, 100, 50);
    EXPECT_EQ(currentRoom, room);
    EXPECT_EQ(rightExit.enabled + leftExit.enabled + topExit.enabled + bottomExit.enabled, 0);
    EXPECT_EQ(collisionGrid[0], CellSolid);  // the grid keeps the previous cells
    EXPECT_EQ(farLayerImages[0], -1);
    // The entry values are applied even when the room has no catalogue row.
    EXPECT_EQ(cameraX, 2000.0f);
  }
}

TEST(RoomFadeIn, LastsFortyThreeFrames) {
  LoadAt(2);
  int frames = 0;
  int lastOpacity = 0;
  // A hundred rounds run well past the end of the fade, so the last check also shows that further
  // calls leave the counter alone.
  for (int i = 0; i < 100; ++i) {
    if (fadeInCounter > 0) {
      ++frames;
      // The opacity is twice the counter: 254 on the first frame at 127 and 2 on the last one at
      // 1. From 127 to -2 is 129, or 43 steps of 3.
      lastOpacity = 2 * fadeInCounter;
    }
    AdvanceRoomFadeIn();
  }
  EXPECT_EQ(frames, 43);
  EXPECT_EQ(lastOpacity, 2);
  EXPECT_EQ(fadeInCounter, -2);  // stops changing once it is no longer positive
}

// A placement is skipped when it is a unique item whose tag indexes a set progress flag. The other
// rows change one condition at a time: the wrong flag, no flag, a kind that is not unique, or an
// enemy.
TEST(LoadRoom, CollectedUniqueItemsAreNotPlacedAgain) {
  struct Case {
    uint8_t type, kind, tag;
    int flagSet;  // progressFlags index set, or -1
    bool skipped;
  } cases[] = {
      {PlacePickup, WeaponItem, 2, 2, true},
      {PlacePickup, LifeUp, 10, 10, true},
      {PlacePickup, Wing, 63, 63, true},
      {PlacePickup, Wing, 12, 13, false},
      {PlacePickup, WeaponItem, 4, -1, false},
      {PlacePickup, Heart, 2, 2, false},  // a heart's tag is its size
      {PlacePickup, Coin, 1, 1, false},
      {PlaceEnemy, 0, 2, 2, false},
  };
  for (const Case& c : cases) {
    // The flags are global, so each case starts from a clean set and the test clears them again at
    // the end.
    for (uint8_t& flag : progressFlags) flag = 0;
    if (c.flagSet >= 0) progressFlags[c.flagSet] = 1;
    Placement p{};
    p.type = c.type;
    p.kind = c.kind;
    p.tag = c.tag;
    EXPECT_EQ(IsPlacementSkipped(p), c.skipped) << int(c.kind) << " tag " << int(c.tag);
  }
  for (uint8_t& flag : progressFlags) flag = 0;
}

// ---- Exits ----

struct ExitCase {
  const char* name;
  int room;
  float screenX, y;
  // Nonzero while the player is dying, which closes the bottom exit only.
  uint8_t dying;
  int flag;  // progressFlags index set before the test, or -1
  bool fires;
  // When no exit fires, toRoom repeats the starting room and the three entry values are not
  // compared.
  int toRoom, entryCamera, entryYValue, entryScreen;
  int area;  // currentArea after the test (starts at 7, an area no room has)
  // True where the exit also loads another area, which is when the checkpoint moves to the new
  // room.
  bool checkpoint;
};

// The position is set after the load, because LoadRoom puts the player at the entry values.
void PlacePlayer(int room, float screenX, float y) {
  LoadAt(room);
  player.screenX = screenX;
  player.y = y;
}

// Runs the whole path from a player position to a loaded room. The side exits fire at screen x 0
// or less and 640 or more, the top one at y 0 or less and the bottom one at 480 or more. Positions
// are cut to whole numbers on the way, so y 300.7 enters as 300.
TEST(CheckRoomExits, FiresInOrderWithTheEntryValuesOfTheTable) {
  // Room 24 stays shut until flag 2 is set and room 45 until flag 6, and each is also tried with
  // the other's flag. An area is loaded only on certain crossings: going from room 5 up to room 6
  // keeps area 7, while entering room 6 from room 50 loads area 0.
  const ExitCase cases[] = {
      {"left", 2, -0.5f, 300.7f, 0, -1, true, 1, 4480, 300, 637, 7, false},
      {"right", 2, 640.0f, 200.2f, 0, -1, true, 3, 1920, 200, 3, 7, false},
      {"right not yet", 2, 639.9f, 200.0f, 0, -1, false, 2, 0, 0, 0, 7, false},
      {"top with screen x", 3, 250.6f, 0.0f, 0, -1, true, 4, 1920, 408, 544, 7, false},
      {"top keeps screen x", 4, 250.6f, -3.0f, 0, -1, true, 5, 1920, 408, 250, 7, false},
      {"bottom", 4, 99.9f, 480.0f, 0, -1, true, 3, 3840, 1, 99, 7, false},
      {"bottom while dying", 4, 99.9f, 600.0f, 1, -1, false, 4, 0, 0, 0, 7, false},
      {"left before top", 48, 0.0f, 0.0f, 0, -1, true, 51, 2560, 0, 637, 7, false},
      {"boss room shut", 24, 640.0f, 300.0f, 0, -1, false, 24, 0, 0, 0, 7, false},
      {"boss room shut left", 24, 0.0f, 300.0f, 0, 6, false, 24, 0, 0, 0, 7, false},
      {"boss room open", 24, 640.0f, 300.0f, 0, 2, true, 25, 1920, 300, 3, 7, false},
      {"second boss room open", 45, 0.0f, 300.0f, 0, 6, true, 46, 1920, 300, 637, 7, false},
      {"second boss room shut", 45, 640.0f, 300.0f, 0, 2, false, 45, 0, 0, 0, 7, false},
      {"into room 52 never", 51, -1.0f, 300.0f, 0, -1, false, 51, 0, 0, 0, 7, false},
      {"area 1 from the right", 25, 640.0f, 312.0f, 0, -1, true, 26, 1920, 312, 3, 1, true},
      {"area 0 going back", 26, -2.0f, 312.0f, 0, -1, true, 25, 1920, 312, 637, 0, true},
      {"area 0 from room 50", 50, 641.0f, 100.0f, 0, -1, true, 6, 1920, 100, 3, 0, true},
      {"room 6 from below keeps the area", 5, 30.0f, -0.5f, 0, -1, true, 6, 1920, 408, 96, 7,
       false},
      {"area 5 going left", 6, 0.0f, 100.0f, 0, -1, true, 50, 3200, 100, 637, 5, true},
      {"area 1 from below", 48, 100.0f, -1.0f, 0, -1, true, 47, 1920, 408, 320, 1, true},
      {"room 47 from the side", 46, 0.0f, 200.0f, 0, -1, true, 47, 1920, 200, 637, 7, false},
      {"area 5 from above", 47, 200.5f, 481.0f, 0, -1, true, 48, 1920, 1, 200, 5, true},
  };
  for (const ExitCase& c : cases) {
    for (uint8_t& flag : progressFlags) flag = 0;
    if (c.flag >= 0) progressFlags[c.flag] = 1;
    PlacePlayer(c.room, c.screenX, c.y);
    player.dyingState = c.dying;
    // No room has area 7, so a 7 afterwards proves that no area set was loaded.
    currentArea = 7;
    checkpointRoom = 0;
    checkpointCameraX = checkpointY = checkpointScreenX = 0;
    entryCameraX = entryY = entryScreenX = 0;
    // Buttons are held down on purpose: an exit that fires must clear them, and one that does not
    // must leave them.
    padPressed = kPadPause | kPadRight;

    // The screen x goes in by pointer because the call may change it, while y is only read.
    const ExitTaken taken = CheckRoomExits(&player.screenX, player.y, player.dyingState != 0);
    const bool fired = taken != ExitTaken::None;

    EXPECT_EQ(fired, c.fires) << c.name;
    EXPECT_EQ(currentRoom, c.toRoom) << c.name;
    EXPECT_EQ(currentArea, c.area) << c.name;
    if (c.fires) {
      EXPECT_EQ(entryCameraX, c.entryCamera) << c.name;
      EXPECT_EQ(entryY, c.entryYValue) << c.name;
      EXPECT_EQ(entryScreenX, c.entryScreen) << c.name;
      // The camera matches the entry value only if the next room was really loaded, not just
      // chosen.
      EXPECT_EQ(cameraX, static_cast<float>(c.entryCamera)) << c.name;
      EXPECT_EQ(padPressed, 0u) << c.name;
    } else {
      EXPECT_NE(padPressed, 0u) << c.name;
    }
    EXPECT_EQ(taken == ExitTaken::NewArea, c.checkpoint) << c.name;
    if (c.checkpoint) {
      // The checkpoint takes the same values as the entry, so a restart there begins where the
      // player came in.
      EXPECT_EQ(checkpointRoom, c.toRoom) << c.name;
      EXPECT_EQ(checkpointCameraX, c.entryCamera) << c.name;
      EXPECT_EQ(checkpointY, c.entryYValue) << c.name;
      EXPECT_EQ(checkpointScreenX, c.entryScreen) << c.name;
    } else {
      EXPECT_EQ(checkpointRoom, 0) << c.name;
    }
  }
  for (uint8_t& flag : progressFlags) flag = 0;
}

// In a shut boss room the player is pushed back inside: -451 and 0 become 10, and 700 becomes 630.
// A player at 320 stays put whether the room is shut or open.
TEST(CheckRoomExits, ShutBossRoomsKeepThePlayerOnScreen) {
  const struct {
    int room, flag;
    float screenX, expected;
  } cases[] = {{24, -1, -451.0f, 10.0f}, {24, -1, 700.0f, 630.0f}, {45, 2, 0.0f, 10.0f},
               {24, -1, 320.0f, 320.0f}, {24, 2, 320.0f, 320.0f}};
  for (const auto& c : cases) {
    for (uint8_t& flag : progressFlags) flag = 0;
    if (c.flag >= 0) progressFlags[c.flag] = 1;
    PlacePlayer(c.room, c.screenX, 300.0f);
    EXPECT_EQ(CheckRoomExits(&player.screenX, 300.0f, false), ExitTaken::None);
    EXPECT_EQ(player.screenX, c.expected) << c.room << " at " << c.screenX;
  }
  for (uint8_t& flag : progressFlags) flag = 0;
}

// The rule itself, as the tools give it their own view of a room's edges: the
// edges in order, shut side exits, and no bottom exit for a dying player.
TEST(FiredExitSide, TriesTheEdgesInOrder) {
  // The first flag in the inner braces is the left exit. The bool after them tells whether the
  // side exits are open, and turning it off leaves the top and bottom ones working.
  constexpr ExitEdges kAll = {{true, true, true, true}, true};
  constexpr ExitEdges kShut = {{true, true, true, true}, false};
  constexpr ExitEdges kNoLeft = {{false, true, true, true}, true};
  // Corner positions cross two edges at once and so show the order. At (640, 480) the right exit
  // wins, but with the sides shut the same point gives the bottom one.
  const struct {
    const char* name;
    ExitEdges edges;
    float screenX, y;
    bool dying;
    ExitSide side;
  } cases[] = {
      {"inside", kAll, 320.0f, 240.0f, false, SideNone},
      {"left", kAll, 0.0f, 240.0f, false, SideLeft},
      {"right", kAll, 640.0f, 240.0f, false, SideRight},
      {"right not yet", kAll, 639.9f, 240.0f, false, SideNone},
      {"top", kAll, 320.0f, 0.0f, false, SideTop},
      {"bottom", kAll, 320.0f, 480.0f, false, SideBottom},
      {"left before top", kAll, 0.0f, 0.0f, false, SideLeft},
      {"right before bottom", kAll, 640.0f, 480.0f, false, SideRight},
      {"no left exit: the top one", kNoLeft, -5.0f, -1.0f, false, SideTop},
      {"shut sides", kShut, 700.0f, 240.0f, false, SideNone},
      {"shut sides: the top one", kShut, 0.0f, 0.0f, false, SideTop},
      {"shut sides: the bottom one", kShut, 640.0f, 480.0f, false, SideBottom},
      {"dying: no bottom", kAll, 320.0f, 600.0f, true, SideNone},
      {"dying: the sides", kAll, 640.0f, 600.0f, true, SideRight},
      {"dying: the top", kAll, 320.0f, -1.0f, true, SideTop},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FiredExitSide(c.edges, c.screenX, c.y, c.dying), c.side) << c.name;
}

// A body walking off the edge of a small room of its own terrain arrives in
// the next room at the table's entry values.
TEST(CheckRoomExits, WalkingOffTheEdgeLoadsTheNextRoom) {
  LoadAt(2, 1920, 291, 630);  // room 2 never scrolls: the player walks on screen
  // The terrain is replaced after the load, which would otherwise overwrite it. Row 10 of the
  // 400-cell rows becomes a floor.
  for (int8_t& cell : collisionGrid) cell = CellEmpty;
  for (int c = 0; c < 400; ++c) collisionGrid[10 * 400 + c] = CellSolid;  // floor at y 320
  // A load leaves the player airborne, so this puts the body on the floor from the first frame.
  player.airborne = 0;
  player.hurtTimer = 0;
  // A step of 1.2 needs nine frames to go from 630 to 640.8, past the edge at 640. The limit of 20
  // ends the loop if the exit never fires.
  for (int frame = 0; frame < 20 && currentRoom == 2; ++frame) {
    MoveBody(&player.screenX, &player.y, &player.vy, 1.2f, 0.0f, 20, 56, &player.airborne, 111, 0);
    CheckRoomExits(&player.screenX, player.y, false);
  }
  EXPECT_EQ(currentRoom, 3);
  EXPECT_EQ(cameraX, 1920.0f);
  EXPECT_EQ(player.screenX, 3.0f);
  EXPECT_EQ(player.y, 291.0f);
  // The exit back to room 2 shows that room 3's own exits are in place, not only its number.
  EXPECT_EQ(leftExit.targetRoom, 2);
  EXPECT_EQ(leftExit.enabled, 1);
}

}  // namespace
