// levelcheck: proves the level content sound with the game's own code. Shared
// declarations of the checker's parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/pickups.h"
#include "player/player.h"
#include "platform/platform.h"
#include "world/collision.h"
#include "world/exits.h"
#include "world/placements.h"
#include "world/room_catalogue.h"

// Everything the checker found wrong; a non-empty list fails the run.
extern std::vector<std::string> problems;
void Problem(const std::string& text);
void Note(const std::string& text);

// ---- Rooms ----
void SetDataDir(const std::string& dir);
std::string DataDir();                 // folder of the terrain files "N.col"
void EnterRoomTerrain(int room);       // reads the room's terrain into the game's grid
bool SolidAt(float worldX, float worldY);
int CellAtWorld(float worldX, float worldY);
constexpr int kPanelColumns = kScreenWidth / kCellSize;  // a panel is one screen of terrain
constexpr int kPanelRows = kGridRows;
// The placement lists checked: the game's compiled ones, unless the checker's
// own tests hand it another table (start[r] as kRoomPlacementStart).
void UsePlacements(const Placement* table, const int* start);
const Placement* RoomPlacementsBegin(int room);
const Placement* RoomPlacementsEnd(int room);
int PlacementIndex(const Placement* p);  // 0 .. PlacementCount() - 1
int PlacementCount();

// Where a placement comes to rest (walkers and pickups fall to the ground;
// flyers and signs stay put). ok is false when it never lands.
struct RestingPlace {
  float x, y;
  bool ok;
};
RestingPlace RestPlacement(const Placement& p);
void BodySize(const Placement& p, float* w, float* h);  // terrain box of an enemy

// ---- What the game makes of pickups ----
std::string PickupName(int kind);
bool IsUniqueItem(int kind);  // each once in a game: weapon items, life-ups and wings
// Every pickup the rolls (0-99) of drop table `table` can leave, no unique item
// collected yet; none for a table the game does not have.
std::vector<Pickup> DropsOf(int table);
// The player's progress and purse, as pickups change them.
struct Progress {
  int life, maxLife, coins, lives, wingLevel;
  int weaponLevels[kWeaponSlots];
  bool operator==(const Progress&) const = default;
};
Progress CurrentProgress();
// Lays each pickup on the player in turn and lets the game collect it.
void TakePickups(const std::vector<Pickup>& list);
Pickup PickupOf(const Placement& p);

// ---- Static checks: the panels, each placement, pools, bosses, unique items ----
void CheckPanels(const std::string& contentDir);
void CheckPlacements();

// ---- Reachability ----
constexpr int kMaxWing = kTopWingLevel;
constexpr int kNeverReached = 9;  // a wing level above every real one

struct Snapshot {
  PlayerState p;
  float camera;
  int room;
};

struct ReachReport {
  // per room and side: the lowest wing level at which the exit is taken (kNeverReached)
  int exitMinWing[kRoomCount + 1][kExitSides];
  // per room placement index: the lowest wing level at which the player touches the pickup (kNeverReached)
  std::vector<int> pickupMinWing;
  std::vector<Snapshot> nodes[kMaxWing + 1];  // standing places found, for the maps
};
extern ReachReport reach;

void CheckReachability();
void WriteRoomMap(int room, const std::string& path);
