// The room catalogue and room loading: scroll range, background images,
// layer divisors, the fade-in and the four exits of the live room.
#pragma once

#include <cstdint>
#include <string>
#include "platform/platform.h"

struct RoomExit {
  int cameraX;     // becomes entryCameraX when the exit is taken
  int targetRoom;  // room loaded when the exit is taken
  int enabled;     // 1 = the exit exists in this room
  int screenX;     // becomes entryScreenX; negative on top/bottom = keep
};

extern RoomExit rightExit, leftExit, topExit, bottomExit;
extern int leftScrollLimit;            // smallest cameraX of the room (1920)
extern int rightScrollLimit;           // largest cameraX of the room
extern ImageHandle farLayerImages[2];  // far layer, alternating panel by panel
extern ImageHandle middleLayerImage;   // middle layer (never loaded by a room)
extern ImageHandle panelImages[20];    // panel k covers world x 640k .. 640k + 639
extern int farLayerDivisor;            // parallax divisors; 42 = layer not drawn
extern int middleLayerDivisor;
extern int panelLayerDivisor;
extern bool roomResetRequest;         // set by the room reset: zero the player's speeds next frame
extern int fadeInCounter;              // 127 after a load, -3 per frame while positive

// What a room load asks of the layers above, which install it: empty the
// room of their bodies and stand the player at the entry values (clear),
// and put in the room's placement list, in order (place).
struct RoomContentHooks {
  void (*clear)() = nullptr;
  void (*place)(int room) = nullptr;
};
extern RoomContentHooks roomContentHooks;

void LoadRoom(int room);
// Releases the background pictures in use and loads those of `room` (none
// outside 1-51); LoadRoom does this, and so does restoring a snapshot.
void LoadRoomPictures(int room);
// The room is emptied: exits off, the bodies cleared, play running again.
void ResetRoomContent();
void SetRightExit(int cameraX, int targetRoom, uint8_t enabled, int screenX);
void SetLeftExit(int cameraX, int targetRoom, uint8_t enabled, int screenX);
void SetTopExit(int cameraX, int targetRoom, uint8_t enabled, int screenX);
void SetBottomExit(int cameraX, int targetRoom, uint8_t enabled, int screenX);
void DrawRoomFadeIn();                 // the dark box over a freshly loaded room
void AdvanceRoomFadeIn();              // the fade-in's clock, after the box is drawn
int AreaOfRoom(int room);
// The picture a room's loader puts in image slot 0-19: slots 0 and 1 are the
// far layer's two images, slot 1 being no panel; "" outside the catalogue.
std::string RoomSlotImage(int room, int slot);              // the catalogue's area column (-1 outside 1-51)
