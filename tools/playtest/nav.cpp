// The room's map for the search: every place the player can stand, found by
// movement alone (the game's UpdatePlayer, enemies ignored) from where the
// player is, with the moves between them and the moves that reach a goal.
// Distances to a goal (in frames) guide the search in the live game.
#include <algorithm>
#include <map>
#include <queue>
#include <unordered_map>

#include "core/input.h"
#include "core/session.h"
#include "player/pickups.h"
#include "player/player.h"
#include "playtest.h"
#include "world/camera.h"
#include "world/exits.h"
#include "world/room.h"

namespace {

// The map's budgets (the moves are the tools' shared list).
constexpr int kNodeGridX = 8;        // standing places closer than this are one place
constexpr int kMaxMacroFrames = 900;
constexpr int kMaxNodes = 4000;
// A first-time player heads for the part of the room not yet seen: the places
// this near the seen part's far edge.
constexpr float kFrontierBand = 160.0f;

struct Node {
  PlayerState p;
  float camera;
};

struct Edge {
  int to;       // -1: the move ends at a goal
  int frames;
  int goalKey;  // for to == -1: the goal it reaches
  int macro;    // index into Macros()
};

struct Map {
  int room = -1;
  std::vector<Node> nodes;
  std::vector<std::vector<Edge>> edges;
  std::unordered_map<uint64_t, int> index;
  std::map<int, std::vector<int>> distances;  // per goal key
};

Map map;
PadBits lastHeld;

// Exit sides 0-3, unique items 100 + tag, hearts 200 + pickup slot.
constexpr int kItemKeys = 100, kHeartKeys = 200;

int GoalKey(const Goal& g) {
  switch (g.type) {
    case Goal::Exit: return g.side;
    case Goal::Item: return kItemKeys + g.tag;
    case Goal::Heart: return kHeartKeys + g.slot;
  }
  return -1;
}

uint64_t Key(float worldX, float y) {
  const int qx = static_cast<int>(worldX) / kNodeGridX + 4096;
  const int qy = static_cast<int>(y) + 4096;
  return (uint64_t(qx) << 20) | uint64_t(qy);
}

uint64_t LiveKey() { return Key(cameraX + player.screenX, player.y); }

// One frame of movement alone, as the map plays it.
void MapStep(PadBits held) { MoveStep(held, &lastHeld); }

// The exit side the game's exit test would take now, or SideNone. A boss
// room's side exits count as open: its map is made after the fight but before
// the reward (which opens them) is taken, and then leads to them.
int FiredSide() {
  ExitEdges edges = LoadedRoomEdges();
  edges.sideExitsOpen = true;
  return FiredExitSide(edges, player.screenX, player.y, player.dyingState != PlayerAlive);
}

// The goal key of a unique item or heart the player touches now, or -1.
int TouchedPickup() {
  for (int slot = 0; slot < 64; ++slot) {
    const Pickup& p = pickups[slot];
    if (p.active != 1 || p.kind == Coin || !PlayerTouchesPickup(p)) continue;
    return p.kind == Heart ? kHeartKeys + slot : kItemKeys + p.tag;
  }
  return -1;
}

enum Outcome { Landed, AtGoal, Lost };

// Items touched on the way: (goal key, frames) of each first touch.
std::vector<std::pair<int, int>> touches;

Outcome RunMove(const Macro& m, int* frames, int* goalKey) {
  lastHeld = 0;
  *frames = 0;
  touches.clear();
  auto after = [&]() -> Outcome {
    *frames += 1;
    const int side = FiredSide();
    if (side >= 0) {
      *goalKey = side;
      return AtGoal;
    }
    const int key = TouchedPickup();
    if (key >= 0 && std::none_of(touches.begin(), touches.end(),
                                 [&](const auto& t) { return t.first == key; }))
      touches.push_back({key, *frames});
    if (player.y >= kPitEdgeY) return Lost;
    return Landed;
  };
  if (m.type == Macro::EdgeJump) {
    for (int f = 0; f < kMaxMacroFrames; ++f) {
      const PlayerState before = player;
      const float camera = cameraX;
      const PadBits held = lastHeld;
      MapStep(MoveDirBit(m));
      Outcome o = after();
      if (o != Landed) return o;
      if (player.airborne) {
        player = before;
        cameraX = camera;
        lastHeld = held;
        *frames -= 1;
        break;
      }
      if (player.hitWall) return Lost;
    }
  }
  for (int f = 0; f < kMaxMacroFrames; ++f) {
    if (MoveEnded(m, f)) return Landed;
    MapStep(MoveWord(m, f));
    Outcome o = after();
    if (o != Landed) return o;
  }
  return Lost;
}

int AddNode(std::deque<int>& queue) {
  const uint64_t key = LiveKey();
  auto found = map.index.find(key);
  if (found != map.index.end()) return found->second;
  if (static_cast<int>(map.nodes.size()) >= kMaxNodes) return -1;
  const int id = static_cast<int>(map.nodes.size());
  map.nodes.push_back({player, cameraX});
  map.edges.emplace_back();
  map.index[key] = id;
  queue.push_back(id);
  return id;
}

void Explore(std::deque<int>& queue) {
  while (!queue.empty()) {
    const int id = queue.front();
    queue.pop_front();
    for (int mi = 0; mi < static_cast<int>(Macros().size()); ++mi) {
      const Macro& m = Macros()[mi];
      player = map.nodes[id].p;
      cameraX = map.nodes[id].camera;
      int frames = 0, goal = -1;
      const Outcome o = RunMove(m, &frames, &goal);
      for (const auto& [key, at] : touches) map.edges[id].push_back({-1, at, key, mi});
      if (o == AtGoal) {
        map.edges[id].push_back({-1, frames, goal, mi});
      } else if (o == Landed) {
        const int to = AddNode(queue);
        if (to >= 0 && to != id) map.edges[id].push_back({to, frames, -1, mi});
      }
    }
  }
}

// Frames to the goal from every node (Dijkstra on the reversed moves).
const std::vector<int>& Distances(int goalKey) {
  auto found = map.distances.find(goalKey);
  if (found != map.distances.end() && found->second.size() == map.nodes.size()) return found->second;
  const int n = static_cast<int>(map.nodes.size());
  std::vector<std::vector<std::pair<int, int>>> back(n);
  std::vector<int> dist(n, -1);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  for (int from = 0; from < n; ++from) {
    for (const Edge& e : map.edges[from]) {
      if (e.to >= 0) back[e.to].push_back({from, e.frames});
      if (e.to < 0 && e.goalKey == goalKey) open.push({e.frames, from});
    }
  }
  while (!open.empty()) {
    auto [d, node] = open.top();
    open.pop();
    if (dist[node] >= 0) continue;
    dist[node] = d;
    for (auto [from, frames] : back[node])
      if (dist[from] < 0) open.push({d + frames, from});
  }
  return map.distances[goalKey] = dist;
}

}  // namespace

void ForgetNav() { map = Map{}; }

void BuildNav() {
  if (map.room != currentRoom) {
    map = Map{};
    map.room = currentRoom;
  }
  if (map.index.count(LiveKey())) return;
  Checkpoint live;
  Save(&live);
  std::deque<int> queue;
  AddNode(queue);
  Explore(queue);
  map.distances.clear();
  Restore(live);
}

// The live player's node, or -1 (BuildNav adds the place when it is new).
static int LiveNode() {
  if (map.room != currentRoom) return -1;
  auto found = map.index.find(LiveKey());
  return found == map.index.end() ? -1 : found->second;
}

int NavDistance(const Goal& goal) {
  const int node = LiveNode();
  return node < 0 ? -1 : Distances(GoalKey(goal))[node];
}

std::vector<RankedMove> RankedMoves(const Goal& goal) {
  std::vector<RankedMove> moves;
  const int node = LiveNode();
  if (node < 0) return moves;
  const std::vector<int>& dist = Distances(GoalKey(goal));
  for (const Edge& e : map.edges[node]) {
    int predicted = -1;
    if (e.to < 0 && e.goalKey == GoalKey(goal)) predicted = e.frames;
    if (e.to >= 0 && dist[e.to] >= 0) predicted = e.frames + dist[e.to];
    if (predicted >= 0) moves.push_back({e.macro, predicted});
  }
  std::sort(moves.begin(), moves.end(),
            [](const RankedMove& a, const RankedMove& b) { return a.predicted < b.predicted; });
  return moves;
}

// ---- What a first-time player knows of the map: the places seen so far ----

namespace {

float NodeX(int id) { return map.nodes[id].camera + map.nodes[id].p.screenX; }

bool Seen(int id, const SeenSpan& seen) {
  const float x = NodeX(id);
  return x >= seen.lo && x <= seen.hi;
}

// Frames to the targets from every seen node, over seen nodes only.
std::vector<int> SeenDistances(const SeenSpan& seen, int goalKey, bool frontier) {
  const int n = static_cast<int>(map.nodes.size());
  std::vector<std::vector<std::pair<int, int>>> back(n);
  std::vector<int> dist(n, -1);
  using Item = std::pair<int, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  for (int from = 0; from < n; ++from) {
    if (!Seen(from, seen)) continue;
    for (const Edge& e : map.edges[from]) {
      if (e.to >= 0 && Seen(e.to, seen)) back[e.to].push_back({from, e.frames});
      if (!frontier && e.to < 0 && e.goalKey == goalKey) open.push({e.frames, from});
    }
    const float x = NodeX(from);
    if (frontier && (seen.frontierDir > 0 ? x >= seen.hi - kFrontierBand : x <= seen.lo + kFrontierBand))
      open.push({0, from});
  }
  while (!open.empty()) {
    auto [d, node] = open.top();
    open.pop();
    if (dist[node] >= 0) continue;
    dist[node] = d;
    for (auto [from, frames] : back[node])
      if (dist[from] < 0) open.push({d + frames, from});
  }
  return dist;
}

}  // namespace

std::vector<RankedMove> RankedMovesSeen(const Goal& goal, const SeenSpan& seen, bool* known) {
  std::vector<RankedMove> moves;
  *known = false;
  const int node = LiveNode();
  if (node < 0) return moves;
  const int key = GoalKey(goal);
  for (bool frontier : {false, true}) {
    if (frontier && seen.frontierDir == 0) break;
    const std::vector<int> dist = SeenDistances(seen, key, frontier);
    if (dist[node] < 0) continue;
    for (const Edge& e : map.edges[node]) {
      int predicted = -1;
      if (!frontier && e.to < 0 && e.goalKey == key) predicted = e.frames;
      if (e.to >= 0 && dist[e.to] >= 0 && Seen(e.to, seen)) predicted = e.frames + dist[e.to];
      if (predicted >= 0) moves.push_back({e.macro, predicted});
    }
    *known = !frontier;
    if (!moves.empty()) break;
  }
  std::sort(moves.begin(), moves.end(),
            [](const RankedMove& a, const RankedMove& b) { return a.predicted < b.predicted; });
  return moves;
}
