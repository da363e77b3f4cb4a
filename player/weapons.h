// The weapons: the number of the weapon in hand, and the catalogue of every
// weapon's facts at each level (weapons.cpp). weaponId = 10 * slot + level:
// the decade names the weapon, the unit its level.
//
// A new weapon: its class here, its pictures' handles here and its class row
// (with the picture files it loads) and three level rows in weapons.cpp, and
// its shot's movement and drawing in shots.cpp where they differ from the
// others'. The save file, the inventory, the HUD and the pickups follow
// kWeaponSlots.
#pragma once

#include "platform/platform.h"

// Slot order: the order of the weapon change, the inventory and the save file.
enum WeaponClass { NoWeapon, Slash, Wave, Spread, Laser, Bomb };

constexpr int kWeaponSlots = 5;      // one per class; the save file holds a level for each
constexpr int kTopWeaponLevel = 2;   // levels 0-2; -1 = not owned
constexpr int kWeaponIdCount = 60;   // ids 0-59: the shot limit table's reach
constexpr int kWeaponLevelCount = kTopWeaponLevel + 1;

constexpr int WeaponIdOf(int slot, int level) { return 10 * slot + level; }
constexpr int WeaponLevelOf(int weaponId) { return weaponId % 10; }
constexpr int WeaponIconOf(int slot, int level) { return kWeaponLevelCount * slot + level; }
// Slash 0-9, Wave 10-19, Spread 20-29, Laser 30-39, Bomb 40-49.
constexpr WeaponClass WeaponClassOf(int weaponId) {
  if (weaponId < 0 || weaponId >= 10 * kWeaponSlots) return NoWeapon;
  constexpr WeaponClass kBySlot[kWeaponSlots] = {Slash, Wave, Spread, Laser, Bomb};
  return kBySlot[weaponId / 10];
}

// The weapons' own pictures, loaded by LoadWeaponPictures with the common
// pictures (the slash and the spread's pellets are jda cells, shared with the
// enemies' blades, in core/assets.h).
extern ImageHandle buki[kWeaponLevelCount * kWeaponSlots];  // icons: WeaponIconOf(slot, level)
extern ImageHandle swordCells[60];  // wave by level; 20-39 also the menu cursor
extern ImageHandle lazer[kWeaponLevelCount];  // laser by level
extern ImageHandle malltCells[30];  // bomb by level
extern ImageHandle bakuall[24];     // bomb explosion

// One picture file cut into across x down cells, read into a handle array.
struct PictureStrip {
  const char* file;  // null: no strip
  int across, down, cellWidth, cellHeight;
  ImageHandle* cells;
};
constexpr int kStripsPerWeapon = 4;  // the most one weapon loads: the bomb's three and its blast

// When a release plays its sound: before the live-shot cap is tested (always)
// or only when shots come out.
enum class SoundTime { BeforeCap, AfterCap };

// What one weapon class does alike at all its levels.
struct WeaponClassRow {
  WeaponClass weapon;
  const char* name;      // the word the level tools use
  const char* what;      // in plain words
  bool combo;            // its attacks chain into follow-ups
  bool forwardOnly;      // only Forward and LowForward releases produce shots
  bool spread;           // angles come from the level's offsets, not the direction
  bool burstsOnHit;      // the shot bursts at its first touch; else it stays and hits again
  int repeatFrames;      // staying inside an enemy, it hits when frameCounter is a multiple
  bool hitsAlikeAtEveryLevel;  // the hit test reads level 0's damage and box at any level
  int otherIdsShotLimit;       // the shot limit of the ids of its decade past its levels
  SoundHandle* sound;
  SoundTime soundTime;
  PictureStrip pictures[kStripsPerWeapon];  // its shot's own pictures, in load order
};

// One level of a weapon: its release and its hit.
struct WeaponLevelRow {
  int weaponId;
  int shotLimit;          // an attack starts only below this many live shots
  int cap;                // live shots at which a release produces nothing
  int count;              // shots per release
  float speeds[5];
  float angleOffsets[5];  // spread weapons
  int damage;             // before the difficulty's scaling
  float hitWidth, hitHeight;  // the flying shot's hit box, centred on it
};

extern const WeaponClassRow kWeaponClasses[kWeaponSlots];  // slot order
// The icons, then every weapon's own pictures in slot order.
void LoadWeaponPictures();
// The class row of a weapon id, or null for no weapon.
const WeaponClassRow* WeaponClassRowOf(int weaponId);
// The level row of a weapon id, or null for an id with no weapon.
const WeaponLevelRow* WeaponLevelRowOf(int weaponId);
