// The static checks, each against the game's own tables and code: the
// panels' text, every placed argument within what its behaviour, its area's
// sprite sheets and its pool give meaning to, walkers on the ground, spike
// blocks that turn, the bosses' rooms and rewards, and the unique items.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/room_content.h"
#include "front/saves.h"
#include "levelcheck.h"
#include "player/pickups.h"
#include "world/area.h"
#include "world/collision.h"
#include "world/exits.h"
#include "world/room_catalogue.h"

namespace fs = std::filesystem;

namespace {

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

std::string RoomName(int room) { return "room " + std::to_string(room); }

constexpr int kBossRooms[] = {kBossRoomA, kBossRoomB};
bool IsBossRoom(int room) {
  return std::find(std::begin(kBossRooms), std::end(kBossRooms), room) != std::end(kBossRooms);
}

// A moving spike block (a kind that slides) runs back and forth between two
// obstacles; one with nothing in its way sails off and is lost. Plays it with
// the game's own update (from both starting directions) and says whether it
// stays in the room.
constexpr int kSpikeTestFrames = 4000;
constexpr float kLostMargin = 2.0f * kCellSize;  // this far outside the room a block is lost
bool SpikeBlockStays(const Placement& p, int room) {
  EnemyPool& pool = enemyPools[p.kind];
  if (pool.slots == nullptr) return true;
  EnemyRecord& r = pool.slots[0];
  const float left = kRoomLeftEdge - kLostMargin;
  const float right = kRooms[room].rightScrollLimit + kScreenWidth + kLostMargin;
  bool stays = true;
  for (uint8_t facing : {0, 1}) {
    r = EnemyRecord{};
    r.x = p.x, r.y = p.y, r.mode = p.mode, r.large = p.large, r.variant = p.variant, r.facing = facing;
    r.state = EnemyActive;
    for (int frame = 0; frame < kSpikeTestFrames && stays; ++frame) {
      KindRow(p.kind).update(r, 0);
      stays = r.x > left && r.x < right && r.y > -kLostMargin && r.y < kScreenHeight + kLostMargin;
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

constexpr float kLongestWalkerDrop = 160.0f;  // a walker placed higher above ground looks misplaced

// The unique items of the whole game, placed ones and the bosses' rewards,
// counted as the rooms are read.
struct UniqueTally {
  std::map<int, std::string> flags;  // progressFlags index -> where
  int weaponItems[kWeaponSlots] = {};
  int lifeUps = 0, wings = 0;
  std::vector<Pickup> items;
};

void TallyUnique(const Pickup& item, const std::string& where, UniqueTally& unique) {
  if (unique.flags.count(item.tag))
    Problem(where + ": flag " + std::to_string(item.tag) + " already used by " + unique.flags[item.tag]);
  else
    unique.flags[item.tag] = where;
  if (item.kind == WeaponItem && item.grade < kWeaponSlots) ++unique.weaponItems[item.grade];
  if (item.kind == LifeUp) ++unique.lifeUps;
  if (item.kind == Wing) ++unique.wings;
  unique.items.push_back(item);
}

// What taking it does, as the game collects it from a player whose new game
// has just begun (with 1 life, so that a heart shows); a unique item is not
// offered again once taken.
void CheckPickup(const Placement& p, const std::string& where, UniqueTally& unique) {
  ResetPlayerProgress();
  player.life = 1, player.coins = 0, player.lives = 0;
  const Progress before = CurrentProgress();
  TakePickups({PickupOf(p)});
  const std::string what = PickupName(p.kind) + " (grade " + std::to_string(p.grade) + ", tag " +
                           std::to_string(p.tag) + ")";
  if (CurrentProgress() == before) Problem(where + ": " + what + " does nothing when taken");
  else if (IsUniqueItem(p.kind) && !IsPlacementSkipped(p))
    Problem(where + ": " + what + " would be offered again at every entry of the room: the game keeps " +
            std::to_string(std::size(progressFlags)) + " progress flags");
  else if (IsUniqueItem(p.kind))
    TallyUnique(PickupOf(p), where, unique);
  ResetPlayerProgress();
}

// Its mode, pictures and hit points.
void CheckEnemyFacts(const Placement& p, int room, const std::string& where) {
  const int kind = p.kind;
  const int area = kRooms[room].area;
  if (!ModeAllowed(kind, p.mode))
    Problem(where + ": " + kEnemyKindNames[kind] + " has no behaviour for mode " + std::to_string(p.mode));
  if (!SheetLoaded(area, kind, p.large, p.variant))
    Problem(where + ": area " + std::to_string(area) + " loads no picture for " + kEnemyKindNames[kind] +
            " variant " + std::to_string(p.variant) + (p.large ? " large" : ""));
  if (p.hp <= 0) Problem(where + ": hit points must be positive");
  if (KindRow(kind).boss && !IsBossRoom(room))
    Problem(where + ": " + kEnemyKindNames[kind] + " is a boss, placed outside the boss rooms");
}

// Whether taking the reward opens the boss room's side exits, shut before.
bool RewardOpens(int room, const Pickup& reward) {
  const uint8_t keptRoom = currentRoom;
  currentRoom = static_cast<uint8_t>(room);
  ResetPlayerProgress();
  const bool shut = !LoadedRoomEdges().sideExitsOpen;
  TakePickups({reward});
  const bool opens = shut && LoadedRoomEdges().sideExitsOpen;
  ResetPlayerProgress();
  currentRoom = keptRoom;
  return opens;
}

// Its drop table is one the game rolls; one that leaves a unique item is a
// boss's reward, on a boss in a boss room. *openers counts the rewards that
// open the room.
void CheckDrops(const Placement& p, int room, const std::string& where, UniqueTally& unique, int* openers) {
  const std::vector<Pickup> drops = DropsOf(p.dropTable);
  if (drops.empty()) Problem(where + ": no drop table " + std::to_string(p.dropTable));
  for (const Pickup& drop : drops) {
    if (!IsUniqueItem(drop.kind)) continue;
    if (!KindRow(p.kind).boss || !IsBossRoom(room))
      Problem(where + ": " + kEnemyKindNames[p.kind] + " leaves a " + PickupName(drop.kind) +
              ", a boss's reward (drop table " + std::to_string(p.dropTable) + ")");
    TallyUnique(drop, where + " (its reward)", unique);
    if (IsBossRoom(room) && RewardOpens(room, drop)) ++*openers;
  }
}

// Walkers stand on the ground (flying wiallf modes excepted); a spike block
// inside terrain would never move.
void CheckEnemyGround(const Placement& p, int room, const std::string& where) {
  const int kind = p.kind;
  float w, h;
  BodySize(p, &w, &h);
  if (KindRow(kind).movement == EnemyMovement::Slides) {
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

// The room load writes each kind into its pool and the pickups into theirs,
// overwriting from the start once one is full: what is placed must fit. A
// boss room holds exactly one reward that lets the player out.
void CheckRoomTotals(int room, const std::map<int, int>& enemies, int pickupCount, int openers) {
  for (const auto& [kind, count] : enemies)
    if (count > KindRow(kind).slotCount)
      Problem(RoomName(room) + ": " + std::to_string(count) + " " + kEnemyKindNames[kind] +
              " placed, but its pool holds " + std::to_string(KindRow(kind).slotCount));
  if (pickupCount > static_cast<int>(std::size(pickups)))
    Problem(RoomName(room) + ": " + std::to_string(pickupCount) + " pickups placed, but the game holds " +
            std::to_string(std::size(pickups)));
  if (IsBossRoom(room) && openers == 0)
    Problem(RoomName(room) + ": no enemy here leaves the reward that opens the boss room: the player is shut in");
  if (IsBossRoom(room) && openers > 1)
    Problem(RoomName(room) + ": " + std::to_string(openers) + " enemies leave the reward that opens the boss room");
}

// Every weapon and the wings reach their top level with the game's unique
// items, none past it; and a game with all of them taken can still be saved.
void CheckUniqueTotals(const UniqueTally& unique) {
  ResetPlayerProgress();
  const Progress start = CurrentProgress();
  for (int slot = 0; slot < kWeaponSlots; ++slot) {
    const char* name = kWeaponClasses[slot].name;
    const int top = start.weaponLevels[slot] + unique.weaponItems[slot];
    if (top > kTopWeaponLevel)
      Problem(std::string(name) + ": the items would raise it to level " + std::to_string(top));
    if (top < kTopWeaponLevel)
      Problem(std::string(name) + ": only level " + std::to_string(top) + " can be reached");
  }
  const int wingTop = start.wingLevel + unique.wings;
  if (wingTop > kTopWingLevel)
    Problem(std::to_string(unique.wings) + " wings would raise the wing level to " + std::to_string(wingTop));
  if (wingTop < kTopWingLevel) Problem("only wing level " + std::to_string(wingTop) + " can be reached");

  currentRoom = checkpointRoom = kNewGameRoom;
  entryCameraX = checkpointCameraX = kNewGameCameraX;
  entryY = checkpointY = kNewGameY;
  entryScreenX = checkpointScreenX = kNewGameScreenX;
  currentArea = kRooms[kNewGameRoom].area;
  gameState = Playing;
  TakePickups(unique.items);
  if (!IsSoundSave(CaptureSaveRecord()))
    Problem("with every unique item taken (" + std::to_string(unique.lifeUps) + " life-ups: max life " +
            std::to_string(player.maxLife) + ") the game could not be saved");
  ResetPlayerProgress();
  Note(std::to_string(unique.items.size()) + " unique items, " + std::to_string(unique.lifeUps) +
       " life-ups, " + std::to_string(unique.wings) + " wing(s)");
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
      if (line.size() != kPanelColumns || line.find_first_not_of("012") != std::string::npos)
        Problem("panel " + stem + ": line '" + line + "' is not " + std::to_string(kPanelColumns) + " of 0, 1, 2");
    }
    if (rows != kPanelRows)
      Problem("panel " + stem + ": " + std::to_string(rows) + " terrain lines, not " + std::to_string(kPanelRows));
  }
  Note(std::to_string(found) + " of " + std::to_string(needed.size()) + " panels read");
}

void CheckPlacements() {
  UniqueTally unique;
  for (int room = 1; room <= kRoomCount; ++room) {
    // Counts of the list entries (not of the spawns they make later).
    std::map<int, int> enemies;
    int pickupCount = 0, openers = 0, index = 0;
    for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p, ++index) {
      const std::string where = RoomName(room) + " line " + std::to_string(index + 1);
      if (p->type == PlacePickup) {
        ++pickupCount;
        CheckPickup(*p, where, unique);
        continue;
      }
      if (p->type != PlaceEnemy || p->kind >= kEnemyKindCount) {
        Problem(where + ": neither an enemy nor a pickup");
        continue;
      }
      ++enemies[p->kind];
      CheckEnemyFacts(*p, room, where);
      CheckDrops(*p, room, where, unique, &openers);
      CheckEnemyGround(*p, room, where);
    }
    CheckRoomTotals(room, enemies, pickupCount, openers);
  }
  CheckUniqueTotals(unique);
}
