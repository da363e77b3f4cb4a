// The rooms as the game loads them: the terrain file through the game's own
// reader, the compiled placement lists, and where each placement comes to rest.
#include <cstdio>
#include <string>

#include "core/session.h"
#include "enemies/enemy.h"
#include "levelcheck.h"
#include "player/pickups.h"
#include "world/collision.h"
#include "world/room.h"
#include "world/room_catalogue.h"

namespace {
constexpr int kSettleFrames = 2000;     // a body still falling after this never lands
constexpr float kLowestRest = 470.0f;   // a body resting below this has fallen out
constexpr float kLostBelowY = 600.0f;   // a body this far down has left the room
std::string dataDir;
const Placement* placementTable = kPlacements;
const int* placementStart = kRoomPlacementStart;
}  // namespace

std::vector<std::string> problems;

void Problem(const std::string& text) {
  problems.push_back(text);
  std::printf("PROBLEM %s\n", text.c_str());
}

void Note(const std::string& text) { std::printf("  %s\n", text.c_str()); }

void SetDataDir(const std::string& dir) { dataDir = dir; }
std::string DataDir() { return dataDir; }

void EnterRoomTerrain(int room) {
  currentRoom = static_cast<uint8_t>(room);
  leftScrollLimit = kRoomLeftEdge;
  rightScrollLimit = kRooms[room].rightScrollLimit;
  const std::string path = dataDir + "/" + std::to_string(room) + ".col";
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
  } else {
    Problem("room " + std::to_string(room) + ": no terrain file " + path);
  }
  ReadCollisionMap(path.c_str());
}

int CellAtWorld(float worldX, float worldY) { return CellAt(worldX, worldY, kMoverPickup); }
bool SolidAt(float worldX, float worldY) { return CellAtWorld(worldX, worldY) == CellSolid; }

void UsePlacements(const Placement* table, const int* start) {
  placementTable = table;
  placementStart = start;
}
const Placement* RoomPlacementsBegin(int room) { return placementTable + placementStart[room]; }
const Placement* RoomPlacementsEnd(int room) { return placementTable + placementStart[room + 1]; }
int PlacementIndex(const Placement* p) { return static_cast<int>(p - placementTable); }
int PlacementCount() { return placementStart[kRoomCount + 1]; }

void BodySize(const Placement& p, float* w, float* h) {
  *w = *h = 0;
  if (p.type != PlaceEnemy || p.kind >= kEnemyKindCount) return;
  *w = BodyWidth(p.kind, p.large ? 1 : 0);
  *h = BodyHeight(p.kind, p.large ? 1 : 0);
}

// A pickup falls as the game's pickup update moves it, from the hop it is
// placed with.
static RestingPlace RestPickup(const Placement& p) {
  FreeAllPickups();
  SpawnPickup(p.grade, p.tag, p.kind, p.x, p.y);
  const Pickup& body = pickups[0];
  RestingPlace rest{p.x, p.y, false};
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    UpdatePickups();
    if (!body.airborne && frame > 0) {
      rest = {body.x, body.y, body.y < kLowestRest};
      break;
    }
    if (body.y > kLostBelowY) {
      rest = {body.x, body.y, false};
      break;
    }
  }
  FreeAllPickups();
  return rest;
}

RestingPlace RestPlacement(const Placement& p) {
  if (p.type == PlacePickup) return RestPickup(p);
  // Flyers, signs and spike blocks are not dropped to the ground.
  if (p.kind >= kEnemyKindCount || KindRow(p.kind).movement != EnemyMovement::Walks) return {p.x, p.y, true};
  float w, h;
  BodySize(p, &w, &h);
  float x = p.x, y = p.y;
  float fall = 0.0f;
  uint8_t airborne = 0;
  // Walkers move with the first active slot of their pool; a fall never turns them.
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    if (airborne) fall += kGravity;
    MoveBody(&x, &y, &fall, 0.0f, fall, w, h, &airborne, kMoverEnemy, 0);
    if (!airborne && frame > 0) return {x, y, y < kLowestRest};
    if (y > kLostBelowY) break;
  }
  return {x, y, false};
}
