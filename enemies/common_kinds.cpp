// The common kinds: the arrow sign, the spike block, the walkers and the
// small flyer. Each is a small state machine on its timer, mode and the
// player's position.

#include "core/angles.h"
#include "core/random.h"
#include "core/trig.h"
#include "enemies/behaviour.h"
#include "enemies/enemy_shots.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/collision.h"

// ---- Spike block ----
constexpr float kHarittSlowSpeed = 1.1f;      // mode 1, horizontal
constexpr float kHarittFastSpeed = 1.7f;      // modes 2 and 4
constexpr float kHarittVerticalSpeed = 0.7f;  // mode 3
constexpr int kHarittPauseFrames = 100;       // it rests this long after each bump

// ---- hallf: walker, hopper and lobber ----
constexpr float kHallfSpeed = 0.7f;
constexpr float kHallfFastSpeed = 0.7f * 1.5f;
constexpr float kHallfJump = -2.5f;
constexpr int kHallfJumpCycle = 230;     // modes 2 and 3
constexpr int kHallfHopCycle = 200;      // modes 4 to 6, also their fire cycle
constexpr float kHallfLobDriftY = -2.0f;
constexpr float kHallfLobGravity = 0.03f;
constexpr int kHallfLobSpread = 80;

// ---- sallf: the crawler that surges and rests ----
constexpr float kSallfJump = -2.5f;
constexpr int kSallfJumpCycle = 230;

// ---- fallf: the charger ----
constexpr int kFallfSlowUntil = 400;    // mode 0 walks, then rests
constexpr int kFallfChargeFrom = 600;   // and then charges
constexpr float kFallfCharge = 3.0f;    // mode 0 charge, times its speed
constexpr int kFallfCycle = 230;        // other modes: wait, then charge
constexpr int kFallfWaitFrames = 130;
constexpr float kFallfRush = 3.5f;

// ---- kallf: the flyer ----
constexpr float kKallfDartSpeed = 1.3f;   // mode 0, plus variant / 7
constexpr float kKallfWaveSpeed = 0.8f;   // modes 2 and 3
constexpr float kKallfWaveHeight = 1.7f;
constexpr float kKallfWavePeriod = 90.0f;  // half period in frames
constexpr int kKallfHoverFrames = 300;     // mode 1 hovers, then swoops
constexpr float kKallfSwoopX = 1.5f;
constexpr float kKallfSwoopY = 2.3f;
constexpr float kKallfClimb = 0.01f;
constexpr float kKallfShotSpeed = 1.3f;

// ---- wallf: the sprinter ----
constexpr int kWallfSprintFrom = 200;
constexpr int kWallfJumpCycle = 230;
constexpr float kWallfJump = -2.1f;
constexpr int kWallfLurkCycle = 300;   // mode 2: wait for 200 frames, then run
constexpr int kWallfLurkFrames = 200;
constexpr int kWallfLeapAt = 260;
constexpr float kWallfLeap = -2.5f;

// ---- zallf: the gunner ----
constexpr int kZallfFireCycle = 500;
constexpr int kZallfSpeedUpFrom = 300;   // mode 2
constexpr int kZallfLurkCycle = 350;     // mode 3
constexpr int kZallfLurkFrames = 200;
constexpr float kZallfMuzzleX = 16.0f;
constexpr float kZallfMuzzleY = -14.0f;
constexpr int kZallfAimSpread = 30;

// The stagger that keeps enemies of one pool placed together out of step.
static int Staggered(const EnemyRecord& e, int offset, int slot) {
  return e.timer + offset + 30 * slot;
}

void FacePlayer(EnemyRecord& e) { e.facing = (e.x - cameraX) <= player.screenX ? 1 : 0; }

void ApplyEnemyGravity(EnemyRecord& e) {
  if (e.airborne == 1) e.fallSpeed += kGravity;
}

bool StartEnemyJump(EnemyRecord& e, float jumpSpeed) {
  if (e.airborne != 0) return false;
  e.fallSpeed = jumpSpeed;
  e.airborne = 1;
  return true;
}

void TurnAtContacts(EnemyRecord& e, const MoveContacts& met) {
  if (met.walls % 2 == 1) e.facing ^= 1;  // two walls in one move turn it back again
}

void TurnSpikeBlock(EnemyRecord& e, const MoveContacts& met) {
  const int turns = met.walls + met.floorsAndCeilings;
  if (turns % 2 == 1) e.facing ^= 1;
  if (turns > 0) e.deathTimer = 1;  // the rest counter starts
}

void WalkEnemy(EnemyRecord& e, float step, int kind) {
  float dx = e.facing == 1 ? step : -step;
  TurnAtContacts(e, MoveBody(&e.x, &e.y, &e.fallSpeed, dx, e.fallSpeed, BodyWidth(kind, e.large),
                             BodyHeight(kind, e.large), &e.airborne, kMoverEnemy, 0));
}

// A single shot with no acceleration, drift or turn.
static void FireStraight(int kind, uint8_t pattern, float x, float y, float speed, float baseAngle,
                         int spread, int count) {
  FireEnemyShots({.kind = kind, .pattern = pattern, .x = x, .y = y, .speed = speed,
                  .baseAngle = baseAngle, .spread = spread, .count = count});
}

static float ForwardAngle(const EnemyRecord& e) { return e.facing == 0 ? 180.0f : 0.0f; }

// ---- The arrow sign: it only animates ----
void UpdateYajiallt(EnemyRecord& e, int) {
  e.timer += 1;
  e.vx = 0;
  e.vy = 0;
}

// ---- The spike block: slides until it bumps, rests, slides back ----
void UpdateHaritt(EnemyRecord& e, int slot) {
  e.timer += 1;
  if (e.mode == 0) {
    e.vx = 0;
    e.vy = 0;
    return;
  }
  // deathTimer is the rest counter: a bump in the terrain sets it to 1.
  bool sliding = e.mode >= 1 && e.mode <= 4;
  bool resting = sliding && e.deathTimer >= 1;
  if (resting) {
    e.deathTimer += 1;
    if (e.deathTimer > kHarittPauseFrames) e.deathTimer = 0;
  }
  if (e.mode == 1 || e.mode == 2) {
    e.vx = resting ? 0.0f : e.mode == 1 ? kHarittSlowSpeed : kHarittFastSpeed;
    e.vy = 0;
  } else if (e.mode == 3 || e.mode == 4) {
    e.vy = resting ? 0.0f : e.mode == 3 ? kHarittVerticalSpeed : kHarittFastSpeed;
    e.vx = 0;
  }
  // The block moves against its facing sense.
  float dx = e.facing == 1 ? -e.vx : e.vx;
  float dy = e.facing == 1 ? -e.vy : e.vy;
  TurnSpikeBlock(e, MoveBody(&e.x, &e.y, &e.fallSpeed, dx, dy, BodyWidth(KindHaritt, e.large),
                             BodyHeight(KindHaritt, e.large), &e.airborne, kMoverEnemy, slot));
}

// ---- hallf ----
static void FireHallfLob(const EnemyRecord& e) {
  float speed = (rand15() % 10) / 10.0f + 0.8f;
  FireEnemyShots({.kind = ShotBlade + e.variant, .pattern = SprayAtAngle, .x = e.x, .y = e.y,
                  .speed = speed, .driftY = kHallfLobDriftY, .driftYStep = kHallfLobGravity,
                  .baseAngle = ForwardAngle(e), .spread = kHallfLobSpread, .count = 1});
}

void UpdateHallf(EnemyRecord& e, int slot) {
  e.timer += 1;
  e.vx = kHallfSpeed;
  ApplyEnemyGravity(e);
  int mode = e.mode;
  if ((mode == 2 || mode == 3) && Staggered(e, 100, slot) % kHallfJumpCycle == 0) {
    StartEnemyJump(e, kHallfJump);
  }
  if (mode >= 4 && mode <= 6) {
    if (Staggered(e, 100, slot) % kHallfHopCycle == 0) StartEnemyJump(e, kHallfJump);
    if (Staggered(e, 50, slot) % kHallfHopCycle == 0) FireHallfLob(e);
    if (mode >= 5 && Staggered(e, 10, slot) % kHallfHopCycle == 0) FireHallfLob(e);
    if (mode == 6 && Staggered(e, 90, slot) % kHallfHopCycle == 0) FireHallfLob(e);
  }
  float step = 0;
  if (mode == 0 || mode == 2) step = kHallfSpeed;
  if (mode == 1 || mode == 3) step = kHallfFastSpeed;
  WalkEnemy(e, step, KindHallf);
}

// ---- sallf: its step, kept in vy, swells and ebbs in a triangle ----
void UpdateSallf(EnemyRecord& e, int slot) {
  e.timer += 1;
  e.vx = e.variant / 10.0f + 0.7f;
  int mode = e.mode;
  if (mode == 0 || mode == 2) {
    int p = e.timer % 80;
    e.vy = p < 40 ? p * e.vx / 20 : (40 - (p - 40)) * e.vx / 20;
  } else if (mode == 1 || mode == 3) {
    int p = e.timer % 160;
    e.vy = p < 80 ? p * e.vx / 40 : (80 - (p - 80)) * e.vx / 40;
  }
  if ((mode == 2 || mode == 3) && Staggered(e, 100, slot) % kSallfJumpCycle == 0 &&
      e.airborne == 0) {
    StartEnemyJump(e, ((rand15() % 7) / 13.0f + 0.8f) * kSallfJump);
  }
  if (e.airborne == 1) {
    e.fallSpeed += kGravity;
    e.vy = e.variant / 10.0f + 0.6f;
  }
  WalkEnemy(e, e.vy, KindSallf);
}

// ---- fallf: walks, waits, then charges; its step is kept in vy ----
void UpdateFallf(EnemyRecord& e, int) {
  e.timer += 1;
  e.vx = e.variant / 20.0f + 0.4f;
  if (e.mode == 0) {
    if (e.airborne == 0) {
      e.vy = e.timer >= kFallfChargeFrom ? kFallfCharge * e.vx
             : e.timer >= kFallfSlowUntil ? 0.0f
                                          : e.vx;
    } else {
      e.vy = e.vx;
    }
  } else {
    int p = e.timer % kFallfCycle;
    if (p == 0) FacePlayer(e);
    e.vy = p < kFallfWaitFrames ? 0.0f : kFallfRush * e.vx;
  }
  if (e.airborne == 1) {
    e.fallSpeed += kGravity;
    e.vy = e.vx;
  }
  WalkEnemy(e, e.vy, KindFallf);
}

// ---- kallf: flies through everything ----
void UpdateKallf(EnemyRecord& e, int) {
  int mode = e.mode;
  if (mode == 0 && e.timer == 0) {
    // It takes aim once, on its first frame, and keeps that heading.
    float angle = AimAngleToPlayer(e.x, e.y) * kPi / 180.0f;
    float speed = e.variant / 7.0f + kKallfDartSpeed;
    e.vx = speed * Cos(angle);
    e.vy = speed * Sin(angle);
  }
  if (mode == 2 || mode == 3) {
    e.vx = e.facing == 0 ? -kKallfWaveSpeed : kKallfWaveSpeed;
    e.vy = kKallfWaveHeight * Cos(e.timer * kPi / kKallfWavePeriod);
    if (mode == 3 && (e.timer == 70 || e.timer == 110 || e.timer == 150)) {
      FireStraight(ShotOrb + 1, FanAtPlayer, e.x, e.y, kKallfShotSpeed, 0, 0, 1);
    }
  }
  if (mode == 1) {
    if (e.timer < kKallfHoverFrames) {
      e.vx = 0;
      e.vy = 0;
    } else if (e.timer == kKallfHoverFrames) {
      float angle = AimAngleToPlayer(e.x, e.y) * kPi / 180.0f;
      e.vx = kKallfSwoopX * Cos(angle);
      e.vy = kKallfSwoopY;
    }
    if (e.timer >= kKallfHoverFrames) e.vy -= kKallfClimb;
  }
  e.timer += 1;
  e.x += e.vx;
  e.y += e.vy;
}

// ---- wallf ----
void UpdateWallf(EnemyRecord& e, int) {
  e.timer += 1;
  if (e.mode == 0 || e.mode == 1) {
    e.vx = e.variant / 5.0f + (e.timer < kWallfSprintFrom ? 0.5f : 1.3f);
    if (e.timer % kWallfJumpCycle == 0) StartEnemyJump(e, kWallfJump);
  } else if (e.mode == 2) {
    int p = e.timer % kWallfLurkCycle;
    if (p < kWallfLurkFrames) {
      if (e.airborne == 0) {
        FacePlayer(e);
        e.vx = 0;
      }
    } else {
      e.vx = e.variant / 10.0f + 1.2f;
      if (p == kWallfLeapAt) StartEnemyJump(e, kWallfLeap);
    }
  }
  ApplyEnemyGravity(e);
  WalkEnemy(e, e.vx, KindWallf);
}

// ---- zallf ----
static void FireZallf(const EnemyRecord& e, int kind, uint8_t pattern, float speed, int spread) {
  float muzzleX = e.facing == 0 ? e.x - kZallfMuzzleX : e.x + kZallfMuzzleX;
  FireStraight(kind, pattern, muzzleX, e.y + kZallfMuzzleY, speed, ForwardAngle(e), spread, 1);
}

void UpdateZallf(EnemyRecord& e, int) {
  e.timer += 1;
  int mode = e.mode;
  int cycle = e.timer % kZallfFireCycle;
  if (mode == 0 || mode == 1) {
    e.vx = e.variant / 10.0f + 0.4f;
    if (mode == 1 && (cycle == 230 || cycle == 260 || cycle == 290)) {
      FireZallf(e, ShotOrb + 3, FanAtAngle, 1.0f, 0);
    }
  } else if (mode == 2) {
    e.vx = e.variant / 10.0f + (e.timer < kZallfSpeedUpFrom ? 0.4f : 0.9f);
  } else if (mode == 3) {
    if (e.timer % kZallfLurkCycle < kZallfLurkFrames) {
      if (e.airborne == 0) {
        FacePlayer(e);
        e.vx = 0;
      }
    } else {
      e.vx = e.variant / 10.0f + 1.0f;
    }
  } else if (mode == 4 || mode == 5) {
    FacePlayer(e);
    e.vx = 0;
    bool volley = cycle == 300 || cycle == 320 || cycle == 340 || cycle == 360;
    if (mode == 4 && volley) FireZallf(e, ShotOrb + 3, SprayAtPlayer, 1.0f, kZallfAimSpread);
    if (mode == 5 && (volley || cycle == 380)) {
      FireZallf(e, ShotBigOrb + 3, SprayAtPlayer, 0.7f, kZallfAimSpread);
    }
  }
  ApplyEnemyGravity(e);
  WalkEnemy(e, e.vx, KindZallf);
}
