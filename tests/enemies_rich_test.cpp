// The wiallf family and the rallf flyers: their schedules, phases and volleys.
#include <cmath>
#include <vector>

#include "enemies/behaviour.h"
#include "enemies_fixture.h"

using RichEnemies = EnemyWorld;

namespace {

// What one frame of an enemy fired: the records written, in order.
std::vector<EnemyShot> ShotsSince(int firstIndex) {
  std::vector<EnemyShot> shots;
  for (int i = firstIndex; i != enemyShotInsertIndex; i = (i + 1) % 256) {
    shots.push_back(enemyShots[i]);
  }
  return shots;
}

void FloorAt(int row) {
  for (int c = 0; c < kGridColumns; ++c) collisionGrid[row * kGridColumns + c] = CellSolid;
}

}  // namespace

// Over one 800-frame cycle a mode 14 gunner hops and fires kind 3 in its first
// 480 frames, then stands, turns to the player and fires kind 0.
TEST_F(RichEnemies, AHoppingGunnerFiresAndHopsOnItsCycle) {
  FloorAt(10);  // floor top at y 320; the body is 66 high
  EnemyRecord& e = Place(KindWiallf, 0, 200, 287, 14);
  e.facing = 1;
  player.screenX = 400;
  player.y = 287;
  std::vector<int> jumps, shotTimers, shotKinds;
  for (int frame = 0; frame < 800; ++frame) {
    int before = enemyShotInsertIndex;
    bool standing = e.airborne == 0;
    float x = e.x, y = e.y;
    UpdateWiallf(e, 0);
    if (standing && e.airborne == 1) jumps.push_back(e.timer);
    for (const EnemyShot& s : ShotsSince(before)) {
      shotTimers.push_back(e.timer);
      shotKinds.push_back(s.kind);
      EXPECT_FLOAT_EQ(s.speed, e.timer % 800 < 480 ? 1.1f : 1.3f);
      // From the muzzle on the side it faces.
      EXPECT_FLOAT_EQ(s.x, e.facing == 1 ? x + 20 : x - 20);
      EXPECT_FLOAT_EQ(s.y, y + 4);
    }
    if (e.timer == 520) player.screenX = 50;  // the player passes behind it
  }
  EXPECT_EQ(jumps, (std::vector<int>{160, 320, 800}));
  EXPECT_EQ(shotTimers, (std::vector<int>{30, 190, 350, 510, 590, 670}));
  EXPECT_EQ(shotKinds, (std::vector<int>{3, 3, 3, 0, 0, 0}));
  // It turned in the second phase: the last shot leaves from its left muzzle.
  EXPECT_EQ(e.facing, 0);
  EXPECT_FLOAT_EQ(enemyShots[5].x, e.x - 20);
  EXPECT_FLOAT_EQ(enemyShots[0].x, 220.0f);
}

// Counts and speeds of the weapon sets grow from one moment to the next.
TEST_F(RichEnemies, WeaponSetsGrowAcrossTheThreeMoments) {
  struct Case { uint8_t mode; int timer; int kind; float speed; int count; };
  const Case cases[] = {
      {20, 30, 2, 1.1f, 1},  {20, 190, 2, 1.1f, 2}, {20, 350, 2, 1.1f, 3},
      {40, 30, 6, 1.3f, 2},  {40, 350, 6, 1.3f, 4}, {34, 510, 5, 1.5f, 1},
      {27, 130, 0, 1.3f, 1}, {27, 210, 0, 1.1f, 3}, {47, 170, 6, 1.4f, 2},
      {37, 210, 4, 1.3f, 1}, {5, 30, 0, 0, 0},      {5, 510, 0, 0, 0}};
  for (const Case& c : cases) {
    SetUp();
    EnemyRecord& e = Place(KindWiallf, 0, 200, 100, c.mode);
    e.timer = c.timer - 1;
    UpdateWiallf(e, 0);
    std::vector<EnemyShot> shots = ShotsSince(0);
    ASSERT_EQ(static_cast<int>(shots.size()), c.count) << int(c.mode) << " at " << c.timer;
    for (const EnemyShot& s : shots) {
      EXPECT_EQ(s.kind, c.kind) << int(c.mode);
      EXPECT_FLOAT_EQ(s.speed, c.speed) << int(c.mode) << " at " << c.timer;
    }
  }
}

// Mode 5 is a hopper without a weapon: three hops a cycle, forward, no shots.
TEST_F(RichEnemies, AnUnarmedHopperHopsForwardAndNeverFires) {
  FloorAt(10);
  EnemyRecord& e = Place(KindWiallf, 0, 200, 287, 5, 2);
  e.facing = 1;
  player.screenX = 2000;  // far ahead, so that it never turns back
  int hops = 0;
  for (int frame = 0; frame < 1600; ++frame) {
    bool standing = e.airborne == 0;
    UpdateWiallf(e, 0);
    hops += standing && e.airborne == 1;
    if (e.airborne == 1) {
      EXPECT_FLOAT_EQ(e.vx, 0.9f);
    }
  }
  EXPECT_EQ(hops, 6);
  EXPECT_GT(e.x, 200 + 6 * 80.0f);  // every hop carried it forward
  for (const EnemyShot& s : enemyShots) EXPECT_EQ(s.active, 0);
}

// The walker fires forward fans, not aimed ones, from its forward muzzle.
TEST_F(RichEnemies, TheWalkerFiresForwardFans) {
  EnemyRecord& e = Place(KindWiallf, 0, 500, 100, 11);
  e.facing = 0;  // the player is to its left, but it only looks where it walks
  e.timer = 49;
  UpdateWiallf(e, 0);
  std::vector<EnemyShot> shots = ShotsSince(0);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_FLOAT_EQ(shots[0].angle, 135.0f);
  EXPECT_FLOAT_EQ(shots[2].angle, 225.0f);
  EXPECT_FLOAT_EQ(shots[1].x, 484.0f);
  EXPECT_FLOAT_EQ(shots[1].y, 100.0f);
}

// Mode 18 dashes in, fires three single shots in frame 60 that leave together
// at falling speeds, turns back after 108 frames and leaves at 3 per frame.
TEST_F(RichEnemies, TheDasherFiresThreeShotsAtOnceAndTurnsBack) {
  EnemyRecord& e = Place(KindWiallf, 0, 100, 100, 18);
  e.facing = 1;
  player.screenX = 500;
  player.y = 104;  // level with the muzzle
  std::vector<float> xs;
  for (int frame = 1; frame <= 300; ++frame) {
    int before = enemyShotInsertIndex;
    UpdateWiallf(e, 0);
    xs.push_back(e.x);
    std::vector<EnemyShot> shots = ShotsSince(before);
    if (frame != 60) {
      EXPECT_TRUE(shots.empty()) << frame;
      continue;
    }
    ASSERT_EQ(shots.size(), 3u);
    const float speeds[3] = {1.3f, 1.2f, 1.1f};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(shots[i].kind, 1);
      EXPECT_NEAR(shots[i].speed, speeds[i], 1e-5);
      EXPECT_NEAR(shots[i].angle, 0.0f, 1e-3);  // straight at the player
    }
  }
  // Furthest right at frame 108, then back the way it came.
  EXPECT_GT(xs[106], xs[105]);
  EXPECT_FLOAT_EQ(xs[107], xs[106]);
  EXPECT_LT(xs[108], xs[107]);
  EXPECT_FLOAT_EQ(e.vx, -3.0f);
  EXPECT_NEAR(xs[299] - xs[298], -3.0f, 1e-3);
}

// Mode 17 slows to a halt, hangs between frames 200 and 299, then leaves
// faster and faster, never faster than 3 per frame.
TEST_F(RichEnemies, TheGliderHaltsThenLeaves) {
  EnemyRecord& e = Place(KindWiallf, 0, 100, 100, 17);
  e.facing = 1;
  float previousStep = 2;
  for (int frame = 1; frame <= 600; ++frame) {
    float x = e.x;
    UpdateWiallf(e, 0);
    float step = e.vx;
    EXPECT_NEAR(e.x - x, step, 1e-3);
    if (frame < 200) {
      EXPECT_GT(step, 0) << frame;
      EXPECT_LE(step, previousStep) << frame;
    } else if (frame < 300) {
      EXPECT_EQ(step, 0) << frame;
    } else {
      EXPECT_GE(step, previousStep) << frame;
      EXPECT_LE(step, 3.0f) << frame;
    }
    previousStep = step;
  }
  EXPECT_FLOAT_EQ(previousStep, 3.0f);
  EXPECT_FLOAT_EQ(e.y, 100.0f);
}

// ---- rallf ----

// The homing ghost flies at its speed toward where the player was at its last
// re-aim, every 300 frames.
TEST_F(RichEnemies, HomingGhostsReaimEveryThreeHundredFrames) {
  EnemyRecord& slow = Place(KindRallf, 0, 20, 300, 0);
  EnemyRecord& fast = Place(KindRallf, 1, 320, 0, 1, 1);
  UpdateRallf(slow, 0);
  UpdateRallf(fast, 1);
  EXPECT_NEAR(slow.x - 20, 0.3f, 1e-5);
  EXPECT_NEAR(slow.y, 300.0f, 1e-5);
  EXPECT_NEAR(fast.x, 320.0f, 1e-4);
  EXPECT_NEAR(fast.y, 0.8f, 1e-5);
  player.screenX = 20;  // the player moves away behind it
  player.y = 600;
  for (int frame = 1; frame < 300; ++frame) UpdateRallf(slow, 0);
  EXPECT_NEAR(slow.vx, 0.3f, 1e-5);
  float aim = std::atan2(player.y - slow.y, player.screenX - slow.x);
  UpdateRallf(slow, 0);
  EXPECT_NEAR(slow.vx, 0.3f * std::cos(aim), 1e-4);
  EXPECT_NEAR(slow.vy, 0.3f * std::sin(aim), 1e-4);
}

// The hovering gunner bobs on the spot and fires its fans toward the player's
// side at 130 of every 600 frames; straight above the player counts as right.
TEST_F(RichEnemies, TheHoveringGunnerFiresTowardThePlayersSide) {
  struct Case { float x; uint8_t mode; float firstAngle; std::vector<int> kinds; };
  const Case cases[] = {
      {320, 19, -40, {0, 0, 0}},  // straight above: base angle 0
      {321, 19, 140, {0, 0, 0}},
      {100, 29, -40, {1, 1, 1, 5, 5}},
      {600, 39, 120, {6, 6, 6, 6, 6, 2, 2, 2, 2}}};
  for (const Case& c : cases) {
    SetUp();
    EnemyRecord& e = Place(KindRallf, 0, c.x, 100, c.mode);
    for (int frame = 0; frame < 730; ++frame) UpdateRallf(e, 0);
    std::vector<EnemyShot> shots = ShotsSince(0);
    std::vector<int> kinds;
    for (const EnemyShot& s : shots) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, c.kinds) << c.x;
    ASSERT_FALSE(shots.empty());
    EXPECT_FLOAT_EQ(shots[0].angle, c.firstAngle) << c.x;
    EXPECT_NEAR(e.x, c.x, 0.01f);
    EXPECT_LT(std::fabs(e.y - 100), 30.0f);  // a bob, not a flight
  }
}

// The ambusher waits until the player comes near (or it is hit), prepares for
// 100 frames firing its rings in the 71st, and aims its dive in the 100th.
TEST_F(RichEnemies, TheAmbusherRingsThenDivesAtThePlayer) {
  EnemyRecord& e = Place(KindRallf, 0, 500, 300, 16);
  for (int frame = 0; frame < 50; ++frame) UpdateRallf(e, 0);
  EXPECT_EQ(e.airborne, 0);  // 180 pixels away: it waits
  player.screenX = 373;      // 127 pixels away: near
  std::vector<int> ringFrames;
  float aimFromY = 0;
  for (int frame = 1; frame <= 100; ++frame) {
    int before = enemyShotInsertIndex;
    aimFromY = e.y;
    UpdateRallf(e, 0);
    if (!ShotsSince(before).empty()) ringFrames.push_back(frame);
    if (frame < 100) {
      EXPECT_EQ(e.airborne, 1);
      EXPECT_EQ(e.vx, 0);
      EXPECT_EQ(e.facing, 0);  // it turned toward the player
      player.y = 300 + frame;  // the player keeps moving while it prepares
    }
  }
  EXPECT_EQ(ringFrames, (std::vector<int>{71}));
  // The 100th frame is the dive's first: aimed where the player is then.
  EXPECT_EQ(e.airborne, 2);
  float aim = std::atan2(399.0f - aimFromY, 373.0f - 500.0f);
  EXPECT_NEAR(e.vx, 0.7f * std::cos(aim), 1e-4);
  EXPECT_NEAR(e.vy, 0.7f * std::sin(aim) + 0.02f, 1e-4);
  EXPECT_FLOAT_EQ(e.fallSpeed, 1.0f);
  // Then it weaves, never aiming again.
  float vx = e.vx;
  player.screenX = 600;
  for (int frame = 0; frame < 120; ++frame) UpdateRallf(e, 0);
  EXPECT_FLOAT_EQ(e.vx, vx);

  // A hit from afar starts the attack at once.
  EnemyRecord& far = Place(KindRallf, 1, 100, 100, 7);
  far.hitFlash = 3;
  UpdateRallf(far, 1);
  EXPECT_EQ(far.airborne, 1);
}

// Each weapon set rings the air; the two rings of set 1 interleave.
TEST_F(RichEnemies, AmbusherRingsByWeaponSet) {
  struct Case { uint8_t mode; std::vector<float> angles; std::vector<int> kinds; };
  const std::vector<float> set1 = {-120, -60, 0, 60, 120, 180, -150, -90, -30, 30, 90, 150};
  const Case cases[] = {{6, {}, {}}, {17, set1, std::vector<int>(12, 1)},
                        {26, {}, std::vector<int>(16, 2)}, {37, {}, std::vector<int>(24, 0)}};
  for (const Case& c : cases) {
    SetUp();
    EnemyRecord& e = Place(KindRallf, 0, 300, 300, c.mode);
    e.airborne = 1;
    e.fallSpeed = 70;
    UpdateRallf(e, 0);
    std::vector<EnemyShot> shots = ShotsSince(0);
    std::vector<int> kinds;
    for (const EnemyShot& s : shots) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, c.kinds) << int(c.mode);
    for (size_t i = 0; i < c.angles.size(); ++i) EXPECT_FLOAT_EQ(shots[i].angle, c.angles[i]);
  }
  // The half-step of set 2's second ring puts its shots between the first's.
  SetUp();
  EnemyRecord& e = Place(KindRallf, 0, 300, 300, 26);
  e.airborne = 1;
  e.fallSpeed = 70;
  UpdateRallf(e, 0);
  EXPECT_FLOAT_EQ(enemyShots[8].angle - enemyShots[0].angle, 22.5f);
  EXPECT_FLOAT_EQ(enemyShots[8].speed, 1.0f);
}
