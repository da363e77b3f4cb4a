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
  if (weapon->soundTime == SoundTime::BeforeCap) PlaySound(*weapon->sound, PlayOnce, FromStart);
  if (CountLiveShots() >= row->cap) return;
  if (weapon->soundTime == SoundTime::AfterCap) PlaySound(*weapon->sound, PlayOnce, FromStart);

  if (direction < 0 || direction > 5) return;
  if (weapon->forwardOnly && direction != Forward && direction != LowForward) return;
  const DirectionInfo& dir = kDirections[direction];
  const bool left = player.facingLeft != 0;
  for (int i = 0; i < row->count; ++i) {
    PlayerShot& shot = playerShots[shotInsertIndex];
    shot.x = player.screenX + cameraX + (left ? -dir.offsetX : dir.offsetX);
    shot.y = player.y + dir.offsetY;
    if (weapon->spread) {
      shot.angle = left ? 180.0f - row->angleOffsets[i] : row->angleOffsets[i];
    } else {
      shot.angle = left ? dir.angleLeft : dir.angleRight;
    }
    shot.speed = row->speeds[i];
    shot.active = ShotFlying;
    shot.burst = 0;
    if (weapon->release != nullptr) weapon->release(shot);
    shotInsertIndex = shotInsertIndex + 1 < kShotSlots ? shotInsertIndex + 1 : 0;
  }
}

// ---- Movement and expiry ----

// Slashes and spread pellets burst where they hit.
static bool Bursts(const WeaponClassRow* weapon) { return weapon != nullptr && weapon->burstsOnHit; }

// Along the angle; a bursting shot at a third of its speed.
static void StepShot(PlayerShot& shot) {
  const float step = shot.burst != 0 ? shot.speed / kBurstSpeedDivisor : shot.speed;
  if (shot.angle == 0) {
    shot.x += step;
  } else {
    const float r = shot.angle / 180.0f * kPi;
    shot.x += Cos(r) * step;
    shot.y += Sin(r) * step;
  }
}

void UpdatePlayerShots() {
  const int weaponId = player.weaponId;
  const WeaponClassRow* weapon = WeaponClassRowOf(weaponId);
  for (PlayerShot& shot : playerShots) {
    if (shot.active == ShotFlying) {
      if (weapon != nullptr && weapon->fly != nullptr) {
        weapon->fly(shot, WeaponLevelOf(weaponId));
      } else {
        StepShot(shot);
      }
      const float screenX = shot.x - cameraX;
      if (shot.y < -kViewMargin || shot.y > kViewHeight + kViewMargin ||
          screenX < -kViewMargin || screenX > kViewWidth + kViewMargin) {
        shot.active = ShotFree;
      }
    }
    if (shot.active == ShotExploding && weapon != nullptr && weapon->blast != nullptr) {
      weapon->blast(shot);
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

void AdvanceHitBursts() {
  if (!Bursts(WeaponClassRowOf(player.weaponId))) return;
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
  const WeaponClassRow* weapon = WeaponClassRowOf(weaponId);
  if (weapon == nullptr) return;
  const int level = WeaponLevelOf(weaponId);
  for (const PlayerShot& shot : playerShots) {
    if (shot.active == ShotFlying) weapon->draw(shot, level);
    if (shot.active == ShotExploding && weapon->drawBlast != nullptr) weapon->drawBlast(shot);
  }
}

// ---- Each weapon's own rules ----

void ReleaseFadingShot(PlayerShot& shot) { shot.fade = 0; }
void ReleaseBomb(PlayerShot& shot) { shot.blastTimer = 0; }

// The wave slows and fades as it goes, and is gone once faded.
void FlyWave(PlayerShot& shot, int) {
  shot.speed -= kWaveSlowDown;
  shot.fade += kWaveFadeStep;
  StepShot(shot);
  if (kWaveFadeOut - shot.fade < kWaveFadeLeft) shot.active = ShotFree;
}

// The bomb speeds up, the faster the higher its level.
void FlyBomb(PlayerShot& shot, int level) {
  shot.speed += static_cast<float>(level) / 100.0f + kBombAccelBase;
  StepShot(shot);
}

void BlastBomb(PlayerShot& shot) {
  shot.blastTimer += 1;
  if (shot.blastTimer >= kBlastFrames) {
    shot.blastTimer = 0;
    shot.active = ShotFree;
  }
}

static float Radians(const PlayerShot& shot) { return shot.angle / 180.0f * kPi; }

// A blade or a pellet, then its hit burst once it has hit.
static void DrawBursting(const PlayerShot& shot, ImageHandle image) {
  const float r = Radians(shot);
  if (shot.burst == 0) {
    DrawShotImage(shot, image, 1.0f, r, BlendAlpha, 128);
    DrawShotImage(shot, image, 1.0f, r, BlendAdd, 255);
  } else {
    const float scale = static_cast<float>(shot.burst / 2 + kBurstScaleBase) / kBurstScaleDivisor;
    DrawShotImage(shot, Cell(attack, shot.burst / kBurstFramesPerCell), scale, r, BlendAdd,
                  255 - 4 * shot.burst);
  }
}

void DrawSlash(const PlayerShot& shot, int) { DrawBursting(shot, jda[0]); }
void DrawPellet(const PlayerShot& shot, int) { DrawBursting(shot, jda[1]); }

void DrawWave(const PlayerShot& shot, int level) {
  const ImageHandle image = Cell(swordCells, 20 * level + (frameCounter / 3) % 20);
  DrawShotImage(shot, image, 1.0f, Radians(shot), BlendAlpha, static_cast<int>(64 - shot.fade / 4));
  DrawShotImage(shot, image, 1.0f, Radians(shot), BlendAdd, static_cast<int>(255 - shot.fade));
}

void DrawLaser(const PlayerShot& shot, int level) {
  const ImageHandle image = Cell(lazer, level);
  DrawShotImage(shot, image, 1.0f, Radians(shot), BlendAlpha, 64);
  DrawShotImage(shot, image, 1.0f, Radians(shot), BlendAdd, 255);
}

void DrawBomb(const PlayerShot& shot, int level) {
  const ImageHandle image = Cell(malltCells, 10 * level + (frameCounter / 3) % 10);
  DrawShotImage(shot, image, 1.0f, Radians(shot), BlendAlpha, 128);
  DrawShotImage(shot, image, 1.0f, Radians(shot), BlendAdd, 128);
}

void DrawBombBlast(const PlayerShot& shot) {
  DrawShotImage(shot, Cell(bakuall, (shot.blastTimer / 3) % 24), kBlastScale, 0.0f, BlendAlpha,
                kBlastAlpha - 2 * shot.blastTimer);
}
