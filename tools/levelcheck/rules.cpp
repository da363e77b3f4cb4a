// The static checks: the panels' text, each room's kinds and counts against
// the catalogue, every placed argument within what its behaviour and its
// area's sprite sheets give meaning to, walkers on the ground, and the unique
// items.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "core/session.h"
#include "enemies/enemy.h"
#include "levelcheck.h"
#include "player/pickups.h"
#include "world/collision.h"
#include "world/room_catalogue.h"

namespace fs = std::filesystem;

namespace {

// The catalogue's enemy counts by kind and its pickup count, room by room.
struct RoomCounts {
  const char* enemies;  // "kind count, kind count"
  int pickups;
};
const RoomCounts kCounts[kRoomCount + 1] = {
  {"", 0},
  /*  1 */ {"hallf 14, kallf 5, sallf 1", 0},
  /*  2 */ {"hallf 3", 0},
  /*  3 */ {"fallf 2, sallf 11, hallf 2, yajiallt 1", 4},
  /*  4 */ {"kallf 3, hallf 1, yajiallt 1", 2},
  /*  5 */ {"rallf 3, yajiallt 1", 2},
  /*  6 */ {"fallf 1, hallf 6, kallf 5, wiallf 2, sallf 4", 2},
  /*  7 */ {"haritt 32, rallf 6", 0},
  /*  8 */ {"haritt 30, rallf 6, hallf 5, wiallf 1, kallf 3", 0},
  /*  9 */ {"rallf 3, hallf 3, wiallf 4, sallf 3, kallf 6", 0},
  /* 10 */ {"rallf 6, wiallf 2, hallf 7, kallf 6", 0},
  /* 11 */ {"rallf 9, kallf 6", 0},
  /* 12 */ {"hallf 6, wiallf 2", 1},
  /* 13 */ {"sallf 5, hallf 5, fallf 2, wiallf 1, yajiallt 1", 4},
  /* 14 */ {"wiallf 3, yajiallt 1", 4},
  /* 15 */ {"haritt 7, yajiallt 1", 0},
  /* 16 */ {"wiallf 3, sallf 1, yajiallt 1", 4},
  /* 17 */ {"sallf 3, yajiallt 1", 0},
  /* 18 */ {"hallf 4, sallf 7, kallf 9, fallf 3, wiallf 3", 12},
  /* 19 */ {"wiallf 6, yajiallt 1", 0},
  /* 20 */ {"haritt 7, yajiallt 1", 0},
  /* 21 */ {"rallf 2, wiallf 1, yajiallt 1", 0},
  /* 22 */ {"haritt 22, yajiallt 1", 3},
  /* 23 */ {"wiallf 1, hallf 1", 3},
  /* 24 */ {"boss1 1", 1},
  /* 25 */ {"", 1},
  /* 26 */ {"kallf 8, zallf 3, wallf 4", 0},
  /* 27 */ {"kallf 8, zallf 3, wallf 3, wiallf 6", 0},
  /* 28 */ {"zallf 1, wiallf 1, yajiallt 1", 0},
  /* 29 */ {"zallf 2, wiallf 1, yajiallt 1", 0},
  /* 30 */ {"wiallf 3, yajiallt 1", 2},
  /* 31 */ {"rallf 5, yajiallt 1", 0},
  /* 32 */ {"rallf 2", 0},
  /* 33 */ {"kallf 6, zallf 2, wallf 3, wiallf 9, yajiallt 1", 2},
  /* 34 */ {"kallf 2, zallf 1", 0},
  /* 35 */ {"kallf 5, zallf 3, wiallf 5, hallf 3", 0},
  /* 36 */ {"kallf 1, wiallf 1, yajiallt 1", 4},
  /* 37 */ {"zallf 3, wiallf 3, hallf 3", 0},
  /* 38 */ {"zallf 2, wiallf 1, hallf 4, sallf 4", 0},
  /* 39 */ {"zallf 2, wiallf 6, hallf 2", 0},
  /* 40 */ {"rallf 11", 8},
  /* 41 */ {"yajiallt 1", 0},
  /* 42 */ {"sallf 3, yajiallt 1", 2},
  /* 43 */ {"zallf 1, yajiallt 1", 1},
  /* 44 */ {"sallf 3, zallf 1, wallf 4, wiallf 5, kallf 4", 1},
  /* 45 */ {"bkallf 1", 1},
  /* 46 */ {"", 1},
  /* 47 */ {"yajiallt 1", 0},
  /* 48 */ {"yajiallt 1", 0},
  /* 49 */ {"", 0},
  /* 50 */ {"hallf 3, wiallf 2, rallf 3", 4},
  /* 51 */ {"hallf 2, wiallf 2, rallf 2", 0},
};

// The rows the catalogue spells out to the letter.
struct TellingRow {
  int room, kind, variant, large, mode, x, y, hp, drop;
  int nth;  // which placement of that kind in the room (0 = first)
};
const TellingRow kTellingRows[] = {
  {1, KindHallf, 0, 0, 0, 2656, 300, 10, 0, 0},
  {3, KindFallf, 0, 1, 0, 2400, 332, 90, 3, -1},
  {3, KindSallf, 0, 1, 2, 3232, 236, 50, 1, -1},
  {24, KindBoss1, 0, 1, 0, 2464, 236, 2600, 10, 0},
  {45, KindBkallf, 0, 1, 0, 2016, 124, 2800, 11, 0},
};

// Whether an enemy of this kind, size and variant has a picture in the area:
// the block its drawing reads holds a file for its slot there.
bool SheetLoaded(int area, int kind, int large, int variant) {
  const SheetBlock& block = SheetOf(kind, large);
  const int slot = block.firstSlot + variant;
  if (block.handles == nullptr || variant < 0 || slot >= block.slots) return false;
  if (block.common) return true;  // loaded at start-up for every area
  for (int i = 0; i < kAreaSheetsLength; ++i) {
    const AreaSheets& sheets = kAreaSheets[i];
    if (sheets.area == area && SheetOf(sheets.kind, sheets.large).handles == block.handles &&
        sheets.stems[slot] != nullptr)
      return true;
  }
  return false;
}

bool IsWalker(int kind) { return KindRow(kind).movement == EnemyMovement::Walks; }
bool IsFlyingWiallf(int mode) { return mode % 10 == 7 || mode % 10 == 8; }

int KindByName(const std::string& name) {
  for (int k = 0; k < kEnemyKindCount; ++k)
    if (name == kEnemyKindNames[k]) return k;
  return -1;
}

std::string RoomName(int room) { return "room " + std::to_string(room); }

// A moving spike block runs back and forth between two obstacles; one with
// nothing in its way sails off and is lost. Plays its movement (both starting
// directions) with the game's MoveBody and says whether it stays in the room.
constexpr int kSpikeTestFrames = 4000;
constexpr float kSpikeSpeed[5] = {0.0f, 1.1f, 1.7f, 0.7f, 1.7f};  // by mode
constexpr int kSpikePause = 100;
bool SpikeBlockStays(const Placement& p, int room) {
  EnemyPool& pool = enemyPools[KindHaritt];
  if (pool.slots == nullptr || p.mode == 0 || p.mode > 4) return true;
  EnemyRecord& r = pool.slots[0];
  const float left = kRoomLeftEdge - 64.0f, right = kRooms[room].rightScrollLimit + 704.0f;
  bool stays = true;
  for (uint8_t facing : {0, 1}) {
    r = EnemyRecord{};
    r.x = p.x, r.y = p.y, r.mode = p.mode, r.facing = facing;
    for (int frame = 0; frame < kSpikeTestFrames && stays; ++frame) {
      float speed = 0.0f;
      if (r.deathTimer < 1) {
        speed = kSpikeSpeed[p.mode];
      } else if (++r.deathTimer > kSpikePause) {
        r.deathTimer = 0;
      }
      const bool horizontal = p.mode <= 2;
      const float vx = horizontal ? speed : 0.0f, vy = horizontal ? 0.0f : speed;
      const float sign = r.facing == 1 ? -1.0f : 1.0f;
      MoveBody(&r.x, &r.y, &r.fallSpeed, sign * vx, sign * vy, 32, 32, &r.airborne, kMoverEnemy, 0);
      stays = r.x > left && r.x < right && r.y > -64 && r.y < 544;
    }
  }
  r = EnemyRecord{};
  return stays;
}

// Whether a w x h box centred at (x, y), shrunk by inset on each side, touches solid terrain.
bool BoxInSolid(float x, float y, float w, float h, float inset) {
  for (float dx : {-w / 2 + inset, 0.0f, w / 2 - inset})
    for (float dy : {-h / 2 + inset, 0.0f, h / 2 - inset})
      if (SolidAt(x + dx, y + dy)) return true;
  return false;
}

// Unique items (weapon items, life-ups, wings) and the limits on them.
constexpr int kMaxLifeUps = 7;             // the life bar holds 20 + 7 x 4 points
constexpr int kPlacedWingLimit = 1;        // the boss's pair and one more: wing level 2

// Drop tables: 0-7 for any enemy; the bosses' rewards have their own.
constexpr int kLastCommonDropTable = 7;
constexpr int kBoss1DropTable = 10;
constexpr int kBkallfDropTable = 11;
constexpr float kLongestWalkerDrop = 160.0f;  // a walker placed higher above ground looks misplaced

// The unique items of all rooms, counted as the rooms are read.
struct UniqueTally {
  std::map<int, std::string> tags;  // progressFlags index -> where
  int weaponItems[kWeaponSlots] = {};
  int lifeUps = 0, wings = 0;
};

// The catalogue's enemy counts of a room ("kind n, kind n"), by kind.
std::map<int, int> CatalogueCounts(int room) {
  std::map<int, int> expected;
  const std::string tally = kCounts[room].enemies;
  for (size_t at = 0; at < tally.size();) {
    size_t end = tally.find(',', at);
    if (end == std::string::npos) end = tally.size();
    char name[16];
    int count = 0;
    if (std::sscanf(tally.substr(at, end - at).c_str(), " %15s %d", name, &count) == 2)
      expected[KindByName(name)] = count;
    at = end + 1;
  }
  return expected;
}

void CheckPickup(const Placement& p, const std::string& where, UniqueTally& unique) {
  switch (p.kind) {
    case Heart:
      if (p.tag > 1) Problem(where + ": a heart's size is 0 or 1");
      break;
    case Coin:
      if (p.grade > 2) Problem(where + ": a coin's class is 0-2");
      break;
    case WeaponItem:
    case LifeUp:
    case Wing: {
      if (p.kind == WeaponItem && p.grade >= kWeaponSlots)
        Problem(where + ": weapon slot 0-" + std::to_string(kWeaponSlots - 1));
      if (p.tag >= 64) Problem(where + ": progress flag beyond 63");
      if (p.tag == kBoss1RewardFlag || p.tag == kBkallfRewardFlag)
        Problem(where + ": flag " + std::to_string(p.tag) + " belongs to a boss reward");
      if (unique.tags.count(p.tag))
        Problem(where + ": flag " + std::to_string(p.tag) + " already used by " + unique.tags[p.tag]);
      unique.tags[p.tag] = where;
      if (p.kind == WeaponItem && p.grade < kWeaponSlots) ++unique.weaponItems[p.grade];
      if (p.kind == LifeUp) ++unique.lifeUps;
      if (p.kind == Wing) ++unique.wings;
      break;
    }
    default:
      Problem(where + ": unknown pickup kind");
  }
}

// Its mode, pictures, hit points and drop table, and the catalogue's telling
// row for the nth of its kind in the room.
void CheckEnemyFacts(const Placement& p, int room, int nth, const std::string& where) {
  const int kind = p.kind;
  const int area = kRooms[room].area;
  if (!ModeAllowed(kind, p.mode))
    Problem(where + ": " + kEnemyKindNames[kind] + " has no behaviour for mode " + std::to_string(p.mode));
  if (!SheetLoaded(area, kind, p.large, p.variant))
    Problem(where + ": area " + std::to_string(area) + " loads no picture for " + kEnemyKindNames[kind] +
            " variant " + std::to_string(p.variant) + (p.large ? " large" : ""));
  if (p.hp <= 0) Problem(where + ": hit points must be positive");
  const bool bossDrop = (kind == KindBoss1 && p.dropTable == kBoss1DropTable) ||
                        (kind == KindBkallf && p.dropTable == kBkallfDropTable);
  if (p.dropTable > kLastCommonDropTable && !bossDrop)
    Problem(where + ": no drop table " + std::to_string(p.dropTable));
  for (const TellingRow& t : kTellingRows) {
    if (t.room != room || t.kind != kind || (t.nth >= 0 && t.nth != nth)) continue;
    const bool same = p.variant == t.variant && p.large == t.large && p.mode == t.mode &&
                      p.x == t.x && p.y == t.y && p.hp == t.hp && p.dropTable == t.drop;
    if (t.nth >= 0 && !same) Problem(where + ": differs from the catalogue's row");
  }
}

// Walkers stand on the ground (flying wiallf modes excepted); a spike block
// inside terrain would never move.
void CheckEnemyGround(const Placement& p, int room, const std::string& where) {
  const int kind = p.kind;
  float w, h;
  BodySize(p, &w, &h);
  if (kind == KindHaritt) {
    EnterRoomTerrain(room);
    if (BoxInSolid(p.x, p.y, w, h, 2)) Problem(where + ": spike block placed inside terrain");
    else if (!SpikeBlockStays(p, room)) Problem(where + ": moving spike block has nothing to turn at");
  }
  if (IsWalker(kind) && !(kind == KindWiallf && IsFlyingWiallf(p.mode))) {
    EnterRoomTerrain(room);
    if (BoxInSolid(p.x, p.y, w, h, 1))
      Problem(where + ": " + kEnemyKindNames[kind] + " placed inside terrain");
    const RestingPlace rest = RestPlacement(p);
    if (!rest.ok) Problem(where + ": " + kEnemyKindNames[kind] + " never finds ground");
    else if (rest.y - p.y > kLongestWalkerDrop)
      Problem(where + ": " + kEnemyKindNames[kind] + " drops " + std::to_string(int(rest.y - p.y)) +
              " px before it lands");
  }
}

// The room's enemies and pickups against the catalogue's counts, and each
// telling row that only names its values present once.
void CheckRoomTotals(int room, const std::map<int, int>& expected, std::map<int, int> got,
                     int pickups) {
  for (const auto& [kind, count] : expected)
    if (got[kind] != count)
      Problem(RoomName(room) + ": " + std::to_string(got[kind]) + " " + kEnemyKindNames[kind] +
              ", the catalogue has " + std::to_string(count));
  for (const auto& [kind, count] : got)
    if (!expected.count(kind))
      Problem(RoomName(room) + ": " + std::to_string(count) + " " + kEnemyKindNames[kind] + " not in the catalogue");
  if (pickups != kCounts[room].pickups)
    Problem(RoomName(room) + ": " + std::to_string(pickups) + " pickups, the catalogue has " +
            std::to_string(kCounts[room].pickups));
  for (const TellingRow& t : kTellingRows) {
    if (t.room != room || t.nth >= 0) continue;
    bool found = false;
    for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p)
      found = found || (p->type == PlaceEnemy && p->kind == t.kind && p->variant == t.variant &&
                        p->large == t.large && p->mode == t.mode && p->x == t.x && p->y == t.y &&
                        p->hp == t.hp && p->dropTable == t.drop);
    if (!found) Problem(RoomName(room) + ": the catalogue's " + kEnemyKindNames[t.kind] + " row is missing");
  }
}

// Weapon levels: the sword starts at level 0; every other weapon's first item gives
// level 0; the first boss's item counts for its weapon.
void CheckUniqueTotals(const UniqueTally& unique) {
  for (int slot = 0; slot < kWeaponSlots; ++slot) {
    const char* name = kWeaponClasses[slot].name;
    const int start = (slot == 0 ? 0 : -1) + (slot == kBoss1RewardWeapon ? 1 : 0);
    const int top = start + unique.weaponItems[slot];
    if (top > kTopWeaponLevel)
      Problem(std::string(name) + ": the items would raise it to level " + std::to_string(top));
    if (top < kTopWeaponLevel)
      Problem(std::string(name) + ": only level " + std::to_string(top) + " can be reached");
  }
  if (unique.lifeUps > kMaxLifeUps) Problem(std::to_string(unique.lifeUps) + " life-ups overflow the life bar");
  if (unique.wings > kPlacedWingLimit)
    Problem(std::to_string(unique.wings) + " placed wings: the wing level goes no higher than 2");
  Note(std::to_string(unique.tags.size()) + " unique items, " + std::to_string(unique.lifeUps) +
       " life-ups, " + std::to_string(unique.wings) + " placed wing(s)");
}

}  // namespace

void CheckPanels(const std::string& contentDir) {
  std::set<std::string> needed;
  for (int room = 1; room <= kRoomCount; ++room)
    for (int k = 0; k < kRooms[room].panelCount; ++k) needed.insert(kRooms[room].panels[k]);
  int found = 0;
  for (const std::string& stem : needed) {
    const fs::path path = fs::path(contentDir) / "panels" / (stem + ".txt");
    std::ifstream in(path);
    if (!in) {
      Problem("panel " + stem + ": no file " + path.string());
      continue;
    }
    ++found;
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      ++rows;
      if (line.size() != 20 || line.find_first_not_of("012") != std::string::npos)
        Problem("panel " + stem + ": line '" + line + "' is not 20 of 0, 1, 2");
    }
    if (rows != 15) Problem("panel " + stem + ": " + std::to_string(rows) + " terrain lines, not 15");
  }
  Note(std::to_string(found) + " of " + std::to_string(needed.size()) + " panels read");
}

void CheckPlacements() {
  UniqueTally unique;
  for (int room = 1; room <= kRoomCount; ++room) {
    // Counts against the catalogue (the list entries, not the spawns they make).
    std::map<int, int> got;
    std::map<int, int> seenOfKind;
    int pickups = 0;
    int index = 0;
    for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p, ++index) {
      const std::string where = RoomName(room) + " line " + std::to_string(index + 1);
      if (p->type == PlacePickup) {
        ++pickups;
        CheckPickup(*p, where, unique);
        continue;
      }
      ++got[p->kind];
      CheckEnemyFacts(*p, room, seenOfKind[p->kind]++, where);
      CheckEnemyGround(*p, room, where);
    }
    CheckRoomTotals(room, CatalogueCounts(room), got, pickups);
  }
  CheckUniqueTotals(unique);
}
