// Reachability: the game's own UpdatePlayer and MoveBody driven by searched
// inputs (walks, jumps held for different times, gliding, dropping through
// platforms, jumps from a ledge's very edge), enemies ignored. From every
// standing place found, each input pattern runs until the player stands again,
// leaves by an exit, falls out of the room or escapes past an edge. The places
// and moves form one graph per wing level; the progression is then a search on
// that graph with the boss rooms' exits shut or open.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "core/input.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/hits.h"
#include "enemies/kinds.h"
#include "enemies/room_content.h"
#include "front/key_config.h"
#include "levelcheck.h"
#include "player/pickups.h"
#include "tools/movement/movement.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/exits.h"
#include "world/room.h"
#include "world/room_catalogue.h"

ReachReport reach;

namespace {

// ---- The game's numbers the search relies on ----
constexpr float kHalfWidth = kPlayerBodyWidth / 2;
constexpr float kHalfHeight = kPlayerBodyHeight / 2;
constexpr float kEscapeMargin = 24.0f;  // this far past an edge without an exit is out of the room

// ---- The search's budgets (the moves are the tools' shared list) ----
constexpr int kMaxMacroFrames = 1500;
constexpr int kNodeGridX = 8;   // standing places closer than this are one place
constexpr int kMaxNodesPerWing = 60000;

struct Edge {
  int to;
  int gate;     // the boss room whose exit this move uses, or 0
  bool spikes;  // the move touches a spike block that stays put
};

struct Graph {
  std::vector<Snapshot> nodes;
  std::vector<std::vector<Edge>> next;
  std::vector<bool> leaves;  // the node's own moves include one out of its room
  std::vector<bool> leavesUnhurt;  // ... one that touches no spikes
  std::vector<int> exitSides;  // bit per side: the exits this node's own moves take
  std::set<std::pair<int, int>> entries;  // (node where an arriving player first stands, room it came from)
  std::unordered_map<uint64_t, int> index;
};
Graph graphs[kMaxWing + 1];

int loadedRoom = -1;
PadBits lastHeld = 0;
int currentWing = 0;
std::set<std::string> reported;

void ProblemOnce(const std::string& text) {
  if (reported.insert(text).second) Problem(text);
}

void UseRoom(int room) {
  if (room != loadedRoom) {
    EnterRoomTerrain(room);
    loadedRoom = room;
  }
}

float WorldX() { return cameraX + player.screenX; }

void Restore(const Snapshot& s) {
  UseRoom(s.room);
  player = s.p;
  cameraX = s.camera;
  lastHeld = 0;
}

Snapshot Take(int room) { return {player, cameraX, room}; }

void Step(PadBits held) { MoveStep(held, &lastHeld); }

// Pickups (and the bosses' rewards) where they come to rest, per room.
struct Spot {
  float x, y;
  uint8_t kind, tag;
  int placement;  // index into the placement table, or -1 for a boss reward
};
std::map<int, std::vector<Spot>> spots;

const std::vector<Spot>& RoomSpots(int room) {
  auto found = spots.find(room);
  if (found != spots.end()) return found->second;
  std::vector<Spot> list;
  UseRoom(room);
  for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p) {
    if (p->type != PlacePickup) continue;
    const RestingPlace rest = RestPlacement(*p);
    if (!rest.ok)
      ProblemOnce("room " + std::to_string(room) + ": a pickup at " + std::to_string(int(p->x)) +
                  " falls out of the room");
    list.push_back({rest.x, rest.y, p->kind, p->tag, PlacementIndex(p)});
  }
  // A boss's reward, where the game's drop table leaves it.
  for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p) {
    if (p->type != PlaceEnemy) continue;
    for (const Pickup& drop : DropsOf(p->dropTable)) {
      if (!IsUniqueItem(drop.kind)) continue;
      Placement reward{};
      reward.type = PlacePickup;
      reward.kind = drop.kind, reward.grade = drop.grade, reward.tag = drop.tag;
      reward.x = drop.x, reward.y = drop.y;
      const RestingPlace rest = RestPlacement(reward);
      if (!rest.ok) ProblemOnce("room " + std::to_string(room) + ": the boss's reward falls out of the room");
      list.push_back({rest.x, rest.y, reward.kind, reward.tag, -1});
    }
  }
  return spots[room] = list;
}

std::set<int> rewardTouched[kMaxWing + 1];

// The room's spike blocks that stay where they are placed (mode 0), as the
// game's records, and whether the move so far has touched one.
std::map<int, std::vector<EnemyRecord>> stillSpikes;
bool touchedSpikes = false;

const std::vector<EnemyRecord>& StillSpikes(int room) {
  auto found = stillSpikes.find(room);
  if (found != stillSpikes.end()) return found->second;
  std::vector<EnemyRecord> list;
  for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p) {
    if (p->type != PlaceEnemy || p->kind != KindHaritt || p->mode != 0) continue;
    EnemyRecord e{};
    e.x = p->x, e.y = p->y, e.large = p->large, e.variant = p->variant, e.state = EnemyActive;
    list.push_back(e);
  }
  return stillSpikes[room] = list;
}

bool TouchesStillSpikes(int room) {
  for (const EnemyRecord& e : StillSpikes(room))
    if (EnemyBodyTouchesPlayer(KindHaritt, e, 0.0f)) return true;
  return false;
}

void TouchPickups(int room) {
  for (const Spot& s : RoomSpots(room)) {
    if (TouchesPickupAt(s.kind, s.tag, s.x, s.y)) {
      if (s.placement >= 0) {
        int& best = reach.pickupMinWing[s.placement];
        best = std::min(best, currentWing);
      } else {
        rewardTouched[currentWing].insert(room);
      }
    }
  }
}

const RoomExitSpec& ExitOf(int room, int side) {
  const RoomInfo& r = kRooms[room];
  return side == SideLeft ? r.left : side == SideRight ? r.right : side == SideTop ? r.top : r.bottom;
}

// The room's edges as the search sees them. Every side with a target in the
// catalogue leads, so that an exit into a room that does not exist is taken and
// reported (the game never fires it). A boss room's side exits are open: the
// graph marks the moves through them, and each search shuts them or not.
ExitEdges SearchEdges(int room) {
  ExitEdges edges{};
  for (int side = 0; side < kExitSides; ++side) edges.leads[side] = ExitOf(room, side).targetRoom != 0;
  edges.sideExitsOpen = true;
  return edges;
}

// The exit the game's exit test would take now, or SideNone.
int FiredExit(int room) {
  return FiredExitSide(SearchEdges(room), player.screenX, player.y, player.dyingState != PlayerAlive);
}

const char* kSideNames[kExitSides] = {"left", "right", "top", "bottom"};

bool BoxInTerrain() {
  const float x = WorldX(), y = player.y;
  for (float dx : {-kHalfWidth + 1, 0.0f, kHalfWidth - 1})
    for (float dy : {-kHalfHeight + 1, 0.0f, kHalfHeight - 1})
      if (SolidAt(x + dx, y + dy)) return true;
  return false;
}

enum Outcome { Landed, Exited, Died, Escaped, TimedOut };

// One frame's consequences beyond the player's own move.
Outcome AfterFrame(int room, int* side) {
  TouchPickups(room);
  if (TouchesStillSpikes(room)) touchedSpikes = true;
  *side = FiredExit(room);
  if (*side >= 0) return Exited;
  if (player.y >= kPitEdgeY) return Died;
  const float x = WorldX();
  if (x < kRoomLeftEdge - kEscapeMargin ||
      x > kRooms[room].rightScrollLimit + kScreenWidth + kEscapeMargin) {
    ProblemOnce("room " + std::to_string(room) + ": the player passes the " +
                (x < kRoomLeftEdge ? "left" : "right") + " edge, which has no exit");
    return Escaped;
  }
  return Landed;  // still moving
}

// Plays a macro from the restored state; ends standing, at an exit, or lost.
Outcome RunMacro(const Macro& m, int room, int* side) {
  if (m.type == Macro::EdgeJump) {
    // Walk to where the next step leaves the ground, then jump from the last footing.
    for (int frame = 0; frame < kMaxMacroFrames; ++frame) {
      const Snapshot before = Take(room);
      const PadBits held = lastHeld;
      Step(MoveDirBit(m));
      Outcome o = AfterFrame(room, side);
      if (o != Landed) return o;
      if (player.airborne) {
        player = before.p;
        cameraX = before.camera;
        lastHeld = held;
        break;
      }
      if (player.hitWall) return TimedOut;  // a wall, not a ledge
    }
  }
  for (int frame = 0; frame < kMaxMacroFrames; ++frame) {
    if (MoveEnded(m, frame)) return Landed;
    Step(MoveWord(m, frame));
    Outcome o = AfterFrame(room, side);
    if (o != Landed) return o;
  }
  return TimedOut;
}

uint64_t Key(int room, float worldX, float y) {
  const int qx = static_cast<int>(worldX) / kNodeGridX + 4096;
  const int qy = static_cast<int>(y) + 4096;
  return (uint64_t(room) << 40) | (uint64_t(qx) << 20) | uint64_t(qy);
}

int AddNode(Graph& g, const Snapshot& s, std::deque<int>& queue) {
  const uint64_t key = Key(s.room, s.camera + s.p.screenX, s.p.y);
  auto found = g.index.find(key);
  if (found != g.index.end()) return found->second;
  const int id = static_cast<int>(g.nodes.size());
  g.nodes.push_back(s);
  g.next.emplace_back();
  g.leaves.push_back(false);
  g.leavesUnhurt.push_back(false);
  g.exitSides.push_back(0);
  g.index[key] = id;
  queue.push_back(id);
  return id;
}

// Lets the player drop from an entry point until it stands (following any exit
// it falls through); returns the standing snapshot or false.
bool Settle(int room, Snapshot* out) {
  for (int frame = 0; frame < kMaxMacroFrames; ++frame) {
    if (frame > 0 && !player.airborne) {
      *out = Take(room);
      return true;
    }
    Step(0);
    int side;
    Outcome o = AfterFrame(room, &side);
    if (o == Exited) {
      ProblemOnce("room " + std::to_string(room) + ": an arriving player falls straight on through the " +
                  kSideNames[side] + " exit");
      return false;
    }
    if (o == Died) {
      ProblemOnce("room " + std::to_string(room) + ": an arriving player falls out of the room");
      return false;
    }
    if (o != Landed) return false;
  }
  return false;
}

// Takes an exit the way the game does: the entry values, the room reset, the load.
bool Arrive(int fromRoom, int side, Snapshot* out) {
  const RoomExitSpec& e = ExitOf(fromRoom, side);
  const int target = e.targetRoom;
  if (target < 1 || target > kRoomCount) {
    ProblemOnce("room " + std::to_string(fromRoom) + ": its " + kSideNames[side] +
                " exit is reached but leads to no room (" + std::to_string(target) + ")");
    return false;
  }
  // The entry values as the game's exit test sets them.
  const bool vertical = side == SideTop || side == SideBottom;
  entryCameraX = e.cameraX;
  entryY = side == SideTop ? kArriveFromBelowY : side == SideBottom ? kArriveFromAboveY : static_cast<int>(player.y);
  entryScreenX = vertical && e.screenX < 0 ? static_cast<int>(player.screenX) : e.screenX;
  UseRoom(target);
  // The room load's own reset (the attack ends, the player starts in the air
  // at the entry values), and the next frame's: no speed.
  ClearRoomBodies();
  player.vx = 0;
  cameraX = static_cast<float>(entryCameraX);
  lastHeld = 0;
  if (BoxInTerrain()) {
    ProblemOnce("room " + std::to_string(target) + ": arriving from room " + std::to_string(fromRoom) +
                " (" + kSideNames[side] + " exit) at x " + std::to_string(int(WorldX())) + ", y " +
                std::to_string(entryY) + " puts the player inside terrain");
    return false;
  }
  return Settle(target, out);
}

void Explore(int wing, const std::vector<Snapshot>& starts) {
  Graph& g = graphs[wing];
  currentWing = wing;
  const std::vector<Macro>& macros = Macros();
  std::deque<int> queue;
  for (const Snapshot& s : starts) AddNode(g, s, queue);
  while (!queue.empty()) {
    const int id = queue.front();
    queue.pop_front();
    if (static_cast<int>(g.nodes.size()) > kMaxNodesPerWing) {
      ProblemOnce("the search found too many places; its grid is too fine for this world");
      break;
    }
    const Snapshot from = g.nodes[id];
    for (const Macro& m : macros) {
      Restore(from);
      int side = -1;
      touchedSpikes = false;
      const Outcome o = RunMacro(m, from.room, &side);
      const bool spikes = touchedSpikes;
      Snapshot to;
      int gate = 0;
      if (o == Landed) {
        to = Take(from.room);
      } else if (o == Exited) {
        int& best = reach.exitMinWing[from.room][side];
        best = std::min(best, wing);
        if (from.room == kBossRoomA || from.room == kBossRoomB) gate = from.room;
        if (!Arrive(from.room, side, &to)) continue;
        g.leaves[id] = true;
        if (!spikes) g.leavesUnhurt[id] = true;
        g.exitSides[id] |= 1 << side;
      } else {
        continue;
      }
      const int target = AddNode(g, to, queue);
      if (o == Exited) g.entries.insert({target, from.room});
      if (target != id) g.next[id].push_back({target, gate, spikes});
    }
  }
}

// Which nodes a player starting at the given ones can reach with the shut boss rooms.
std::vector<bool> Search(int wing, const std::vector<int>& starts, const std::set<int>& shut) {
  const Graph& g = graphs[wing];
  std::vector<bool> seen(g.nodes.size(), false);
  std::deque<int> queue(starts.begin(), starts.end());
  for (int s : starts) seen[s] = true;
  while (!queue.empty()) {
    const int id = queue.front();
    queue.pop_front();
    for (const Edge& e : g.next[id]) {
      if (e.gate && shut.count(e.gate)) continue;
      if (!seen[e.to]) {
        seen[e.to] = true;
        queue.push_back(e.to);
      }
    }
  }
  return seen;
}

std::set<int> RoomsOf(int wing, const std::vector<bool>& seen) {
  std::set<int> rooms;
  for (size_t i = 0; i < seen.size(); ++i)
    if (seen[i]) rooms.insert(graphs[wing].nodes[i].room);
  return rooms;
}

std::vector<int> NodesIn(int wing, const std::vector<bool>& seen, int room) {
  std::vector<int> list;
  for (size_t i = 0; i < seen.size(); ++i)
    if (seen[i] && graphs[wing].nodes[i].room == room) list.push_back(static_cast<int>(i));
  return list;
}

std::string RoomList(const std::set<int>& rooms) {
  std::string s;
  for (int r : rooms) {
    if (!s.empty()) s += ' ';
    s += std::to_string(r);
  }
  return s;
}

// A trap: a place from which no move sequence inside the room leads out of it.
void CheckTraps(int wing) {
  const Graph& g = graphs[wing];
  std::vector<std::vector<int>> back(g.nodes.size());
  for (size_t i = 0; i < g.nodes.size(); ++i)
    for (const Edge& e : g.next[i])
      if (g.nodes[e.to].room == g.nodes[i].room) back[e.to].push_back(static_cast<int>(i));
  std::vector<bool> out(g.nodes.size(), false);
  std::deque<int> queue;
  for (size_t i = 0; i < g.nodes.size(); ++i)
    if (g.leaves[i]) out[i] = true, queue.push_back(static_cast<int>(i));
  while (!queue.empty()) {
    const int id = queue.front();
    queue.pop_front();
    for (int b : back[id])
      if (!out[b]) out[b] = true, queue.push_back(b);
  }
  for (size_t i = 0; i < g.nodes.size(); ++i)
    if (!out[i]) {
      const Snapshot& s = g.nodes[i];
      ProblemOnce("room " + std::to_string(s.room) + ": a player standing at x " +
                  std::to_string(int(s.camera + s.p.screenX)) + ", y " + std::to_string(int(s.p.y)) +
                  " (wing level " + std::to_string(wing) + ") can never leave the room");
    }
}

// A spike pit: a place a player can come to (knocked there, say) from which
// every way out of the room touches spikes, so that the way out is a string
// of hits and, in the end, a death; and a place in the spikes from which no
// one move gets out of them.
void CheckSpikeTraps(int wing) {
  const Graph& g = graphs[wing];
  // One line per room and kind of trap: its first place and how many more.
  std::map<std::pair<int, int>, std::pair<std::string, int>> traps;
  auto Tally = [&](const Snapshot& s, int kind, const std::string& line) {
    auto& found = traps[{s.room, kind}];
    if (found.second++ == 0) found.first = line;
  };
  std::vector<std::vector<int>> back(g.nodes.size());
  for (size_t i = 0; i < g.nodes.size(); ++i)
    for (const Edge& e : g.next[i])
      if (!e.spikes && g.nodes[e.to].room == g.nodes[i].room) back[e.to].push_back(static_cast<int>(i));
  std::vector<bool> out(g.nodes.size(), false);
  std::deque<int> queue;
  for (size_t i = 0; i < g.nodes.size(); ++i)
    if (g.leavesUnhurt[i]) out[i] = true, queue.push_back(static_cast<int>(i));
  while (!queue.empty()) {
    const int id = queue.front();
    queue.pop_front();
    for (int b : back[id])
      if (!out[b]) out[b] = true, queue.push_back(b);
  }
  std::vector<bool> inSpikes(g.nodes.size(), false);
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    Restore(g.nodes[i]);
    inSpikes[i] = TouchesStillSpikes(g.nodes[i].room);
  }
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const Snapshot& s = g.nodes[i];
    const std::string place = "room " + std::to_string(s.room) + ": a player standing at x " +
                              std::to_string(int(s.camera + s.p.screenX)) + ", y " + std::to_string(int(s.p.y)) +
                              " (wing level " + std::to_string(wing) + ")";
    if (inSpikes[i]) {
      // Knocked into the spikes, the player gets up unhurtable for a while:
      // one move must take it out of them.
      bool free = g.leaves[i];
      for (const Edge& e : g.next[i]) free = free || !inSpikes[e.to];
      if (!free) Tally(s, 0, place + " in spikes cannot get out of them in one move");
      continue;
    }
    if (!out[i]) Tally(s, 1, place + " can leave the room only over spikes");
  }
  for (const auto& [key, found] : traps)
    ProblemOnce(found.first + (found.second > 1 ? " (and " + std::to_string(found.second - 1) + " places near)" : ""));
}

// Exits a player arriving from a room is not meant to reach: room 51's walled
// left edge, and room 3's left exit, which the pillars let a player take only by
// stepping straight back off the pillar it arrived on from room 2.
bool OneWayAllowed(int room, int fromRoom, int side, int wing) {
  if (room == 51 && side == SideLeft) return true;
  // Room 6's high door to the hidden area is reached only by a glide on both pairs of wings.
  if (room == 6 && side == SideLeft && fromRoom != 50 && wing < kMaxWing) return true;
  // Room 3's left exit is reached only by stepping straight back off the pillar one arrives on.
  if (room == 3 && side == SideLeft && fromRoom != 2) return true;
  return false;
}

// From every entry of a room, every exit that is meant to be used can be reached.
void CheckEntries(int wing) {
  const Graph& g = graphs[wing];
  std::set<std::string> lines;
  for (const auto& [entry, fromRoom] : g.entries) {
    const int room = g.nodes[entry].room;
    std::vector<bool> seen(g.nodes.size(), false);
    std::deque<int> queue{entry};
    seen[entry] = true;
    int sides = 0;
    while (!queue.empty()) {
      const int id = queue.front();
      queue.pop_front();
      sides |= g.exitSides[id];
      for (const Edge& e : g.next[id])
        if (!seen[e.to] && g.nodes[e.to].room == room) seen[e.to] = true, queue.push_back(e.to);
    }
    for (int side = 0; side < kExitSides; ++side) {
      if (!ExitOf(room, side).targetRoom || (sides & (1 << side))) continue;
      if (OneWayAllowed(room, fromRoom, side, wing)) continue;
      lines.insert("room " + std::to_string(room) + ": arriving from room " + std::to_string(fromRoom) +
                   " at wing level " + std::to_string(wing) + ", the " + kSideNames[side] + " exit is out of reach");
    }
  }
  for (const std::string& line : lines) ProblemOnce(line);
}

Snapshot StartOfNewGame() {
  UseRoom(kNewGameRoom);
  player = PlayerState{};
  ResetPlayerProgress();
  player.airborne = 1;
  cameraX = kNewGameCameraX;
  player.y = kNewGameY;
  player.screenX = kNewGameScreenX;
  lastHeld = 0;
  const std::string room = "room " + std::to_string(kNewGameRoom);
  if (BoxInTerrain()) ProblemOnce(room + ": the new game starts inside terrain");
  Snapshot s;
  if (!Settle(kNewGameRoom, &s)) ProblemOnce(room + ": the new game's start has no ground");
  return s;
}

}  // namespace

namespace {

// Every place of every wing level, each level's traps and room entries.
void ExploreEveryWingLevel() {
  const Snapshot start = StartOfNewGame();
  for (int wing = 0; wing <= kMaxWing; ++wing) {
    Snapshot s = start;
    s.p.wingLevel = wing;
    Explore(wing, {s});
    std::printf("  wing level %d: %zu standing places\n", wing, graphs[wing].nodes.size());
    reach.nodes[wing] = graphs[wing].nodes;
    CheckTraps(wing);
    CheckSpikeTraps(wing);
    CheckEntries(wing);
  }
}

// Before the first boss: no wings; both boss rooms shut.
void CheckBeforeFirstBoss() {
  const std::vector<bool> first = Search(0, {0}, {kBossRoomA, kBossRoomB});
  const std::set<int> firstRooms = RoomsOf(0, first);
  Note("before the first boss: rooms " + RoomList(firstRooms));
  if (!firstRooms.count(kBossRoomA)) Problem("the first boss's room cannot be reached from the start");
  for (int r : firstRooms)
    if (r > kBossRoomA) Problem("room " + std::to_string(r) + " is reached before the first boss");
  if (!rewardTouched[0].count(kBossRoomA)) Problem("the first boss's reward cannot be picked up");
}

// Between the bosses: the second wing may have been found (level 1); the first
// boss's room is open.
void CheckBetweenBosses() {
  for (int wing : {0, 1}) {
    const std::vector<bool> w = Search(wing, {0}, {kBossRoomB});
    const std::set<int> rooms = RoomsOf(wing, w);
    Note("between the bosses, wing level " + std::to_string(wing) + ": rooms " + RoomList(rooms));
    if (!rooms.count(kBossRoomB)) Problem("the second boss's room cannot be reached at wing level " + std::to_string(wing));
    for (int r : rooms)
      if (r > kBossRoomB) Problem("room " + std::to_string(r) + " is reached before the second boss");
  }
  if (!rewardTouched[0].count(kBossRoomB) && !rewardTouched[1].count(kBossRoomB))
    Problem("the second boss's reward cannot be picked up");
}

// After the second boss (wing level 1 at least): through the hidden area back to room 6.
void CheckAfterSecondBoss() {
  const std::vector<bool> between = Search(1, {0}, {kBossRoomB});
  std::vector<int> inBossRoom = NodesIn(1, between, kBossRoomB);
  const std::vector<bool> after = Search(1, inBossRoom, {});
  const std::set<int> rooms = RoomsOf(1, after);
  Note("after the second boss, wing level 1: rooms " + RoomList(rooms));
  for (int r : {46, 47, 48, 49, 50, 51, 6})
    if (!rooms.count(r)) Problem("room " + std::to_string(r) + " cannot be reached after the second boss");
}

// Room 6's door to the hidden area: a glide that needs both pairs of wings.
void CheckHiddenAreaDoor() {
  for (int wing = 0; wing <= kMaxWing; ++wing) {
    const std::vector<bool> early = Search(wing, {0}, {kBossRoomA, kBossRoomB});
    const std::vector<bool> fromSix = Search(wing, NodesIn(wing, early, 6), {kBossRoomA, kBossRoomB});
    const bool opens = RoomsOf(wing, fromSix).count(50) > 0;
    Note(std::string("room 6 into room 50 at wing level ") + std::to_string(wing) + ": " + (opens ? "open" : "shut"));
    if (opens != (wing == kMaxWing))
      Problem(std::string("room 6's door to the hidden area is ") + (opens ? "open" : "shut") +
              " at wing level " + std::to_string(wing));
  }
}

// Every exit in the catalogue, and the wing level it first needs.
void CheckEveryExitTaken() {
  for (int room = 1; room <= kRoomCount; ++room)
    for (int side = 0; side < kExitSides; ++side) {
      if (!ExitOf(room, side).targetRoom) continue;
      const int wing = reach.exitMinWing[room][side];
      if (wing > kMaxWing && !OneWayAllowed(room, 0, side, kMaxWing))
        Problem("room " + std::to_string(room) + " " + kSideNames[side] + " exit: never taken");
      else if (wing > 0 && wing <= kMaxWing)
        Note("room " + std::to_string(room) + " " + kSideNames[side] + " exit: needs wing level " +
             std::to_string(wing));
    }
}

}  // namespace

void CheckReachability() {
  for (auto& room : reach.exitMinWing)
    for (int& side : room) side = kNeverReached;
  reach.pickupMinWing.assign(PlacementCount(), kNeverReached);
  keyConfig[0] = 1, keyConfig[1] = 2, keyConfig[2] = 3;
  attackMask = ButtonBit(1), jumpMask = ButtonBit(2), weaponChangeMask = ButtonBit(3);

  ExploreEveryWingLevel();
  CheckBeforeFirstBoss();
  CheckBetweenBosses();
  CheckAfterSecondBoss();
  CheckHiddenAreaDoor();
  CheckEveryExitTaken();
}
