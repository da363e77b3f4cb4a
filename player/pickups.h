// Drops and pickups: coins, hearts and unique items.
#pragma once

#include <cstdint>

enum PickupKind : uint8_t { Heart = 0, Coin = 1, WeaponItem = 2, LifeUp = 3, Wing = 4 };

struct Pickup {
  float x;            // world x of the centre
  float y;            // y of the centre
  float vx;           // unused
  float vy;           // fall speed, -2.7 at spawn
  float fallSpeed;    // unused
  uint8_t airborne;   // 1 while falling
  uint8_t active;     // 1 = present
  uint8_t grade;      // coin class 0-2, weapon slot 0-4
  uint8_t kind;       // PickupKind
  uint8_t tag;        // heart size, or progressFlags index of a unique item
};

extern Pickup pickups[64];
extern int pickupInsertIndex;

void SpawnPickup(uint8_t grade, uint8_t tag, uint8_t kind, float x, float y);
void FreeAllPickups();  // room change: every slot free, insert index 0
void UpdatePickups();
// One roll r (0-99) of drop table `table` at (x, y): at most one pickup.
void RollDropTable(int table, int r, float x, float y);
void CollectPickups();
// The player's body overlaps the pickup's collection box (where it is now).
bool PlayerTouchesPickup(const Pickup& p);
void DrawPickups();
