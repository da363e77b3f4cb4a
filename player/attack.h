// The player's attack states and animation.
#pragma once

#include "platform/platform.h"

bool IsComboWeapon(int weaponId);
void AttackInput();
void UpdatePlayerAnimation(const ImageHandle* cells, float vx, int facingLeft, bool drawEnabled);
