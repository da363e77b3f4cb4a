// The player's control: walking, crouching, jumping, gliding, dropping
// through platforms, the camera mode and the poses that count time.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>

#include "player_test_support.h"

using namespace player_test;

namespace {

class PlayerMovement : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlayerWorld(); }
};

TEST_F(PlayerMovement, WalkCrouchAndFacingOnTheGround) {
  const struct {
    const char* name;
    int room;
    float y;
    PadBits held;
    bool attacking;
    float vx;
    int crouching;
    int facingLeft;  // the player starts facing the other way where it matters
  } cases[] = {
      {"right", 2, kStandingY, kPadRight, false, 1.2f, 0, 0},
      {"left", 2, kStandingY, kPadLeft, false, -1.2f, 0, 1},
      {"left wins over right", 2, kStandingY, kPadLeft | kPadRight, false, -1.2f, 0, 1},
      {"crouch turns right", 2, kStandingY, kPadDown | kPadRight, false, 0.0f, 1, 0},
      {"crouch turns left", 2, kStandingY, kPadDown | kPadLeft, false, 0.0f, 1, 1},
      {"no walking while attacking", 2, kStandingY, kPadRight, true, 0.0f, 0, 0},
      {"deep water slows", 38, 300.0f, kPadRight, false, 0.72f, 0, 0},
      {"water surface does not", 38, 288.0f, kPadRight, false, 1.2f, 0, 0},
      {"dry room", 36, 300.0f, kPadRight, false, 1.2f, 0, 0},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    currentRoom = static_cast<uint8_t>(c.room);
    player.y = c.y;
    player.facingLeft = c.facingLeft ? 0 : 1;
    player.attacking = c.attacking;
    player.attackState = GroundPlain;
    SetInput(c.held);
    UpdatePlayer();
    EXPECT_FLOAT_EQ(player.vx, c.vx) << c.name;
    EXPECT_EQ(player.crouching, c.crouching) << c.name;
    if (!c.attacking) {
      EXPECT_EQ(player.facingLeft, c.facingLeft) << c.name;
    }
  }
}

TEST_F(PlayerMovement, FullJumpRisesSeventyFramesAndAbout109Pixels) {
  player.y = 300;  // well below any ceiling
  int risingFrames = 0;
  float top = player.y;
  for (int frame = 1; frame <= 90; ++frame) {
    const float before = player.y;
    PlayFrame(kJump);
    if (player.y < before) risingFrames += 1;
    top = std::min(top, player.y);
    // The 70th step of the rise has spent the whole jump speed.
    if (frame == 70) {
      EXPECT_NEAR(player.vy, 0.0f, 1e-4f);
    }
  }
  EXPECT_EQ(risingFrames, 69);
  EXPECT_NEAR(300.0f - top, 108.675f, 0.01f);
}

TEST_F(PlayerMovement, ReleasingJumpCutsTheRiseShort) {
  // Let go of jump after n frames of rise; earlier releases give lower jumps.
  const int releaseFrames[] = {2, 20, 40};
  float lastHeight = 0;
  for (int release : releaseFrames) {
    ResetPlayerWorld();
    player.y = 300;
    float top = player.y;
    for (int frame = 0; frame < 90; ++frame) {
      PlayFrame(frame < release ? kJump : 0);
      top = std::min(top, player.y);
    }
    const float height = 300.0f - top;
    EXPECT_LT(height, 108.0f) << release;
    EXPECT_GT(height, lastHeight) << release;
    lastHeight = height;
  }
}

TEST_F(PlayerMovement, JumpCutsBrakeTheRiseFrameByFrame) {
  // One airborne frame without the jump button, from a given speed and flags.
  const struct {
    float vy;
    int early, late;
    float vyAfter;
    int earlyAfter, lateAfter;
  } cases[] = {
      {-3.1f, 0, 0, -3.1f + 0.045f, 0, 0},              // too fast for either cut
      {-2.2f, 0, 0, -2.2f + 0.045f + 0.045f, 0, 1},     // late cut arms and brakes
      {-1.5f, 0, 0, -1.5f + 0.045f + 0.045f, 1, 0},     // early cut arms first, blocks the late
      {-1.5f, 1, 1, -1.5f + 0.09f + 0.045f, 1, 1},      // both cuts brake together
      {-2.8f, 0, 1, -2.8f + 0.045f + 0.045f, 0, 1},     // late cut brakes down to -3
      {-0.5f, 0, 0, -0.5f + 0.045f + 0.045f, 1, 0},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.y = 200;
    player.airborne = 1;
    player.vy = c.vy;
    player.jumpCutEarly = c.early;
    player.jumpCutLate = c.late;
    SetInput(0);
    UpdatePlayer();
    EXPECT_NEAR(player.vy, c.vyAfter, 1e-5f) << c.vy;
    EXPECT_EQ(player.jumpCutEarly, c.earlyAfter) << c.vy;
    EXPECT_EQ(player.jumpCutLate, c.lateAfter) << c.vy;
  }
}

TEST_F(PlayerMovement, GlideByWingLevelAndFallSpeedCap) {
  const struct {
    int wingLevel;
    float vy;
    PadBits held;
    float vyAfter;
    int glideState;
  } cases[] = {
      {0, 0.2f, kJump, 0.2f - 0.03375f + 0.045f, 1},
      {0, 0.5f, kJump, 0.5f - 0.0225f + 0.045f, 2},
      {1, 1.0f, kJump, 1.0f - 0.034875f + 0.045f, 1},
      {1, 1.5f, kJump, 1.5f - 0.0225f + 0.045f, 2},
      {2, 1.0f, kJump, 1.0f - 0.039214287f + 0.045f, 1},
      {2, 2.5f, kJump, 2.5f - 0.0225f + 0.045f, 2},
      {2, 1.0f, 0, 1.0f + 0.045f, 0},        // no glide without the button
      {2, 3.0f, kJump, 3.0f, 0},             // at the cap: no glide, no gravity
      {0, 2.99f, 0, 2.99f + 0.045f, 0},      // just under the cap may pass it
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.y = 100;
    player.airborne = 1;
    player.wingLevel = c.wingLevel;
    player.vy = c.vy;
    padHeld = c.held;  // held from before: no new press
    padPressed = 0;
    UpdatePlayer();
    EXPECT_NEAR(player.vy, c.vyAfter, 1e-6f) << c.wingLevel << " " << c.vy;
    EXPECT_EQ(player.glideState, c.glideState) << c.wingLevel << " " << c.vy;
  }
}

TEST_F(PlayerMovement, AirControlFromRest) {
  const struct {
    PadBits held;
    float vx;
    float vxAfter;
  } cases[] = {
      {kPadLeft, 0.0f, -0.1f},   // two pulls of 0.05
      {kPadRight, 0.0f, 0.1f},   // one push of 0.1
      {0, 0.5f, 0.45f},          // drag towards 0
      {0, -0.03f, 0.0f},         // and stops there
      {kPadLeft, -1.19f, -1.29f}, // just inside walking speed both pulls still act
      {kPadLeft, -1.2f, -1.2f},   // at walking speed LEFT adds nothing
      {kPadRight, 1.2f, 1.2f},    // nor RIGHT
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.y = 100;
    player.airborne = 1;
    player.vx = c.vx;
    SetInput(c.held);
    UpdatePlayer();
    EXPECT_NEAR(player.vx, c.vxAfter, 1e-6f) << c.held << " " << c.vx;
  }
}

TEST_F(PlayerMovement, DownAndJumpDropThroughForSeventeenFramesInsteadOfJumping) {
  for (int frame = 1; frame <= 20; ++frame) {
    player.airborne = 0;  // standing on a platform
    player.y = kStandingY;
    player.vy = 0;
    SetInput(kPadDown | kJump);
    UpdatePlayer();
    EXPECT_GT(player.vy, 0.0f) << frame;  // never a jump
    EXPECT_EQ(player.dropThroughTimer, frame <= 17 ? frame : -10000) << frame;
  }
  SetInput(kPadDown);
  UpdatePlayer();
  EXPECT_EQ(player.dropThroughTimer, 0);
}

TEST_F(PlayerMovement, TheDroppingPlayerFallsThroughAPlatformButNotThroughFloors) {
  for (int8_t cell : {CellPlatform, CellSolid}) {
    ResetPlayerWorld();
    for (int c = 0; c < kGridColumns; ++c) collisionGrid[kFloorRow * kGridColumns + c] = cell;
    SetInput(kPadDown | kJump);
    UpdatePlayer();
    for (int frame = 0; frame < 10; ++frame) UpdatePlayer();
    EXPECT_EQ(player.y > kStandingY + 2, cell == CellPlatform) << int(cell) << " y " << player.y;
  }
}

TEST_F(PlayerMovement, TouchingDownEndsTheAttackInTheAir) {
  player.y = kStandingY - 2;
  player.airborne = 1;
  player.vy = 2.0f;
  player.airAccel = 1.5f;
  // An air attack with a follow-up waiting, seven frames in.
  player.attacking = player.attackKind = player.attackChained = 1;
  player.attackState = AirRising;
  player.attackTimer = 7;
  SetInput(0);
  UpdatePlayer();
  EXPECT_EQ(player.airborne, 0);
  auto attack = [](const PlayerState& p) {
    return std::tie(p.attacking, p.attackState, p.attackTimer, p.attackKind, p.attackChained);
  };
  const PlayerState landed = player;
  EndAttack();
  EXPECT_EQ(attack(landed), attack(player));  // nothing of the attack is left
  EXPECT_EQ(player.airAccel, 0);
}

TEST_F(PlayerMovement, AWallStopsTheWalkForTheNextFrame) {
  // A wall a few pixels right of the body, on the screen the camera shows.
  const int column = (static_cast<int>(cameraX) + 320 + 10 + 3) / kCellSize + 1;
  for (int r = 0; r < kFloorRow; ++r) collisionGrid[r * kGridColumns + column] = CellSolid;
  bool stopped = false;
  for (int frame = 0; frame < 40 && !stopped; ++frame) {
    SetInput(kPadRight);
    UpdatePlayer();
    stopped = player.hitWall == 1;
  }
  EXPECT_TRUE(stopped);
}

TEST_F(PlayerMovement, CameraModeFromTheScrollLimits) {
  const struct {
    const char* name;
    int left, right;
    float camera, screenX;
    PadBits held;
    int movesOnScreen;
    float screenXAfter;  // where the body starts its move (no motion here)
  } cases[] = {
      {"scrolling", 1920, 4480, 2500, 320, 0, 0, 320},
      {"right end, moving right", 1920, 4480, 4480, 320, kPadRight, 1, -1},
      {"right end, right of centre", 1920, 4480, 4480, 400, 0, 1, 400},
      {"right end, back at centre", 1920, 4480, 4480, 319.5f, 0, 0, 320},
      {"left end, left of centre", 1920, 4480, 1920, 200, 0, 1, 200},
      {"left end, moving left", 1920, 4480, 1920, 320, kPadLeft, 1, -1},
      {"left end, back at centre", 1920, 4480, 1920, 320.5f, 0, 0, 320},
      {"one screen room", 1920, 1920, 1920, 400, 0, 1, 400},
      {"one screen room at centre", 1920, 1920, 1920, 320, 0, 1, 320},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    leftScrollLimit = c.left;
    rightScrollLimit = c.right;
    cameraX = c.camera;
    player.screenX = c.screenX;
    SetInput(c.held);
    UpdatePlayer();
    EXPECT_EQ(player.playerMovesOnScreen, c.movesOnScreen) << c.name;
    if (c.screenXAfter >= 0) {
      EXPECT_FLOAT_EQ(player.screenX, c.screenXAfter) << c.name;
    }
  }
}

TEST_F(PlayerMovement, WeaponChangeStepsThroughOwnedSlots) {
  // Only the sword: the sound plays but the slot and the shots stay.
  SpawnPlayerShot(0, Forward);
  PlayFrame(kWeaponChange);
  EXPECT_EQ(player.weaponSlot, 0);
  EXPECT_EQ(CountLiveShots(), 1);

  player.weaponLevels[2] = 0;
  player.weaponLevels[4] = 1;
  const int expected[] = {2, 4, 0, 2};
  for (int slot : expected) {
    SpawnPlayerShot(0, Forward);
    PlayFrame(0);
    PlayFrame(kWeaponChange);
    EXPECT_EQ(player.weaponSlot, slot);
    EXPECT_EQ(CountLiveShots(), 0);  // every shot is freed, whatever it was
  }
}

TEST_F(PlayerMovement, KnockDownThenInvulnerableTimeRunsAlsoWhilePaused) {
  player.dyingState = 2;
  player.hurtTimer = 0;
  for (int frame = 1; frame < 48; ++frame) {
    AdvancePlayerPose();
    EXPECT_EQ(player.dyingState, 2) << frame;
  }
  AdvancePlayerPose();  // the 48th frame ends the knock-down and already counts
  EXPECT_EQ(player.dyingState, 0);
  EXPECT_EQ(player.hurtTimer, 101);

  gameState = Paused;
  for (int frame = 0; frame < 299; ++frame) AdvancePlayerPose();
  EXPECT_EQ(player.hurtTimer, 400);
  AdvancePlayerPose();
  EXPECT_EQ(player.hurtTimer, 0);
}

TEST_F(PlayerMovement, DyingPlayerFallsFasterUpToThreePixels) {
  const struct {
    int hurtTimer;
    float fall;
  } cases[] = {{0, 0.0f}, {10, 0.07f}, {50, 1.75f}, {66, 3.0f}, {300, 3.0f}};
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.dyingState = 1;
    player.y = 200.5f;
    player.hurtTimer = c.hurtTimer;
    AdvancePlayerPose();
    EXPECT_NEAR(player.y - 200.5f, c.fall, 1e-4f) << c.hurtTimer;
    EXPECT_EQ(player.drawY, 200.0f);
  }
  // The square is taken in whole frames: 9 frames fall 0.0007 x 81 to the
  // last bit, not (0.0007 x 9) x 9.
  for (const auto& c : {std::pair{9, 0.0567f}, std::pair{31, 0.6727f}}) {
    ResetPlayerWorld();
    player.dyingState = 1;
    player.y = 0.0f;
    player.hurtTimer = c.first;
    AdvancePlayerPose();
    EXPECT_EQ(player.y, c.second) << c.first;
  }
}

}  // namespace
