// Loading a room: everything of the previous room is thrown away, then the
// room's pictures, terrain, placements and exits come from the catalogue.
#include "world/room.h"

#include <string>

#include "core/session.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/music.h"
#include "world/room_catalogue.h"

// ---- Background layers ----
constexpr int kPanelSlots = 20;
constexpr int kFarLayerDivisor = 2;     // the far layer moves at half the camera's speed
constexpr int kMiddleLayerDivisor = 2;
constexpr int kPanelLayerDivisor = 1;   // the panels move with the world
constexpr const char* kBlackPanel = "bmp\\black.bmp";

// ---- Fade-in ----
constexpr int kFadeInStart = 127;  // 43 frames of fading: 127, 124, ..., 1
constexpr int kFadeInStep = 3;
constexpr int kFadeInOpacityScale = 2;

RoomExit rightExit, leftExit, topExit, bottomExit;
int leftScrollLimit = kRoomLeftEdge;
int rightScrollLimit = kRoomLeftEdge;
ImageHandle farLayerImages[2] = {-1, -1};
ImageHandle middleLayerImage = -1;
ImageHandle panelImages[kPanelSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int farLayerDivisor, middleLayerDivisor, panelLayerDivisor;
int fadeInCounter;
bool roomResetRequest;

void SetRightExit(int cameraX, int targetRoom, uint8_t enabled, int screenX) {
  rightExit = {cameraX, targetRoom, enabled, screenX};
}
void SetLeftExit(int cameraX, int targetRoom, uint8_t enabled, int screenX) {
  leftExit = {cameraX, targetRoom, enabled, screenX};
}
void SetTopExit(int cameraX, int targetRoom, uint8_t enabled, int screenX) {
  topExit = {cameraX, targetRoom, enabled, screenX};
}
void SetBottomExit(int cameraX, int targetRoom, uint8_t enabled, int screenX) {
  bottomExit = {cameraX, targetRoom, enabled, screenX};
}

int AreaOfRoom(int room) {
  if (room < 1 || room > kRoomCount) return -1;
  return kRooms[room].area;
}

RoomContentHooks roomContentHooks;

void ResetRoomContent() {
  rightExit.enabled = leftExit.enabled = topExit.enabled = bottomExit.enabled = 0;
  if (roomContentHooks.clear) roomContentHooks.clear();
  gameState = Playing;
  roomResetRequest = true;  // the frame zeroes the player's speeds next frame
  SetBrightness(255, 255, 255);
}

std::string RoomSlotImage(int room, int slot) {
  if (room < 1 || room > kRoomCount || slot < 0 || slot >= kPanelSlots) return "";
  const RoomInfo& info = kRooms[room];
  if (slot < 2) return std::string("bmp\\") + info.farImages[slot] + ".bmp";
  if (slot >= kFirstPanelSlot && slot < kFirstPanelSlot + info.panelCount)
    return std::string("bmp\\") + info.panels[slot - kFirstPanelSlot] + ".bmp";
  return kBlackPanel;
}

static void SetExit(void (*set)(int, int, uint8_t, int), const RoomExitSpec& exit) {
  if (exit.targetRoom != 0) set(exit.cameraX, exit.targetRoom, 1, exit.screenX);
}

// The loader every room runs, with the room's row of the catalogue.
static void RunRoomLoader(int room) {
  const RoomInfo& info = kRooms[room];

  leftScrollLimit = kRoomLeftEdge;
  rightScrollLimit = info.rightScrollLimit;

  std::string terrain = "data\\" + std::to_string(room) + ".col";
  ReadCollisionMap(ResolveAssetPath(terrain.c_str()).c_str());

  farLayerDivisor = kFarLayerDivisor;
  middleLayerDivisor = kMiddleLayerDivisor;
  panelLayerDivisor = kPanelLayerDivisor;
  fadeInCounter = kFadeInStart;

  if (roomContentHooks.place) roomContentHooks.place(room);

  SetExit(SetRightExit, info.right);
  SetExit(SetLeftExit, info.left);
  SetExit(SetTopExit, info.top);
  SetExit(SetBottomExit, info.bottom);
}

// Releases a background picture. The handle is forgotten too, so a slot that
// no room fills (panel slot 1, the middle layer) never draws a picture that
// later took over the released handle's number.
static void ReleaseBackground(ImageHandle* handle) {
  FreeImage(*handle, 0);
  *handle = -1;
}

void LoadRoomPictures(int room) {
  ReleaseBackground(&farLayerImages[0]);
  ReleaseBackground(&farLayerImages[1]);
  ReleaseBackground(&middleLayerImage);
  for (ImageHandle& handle : panelImages) ReleaseBackground(&handle);
  if (room < 1 || room > kRoomCount) return;
  for (int k = 0; k < kPanelSlots; ++k) {
    std::string file = RoomSlotImage(room, k);
    if (k < 2) {
      farLayerImages[k] = LoadImageFile(file.c_str());  // panel slot 1 stays empty
    } else {
      panelImages[k] = LoadImageFile(file.c_str());  // a separate load for each black slot
    }
  }
}

void LoadRoom(int room) {
  ResetRoomContent();
  currentRoom = static_cast<uint8_t>(room);
  cameraX = static_cast<float>(entryCameraX);
  SelectRoomMusic();
  LoadRoomPictures(room);
  if (room >= 1 && room <= kRoomCount) RunRoomLoader(room);
}

void DrawRoomFadeIn() {
  if (fadeInCounter <= 0) return;
  SetBlendMode(BlendAlpha, kFadeInOpacityScale * fadeInCounter);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 16), 1);
  SetBlendMode(BlendOpaque, 0);
}

void AdvanceRoomFadeIn() {
  if (fadeInCounter > 0) fadeInCounter -= kFadeInStep;
}
