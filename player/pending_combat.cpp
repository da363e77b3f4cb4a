// Placeholder bodies until combat and pickups land; their owner deletes this file.
#include "player/combat.h"
#include "player/pickups.h"

int ScaleDamageToEnemy(int damage) { return damage; }
void HitEnemiesWithShots() {}
void CheckEnemyContact() {}
void DamagePlayer(int) {}

Pickup pickups[64];
int pickupInsertIndex;
void SpawnPickup(uint8_t, uint8_t, uint8_t, float, float) {}
void FreeAllPickups() {}
void UpdatePickups() {}
void RunEnemyDeath(EnemyRecord&) {}
void RunEnemyDeaths() {}
void CollectPickups() {}
void DrawPickups() {}
