// The small rules the enemy kinds share: moving, turning, jumping, and the
// drawing of a cell. Each kind's own update and drawing are named in its row
// of the kinds table (kinds.h).
#pragma once

#include "enemies/enemy.h"
#include "platform/platform.h"
#include "world/collision.h"

// ---- Shared by every walker ----

// The record turns round at each wall the move met (two walls in one move
// turn it back again).
void TurnAtContacts(EnemyRecord& e, const MoveContacts& met);
// A spike block turns at floors and ceilings too, and rests after any bump.
void TurnSpikeBlock(EnemyRecord& e, const MoveContacts& met);

// facing := 1 when the enemy is left of the player or level with it, else 0.
void FacePlayer(EnemyRecord& e);
// fallSpeed grows while airborne, without limit.
void ApplyEnemyGravity(EnemyRecord& e);
// A jump starts only while standing; returns whether it started.
bool StartEnemyJump(EnemyRecord& e, float jumpSpeed);
// Walks the kind's terrain body by step in its facing direction (negative
// step: backwards) and by fallSpeed downwards, turning round at walls.
void WalkEnemy(EnemyRecord& e, float step, int kind);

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
  BkallfTripleFans = 12, // hovering, three moments of three fans
};
// Added to a crossing mode (4 to 7): the same flight to the right (8 to 11).
constexpr uint8_t kBkallfRightward = 4;

// ---- Drawing a cell ----
// The image of a cell of a block for a variant; -1 (draws nothing) for a cell
// or a variant the block does not have.
ImageHandle SheetCell(const SheetBlock& block, int variant, int cell);
// Draws a 64 or 128 pixel cell centred on the enemy.
void BlitCentred(const EnemyRecord& e, ImageHandle image, bool big, bool mirrored);
// The hit flash after the normal picture: the same cell again, added on top.
void DrawFlash(const EnemyRecord& e, ImageHandle image, bool big, bool mirrored);
void DrawWithFlash(const EnemyRecord& e, ImageHandle image, bool big, bool mirrored);
