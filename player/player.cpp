// The player's control each frame: walking, crouching, jumping, gliding,
// gravity, weapon selection, the camera mode of the terrain move, and which
// pose is drawn (normal, blinking, knocked down, dying, paused).
#include "player/player.h"

#include <algorithm>

#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "platform/platform.h"
#include "player/attack.h"
#include "player/shots.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/room.h"

// ---- Walking ----
constexpr float kWalkSpeed = 1.2f;
constexpr float kWaterWalkSpeed = 0.72f;
constexpr float kWaterSurfaceY = 288.0f;  // below this line a water room slows the walk

// ---- Air control ----
constexpr float kAirAccelLeft = 0.05f;
constexpr float kAirAccelRight = 0.1f;
constexpr float kAirAccelLimit = 2.0f;
constexpr float kAirDrag = 0.05f;  // speed lost per frame with no direction held

// ---- Dropping through platforms ----
constexpr int kDropThroughFrames = 17;
constexpr int kDropThroughSpent = -10000;  // stays spent until DOWN or jump is released

// ---- Jump ----
constexpr float kJumpSpeed = -3.15f;
constexpr float kJumpCutEarlyTop = -2.0f;   // the early cut works while -2 < vy < 0
constexpr float kJumpCutLateTop = -2.5f;    // the late cut is armed while -2.5 < vy < -1
constexpr float kJumpCutLateBottom = -1.0f;
constexpr float kJumpCutLateRange = -3.0f;  // the late cut works while -3 < vy < 0
constexpr float kJumpCutBrake = 0.045f;

// ---- Gliding (jump held while falling), by wing level ----
constexpr float kGlideTopSpeed = 3.0f;  // glides only while 0 < vy < this
constexpr float kGlideThreshold[3] = {0.3f, 1.3f, 1.3f};
constexpr float kGlideSlowLift[3] = {0.03375f, 0.034875f, 0.039214287f};
constexpr float kGlideFastLift = 0.0225f;

// ---- Gravity ----
constexpr float kFallSpeedCap = 3.0f;

// ---- Body and camera ----
constexpr float kScreenCentreX = 320.0f;

// ---- Drawing ----
constexpr int kCellOffsetX = 64;       // the body's centre is column 64 of a cell
constexpr int kStandOffsetY = 95;
constexpr int kFallPoseOffsetY = 97;
constexpr int kStillCell = 0;
constexpr int kKnockDownFirstCell = 194;
constexpr int kKnockDownCells = 16;
constexpr int kKnockDownFramesPerCell = 3;
constexpr int kKnockDownFrames = 48;
constexpr int kDeathCell = 201;
constexpr int kBlinkPeriod = 12;       // hidden 6 frames of every 12 while invulnerable
constexpr int kBlinkHiddenFrames = 6;
constexpr int kKnockDownFlashPeriod = 6;  // the knock-down pose shows 3 frames of every 6
constexpr int kKnockDownHiddenFrames = 3;
constexpr float kDeathFallFactor = 0.0007f;
constexpr float kDeathFallCap = 3.0f;

PlayerState player;

static bool Held(PadBits bits) { return (padHeld & bits) != 0; }

void ResetPlayerProgress() {
  player.weaponLevels[0] = 0;
  for (int slot = 1; slot < kWeaponSlots; ++slot) player.weaponLevels[slot] = -1;
  player.wingLevel = 0;
  player.maxLife = kStartLife;
  player.life = kStartLife;
  for (uint8_t& flag : progressFlags) flag = 0;
}

// Steps the weapon slot to the next owned one; the sword (slot 0) is always owned.
static void ChangeWeapon() {
  bool ownsOther = false;
  for (int slot = 1; slot < kWeaponSlots; ++slot) {
    ownsOther = ownsOther || player.weaponLevels[slot] >= 0;
  }
  if (ownsOther) FreeAllPlayerShots();
  PlaySound(js13b, PlayOnce, FromStart);
  int slot = player.weaponSlot;
  for (int tries = 0; tries < kWeaponSlots; ++tries) {
    slot = (slot + 1) % kWeaponSlots;
    if (slot == 0 || player.weaponLevels[slot] >= 0) break;
  }
  player.weaponSlot = slot;
}

// One terrain move, in the camera mode the room's scroll limits call for.
static void MovePlayerBody() {
  const float left = static_cast<float>(leftScrollLimit);
  const float right = static_cast<float>(rightScrollLimit);
  int8_t mover = kMoverPlayer;
  if (left < cameraX && cameraX < right) {
    player.playerMovesOnScreen = 0;
  } else if (cameraX > left) {
    // The camera is at or past the right end.
    if (player.screenX > kScreenCentreX || player.vx > 0) {
      player.playerMovesOnScreen = 1;
      mover = kMoverPlayerRightEnd;
    } else {
      player.screenX = kScreenCentreX;
      player.playerMovesOnScreen = 0;
    }
  } else {
    // The camera is at or before the left end; a one-screen room always lands here.
    if (player.screenX < kScreenCentreX || player.vx < 0 || cameraX >= right) {
      player.playerMovesOnScreen = 1;
      mover = kMoverPlayerLeftEnd;
    } else {
      player.screenX = kScreenCentreX;
      player.playerMovesOnScreen = 0;
    }
  }
  const uint8_t wasAirborne = player.airborne;
  const MoveContacts met = MoveBody(&player.screenX, &player.y, &player.vy, player.vx, player.vy,
                                    kPlayerBodyWidth, kPlayerBodyHeight, &player.airborne, mover, 0,
                                    player.dropThroughTimer > 0);
  if (met.walls > 0) player.hitWall = 1;
  if (wasAirborne == 1 && player.airborne == 0) EndAttack();  // touching down ends the attack
  player.airAccel = 0;
}

// The buttons the movement reads, held this frame.
struct MoveButtons {
  bool down, left, right, jump;
};

// Speed on the ground comes only from this frame's input; the water slows
// the walk below its surface.
static void StartMoveFrame() {
  if (!player.airborne) player.vx = 0;
  if (player.hitWall) player.vx = 0;
  player.walkSpeed = kWalkSpeed;
  if (IsWaterRoom(currentRoom) && player.y > kWaterSurfaceY) player.walkSpeed = kWaterWalkSpeed;
}

// LEFT wins over RIGHT; no walking during an attack; DOWN crouches and turns.
static void GroundControl(const MoveButtons& b) {
  if (player.airborne) return;
  if (!b.down) {
    if (b.left && !player.attacking) {
      player.vx = -player.walkSpeed;
    } else if (b.right && !player.attacking) {
      player.vx = player.walkSpeed;
    }
  }
  if (b.down) {
    if (!player.attacking) player.crouching = 1;
    if (b.right) player.facingLeft = 0;
    if (b.left) player.facingLeft = 1;
  } else if (!player.attacking) {
    player.crouching = 0;
  }
}

// The accumulator starts each frame at 0, so LEFT pulls twice by 0.05 and
// RIGHT pushes once by 0.1; with neither, drag brings the speed to 0.
static void AirControl(const MoveButtons& b) {
  if (!player.airborne) return;
  if (player.vx > -player.walkSpeed) {
    if (b.left) player.airAccel -= kAirAccelLeft;
    player.airAccel = std::max(player.airAccel, -kAirAccelLimit);
    player.vx += player.airAccel;
  }
  if (player.vx < player.walkSpeed) {
    if (b.right) player.airAccel += kAirAccelRight;
    player.airAccel = std::min(player.airAccel, kAirAccelLimit);
    player.vx += player.airAccel;
  }
  if (!b.left && !b.right) {
    if (player.vx > 0) {
      player.vx = std::max(player.vx - kAirDrag, 0.0f);
    } else if (player.vx < 0) {
      player.vx = std::min(player.vx + kAirDrag, 0.0f);
    }
  }
}

// DOWN + jump ignores one-way platforms for a while instead of jumping.
static void CountDropThrough(const MoveButtons& b) {
  if (b.jump && b.down && !player.attacking) {
    if (player.dropThroughTimer >= 0) player.dropThroughTimer += 1;
    if (player.dropThroughTimer > kDropThroughFrames) player.dropThroughTimer = kDropThroughSpent;
  } else {
    player.dropThroughTimer = 0;
  }
}

// A press of jump on the ground, unless it drops through a platform.
static void StartJump() {
  if (player.airborne || player.dropThroughTimer >= 1 || !(padPressed & jumpMask)) return;
  player.vy = kJumpSpeed;
  player.airborne = 1;
  player.airAccel = 0;
  player.jumpCutEarly = player.jumpCutLate = 0;
  player.crouching = 0;
  player.attacking = 0;
  player.attackTimer = 0;
  player.attackChained = 0;
  player.attackKind = 0;
  // A standing jump, or one against a wall, keeps the attack state.
  if (player.vx != 0 && !player.hitWall) player.attackState = 0;
}

// Releasing jump during the rise brakes it.
static void CutJump(const MoveButtons& b) {
  if (player.airborne && kJumpCutEarlyTop < player.vy && player.vy < 0 && !b.jump &&
      !player.jumpCutEarly) {
    player.jumpCutEarly = 1;
  }
  if (player.jumpCutEarly && kJumpCutEarlyTop < player.vy && player.vy < 0) {
    player.vy += kJumpCutBrake;
  }
  if (player.airborne && kJumpCutLateTop < player.vy && player.vy < kJumpCutLateBottom &&
      !b.jump && !player.jumpCutEarly) {
    player.jumpCutLate = 1;
  }
  if (player.jumpCutLate && kJumpCutLateRange < player.vy && player.vy < 0) {
    player.vy += kJumpCutBrake;
  }
}

// Holding jump while falling slows the fall; wings slow it more.
static void Glide(const MoveButtons& b) {
  player.glideState = 0;
  if (!(player.airborne && 0 < player.vy && player.vy < kGlideTopSpeed && b.jump)) return;
  const int level = std::clamp(player.wingLevel, 0, kTopWingLevel);
  if (player.vy < kGlideThreshold[level]) {
    player.vy -= kGlideSlowLift[level];
    player.glideState = 1;
  } else {
    player.vy -= kGlideFastLift;
    player.glideState = 2;
  }
}

void UpdatePlayer() {
  const MoveButtons buttons{Held(kPadDown), Held(kPadLeft), Held(kPadRight), Held(jumpMask)};
  StartMoveFrame();
  GroundControl(buttons);
  AirControl(buttons);
  if (padPressed & weaponChangeMask) ChangeWeapon();
  CountDropThrough(buttons);
  StartJump();
  CutJump(buttons);
  player.hitWall = 0;  // the terrain move below sets it again
  Glide(buttons);
  if (player.vy < kFallSpeedCap) player.vy += kGravity;
  MovePlayerBody();
  if (player.vx != 0) player.facingLeft = player.vx < 0 ? 1 : 0;
  AttackInput();
}

PoseCell poseCells[kMaxPoseCells];
int poseCellCount;

void AddPoseCell(ImageHandle image, float x, float y, bool mirrored) {
  if (poseCellCount >= kMaxPoseCells) return;
  poseCells[poseCellCount++] = {image, static_cast<int>(x), static_cast<int>(y), mirrored};
}

static void ShowPlayerCell(int cell, float x, float y, bool mirrored) {
  AddPoseCell(acoall[cell], x, y, mirrored);
}

void DrawPlayer() {
  for (int i = 0; i < poseCellCount; ++i) {
    const PoseCell& c = poseCells[i];
    if (c.mirrored) {
      BlitImageMirrored(c.x, c.y, c.image, 1);
    } else {
      BlitImage(c.x, c.y, c.image, 1);
    }
  }
}

void AdvancePlayerPose() {
  poseCellCount = 0;
  player.drawY = static_cast<float>(static_cast<int>(player.y));
  const float cellX = player.screenX - kCellOffsetX;

  if (player.dyingState == PlayerAlive) {
    if (gameState == Playing) {
      const bool shown = player.hurtTimer < kInvulnerableFrom ||
                         frameCounter % kBlinkPeriod >= kBlinkHiddenFrames;
      UpdatePlayerAnimation(acoall, player.vx, player.facingLeft, shown);
    } else {
      ShowPlayerCell(kStillCell, cellX, player.y - kStandOffsetY, player.facingLeft);
    }
  }

  if (player.dyingState == PlayerKnockedDown) {
    player.hurtTimer += 1;
    if (frameCounter % kKnockDownFlashPeriod >= kKnockDownHiddenFrames) {
      const int cell =
          kKnockDownFirstCell + (player.hurtTimer / kKnockDownFramesPerCell) % kKnockDownCells;
      ShowPlayerCell(cell, cellX, player.y - kFallPoseOffsetY, player.facingLeft);
    }
    if (player.hurtTimer >= kKnockDownFrames) {
      player.hurtTimer = kInvulnerableFrom;
      player.dyingState = PlayerAlive;
    }
  }

  // The invulnerable time runs in every state, also while paused.
  if (player.dyingState == PlayerAlive && player.hurtTimer >= kInvulnerableFrom) {
    player.hurtTimer += 1;
    if (player.hurtTimer > kInvulnerableEnd) player.hurtTimer = 0;
  }

  if (player.dyingState == PlayerDying) {
    ShowPlayerCell(kDeathCell, cellX, player.drawY - kFallPoseOffsetY, player.facingLeft);
    // The square is taken in whole frames before it scales the fall.
    const float fallSquared = static_cast<float>(player.hurtTimer * player.hurtTimer);
    player.y += std::min(kDeathFallFactor * fallSquared, kDeathFallCap);
  }
}
