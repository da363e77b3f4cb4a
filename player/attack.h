// The player's attack states and animation.
#pragma once

#include "platform/platform.h"

// The running attack (player.attackState); below 17 are ground attacks.
enum AttackState {
  GroundPlain = 0,
  GroundAltA = 1,
  GroundAltB = 2,
  GroundRising = 3,
  GroundUp = 4,
  CrouchAttack = 5,
  AirPlain = 17,
  AirRising = 20,
  AirUp = 21,
  AirDown = 22,
  AirFalling = 23,
};

// The attack in progress ends: no attack, no state, no follow-up.
void EndAttack();
// The sword, the laser and the bomb may use the aimed attacks.
bool IsComboWeapon(int weaponId);
// Last step of the player control: ends ground attacks in the air, starts
// attacks and registers follow-ups while the live-shot gate is open.
void AttackInput();
// Advances the running attack and chooses the player's pose cells from
// cells (for DrawPlayer); with shown false (a hidden blink frame) everything
// but the choice of cells happens.
void UpdatePlayerAnimation(const ImageHandle* cells, float vx, int facingLeft, bool shown);
// The rise-and-fall cell shown in the air for a vertical speed.
int RiseFallCell(float vy);
