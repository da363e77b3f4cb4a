// The attack state machine: starts, the live-shot gate, follow-up timing and
// choice, and the rise-and-fall pose.
#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session.h"
#include "player_test_support.h"

using namespace player_test;

namespace {

class PlayerAttack : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlayerWorld(); }
};

// One frame of attacking on the spot: the attack input, then the animation
// step that advances the attack and releases its shots.
void AttackFrame(PadBits held) {
  SetInput(held);
  frameCounter += 1;
  AttackInput();
  player.drawY = static_cast<float>(static_cast<int>(player.y));
  UpdatePlayerAnimation(acoall, player.vx, player.facingLeft, true);
}

// Advances the shared generator until its next value v satisfies pick(v) and
// returns the state that yields it.
template <typename Pick>
uint32_t StateBeforeValue(Pick pick) {
  rngState = 1;
  for (;;) {
    const uint32_t before = rngState;
    if (pick(rand15())) return before;
  }
}

TEST_F(PlayerAttack, StartRowsByDirectionsPlaceAndWeapon) {
  const struct {
    const char* name;
    int airborne, crouching, facingLeft;
    PadBits held;
    int weaponId;
    int state;  // -1: nothing starts
    int kind;
  } cases[] = {
      {"ground up-forward", 0, 0, 0, kPadUp | kPadRight, 0, GroundRising, 3},
      {"ground up-forward, wave", 0, 0, 0, kPadUp | kPadRight, 10, GroundPlain, 3},
      {"ground up", 0, 0, 0, kPadUp, 30, GroundUp, 4},
      {"ground up, spread", 0, 0, 0, kPadUp, 20, GroundPlain, 4},
      {"crouching", 0, 1, 0, kPadDown, 0, CrouchAttack, 5},
      {"crouching, wave", 0, 1, 0, kPadDown, 11, CrouchAttack, 5},
      {"crouching with up", 0, 1, 0, kPadDown | kPadUp, 0, CrouchAttack, 5},
      {"down without a crouch", 0, 0, 0, kPadDown, 0, -1, 0},
      {"ground plain", 0, 0, 0, 0, 40, GroundPlain, 0},
      {"air up-backward", 1, 0, 0, kPadUp | kPadLeft, 0, AirRising, 20},
      {"air up-forward, wave", 1, 0, 0, kPadUp | kPadRight, 10, AirPlain, 20},
      {"air up", 1, 0, 1, kPadUp, 41, AirUp, 21},
      {"air down-forward", 1, 0, 0, kPadDown | kPadRight, 0, AirFalling, 23},
      {"air down-forward facing left", 1, 0, 1, kPadDown | kPadLeft, 0, AirFalling, 23},
      {"air down-backward", 1, 0, 0, kPadDown | kPadLeft, 0, AirDown, 22},
      {"air down, spread", 1, 0, 0, kPadDown, 22, AirPlain, 22},
      {"air plain", 1, 0, 0, 0, 32, AirPlain, 17},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.airborne = c.airborne;
    player.crouching = c.crouching;
    player.facingLeft = c.facingLeft;
    player.weaponId = c.weaponId;
    player.attackState = AirUp;  // a leftover value that must not matter
    padHeld = c.held;
    padPressed = kAttack | kJump;
    AttackInput();
    if (c.state < 0) {
      EXPECT_EQ(player.attacking, 0) << c.name;
      continue;
    }
    EXPECT_EQ(player.attacking, 1) << c.name;
    EXPECT_EQ(player.attackState, c.state) << c.name;
    EXPECT_EQ(player.attackKind, c.kind) << c.name;
    EXPECT_EQ(player.attackChained, 0) << c.name;
    EXPECT_EQ(padPressed, 0u) << c.name;  // the start swallows every press
  }
}

TEST_F(PlayerAttack, LiveShotGateBlocksStartsAndFollowUps) {
  player.weaponId = 30;  // the laser allows two live shots
  SpawnPlayerShot(30, Forward);
  SpawnPlayerShot(30, Forward);
  ASSERT_EQ(CountLiveShots(), 2);
  AttackFrame(kAttack);
  EXPECT_EQ(player.attacking, 0);

  playerShots[0].active = 0;
  AttackFrame(0);
  AttackFrame(kAttack);
  EXPECT_EQ(player.attacking, 1);

  playerShots[0].active = 1;  // back at the limit: a second press is ignored
  AttackFrame(0);
  AttackFrame(kAttack);
  EXPECT_EQ(player.attackChained, 0);
  EXPECT_EQ(player.attackKind, 0);

  player.weaponId = -1;  // a weapon outside the table never attacks
  FreeAllPlayerShots();
  player.attacking = 0;
  AttackFrame(0);
  AttackFrame(kAttack);
  EXPECT_EQ(player.attacking, 0);
}

// Each weapon and level may have so many shots alive at once; an attack
// starts only below that. A level the weapon does not have never attacks.
TEST_F(PlayerAttack, EachWeaponAttacksOnlyBelowItsNumberOfLiveShots) {
  const struct { int weaponId, allowed; } cases[] = {
      {0, 120}, {2, 120},                 // the sword: as many as the pool holds
      {10, 2},  {11, 3},  {12, 4},  {13, 0},  // the wave, by level
      {20, 6},  {21, 8},  {22, 10}, {23, 0},  // the spread
      {30, 2},  {32, 2},  {40, 2},  {42, 2},  // the laser and the bomb
  };
  for (const auto& c : cases) {
    for (int live : {c.allowed - 1, c.allowed}) {
      if (live < 0) continue;
      ResetPlayerWorld();
      player.weaponId = c.weaponId;
      for (int i = 0; i < live; ++i) playerShots[i].active = 1;
      AttackFrame(0);
      AttackFrame(kAttack);
      EXPECT_EQ(player.attacking, live < c.allowed ? 1 : 0)
          << "weapon " << c.weaponId << " with " << live << " live";
    }
  }
}

TEST_F(PlayerAttack, PlainAttackReleasesInFifthFrameAndEndsInFortyFifth) {
  player.weaponId = 0;
  AttackFrame(kAttack);  // frame 1 also takes the first step
  EXPECT_EQ(player.attackTimer, 1.0f);
  // A second press in the starting frame would have been swallowed; a later
  // one is a follow-up request, which this test does not make.
  for (int frame = 2; frame <= 45; ++frame) {
    AttackFrame(kAttack);
    EXPECT_EQ(CountLiveShots(), frame >= 5 ? 1 : 0) << frame;
    EXPECT_EQ(player.attacking, frame < 45 ? 1 : 0) << frame;
  }
}

TEST_F(PlayerAttack, FollowUpWaitsForTheThirtiethFrame) {
  player.weaponId = 0;
  AttackFrame(kAttack);
  AttackFrame(0);
  AttackFrame(kAttack);  // frame 3: the request
  EXPECT_EQ(player.attackKind, 1);
  for (int frame = 4; frame < 30; ++frame) AttackFrame(0);
  EXPECT_EQ(player.attackTimer, 29.0f);
  rngState = 1;  // first value 41: no alternate swing
  AttackFrame(0);
  EXPECT_EQ(player.attacking, 1);
  EXPECT_EQ(player.attackState, GroundPlain);
  EXPECT_EQ(player.attackTimer, 0.0f);
  EXPECT_EQ(player.attackKind, 0);
  EXPECT_EQ(player.attackChained, 0);
}

TEST_F(PlayerAttack, RequestInTheFortyFifthFrameDependsOnTheCheckOrder) {
  const struct {
    PadBits startHeld;
    int state;
    bool followUpFires;  // end check first: the attack ends and the request is lost
  } cases[] = {
      {0, GroundPlain, false},
      {kPadUp | kPadRight, GroundRising, true},
      {kPadUp, GroundUp, true},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.weaponId = 0;
    AttackFrame(kAttack | c.startHeld);
    ASSERT_EQ(player.attackState, c.state);
    for (int frame = 2; frame < 45; ++frame) AttackFrame(0);
    AttackFrame(kAttack);
    EXPECT_EQ(player.attacking, c.followUpFires ? 1 : 0) << c.state;
    EXPECT_EQ(player.attackState, GroundPlain) << c.state;
    EXPECT_EQ(player.attackTimer, 0.0f) << c.state;
  }
}

TEST_F(PlayerAttack, FollowUpChoiceFacingAndSameFrameStep) {
  // The follow-up replaces state `from` in the step where its timer reaches
  // 30; a later state in the visiting order also takes its first step then.
  const struct {
    const char* name;
    int airborne, crouching, facingLeft;
    int from;
    PadBits held;
    int weaponId;
    int next;
    float timerAfter;
    int facingAfter, crouchingAfter;
  } cases[] = {
      {"plain to rising", 0, 0, 0, GroundPlain, kPadUp | kPadLeft, 0, GroundRising, 1, 1, 0},
      {"plain to up", 0, 0, 0, GroundPlain, kPadUp, 0, GroundUp, 1, 0, 0},
      {"plain to crouch", 0, 0, 0, GroundPlain, kPadDown, 0, CrouchAttack, 1, 0, 1},
      {"rising back to plain", 0, 0, 1, GroundRising, kPadRight, 0, GroundPlain, 0, 0, 0},
      {"both ways held, facing right", 0, 0, 0, GroundRising, kPadLeft | kPadRight, 0, GroundPlain,
       0, 0, 0},
      {"up to up", 0, 0, 0, GroundUp, kPadUp, 0, GroundUp, 0, 0, 0},
      {"crouch to plain", 0, 1, 0, CrouchAttack, 0, 0, GroundPlain, 0, 0, 0},
      {"crouch to crouch", 0, 1, 0, CrouchAttack, kPadDown, 0, CrouchAttack, 0, 0, 1},
      {"wave stays plain", 0, 0, 0, GroundPlain, kPadUp, 10, GroundPlain, 0, 0, 0},
      {"wave crouches", 0, 0, 0, GroundPlain, kPadDown, 10, CrouchAttack, 1, 0, 1},
      {"air up-backward", 1, 0, 0, AirPlain, kPadUp | kPadLeft, 0, AirUp, 1, 0, 0},
      {"air up-forward facing left", 1, 0, 1, AirPlain, kPadUp | kPadLeft, 0, AirRising, 1, 1, 0},
      {"air down-forward", 1, 0, 0, AirPlain, kPadDown | kPadRight, 0, AirFalling, 1, 0, 0},
      {"air down-backward", 1, 0, 0, AirPlain, kPadDown | kPadLeft, 0, AirDown, 1, 0, 0},
      {"air back to plain", 1, 0, 0, AirDown, kPadRight, 0, AirPlain, 0, 0, 0},
      {"spread stays plain in the air", 1, 0, 0, AirPlain, kPadUp, 20, AirPlain, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.airborne = c.airborne;
    player.crouching = c.crouching;
    player.facingLeft = c.facingLeft;
    player.weaponId = c.weaponId;
    player.attacking = 1;
    player.attackState = static_cast<int8_t>(c.from);
    player.attackTimer = 29;
    player.attackKind = 1;
    player.attackChained = 1;
    padHeld = c.held;
    padPressed = 0;
    player.drawY = player.y;
    UpdatePlayerAnimation(acoall, 0, player.facingLeft, true);
    EXPECT_EQ(player.attacking, 1) << c.name;
    EXPECT_EQ(player.attackState, c.next) << c.name;
    EXPECT_EQ(player.attackTimer, c.timerAfter) << c.name;
    EXPECT_EQ(player.facingLeft, c.facingAfter) << c.name;
    EXPECT_EQ(player.crouching, c.crouchingAfter) << c.name;
  }
}

TEST_F(PlayerAttack, LaterStateReleasesItsShotFourFramesAfterTheFollowUp) {
  const struct {
    PadBits startHeld, followHeld;
    int framesToShot;
  } cases[] = {
      {0, kPadUp | kPadRight, 4},  // plain -> rising steps in the same frame
      {kPadUp | kPadRight, 0, 5},  // rising -> plain starts next frame
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    player.weaponId = 30;  // laser: one shot per release
    AttackFrame(kAttack | c.startHeld);
    AttackFrame(c.startHeld);
    AttackFrame(kAttack | c.startHeld);
    for (int frame = 4; frame < 30; ++frame) AttackFrame(c.startHeld);
    FreeAllPlayerShots();
    AttackFrame(c.followHeld);  // frame 30: the follow-up
    int frames = 0;
    while (CountLiveShots() == 0 && frames < 10) {
      AttackFrame(c.followHeld);
      frames += 1;
    }
    EXPECT_EQ(frames, c.framesToShot) << c.startHeld;
  }
}

TEST_F(PlayerAttack, PlainFollowUpAlternatesByTheSharedGenerator) {
  const struct {
    int from;
    int chance;
  } cases[] = {{GroundPlain, 3}, {GroundAltA, 6}, {GroundAltB, 6}};
  for (const auto& c : cases) {
    for (int second = 0; second < 2; ++second) {
      // A first draw that allows the alternate swing; the second picks A or B.
      const uint32_t seed = StateBeforeValue([&](int v) {
        if (v % c.chance != 0) return false;
        const uint32_t keep = rngState;
        const bool match = rand15() % 2 == second;
        rngState = keep;
        return match;
      });
      ResetPlayerWorld();
      player.attacking = 1;
      player.attackState = static_cast<int8_t>(c.from);
      player.attackTimer = 29;
      player.attackKind = 1;
      rngState = seed;
      UpdatePlayerAnimation(acoall, 0, 0, true);
      EXPECT_EQ(player.attackState, GroundAltA + second) << c.from;
    }
    // A first draw that does not: back to the plain attack after one draw.
    const uint32_t seed = StateBeforeValue([&](int v) { return v % c.chance != 0; });
    rngState = seed;
    rand15();
    const uint32_t afterOneDraw = rngState;
    ResetPlayerWorld();
    player.attacking = 1;
    player.attackState = static_cast<int8_t>(c.from);
    player.attackTimer = 29;
    player.attackKind = 1;
    rngState = seed;
    UpdatePlayerAnimation(acoall, 0, 0, true);
    EXPECT_EQ(player.attackState, GroundPlain) << c.from;
    EXPECT_EQ(rngState, afterOneDraw) << c.from;
  }
}

TEST_F(PlayerAttack, GroundAttackEndsInTheAirButAnAirAttackRuns) {
  player.attacking = 1;
  player.attackState = GroundUp;
  player.attackTimer = 12;
  player.airborne = 1;
  AttackInput();
  EXPECT_EQ(player.attacking, 0);
  EXPECT_EQ(player.attackTimer, 0.0f);

  player.attacking = 1;
  player.attackState = AirPlain;
  player.attackTimer = 12;
  AttackInput();
  EXPECT_EQ(player.attacking, 1);
}

TEST_F(PlayerAttack, BlinkingAdvancesButPauseAndKnockDownFreeze) {
  const struct {
    int gameState, dyingState, hurtTimer;
    float timerAfter;
  } cases[] = {
      {Playing, 0, 0, 13},
      {Playing, 0, 150, 13},  // hidden frame of the blink: still advances
      {Paused, 0, 0, 12},
      {Playing, 2, 5, 12},
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    frameCounter = 240;  // frameCounter mod 12 = 0: a hidden blink frame
    gameState = static_cast<uint8_t>(c.gameState);
    player.dyingState = static_cast<uint8_t>(c.dyingState);
    player.hurtTimer = c.hurtTimer;
    player.attacking = 1;
    player.attackState = GroundPlain;
    player.attackTimer = 12;
    AdvancePlayerPose();
    EXPECT_EQ(player.attackTimer, c.timerAfter) << c.gameState << c.dyingState << c.hurtTimer;
  }
}

TEST_F(PlayerAttack, RiseAndFallCellFollowsTheVerticalSpeed) {
  const struct {
    float vy;
    int cell;
  } cases[] = {{-3.15f, 111}, {-3.0f, 111}, {-2.0f, 114}, {-0.4f, 119}, {-0.35f, 121},
               {0.0f, 121},   {1.5f, 116},  {3.0f, 111},  {3.04f, 111}};
  for (const auto& c : cases) EXPECT_EQ(RiseFallCell(c.vy), c.cell) << c.vy;
}

}  // namespace
