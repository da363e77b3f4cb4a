// The player's shots: one fixed pool of 128, filled by the weapons'
// releases, moved and expired once per frame and drawn with each weapon's
// blends. Every rule follows the weapon the player holds now, not the one
// that released the shot.
#include "player/shots.h"

#include <cstddef>

#include "core/angles.h"
#include "core/assets.h"
#include "core/clock.h"
#include "core/trig.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/weapons.h"
#include "world/camera.h"

// ---- Wave ----
constexpr float kWaveSlowDown = 0.025f;
constexpr float kWaveFadeStep = 3.0f;
// The fade reaches 246 on a wave's 82nd update, leaving 9, which frees it. By then a level 0 wave
// released at 2.0 has lost about 2.05 of speed, so it vanishes just as it comes to a stop.
constexpr float kWaveFadeOut = 255.0f;  // the wave is gone once 255 - fade < 10
constexpr float kWaveFadeLeft = 10.0f;

// ---- Bomb ----
constexpr float kBombAccelBase = 0.02f;  // + level / 100 per frame
// 72 frames at 3 per cell play the 24 cells of bakuall exactly once.
constexpr int kBlastFrames = 72;
constexpr float kBlastScale = 1.5f;
constexpr int kBlastAlpha = 200;  // - 2 per frame of the blast

// ---- Hit burst (started by the hit test, advanced by the drawing) ----
constexpr float kBurstSpeedDivisor = 3.0f;
constexpr int kBurstStep = 4;
// A burst still running is at most 61, so its blend amount 255 - 4 * burst stays at 11 or more and
// its cell index at 5 or less.
constexpr int kBurstEnd = 62;
constexpr int kBurstFramesPerCell = 12;
constexpr int kBurstScaleBase = 30;
constexpr float kBurstScaleDivisor = 39.0f;

// ---- View ----
constexpr float kViewMargin = 16.0f;
constexpr float kViewWidth = kScreenWidth;
constexpr float kViewHeight = kScreenHeight;

PlayerShot playerShots[kShotSlots];
// The slot the next shot is written to; it runs round the pool as a ring and does not search for a
// free slot.
int shotInsertIndex;
int shotLimitByWeapon[kWeaponIdCount];

// An id with a level row has its level's limit; the other ids of a weapon's
// decade its class's, and those past the last weapon as many as the sword's.
void FillShotLimits() {
  for (int id = 0; id < kWeaponIdCount; ++id) {
    const WeaponLevelRow* level = WeaponLevelRowOf(id);
    const WeaponClassRow* weapon = WeaponClassRowOf(id);
    shotLimitByWeapon[id] = level != nullptr    ? level->shotLimit
                            : weapon != nullptr ? weapon->otherIdsShotLimit
                                                : kWeaponClasses[0].otherIdsShotLimit;
  }
}

// A bomb that is still exploding counts as live, so it holds back new releases until its blast
// ends.
int CountLiveShots() {
  int live = 0;
  for (const PlayerShot& shot : playerShots) live += shot.active != ShotFree;
  return live;
}

// Only the active byte is cleared. ChangeWeapon calls this because shots left over would start to
// follow the new weapon's rules.
void FreeAllPlayerShots() {
  for (PlayerShot& shot : playerShots) shot.active = ShotFree;
}

// ---- Release ----

struct DirectionInfo {
  float offsetX;  // mirrored when the player faces left
  float offsetY;
  float angleRight;
  float angleLeft;
};

// Indexed by ShotDirection, so the rows must keep the enum's order. Angles grow clockwise from the
// right: -45 is up and right, 225 up and left.
static const DirectionInfo kDirections[6] = {
    {16, -8, 0, 180},   // Forward
    {8, -16, -45, 225},  // UpForward
    {-8, -24, -90, 270},  // Up
    {16, 16, 0, 180},   // LowForward
    {8, 0, 45, 135},    // DownForward
    {4, 0, 90, 90},     // Down
};

void SpawnPlayerShot(int weaponId, int direction) {
  const WeaponLevelRow* row = WeaponLevelRowOf(weaponId);
  const WeaponClassRow* weapon = WeaponClassRowOf(weaponId);
  if (row == nullptr || weapon == nullptr) return;
  // A BeforeCap weapon sounds even when the cap then stops the release; an AfterCap weapon stays
  // silent in that case.
  if (weapon->soundTime == SoundTime::BeforeCap) PlaySound(*weapon->sound, PlayOnce, FromStart);
  // The cap is tested once, before the whole release. A level 2 sword with 119 live shots still
  // adds its three and ends at 122, within the 128 slots.
  if (CountLiveShots() >= row->cap) return;
  if (weapon->soundTime == SoundTime::AfterCap) PlaySound(*weapon->sound, PlayOnce, FromStart);

  if (direction < 0 || direction > 5) return;
  // This comes after both sounds, so a wave aimed upwards below its cap is heard but releases
  // nothing.
  if (weapon->forwardOnly && direction != Forward && direction != LowForward) return;
  const DirectionInfo& dir = kDirections[direction];
  const bool left = player.facingLeft != 0;
  for (int i = 0; i < row->count; ++i) {
    PlayerShot& shot = playerShots[shotInsertIndex];
    shot.x = player.screenX + cameraX + (left ? -dir.offsetX : dir.offsetX);
    shot.y = player.y + dir.offsetY;
    if (weapon->spread) {
      // Subtracting from 180 mirrors the fan left to right and keeps its vertical side: an offset
      // of 16 becomes 164, still slightly downwards.
      shot.angle = left ? 180.0f - row->angleOffsets[i] : row->angleOffsets[i];
    } else {
      shot.angle = left ? dir.angleLeft : dir.angleRight;
    }
    // Shots of one release share their starting point and separate by speed alone: the level 1
    // sword's 3.0 and 3.4 drift 0.4 pixels apart per frame.
    shot.speed = row->speeds[i];
    shot.active = ShotFlying;
    shot.burst = 0;
    if (WeaponClassOf(weaponId) == Wave || WeaponClassOf(weaponId) == Spread) shot.fade = 0;
    // A reused slot keeps its old values. A bomb freed in mid-blast leaves its count behind, and
    // the next blast from that slot would start there.
    if (WeaponClassOf(weaponId) == Bomb) shot.blastTimer = 0;
    shotInsertIndex = shotInsertIndex + 1 < kShotSlots ? shotInsertIndex + 1 : 0;
  }
}

// ---- Movement and expiry ----

static bool IsWave(int weaponId) { return WeaponClassOf(weaponId) == Wave; }
static bool IsBomb(int weaponId) { return WeaponClassOf(weaponId) == Bomb; }
// Slashes and spread pellets burst where they hit.
static bool Bursts(int weaponId) {
  const WeaponClassRow* weapon = WeaponClassRowOf(weaponId);
  return weapon != nullptr && weapon->burstsOnHit;
}

void UpdatePlayerShots() {
  const int weaponId = player.weaponId;
  for (PlayerShot& shot : playerShots) {
    if (shot.active == ShotFlying) {
      if (IsWave(weaponId)) {
        shot.speed -= kWaveSlowDown;
        shot.fade += kWaveFadeStep;
      }
      if (IsBomb(weaponId)) {
        // At level 2 this adds 0.04 per frame, so a bomb released at 1.4 moves at about 3.4 after
        // 50 frames.
        shot.speed += static_cast<float>(WeaponLevelOf(weaponId)) / 100.0f + kBombAccelBase;
      }
      // A shot that has hit drifts on at a third of its speed while its burst plays.
      const float step = shot.burst != 0 ? shot.speed / kBurstSpeedDivisor : shot.speed;
      if (shot.angle == 0) {
        shot.x += step;
      } else {
        const float r = shot.angle / 180.0f * kPi;
        shot.x += Cos(r) * step;
        shot.y += Sin(r) * step;
      }
      if (IsWave(weaponId) && kWaveFadeOut - shot.fade < kWaveFadeLeft) shot.active = ShotFree;
      // Shots live in world x, so the view test needs the camera taken off; a scrolling camera can
      // therefore expire a shot too. The y needs no such step.
      const float screenX = shot.x - cameraX;
      if (shot.y < -kViewMargin || shot.y > kViewHeight + kViewMargin ||
          screenX < -kViewMargin || screenX > kViewWidth + kViewMargin) {
        shot.active = ShotFree;
      }
    }
    // An exploding bomb stays where it is and skips the view test; only this count frees it here.
    if (shot.active == ShotExploding && IsBomb(weaponId)) {
      shot.blastTimer += 1;
      if (shot.blastTimer >= kBlastFrames) {
        shot.blastTimer = 0;
        shot.active = ShotFree;
      }
    }
  }
}

// ---- Drawing ----

// A cell of a handle array, or nothing for a level the pictures do not have.
template <size_t N>
static ImageHandle Cell(const ImageHandle (&cells)[N], int index) {
  // N is the array's own length, so a level or frame beyond the loaded cells gives -1 instead of a
  // read past the end.
  return index >= 0 && index < static_cast<int>(N) ? cells[index] : -1;
}

static void DrawShotImage(const PlayerShot& shot, ImageHandle image, float scale, float angle,
                          int blend, int amount) {
  SetBlendMode(blend, amount);
  BlitImageScaledRotated(static_cast<int>(shot.x - cameraX), static_cast<int>(shot.y), scale,
                         angle, image, 1, 0);
  // The blend mode outlasts the call, so it is put back here or whatever is drawn next would be
  // blended too.
  SetBlendMode(BlendOpaque, 0);
}

// Kept apart from UpdatePlayerShots and run after the drawing, so the burst value set by a hit is
// shown once before it grows.
void AdvanceHitBursts() {
  const int weaponId = player.weaponId;
  if (!Bursts(weaponId)) return;
  for (PlayerShot& shot : playerShots) {
    if (shot.active != ShotFlying || shot.burst == 0) continue;
    shot.burst = static_cast<int8_t>(shot.burst + kBurstStep);
    if (shot.burst >= kBurstEnd) {
      shot.active = ShotFree;
      shot.burst = 0;
    }
  }
}

void DrawPlayerShots() {
  const int weaponId = player.weaponId;
  const int level = WeaponLevelOf(weaponId);
  for (const PlayerShot& shot : playerShots) {
    const float r = shot.angle / 180.0f * kPi;
    if (shot.active == ShotFlying) {
      if (Bursts(weaponId)) {
        if (shot.burst == 0) {
          const ImageHandle image = jda[WeaponClassOf(weaponId) == Slash ? 0 : 1];
          DrawShotImage(shot, image, 1.0f, r, BlendAlpha, 128);
          DrawShotImage(shot, image, 1.0f, r, BlendAdd, 255);
        } else {
          const float scale =
              static_cast<float>(shot.burst / 2 + kBurstScaleBase) / kBurstScaleDivisor;
          // At burst 25 this is cell 2, at scale 42 / 39 and blend amount 155: the burst grows
          // while it fades.
          DrawShotImage(shot, Cell(attack, shot.burst / kBurstFramesPerCell), scale, r, BlendAdd,
                        255 - 4 * shot.burst);
        }
      } else if (IsWave(weaponId)) {
        // Each level owns 20 consecutive cells. At level 1 with frameCounter 10 the cell is 20 + 3
        // = 23. The shared clock keeps all waves on the same cell.
        const ImageHandle image = Cell(swordCells, 20 * level + (frameCounter / 3) % 20);
        // Both amounts stay above 0, because a wave is freed before its fade passes 245; at the
        // last drawn fade of 243 they are 3 and 12.
        DrawShotImage(shot, image, 1.0f, r, BlendAlpha, static_cast<int>(64 - shot.fade / 4));
        DrawShotImage(shot, image, 1.0f, r, BlendAdd, static_cast<int>(255 - shot.fade));
      } else if (WeaponClassOf(weaponId) == Laser) {
        const ImageHandle image = Cell(lazer, level);
        DrawShotImage(shot, image, 1.0f, r, BlendAlpha, 64);
        DrawShotImage(shot, image, 1.0f, r, BlendAdd, 255);
      } else if (IsBomb(weaponId)) {
        const ImageHandle image = Cell(malltCells, 10 * level + (frameCounter / 3) % 10);
        DrawShotImage(shot, image, 1.0f, r, BlendAlpha, 128);
        DrawShotImage(shot, image, 1.0f, r, BlendAdd, 128);
      }
    }
    if (shot.active == ShotExploding && IsBomb(weaponId)) {
      // The last blast frame, 71, shows cell 23 at alpha 58, so the explosion is removed before it
      // has faded completely.
      DrawShotImage(shot, Cell(bakuall, (shot.blastTimer / 3) % 24), kBlastScale, 0.0f,
                    BlendAlpha, kBlastAlpha - 2 * shot.blastTimer);
    }
  }
}
