// The search: room after room along the route, the moves of the room's map
// tried in the live game (enemies, projectiles and all), best first, with an
// attack or a pause before a move when the plain move costs life, and back to
// an earlier place when nothing gets on. The bosses are fought in short
// tactics, the one that hurts the boss most for the least life kept.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/input.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "platform/input_script.h"
#include "player/pickups.h"
#include "player/player.h"
#include "playtest.h"
#include "world/camera.h"
#include "world/room.h"
#include "world/room_catalogue.h"

namespace {

constexpr int kMoveOptions = 6;        // best moves of the map tried at each place
constexpr int kMaxAttemptsPerGoal = 4000;
constexpr int kMaxSettleFrames = 600;
constexpr int kMaxMoveFrames = 900;
constexpr int kDamageCost = 150;       // frames of detour one point of life is worth
constexpr int kAttackFrames = 24;      // an attack before a move: press, hold, let go, recover
constexpr int kManyAttacks = 8;        // attacks in a row before a move
constexpr int kPauseFrames = 30;
constexpr int kLongPauseFrames = 90;
constexpr int kMaxBacktracks = 60;     // per goal: looks back for a way on that costs no life
constexpr int kTacticFrames = 40;      // one tactic of a boss fight
constexpr int kMaxBossFrames = 60000;
constexpr int kWeaponTrialFrames = 1200;
constexpr int kMaxRoomBacks = 24;      // rooms gone back to, over the whole route
constexpr size_t kMaxRoomsBack = 3;    // how far behind the furthest room the search goes back
// A room's tries: the first as it comes, then with its hearts first after
// waiting these many frames at the entry.
constexpr int kEntryWaits[] = {0, 0, 40, 100};
constexpr int kRoomTries = sizeof kEntryWaits / sizeof kEntryWaits[0];
constexpr size_t kBeamWidth = 8;        // courses of a boss fight followed at once
constexpr int kReplayTail = 200;
constexpr float kAimSlack = 10.0f;    // how near the aiming spot counts as there
constexpr double kAimWeight = 1e-4;   // score of a pixel nearer under the boss

enum Variant { Plain, AttackFirst, PauseFirst, AttackTwice, PauseLong, AttackMany, kVariantCount };

struct Result {
  bool done = false;     // the goal was reached
  bool lost = false;     // died, wrong room, game over, or stuck
  int damage = 0;
  int distance = -1;     // to the goal afterwards, by the map
};

const bool verbose = std::getenv("PLAYTEST_VERBOSE") != nullptr;

int Life() { return player.life; }

// Dying (a knock-down is only a hit) or over.
bool Dead() { return player.dyingState == PlayerDying || gameState == GameOver || player.life < 1; }

int TargetRoom(int side) {
  const RoomExit* exits[4] = {&leftExit, &rightExit, &topExit, &bottomExit};
  return exits[side]->targetRoom;
}

bool Reached(const Goal& goal, int room, int target) {
  if (goal.type == Goal::Item) return progressFlags[goal.tag] != 0;
  if (goal.type == Goal::Heart) return pickups[goal.slot].active != 1;
  return currentRoom == target && room != target;
}

// Plays frames with nothing held until the player stands (after a room's
// entry or a knock-back). False when the player died or left the room.
bool Settle(int room) {
  for (int f = 0; f < kMaxSettleFrames; ++f) {
    if (!player.airborne && player.dyingState == PlayerAlive && player.attacking == 0 && PadReady()) return true;
    if (!Step(0) && currentRoom != room) return false;
    if (Dead()) return false;
  }
  return false;
}

int NearestEnemyDir() {
  const float px = cameraX + player.screenX;
  float best = 1e9f;
  int dir = player.facingLeft ? -1 : 1;
  for (const EnemyPool& pool : enemyPools)
    for (int s = 0; s < pool.slotCount; ++s) {
      const EnemyRecord& e = pool.slots[s];
      if (e.state != EnemyActive) continue;
      const float d = std::fabs(e.x - px) + std::fabs(e.y - player.y);
      if (d < best) {
        best = d;
        dir = e.x < px ? -1 : 1;
      }
    }
  return dir;
}

// Turns toward dir (a short tap) and attacks once.
bool Attack(int dir, int room) {
  const uint32_t dirBit = dir < 0 ? kPadLeft : kPadRight;
  const bool facing = (dir < 0) == (player.facingLeft != 0);
  for (int f = 0; f < kAttackFrames; ++f) {
    uint32_t word = 0;
    if (!facing && f < kMinPressFrames) word |= dirBit;
    if (f >= (facing ? 0 : kMinPressFrames) && f < (facing ? kMinPressFrames : 2 * kMinPressFrames))
      word |= attackMask;
    if (!Step(word) && currentRoom != room) return false;
    if (Dead()) return false;
  }
  return true;
}

bool Pause(int frames, int room) {
  for (int f = 0; f < frames; ++f) {
    if (!Step(0) && currentRoom != room) return false;
    if (Dead()) return false;
  }
  return true;
}

// A move of the map in the live game, ended when the player stands again.
// Returns false when the room changed or the player died.
bool PlayMove(const Macro& m, int room, const Goal& goal, int target) {
  const uint32_t dirBit = MoveDirBit(m);
  if (m.type == Macro::EdgeJump) {
    // Walk on until the ground ends under the feet, then jump at once.
    for (int f = 0; f < kMaxMoveFrames; ++f) {
      Checkpoint before;
      Save(&before);
      if (!Step(dirBit)) return false;
      if (Dead() || Reached(goal, room, target)) return false;
      if (player.airborne) {
        Restore(before);
        break;
      }
      if (player.hitWall) return true;
    }
  }
  for (int f = 0; f < kMaxMoveFrames; ++f) {
    if (MoveEnded(m, f) && player.dyingState == PlayerAlive) return true;
    if (player.dyingState == PlayerKnockedDown) return true;  // the move is over
    if (!Step(MoveWord(m, f))) return false;
    if (Dead() || Reached(goal, room, target)) return false;
  }
  return true;
}

Result Try(const Macro& m, Variant v, const Goal& goal, int room, int target) {
  Result r;
  const int lifeBefore = Life();
  const int livesBefore = player.lives;
  bool alive = true;
  if (v == AttackFirst || v == AttackTwice) alive = Attack(NearestEnemyDir(), room);
  if (alive && v == AttackTwice) alive = Attack(NearestEnemyDir(), room);
  // A strong enemy in the way is fought down first.
  for (int i = 0; alive && v == AttackMany && i < kManyAttacks; ++i) alive = Attack(NearestEnemyDir(), room);
  if (alive && v == PauseFirst) alive = Pause(kPauseFrames, room);
  if (alive && v == PauseLong) alive = Pause(kLongPauseFrames, room);
  if (alive) PlayMove(m, room, goal, target);
  if (Reached(goal, room, target) && !Dead()) {
    r.done = true;
    // An item is taken on the way: the player must still come to stand
    // after it, alive, for the next goal to start from.
    if (goal.type != Goal::Exit && !Settle(room)) {
      r.done = false;
      r.lost = true;
      return r;
    }
  } else if (Dead() || player.lives < livesBefore || currentRoom != room) {
    r.lost = true;
    return r;
  } else if (!Settle(room)) {
    r.lost = !Reached(goal, room, target);
    r.done = !r.lost;
  }
  r.damage = std::max(0, lifeBefore - Life());
  if (!r.done && !r.lost) {
    r.distance = NavDistance(goal);
    if (r.distance < 0) {
      BuildNav();
      r.distance = NavDistance(goal);
    }
  }
  return r;
}

struct Option {
  int macro;
  Variant variant;
};

struct Decision {
  Checkpoint at;
  std::vector<Option> options;
  size_t next = 0;
  int distance = 0;
};

std::vector<Option> OptionsHere(const Goal& goal) {
  std::vector<RankedMove> moves = RankedMoves(goal);
  if (moves.size() > kMoveOptions) moves.resize(kMoveOptions);
  std::vector<Option> options;
  for (int v = 0; v < kVariantCount; ++v)
    for (const RankedMove& move : moves) options.push_back({move.macro, static_cast<Variant>(v)});
  return options;
}

// A new place to decide at: where the player stands, how far the goal is,
// and the options worth trying from here.
Decision DecideHere(const Goal& goal) {
  Decision d;
  Save(&d.at);
  d.distance = NavDistance(goal);
  if (d.distance < 0) {
    BuildNav();
    d.distance = NavDistance(goal);
  }
  if (d.distance >= 0) d.options = OptionsHere(goal);
  return d;
}

// What trying a place's options found.
constexpr int kNoWayOn = -1;     // none gets on
constexpr int kTakenUnhurt = -2;  // one got on unhurt and is taken as it stands

// The best of this place's options: the first that gets on unhurt, or else
// the one that gets on for the least life (its index; its end is *bestState).
int TryOptions(Decision& d, const Goal& goal, int room, int target, int* attempts,
               Checkpoint* bestState) {
  int bestScore = 1 << 30;
  int bestIndex = kNoWayOn;
  while (d.next < d.options.size()) {
    const Option option = d.options[d.next++];
    Restore(d.at);
    ++*attempts;
    const Result r = Try(Macros()[option.macro], option.variant, goal, room, target);
    if (verbose)
      std::fprintf(stderr, "    %s v%d: %s damage %d distance %d at %.0f,%.0f\n",
                   MacroName(Macros()[option.macro]).c_str(), option.variant,
                   r.done ? "done" : r.lost ? "lost" : "", r.damage, r.distance,
                   cameraX + player.screenX, player.y);
    if (r.lost) continue;
    const bool progress = r.done || (r.distance >= 0 && r.distance < d.distance);
    if (!progress) continue;
    const int score = (r.done ? 0 : r.distance) + kDamageCost * r.damage;
    if (r.damage == 0) return kTakenUnhurt;
    if (score < bestScore) {
      bestScore = score;
      bestIndex = static_cast<int>(d.next) - 1;
      Save(bestState);
    }
  }
  return bestIndex;
}

// Reaches one goal of the room; false when the search gives up.
bool ReachGoal(const Goal& goal, int room) {
  const int target = goal.type == Goal::Exit ? TargetRoom(goal.side) : 0;
  std::vector<Decision> stack;
  int attempts = 0;
  int backtracks = 0;
  bool fresh = true;  // the live state is a new place to decide at
  while (attempts < kMaxAttemptsPerGoal) {
    if (Reached(goal, room, target)) return true;
    if (fresh) {
      if (!Settle(room)) return Reached(goal, room, target);
      stack.push_back(DecideHere(goal));
      fresh = false;
    }
    if (stack.empty()) return false;
    Decision& d = stack.back();
    if (verbose)
      std::fprintf(stderr, "  decide at x %.0f y %.0f: distance %d, %zu options, depth %zu\n",
                   cameraX + player.screenX, player.y, d.distance, d.options.size(), stack.size());
    Checkpoint bestState;
    const int bestIndex = TryOptions(d, goal, room, target, &attempts, &bestState);
    if (bestIndex == kNoWayOn) {
      // Nothing gets on from here: back to the place before.
      stack.pop_back();
      if (stack.empty()) return false;
      continue;
    }
    if (bestIndex >= 0 && stack.size() > 1 && backtracks < kMaxBacktracks) {
      // Every way on from here costs life: first look for another way from
      // the place before.
      ++backtracks;
      stack.pop_back();
      continue;
    }
    if (bestIndex >= 0) Restore(bestState);
    fresh = true;
  }
  std::fprintf(stderr, "playtest: room %d: gave up after %d attempts\n", room, attempts);
  return false;
}

// ---- Bosses ----

EnemyRecord* LiveBoss() {
  for (int kind : {KindBoss1, KindBkallf})
    for (int s = 0; s < enemyPools[kind].slotCount; ++s) {
      EnemyRecord& e = enemyPools[kind].slots[s];
      if (e.state == EnemyActive || e.state == EnemyDormant) return &e;
    }
  return nullptr;
}

// Goes to where a shot meets the boss, then shoots: straight up from under
// it (slant 0), or up and forward from as far beside it as it is above
// (slant 1). `jump` is held as well.
uint32_t AimWord(const EnemyRecord* boss, int slant, bool press, bool jump) {
  if (boss == nullptr) return 0;
  const float px = cameraX + player.screenX;
  const float side = px < boss->x ? -1.0f : 1.0f;
  const float spot = boss->x + side * slant * std::max(0.0f, player.y - boss->y);
  const float dx = spot - px;
  const uint32_t jumpBit = jump ? jumpMask : 0;
  if (std::fabs(dx) > kAimSlack) return (dx < 0 ? kPadLeft : kPadRight) | jumpBit;
  const uint32_t forward = slant == 0 ? 0 : side < 0 ? kPadRight : kPadLeft;
  return kPadUp | forward | jumpBit | (press ? attackMask : 0);
}

// One tactic of a boss fight, kTacticFrames long.
void PlayTactic(int tactic, int room) {
  const EnemyRecord* boss = LiveBoss();
  const float px = cameraX + player.screenX;
  const int toward = boss && boss->x < px ? -1 : 1;
  const uint32_t towardBit = toward < 0 ? kPadLeft : kPadRight;
  const uint32_t awayBit = toward < 0 ? kPadRight : kPadLeft;
  for (int f = 0; f < kTacticFrames; ++f) {
    const bool press = (f / kMinPressFrames) % 2 == 0;  // 6 frames down, 6 up
    uint32_t word = 0;
    switch (tactic) {
      case 0: word = (f < kMinPressFrames ? towardBit : 0) | (f >= kMinPressFrames && press ? attackMask : 0); break;
      case 1: word = towardBit | (f < 20 ? jumpMask : 0) | (f >= 8 && press ? attackMask : 0); break;
      case 2: word = awayBit | (f < 30 ? jumpMask : 0); break;
      case 3: word = awayBit; break;
      case 4: word = towardBit; break;
      case 5: word = (f < 20 ? jumpMask : 0) | (press ? attackMask : 0); break;
      case 6: word = kPadDown | (press ? attackMask : 0); break;
      case 7: word = (f < kMinPressFrames ? weaponChangeMask : 0) | (f >= 12 && press ? attackMask : 0); break;
      // A flying boss is hit from below: shots aimed up, up and forward, and
      // from the top of a jump.
      case 8: word = kPadUp | (press ? attackMask : 0); break;
      case 9: word = kPadUp | towardBit | (press ? attackMask : 0); break;
      case 10: word = kPadUp | (f < 20 ? jumpMask : 0) | (f >= 8 && press ? attackMask : 0); break;
      case 11: word = kPadUp | awayBit | (press ? attackMask : 0); break;
      // Under the boss, shooting straight up; from a jump; or from where a
      // shot up and forward meets it.
      case 12: word = AimWord(boss, 0, press, false); break;
      case 13: word = AimWord(boss, 0, press, f < 20); break;
      case 14: word = AimWord(boss, 1, press, false); break;
      default: break;
    }
    if (!Step(word) && currentRoom != room) return;
    if (Dead()) return;
  }
}
constexpr int kTactics = 15;
constexpr int kWeaponChangeTactic = 7;
constexpr int kShootUpFromUnderTactic = 12;

// Presses weapon change until the slot is in hand (false when not owned).
bool SelectWeapon(int slot, int room) {
  for (int press = 0; press < 5 && player.weaponSlot != slot; ++press) {
    for (int f = 0; f < kMinPressGap; ++f) {
      if (!Step(f < kMinPressFrames ? weaponChangeMask : 0) && currentRoom != room) return false;
      if (Dead()) return false;
    }
  }
  return player.weaponSlot == slot;
}

// Shoots up from under the boss for a while; the boss's loss of hit points
// less the life it cost, or a very low figure for a death.
double TrialFight(int room, int frames, int bossMaxHp) {
  const EnemyRecord* boss = LiveBoss();
  const int hpBefore = boss ? boss->hp : 0;
  const int lifeBefore = Life();
  for (int f = 0; f < frames; f += kTacticFrames) {
    PlayTactic(kShootUpFromUnderTactic, room);
    if (Dead() || currentRoom != room) return -1e9;
    if (!LiveBoss()) break;
  }
  const EnemyRecord* after = LiveBoss();
  return static_cast<double>(hpBefore - (after ? after->hp : 0)) / bossMaxHp * 100.0 -
         (lifeBefore - Life()) * 1.0;
}

// The weapon that does most to this boss: each owned weapon tried in turn.
void ChooseBossWeapon(int room, int bossMaxHp) {
  Checkpoint start;
  Save(&start);
  int bestSlot = player.weaponSlot;
  double bestScore = -1e18;
  for (int slot = 0; slot < 5; ++slot) {
    if (player.weaponLevels[slot] < 0) continue;
    Restore(start);
    if (!SelectWeapon(slot, room)) continue;
    const double score = TrialFight(room, kWeaponTrialFrames, bossMaxHp);
    if (verbose) std::fprintf(stderr, "  weapon %d against the boss: %.1f\n", slot, score);
    if (score > bestScore) {
      bestScore = score;
      bestSlot = slot;
    }
  }
  Restore(start);
  SelectWeapon(bestSlot, room);
}

// A course of the fight: where it stands and what it has done so far.
struct FightNode {
  Checkpoint at;
  double score = 0;  // boss hit points taken less the life it cost
  double rank = 0;   // the score, and between equals nearer under the boss
  long long key = 0; // the place, life and boss hit points: one node per key
};

// Fights on the kBeamWidth best courses at once, each tried with every
// tactic: a course that walks into a volley drops out a few tactics later,
// when each way on from it costs life.
bool FightBoss(int room) {
  int bossMaxHp = 1;
  if (const EnemyRecord* boss = LiveBoss()) bossMaxHp = std::max(1, boss->hp);
  ChooseBossWeapon(room, bossMaxHp);
  const long long start = Frame();
  std::vector<FightNode> beam(1);
  Save(&beam[0].at);
  for (int step = 1;; ++step) {
    std::vector<FightNode> next;
    for (const FightNode& node : beam) {
      for (int t = 0; t < kTactics; ++t) {
        if (t == kWeaponChangeTactic) continue;
        Restore(node.at);
        const int hpBefore = LiveBoss() ? LiveBoss()->hp : 0;
        const int lifeBefore = Life();
        const int livesBefore = player.lives;
        PlayTactic(t, room);
        if (Dead() || player.lives < livesBefore || currentRoom != room) continue;
        const EnemyRecord* after = LiveBoss();
        if (after == nullptr) return true;  // beaten: play on from here
        // Life weighs more the less of it is left.
        const double lifeWeight = 3.0 * player.maxLife / std::max(1, lifeBefore);
        FightNode child;
        child.score = node.score + static_cast<double>(hpBefore - after->hp) / bossMaxHp * 100.0 -
                      (lifeBefore - Life()) * lifeWeight;
        const float px = cameraX + player.screenX;
        child.rank = child.score - std::fabs(after->x - px) * kAimWeight;
        child.key = ((static_cast<long long>(px) / 4 * 1000 + static_cast<long long>(player.y) / 4) * 100 +
                     Life()) * 10000 + after->hp;
        auto same = std::find_if(next.begin(), next.end(),
                                 [&](const FightNode& n) { return n.key == child.key; });
        if (same != next.end() && same->rank >= child.rank) continue;
        if (same == next.end() && next.size() >= kBeamWidth) {
          same = std::min_element(next.begin(), next.end(),
                                  [](const FightNode& x, const FightNode& y) { return x.rank < y.rank; });
          if (same->rank >= child.rank) continue;
        }
        Save(&child.at);
        if (same != next.end()) *same = std::move(child);
        else next.push_back(std::move(child));
      }
    }
    if (next.empty()) {
      std::fprintf(stderr, "playtest: room %d: every course of the boss fight dies\n", room);
      return false;
    }
    std::sort(next.begin(), next.end(), [](const FightNode& x, const FightNode& y) { return x.rank > y.rank; });
    beam = std::move(next);
    Restore(beam[0].at);
    if (Frame() - start > kMaxBossFrames) {
      std::fprintf(stderr, "playtest: room %d: the boss fight takes too long\n", room);
      return false;
    }
    if (verbose && step % 10 == 0 && LiveBoss())
      std::fprintf(stderr, "  boss hp %d, life %d/%d at frame %lld\n", LiveBoss()->hp, player.life,
                   player.maxLife, Frame());
  }
}

bool AwaitFallingItems(int room) {
  for (int f = 0; f < kMaxSettleFrames; ++f) {
    bool falling = false;
    for (const Pickup& p : pickups)
      falling = falling || (p.active == 1 && p.airborne && (p.kind == WeaponItem || p.kind == Wing));
    if (!falling) return Settle(room);
    if (!Step(0) && currentRoom != room) return false;
    if (Dead()) return false;
  }
  return false;
}

}  // namespace

std::vector<RouteStep> FullRoute() {
  // The world's order: the first area, the climb to the first boss, the
  // second area to the second boss, the hidden area and back through room 6.
  const int rooms[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                       18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                       35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 6};
  const std::pair<int, std::vector<int>> items[] = {
      {3, {14}},  {5, {30}},  {6, {10}},      {12, {31}}, {13, {15}}, {14, {17}}, {16, {32}},
      {18, {11, 18}}, {22, {20}}, {23, {33}}, {24, {2}},  {25, {12}}, {30, {16}}, {33, {21}},
      {36, {34, 19}}, {40, {7, 13}}, {42, {35}}, {43, {22}}, {45, {6}}, {50, {36}}};
  std::vector<RouteStep> route;
  const int count = static_cast<int>(sizeof rooms / sizeof rooms[0]);
  for (int i = 0; i < count; ++i) {
    RouteStep step{rooms[i], {}, -1};
    for (const auto& [room, tags] : items)
      if (room == rooms[i] && i + 1 < count) step.items = tags;
    if (i + 1 < count) {
      const RoomInfo& info = kRooms[rooms[i]];
      const RoomExitSpec* sides[4] = {&info.left, &info.right, &info.top, &info.bottom};
      for (int side = 0; side < 4; ++side)
        if (sides[side]->targetRoom == rooms[i + 1]) step.exitSide = side;
    }
    route.push_back(step);
  }
  return route;
}

// Takes the room's hearts while life is short, each one the search finds a
// way to; a heart out of reach is left.
void TakeHearts(int room) {
  for (int slot = 0; slot < 64; ++slot) {
    const Pickup& p = pickups[slot];
    if (p.active != 1 || p.kind != Heart || player.life >= player.maxLife) continue;
    Checkpoint before;
    Save(&before);
    if (!ReachGoal({Goal::Heart, 0, 0, slot}, room)) Restore(before);
  }
}

// Crosses one room of the route: its boss, its items, then its exit (or, in
// the last room, comes to stand). False when the search gave up.
bool CrossRoom(const RouteStep& step, bool heartsFirst) {
  if (step.room == kBossRoomA || step.room == kBossRoomB) {
    if (!Settle(step.room) || !FightBoss(step.room)) return false;
    // The reward drops where the boss fell: the room's map is made again
    // once it lies still.
    if (!AwaitFallingItems(step.room)) return false;
    ForgetNav();
  }
  if (heartsFirst) TakeHearts(step.room);
  for (int tag : step.items) {
    if (progressFlags[tag]) continue;
    if (!ReachGoal({Goal::Item, 0, tag}, step.room)) {
      std::fprintf(stderr, "playtest: room %d: cannot take item %d\n", step.room, tag);
      return false;
    }
  }
  if (step.exitSide < 0) return Settle(step.room);
  if (!ReachGoal({Goal::Exit, step.exitSide, 0}, step.room)) {
    std::fprintf(stderr, "playtest: room %d: cannot leave by side %d\n", step.room, step.exitSide);
    return false;
  }
  return true;
}

bool PlayRoute(const std::vector<RouteStep>& route, int difficulty) {
  std::vector<Checkpoint> entries(route.size());
  std::vector<int> tries(route.size(), 0);
  int backs = 0;
  size_t furthest = 0;
  size_t i = 0;
  while (i < route.size()) {
    const RouteStep& step = route[i];
    if (tries[i] == 0) {
      if (currentRoom != step.room) {
        std::fprintf(stderr, "playtest: expected room %d, in room %d\n", step.room, currentRoom);
        return false;
      }
      WriteRouteSoFar(difficulty);
      Save(&entries[i]);
    } else {
      Restore(entries[i]);
      std::fprintf(stderr, "playtest: room %d again (try %d)\n", step.room, tries[i] + 1);
    }
    furthest = std::max(furthest, i);
    ForgetNav();
    std::fprintf(stderr, "playtest: [%d] room %d at frame %lld, life %d/%d, lives %d\n", difficulty,
                 step.room, Frame(), player.life, player.maxLife, player.lives);
    // Short of life, a player takes the room's hearts first; so does every
    // later try, after a way that spent too much life early left none for
    // the rest of the room. A later try also waits a while at the entry:
    // the enemies then stand elsewhere and the search finds another way.
    const int wait = kEntryWaits[tries[i]];
    const bool hearts = tries[i] > 0 || player.life * 2 < player.maxLife;
    ++tries[i];
    const bool waited = wait == 0 || (Settle(step.room) && Pause(wait, step.room));
    if (waited && CrossRoom(step, hearts)) {
      if (step.exitSide < 0) return true;
      if (++i < route.size()) tries[i] = 0;
      continue;
    }
    if (tries[i] < kRoomTries) continue;
    // Every try of this room failed: back to the latest room before it with
    // a try left, to cross it another way (with its hearts, after a wait),
    // so this room is entered with other life and enemies in other places.
    size_t back = i;
    while (back > 0 && furthest - (back - 1) <= kMaxRoomsBack && tries[back - 1] >= kRoomTries) --back;
    if (back == 0 || furthest - (back - 1) > kMaxRoomsBack || backs++ >= kMaxRoomBacks) {
      std::fprintf(stderr, "playtest: room %d: no try gets through\n", step.room);
      return false;
    }
    i = back - 1;
    for (size_t later = i + 1; later < route.size(); ++later) tries[later] = 0;
  }
  return true;
}

bool ReplayRoute(const std::string& path, const std::vector<RouteStep>& route, size_t* step,
                 Checkpoint* entry, std::vector<Checkpoint>* entries) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<ScriptChange> changes;
  std::string error;
  if (!in || !ParseInputScript(text.str(), &changes, &error)) {
    std::fprintf(stderr, "playtest: cannot read %s %s\n", path.c_str(), error.c_str());
    return false;
  }
  *step = 0;
  Save(entry);
  if (entries) entries->push_back(*entry);
  const int lives = player.lives;
  size_t next = 0;
  // The script's last word holds a little longer, as for a replay's --frames.
  const long long end = changes.empty() ? 0 : changes.back().frame + kReplayTail;
  uint32_t word = 0;
  while (Frame() < end) {
    while (next < changes.size() && changes[next].frame <= Frame()) word = changes[next++].word;
    Step(word);
    if (player.lives < lives || gameState == GameOver) {
      std::fprintf(stderr, "playtest: the old route loses a life at frame %lld\n", Frame());
      break;
    }
    if (currentRoom == route[*step].room) continue;
    if (*step + 1 < route.size() && currentRoom == route[*step + 1].room) {
      // A room left without its items breaks the route there too (after a
      // change of the room, the old input may get through it another way).
      const auto& items = route[*step].items;
      if (std::any_of(items.begin(), items.end(), [](int tag) { return progressFlags[tag] == 0; })) {
        std::fprintf(stderr, "playtest: the old route leaves room %d without its items at frame %lld\n",
                     route[*step].room, Frame());
        break;
      }
      ++*step;
      Save(entry);
      if (entries) entries->push_back(*entry);
      continue;
    }
    std::fprintf(stderr, "playtest: the old route leaves the route for room %d at frame %lld\n",
                 currentRoom, Frame());
    break;
  }
  return true;
}

bool ResumeRoute(const std::string& path, const std::vector<RouteStep>& route, size_t* from, int fromRoom) {
  Checkpoint entry;
  std::vector<Checkpoint> entries;
  if (!ReplayRoute(path, route, from, &entry, &entries)) return false;
  // A room changed on the way may cost the old route life and still let it
  // through: the search then starts from that room, not from where it broke.
  for (size_t k = 0; fromRoom > 0 && k < *from; ++k)
    if (route[k].room == fromRoom) {
      *from = k;
      entry = entries[k];
      break;
    }
  Restore(entry);
  std::fprintf(stderr, "playtest: the old route holds to room %d (frame %lld)\n", route[*from].room,
               Frame());
  return true;
}
