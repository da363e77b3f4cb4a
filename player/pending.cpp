// Placeholder bodies until the player and combat land; their owners delete
// the parts they replace.
#include "player/attack.h"
#include "player/combat.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"

PlayerState player;
void UpdatePlayer() {}
void DrawPlayer() {}

bool IsComboWeapon(int weaponId) { return weaponId <= 9 || (weaponId >= 30 && weaponId <= 49); }
void AttackInput() {}
void UpdatePlayerAnimation(const ImageHandle*, float, int, bool) {}

PlayerShot playerShots[128];
int shotInsertIndex;
int CountLiveShots() {
  int live = 0;
  for (const PlayerShot& shot : playerShots) live += shot.active != 0;
  return live;
}
void FreeAllPlayerShots() {
  for (PlayerShot& shot : playerShots) shot.active = 0;
}
void SpawnPlayerShot(int, int) {}
void UpdatePlayerShots() {}
void DrawPlayerShots() {}
