// Drops and pickups: the drop tables, pickups falling onto the terrain, being
// collected, and drawn.
#include "player/pickups.h"

#include <iterator>

#include "core/assets.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/session.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/collision.h"

// Turns a drop roll into an item the player can pick up, holding the live items in a fixed array
// used as a ring. RollDropTable picks what falls and SpawnPickup fills the next slot;
// UpdatePickups, CollectPickups and DrawPickups then each walk the whole array and skip slots
// whose active is not 1. The meaning of grade and tag depends on the kind: a coin's value, a
// weapon's slot, a heart's size or a progress flag. Collecting a weapon, wing or life-up sets its
// flag, which the boss tables read before they drop a reward.
constexpr int kPickupSlots = 64;

// ---- Falling ----
constexpr float kPickupLaunch = -2.7f;   // a fresh pickup hops up first

// ---- Effects ----
constexpr int kSmallHeartLife = 4;
constexpr int kLargeHeartLife = 12;
constexpr int kCoinValue[3] = {1, 3, 7};  // by grade
constexpr int kCoinsPerLife = 100;
constexpr int kLifeUpGain = 4;

// ---- The player's collection box ----
constexpr float kCollectHalfWidth = 6.0f;
constexpr float kCollectBelow = 22.4f;

// ---- Boss rewards ----
constexpr float kBoss1RewardX = 2240.0f, kBoss1RewardY = 192.0f;
constexpr float kBkallfRewardX = 2240.0f, kBkallfRewardY = 128.0f;

Pickup pickups[kPickupSlots];
// Next slot to write, kept in 0 to 63 by SpawnPickup.
int pickupInsertIndex;

void SpawnPickup(uint8_t grade, uint8_t tag, uint8_t kind, float x, float y) {
  // The index is a global that other code can set, so it is brought back into range before it is
  // used.
  if (pickupInsertIndex < 0 || pickupInsertIndex >= kPickupSlots) pickupInsertIndex = 0;
  // The slot is taken without looking at active: once the ring has gone round, a new pickup
  // replaces whatever still lies there.
  Pickup& p = pickups[pickupInsertIndex];
  p.x = x;
  p.y = y;
  p.vy = kPickupLaunch;
  p.airborne = 1;
  p.active = 1;
  p.grade = grade;
  p.kind = kind;
  p.tag = tag;
  pickupInsertIndex = pickupInsertIndex >= kPickupSlots - 1 ? 0 : pickupInsertIndex + 1;
}

void FreeAllPickups() {
  // Only active is cleared; the other fields stay stale until SpawnPickup writes them all again.
  for (Pickup& p : pickups) p.active = 0;
  pickupInsertIndex = 0;
}

// The terrain box of a pickup (full width and height); false for a pickup
// that does not fall.
static bool TerrainBox(const Pickup& p, float* width, float* height) {
  switch (p.kind) {
    case Heart:
      // A heart's tag is its size, and only sizes 0 and 1 have a box.
      if (p.tag == 0) { *width = 10.5f; *height = 15.0f; return true; }
      if (p.tag == 1) { *width = 16.1f; *height = 23.0f; return true; }
      return false;
    case Coin: *width = 15.4f; *height = 22.0f; return true;
    case WeaponItem: *width = 56.0f; *height = 28.0f; return true;
    case LifeUp:
    case Wing: *width = 16.1f; *height = 23.0f; return true;
    default: return false;
  }
}

void UpdatePickups() {
  for (int slot = 0; slot < kPickupSlots; ++slot) {
    Pickup& p = pickups[slot];
    if (p.active != 1) continue;
    // Gravity builds up only while airborne; MoveBody receives the address of that flag along with
    // the position and speed.
    if (p.airborne == 1) p.vy += kGravity;
    float width, height;
    // Without a box the pickup stays where it was spawned, since only MoveBody changes its
    // position here.
    if (!TerrainBox(p, &width, &height)) continue;
    MoveBody(&p.x, &p.y, &p.vy, 0, p.vy, width, height, &p.airborne, kMoverPickup, slot);
  }
}

// ---- Drop tables ----

static void SpawnCoin(uint8_t grade, float x, float y) { SpawnPickup(grade, 0, Coin, x, y); }
static void SpawnHeart(uint8_t size, float x, float y) { SpawnPickup(0, size, Heart, x, y); }

// One roll r (0-99) of table `table` at (x, y); at most one pickup.
void RollDropTable(int table, int r, float x, float y) {
  // Thresholds are tested from the highest down, so a drop's chance is the gap to the threshold
  // above it. In table 3 a roll of 77 fails 80 but passes 75 and gives the large heart, a chance
  // of 5 in 100; a roll below 20 gives nothing.
  switch (table) {
    case 0:
      if (r >= 80) SpawnCoin(0, x, y);
      break;
    case 1:
      if (r >= 90) SpawnHeart(0, x, y);
      else if (r >= 70) SpawnCoin(0, x, y);
      break;
    case 2:
      if (r >= 90) SpawnCoin(1, x, y);
      else if (r >= 70) SpawnHeart(0, x, y);
      else if (r >= 50) SpawnCoin(0, x, y);
      break;
    case 3:
      if (r >= 80) SpawnCoin(1, x, y);
      else if (r >= 75) SpawnHeart(1, x, y);
      else if (r >= 50) SpawnHeart(0, x, y);
      else if (r >= 20) SpawnCoin(0, x, y);
      break;
    case 4:
      if (r >= 90) SpawnCoin(2, x, y);
      else if (r >= 70) SpawnCoin(1, x, y);
      else if (r >= 60) SpawnHeart(1, x, y);
      else if (r >= 30) SpawnHeart(0, x, y);
      else SpawnCoin(0, x, y);
      break;
    case 5:
      if (r >= 80) SpawnCoin(2, x, y);
      else if (r >= 60) SpawnCoin(1, x, y);
      else if (r >= 40) SpawnHeart(1, x, y);
      else if (r >= 10) SpawnHeart(0, x, y);
      else SpawnCoin(0, x, y);
      break;
    case 6:
      if (r >= 70) SpawnCoin(2, x, y);
      else if (r >= 60) SpawnCoin(1, x, y);
      else if (r >= 30) SpawnHeart(1, x, y);
      else SpawnHeart(0, x, y);
      break;
    case 7:
      if (r >= 70) SpawnCoin(2, x, y);
      else if (r >= 30) SpawnHeart(1, x, y);
      else SpawnHeart(0, x, y);
      break;
    // The bosses leave their reward at a fixed place in their rooms, once.
    case 10:
      // The flag is set when the reward is collected, not when it is spawned, so another roll
      // before then drops it again. The roll and the position passed in are ignored.
      if (progressFlags[kBoss1RewardFlag] == 0) {
        SpawnPickup(kBoss1RewardWeapon, kBoss1RewardFlag, WeaponItem, kBoss1RewardX, kBoss1RewardY);
      }
      break;
    case 11:
      if (progressFlags[kBkallfRewardFlag] == 0) {
        SpawnPickup(0, kBkallfRewardFlag, Wing, kBkallfRewardX, kBkallfRewardY);
      }
      break;
    default: break;
  }
}

// ---- Collecting ----

// The collection half sizes of a pickup; false for a kind that cannot be taken.
static bool CollectBox(const Pickup& p, float* hx, float* hy) {
  switch (p.kind) {
    // Tag 0 gives 7.5 and tag 1 gives 11.25, half of a 15 unit heart scaled by 1 or 1.5.
    case Heart: *hx = *hy = (p.tag * 0.5f + 1.0f) * 15.0f / 2.0f; return true;
    case Coin: *hx = *hy = 11.0f; return true;
    case WeaponItem: *hx = 28.0f; *hy = 14.0f; return true;
    case LifeUp: *hx = *hy = 11.0f; return true;
    case Wing: *hx = 28.0f; *hy = 14.0f; return true;
    default: return false;
  }
}

static void MarkCollected(uint8_t flag) {
  if (flag < sizeof progressFlags) progressFlags[flag] = 1;
}

static void ApplyPickup(const Pickup& p) {
  switch (p.kind) {
    case Heart:
      PlaySound(js10b, PlayOnce, FromStart);
      if (p.tag == 0) player.life += kSmallHeartLife;
      if (p.tag == 1) player.life += kLargeHeartLife;
      // The cap comes after the gain: at 10 of 16 life a large heart reaches 22 and is cut to 16.
      if (player.life > player.maxLife) player.life = player.maxLife;
      break;
    case Coin:
      PlaySound(js9b, PlayOnce, FromStart);
      // The grade check keeps the index inside the three values; a higher grade plays the sound
      // but adds nothing.
      if (p.grade < 3) player.coins += kCoinValue[p.grade];
      if (player.coins > kCoinsPerLife - 1) {
        PlaySound(js12b, PlayOnce, FromStart);
        player.lives += 1;
        // The remainder carries over: 98 coins plus 7 make 105, which gives a life and leaves 5.
        // One subtraction is enough while the count starts below 100, as a coin adds at most 7.
        player.coins -= kCoinsPerLife;
      }
      break;
    case WeaponItem:
      PlaySound(js18b, PlayOnce, FromStart);
      // A weapon not owned (-1) becomes owned at level 0; none goes past the top level.
      if (p.grade < kWeaponSlots && player.weaponLevels[p.grade] < kTopWeaponLevel) {
        player.weaponLevels[p.grade] += 1;
      }
      MarkCollected(p.tag);
      break;
    case Wing:
      PlaySound(js18b, PlayOnce, FromStart);
      if (player.wingLevel < kTopWingLevel) player.wingLevel += 1;
      MarkCollected(p.tag);
      break;
    case LifeUp:
      PlaySound(js17b, PlayOnce, FromStart);
      player.maxLife += kLifeUpGain;
      // The maximum is raised first, so the refill includes the new points.
      player.life = player.maxLife;
      MarkCollected(p.tag);
      break;
    default: break;
  }
}

bool PlayerTouchesPickup(const Pickup& p) {
  float hx, hy;
  if (!CollectBox(p, &hx, &hy)) return false;
  // The top is (0.4 - 0.3 crouching) of the body above its centre.
  float top = player.y - (0.4f - 0.3f * player.crouching) * kPlayerBodyHeight;
  float bottom = player.y + kCollectBelow;
  // The player's x is a screen position, so the camera is taken off the pickup's x; heights are
  // compared directly. The comparisons are strict, so boxes that merely share an edge do not
  // touch.
  float sx = p.x - cameraX;
  return player.screenX - kCollectHalfWidth < sx + hx &&
         sx - hx < player.screenX + kCollectHalfWidth && top < p.y + hy && p.y - hy < bottom;
}

void CollectPickups() {
  for (Pickup& p : pickups) {
    if (p.active != 1) continue;
    if (!PlayerTouchesPickup(p)) continue;
    // The slot is released before its effect is applied, and the loop goes on, so several pickups
    // can be taken in one call.
    p.active = 0;
    ApplyPickup(p);
  }
}

// ---- Drawing ----

static ImageHandle CellOf(const ImageHandle* cells, int count, int index) {
  // An index outside the strip gives -1 instead of reading past the array.
  return index >= 0 && index < count ? cells[index] : -1;
}

void DrawPickups() {
  for (int slot = 0; slot < kPickupSlots; ++slot) {
    const Pickup& p = pickups[slot];
    if (p.active != 1) continue;
    // Each pickup's 20-cell loop is offset by its slot.
    int a = ((slot * 79 + frameCounter) / 6) % 20;
    int x16 = static_cast<int>(p.x - 16 - cameraX);
    int x32 = static_cast<int>(p.x - 32 - cameraX);
    int y16 = static_cast<int>(p.y - 16);
    switch (p.kind) {
      // The tag picks a strip of 20 cells, so a large heart at step 13 uses cell 33.
      case Heart: BlitImage(x16, y16, CellOf(lifeCells, 60, 20 * p.tag + a), 1); break;
      case Coin: BlitImage(x16, y16, CellOf(coinCells, 60, 20 * p.grade + a), 1); break;
      case WeaponItem: {
        // The icon of the level it will give.
        int level = p.grade < kWeaponSlots ? player.weaponLevels[p.grade] : 0;
        const int icon = WeaponIconOf(p.grade, level + 1);
        BlitImage(x32, y16, CellOf(buki, static_cast<int>(std::size(buki)), icon), 1);
        break;
      }
      case LifeUp: {
        int strip = 1 + (frameCounter / 6) % 2;  // alternates the second and third strips
        BlitImage(x16, y16, CellOf(lifeCells, 60, 20 * strip + a), 1);
        break;
      }
      case Wing: BlitImage(x32, y16, CellOf(khaneall, 3, player.wingLevel + 1), 1); break;
      default: break;
    }
  }
}
