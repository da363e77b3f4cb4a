// What each enemy kind does on one active frame, and the small rules the kinds
// share. UpdateEnemies calls one of these per active record, in pool order.
#pragma once

#include "enemies/enemy.h"
#include "world/collision.h"

// ---- Shared by every walker ----
constexpr float kEnemyGravity = 0.045f;  // added to fallSpeed per frame while airborne

// The enemy record a terrain move's mover code and slot belong to, or null
// for other bodies and bad slots.
EnemyRecord* MoverRecord(int8_t mover, int slot);
// The record turns round at each wall the move met; a spike block also
// pauses, and turns at floors and ceilings too.
void TurnAtContacts(int8_t mover, int slot, const MoveContacts& met);

// facing := 1 when the enemy is left of the player or level with it, else 0.
void FacePlayer(EnemyRecord& e);
// fallSpeed grows while airborne, without limit.
void ApplyEnemyGravity(EnemyRecord& e);
// A jump starts only while standing; returns whether it started.
bool StartEnemyJump(EnemyRecord& e, float jumpSpeed);
// Walks the body by step in its facing direction (negative step: backwards)
// and by fallSpeed downwards, through the terrain.
void WalkEnemy(EnemyRecord& e, float step, float width, float height, int8_t mover, int slot);

// ---- The bosses' modes (EnemyRecord.mode), one per 400 frames ----
enum Boss1Mode : uint8_t {
  Boss1Idle = 0,
  Boss1Guard = 1,       // stands and takes no damage
  Boss1HopWide = 2,     // hops and lobs stones in a wide spray
  Boss1HopNarrow = 3,   // the same in a narrow one
  Boss1Shoot = 4,       // stands and shoots at the player
  Boss1Boomerangs = 5,  // stands and throws boomerangs, high then low
  Boss1WalkLeft = 6,
  Boss1LeapLeft = 7,    // one long floating leap across
  Boss1WalkRight = 8,
  Boss1LeapRight = 9,
};
// The great flyer hovers in 0 to 3 and 12, and crosses the screen in 4 to 7
// (leftwards) and 8 to 11 (the same flights rightwards).
enum BkallfMode : uint8_t {
  BkallfHover = 0,
  BkallfFans = 1,        // three aimed fans
  BkallfStream = 2,      // a sweeping stream
  BkallfRings = 3,       // two rings turning opposite ways
  BkallfHighWave = 4,    // crossing on a high wave
  BkallfLowWave = 5,     // crossing on a low wave, shooting
  BkallfBombRun = 6,     // crossing straight, bombing
  BkallfSwoop = 7,       // crossing in a swoop
  BkallfRightward = 4,   // added to a crossing mode: the same flight to the right
  BkallfTripleFans = 12, // hovering, three moments of three fans
};

// ---- The common kinds ----
void UpdateYajiallt(EnemyRecord& e);
void UpdateHaritt(EnemyRecord& e, int slot);
void UpdateHallf(EnemyRecord& e, int slot);
void UpdateSallf(EnemyRecord& e, int slot);
void UpdateFallf(EnemyRecord& e, int slot);
void UpdateKallf(EnemyRecord& e, int slot);
void UpdateWallf(EnemyRecord& e, int slot);
void UpdateZallf(EnemyRecord& e, int slot);

// ---- The richer families and the bosses ----
void UpdateWiallf(EnemyRecord& e, int slot);
void UpdateRallf(EnemyRecord& e, int slot);
void UpdateBoss1(EnemyRecord& e, int slot);
void UpdateBkallf(EnemyRecord& e, int slot);
