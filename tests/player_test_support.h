// Shared set-up for the player tests: a fresh player standing on a flat
// floor in a wide room, and helpers that play frames of input.
#pragma once

#include <cstring>

#include "app/play_frame.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session.h"
#include "player/attack.h"
#include "player/player.h"
#include "player/shots.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/room.h"

namespace player_test {

constexpr PadBits kAttack = ButtonBit(1);
constexpr PadBits kJump = ButtonBit(2);
constexpr PadBits kWeaponChange = ButtonBit(3);
constexpr int kFloorRow = 12;           // solid row 12 spans y 384-415
constexpr float kStandingY = 355.0f;    // a 56-high body with its feet on y 383

// A solid floor along row 12 of a 12800-wide room; everything else empty.
inline void BuildFlatFloor() {
  std::memset(collisionGrid, 0, sizeof collisionGrid);
  for (int c = 0; c < kGridColumns; ++c) collisionGrid[kFloorRow * kGridColumns + c] = CellSolid;
}

inline void ResetPlayerWorld() {
  BuildFlatFloor();
  player = PlayerState{};
  player.screenX = 320;
  player.y = kStandingY;
  player.walkSpeed = 1.2f;
  player.weaponLevels[0] = 0;
  for (int slot = 1; slot < kWeaponSlots; ++slot) player.weaponLevels[slot] = -1;
  player.maxLife = player.life = 20;
  player.lives = 3;
  leftScrollLimit = 1920;
  rightScrollLimit = 1920 + 640 * 5;
  cameraX = 2560;
  currentRoom = 2;
  gameState = Playing;
  frameCounter = 256;
  attackMask = kAttack;
  jumpMask = kJump;
  weaponChangeMask = kWeaponChange;
  padHeld = padPressed = 0;
  FillShotLimits();
  FreeAllPlayerShots();
  shotInsertIndex = 0;
  rngState = 1;
}

// Input as the game reads it: newly pressed bits are those not held before.
inline void SetInput(PadBits held) {
  padPressed = held & ~padHeld;
  padHeld = held;
}

// One frame of the game with this input held, without drawing.
inline void PlayFrame(PadBits held) {
  SetInput(held);
  PlayFrameSteps(FrameDrawing::Off);
}

}  // namespace player_test
