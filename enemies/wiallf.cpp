// The wiallf family: one pool whose mode packs a movement pattern (units
// digit) and a weapon set (tens digit, 0 = never fires). Ground patterns stand,
// walk or hop through the terrain; the two flyers cross the screen through
// walls and fire their volleys once.
#include <algorithm>

#include "enemies/behaviour.h"
#include "enemies/enemy_shots.h"

// ---- Ground patterns ----
constexpr int kGunnerCycle = 800;      // standing and hopping gunners
constexpr int kGunnerFirePhase = 480;  // the first 480 frames of it are the hopping, firing phase
constexpr float kWiallfJump = -2.7f;
constexpr int kWalkerCycle = 270;      // the walker hops and fires once per cycle
constexpr int kWalkerFireAt = 50;
constexpr float kWalkSpeed = 0.7f;     // plus variant / 10

// ---- Flyers ----
constexpr int kGlideInUntil = 200;     // units 7 slows to a halt,
constexpr int kHaltUntil = 300;        // hangs in the air,
constexpr float kLeaveRamp = 50.0f;    // then speeds up by 1 every 50 frames
constexpr float kFlyerTopSpeed = 3.0f;
constexpr float kDashSpeed = 3.0f;     // units 8 starts at this and slows by 1 every 36 frames
constexpr float kDashSlowing = 36.0f;
constexpr int kDashFireAt = 60;
constexpr float kDashSpeedDrop = 0.1f;  // each of its three volleys is this much slower

// ---- Muzzles ----
constexpr float kMuzzleX = 20.0f;
constexpr float kMuzzleY = 4.0f;
constexpr float kFanMuzzleX = 16.0f;  // the walker's forward fans

// One volley of a weapon set: a speed and a count for each of the schedule's
// three moments, so that a set can grow from one moment to the next.
struct WiallfVolley {
  int kind;  // ShotKind (enemy_shots.h)
  float speed[3];
  int spread;
  int count[3];
};

// Weapon sets 1 to 4 of each schedule.
static const WiallfVolley kScheduleS[4] = {
    {ShotOrb + 3, {1.1f, 1.1f, 1.1f}, 0, {1, 1, 1}},
    {ShotOrb + 2, {1.1f, 1.1f, 1.1f}, 45, {1, 2, 3}},
    {ShotDart + 3, {1.3f, 1.3f, 1.3f}, 0, {1, 1, 1}},
    {ShotDart + 2, {1.3f, 1.3f, 1.3f}, 40, {2, 3, 4}}};
static const WiallfVolley kScheduleL[4] = {
    {ShotOrb, {1.3f, 1.3f, 1.3f}, 0, {1, 1, 1}},
    {ShotOrb, {1.3f, 1.3f, 1.3f}, 0, {1, 1, 1}},
    {ShotDart + 1, {1.5f, 1.5f, 1.5f}, 0, {1, 1, 1}},
    {ShotDart + 1, {1.5f, 1.5f, 1.5f}, 0, {1, 1, 1}}};
static const WiallfVolley kScheduleA[4] = {
    {ShotOrb + 1, {1.3f, 1.3f, 1.3f}, 0, {1, 1, 1}},
    {ShotOrb, {1.3f, 1.2f, 1.1f}, 45, {1, 2, 3}},
    {ShotDart, {1.5f, 1.4f, 1.3f}, 0, {1, 1, 1}},
    {ShotDart + 2, {1.5f, 1.4f, 1.3f}, 45, {1, 2, 3}}};
static const WiallfVolley kScheduleB[4] = {
    {ShotOrb + 1, {1.3f, 1.3f, 1.3f}, 0, {1, 1, 1}},
    {ShotOrb, {1.3f, 1.3f, 1.3f}, 30, {3, 3, 3}},
    {ShotDart + 2, {1.4f, 1.4f, 1.4f}, 0, {1, 1, 1}},
    {ShotDart + 3, {1.4f, 1.4f, 1.4f}, 30, {4, 4, 4}}};
// The walker's forward fans are not aimed.
static const WiallfVolley kScheduleW[4] = {
    {ShotOrb + 1, {1.1f, 1.1f, 1.1f}, 45, {3, 3, 3}},
    {ShotDart, {1.3f, 1.3f, 1.3f}, 40, {3, 3, 3}},
    {ShotBigOrb + 1, {1.1f, 1.1f, 1.1f}, 35, {3, 3, 3}},
    {ShotBolt, {1.5f, 1.5f, 1.5f}, 30, {3, 3, 3}}};

// The three moments of each schedule.
static const int kMomentsS[3] = {30, 190, 350};   // of timer mod 800
static const int kMomentsL[3] = {510, 590, 670};  // of timer mod 800
static const int kMomentsA[3] = {130, 170, 210};  // of timer itself

// Which of the three moments value is, or -1.
static int MomentOf(int value, const int (&moments)[3]) {
  for (int i = 0; i < 3; ++i) {
    if (moments[i] == value) return i;
  }
  return -1;
}

// The volley of the enemy's weapon set in a schedule, or none for set 0 (and
// for any set the game does not have).
static const WiallfVolley* VolleyOf(const EnemyRecord& e, const WiallfVolley (&schedule)[4]) {
  int set = e.mode / 10;
  return set >= 1 && set <= 4 ? &schedule[set - 1] : nullptr;
}

static float ForwardAngle(const EnemyRecord& e) { return e.facing == 1 ? 0.0f : 180.0f; }

// An aimed fan from the muzzle on the facing side.
static void FireAimed(const EnemyRecord& e, const WiallfVolley& v, float speed, int count) {
  float muzzleX = e.facing == 1 ? e.x + kMuzzleX : e.x - kMuzzleX;
  FireEnemyShots({.kind = v.kind, .pattern = FanAtPlayer, .x = muzzleX, .y = e.y + kMuzzleY,
                  .speed = speed, .baseAngle = ForwardAngle(e), .spread = v.spread,
                  .count = count});
}

// Fires the schedule's volley when value is one of its moments.
static void FireAtMoment(const EnemyRecord& e, const WiallfVolley (&schedule)[4], int value,
                         const int (&moments)[3]) {
  int moment = MomentOf(value, moments);
  const WiallfVolley* v = VolleyOf(e, schedule);
  if (moment < 0 || v == nullptr) return;
  FireAimed(e, *v, v->speed[moment], v->count[moment]);
}

static void FireForwardFan(const EnemyRecord& e) {
  const WiallfVolley* v = VolleyOf(e, kScheduleW);
  if (v == nullptr) return;
  float muzzleX = e.facing == 1 ? e.x + kFanMuzzleX : e.x - kFanMuzzleX;
  FireEnemyShots({.kind = v->kind, .pattern = FanAtAngle, .x = muzzleX, .y = e.y,
                  .speed = v->speed[0], .baseAngle = ForwardAngle(e), .spread = v->spread,
                  .count = v->count[0]});
}

// Three volleys in one frame, each slower than the last: they leave together
// and string out along the line of fire.
static void FireDashVolleys(const EnemyRecord& e) {
  const WiallfVolley* v = VolleyOf(e, kScheduleB);
  if (v == nullptr) return;
  for (int i = 0; i < 3; ++i) FireAimed(e, *v, v->speed[0] - i * kDashSpeedDrop, v->count[0]);
}

static void UpdateFlyer(EnemyRecord& e, int units) {
  int t = e.timer;
  e.vy = 0;
  if (units == 7) {
    if (t < kGlideInUntil) e.vx = 1.0f - t / static_cast<float>(kGlideInUntil);
    else if (t < kHaltUntil) e.vx = 0;
    else e.vx = std::min((t - kHaltUntil) / kLeaveRamp, kFlyerTopSpeed);
    FireAtMoment(e, kScheduleA, t, kMomentsA);
  } else {
    e.vx = std::max(kDashSpeed - t / kDashSlowing, -kFlyerTopSpeed);
    if (t == kDashFireAt) FireDashVolleys(e);
  }
  e.x += e.facing == 1 ? e.vx : -e.vx;
  e.y += e.vy;
}

void UpdateWiallf(EnemyRecord& e, int) {
  e.timer += 1;
  int units = e.mode % 10;
  if (units == 7 || units == 8) {
    UpdateFlyer(e, units);
    return;
  }
  int p = e.timer % kGunnerCycle;
  bool firePhase = p < kGunnerFirePhase;
  switch (units) {
    case 0:  // standing gunner
      e.vx = 0;
      if (firePhase) FireAtMoment(e, kScheduleS, p, kMomentsS);
      FacePlayer(e);
      break;
    case 1:  // walker
      e.vx = e.variant / 10.0f + kWalkSpeed;
      if (e.timer % kWalkerCycle == 0) StartEnemyJump(e, kWiallfJump);
      if (e.timer % kWalkerCycle == kWalkerFireAt) FireForwardFan(e);
      break;
    case 3: case 4:  // hopping gunners
    case 5: case 6:  // hoppers: the same hops, without the volleys in the air
      e.vx = 0;
      if (firePhase) {
        if (p == 0 || p == 160 || p == 320) StartEnemyJump(e, kWiallfJump);
        if (units == 3 || units == 4) FireAtMoment(e, kScheduleS, p, kMomentsS);
      } else {
        if (units == 4 || units == 6) FireAtMoment(e, kScheduleL, p, kMomentsL);
        FacePlayer(e);
      }
      // A hopper's hops carry it forward.
      if ((units == 5 || units == 6) && e.airborne == 1) e.vx = e.variant / 10.0f + kWalkSpeed;
      break;
    default:  // no room uses the other patterns: they stand where they are placed
      e.vx = 0;
      break;
  }
  ApplyEnemyGravity(e);
  WalkEnemy(e, e.vx, KindWiallf);
}
