// The weapon catalogue: what each weapon does at every level.
#include "player/weapons.h"

#include "core/assets.h"

// ---- Damage per level, before the difficulty's scaling ----
constexpr int kBladeDamage = 10;  // the sword's slashes and the spread's pellets
// Indexed by level, like the two tables below; each entry is copied into the matching row of
// kWeaponLevels.
constexpr int kWaveDamage[3] = {10, 13, 17};
constexpr int kLaserDamage[3] = {15, 19, 23};
constexpr int kBombDamage[3] = {10, 12, 14};

// ---- Frames between the hits of a shot that stays inside an enemy ----
constexpr int kWaveRepeat = 12;
constexpr int kLaserRepeat = 8;
constexpr int kBombRepeat = 12;

// ---- Pictures ----
ImageHandle buki[kWeaponLevelCount * kWeaponSlots], swordCells[60], lazer[kWeaponLevelCount],
    malltCells[30], bakuall[24];

// ---- Live shots ----
constexpr int kUnlimited = 120;  // the sword's and the spread's high cap

// The rows must stand in weapon slot order, because WeaponClassRowOf picks them by weaponId / 10,
// and row 0 also serves FillShotLimits as the fallback for ids past the last weapon. Each row
// stores the address of its sound handle, not its value, so SpawnPlayerShot reads whatever the
// handle holds at the moment of release.
const WeaponClassRow kWeaponClasses[kWeaponSlots] = {
    {.weapon = Slash, .name = "sword", .what = "throws slashes, up to three at the top level",
     .combo = true, .forwardOnly = false, .spread = false, .burstsOnHit = true,
     .repeatFrames = 0, .hitsAlikeAtEveryLevel = true, .otherIdsShotLimit = kUnlimited,
     .sound = &js1b, .soundTime = SoundTime::BeforeCap, .pictures = {}},
    {.weapon = Wave, .name = "wave", .what = "a slowing, fading wave that passes through enemies",
     .combo = false, .forwardOnly = true, .spread = false, .burstsOnHit = false,
     .repeatFrames = kWaveRepeat, .hitsAlikeAtEveryLevel = false, .otherIdsShotLimit = 0,
     .sound = &js2a, .soundTime = SoundTime::AfterCap,
     .pictures = {{"bmap\\swordall1.bmp", 5, 4, 64, 64, swordCells},
                  {"bmap\\swordall2.bmp", 5, 4, 64, 64, swordCells + 20},
                  {"bmap\\swordall3.bmp", 5, 4, 64, 64, swordCells + 40}}},
    {.weapon = Spread, .name = "spread", .what = "a fan of small pellets, forward only",
     .combo = false, .forwardOnly = true, .spread = true, .burstsOnHit = true,
     .repeatFrames = 0, .hitsAlikeAtEveryLevel = true, .otherIdsShotLimit = 0,
     .sound = &js5b, .soundTime = SoundTime::AfterCap, .pictures = {}},
    {.weapon = Laser, .name = "laser", .what = "a fast beam that passes through enemies",
     .combo = true, .forwardOnly = false, .spread = false, .burstsOnHit = false,
     .repeatFrames = kLaserRepeat, .hitsAlikeAtEveryLevel = false, .otherIdsShotLimit = 2,
     .sound = &js3b, .soundTime = SoundTime::BeforeCap,
     .pictures = {{"bmap\\lazer.bmp", 1, kWeaponLevelCount, 64, 32, lazer}}},
    {.weapon = Bomb, .name = "bomb", .what = "speeds up and explodes on the first enemy it meets",
     .combo = true, .forwardOnly = false, .spread = false, .burstsOnHit = false,
     .repeatFrames = kBombRepeat, .hitsAlikeAtEveryLevel = false, .otherIdsShotLimit = 2,
     .sound = &js4b, .soundTime = SoundTime::BeforeCap,
     .pictures = {{"bmap\\mallt1.bmp", 5, 2, 64, 64, malltCells},
                  {"bmap\\mallt2.bmp", 5, 2, 64, 64, malltCells + 10},
                  {"bmap\\mallt3.bmp", 5, 2, 64, 64, malltCells + 20},
                  {"bmap\\bakuall.bmp", 12, 2, 64, 64, bakuall}}},
};

// The first number is the weapon id, 10 * slot + level, and the fourth is how many shots one
// release makes. SpawnPlayerShot reads that many speeds, so the list of speeds must be as long: a
// missing one would be 0. Angle offsets are in degrees, positive downwards, and only the spread's
// rows need them. Its level 1 fan is uneven: 0, 12, -12 and -24 put two pellets above the middle
// and one below.
static const WeaponLevelRow kWeaponLevels[] = {
    {0, kUnlimited, kUnlimited, 1, {3.0f}, {}, kBladeDamage, 12, 8},
    {1, kUnlimited, kUnlimited, 2, {3.0f, 3.4f}, {}, kBladeDamage, 12, 8},
    {2, kUnlimited, kUnlimited, 3, {3.0f, 3.3f, 3.6f}, {}, kBladeDamage, 12, 8},
    {10, 2, 2, 1, {2.0f}, {}, kWaveDamage[0], 57, 21},
    {11, 3, 3, 1, {2.2f}, {}, kWaveDamage[1], 57, 21},
    {12, 4, 4, 1, {2.4f}, {}, kWaveDamage[2], 57, 21},
    {20, 6, kUnlimited, 3, {3.0f, 3.0f, 3.0f}, {0, 16, -16}, kBladeDamage, 12, 8},
    {21, 8, kUnlimited, 4, {3.0f, 3.0f, 3.0f, 3.0f}, {0, 12, -12, -24}, kBladeDamage, 12, 8},
    {22, 10, kUnlimited, 5, {3.0f, 3.0f, 3.0f, 3.0f, 3.0f}, {0, 10, -10, 20, -20}, kBladeDamage,
     12, 8},
    {30, 2, 2, 1, {3.9f}, {}, kLaserDamage[0], 48, 6},
    {31, 2, 2, 1, {3.9f}, {}, kLaserDamage[1], 48, 6},
    {32, 2, 2, 1, {3.9f}, {}, kLaserDamage[2], 48, 6},
    {40, 2, 2, 1, {1.0f}, {}, kBombDamage[0], 40, 20},
    {41, 2, 2, 1, {1.2f}, {}, kBombDamage[1], 40, 20},
    {42, 2, 2, 1, {1.4f}, {}, kBombDamage[2], 40, 20},
};

// Fills the handle arrays that the drawing reads, so it has to run before the first shot is drawn.
void LoadWeaponPictures() {
  // One row of icons per slot, one icon per level.
  LoadImageStrip("bmap\\buki.bmp", kWeaponLevelCount * kWeaponSlots, kWeaponLevelCount,
                 kWeaponSlots, 64, 32, buki);
  for (const WeaponClassRow& weapon : kWeaponClasses) {
    for (const PictureStrip& strip : weapon.pictures) {
      // A weapon with fewer strips than the row has room for leaves the rest empty, with a null
      // file; the sword and the spread have none at all.
      if (strip.file == nullptr) continue;
      // The strip writes across * down handles from its cells pointer on, so the target needs that
      // much room. Each wave strip gives 5 * 4 = 20, which is why the three start at 0, 20 and 40
      // of the 60 swordCells.
      LoadImageStrip(strip.file, strip.across * strip.down, strip.across, strip.down,
                     strip.cellWidth, strip.cellHeight, strip.cells);
    }
  }
}

// Null for an id that belongs to no weapon, so callers test the result before using it. The row is
// part of a constant table and nobody frees it.
const WeaponClassRow* WeaponClassRowOf(int weaponId) {
  const WeaponClass weapon = WeaponClassOf(weaponId);
  // The division drops the level: 32 / 10 = 3, the laser's row.
  return weapon == NoWeapon ? nullptr : &kWeaponClasses[weaponId / 10];
}

// Searches by id, so the order of the level rows does not matter, but each id should appear once,
// as the first match wins.
const WeaponLevelRow* WeaponLevelRowOf(int weaponId) {
  for (const WeaponLevelRow& row : kWeaponLevels) {
    if (row.weaponId == weaponId) return &row;
  }
  // An id without a row, such as 13, ends here, and SpawnPlayerShot then returns before any sound
  // or shot.
  return nullptr;
}
