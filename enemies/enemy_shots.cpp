// Enemy projectiles: one shared pool of 256, volleys fired into it, flight,
// the hit on the player, and drawing.
#include "enemies/enemy_shots.h"

#include "core/angles.h"
#include "core/assets.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/session.h"
#include "core/trig.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/camera.h"

constexpr int kShotSlots = 256;
constexpr float kRadToDeg = 180.0f / kPi;

// ---- Aiming ----
constexpr float kStraightAimScale = 1000000.0f;  // stands in for dy / 0

// ---- Sprays: each projectile's speed varies from 0.80 to 1.20 times ----
constexpr int kSprayRange = 41;
constexpr int kSprayBase = 80;

// ---- The view a projectile lives in ----
constexpr float kViewTop = -32.0f;
constexpr float kViewBottom = 512.0f;
constexpr float kViewLeft = -32.0f;
constexpr float kViewRight = 672.0f;

// ---- The player's body for projectiles ----
constexpr float kBodyHalfWidth = 8.0f;
constexpr float kBodyBelow = 22.4f;

// ---- Drawing ----
constexpr int kAnimFrames = 16;  // frames per cell of the four-cell loop
constexpr float kSpinPerFrame = 0.1f;
constexpr int kBoltGlowOpacity = 77;

EnemyShot enemyShots[kShotSlots];
int enemyShotInsertIndex;

float AimAngleToPlayer(float worldX, float y) {
  float dx = player.screenX - (worldX - cameraX);
  float dy = player.y - y;
  if (dx == 0) return static_cast<float>(Atan(dy * kStraightAimScale) * kRadToDeg);
  if (dx < 0) return static_cast<float>((Atan(dy / dx) + kPi) * kRadToDeg);
  return static_cast<float>(Atan(dy / dx) * kRadToDeg);
}

// Writes the record at the insert index, whatever it holds, and moves on.
static EnemyShot& CreateShot(const Volley& v, float angle) {
  if (enemyShotInsertIndex < 0 || enemyShotInsertIndex >= kShotSlots) enemyShotInsertIndex = 0;
  EnemyShot& s = enemyShots[enemyShotInsertIndex];
  s.kind = v.kind & 0xFF;
  s.x = v.x;
  s.y = v.y;
  s.speed = v.speed;
  s.speedStep = v.speedStep;
  s.driftY = v.driftY;
  s.driftYStep = v.driftYStep;
  s.driftX = v.driftX;
  s.driftXStep = v.driftXStep;
  s.turnRate = v.turnRate;
  s.angle = angle;
  s.active = 1;
  enemyShotInsertIndex = enemyShotInsertIndex >= kShotSlots - 1 ? 0 : enemyShotInsertIndex + 1;
  return s;
}

void FireEnemyShots(const Volley& v) {
  const int count = v.count, spread = v.spread;
  const float angleOffset = v.angleOffset;
  if (count <= 0) return;
  float baseAngle = v.baseAngle;
  const bool aimed = v.pattern == FanAtPlayer || v.pattern == SprayAtPlayer;
  if (aimed) baseAngle = AimAngleToPlayer(v.x, v.y);

  if (v.pattern == FanAtAngle || v.pattern == FanAtPlayer) {
    // A fan of count projectiles spread evenly around the base angle.
    for (int k = 0; k < count; ++k) {
      float angle;
      if (count == 1) {
        angle = baseAngle + angleOffset;
      } else if (count % 2 == 0) {
        angle = baseAngle - (count / 2 - 1) * spread - spread / 2 + angleOffset + k * spread;
      } else {
        angle = baseAngle - ((count - 1) / 2) * spread + angleOffset + k * spread;
      }
      CreateShot(v, angle);
    }
  } else if (v.pattern == SprayAtAngle || v.pattern == SprayAtPlayer) {
    // A random spray: each projectile draws its angle, then its speed.
    for (int k = 0; k < count; ++k) {
      EnemyShot& s = CreateShot(v, baseAngle + angleOffset);
      int angleRoll = rand15();
      // A spray of no width flies straight instead of dividing by zero.
      int scatter = spread != 0 ? angleRoll % spread : 0;
      s.angle = (baseAngle + angleOffset) - spread / 2 + scatter;
      s.speed = (rand15() % kSprayRange + kSprayBase) / 100.0f * v.speed;
    }
  }
}

int EnemyShotDamage(int kind) {
  int level = difficulty <= DifficultyVeryHard ? int{difficulty} : int{DifficultyNormal};
  static const int kSmall[5] = {1, 2, 2, 3, 4};   // orbs
  static const int kMedium[5] = {2, 2, 3, 4, 6};  // darts
  static const int kLarge[5] = {3, 4, 5, 7, 10};  // large orbs
  if (kind >= ShotOrb && kind < ShotDart) return kSmall[level];
  if (kind >= ShotDart && kind <= ShotDart + 3) return kMedium[level];
  if (kind >= ShotBigOrb && kind < ShotBlade) return kLarge[level];
  if (kind >= ShotBlade && kind < ShotBolt) {
    const int byLevel[5] = {(kind - 17) / 2, kind - 18, kind - 17, kind - 16, 2 * kind - 34};
    return byLevel[level];
  }
  if (kind >= ShotBolt && kind <= ShotBolt + 9) {
    const int byLevel[5] = {(kind - 24) / 2, kind - 25, kind - 24, kind - 21, 2 * kind - 48};
    return byLevel[level];
  }
  return 0;  // kinds 8, 9 and 40 on
}

bool EnemyShotTouchesPlayer(const EnemyShot& s, float margin) {
  // The top is (0.4 - 0.3 crouching) of the body above its centre.
  const float bodyTop = player.y - (0.4f - 0.3f * player.crouching) * kPlayerBodyHeight;
  const float bodyBottom = player.y + kBodyBelow;
  const float screenX = s.x - cameraX;
  const float h = (s.kind < 10 ? 2.0f : 3.0f) + margin;
  return screenX + h > player.screenX - kBodyHalfWidth && screenX - h < player.screenX + kBodyHalfWidth &&
         s.y + h > bodyTop && s.y - h < bodyBottom;
}

void UpdateEnemyShots() {
  for (EnemyShot& s : enemyShots) {
    if (s.active != 1) continue;
    s.speed += s.speedStep;
    s.driftY += s.driftYStep;
    s.driftX += s.driftXStep;
    s.angle += s.turnRate;
    float radians = s.angle * kPi / 180.0f;
    s.vx = Cos(radians) * s.speed + s.driftX;
    s.vy = Sin(radians) * s.speed + s.driftY;
    s.x += s.vx;
    s.y += s.vy;

    float screenX = s.x - cameraX;
    if (s.y < kViewTop || s.y > kViewBottom || screenX < kViewLeft || screenX > kViewRight) {
      s.active = 0;
      continue;
    }
    if (!EnemyShotTouchesPlayer(s, 0.0f) || player.dyingState != PlayerAlive) continue;
    if (player.hurtTimer >= kInvulnerableFrom) continue;

    // The projectile keeps flying after a hit.
    player.life -= EnemyShotDamage(s.kind);
    if (player.life < 1) {
      player.life = 0;
    } else {
      PlaySound(js8b, PlayOnce, FromStart);
      player.hurtTimer = 0;
      player.dyingState = PlayerKnockedDown;
    }
  }
}

// The direction of travel in radians.
static double TravelAngle(const EnemyShot& s) {
  if (s.vx == 0) return Atan(s.vy * kStraightAimScale);
  double angle = Atan(s.vy / s.vx);
  return s.vx < 0 ? angle + kPi : angle;
}

void DrawEnemyShots() {
  int anim = (frameCounter / kAnimFrames) % 4;
  for (const EnemyShot& s : enemyShots) {
    if (s.active != 1 || s.kind < 0) continue;
    float screenX = s.x - cameraX;
    int cx = static_cast<int>(screenX);
    int cy = static_cast<int>(s.y);
    int kind = s.kind;
    if (kind < ShotDart) {
      BlitImage(static_cast<int>(screenX - 8), static_cast<int>(s.y - 8), tama[kind * 4 + anim], 1);
    } else if (kind <= ShotDart + 3) {
      BlitImageScaledRotated(cx, cy, 1.0, TravelAngle(s) + kPi / 2, tama[kind * 4 + anim], 1, 0);
    } else if (kind >= ShotBigOrb && kind <= ShotBigOrb + 3) {
      BlitImage(static_cast<int>(screenX - 16), static_cast<int>(s.y - 16),
                tamab[(kind - ShotBigOrb) * 4 + anim], 1);
    } else if (kind >= ShotBlade && kind <= ShotBlade + 5) {
      BlitImageScaledRotated(cx, cy, 1.0, frameCounter * kSpinPerFrame, jda[kind - 18], 1, 0);
    } else if (kind >= ShotBolt && kind <= ShotBolt + 2) {
      // A bolt: a bright additive core under a faint copy.
      double angle = TravelAngle(s) + kPi / 2;
      SetBlendMode(BlendAdd, 255);
      BlitImageScaledRotated(cx, cy, 1.0, angle, jda[kind - 25], 1, 0);
      SetBlendMode(BlendAlpha, kBoltGlowOpacity);
      BlitImageScaledRotated(cx, cy, 1.0, angle, jda[kind - 25], 1, 0);
      SetBlendMode(BlendOpaque, 0);
    }
  }
}

void FreeAllEnemyShots() {
  for (EnemyShot& s : enemyShots) s.active = 0;
}
