// The two bosses: the walker of the first area and the great flyer. Each runs
// a fixed opening of attack modes, one per 400 frames, then draws its modes at
// random, turned so that it always crosses toward the far side of the screen.

#include "core/angles.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/trig.h"
#include "enemies/behaviour.h"
#include "enemies/enemy_shots.h"
#include "world/camera.h"

// ---- Mode selection, both bosses ----
constexpr int kModePeriod = 400;        // a new mode every 400 frames
constexpr float kScreenMiddle = 320.0f;  // left of this a boss heads right
constexpr int kScriptLength = 8;         // timers 400 to 3200
constexpr int kRandomMode = -1;
constexpr int kBoss1ModeCount = 8;
constexpr int kBkallfModeCount = 9;
static const int kBoss1Script[kScriptLength] = {
    Boss1HopWide, Boss1Guard, Boss1Shoot, Boss1WalkLeft, Boss1HopNarrow, Boss1Boomerangs,
    Boss1LeapLeft, kRandomMode};
static const int kBkallfScript[kScriptLength] = {
    BkallfFans,  BkallfHighWave, BkallfStream,  BkallfSwoop,
    BkallfBombRun, BkallfRings,  BkallfLowWave, BkallfHighWave + kBkallfRightward};

// ---- boss1: the walker ----
constexpr float kBoss1Jump = -3.5f;
constexpr float kBoss1WalkSpeed = 1.11f;
constexpr float kBoss1LeapSpeed = 1.9f;
constexpr float kBoss1Float = 0.0135f;  // gravity given back in the floating jumps
constexpr int kBoss1Shot = ShotBlade;
constexpr float kLobDriftY = -2.0f;
constexpr float kLobGravity = 0.03f;
constexpr int kLobWideSpread = 120;    // mode 2
constexpr int kLobNarrowSpread = 10;   // mode 3
constexpr int kLobCount = 3;
constexpr float kLobBaseSpeed = 0.7f;  // plus (rand() mod 17) / 10
constexpr float kAimedShotSpeed = 2.6f;
constexpr int kAimedShotEvery = 50;    // mode 4, at 25, 75, ... of the period
constexpr int kAimedShotAt = 25;
constexpr float kBoomerangSpeed = 3.99f;
constexpr float kBoomerangPull = 0.015f;  // brings it back after 266 frames
constexpr float kBoomerangRise = 32.0f;   // fired high, then low
constexpr int kHighBoomerangAt = 50;
constexpr int kLowBoomerangAt = 150;

// ---- bkallf: the great flyer ----
constexpr int kStageTwoHp = 1200;  // at or below: the second, fiercer stage
constexpr float kBkallfSpeed = 1.11f;
constexpr float kWaveHigh = 1.7f;      // modes 4 and 8
constexpr float kWaveLow = 1.0f;       // modes 5 and 9
constexpr float kWavePeriod = 100.0f;  // half period in frames
constexpr float kSwoopDrop = 2.0f;     // modes 7 and 11
constexpr float kSwoopClimb = 0.01f;
constexpr int kFanSpread = 30;         // mode 1
constexpr float kStreamSpeed = 0.3f;   // mode 2
constexpr float kStreamFirstStep = 0.01f;
constexpr float kStreamSecondStep = 0.02f;
constexpr float kStreamTurn = 0.2f;
constexpr int kRingCount = 18;         // mode 3
constexpr int kRingSpread = 20;
constexpr float kRingSpeed = 0.7f;
constexpr float kRingTurn = 0.1f;
constexpr float kRingOffsetAngle = 15.0f;
constexpr int kWaveShotCycle = 130;    // modes 5 and 9
constexpr int kWaveShotAt = 60;
static const float kWaveShotSpeeds[3] = {1.3f, 1.1f, 0.9f};  // they leave together, then string out
constexpr float kBombSpeed = 0.3f;     // modes 6 and 10
constexpr float kBombStep = 0.01f;
constexpr float kStraightDown = 90.0f;
constexpr int kBombEvery = 40;      // first stage, at 20 of it
constexpr int kBombAt = 20;
constexpr int kBombEveryLate = 10;  // second stage, at 5 of it
constexpr int kBombAtLate = 5;

static float ScreenX(const EnemyRecord& e) { return e.x - cameraX; }

// The first frame, the timer, the facing and the mode of the period. A random
// value is drawn at every period change, even where the opening's script
// replaces it, so the generator moves on the same way either way.
static void SelectBossMode(EnemyRecord& e, int modeCount, const int (&script)[kScriptLength]) {
  if (e.timer == 0) e.mode = 0;  // Boss1Idle, BkallfHover
  e.timer += 1;
  FacePlayer(e);
  if (e.timer % kModePeriod != 0) return;
  int mode = (rand15() % 16 + frameCounter) % modeCount;
  int period = e.timer / kModePeriod;
  if (period >= 1 && period <= kScriptLength && script[period - 1] != kRandomMode) {
    mode = script[period - 1];
  }
  e.mode = static_cast<uint8_t>(mode);
}

// ---- boss1 ----

// A spray of three lobbed stones forward, at one random speed for the volley.
static void LobStones(const EnemyRecord& e, int spread) {
  float speed = (rand15() % 17) / 10.0f + kLobBaseSpeed;
  float baseAngle = e.facing == 0 ? 180.0f : 0.0f;
  FireEnemyShots({.kind = kBoss1Shot, .pattern = SprayAtAngle, .x = e.x, .y = e.y, .speed = speed,
                  .driftY = kLobDriftY, .driftYStep = kLobGravity, .baseAngle = baseAngle,
                  .spread = spread, .count = kLobCount});
}

// Thrown forward, it is pulled back until it stops and returns.
static void ThrowBoomerang(const EnemyRecord& e, float y) {
  bool left = e.facing == 0;
  FireEnemyShots({.kind = kBoss1Shot, .pattern = FanAtAngle, .x = e.x, .y = y,
                  .speed = kBoomerangSpeed, .driftXStep = left ? kBoomerangPull : -kBoomerangPull,
                  .baseAngle = left ? 180.0f : 0.0f, .count = 1});
}

void UpdateBoss1(EnemyRecord& e, int) {
  SelectBossMode(e, kBoss1ModeCount, kBoss1Script);
  if (e.timer % kModePeriod == 0 && ScreenX(e) < kScreenMiddle) {
    if (e.mode == Boss1WalkLeft) e.mode = Boss1WalkRight;
    else if (e.mode == Boss1LeapLeft) e.mode = Boss1LeapRight;
  }

  e.vx = 0;
  int p = e.timer % kModePeriod;
  switch (e.mode) {
    case Boss1HopWide: case Boss1HopNarrow:
      if (p == 10 || p == 210) StartEnemyJump(e, kBoss1Jump);
      if (p == 20 || p == 100 || p == 220 || p == 300) {
        LobStones(e, e.mode == Boss1HopWide ? kLobWideSpread : kLobNarrowSpread);
      }
      break;
    case Boss1Shoot:
      if (p % kAimedShotEvery == kAimedShotAt) {
        FireEnemyShots({.kind = kBoss1Shot, .pattern = FanAtPlayer, .x = e.x, .y = e.y,
                        .speed = kAimedShotSpeed, .count = 1});
      }
      break;
    case Boss1Boomerangs:
      if (p == kHighBoomerangAt) ThrowBoomerang(e, e.y - kBoomerangRise);
      if (p == kLowBoomerangAt) ThrowBoomerang(e, e.y + kBoomerangRise);
      break;
    case Boss1WalkLeft: case Boss1WalkRight:
      e.facing = e.mode == Boss1WalkRight ? 1 : 0;
      e.vx = kBoss1WalkSpeed;
      break;
    case Boss1LeapLeft: case Boss1LeapRight:
      e.facing = e.mode == Boss1LeapRight ? 1 : 0;
      if (p == 10) StartEnemyJump(e, kBoss1Jump);
      if (e.airborne == 1) e.vx = kBoss1LeapSpeed;
      break;
    default:  // idle and guarding, it stands
      break;
  }

  if (e.airborne == 1) {
    e.fallSpeed += kGravity;
    if (e.mode == Boss1LeapLeft || e.mode == Boss1LeapRight) e.fallSpeed -= kBoss1Float;
  }
  WalkEnemy(e, e.vx, KindBoss1);
}

// Behind his shield he takes no damage.
ShotEffect Boss1ShotEffect(const EnemyRecord& e, const WeaponClassRow&) {
  return e.mode == Boss1Guard ? ShotEffect::Clangs : ShotEffect::Hurts;
}

// ---- bkallf ----

// Three aimed volleys from the body in one frame.
struct BkallfVolley {
  int kind;  // ShotKind (enemy_shots.h)
  float speed;
  int spread;
  int count;
};

static void FireAimedVolleys(const EnemyRecord& e, const BkallfVolley (&volleys)[3]) {
  for (const BkallfVolley& v : volleys) {
    FireEnemyShots({.kind = v.kind, .pattern = FanAtPlayer, .x = e.x, .y = e.y, .speed = v.speed,
                    .spread = v.spread, .count = v.count});
  }
}

// Three aimed fans, bigger and of heavier shots in the second stage.
static const BkallfVolley kFans[2][3] = {
    {{ShotDart, 1.4f, kFanSpread, 5}, {ShotDart + 1, 1.0f, kFanSpread, 6},
     {ShotDart + 2, 0.6f, kFanSpread, 7}},
    {{ShotBigOrb, 1.4f, kFanSpread, 7}, {ShotBigOrb + 1, 1.0f, kFanSpread, 8},
     {ShotBigOrb + 2, 0.6f, kFanSpread, 9}}};

// The triple fans: at each of its three moments three fans of one kind, each slower.
static const int kTripleFanMoments[3] = {60, 190, 320};
static const float kTripleFanSpeeds[3] = {1.5f, 1.3f, 1.1f};
static const int kTripleFanKinds[2][3] = {{ShotDart, ShotDart + 1, ShotDart + 2},
                                           {ShotBigOrb, ShotBigOrb + 1, ShotBigOrb + 2}};
static const int kTripleFanSpreads[3] = {30, 25, 20};
static const int kTripleFanCounts[3] = {3, 4, 5};

// The stream that sweeps round, one shot at a time.
static void FireStream(const EnemyRecord& e, bool stageTwo, int p) {
  float baseAngle = e.facing == 1 ? static_cast<float>(p) : 180.0f - p;
  if (p < 100) {
    int every = stageTwo ? 12 : 20;
    if (e.timer % every == 10) {
      FireEnemyShots({.kind = ShotBigOrb, .pattern = FanAtAngle, .x = e.x, .y = e.y,
                      .speed = kStreamSpeed, .speedStep = kStreamFirstStep, .baseAngle = baseAngle,
                      .count = 1});
    }
  } else if (p >= 200 && p < 300) {
    int every = stageTwo ? 14 : 20;
    if (e.timer % every == 10) {
      FireEnemyShots({.kind = ShotBigOrb + 1, .pattern = FanAtAngle, .x = e.x, .y = e.y,
                      .speed = kStreamSpeed, .speedStep = kStreamSecondStep,
                      .turnRate = kStreamTurn, .baseAngle = baseAngle, .count = 1});
    }
  }
}

// Two rings turning opposite ways; the second stage fires them twice.
static void FireRings(const EnemyRecord& e, bool stageTwo, int p) {
  if (p == 10 || (stageTwo && p == 130)) {
    FireEnemyShots({.kind = ShotBigOrb + 2, .pattern = FanAtAngle, .x = e.x, .y = e.y,
                    .speed = kRingSpeed, .turnRate = kRingTurn, .spread = kRingSpread,
                    .count = kRingCount});
  }
  if (p == 70 || (stageTwo && p == 190)) {
    FireEnemyShots({.kind = ShotBigOrb + 3, .pattern = FanAtAngle, .x = e.x, .y = e.y,
                    .speed = kRingSpeed, .turnRate = -kRingTurn, .baseAngle = kRingOffsetAngle,
                    .spread = kRingSpread, .count = kRingCount});
  }
}

static void FireTripleFans(const EnemyRecord& e, bool stageTwo, int p) {
  for (int i = 0; i < 3; ++i) {
    if (p != kTripleFanMoments[i]) continue;
    for (float speed : kTripleFanSpeeds) {
      FireEnemyShots({.kind = kTripleFanKinds[stageTwo][i], .pattern = FanAtPlayer, .x = e.x,
                      .y = e.y, .speed = speed, .spread = kTripleFanSpreads[i],
                      .count = kTripleFanCounts[i]});
    }
  }
}

// The boss's next mode at the turn of each period: a crossing begun on the
// left half of the screen flies right.
static void ChooseBkallfMode(EnemyRecord& e) {
  SelectBossMode(e, kBkallfModeCount, kBkallfScript);
  if (e.timer % kModePeriod == 0) {
    // A drawn 8 is the hover with triple fans; only a converted 4 flies right.
    if (e.mode == BkallfHighWave + kBkallfRightward) e.mode = BkallfTripleFans;
    if (e.mode >= BkallfHighWave && e.mode <= BkallfSwoop && ScreenX(e) < kScreenMiddle) {
      e.mode += kBkallfRightward;
    }
  }
}

// Crossing modes fly across the screen in their wave; the others hover.
static void SetBkallfCourse(EnemyRecord& e, int mode, int p) {
  const int lastCrossing = BkallfSwoop + kBkallfRightward;
  if (mode >= BkallfHighWave && mode <= lastCrossing) {
    // It crosses the screen: leftwards, or rightwards in the converted modes.
    e.facing = mode >= BkallfHighWave + kBkallfRightward ? 1 : 0;
    e.vx = kBkallfSpeed;
    float wave = Cos(e.timer * kPi / kWavePeriod);
    switch (mode >= BkallfHighWave + kBkallfRightward ? mode - kBkallfRightward : mode) {
      case BkallfHighWave: e.vy = kWaveHigh * wave; break;
      case BkallfLowWave: e.vy = kWaveLow * wave; break;
      case BkallfBombRun: e.vy = 0; break;
      default:  // a swoop: it drops at the start of the period and climbs away
        if (p == 0) e.vy = kSwoopDrop;
        e.vy -= kSwoopClimb;
        break;
    }
  } else {
    e.vx = 0;  // every other mode hovers
    e.vy = 0;
  }
}

// What the mode fires at this point of its period.
static void FireBkallfVolleys(EnemyRecord& e, int mode, bool stageTwo, int p) {
  switch (mode) {
    case BkallfFans:
      if (p == 20) FireAimedVolleys(e, kFans[stageTwo]);
      break;
    case BkallfStream: FireStream(e, stageTwo, p); break;
    case BkallfRings: FireRings(e, stageTwo, p); break;
    case BkallfLowWave: case BkallfLowWave + kBkallfRightward:
      if (e.timer % kWaveShotCycle == kWaveShotAt) {
        int kind = stageTwo ? ShotBigOrb + 1 : ShotDart + 1;
        for (float speed : kWaveShotSpeeds) {
          FireEnemyShots(
              {.kind = kind, .pattern = FanAtPlayer, .x = e.x, .y = e.y, .speed = speed, .count = 1});
        }
      }
      break;
    case BkallfBombRun: case BkallfBombRun + kBkallfRightward:  // bombs straight down
      if (!stageTwo && e.timer % kBombEvery == kBombAt) {
        FireEnemyShots({.kind = ShotDart, .pattern = FanAtAngle, .x = e.x, .y = e.y,
                        .speed = kBombSpeed, .speedStep = kBombStep, .baseAngle = kStraightDown,
                        .count = 1});
      }
      if (stageTwo && e.timer % kBombEveryLate == kBombAtLate) {
        FireEnemyShots({.kind = ShotDart + 1, .pattern = FanAtAngle, .x = e.x, .y = e.y,
                        .speed = kBombSpeed, .speedStep = kBombStep, .baseAngle = kStraightDown,
                        .count = 1});
      }
      break;
    case BkallfTripleFans: FireTripleFans(e, stageTwo, p); break;
    default: break;
  }
}

void UpdateBkallf(EnemyRecord& e, int) {
  ChooseBkallfMode(e);
  bool stageTwo = e.hp <= kStageTwoHp;
  int p = e.timer % kModePeriod;
  int mode = e.mode;
  SetBkallfCourse(e, mode, p);
  FireBkallfVolleys(e, mode, stageTwo, p);
  e.x += e.facing == 1 ? e.vx : -e.vx;
  e.y += e.vy;
}
