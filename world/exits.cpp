// Room exits: once per frame, after the enemies are drawn, the four edges are
// tested in a fixed order; the first that fires loads the next room.
#include "world/exits.h"

#include "core/input.h"
#include "core/session.h"
#include "world/area.h"
#include "world/room.h"
#include "world/room_catalogue.h"

// ---- Where an exit fires and where the player arrives ----
constexpr float kLeftEdge = 0.0f;
constexpr float kRightEdge = kScreenWidth;
constexpr float kTopEdge = 0.0f;
constexpr float kBottomEdge = kScreenHeight;

// ---- Boss rooms stay shut until their reward is taken ----
// While shut, the boss room's side edges hold the whole body on screen.
constexpr float kShutLeftEdge = 10.0f;
constexpr float kShutRightEdge = 630.0f;

// The only exits that lead into another area.
struct AreaEntry {
  ExitSide side;
  int targetRoom;
  int area;
};
constexpr AreaEntry kAreaEntries[] = {
    {SideLeft, 50, 5},  {SideLeft, 25, 0}, {SideRight, 6, 0},
    {SideRight, 26, 1}, {SideTop, 47, 1},  {SideBottom, 48, 5}};

static bool IsBossRoom() { return currentRoom == kBossRoomA || currentRoom == kBossRoomB; }

static bool SideExitsOpen() {
  if (currentRoom == kBossRoomA) return progressFlags[kBoss1RewardFlag] == 1;
  if (currentRoom == kBossRoomB) return progressFlags[kBkallfRewardFlag] == 1;
  return true;
}

// An exit into a room the catalogue does not have would leave the player on
// the old terrain with no pictures and no way out, so it never fires.
static bool Leads(const RoomExit& exit) {
  return exit.enabled == 1 && exit.targetRoom >= 1 && exit.targetRoom <= kRoomCount;
}

static ExitTaken TakeExit(ExitSide side, const RoomExit& exit, int y, int screenX) {
  entryCameraX = exit.cameraX;
  entryY = y;
  entryScreenX = screenX;
  padPressed = 0;
  ExitTaken taken = ExitTaken::SameArea;
  if (!IsBossRoom()) {
    for (const AreaEntry& entry : kAreaEntries) {
      if (entry.side != side || entry.targetRoom != exit.targetRoom) continue;
      currentArea = entry.area;
      LoadAreaSet(entry.area);
      checkpointCameraX = entryCameraX;
      checkpointY = entryY;
      checkpointScreenX = entryScreenX;
      checkpointRoom = static_cast<uint8_t>(exit.targetRoom);
      taken = ExitTaken::NewArea;
      break;
    }
  }
  if (continueFromThisRoom) {  // assist: every room entry is a checkpoint
    checkpointCameraX = entryCameraX;
    checkpointY = entryY;
    checkpointScreenX = entryScreenX;
    checkpointRoom = static_cast<uint8_t>(exit.targetRoom);
  }
  LoadRoom(exit.targetRoom);
  return taken;
}

ExitEdges LoadedRoomEdges() {
  return {{Leads(leftExit), Leads(rightExit), Leads(topExit), Leads(bottomExit)}, SideExitsOpen()};
}

ExitSide FiredExitSide(const ExitEdges& edges, float screenX, float y, bool dying) {
  if (edges.leads[SideLeft] && screenX <= kLeftEdge && edges.sideExitsOpen) return SideLeft;
  if (edges.leads[SideRight] && screenX >= kRightEdge && edges.sideExitsOpen) return SideRight;
  if (edges.leads[SideTop] && y <= kTopEdge) return SideTop;
  if (edges.leads[SideBottom] && !dying && y >= kBottomEdge) return SideBottom;
  return SideNone;
}

ExitSide FiredExitSide(float screenX, float y, bool dying) {
  return FiredExitSide(LoadedRoomEdges(), screenX, y, dying);
}

ExitTaken CheckRoomExits(float* screenX, float y, bool dying) {
  // A shut boss room has no way out at the sides: its edges are walls, so the
  // player cannot walk out of the world before the boss falls.
  if (IsBossRoom() && !SideExitsOpen()) {
    if (*screenX < kShutLeftEdge) *screenX = kShutLeftEdge;
    if (*screenX > kShutRightEdge) *screenX = kShutRightEdge;
  }
  const int wholeY = static_cast<int>(y);
  const int wholeScreenX = static_cast<int>(*screenX);
  switch (FiredExitSide(*screenX, y, dying)) {
    case SideLeft:
      return TakeExit(SideLeft, leftExit, wholeY, leftExit.screenX);
    case SideRight:
      return TakeExit(SideRight, rightExit, wholeY, rightExit.screenX);
    case SideTop:
      return TakeExit(SideTop, topExit, kArriveFromBelowY,
                      topExit.screenX < 0 ? wholeScreenX : topExit.screenX);
    case SideBottom:
      return TakeExit(SideBottom, bottomExit, kArriveFromAboveY,
                      bottomExit.screenX < 0 ? wholeScreenX : bottomExit.screenX);
    case SideNone:
      break;
  }
  return ExitTaken::None;
}
