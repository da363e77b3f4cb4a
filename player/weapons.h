// The weapon in hand, as one number: weaponId = 10 * slot + level. The
// decade names the weapon, the unit its level (0-2).
#pragma once

enum WeaponClass { NoWeapon, Slash, Wave, Spread, Laser, Bomb };

constexpr int WeaponIdOf(int slot, int level) { return 10 * slot + level; }
constexpr int WeaponLevelOf(int weaponId) { return weaponId % 10; }
// Slash 0-9, Wave 10-19, Spread 20-29, Laser 30-39, Bomb 40-49.
constexpr WeaponClass WeaponClassOf(int weaponId) {
  if (weaponId < 0 || weaponId > 49) return NoWeapon;
  constexpr WeaponClass kByDecade[5] = {Slash, Wave, Spread, Laser, Bomb};
  return kByDecade[weaponId / 10];
}
