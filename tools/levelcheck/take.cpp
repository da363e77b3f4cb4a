// What the game makes of pickups, played through its own code: the pickups a
// drop table's rolls leave, and what taking pickups does to the player.
#include <cstring>
#include <iterator>
#include <string>

#include "core/session.h"
#include "enemies/room_content.h"
#include "levelcheck.h"
#include "world/camera.h"

namespace {
constexpr int kRolls = 100;  // a drop roll is 0-99
const char* const kPickupNames[] = {"Heart", "Coin", "WeaponItem", "LifeUp", "Wing"};
static_assert(std::size(kPickupNames) == Wing + 1, "a name per pickup kind");
}  // namespace

std::string PickupName(int kind) {
  return kind >= 0 && kind <= Wing ? kPickupNames[kind] : "pickup kind " + std::to_string(kind);
}

// The game's own rule: a room leaves out a unique item once its flag is set.
bool IsUniqueItem(int kind) {
  Placement item{};
  item.type = PlacePickup, item.kind = static_cast<uint8_t>(kind), item.tag = 0;
  const uint8_t kept = progressFlags[0];
  progressFlags[0] = 1;
  const bool unique = IsPlacementSkipped(item);
  progressFlags[0] = kept;
  return unique;
}

std::vector<Pickup> DropsOf(int table) {
  uint8_t flags[std::size(progressFlags)];
  std::memcpy(flags, progressFlags, sizeof flags);
  std::memset(progressFlags, 0, sizeof progressFlags);
  std::vector<Pickup> drops;
  for (int roll = 0; roll < kRolls; ++roll) {
    FreeAllPickups();
    RollDropTable(table, roll, 0.0f, 0.0f);
    for (const Pickup& p : pickups) {
      if (p.active != 1) continue;
      bool known = false;
      for (const Pickup& d : drops) known = known || (d.kind == p.kind && d.grade == p.grade && d.tag == p.tag);
      if (!known) drops.push_back(p);
    }
  }
  FreeAllPickups();
  std::memcpy(progressFlags, flags, sizeof flags);
  return drops;
}

Progress CurrentProgress() {
  Progress now{player.life, player.maxLife, player.coins, player.lives, player.wingLevel, {}};
  for (int slot = 0; slot < kWeaponSlots; ++slot) now.weaponLevels[slot] = player.weaponLevels[slot];
  return now;
}

void TakePickups(const std::vector<Pickup>& list) {
  for (const Pickup& p : list) {
    FreeAllPickups();
    SpawnPickup(p.grade, p.tag, p.kind, cameraX + player.screenX, player.y);
    CollectPickups();
  }
  FreeAllPickups();
}

Pickup PickupOf(const Placement& p) {
  Pickup pickup{};
  pickup.kind = p.kind, pickup.grade = p.grade, pickup.tag = p.tag;
  pickup.x = p.x, pickup.y = p.y;
  return pickup;
}
