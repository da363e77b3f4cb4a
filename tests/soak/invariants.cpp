/*
 * Reads the game's globals as they stand and returns text for the first rule found broken, or an
 * empty string. BrokenInvariant tests the room, camera and progress flags itself, then calls the
 * player, enemy and shot checks in turn, moving on only while the result is still empty. Nothing
 * here writes to the game state, so checking between frames leaves the run unchanged.
 */
#include "core/session.h"
#include "invariants.h"

#include <cmath>
#include <cstdio>

#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "world/area.h"
#include "world/camera.h"

namespace {

// Far outside any place play can reach, yet finite: a position past these
// has run away.
constexpr float kFarthestY = 4000.0f;
constexpr float kFarthestScreenX = 4000.0f;
constexpr float kFarthestCameraX = 20000.0f;

// Puts the offending number in brackets after the message, so a life of -1 reads "life below 0
// (-1)". Text too long for the buffer is cut short rather than overrun.
std::string Describe(const char* what, double value) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%g)", what, value);
  return text;
}

bool Finite(float v) { return std::isfinite(v); }

std::string PlayerBroken() {
  const PlayerState& p = player;
  // NaN compares false against any bound, so it would slip through the range checks below; it has
  // to be caught first.
  if (!Finite(p.screenX) || !Finite(p.y) || !Finite(p.vx) || !Finite(p.vy) ||
      !Finite(p.attackTimer) || !Finite(p.airAccel))
    return "player position or speed is not a number";
  if (p.y < -kFarthestY || p.y > kFarthestY) return Describe("player y out of range", p.y);
  if (p.screenX < -kFarthestScreenX || p.screenX > kFarthestScreenX)
    return Describe("player screen x out of range", p.screenX);
  if (p.weaponSlot < 0 || p.weaponSlot > 4) return Describe("weapon slot out of range", p.weaponSlot);
  // -1 is a legal level, the one ResetPlayerWorld gives each slot but the first.
  for (int level : p.weaponLevels)
    if (level < -1 || level > 2) return Describe("weapon level out of range", level);
  if (p.wingLevel < 0 || p.wingLevel > 2) return Describe("wing level out of range", p.wingLevel);
  if (p.maxLife < 1) return Describe("max life below 1", p.maxLife);
  // With the maximum already known to be at least 1, this line and the next hold life to 0 through
  // maxLife, both ends included.
  if (p.life > p.maxLife) return Describe("life above max life", p.life);
  if (p.life < 0) return Describe("life below 0", p.life);
  if (p.lives < -1) return Describe("lives below -1", p.lives);
  if (p.coins < 0 || p.coins > 99) return Describe("coins out of range", p.coins);
  if (p.dyingState > 2) return Describe("dying state out of range", p.dyingState);
  return {};
}

std::string EnemiesBroken() {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const EnemyPool& pool = enemyPools[kind];
    int expected = kind == KindHaritt ? 64 : 20;
    // Settles the pointer and the count before the slot loop relies on both. The number reported
    // is the kind, not the size found.
    if (pool.slots == nullptr || pool.slotCount != expected)
      return Describe("enemy pool size changed", kind);
    if (pool.insertIndex < 0 || pool.insertIndex >= pool.slotCount)
      return Describe("enemy insert index out of range", pool.insertIndex);
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      const EnemyRecord& e = pool.slots[slot];
      // State 0 marks an unused slot, so stale values left in it are not judged.
      if (e.state == 0) continue;
      if (e.state != 1 && e.state != 2 && e.state != 10)
        return Describe("enemy state unknown", e.state);
      if (!Finite(e.x) || !Finite(e.y) || !Finite(e.vx) || !Finite(e.vy))
        return Describe("enemy position or speed is not a number, kind", kind);
      if (e.variant > 2) return Describe("enemy colour sheet out of range", e.variant);
    }
  }
  return {};
}

std::string ShotsAndPickupsBroken() {
  // The index must name a real slot: 127 passes, 128 is reported.
  if (shotInsertIndex < 0 || shotInsertIndex >= 128)
    return Describe("player shot insert index out of range", shotInsertIndex);
  for (const PlayerShot& s : playerShots) {
    if (s.active == 0) continue;
    if (s.active != 1 && s.active != 2) return Describe("player shot state unknown", s.active);
    if (!Finite(s.x) || !Finite(s.y) || !Finite(s.angle)) return "player shot position is not a number";
  }
  if (enemyShotInsertIndex < 0 || enemyShotInsertIndex >= 256)
    return Describe("enemy shot insert index out of range", enemyShotInsertIndex);
  for (const EnemyShot& s : enemyShots) {
    // Any nonzero value counts as in use here, whereas a player shot must hold 1 or 2.
    if (s.active == 0) continue;
    if (s.kind < 0 || s.kind > 39) return Describe("enemy shot kind out of range", s.kind);
    if (!Finite(s.x) || !Finite(s.y) || !Finite(s.angle)) return "enemy shot position is not a number";
  }
  if (pickupInsertIndex < 0 || pickupInsertIndex >= 64)
    return Describe("pickup insert index out of range", pickupInsertIndex);
  for (const Pickup& p : pickups) {
    if (p.active == 0) continue;
    if (p.kind > Wing) return Describe("pickup kind unknown", p.kind);
    if (!Finite(p.x) || !Finite(p.y)) return "pickup position is not a number";
  }
  return {};
}

}  // namespace

std::string BrokenInvariant() {
  if (currentRoom > 51) return Describe("room out of range", currentRoom);
  if (!Finite(cameraX)) return "camera is not a number";
  if (cameraX < -kFarthestCameraX || cameraX > kFarthestCameraX)
    return Describe("camera out of range", cameraX);
  // Stops at the first flag above 1 and reports its value, not its position.
  for (uint8_t flag : progressFlags)
    if (flag > 1) return Describe("progress flag neither 0 nor 1", flag);
  std::string broken = PlayerBroken();
  if (broken.empty()) broken = EnemiesBroken();
  if (broken.empty()) broken = ShotsAndPickupsBroken();
  return broken;
}
