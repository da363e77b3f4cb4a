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
constexpr float kPickupHop = -2.7f;     // a placed pickup starts with this little hop
constexpr int kSettleFrames = 2000;     // a body still falling after this never lands
constexpr float kLowestRest = 470.0f;   // a body resting below this has fallen out
std::string dataDir;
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

const Placement* RoomPlacementsBegin(int room) { return kPlacements + kRoomPlacementStart[room]; }
const Placement* RoomPlacementsEnd(int room) { return kPlacements + kRoomPlacementStart[room + 1]; }

void BodySize(const Placement& p, float* w, float* h) {
  *w = *h = 0;
  if (p.type == PlacePickup) {
    switch (p.kind) {
      case Heart: *w = p.tag == 0 ? 10.5f : 16.1f; *h = p.tag == 0 ? 15.0f : 23.0f; break;
      case Coin: *w = 15.4f; *h = 22.0f; break;
      case WeaponItem: *w = 56.0f; *h = 28.0f; break;
      default: *w = 16.1f; *h = 23.0f; break;  // life-up, wing
    }
    return;
  }
  if (p.kind >= kEnemyKindCount) return;
  *w = BodyWidth(p.kind, p.large ? 1 : 0);
  *h = BodyHeight(p.kind, p.large ? 1 : 0);
}

static int8_t MoverOf(const Placement& p) {
  if (p.type == PlacePickup) return kMoverPickup;
  // Flyers, signs and spike blocks are not dropped to the ground.
  if (p.kind >= kEnemyKindCount || KindRow(p.kind).movement != EnemyMovement::Walks) return -1;
  return kMoverEnemy;
}

RestingPlace RestPlacement(const Placement& p) {
  const int8_t mover = MoverOf(p);
  if (mover < 0) return {p.x, p.y, true};
  float w, h;
  BodySize(p, &w, &h);
  float x = p.x, y = p.y;
  float fall = p.type == PlacePickup ? kPickupHop : 0.0f;
  uint8_t airborne = p.type == PlacePickup ? 1 : 0;
  // Walkers move with the first active slot of their pool; a fall never turns them.
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    if (airborne) fall += kGravity;
    MoveBody(&x, &y, &fall, 0.0f, fall, w, h, &airborne, mover, 0);
    if (!airborne && frame > 0) return {x, y, y < kLowestRest};
    if (y > 600) break;
  }
  return {x, y, false};
}
