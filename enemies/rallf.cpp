// The rallf flyers: the homing ghosts, the hovering gunner and the ambusher
// that waits, rings the air with shots and dives. They never touch terrain.

#include "core/angles.h"
#include "core/trig.h"
#include "enemies/behaviour.h"
#include "enemies/enemy_shots.h"
#include "player/player.h"
#include "world/camera.h"

// ---- Homing (modes 0 and 1) ----
constexpr int kReaimFrames = 300;
constexpr float kHomingSlow = 0.3f;  // mode 0, plus variant / 10
constexpr float kHomingFast = 0.7f;  // mode 1

// ---- Bobbing, for the hovering gunner and the waiting ambusher ----
constexpr float kBobSpeed = 0.3f;
constexpr float kBobPeriod = 150.0f;  // half period in frames

// ---- Hovering gunner (units 9) ----
constexpr float kLookRight = 0.00001f;  // too small to move it; only turns the sprite
constexpr int kHoverFireCycle = 600;
constexpr int kHoverFireAt = 130;

// ---- Ambusher (units 6 and 7) ----
// Its phase lives in airborne and its phase clock in fallSpeed.
constexpr uint8_t kWaiting = 0;
constexpr uint8_t kPreparing = 1;
constexpr uint8_t kDiving = 2;
constexpr float kNearDistance = 128.0f;  // the player this close, both ways, wakes it
constexpr float kRingsAt = 70;           // of the preparation
constexpr float kPrepareFrames = 100;
constexpr float kDiveSlow = 0.7f;   // units 6, plus variant / 10
constexpr float kDiveFast = 1.5f;   // units 7
constexpr float kWeave = 0.02f;     // the dive weaves up and down
constexpr float kWeavePeriod = 60.0f;  // half period in frames

struct RallfVolley {
  int kind;  // ShotKind (enemy_shots.h)
  float speed;
  float baseAngle;
  int spread;
  int count;
};

// Forward fans of the hovering gunner, by weapon set 1 to 3.
static const RallfVolley kHoverVolleys[3][2] = {
    {{ShotOrb, 1.4f, 0, 40, 3}, {}},
    {{ShotOrb + 1, 1.3f, 0, 40, 3}, {ShotDart + 1, 1.5f, 0, 40, 2}},
    {{ShotDart + 2, 1.5f, 0, 30, 5}, {ShotOrb + 2, 1.2f, 0, 30, 4}}};

// Full rings of the ambusher, by weapon set 1 to 3; the rings of one set are
// turned against each other so that their shots interleave.
static const RallfVolley kAmbushRings[3][3] = {
    {{ShotOrb + 1, 1.3f, 30, 60, 6}, {ShotOrb + 1, 0.9f, 0, 60, 6}, {}},
    {{ShotOrb + 2, 1.3f, 0, 45, 8}, {ShotOrb + 2, 1.0f, 22.5f, 45, 8}, {}},
    {{ShotOrb, 1.3f, 0, 45, 8}, {ShotOrb, 1.0f, 22.5f, 45, 8}, {ShotOrb, 0.7f, 0, 45, 8}}};

static void FireFan(const EnemyRecord& e, const RallfVolley& v, float baseAngle) {
  FireEnemyShots({.kind = v.kind, .pattern = FanAtAngle, .x = e.x, .y = e.y, .speed = v.speed,
                  .baseAngle = baseAngle, .spread = v.spread, .count = v.count});
}

// Sets the velocity to speed along the line to the player.
static void HeadForPlayer(EnemyRecord& e, float speed) {
  float angle = AimAngleToPlayer(e.x, e.y) * kPi / 180.0f;
  e.vx = speed * Cos(angle);
  e.vy = speed * Sin(angle);
}

static float Bob(const EnemyRecord& e) {
  return kBobSpeed * Cos(e.timer * kPi / kBobPeriod);
}

static bool PlayerNear(const EnemyRecord& e) {
  float screenX = e.x - cameraX;
  return player.y < e.y + kNearDistance && e.y - kNearDistance < player.y &&
         player.screenX < screenX + kNearDistance && screenX - kNearDistance < player.screenX;
}

static void UpdateHoverGunner(EnemyRecord& e, int set) {
  e.vx = (e.x - cameraX) <= player.screenX ? kLookRight : -kLookRight;
  e.vy = Bob(e);
  if (e.timer % kHoverFireCycle != kHoverFireAt || set < 1 || set > 3) return;
  // Fans toward the player's side; straight above the player counts as right.
  float baseAngle = e.vx >= 0 ? 0.0f : 180.0f;
  for (const RallfVolley& v : kHoverVolleys[set - 1]) {
    if (v.count > 0) FireFan(e, v, baseAngle);
  }
}

static void UpdateAmbusher(EnemyRecord& e, int units, int set) {
  uint8_t& phase = e.airborne;
  float& clock = e.fallSpeed;
  if (phase == kWaiting) {
    e.vx = 0;
    e.vy = Bob(e);
    // A hit from afar (the flash is still lit) starts the attack as well.
    if (e.hitFlash != 0 || PlayerNear(e)) {
      phase = kPreparing;
      clock = 0;
    }
  }
  if (phase == kPreparing) {
    FacePlayer(e);
    if (clock == kRingsAt && set >= 1 && set <= 3) {
      for (const RallfVolley& v : kAmbushRings[set - 1]) {
        if (v.count > 0) FireFan(e, v, v.baseAngle);
      }
    }
    e.vx = 0;
    e.vy = 0;
    clock += 1;
    if (clock >= kPrepareFrames) {
      clock = 0;
      phase = kDiving;
    }
  }
  if (phase == kDiving) {
    if (clock < 1) HeadForPlayer(e, e.variant / 10.0f + (units == 6 ? kDiveSlow : kDiveFast));
    e.vy += kWeave * Cos(clock * kPi / kWeavePeriod);
    clock += 1;
  }
}

void UpdateRallf(EnemyRecord& e, int) {
  int units = e.mode % 10;
  int set = e.mode / 10;
  if (e.mode == 0 || e.mode == 1) {
    if (e.timer % kReaimFrames == 0) {
      HeadForPlayer(e, e.variant / 10.0f + (e.mode == 0 ? kHomingSlow : kHomingFast));
    }
  } else if (units == 9) {
    UpdateHoverGunner(e, set);
  } else if (units == 6 || units == 7) {
    UpdateAmbusher(e, units, set);
  }
  e.timer += 1;
  e.x += e.vx;
  e.y += e.vy;
}

// Only the weapons that say so (blades and pellets) can touch the ghostly rallf.
ShotEffect RallfShotEffect(const EnemyRecord&, const WeaponClassRow& weapon) {
  return weapon.hurtsWraiths ? ShotEffect::Hurts : ShotEffect::PassesThrough;
}
