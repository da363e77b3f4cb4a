// levelcheck's static checks on damaged copies of the shipped rooms: each case
// changes the compiled placement lists the way a slip in a room file would,
// and expects levelcheck to name the fault; the undamaged copy passes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "enemies/kinds.h"
#include "levelcheck.h"
#include "player/pickups.h"

namespace {

using Rooms = std::vector<std::vector<Placement>>;  // index: room number

// Each call builds fresh copies of the compiled lists, so a case can edit its rooms without the
// change reaching kPlacements or the next case. Slot 0 stays empty, which lets room numbers serve
// as indexes directly.
Rooms ShippedRooms() {
  Rooms rooms(kRoomCount + 1);
  // A room's placements end where the next room's begin, so kRoomPlacementStart must also hold an
  // entry for kRoomCount + 1.
  for (int room = 1; room <= kRoomCount; ++room)
    rooms[room].assign(kPlacements + kRoomPlacementStart[room], kPlacements + kRoomPlacementStart[room + 1]);
  return rooms;
}

// The result points into the room's own vector, so adding to or erasing from that room can leave
// it dangling. It is null when nothing matches, and the cases below dereference it unchecked: they
// rely on the shipped rooms placing what they ask for.
Placement* FirstOf(Rooms& rooms, int room, uint8_t type, uint8_t kind) {
  for (Placement& p : rooms[room])
    if (p.type == type && p.kind == kind) return &p;
  return nullptr;
}

void RemoveAll(std::vector<Placement>& list, uint8_t type, uint8_t kind) {
  std::erase_if(list, [&](const Placement& p) { return p.type == type && p.kind == kind; });
}

// The first room that places a body of this type and kind.
int RoomWith(const Rooms& rooms, uint8_t kind, uint8_t type = PlacePickup) {
  for (int room = 1; room <= kRoomCount; ++room)
    for (const Placement& p : rooms[room])
      if (p.type == type && p.kind == kind) return room;
  // Room 0 is the empty slot, so a FirstOf on this result finds nothing.
  return 0;
}

// A progress flag no placed item and no boss reward uses.
uint8_t FreeFlag(const Rooms& rooms) {
  // Flags are tried from 0 upward, so the lowest free one is returned. Tags of other placements
  // don't count as used.
  for (int flag = 0;; ++flag) {
    bool used = flag == kBoss1RewardFlag || flag == kBkallfRewardFlag;
    for (const auto& list : rooms)
      for (const Placement& p : list)
        used = used || (p.type == PlacePickup && IsUniqueItem(p.kind) && p.tag == flag);
    if (!used) return static_cast<uint8_t>(flag);
  }
}

// Runs the static checks on the rooms; returns every problem found.
std::vector<std::string> Check(const Rooms& rooms) {
  std::vector<Placement> table;
  // Entry 0 is unused and the extra last entry closes the last room. With 3 placements in room 1
  // and 5 in room 2, start[1] is 0, start[2] is 3 and start[3] is 8.
  std::vector<int> start(kRoomCount + 2, 0);
  for (int room = 1; room <= kRoomCount; ++room) {
    start[room] = static_cast<int>(table.size());
    table.insert(table.end(), rooms[room].begin(), rooms[room].end());
  }
  start[kRoomCount + 1] = static_cast<int>(table.size());
  // Added after the closing index is stored, so this blank entry belongs to no room.
  table.push_back({});
  SetDataDir(LEVELCHECK_DATA_DIR);
  // These are bare pointers into local vectors, so the table must have finished growing before
  // this call, and the compiled lists must be put back before the function returns.
  UsePlacements(table.data(), start.data());
  // The list outlives the call; a problem left from an earlier case could otherwise pass for this
  // one's.
  problems.clear();
  CheckPlacements();
  UsePlacements(kPlacements, kRoomPlacementStart);
  return problems;
}

struct Damage {
  const char* what;
  std::function<void(Rooms&)> damage;
  const char* expected;  // part of the problem levelcheck must name
};

// The expected texts carry numbers from the shipped rooms and the game's limits, such as room 24,
// 8 life-ups or a pool of 64, so a change to those means changing the texts too.
const Damage kDamages[] = {
    {"the first boss left out",
     [](Rooms& r) { RemoveAll(r[kBossRoomA], PlaceEnemy, KindBoss1); },
     "room 24: no enemy here leaves the reward that opens the boss room: the player is shut in"},
    {"the first boss moved a room back",
     [](Rooms& r) {
       r[kBossRoomA - 1].push_back(*FirstOf(r, kBossRoomA, PlaceEnemy, KindBoss1));
       // Removal comes after the copy, since FirstOf would return null once the boss is gone.
       RemoveAll(r[kBossRoomA], PlaceEnemy, KindBoss1);
     },
     "boss1 is a boss, placed outside the boss rooms"},
    {"a boss's drop table on a walker",
     [](Rooms& r) {
       const uint8_t reward = FirstOf(r, kBossRoomA, PlaceEnemy, KindBoss1)->dropTable;
       FirstOf(r, RoomWith(r, KindHallf, PlaceEnemy), PlaceEnemy, KindHallf)->dropTable = reward;
     },
     "hallf leaves a WeaponItem, a boss's reward"},
    {"a drop table the game does not have",
     [](Rooms& r) { FirstOf(r, RoomWith(r, KindHallf, PlaceEnemy), PlaceEnemy, KindHallf)->dropTable = 9; },
     ": no drop table 9"},
    {"a weapon item copied",
     [](Rooms& r) {
       const int room = RoomWith(r, WeaponItem);
       r[room].push_back(*FirstOf(r, room, PlacePickup, WeaponItem));
     },
     "already used by room"},
    {"a weapon item's copy with a flag of its own",
     [](Rooms& r) {
       const int room = RoomWith(r, WeaponItem);
       Placement copy = *FirstOf(r, room, PlacePickup, WeaponItem);
       // With the original's tag the copy would be reported as a reused flag, as in the case
       // above; a free one makes it count as a further item.
       copy.tag = FreeFlag(r);
       r[room].push_back(copy);
     },
     ": the items would raise it to level 3"},
    {"a weapon item left out",
     [](Rooms& r) {
       const int room = RoomWith(r, WeaponItem);
       RemoveAll(r[room], PlacePickup, WeaponItem);
     },
     ": only level 1 can be reached"},
    {"one life-up more than a save holds",
     [](Rooms& r) {
       Placement extra = *FirstOf(r, RoomWith(r, LifeUp), PlacePickup, LifeUp);
       extra.tag = FreeFlag(r);
       r[RoomWith(r, LifeUp)].push_back(extra);
     },
     "with every unique item taken (8 life-ups: max life 52) the game could not be saved"},
    {"the placed wings left out",
     [](Rooms& r) {
       for (auto& list : r) RemoveAll(list, PlacePickup, Wing);
     },
     "only wing level 1 can be reached"},
    {"a coin of a class the game has not",
     [](Rooms& r) { FirstOf(r, RoomWith(r, Coin), PlacePickup, Coin)->grade = 3; },
     "Coin (grade 3, tag 0) does nothing when taken"},
    {"a unique item's flag past the game's",
     [](Rooms& r) { FirstOf(r, RoomWith(r, LifeUp), PlacePickup, LifeUp)->tag = 64; },
     "would be offered again at every entry of the room"},
    {"more spike blocks than their pool",
     [](Rooms& r) {
       const int room = RoomWith(r, KindHaritt, PlaceEnemy);
       // Taken by value, because the pushes below can move the vector's storage.
       const Placement block = *FirstOf(r, room, PlaceEnemy, KindHaritt);
       // The loop runs kHarittSlots + 1 times, so the copies alone overfill the pool: 65 for 64
       // slots.
       for (int i = 0; i <= kHarittSlots; ++i) r[room].push_back(block);
     },
     "haritt placed, but its pool holds 64"},
    {"a sliding spike block with nothing to turn at",
     [](Rooms& r) {
       Placement block = *FirstOf(r, RoomWith(r, KindHaritt, PlaceEnemy), PlaceEnemy, KindHaritt);
       block.mode = 1, block.y = 16;
       r[2].push_back(block);
     },
     ": moving spike block has nothing to turn at"},
};

TEST(LevelcheckDamagedRooms, TheShippedRoomsPass) {
  EXPECT_EQ(Check(ShippedRooms()), std::vector<std::string>{});
}

TEST(LevelcheckDamagedRooms, EachDamageIsNamed) {
  for (const Damage& d : kDamages) {
    Rooms rooms = ShippedRooms();
    d.damage(rooms);
    const std::vector<std::string> found = Check(rooms);
    bool named = false;
    // One damage may cause several problems, so a single line containing the expected text is
    // enough.
    for (const std::string& line : found) named = named || line.find(d.expected) != std::string::npos;
    std::string all;
    for (const std::string& line : found) all += "\n  " + line;
    EXPECT_TRUE(named) << d.what << ": expected \"" << d.expected << "\", found:" << all;
  }
}

}  // namespace
