// The attack state machine and the drawing of every ordinary player pose.
// An attack state shows nine cells for five frames each, releases the
// weapon's shots in its fifth frame, lets a pending follow-up take over from
// its thirtieth frame on and ends in its forty-fifth.
#include "player/attack.h"

#include <cstddef>

#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"

// ---- Attack timing ----
constexpr float kFramesPerCell = 5.0f;
constexpr float kReleaseFrame = 5.0f;
constexpr float kFollowUpFrame = 30.0f;
constexpr float kAttackFrames = 45.0f;
constexpr int8_t kFollowUpRequested = 1;  // attackKind while a follow-up waits

// ---- Start kinds (attackKind at the start of an attack) ----
constexpr int8_t kKindGroundRising = 3, kKindAirRising = 20;
constexpr int8_t kKindGroundUp = 4, kKindAirUp = 21;
constexpr int8_t kKindCrouch = 5, kKindAirFalling = 23, kKindAirDown = 22;
constexpr int8_t kKindGroundPlain = 0, kKindAirPlain = 17;
constexpr int kFirstAirState = 17;

// ---- Random alternation of the plain ground attack ----
constexpr int kAltChanceFromPlain = 3;  // 1 in 3 after GroundPlain
constexpr int kAltChanceFromAlt = 6;    // 1 in 6 after GroundAltA or GroundAltB

// ---- Poses ----
constexpr int kCellOffsetX = 64;
constexpr int kWalkFirstCell = 20;
constexpr int kWalkCells = 30;
constexpr int kWalkOffsetY = -97;
constexpr int kCrouchCell = 100;
constexpr int kCrouchOffsetY = -96;
constexpr int kIdleCells = 20;
constexpr int kIdleFramesPerCell = 10;
constexpr int kIdleOffsetY = -95;
constexpr int kGlideFirstCell = 172;
constexpr int kGlideCells = 22;
constexpr int kGlideFramesPerCell = 3;
constexpr int kAirPoseOffsetY = -97;
constexpr int kRiseFallTopCell = 121;    // slow rise, the top of the jump, slow fall
constexpr int kRiseFallFastCell = 111;   // fast rise or fast fall
constexpr float kRiseFallFastSpeed = 3.0f;

struct AttackStateInfo {
  int8_t state;
  int baseCell;
  int offsetY;     // from drawY
  int direction;   // ShotDirection of the release
  bool endFirst;   // the end check runs before the follow-up check
};

// Each group in the order its states are visited in one step.
static const AttackStateInfo kGroundStates[] = {
    {GroundPlain, 60, -95, Forward, true},      {GroundAltA, 50, -95, Forward, false},
    {GroundAltB, 70, -95, Forward, false},      {GroundRising, 80, -95, UpForward, false},
    {GroundUp, 90, -95, Up, false},             {CrouchAttack, 101, -96, LowForward, true},
};
static const AttackStateInfo kAirStates[] = {
    {AirPlain, 122, -95, Forward, true}, {AirRising, 132, -95, UpForward, false},
    {AirUp, 142, -95, Up, false},        {AirFalling, 152, -95, DownForward, true},
    {AirDown, 162, -95, Down, true},
};

bool IsComboWeapon(int weaponId) {
  const WeaponClassRow* weapon = WeaponClassRowOf(weaponId);
  return weapon != nullptr && weapon->combo;
}

static bool Held(PadBits bits) { return (padHeld & bits) != 0; }

void EndAttack() {
  player.attacking = 0;
  player.attackTimer = 0;
  player.attackChained = 0;
  player.attackKind = 0;
  player.attackState = 0;
}

// The shot limit of the current weapon; an id outside the table allows nothing.
static int ShotLimit(int weaponId) {
  if (weaponId < 0 || weaponId >= kWeaponIdCount) return 0;
  return shotLimitByWeapon[weaponId];
}

static void StartAttack(int8_t kind, int8_t state) {
  player.attacking = 1;
  player.attackTimer = 0;
  player.attackChained = 0;
  player.attackKind = kind;
  player.attackState = state;
  padPressed = 0;  // no later handler of this frame sees any press
}

void AttackInput() {
  if (player.airborne && player.attackState < kFirstAirState) EndAttack();

  if (CountLiveShots() >= ShotLimit(player.weaponId)) return;

  if ((padPressed & attackMask) && !player.attacking) {
    const bool up = Held(kPadUp), down = Held(kPadDown);
    const bool left = Held(kPadLeft), right = Held(kPadRight);
    const bool air = player.airborne != 0;
    const bool combo = IsComboWeapon(player.weaponId);
    if (up && (left || right) && !player.crouching) {
      if (air) {
        StartAttack(kKindAirRising, combo ? AirRising : AirPlain);
      } else {
        StartAttack(kKindGroundRising, combo ? GroundRising : GroundPlain);
      }
    } else if (up && !player.crouching) {
      if (air) {
        StartAttack(kKindAirUp, combo ? AirUp : AirPlain);
      } else {
        StartAttack(kKindGroundUp, combo ? GroundUp : GroundPlain);
      }
    } else if (down) {
      // DOWN decides alone: on the ground without a crouch nothing starts.
      if (air) {
        const bool forward = (right && !player.facingLeft) || (left && player.facingLeft);
        const int8_t kind = forward ? kKindAirFalling : kKindAirDown;
        StartAttack(kind, combo ? (forward ? AirFalling : AirDown) : AirPlain);
      } else if (player.crouching) {
        StartAttack(kKindCrouch, CrouchAttack);
      }
    } else if (!player.crouching) {
      if (air) {
        StartAttack(kKindAirPlain, AirPlain);
      } else {
        StartAttack(kKindGroundPlain, GroundPlain);
      }
    }
  }

  if ((padPressed & attackMask) && player.attacking && !player.attackChained) {
    player.attackChained = 1;
    player.attackKind = kFollowUpRequested;
  }
}

// A plain follow-up sometimes swings one of the alternate ground attacks.
static int8_t RandomPlainFollowUp(int chance) {
  const int r = rand15();
  if (r % chance == 0) return static_cast<int8_t>(GroundAltA + rand15() % 2);
  return GroundPlain;
}

static int8_t GroundFollowUp(int8_t from) {
  const bool up = Held(kPadUp), down = Held(kPadDown);
  const bool left = Held(kPadLeft), right = Held(kPadRight);
  int8_t next;
  if (up && (left || right)) {
    next = GroundRising;
  } else if (up) {
    next = GroundUp;
  } else if (down) {
    next = CrouchAttack;
    player.crouching = 1;
  } else if (from == GroundPlain) {
    next = RandomPlainFollowUp(kAltChanceFromPlain);
  } else if (from == GroundAltA || from == GroundAltB) {
    next = RandomPlainFollowUp(kAltChanceFromAlt);
  } else {
    next = GroundPlain;
  }
  if (from == CrouchAttack) player.crouching = next == CrouchAttack ? 1 : 0;
  if ((from == GroundPlain || from == CrouchAttack) && !IsComboWeapon(player.weaponId)) {
    if (down) {
      next = CrouchAttack;
      player.crouching = 1;
    } else {
      next = GroundPlain;
    }
  }
  // A chained ground attack may turn round; the two turns are tried one
  // after the other, so with both ways held the player ends facing right.
  if (!player.facingLeft && left) player.facingLeft = 1;
  if (player.facingLeft && right) player.facingLeft = 0;
  return next;
}

static int8_t AirFollowUp(int8_t from) {
  const bool up = Held(kPadUp), down = Held(kPadDown);
  const bool forward = player.facingLeft ? Held(kPadLeft) : Held(kPadRight);
  int8_t next;
  if (up && forward) {
    next = AirRising;
  } else if (up) {
    next = AirUp;
  } else if (down && forward) {
    next = AirFalling;
  } else if (down) {
    next = AirDown;
  } else {
    next = AirPlain;
  }
  if (from == AirPlain && !IsComboWeapon(player.weaponId)) next = AirPlain;
  return next;
}

struct PoseDraw {
  const ImageHandle* cells;
  int x;
  bool mirrored;
  bool enabled;
};

static void DrawPose(const PoseDraw& pose, int cell, float y) {
  if (pose.enabled) AddPoseCell(pose.cells[cell], static_cast<float>(pose.x), y, pose.mirrored);
}

static void EndCheck() {
  if (player.attackTimer >= kAttackFrames) EndAttack();
}

static void FollowUpCheck(const AttackStateInfo& info, bool ground) {
  if (player.attackTimer >= kFollowUpFrame && player.attackKind == kFollowUpRequested) {
    player.attackState = ground ? GroundFollowUp(info.state) : AirFollowUp(info.state);
    player.attackChained = 0;
    player.attackTimer = 0;
    player.attackKind = 0;
  }
}

static void StepAttackState(const AttackStateInfo& info, bool ground, const PoseDraw& pose) {
  DrawPose(pose, info.baseCell + static_cast<int>(player.attackTimer / kFramesPerCell),
           player.drawY + info.offsetY);
  player.attackTimer += 1;
  if (player.attackTimer >= kReleaseFrame && player.attackTimer < kReleaseFrame + 1) {
    SpawnPlayerShot(player.weaponId, info.direction);
  }
  if (info.endFirst) {
    EndCheck();
    FollowUpCheck(info, ground);
  } else {
    FollowUpCheck(info, ground);
    EndCheck();
  }
}

// Visits the group's states in order, so a follow-up into a later state takes
// its first step in the same frame.
template <size_t N>
static void StepAttackGroup(const AttackStateInfo (&group)[N], bool ground,
                            const PoseDraw& pose) {
  for (const AttackStateInfo& info : group) {
    if (info.state == CrouchAttack && !player.crouching) continue;
    if (player.attackState == info.state) StepAttackState(info, ground, pose);
  }
}

int RiseFallCell(float vy) {
  if (vy < -kRiseFallFastSpeed) return kRiseFallFastCell;
  if (vy < 0) {
    if (static_cast<int>(vy * 10.0f) < -3) {
      return static_cast<int>(vy * 10.0f / 3.0f + static_cast<float>(kRiseFallTopCell));
    }
    return kRiseFallTopCell;
  }
  if (vy <= kRiseFallFastSpeed) {
    return static_cast<int>(static_cast<float>(kRiseFallTopCell) - vy * 10.0f / 3.0f);
  }
  return kRiseFallFastCell;
}

void UpdatePlayerAnimation(const ImageHandle* cells, float vx, int facingLeft, bool shown) {
  PoseDraw pose{cells, static_cast<int>(player.screenX - kCellOffsetX), facingLeft == 1, shown};

  if (!player.airborne && vx != 0) {
    // The walk cycle faces the way the player moves.
    pose.mirrored = vx < 0;
    DrawPose(pose, kWalkFirstCell + ((frameCounter * 2) / 7) % kWalkCells,
             player.drawY + kWalkOffsetY);
  } else if (!player.airborne) {
    if (player.attacking) {
      StepAttackGroup(kGroundStates, true, pose);
    } else if (player.crouching) {
      DrawPose(pose, kCrouchCell, player.drawY + kCrouchOffsetY);
    } else {
      DrawPose(pose, (frameCounter / kIdleFramesPerCell) % kIdleCells,
               player.drawY + kIdleOffsetY);
    }
  } else if (player.attacking) {
    StepAttackGroup(kAirStates, false, pose);
  } else if (player.glideState == 1 || player.glideState == 2) {
    DrawPose(pose, kGlideFirstCell + (frameCounter / kGlideFramesPerCell) % kGlideCells,
             player.drawY + kAirPoseOffsetY);
  } else {
    DrawPose(pose, RiseFallCell(player.vy), player.drawY + kAirPoseOffsetY);
  }
}
