// The player's shots and the weapon catalogue.
#pragma once

#include <cstdint>

#include "player/weapons.h"

enum ShotDirection { Forward = 0, UpForward = 1, Up = 2, LowForward = 3, DownForward = 4, Down = 5 };

// PlayerShot.active: a bomb explodes where it meets an enemy.
enum ShotState : int8_t { ShotFree = 0, ShotFlying = 1, ShotExploding = 2 };

struct PlayerShot {
  float x;            // centre x, world pixels
  float y;            // centre y
  float angle;        // degrees, 0 right, 90 down
  float speed;        // pixels per frame along angle
  float fade;         // Wave: 0 at release, +3 per frame
  int blastTimer;     // Bomb: frames of the explosion
  int damage;         // rewritten every frame by the hit test
  int8_t burst;       // hit-burst counter after a Slash or Spread hit
  int8_t active;      // ShotState
};

constexpr int kShotSlots = 128;

extern PlayerShot playerShots[kShotSlots];
extern int shotInsertIndex;
extern int shotLimitByWeapon[kWeaponIdCount];  // attack starts only below this many live shots

void FillShotLimits();      // once at start-up
int CountLiveShots();       // shots whose active byte is not 0
void FreeAllPlayerShots();  // frees them all; the insert index stays
// One release of the weapon in a ShotDirection: its sound, its cap, its shots.
void SpawnPlayerShot(int weaponId, int direction);
void UpdatePlayerShots();   // moves, ages and expires every shot
void AdvanceHitBursts();    // the hit bursts of slash and spread shots, after they are drawn
void DrawPlayerShots();     // draws every shot
