// The weapons: the number of the weapon in hand, and the catalogue of every
// weapon's facts at each level (weapons.cpp). weaponId = 10 * slot + level:
// the decade names the weapon, the unit its level.
//
// A new weapon: its class here, its pictures' handles and its shot's hooks
// declared here, its class row (with its levels and the picture files it
// loads) in weapons.cpp, its hooks in shots.cpp. The save file, the
// inventory, the HUD and the pickups follow kWeaponSlots; weapons.cpp's
// static_asserts stop the build while a class has no row.
#pragma once

#include "platform/platform.h"

struct PlayerShot;

// Slot order: the order of the weapon change, the inventory and the save
// file. Class c is held in slot c - 1.
enum WeaponClass { NoWeapon, Slash, Wave, Spread, Laser, Bomb, kWeaponClassEnd };

constexpr int kWeaponSlots = kWeaponClassEnd - 1;  // the save file holds a level for each
constexpr int kTopWeaponLevel = 2;   // levels 0-2; -1 = not owned
constexpr int kWeaponIdCount = 60;   // ids 0-59: the shot limit table's reach
constexpr int kWeaponLevelCount = kTopWeaponLevel + 1;
static_assert(10 * kWeaponSlots <= kWeaponIdCount, "the shot limit table reaches every weapon's ids");

constexpr int WeaponIdOf(int slot, int level) { return 10 * slot + level; }
constexpr int WeaponLevelOf(int weaponId) { return weaponId % 10; }
constexpr int WeaponIconOf(int slot, int level) { return kWeaponLevelCount * slot + level; }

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

// One level of a weapon: its release and its hit. Its weapon id is
// WeaponIdOf(the weapon's slot, its place in the row's levels).
struct WeaponLevelRow {
  int shotLimit;          // an attack starts only below this many live shots
  int cap;                // live shots at which a release produces nothing
  int count;              // shots per release
  float speeds[5];
  float angleOffsets[5];  // spread weapons
  int damage;             // before the difficulty's scaling
  float hitWidth, hitHeight;  // the flying shot's hit box, centred on it
};

// A weapon: what its class does alike at all its levels, and each level.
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
  bool hurtsWraiths;     // touches the see-through rallf; else passes through it
  int otherIdsShotLimit;       // the shot limit of the ids of its decade past its levels
  SoundHandle* sound;
  SoundTime soundTime;
  PictureStrip pictures[kStripsPerWeapon];  // its shot's own pictures, in load order
  WeaponLevelRow levels[kWeaponLevelCount];
  // Its shot's own rules (shots.cpp), for the weapon in hand; null: none.
  void (*release)(PlayerShot& shot);             // what a new shot starts with
  void (*fly)(PlayerShot& shot, int level);      // one frame of flight; null: straight on
  void (*draw)(const PlayerShot& shot, int level);  // a flying shot
  void (*blast)(PlayerShot& shot);               // one frame of the explosion; null: never explodes
  void (*drawBlast)(const PlayerShot& shot);
};

extern const WeaponClassRow kWeaponClasses[kWeaponSlots];  // slot order
// The weapon of a weapon id: Slash 0-9, Wave 10-19, Spread 20-29, Laser
// 30-39, Bomb 40-49; NoWeapon past them.
WeaponClass WeaponClassOf(int weaponId);
// The icons, then every weapon's own pictures in slot order.
void LoadWeaponPictures();
// The class row of a weapon id, or null for no weapon.
const WeaponClassRow* WeaponClassRowOf(int weaponId);
// The level row of a weapon id, or null for an id with no weapon.
const WeaponLevelRow* WeaponLevelRowOf(int weaponId);

// ---- Each weapon's shot hooks (shots.cpp) ----
void ReleaseFadingShot(PlayerShot& shot);  // the wave and the spread: fade 0
void ReleaseBomb(PlayerShot& shot);
void FlyWave(PlayerShot& shot, int level);
void FlyBomb(PlayerShot& shot, int level);
void DrawSlash(const PlayerShot& shot, int level);
void DrawPellet(const PlayerShot& shot, int level);
void DrawWave(const PlayerShot& shot, int level);
void DrawLaser(const PlayerShot& shot, int level);
void DrawBomb(const PlayerShot& shot, int level);
void BlastBomb(PlayerShot& shot);
void DrawBombBlast(const PlayerShot& shot);
