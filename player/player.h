// The player: one record of movement, attack and progress fields.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "player/weapons.h"

// PlayerState.dyingState
enum DyingState : uint8_t { PlayerAlive = 0, PlayerDying = 1, PlayerKnockedDown = 2 };

struct PlayerState {
  float screenX;              // centre x on screen; world x = cameraX + screenX
  float y;                    // centre y (screen and world)
  float drawY;                // whole part of y, refreshed just before drawing
  float vx;                   // horizontal speed, + = right
  float vy;                   // vertical speed, + = down
  float walkSpeed;            // 1.2, or 0.72 in water below y 288
  float airAccel;             // air-control accumulator, -2 .. 2
  uint8_t airborne;           // 1 while in the air
  uint8_t hitWall;            // a wall stopped the horizontal step this frame
  uint8_t crouching;          // DOWN held on the ground
  uint8_t facingLeft;         // 0 right, 1 left
  uint8_t jumpCutEarly;       // jump released early in the rise
  uint8_t jumpCutLate;        // jump released late in the rise
  uint8_t glideState;         // 0 none, 1 / 2 gliding below / above the threshold
  int dropThroughTimer;       // frames DOWN and jump held together
  uint8_t playerMovesOnScreen;  // 1 while the camera is held at a room end
  uint8_t attacking;          // 1 while an attack runs
  int8_t attackState;         // running attack state; below 17 = ground
  int8_t attackKind;          // kind requested at the start, 1 after a follow-up request
  uint8_t attackChained;      // the attack button was pressed again during the attack
  float attackTimer;          // frames in the current attack state
  int weaponSlot;             // selected weapon slot 0-4
  int weaponLevels[kWeaponSlots];  // level 0-2 per slot, -1 = not owned
  int weaponId;               // 10 * weaponSlot + level, recomputed every frame
  int wingLevel;              // 0-2
  int maxLife;                // starts 20; life-ups add 4
  int life;                   // 0 or less starts dying
  int lives;                  // extra lives
  int coins;                  // 0-99
  uint8_t dyingState;         // DyingState
  int hurtTimer;              // <100 normal, 100-400 invulnerable; counts the death fall
};

extern PlayerState player;

// The player's body in the terrain: centred on (screenX, y).
constexpr float kPlayerBodyWidth = 20.0f;
constexpr float kPlayerBodyHeight = 56.0f;

// The player's control for one frame of play (alive and playing only):
// walking, jumping, gliding, gravity, weapon change, the terrain move and the
// attack input.
void UpdatePlayer();
// The player's pose clocks of every frame, in every state: the animation
// and attacks, the knock-down and invulnerable counts, the death fall; it
// also chooses the cells DrawPlayer shows.
void AdvancePlayerPose();
// Draws the cells the last AdvancePlayerPose chose.
void DrawPlayer();

// One cell of the player's pose this frame (a follow-up attack may step two
// attack states, and show two cells, in one frame).
struct PoseCell {
  ImageHandle image;
  int x, y;
  bool mirrored;
};
constexpr int kMaxPoseCells = 8;
extern PoseCell poseCells[kMaxPoseCells];
extern int poseCellCount;
void AddPoseCell(ImageHandle image, float x, float y, bool mirrored);

// hurtTimer from here on: knocked down and recovered, the player cannot be
// hurt until the timer runs out.
constexpr int kInvulnerableFrom = 100;
constexpr int kInvulnerableEnd = 400;  // ... and when it reaches this, the player can be hurt again

// ---- A fresh program's and a new game's progress ----
constexpr int kStartLife = 20;    // life and its maximum; life-ups add 4
constexpr int kTopWingLevel = 2;  // wing levels 0-2

// The sword alone at level 0, no wings, the starting life, no unique item
// collected.
void ResetPlayerProgress();
