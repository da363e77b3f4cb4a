// The weapon catalogue: what each weapon does at every level.
#include "player/weapons.h"

#include "core/assets.h"

// ---- Damage per level, before the difficulty's scaling ----
constexpr int kBladeDamage = 10;  // the sword's slashes and the spread's pellets
// The index is the level, and the wave, laser and bomb rows clear hitsAlikeAtEveryLevel, so each
// level's own entry counts: id 11 is the wave at level 1, 13 before scaling.
constexpr int kWaveDamage[3] = {10, 13, 17};
constexpr int kLaserDamage[3] = {15, 19, 23};
constexpr int kBombDamage[3] = {10, 12, 14};

// ---- Frames between the hits of a shot that stays inside an enemy ----
constexpr int kWaveRepeat = 12;
// A period in frames of frameCounter: a laser that stays inside an enemy for 24 frames in a row
// meets three multiples of 8, so it hits three times.
constexpr int kLaserRepeat = 8;
// The bomb does not burst on a hit, so EveryClassHasItsRow demands a period above 0 from it too.
constexpr int kBombRepeat = 12;

// ---- Pictures ----
ImageHandle buki[kWeaponLevelCount * kWeaponSlots], swordCells[60], lazer[kWeaponLevelCount],
    malltCells[30], bakuall[24];

// ---- Live shots ----
constexpr int kUnlimited = 120;  // the sword's and the spread's high cap

// The position in the table is the slot, so the order must follow WeaponClass. Level rows are
// positional: shotLimit, cap, count, speeds, angleOffsets, damage, hit width and height; entries
// left out are zero. SpawnPlayerShot tests the cap once per release, not per shot: a level 0
// spread attack begun with 5 live shots passes its limit of 6 and its release makes 8. Even a
// five-pellet release at 119 live ends at 124, within the 128 slots. The header's extern
// declaration gives this constexpr table external linkage, so shots.cpp can use it.
constexpr WeaponClassRow kWeaponClasses[kWeaponSlots] = {
    {.weapon = Slash, .name = "sword", .what = "throws slashes, up to three at the top level",
     .combo = true, .forwardOnly = false, .spread = false, .burstsOnHit = true,
     .repeatFrames = 0, .hitsAlikeAtEveryLevel = true, .hurtsWraiths = true,
     .otherIdsShotLimit = kUnlimited, .sound = &js1b, .soundTime = SoundTime::BeforeCap,
     .pictures = {},
     .levels = {{kUnlimited, kUnlimited, 1, {3.0f}, {}, kBladeDamage, 12, 8},
                {kUnlimited, kUnlimited, 2, {3.0f, 3.4f}, {}, kBladeDamage, 12, 8},
                {kUnlimited, kUnlimited, 3, {3.0f, 3.3f, 3.6f}, {}, kBladeDamage, 12, 8}},
     .release = nullptr, .fly = nullptr, .draw = DrawSlash, .blast = nullptr, .drawBlast = nullptr},
    {.weapon = Wave, .name = "wave", .what = "a slowing, fading wave that passes through enemies",
     .combo = false, .forwardOnly = true, .spread = false, .burstsOnHit = false,
     .repeatFrames = kWaveRepeat, .hitsAlikeAtEveryLevel = false, .hurtsWraiths = false,
     .otherIdsShotLimit = 0, .sound = &js2a, .soundTime = SoundTime::AfterCap,
     .pictures = {{"bmap\\swordall1.bmp", 5, 4, 64, 64, swordCells},
                  {"bmap\\swordall2.bmp", 5, 4, 64, 64, swordCells + 20},
                  {"bmap\\swordall3.bmp", 5, 4, 64, 64, swordCells + 40}},
     .levels = {{2, 2, 1, {2.0f}, {}, kWaveDamage[0], 57, 21},
                {3, 3, 1, {2.2f}, {}, kWaveDamage[1], 57, 21},
                {4, 4, 1, {2.4f}, {}, kWaveDamage[2], 57, 21}},
     .release = ReleaseFadingShot, .fly = FlyWave, .draw = DrawWave, .blast = nullptr,
     .drawBlast = nullptr},
    {.weapon = Spread, .name = "spread", .what = "a fan of small pellets, forward only",
     .combo = false, .forwardOnly = true, .spread = true, .burstsOnHit = true,
     .repeatFrames = 0, .hitsAlikeAtEveryLevel = true, .hurtsWraiths = true,
     .otherIdsShotLimit = 0, .sound = &js5b, .soundTime = SoundTime::AfterCap, .pictures = {},
     .levels = {{6, kUnlimited, 3, {3.0f, 3.0f, 3.0f}, {0, 16, -16}, kBladeDamage, 12, 8},
                {8, kUnlimited, 4, {3.0f, 3.0f, 3.0f, 3.0f}, {0, 12, -12, -24}, kBladeDamage, 12, 8},
                {10, kUnlimited, 5, {3.0f, 3.0f, 3.0f, 3.0f, 3.0f}, {0, 10, -10, 20, -20},
                 kBladeDamage, 12, 8}},
     .release = ReleaseFadingShot, .fly = nullptr, .draw = DrawPellet, .blast = nullptr,
     .drawBlast = nullptr},
    {.weapon = Laser, .name = "laser", .what = "a fast beam that passes through enemies",
     .combo = true, .forwardOnly = false, .spread = false, .burstsOnHit = false,
     .repeatFrames = kLaserRepeat, .hitsAlikeAtEveryLevel = false, .hurtsWraiths = false,
     .otherIdsShotLimit = 2, .sound = &js3b, .soundTime = SoundTime::BeforeCap,
     .pictures = {{"bmap\\lazer.bmp", 1, kWeaponLevelCount, 64, 32, lazer}},
     .levels = {{2, 2, 1, {3.9f}, {}, kLaserDamage[0], 48, 6},
                {2, 2, 1, {3.9f}, {}, kLaserDamage[1], 48, 6},
                {2, 2, 1, {3.9f}, {}, kLaserDamage[2], 48, 6}},
     .release = nullptr, .fly = nullptr, .draw = DrawLaser, .blast = nullptr, .drawBlast = nullptr},
    {.weapon = Bomb, .name = "bomb", .what = "speeds up and explodes on the first enemy it meets",
     .combo = true, .forwardOnly = false, .spread = false, .burstsOnHit = false,
     .repeatFrames = kBombRepeat, .hitsAlikeAtEveryLevel = false, .hurtsWraiths = false,
     .otherIdsShotLimit = 2, .sound = &js4b, .soundTime = SoundTime::BeforeCap,
     .pictures = {{"bmap\\mallt1.bmp", 5, 2, 64, 64, malltCells},
                  {"bmap\\mallt2.bmp", 5, 2, 64, 64, malltCells + 10},
                  {"bmap\\mallt3.bmp", 5, 2, 64, 64, malltCells + 20},
                  {"bmap\\bakuall.bmp", 12, 2, 64, 64, bakuall}},
     .levels = {{2, 2, 1, {1.0f}, {}, kBombDamage[0], 40, 20},
                {2, 2, 1, {1.2f}, {}, kBombDamage[1], 40, 20},
                {2, 2, 1, {1.4f}, {}, kBombDamage[2], 40, 20}},
     .release = ReleaseBomb, .fly = FlyBomb, .draw = DrawBomb, .blast = BlastBomb,
     .drawBlast = DrawBombBlast},
};

// Slot s holds class s + 1, with a shot of at least one per release at each
// level, drawn; an exploding weapon draws its blast.
static constexpr bool EveryClassHasItsRow() {
  for (int slot = 0; slot < kWeaponSlots; ++slot) {
    const WeaponClassRow& row = kWeaponClasses[slot];
    // A class without a row leaves a zeroed one, whose weapon is NoWeapon (0), so the first test
    // catches it. The blast hooks must come as a pair: blast is what ages and frees an exploding
    // shot, drawBlast what shows it.
    if (row.weapon != slot + 1 || row.name == nullptr || row.sound == nullptr ||
        row.draw == nullptr || (row.blast == nullptr) != (row.drawBlast == nullptr) ||
        (!row.burstsOnHit && row.repeatFrames <= 0))
      return false;
    // SpawnPlayerShot reads speeds and angleOffsets up to count, and both arrays hold five. A cap
    // of 0 would stop every release, since even no live shots reach it.
    for (const WeaponLevelRow& level : row.levels)
      if (level.count < 1 || level.count > 5 || level.cap < 1) return false;
  }
  return true;
}
// Evaluated while compiling, which is why the table and the function are both constexpr.
static_assert(EveryClassHasItsRow(),
              "kWeaponClasses: slot s must hold class s + 1's row, with its name, sound, "
              "levels and shot drawing (a class of WeaponClass has no row, or the rows are "
              "out of order)");

// The icon order must match WeaponIconOf: the bomb (slot 4) at level 1 is cell 3 * 4 + 1 = 13.
void LoadWeaponPictures() {
  // One row of icons per slot, one icon per level.
  LoadImageStrip("bmap\\buki.bmp", kWeaponLevelCount * kWeaponSlots, kWeaponLevelCount,
                 kWeaponSlots, 64, 32, buki);
  for (const WeaponClassRow& weapon : kWeaponClasses) {
    for (const PictureStrip& strip : weapon.pictures) {
      // Entries a row does not fill have a null file; the sword and the spread have no strips at
      // all.
      if (strip.file == nullptr) continue;
      // The strip's size must agree with the step between levels in the drawing: a wave file gives
      // 5 * 4 = 20 cells, and DrawWave starts level 2 at cell 40, where the third strip is put.
      // Nothing here checks that a strip fits its array.
      LoadImageStrip(strip.file, strip.across * strip.down, strip.across, strip.down,
                     strip.cellWidth, strip.cellHeight, strip.cells);
    }
  }
}

// Checks only the decade, not the level: id 34 still gives the laser's row. The pointer leads into
// the constant table, so it stays valid and is not to be freed.
const WeaponClassRow* WeaponClassRowOf(int weaponId) {
  // Negative ids must go before the division, which rounds toward zero: -3 / 10 is 0 and would
  // pass for the sword. Ids 50-59 are in the shot limit table but have no weapon, so they give
  // null.
  if (weaponId < 0 || weaponId >= 10 * kWeaponSlots) return nullptr;
  return &kWeaponClasses[weaponId / 10];
}

WeaponClass WeaponClassOf(int weaponId) {
  const WeaponClassRow* row = WeaponClassRowOf(weaponId);
  // An id past the top level still names its weapon: 47 gives Bomb.
  return row == nullptr ? NoWeapon : row->weapon;
}

// Stricter than WeaponClassRowOf: id 12 gives the wave's top level, id 13 null. SpawnPlayerShot
// then releases nothing, and FillShotLimits falls back to otherIdsShotLimit.
const WeaponLevelRow* WeaponLevelRowOf(int weaponId) {
  const WeaponClassRow* row = WeaponClassRowOf(weaponId);
  const int level = WeaponLevelOf(weaponId);
  // The null test comes first because a negative id has a negative remainder, which would pass the
  // level test; no index is used unless the row exists.
  return row == nullptr || level >= kWeaponLevelCount ? nullptr : &row->levels[level];
}
