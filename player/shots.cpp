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
constexpr float kWaveFadeOut = 255.0f;  // the wave is gone once 255 - fade < 10
constexpr float kWaveFadeLeft = 10.0f;

// ---- Bomb ----
constexpr float kBombAccelBase = 0.02f;  // + level / 100 per frame
constexpr int kBlastFrames = 72;
constexpr float kBlastScale = 1.5f;
constexpr int kBlastAlpha = 200;  // - 2 per frame of the blast

// ---- Hit burst (started by the hit test, advanced by the drawing) ----
constexpr float kBurstSpeedDivisor = 3.0f;
constexpr int kBurstStep = 4;
constexpr int kBurstEnd = 62;
constexpr int kBurstFramesPerCell = 12;
constexpr int kBurstScaleBase = 30;
constexpr float kBurstScaleDivisor = 39.0f;

// ---- View ----
constexpr float kViewMargin = 16.0f;
constexpr float kViewWidth = 640.0f;
constexpr float kViewHeight = 480.0f;

// ---- Blends ----
constexpr int kBlendOpaque = 0;
constexpr int kBlendAlpha = 1;
constexpr int kBlendAdd = 2;

PlayerShot playerShots[kShotSlots];
int shotInsertIndex;
int shotLimitByWeapon[60];

void FillShotLimits() {
  for (int i = 0; i < 60; ++i) shotLimitByWeapon[i] = 0;
  for (int i = 0; i <= 9; ++i) shotLimitByWeapon[i] = 120;
  shotLimitByWeapon[10] = 2;
  shotLimitByWeapon[11] = 3;
  shotLimitByWeapon[12] = 4;
  shotLimitByWeapon[20] = 6;
  shotLimitByWeapon[21] = 8;
  shotLimitByWeapon[22] = 10;
  for (int i = 30; i <= 49; ++i) shotLimitByWeapon[i] = 2;
  for (int i = 50; i <= 59; ++i) shotLimitByWeapon[i] = 120;
}

int CountLiveShots() {
  int live = 0;
  for (const PlayerShot& shot : playerShots) live += shot.active != 0;
  return live;
}

void FreeAllPlayerShots() {
  for (PlayerShot& shot : playerShots) shot.active = 0;
}

// ---- Release ----

struct DirectionInfo {
  float offsetX;  // mirrored when the player faces left
  float offsetY;
  float angleRight;
  float angleLeft;
};

static const DirectionInfo kDirections[6] = {
    {16, -8, 0, 180},   // Forward
    {8, -16, -45, 225},  // UpForward
    {-8, -24, -90, 270},  // Up
    {16, 16, 0, 180},   // LowForward
    {8, 0, 45, 135},    // DownForward
    {4, 0, 90, 90},     // Down
};

enum class SoundTime { BeforeCap, AfterCap };

struct WeaponRow {
  int weaponId;
  SoundHandle* sound;
  SoundTime soundTime;
  int cap;                 // live shots at which a release produces nothing
  bool forwardOnly;        // only Forward and LowForward produce shots
  bool spread;             // angles come from the offsets, not the direction
  int count;
  float speeds[5];
  float angleOffsets[5];
};

static const WeaponRow kWeapons[] = {
    {0, &js1b, SoundTime::BeforeCap, 120, false, false, 1, {3.0f}, {}},
    {1, &js1b, SoundTime::BeforeCap, 120, false, false, 2, {3.0f, 3.4f}, {}},
    {2, &js1b, SoundTime::BeforeCap, 120, false, false, 3, {3.0f, 3.3f, 3.6f}, {}},
    {10, &js2a, SoundTime::AfterCap, 2, true, false, 1, {2.0f}, {}},
    {11, &js2a, SoundTime::AfterCap, 3, true, false, 1, {2.2f}, {}},
    {12, &js2a, SoundTime::AfterCap, 4, true, false, 1, {2.4f}, {}},
    {20, &js5b, SoundTime::AfterCap, 120, true, true, 3, {3.0f, 3.0f, 3.0f}, {0, 16, -16}},
    {21, &js5b, SoundTime::AfterCap, 120, true, true, 4, {3.0f, 3.0f, 3.0f, 3.0f},
     {0, 12, -12, -24}},
    {22, &js5b, SoundTime::AfterCap, 120, true, true, 5, {3.0f, 3.0f, 3.0f, 3.0f, 3.0f},
     {0, 10, -10, 20, -20}},
    {30, &js3b, SoundTime::BeforeCap, 2, false, false, 1, {3.9f}, {}},
    {31, &js3b, SoundTime::BeforeCap, 2, false, false, 1, {3.9f}, {}},
    {32, &js3b, SoundTime::BeforeCap, 2, false, false, 1, {3.9f}, {}},
    {40, &js4b, SoundTime::BeforeCap, 2, false, false, 1, {1.0f}, {}},
    {41, &js4b, SoundTime::BeforeCap, 2, false, false, 1, {1.2f}, {}},
    {42, &js4b, SoundTime::BeforeCap, 2, false, false, 1, {1.4f}, {}},
};

static const WeaponRow* FindWeapon(int weaponId) {
  for (const WeaponRow& row : kWeapons) {
    if (row.weaponId == weaponId) return &row;
  }
  return nullptr;
}

void SpawnPlayerShot(int weaponId, int direction) {
  const WeaponRow* row = FindWeapon(weaponId);
  if (row == nullptr) return;
  if (row->soundTime == SoundTime::BeforeCap) PlaySound(*row->sound, PlayOnce, FromStart);
  if (CountLiveShots() >= row->cap) return;
  if (row->soundTime == SoundTime::AfterCap) PlaySound(*row->sound, PlayOnce, FromStart);

  if (direction < 0 || direction > 5) return;
  if (row->forwardOnly && direction != Forward && direction != LowForward) return;
  const DirectionInfo& dir = kDirections[direction];
  const bool left = player.facingLeft != 0;
  for (int i = 0; i < row->count; ++i) {
    PlayerShot& shot = playerShots[shotInsertIndex];
    shot.x = player.screenX + cameraX + (left ? -dir.offsetX : dir.offsetX);
    shot.y = player.y + dir.offsetY;
    if (row->spread) {
      shot.angle = left ? 180.0f - row->angleOffsets[i] : row->angleOffsets[i];
    } else {
      shot.angle = left ? dir.angleLeft : dir.angleRight;
    }
    shot.speed = row->speeds[i];
    shot.active = 1;
    shot.burst = 0;
    if (WeaponClassOf(weaponId) == Wave || WeaponClassOf(weaponId) == Spread) shot.fade = 0;
    if (weaponId >= 40) shot.blastTimer = 0;
    shotInsertIndex = shotInsertIndex + 1 < kShotSlots ? shotInsertIndex + 1 : 0;
  }
}

// ---- Movement and expiry ----

static bool IsWave(int weaponId) { return WeaponClassOf(weaponId) == Wave; }
static bool IsBomb(int weaponId) { return WeaponClassOf(weaponId) == Bomb; }
// Slashes and spread pellets burst where they hit.
static bool Bursts(int weaponId) {
  return WeaponClassOf(weaponId) == Slash || WeaponClassOf(weaponId) == Spread;
}

void UpdatePlayerShots() {
  const int weaponId = player.weaponId;
  for (PlayerShot& shot : playerShots) {
    if (shot.active == 1) {
      if (IsWave(weaponId)) {
        shot.speed -= kWaveSlowDown;
        shot.fade += kWaveFadeStep;
      }
      if (IsBomb(weaponId)) {
        shot.speed += static_cast<float>(weaponId - 40) / 100.0f + kBombAccelBase;
      }
      const float step = shot.burst != 0 ? shot.speed / kBurstSpeedDivisor : shot.speed;
      if (shot.angle == 0) {
        shot.x += step;
      } else {
        const float r = shot.angle / 180.0f * kPi;
        shot.x += Cos(r) * step;
        shot.y += Sin(r) * step;
      }
      if (IsWave(weaponId) && kWaveFadeOut - shot.fade < kWaveFadeLeft) shot.active = 0;
      const float screenX = shot.x - cameraX;
      if (shot.y < -kViewMargin || shot.y > kViewHeight + kViewMargin ||
          screenX < -kViewMargin || screenX > kViewWidth + kViewMargin) {
        shot.active = 0;
      }
    }
    if (shot.active == 2 && IsBomb(weaponId)) {
      shot.blastTimer += 1;
      if (shot.blastTimer >= kBlastFrames) {
        shot.blastTimer = 0;
        shot.active = 0;
      }
    }
  }
}

// ---- Drawing ----

// A cell of a handle array, or nothing for a level the pictures do not have.
template <size_t N>
static ImageHandle Cell(const ImageHandle (&cells)[N], int index) {
  return index >= 0 && index < static_cast<int>(N) ? cells[index] : -1;
}

static void DrawShotImage(const PlayerShot& shot, ImageHandle image, float scale, float angle,
                          int blend, int amount) {
  SetBlendMode(blend, amount);
  BlitImageScaledRotated(static_cast<int>(shot.x - cameraX), static_cast<int>(shot.y), scale,
                         angle, image, 1, 0);
  SetBlendMode(kBlendOpaque, 0);
}

void AdvanceHitBursts() {
  const int weaponId = player.weaponId;
  if (!Bursts(weaponId)) return;
  for (PlayerShot& shot : playerShots) {
    if (shot.active != 1 || shot.burst == 0) continue;
    shot.burst = static_cast<int8_t>(shot.burst + kBurstStep);
    if (shot.burst >= kBurstEnd) {
      shot.active = 0;
      shot.burst = 0;
    }
  }
}

void DrawPlayerShots() {
  const int weaponId = player.weaponId;
  const int level = WeaponLevelOf(weaponId);
  for (const PlayerShot& shot : playerShots) {
    const float r = shot.angle / 180.0f * kPi;
    if (shot.active == 1) {
      if (Bursts(weaponId)) {
        if (shot.burst == 0) {
          const ImageHandle image = jda[WeaponClassOf(weaponId) == Slash ? 0 : 1];
          DrawShotImage(shot, image, 1.0f, r, kBlendAlpha, 128);
          DrawShotImage(shot, image, 1.0f, r, kBlendAdd, 255);
        } else {
          const float scale =
              static_cast<float>(shot.burst / 2 + kBurstScaleBase) / kBurstScaleDivisor;
          DrawShotImage(shot, Cell(attack, shot.burst / kBurstFramesPerCell), scale, r, kBlendAdd,
                        255 - 4 * shot.burst);
        }
      } else if (IsWave(weaponId)) {
        const ImageHandle image = Cell(swordCells, 20 * level + (frameCounter / 3) % 20);
        DrawShotImage(shot, image, 1.0f, r, kBlendAlpha, static_cast<int>(64 - shot.fade / 4));
        DrawShotImage(shot, image, 1.0f, r, kBlendAdd, static_cast<int>(255 - shot.fade));
      } else if (WeaponClassOf(weaponId) == Laser) {
        const ImageHandle image = Cell(lazer, weaponId - 30);
        DrawShotImage(shot, image, 1.0f, r, kBlendAlpha, 64);
        DrawShotImage(shot, image, 1.0f, r, kBlendAdd, 255);
      } else if (IsBomb(weaponId)) {
        const ImageHandle image = Cell(malltCells, 10 * level + (frameCounter / 3) % 10);
        DrawShotImage(shot, image, 1.0f, r, kBlendAlpha, 128);
        DrawShotImage(shot, image, 1.0f, r, kBlendAdd, 128);
      }
    }
    if (shot.active == 2 && IsBomb(weaponId)) {
      DrawShotImage(shot, Cell(bakuall, (shot.blastTimer / 3) % 24), kBlastScale, 0.0f,
                    kBlendAlpha, kBlastAlpha - 2 * shot.blastTimer);
    }
  }
}
