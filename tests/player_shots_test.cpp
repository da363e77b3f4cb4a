// The shot pool: releases by weapon and direction, caps, the insert index,
// movement, the wave's life, the bomb's acceleration and expiry.
#include <gtest/gtest.h>

#include <vector>

#include "player_test_support.h"

using namespace player_test;

namespace {

// Puts the player at world x 1300 (300 on screen plus a camera at 1000) and y 200, so an expected
// position reads as an offset: 1316 is 16 to the right. The three values are set after
// ResetPlayerWorld because it writes its own.
class PlayerShots : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayerWorld();
    player.screenX = 300;
    player.y = 200;
    cameraX = 1000;
  }
};

// Returns copies in slot order, so the result does not follow later changes to the pool. Exploding
// shots, with active 2, count as live too.
std::vector<PlayerShot> LiveShots() {
  std::vector<PlayerShot> live;
  for (const PlayerShot& shot : playerShots) {
    if (shot.active != 0) live.push_back(shot);
  }
  return live;
}

// Facing left mirrors the horizontal offset about x 1300 and turns the angle a into 180 - a:
// UpForward's -45 becomes 225 and Up's -90 becomes 270. Down stays at 90, since 180 - 90 is 90.
TEST_F(PlayerShots, PositionAndAngleForEveryDirectionAndFacing) {
  const struct {
    int direction, facingLeft;
    float x, y, angle;
  } cases[] = {
      {Forward, 0, 1316, 192, 0},       {Forward, 1, 1284, 192, 180},
      {UpForward, 0, 1308, 184, -45},   {UpForward, 1, 1292, 184, 225},
      {Up, 0, 1292, 176, -90},          {Up, 1, 1308, 176, 270},
      {LowForward, 0, 1316, 216, 0},    {LowForward, 1, 1284, 216, 180},
      {DownForward, 0, 1308, 200, 45},  {DownForward, 1, 1292, 200, 135},
      {Down, 0, 1304, 200, 90},         {Down, 1, 1296, 200, 90},
  };
  for (const auto& c : cases) {
    // Weapon 30 releases nothing once two of its shots are live, so without this the third case
    // would already find no new shot.
    FreeAllPlayerShots();
    player.facingLeft = c.facingLeft;
    SpawnPlayerShot(30, c.direction);
    const auto live = LiveShots();
    // Stops the test here on an empty list, because the lines below read live[0].
    ASSERT_EQ(live.size(), 1u) << c.direction << c.facingLeft;
    EXPECT_FLOAT_EQ(live[0].x, c.x) << c.direction << c.facingLeft;
    EXPECT_FLOAT_EQ(live[0].y, c.y) << c.direction << c.facingLeft;
    EXPECT_FLOAT_EQ(live[0].angle, c.angle) << c.direction << c.facingLeft;
    EXPECT_FLOAT_EQ(live[0].speed, 3.9f);
  }
}

// Speeds and angles are listed in slot order, one entry per shot. Empty lists mean the call must
// release nothing and leave the insert index where it was.
TEST_F(PlayerShots, ShotsPerReleaseByWeapon) {
  const struct {
    int weaponId, direction, facingLeft;
    std::vector<float> speeds, angles;
  } cases[] = {
      {0, Up, 0, {3.0f}, {-90}},
      {1, Up, 0, {3.0f, 3.4f}, {-90, -90}},
      {2, DownForward, 1, {3.0f, 3.3f, 3.6f}, {135, 135, 135}},
      {10, Forward, 0, {2.0f}, {0}},
      {11, LowForward, 1, {2.2f}, {180}},
      {12, Forward, 0, {2.4f}, {0}},
      {10, Up, 0, {}, {}},  // the wave only goes forward
      {20, Forward, 0, {3, 3, 3}, {0, 16, -16}},
      {21, Forward, 1, {3, 3, 3, 3}, {180, 168, 192, 204}},
      {22, LowForward, 0, {3, 3, 3, 3, 3}, {0, 10, -10, 20, -20}},
      {22, UpForward, 0, {}, {}},  // nor does the spread
      {41, Down, 1, {1.2f}, {90}},
      {42, Forward, 0, {1.4f}, {0}},
      {3, Forward, 0, {}, {}},  // no such weapon
      {0, 6, 0, {}, {}},        // no such direction
  };
  for (const auto& c : cases) {
    FreeAllPlayerShots();
    // Starting at 5 rather than 0 shows that a release fills slots from the insert index on: three
    // shots take slots 5, 6 and 7 and leave the index at 8.
    shotInsertIndex = 5;
    player.facingLeft = c.facingLeft;
    SpawnPlayerShot(c.weaponId, c.direction);
    ASSERT_EQ(static_cast<size_t>(CountLiveShots()), c.speeds.size()) << c.weaponId;
    EXPECT_EQ(shotInsertIndex, 5 + static_cast<int>(c.speeds.size())) << c.weaponId;
    for (size_t i = 0; i < c.speeds.size(); ++i) {
      const PlayerShot& shot = playerShots[5 + i];
      EXPECT_FLOAT_EQ(shot.speed, c.speeds[i]) << c.weaponId << " shot " << i;
      EXPECT_FLOAT_EQ(shot.angle, c.angles[i]) << c.weaponId << " shot " << i;
      EXPECT_EQ(shot.burst, 0);
      EXPECT_EQ(shot.x, playerShots[5].x);  // every shot of a release starts together
    }
  }
}

// The cap is compared with the live count before the release, not before each shot. Weapon 2 with
// 119 live still releases all three and ends at 122, while with 120 live it releases none.
TEST_F(PlayerShots, CapIsTestedOncePerRelease) {
  const struct {
    int weaponId, liveBefore, liveAfter;
  } cases[] = {
      {2, 119, 122}, {2, 120, 120}, {10, 1, 2}, {10, 2, 2}, {12, 3, 4},
      {12, 4, 4},    {22, 119, 124}, {30, 2, 2}, {40, 1, 2}, {42, 2, 2},
  };
  for (const auto& c : cases) {
    FreeAllPlayerShots();
    // Fills from the top slot down, so the new shots go into free slots and the count rises by the
    // full release. With 119 live, slots 9 to 127 are taken and weapon 22's five shots use 0 to 4.
    for (int i = 0; i < c.liveBefore; ++i) playerShots[127 - i].active = 1;
    shotInsertIndex = 0;
    SpawnPlayerShot(c.weaponId, Forward);
    EXPECT_EQ(CountLiveShots(), c.liveAfter) << c.weaponId << " " << c.liveBefore;
  }
}

TEST_F(PlayerShots, InsertIndexWrapsAndOverwritesLiveSlots) {
  shotInsertIndex = 126;
  // Slot 0 holds an exploding shot partway through its blast, so the test can tell a replaced slot
  // from one that was skipped.
  playerShots[0].active = 2;
  playerShots[0].blastTimer = 30;
  SpawnPlayerShot(2, Forward);  // three slash shots: slots 126, 127, 0
  EXPECT_EQ(shotInsertIndex, 1);
  EXPECT_EQ(playerShots[0].active, 1);
  // 3.6 is the speed of the third slash shot, which proves that the last of the release landed in
  // slot 0.
  EXPECT_FLOAT_EQ(playerShots[0].speed, 3.6f);
  // Three rather than four, as the exploding shot was replaced and not moved elsewhere.
  EXPECT_EQ(CountLiveShots(), 3);
}

// The view test comes after the move: a shot at 1653 goes to 1656.9, which is 656.9 on screen, and
// is freed. The freed slot keeps its moved position, so dx and dy are checked for those cases too.
TEST_F(PlayerShots, MovementAlongTheAngleAndViewExit) {
  const struct {
    float angle, speed;
    float x, y;  // world position before the move
    float dx, dy;
    bool alive;
  } cases[] = {
      {0, 3.9f, 1300, 200, 3.9f, 0, true},
      {90, 3.0f, 1300, 200, 0, 3.0f, true},
      {180, 3.0f, 1300, 200, -3.0f, 0, true},
      {-45, 3.0f, 1300, 200, 2.1213203f, -2.1213203f, true},
      {0, 3.9f, 1653, 200, 3.9f, 0, false},     // past 656 on screen
      {180, 3.0f, 986, 200, -3.0f, 0, false},   // past -16
      {-90, 3.0f, 1300, -14, 0, -3.0f, false},  // above -16
      {90, 3.0f, 1300, 494, 0, 3.0f, false},    // below 496
      {0, 3.5f, 1652.5f, 200, 3.5f, 0, true},   // exactly at 656 still flies
  };
  for (const auto& c : cases) {
    FreeAllPlayerShots();
    // The update looks at the weapon the player holds now. Under weapon 30 the speed stays
    // constant, so one update moves the shot by exactly its speed.
    player.weaponId = 30;
    PlayerShot& shot = playerShots[7];
    shot = PlayerShot{c.x, c.y, c.angle, c.speed, 0, 0, 0, 0, 1};
    UpdatePlayerShots();
    // Floats near 1300 lie about 0.00012 apart, so the difference can be off by half of that,
    // which the tolerance allows.
    EXPECT_NEAR(shot.x - c.x, c.dx, 1e-4f) << c.angle << " " << c.x;
    EXPECT_NEAR(shot.y - c.y, c.dy, 1e-4f) << c.angle << " " << c.x;
    EXPECT_EQ(shot.active, c.alive ? 1 : 0) << c.angle << " " << c.x << " " << c.y;
  }
}

// Each update takes 0.025 off the speed: 82 updates take off 2.05, so weapon 10 falls from 2.0 to
// -0.05 and drifts backwards on its last move.
TEST_F(PlayerShots, WaveSlowsFadesAndLivesEightyTwoFrames) {
  const struct {
    int weaponId;
    float lastSpeed;  // the speed of the 82nd and last move
  } cases[] = {{10, -0.05f}, {11, 0.15f}, {12, 0.35f}};
  for (const auto& c : cases) {
    FreeAllPlayerShots();
    player.weaponId = c.weaponId;
    player.facingLeft = 0;
    SpawnPlayerShot(c.weaponId, Forward);
    // The insert index is not reset between cases, so the newest shot is found just behind it.
    PlayerShot& shot = playerShots[shotInsertIndex - 1];
    for (int frame = 1; frame <= 81; ++frame) {
      UpdatePlayerShots();
      ASSERT_EQ(shot.active, 1) << c.weaponId << " frame " << frame;
    }
    // The fade grows by 3 a frame, 81 x 3 = 243.
    EXPECT_FLOAT_EQ(shot.fade, 243.0f);
    const float x = shot.x;
    UpdatePlayerShots();
    EXPECT_EQ(shot.active, 0) << c.weaponId;
    EXPECT_NEAR(shot.speed, c.lastSpeed, 1e-4f) << c.weaponId;
    // The last step equals the already lowered speed, so the slowing is applied before the move.
    EXPECT_NEAR(shot.x - x, c.lastSpeed, 1e-4f) << c.weaponId;
  }
}

TEST_F(PlayerShots, BombAcceleratesByTheCurrentLevel) {
  player.weaponId = 42;
  SpawnPlayerShot(42, Forward);
  PlayerShot& shot = playerShots[0];
  shot.x = 1000;  // the left edge of the view, so it stays in view long
  for (int n = 1; n <= 40; ++n) {
    UpdatePlayerShots();
    EXPECT_NEAR(shot.speed, 1.4f + 0.04f * static_cast<float>(n), 1e-4f) << n;
  }
  // A level picked up mid-flight changes the acceleration at once.
  player.weaponId = 40;
  const float before = shot.speed;
  UpdatePlayerShots();
  EXPECT_NEAR(shot.speed - before, 0.02f, 1e-5f);
  player.weaponId = 41;
  UpdatePlayerShots();
  // Measured from the same starting speed as above: 0.02 from level 40 plus 0.03 from level 41.
  EXPECT_NEAR(shot.speed - before, 0.05f, 1e-5f);
}

TEST_F(PlayerShots, ExplodingBombStaysPutForSeventyTwoFrames) {
  player.weaponId = 40;
  SpawnPlayerShot(40, Forward);
  PlayerShot& shot = playerShots[0];
  // Sets the exploding state by hand, so no enemy or wall is needed to start the blast.
  shot.active = 2;
  const float x = shot.x;
  // Runs 71 updates, one short of the end; the 72nd, below, frees the slot and clears the timer.
  for (int frame = 1; frame < 72; ++frame) UpdatePlayerShots();
  EXPECT_EQ(shot.active, 2);
  EXPECT_EQ(shot.blastTimer, 71);
  EXPECT_EQ(shot.x, x);
  UpdatePlayerShots();
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shot.blastTimer, 0);
}

TEST_F(PlayerShots, HitBurstMovesAtAThirdAndEndsAfterSixteenFrames) {
  player.weaponId = 0;
  SpawnPlayerShot(0, Forward);
  PlayerShot& shot = playerShots[0];
  shot.burst = 1;  // set by a hit
  const float x = shot.x;
  UpdatePlayerShots();
  // Weapon 0 flies at 3.0, so a third of that is 1.0.
  EXPECT_NEAR(shot.x - x, 1.0f, 1e-5f);
  for (int frame = 1; frame < 16; ++frame) {
    AdvanceHitBursts();
    ASSERT_EQ(shot.active, 1) << frame;
  }
  // The counter climbs by 4 a call: 1 + 15 x 4 = 61. UpdatePlayerShots above moved the shot but
  // left the counter alone.
  EXPECT_EQ(shot.burst, 61);
  AdvanceHitBursts();
  EXPECT_EQ(shot.active, 0);
  EXPECT_EQ(shot.burst, 0);
}

}  // namespace
