// levelcheck: proves the level content sound with the game's own code. Shared
// declarations of the checker's parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/player.h"
#include "world/exits.h"
#include "world/placements.h"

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
const Placement* RoomPlacementsBegin(int room);
const Placement* RoomPlacementsEnd(int room);

// Where a placement comes to rest (walkers and pickups fall to the ground;
// flyers and signs stay put). ok is false when it never lands.
struct RestingPlace {
  float x, y;
  bool ok;
};
RestingPlace RestPlacement(const Placement& p);
void BodySize(const Placement& p, float* w, float* h);  // terrain box of an enemy or pickup

// ---- Static checks: counts, exits, arguments, unique items ----
void CheckPanels(const std::string& contentDir);
void CheckPlacements();

// ---- Reachability ----
constexpr int kMaxWing = 2;
constexpr int kNeverReached = 9;  // a wing level above every real one

struct Snapshot {
  PlayerState p;
  float camera;
  int room;
};

struct ReachReport {
  // per room and side: the lowest wing level at which the exit is taken (kNeverReached)
  int exitMinWing[52][kExitSides];
  // per room placement index: the lowest wing level at which the player touches the pickup (kNeverReached)
  std::vector<int> pickupMinWing;
  std::vector<Snapshot> nodes[kMaxWing + 1];  // standing places found, for the maps
};
extern ReachReport reach;

void CheckReachability();
void WriteRoomMap(int room, const std::string& path);
