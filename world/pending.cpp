// Placeholder bodies until the world lands; the world owner deletes this file.
#include "world/area.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/exits.h"
#include "world/music.h"
#include "world/room.h"
#include "app/game.h"

// Holds the world's shared state and gives its functions bodies that do almost nothing: changing
// room or area records a number, terrain reads as empty, and bodies move unhindered.
RoomExit rightExit, leftExit, topExit, bottomExit;
int leftScrollLimit = 1920, rightScrollLimit = 1920;
ImageHandle farLayerImages[2] = {-1, -1};
ImageHandle middleLayerImage = -1;
ImageHandle panelImages[20];
int farLayerDivisor, middleLayerDivisor, panelLayerDivisor;
int fadeInCounter;
// Only the number changes; exits, terrain and pictures stay as they were. The cast keeps the low 8
// bits, so 256 would become 0.
void LoadRoom(int room) { currentRoom = static_cast<uint8_t>(room); }
void ResetRoomContent() {}
void SetRightExit(int, int, uint8_t, int) {}
void SetLeftExit(int, int, uint8_t, int) {}
void SetTopExit(int, int, uint8_t, int) {}
void SetBottomExit(int, int, uint8_t, int) {}
void DrawRoomFadeIn() {}
// Rooms 1 to 51 all count as area 0, so 26 gives 0 and 52 gives -1.
int AreaOfRoom(int room) { return room >= 1 && room <= 51 ? 0 : -1; }

int8_t collisionGrid[kGridRows * kGridColumns];
void ReadCollisionMap(const char*) {}
// 0 is CellEmpty, whatever collisionGrid holds.
int CellAt(float, float, int8_t) { return 0; }
int ProbeSolid(float, float, float*, float*, int8_t, int) { return 0; }
int ProbePlatform(float, float, float*, float*, int8_t, int) { return 0; }
// Applies the full motion without probing. The body stays airborne after every call and its
// vertical speed is left alone; the player's code too moves x, not cameraX.
void MoveBody(float* x, float* y, float*, float dx, float dy, float, float, uint8_t* airborne,
              int8_t, int) {
  *x += dx;
  *y += dy;
  *airborne = 1;
}

int currentArea;
ImageHandle hallfSheets[3 * 61], hallfLargeSheets[3 * 31], sallfSheets[3 * 21],
    sallfLargeSheets[3 * 21], fallfSheets[3 * 31], kallfSheets[3 * 42], kallfLargeSheets[3 * 22],
    rallfSheets[3 * 60], rallfLargeSheets[3 * 30], wallfSheets[3 * 61], wallfLargeSheets[3 * 31],
    zallfSheets[3 * 61], zallfLargeSheets[3 * 31], wiallfSheets[3 * 51], boss1Sheet[32];
void LoadAreaSet(int area) { currentArea = area; }

SoundHandle musicTracks[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
void SelectRoomMusic() {}
void StopAllMusic() {}

float cameraX;
void DrawBackgroundLayers(float) {}
void DrawWaterOverlay() {}
bool IsWaterRoom(int room) { return room >= 37 && room <= 41; }

// Reports no exit wherever the player stands, and loads nothing.
bool CheckRoomExits() { return false; }
