// The tools' moves, on the game's own UpdatePlayer and pickup test.
#include "tools/movement/movement.h"

#include "player/pickups.h"
#include "player/player.h"
#include "player/weapons.h"

namespace {

constexpr int kShortWalk = 8;
constexpr int kLongWalk = 24;
constexpr int kJumpHolds[] = {6, 20, 40};  // frames jump is held: a hop to a full jump
constexpr int kGlide = 100000;             // jump held until landing: a glide with wings
constexpr int kLateHold = 20;              // a late-steered jump's shorter hold
constexpr int kLate = 25;                  // a late direction starts this many frames into a jump
constexpr int kDropFrames = 17;            // down and jump held to drop through a platform
constexpr int kJumpEndsFrom = 2;           // a jump has left the ground by its second frame

}  // namespace

const std::vector<Macro>& Macros() {
  static const std::vector<Macro> macros = [] {
    std::vector<Macro> m;
    for (int dir : {-1, 1})
      for (int frames : {kShortWalk, kLongWalk}) m.push_back({Macro::Walk, dir, 0, frames});
    for (int dir : {-1, 0, 1}) {
      for (int hold : kJumpHolds) m.push_back({Macro::Jump, dir, 0, hold});
      m.push_back({Macro::Jump, dir, 0, kGlide});
    }
    for (int dir : {-1, 1}) {
      for (int hold : {kLateHold, kGlide}) {
        m.push_back({Macro::Jump, dir, kLate, hold});
        m.push_back({Macro::EdgeJump, dir, 0, hold});
      }
      // Steering only once in the air builds up a little more speed than a running jump.
      m.push_back({Macro::Jump, dir, 1, kGlide});
      m.push_back({Macro::EdgeJump, dir, 1, kGlide});
    }
    for (int dir : {-1, 0, 1}) m.push_back({Macro::Drop, dir, 0, kDropFrames});
    return m;
  }();
  return macros;
}

std::string MacroName(const Macro& m) {
  static const char* kTypes[] = {"walk", "jump", "edgejump", "drop"};
  return std::string(kTypes[m.type]) + (m.dir < 0 ? "L" : m.dir > 0 ? "R" : "") + "/" +
         std::to_string(m.dirDelay) + "/" + std::to_string(m.frames);
}

PadBits MoveDirBit(const Macro& m) { return m.dir < 0 ? kPadLeft : m.dir > 0 ? kPadRight : 0; }

uint32_t MoveWord(const Macro& m, int frame) {
  const PadBits dirBit = MoveDirBit(m);
  PadBits held = frame >= m.dirDelay ? dirBit : 0;
  if ((m.type == Macro::Jump || m.type == Macro::EdgeJump) && frame < m.frames) held |= jumpMask;
  // A drop steers only once it falls.
  if (m.type == Macro::Drop && frame < m.frames)
    held = kPadDown | jumpMask | (player.airborne ? dirBit : 0);
  return held;
}

bool MoveEnded(const Macro& m, int frame) {
  if (player.airborne) return false;
  if (m.type == Macro::Jump || m.type == Macro::EdgeJump) return frame >= kJumpEndsFrom;
  return frame >= m.frames;
}

void MoveStep(PadBits held, PadBits* lastHeld) {
  padPressed = held & ~*lastHeld;
  padHeld = held;
  *lastHeld = held;
  player.weaponId = WeaponIdOf(player.weaponSlot, player.weaponLevels[player.weaponSlot]);
  UpdatePlayer();
}

bool TouchesPickupAt(uint8_t kind, uint8_t tag, float x, float y) {
  Pickup p{};
  p.x = x;
  p.y = y;
  p.active = 1;
  p.kind = kind;
  p.tag = tag;
  return PlayerTouchesPickup(p);
}
