/*
 * Empties a room and fills it from its slice of the placement table, through hooks the room loader
 * calls. Clearing must come before placing: it frees the pools and sets player.screenX, which
 * SpawnEnemy compares with to choose a facing. The entry values must therefore be set before a
 * room is loaded.
 */
#include "enemies/room_content.h"

#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "player/attack.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "world/area.h"
#include "world/placements.h"
#include "world/room.h"

void InstallRoomContent() {
  roomContentHooks = {ClearRoomBodies, PlaceRoomBodies};
  areaSheetsHook = LoadEnemySheets;
  // Must precede the first LoadEnemySheets, whose release pass would otherwise free handle 0, a
  // picture no sheet owns.
  ForgetEnemySheets();
}

void ClearRoomBodies() {
  FreeAllEnemyShots();
  FreeAllPlayerShots();
  ResetEnemyPools();  // every record free; every insert index 0 but the spike blocks'
  FreeAllPickups();
  EndAttack();
  player.airborne = 1;
  player.vy = 0;
  player.dyingState = PlayerAlive;
  player.hurtTimer = 0;
  player.y = static_cast<float>(entryY);
  player.screenX = static_cast<float>(entryScreenX);
}

bool IsPlacementSkipped(const Placement& p) {
  // A unique item already collected is not put back; hearts and coins always are.
  if (p.type != PlacePickup) return false;
  bool unique = p.kind == WeaponItem || p.kind == LifeUp || p.kind == Wing;
  // The range test comes first so that a tag of 64 or more never indexes the flags; such an item
  // is always placed.
  return unique && p.tag < 64 && progressFlags[p.tag] != 0;
}

void PlaceRoomBodies(int room) {
  // The next room's start ends this one, so the table needs an entry past the last room; equal
  // starts mean an empty room.
  for (int i = kRoomPlacementStart[room]; i < kRoomPlacementStart[room + 1]; ++i) {
    const Placement& p = kPlacements[i];
    if (IsPlacementSkipped(p)) continue;
    if (p.type == PlaceEnemy) {
      SpawnEnemy(p.kind, p.variant, p.large, p.mode, p.x, p.y, p.hp, p.dropTable);
    } else {
      SpawnPickup(p.grade, p.tag, p.kind, p.x, p.y);
    }
  }
}
