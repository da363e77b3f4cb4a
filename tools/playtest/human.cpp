// The human model: a first-time player with human reactions, playing each
// room from its entry (the game's own state there, from a recorded route) many
// times. It sees the game late (what it acts on is the picture of a reaction
// delay ago, moving things carried on along their last motion), presses and
// lets go with a random timing error, re-plans after every move from what it
// sees, and knows of a room only the part it has seen on screen. Its moves are
// the tools' shared list, judged by movement alone against the threats it
// sees; it never tries a move in the live game before making it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "core/input.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "enemies/kinds.h"
#include "enemies/hits.h"
#include "player/pickups.h"
#include "player/player.h"
#include "playtest.h"
#include "world/camera.h"
#include "world/exits.h"
#include "world/room.h"
#include "world/room_catalogue.h"

namespace {

constexpr int kFramesPerSecond = 200;
constexpr int kMsPerFrame = 1000 / kFramesPerSecond;

// ---- How the model judges what it sees ----
constexpr float kSafetyMargin = 6.0f;        // pixels it keeps from a threat it sees
constexpr float kUncertaintyPerFrame = 0.12f;  // the margin grows the further ahead it guesses
constexpr int kBlinkMargin = 40;            // frames before a knock-down's blinking ends it stops trusting it
constexpr int kForesightFrames = 160;        // a moving threat is not foreseen further ahead
constexpr float kMotionSmoothing = 0.15f;    // share of a frame's motion in the motion it sees
constexpr float kStillSpeed = 0.05f;         // a threat slower than this is taken to stay put
constexpr int kMoveChoices = 16;             // best moves toward the goal it weighs
constexpr int kStallDecisions = 10;          // decisions without getting nearer before it takes a chance
constexpr float kNowhere = 4.0f;             // a move that ends this near where it began gets nowhere
constexpr int kDetourFrames = 200;           // a move this much longer a way than the best is no way on
constexpr int kDropSlack = 8;                // frames down and jump are held past a drop's need
constexpr double kSlipTest = 2.0;           // a move must survive presses this many errors off,
constexpr double kWalkSlipTest = 3.0;       // ... and a walk toward an edge a release this late,
constexpr int kSlipSteps = 3;                // tried at this many steps either way
constexpr int kPatience = 6;                 // re-plans it waits for a safe move, then goes anyway
constexpr float kSwordReach = 64.0f;         // an enemy this near in front is fought with the sword,
constexpr float kShotReach = 240.0f;         // ... this near with a weapon that shoots
constexpr float kAttackHeight = 56.0f;
constexpr int kHeartTries = 40;              // decisions it spends going for a heart before it gives up
constexpr int kLookAtNewRoomFrames = 100;    // a look round on entering (0.5 s)
constexpr int kMaxMoveFrames = 900;
constexpr int kAttackPress = 8;              // frames the attack button is held
// ---- The boss fight ----
constexpr int kBossTick = 24;                // frames between its choices in a fight
constexpr float kAimSlack = 12.0f;
constexpr float kBossAboveBy = 48.0f;        // a boss this far above is shot from under it
constexpr int kFireEvery = 20;               // frames between shots, on average
// The kinds that fire projectiles, to tell whose shot hit.
constexpr int kShooterKinds[] = {KindBkallf, KindBoss1, KindHallf, KindKallf, KindRallf, KindZallf, KindWiallf};

const bool kVerbose = std::getenv("PLAYTEST_VERBOSE") != nullptr;

const char* const kDifficultyNames[] = {"VERY EASY", "EASY", "NORMAL", "HARD", "VERY HARD"};

// ---- Seeded random numbers: the same run after run ----
struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Uniform() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Normal() {
    const double u = std::max(Uniform(), 1e-12), v = Uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(6.283185307179586 * v);
  }
};

// ---- What the model sees: the threats on screen, frame by frame ----
struct Threat {
  int id;        // kind * 64 + slot for an enemy, 10000 + slot for a projectile
  int kind;      // enemy kind, or -1 for a projectile
  float vx, vy;  // its motion over the last frame
  EnemyRecord enemy;
  EnemyShot shot;
};
using View = std::vector<Threat>;

bool OnScreen(float worldX) { return worldX > cameraX - 32 && worldX < cameraX + kScreenWidth + 32; }

// Kinds whose bodies hurt on touch (a sign, say, does not).
bool Hurts(int kind) {
  if (KindRow(kind).contact.halfWidth.size <= 0) return false;
  for (int i = 0; i < kEnemyHitOrderLength; ++i)
    if (kEnemyHitOrder[i] == kind) return true;
  return false;
}

View Look(const View& before) {
  View view;
  auto motion = [&](Threat& t, float x, float y) {
    for (const Threat& b : before)
      if (b.id == t.id) {
        const float bx = b.kind < 0 ? b.shot.x : b.enemy.x, by = b.kind < 0 ? b.shot.y : b.enemy.y;
        // Motion as an eye sees it: smoothed over the last several frames.
        t.vx = b.vx + kMotionSmoothing * ((x - bx) - b.vx);
        t.vy = b.vy + kMotionSmoothing * ((y - by) - b.vy);
      }
  };
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const EnemyPool& pool = enemyPools[kind];
    for (int s = 0; s < pool.slotCount; ++s) {
      const EnemyRecord& e = pool.slots[s];
      if (e.state != EnemyActive || !OnScreen(e.x) || !Hurts(kind)) continue;
      Threat t{kind * 64 + s, kind, 0, 0, e, {}};
      motion(t, e.x, e.y);
      view.push_back(t);
    }
  }
  for (int s = 0; s < 256; ++s) {
    const EnemyShot& shot = enemyShots[s];
    if (shot.active != 1) continue;
    Threat t{10000 + s, -1, 0, 0, {}, shot};
    motion(t, shot.x, shot.y);
    view.push_back(t);
  }
  return view;
}

// Whether the threat, carried on `ahead` frames from when it was seen, would
// touch the player where the player is now (the live player record).
bool Touches(const Threat& t, int ahead) {
  const bool still = std::fabs(t.vx) < kStillSpeed && std::fabs(t.vy) < kStillSpeed;
  if (!still && ahead > kForesightFrames) return false;
  const float margin = kSafetyMargin + (still ? 0.0f : kUncertaintyPerFrame * ahead);
  if (t.kind < 0) {
    EnemyShot s = t.shot;
    s.x += t.vx * ahead;
    s.y += t.vy * ahead;
    return EnemyShotTouchesPlayer(s, margin);
  }
  EnemyRecord e = t.enemy;
  e.x += t.vx * ahead;
  e.y += t.vy * ahead;
  return EnemyBodyTouchesPlayer(t.kind, e, margin);
}

// ---- One attempt ----

enum class End { Cleared, Died, TimedOut, WrongExit };

struct Attempt {
  End end = End::TimedOut;
  long long frames = 0;
  int damage = 0;
  std::string cause;  // what took the life, or the last hit
};

// A move as presses and releases: the frame each button goes down and up.
constexpr int kUntilLanding = 1 << 29;
struct Schedule {
  PadBits dirBit = 0;
  int dirOn = 0, dirOff = kUntilLanding;
  int jumpOn = kUntilLanding, jumpOff = kUntilLanding;
  int steerAgain = kUntilLanding;  // the direction held again from here (a late steer)
  bool drop = false;               // down and jump together
  bool walk = false;

  int LastEvent() const {
    return std::max({walk ? dirOff : 0, jumpOn == kUntilLanding ? 0 : jumpOn, drop ? jumpOff : 0});
  }
  uint32_t Word(int f, bool wasAirborne) const {
    uint32_t word = 0;
    if ((f >= dirOn && f < dirOff) || f >= steerAgain) word |= dirBit;
    if (f >= jumpOn && f < jumpOff && !(wasAirborne && !player.airborne)) word |= jumpMask;
    if (drop) word = f < jumpOff && !wasAirborne ? kPadDown | jumpMask : wasAirborne ? dirBit : 0;
    return word;
  }
  // Over once the player stands after the last press (or a jump never left).
  bool Over(int f, bool wasAirborne) const {
    if (f >= LastEvent() && !player.airborne && (wasAirborne || walk)) return true;
    return !walk && f > LastEvent() + 2 && !wasAirborne;
  }
};

// The move's intended presses; an edge jump's press at edgeFrame.
Schedule Intended(const Macro& m, int edgeFrame) {
  Schedule s;
  s.dirBit = MoveDirBit(m);
  switch (m.type) {
    case Macro::Walk: s.walk = true, s.dirOff = m.frames; break;
    case Macro::Jump:
      s.jumpOn = 0;
      s.dirOn = m.dirDelay;
      s.jumpOff = m.frames >= kMaxMoveFrames ? kUntilLanding : m.frames;
      break;
    case Macro::EdgeJump:
      s.jumpOn = edgeFrame;
      s.jumpOff = m.frames >= kMaxMoveFrames ? kUntilLanding : edgeFrame + m.frames;
      if (m.dirDelay > 0) s.dirOff = edgeFrame, s.steerAgain = edgeFrame + m.dirDelay;
      break;
    // Down and jump are held until the player drops (or gives up a little after it should have).
    case Macro::Drop: s.drop = true, s.jumpOn = 0, s.jumpOff = m.frames + kDropSlack; break;
  }
  return s;
}

struct Planned {
  const Macro* macro = nullptr;
  Schedule schedule;
  int edgeFrame = 0;         // an edge jump's frame of leaving the ledge
  int firstTouch = 1 << 30;  // frame of the first foreseen touch
  int touches = 0;           // frames foreseen touching
  int still = 0;            // of them, frames touching a threat that stays put (spikes)
  int slips = 0;             // of the presses a little early or late, those that fail
  const Threat* by = nullptr;
};

class HumanPlayer {
 public:
  HumanPlayer(const HumanOptions& o, uint64_t seed, int room, int targetRoom)
      : options_(o), random_{seed}, room_(room), target_(targetRoom) {
    delay_ = std::max(0, o.delayMs / kMsPerFrame);
    timingError_ = o.timingErrorMs / static_cast<double>(kMsPerFrame);
    const float x = cameraX + player.screenX;
    seen_ = {cameraX, cameraX + kScreenWidth, 0};
    const float middle = (kRoomLeftEdge + rightScrollLimit + kScreenWidth) / 2.0f;
    if (rightScrollLimit > kRoomLeftEdge) seen_.frontierDir = x < middle ? 1 : -1;
    limit_ = Frame() + static_cast<long long>(o.attemptSeconds) * kFramesPerSecond;
    start_ = Frame();
    views_.push_back(Look({}));
    NoteNewShots();
  }

  Attempt Play(const std::vector<Goal>& goals) {
    if (kVerbose)
      std::fprintf(stderr, "  attempt in room %d: life %d/%d, weapon slot %d\n", room_, player.life, player.maxLife,
                   player.weaponSlot);
    Idle(kLookAtNewRoomFrames);
    TakeNewestWeapon();
    if ((room_ == kBossRoomA || room_ == kBossRoomB) && Going()) FightBoss();
    for (const Goal& goal : goals) {
      nearest_ = 1 << 30, stalled_ = 0;
      while (Going() && !Reached(goal)) {
        // Short of life, a heart in sight is taken first.
        const int heart = HeartInSight();
        if (heart >= 0 && heartTries_[heart]++ < kHeartTries) PlayToward({Goal::Heart, 0, 0, heart});
        else PlayToward(goal);
      }
      if (!Going()) break;
    }
    result_.frames = Frame() - start_;
    return result_;
  }

 private:
  bool Going() const { return !over_; }

  // A player fights with the newest weapon it has (the route may have left
  // another in hand): weapon change pressed until it is there.
  void TakeNewestWeapon() {
    int newest = 0;
    for (int slot = 0; slot < kWeaponSlots; ++slot)
      if (player.weaponLevels[slot] >= 0) newest = slot;
    for (int press = 0; press < kWeaponSlots && player.weaponSlot != newest && Going(); ++press)
      for (int f = 0; f < kMinPressGap && Going(); ++f) Play1(f < kMinPressFrames ? weaponChangeMask : 0);
  }

  int HeartInSight() const {
    if (player.life * 2 >= player.maxLife) return -1;
    for (int slot = 0; slot < 64; ++slot) {
      const Pickup& p = pickups[slot];
      if (p.active == 1 && p.kind == Heart && p.x >= seen_.lo && p.x <= seen_.hi) return slot;
    }
    return -1;
  }

  bool Reached(const Goal& goal) const {
    if (goal.type == Goal::Item) return progressFlags[goal.tag] != 0;
    return false;  // leaving the room ends the attempt
  }

  // One frame with the word held; notes what it sees, hits, deaths and exits.
  void Play1(uint32_t word) {
    if (over_) return;
    const int lives = player.lives, life = player.life;
    Step(word);
    if (player.life < life && player.lives == lives) {
      result_.damage += life - player.life;
      result_.cause = CauseOfHit();
      if (kVerbose)
        std::fprintf(stderr, "      hit at %.0f,%.0f by %s\n", cameraX + player.screenX, player.y, result_.cause.c_str());
    }
    if (player.lives < lives || gameState == GameOver || player.dyingState == PlayerDying ||
        player.life < 1) {
      if (player.y > kPitEdgeY) result_.cause = "pit";
      if (result_.cause.empty()) result_.cause = "unknown";
      Finish(End::Died);
      return;
    }
    if (currentRoom != room_) {
      Finish(currentRoom == target_ ? End::Cleared : End::WrongExit);
      return;
    }
    if (Frame() >= limit_) {
      Finish(End::TimedOut);
      return;
    }
    seen_.lo = std::min(seen_.lo, cameraX);
    seen_.hi = std::max(seen_.hi, cameraX + kScreenWidth);
    views_.push_back(Look(views_.back()));
    while (static_cast<int>(views_.size()) > delay_ + 1) views_.pop_front();
    NoteNewShots();
  }

  void Finish(End end) {
    if (kVerbose)
      std::fprintf(stderr, "  attempt over (%d) at %.0f,%.0f: %s\n", static_cast<int>(end), cameraX + player.screenX,
                   player.y, result_.cause.c_str());
    result_.end = end;
    over_ = true;
  }

  void Idle(int frames) {
    for (int f = 0; f < frames && Going(); ++f) Play1(0);
  }

  // The picture the model acts on: the one of a reaction delay ago.
  const View& Seen() const { return views_.front(); }
  int SeenAgo() const { return static_cast<int>(views_.size()) - 1; }

  // Which enemy fired each new projectile: the nearest one on screen of the
  // kinds that fire at all (the arrow sign, the spike blocks and the walkers
  // never do, however near they stand).
  static bool Fires(int kind) {
    for (const int k : kShooterKinds)
      if (k == kind) return true;
    return false;
  }

  static int NearestShooter(const EnemyShot& shot) {
    float best = 1e9f;
    int owner = -1;
    for (int kind = 0; kind < kEnemyKindCount; ++kind)
      for (int e = 0; e < enemyPools[kind].slotCount && Fires(kind); ++e) {
        const EnemyRecord& r = enemyPools[kind].slots[e];
        if (r.state != EnemyActive) continue;
        const float d = std::fabs(r.x - shot.x) + std::fabs(r.y - shot.y);
        if (d < best) best = d, owner = kind;
      }
    return owner;
  }

  void NoteNewShots() {
    for (int s = 0; s < 256; ++s) {
      const bool active = enemyShots[s].active == 1;
      if (active && !shotActive_[s]) shotOwner_[s] = NearestShooter(enemyShots[s]);
      shotActive_[s] = active;
    }
  }

  std::string CauseOfHit() const {
    for (int kind = 0; kind < kEnemyKindCount; ++kind)
      for (int s = 0; s < enemyPools[kind].slotCount; ++s) {
        const EnemyRecord& e = enemyPools[kind].slots[s];
        if (e.state == EnemyActive && Hurts(kind) && EnemyBodyTouchesPlayer(kind, e, 0.0f))
          return kind != KindHaritt ? kEnemyKindNames[kind] : e.mode == 0 ? "spikes" : "sliding spikes";
      }
    for (int s = 0; s < 256; ++s) {
      const EnemyShot& shot = enemyShots[s];
      if (shot.active != 1 || !EnemyShotTouchesPlayer(shot, 0.0f)) continue;
      // A shot fired and hitting within the frame is not noted yet.
      const int owner = shotActive_[s] ? shotOwner_[s] : NearestShooter(shot);
      return std::string(owner >= 0 ? kEnemyKindNames[owner] : "a") + " shot";
    }
    return "unknown";
  }

  // ---- Judging a move by movement alone against what it sees ----

  // Plays the schedule by movement alone from the live place; false when it
  // falls into a pit or leaves by a side other than wanted. Counts the frames
  // that touch a threat it sees.
  bool Simulate(const Schedule& s, int wantedSide, Planned* plan, bool* getsOn = nullptr) {
    const float startX = cameraX + player.screenX, startY = player.y;
    Checkpoint live;
    Save(&live);
    PadBits last = 0;
    const ExitEdges edges = LoadedRoomEdges();
    const int ago = SeenAgo();
    // Blinking after a knock-down, the player cannot be hurt for a while: the
    // model goes through what it sees while that lasts.
    const int unhurtable = player.hurtTimer >= kInvulnerableFrom
                               ? kInvulnerableEnd - player.hurtTimer - kBlinkMargin : 0;
    bool ok = true, wasAirborne = false;
    for (int f = 0; f < kMaxMoveFrames; ++f) {
      if (s.Over(f, wasAirborne)) break;
      MoveStep(s.Word(f, wasAirborne), &last);
      wasAirborne = wasAirborne || player.airborne;
      const int side = FiredExitSide(edges, player.screenX, player.y, false);
      if (side >= 0 && side == wantedSide) {
        if (getsOn) *getsOn = true;
        break;
      }
      if (side >= 0 || player.y >= kPitEdgeY) {
        ok = false;
        break;
      }
      // A press a little off that lands in spikes it sees fails as well.
      if (f < unhurtable) continue;
      if (plan == nullptr)
        for (const Threat& t : Seen())
          if (std::fabs(t.vx) < kStillSpeed && std::fabs(t.vy) < kStillSpeed && Touches(t, ago + f)) ok = false;
      if (!ok) break;
      if (plan != nullptr)
        for (const Threat& t : Seen())
          if (Touches(t, ago + f)) {
            plan->touches += 1;
            if (std::fabs(t.vx) < kStillSpeed && std::fabs(t.vy) < kStillSpeed) plan->still += 1;
            if (f < plan->firstTouch) plan->firstTouch = f, plan->by = &t;
            break;
          }
    }
    // A move that ends where it began gets nowhere (the map's place may lie
    // a few pixels off, where the same move went through).
    if (getsOn && !*getsOn)
      *getsOn = std::fabs(cameraX + player.screenX - startX) + std::fabs(player.y - startY) > kNowhere;
    Restore(live);
    return ok;
  }

  // The frame an edge walk leaves the ground, by movement alone, or -1 at a wall.
  int EdgeFrame(const Macro& m) {
    Checkpoint live;
    Save(&live);
    PadBits last = 0;
    int frame = 0;
    for (; frame < kMaxMoveFrames; ++frame) {
      MoveStep(MoveDirBit(m), &last);
      if (player.airborne) break;
      if (player.hitWall || FiredExitSide(LoadedRoomEdges(), player.screenX, player.y, false) >= 0) {
        frame = -1;
        break;
      }
    }
    Restore(live);
    return frame;
  }

  // The move as it means to make it: a jump from an edge a little before the
  // edge, as far as the jump still lands safely; and how many of its presses
  // made a timing error early or late would fail.
  bool Foresee(const Macro& m, int wantedSide, Planned* plan) {
    plan->macro = &m;
    if (m.type == Macro::EdgeJump) {
      plan->edgeFrame = EdgeFrame(m);
      if (plan->edgeFrame < 0) return false;
    }
    const int error = std::max(1, static_cast<int>(std::lround(kSlipTest * timingError_)));
    const int walkError = std::max(1, static_cast<int>(std::lround(kWalkSlipTest * timingError_)));
    int bestSlips = 1 << 30;
    for (int lead : {0, error, 2 * error}) {
      if (lead > 0 && m.type != Macro::EdgeJump) break;
      if (lead > plan->edgeFrame && lead > 0) break;
      const Schedule s = Intended(m, plan->edgeFrame - lead);
      bool getsOn = false;
      if (!Simulate(s, wantedSide, nullptr, &getsOn) || !getsOn) continue;
      int slips = 0;
      // Presses off by each whole timing error up to the test's: a release
      // between two safe ones can still fail (a stop right over a gap).
      for (int step = 1; step <= kSlipSteps; ++step)
        for (int sign : {-1, 1}) {
          const int off = sign * error * step / kSlipSteps, walkOff = sign * walkError * step / kSlipSteps;
          Schedule early = s;
          // The jump a little early or late against the direction.
          if (s.jumpOn != kUntilLanding && !s.drop) {
            if (s.jumpOn + off >= 0) early.jumpOn = s.jumpOn + off;
            else if (s.dirBit != 0) early.dirOn = s.dirOn - off;
          }
          if (s.jumpOff != kUntilLanding && !s.drop) early.jumpOff = std::max(early.jumpOn + 1, s.jumpOff + off);
          if (s.walk) early.dirOff = std::max(1, s.dirOff + walkOff);
          if (!Simulate(early, wantedSide, nullptr)) ++slips;
        }
      if (slips < bestSlips) bestSlips = slips, plan->schedule = s;
      if (slips == 0) break;
    }
    if (bestSlips == (1 << 30)) return false;
    plan->slips = bestSlips;
    Simulate(plan->schedule, wantedSide, plan);
    return true;
  }

  // ---- Making a move with human timing ----

  int Jitter(double frames) { return static_cast<int>(std::lround(frames + random_.Normal() * timingError_)); }
  int Hold(int frames) {
    const double scaled = frames * (1.0 + random_.Normal() * options_.holdErrorPct / 100.0);
    return std::max(1, Jitter(scaled));
  }

  // The intended presses, each off by the timing error, every hold by the
  // hold error; then played until the move is over or a hit knocks it down.
  void MakeMove(const Planned& plan) {
    if (kVerbose)
      std::fprintf(stderr, "    at %.0f,%.0f life %d: %s touches %d slips %d\n", cameraX + player.screenX,
                   player.y, player.life, MacroName(*plan.macro).c_str(), plan.touches, plan.slips);
    Schedule s = plan.schedule;
    const int jumpHold = s.jumpOff == kUntilLanding ? 0 : s.jumpOff - s.jumpOn;
    if (s.walk) s.dirOff = Hold(s.dirOff);
    if (s.jumpOn != kUntilLanding) s.jumpOn = Jitter(s.jumpOn);
    if (s.dirOn > 0) s.dirOn = Jitter(s.dirOn);
    if (jumpHold > 0 && !s.drop) s.jumpOff = s.jumpOn + Hold(jumpHold);
    if (s.dirOff != kUntilLanding && !s.walk) s.dirOff = Jitter(s.dirOff);
    if (s.steerAgain != kUntilLanding) s.steerAgain = Jitter(s.steerAgain);
    const int shift = std::min({s.dirOn, s.jumpOn, 0});
    for (int* t : {&s.dirOn, &s.dirOff, &s.jumpOn, &s.jumpOff, &s.steerAgain})
      if (*t != kUntilLanding) *t -= shift;
    if (kVerbose)
      std::fprintf(stderr, "      presses: direction %d-%d, jump %d-%d\n", s.dirOn,
                   s.dirOff == kUntilLanding ? -1 : s.dirOff, s.jumpOn == kUntilLanding ? -1 : s.jumpOn,
                   s.jumpOff == kUntilLanding ? -1 : s.jumpOff);
    bool wasAirborne = false;
    for (int f = 0; f < kMaxMoveFrames && Going(); ++f) {
      if (s.Over(f, wasAirborne)) break;
      Play1(s.Word(f, wasAirborne));
      wasAirborne = wasAirborne || player.airborne;
      if (player.dyingState == PlayerKnockedDown) break;
    }
  }

  void AttackToward(int dir) {
    const uint32_t dirBit = dir < 0 ? kPadLeft : kPadRight;
    const bool facing = (dir < 0) == (player.facingLeft != 0);
    const int press = facing ? 0 : std::max(kMinPressFrames, Jitter(kMinPressFrames));
    for (int f = 0; f < press + kAttackPress + kMinPressGap && Going(); ++f) {
      uint32_t word = 0;
      if (!facing && f < kMinPressFrames) word |= dirBit;
      if (f >= press && f < press + kAttackPress) word |= attackMask;
      Play1(word);
    }
  }

  // Waits until the player stands and may press again.
  void Settle() {
    for (int f = 0; f < kMaxMoveFrames && Going(); ++f) {
      if (!player.airborne && player.dyingState == PlayerAlive && player.attacking == 0 && PadReady()) return;
      Play1(0);
    }
  }

  // One decision on the way to the goal, and its move.
  void PlayToward(const Goal& goal) {
    Settle();
    if (!Going()) return;
    BuildNav();
    bool known = false;
    std::vector<RankedMove> moves = RankedMovesSeen(goal, seen_, &known);
    if (moves.empty()) moves = RankedMoves(goal);
    if (moves.empty()) {
      Idle(delay_ + 1);  // nowhere to go from here: look again
      return;
    }
    if (moves.size() > kMoveChoices) moves.resize(kMoveChoices);
    // Only moves that get on: none that turns far from the best way.
    const int best = moves.front().predicted;
    moves.erase(std::remove_if(moves.begin(), moves.end(),
                               [&](const RankedMove& m) { return m.predicted > best + kDetourFrames; }),
                moves.end());
    // Getting no nearer for a while, it takes a chance on the best way,
    // however a slip might spoil it.
    if (moves.front().predicted < nearest_) nearest_ = moves.front().predicted, stalled_ = 0;
    const bool bold = ++stalled_ > kStallDecisions;
    const int wanted = goal.type == Goal::Exit && known ? goal.side : SideNone;
    std::vector<Planned> plans;
    for (const RankedMove& rm : moves) {
      Planned plan;
      if (!Foresee(Macros()[rm.macro], wanted, &plan)) continue;
      if (plan.touches == 0 && (plan.slips == 0 || bold)) {
        waits_ = 0;
        if (bold) stalled_ = 0;
        MakeMove(plan);
        return;
      }
      plans.push_back(plan);
    }
    if (plans.empty()) {
      Idle(delay_ + 1);
      return;
    }
    // A move only a slip would spoil, and no threat in its way: taken.
    for (const Planned& plan : plans)
      if (plan.touches == 0 && plan.slips < 2) {
        waits_ = 0;
        MakeMove(plan);
        return;
      }
    // Every way on touches something it sees: fight an enemy in front, wait
    // for the way to clear, and in the end go anyway.
    const Threat* in = plans.front().by;
    if (in != nullptr && in->kind >= 0 && in->kind != KindHaritt) {
      const float dx = in->enemy.x - (cameraX + player.screenX);
      const float reach = player.weaponSlot == 0 ? kSwordReach : kShotReach;
      if (std::fabs(dx) < reach && std::fabs(in->enemy.y - player.y) < kAttackHeight) {
        AttackToward(dx < 0 ? -1 : 1);
        return;
      }
    }
    if (++waits_ <= kPatience) {
      Idle(delay_ + 1);
      return;
    }
    waits_ = 0;
    // Never into spikes it sees while another way is open; then the fewest
    // slips, the fewest frames in the way, the latest touch.
    const auto least = std::min_element(plans.begin(), plans.end(), [](const Planned& a, const Planned& b) {
      if ((a.still > 0) != (b.still > 0)) return a.still == 0;
      if (a.slips != b.slips) return a.slips < b.slips;
      return a.touches != b.touches ? a.touches < b.touches : a.firstTouch > b.firstTouch;
    });
    MakeMove(*least);
  }

  // ---- The boss ----

  static const EnemyRecord* LiveBoss() {
    for (int kind : {KindBoss1, KindBkallf})
      for (int s = 0; s < enemyPools[kind].slotCount; ++s) {
        const EnemyRecord& e = enemyPools[kind].slots[s];
        if (e.state == EnemyActive || e.state == EnemyDormant) return &e;
      }
    return nullptr;
  }

  // Whether standing here would be touched by what it sees.
  bool StandingHit(int frames) const {
    for (int f = 0; f < frames; ++f)
      for (const Threat& t : Seen())
        if (Touches(t, SeenAgo() + f)) return true;
    return false;
  }

  void FightBoss() {
    int nextShot = 0;
    for (int tick = 0; Going() && LiveBoss() != nullptr; ++tick) {
      if (player.airborne || player.dyingState != PlayerAlive) {
        Play1(0);
        continue;
      }
      if (StandingHit(kBossTick + delay_)) {
        // Out of the way: the move that it foresees touching least, latest.
        Planned best;
        bool any = false;
        for (const Macro& m : Macros()) {
          Planned plan;
          if (!Foresee(m, SideNone, &plan)) continue;
          const bool better = !any || plan.touches + plan.slips < best.touches + best.slips ||
                              (plan.touches == best.touches && plan.firstTouch > best.firstTouch);
          if (better) best = plan, any = true;
          if (plan.touches == 0 && plan.slips == 0) break;
        }
        if (any) {
          MakeMove(best);
          continue;
        }
      }
      // Shoot: from under a boss above, else facing it.
      const EnemyRecord* boss = LiveBoss();
      const float px = cameraX + player.screenX;
      const bool above = player.y - boss->y > kBossAboveBy;
      const float dx = boss->x - px;
      for (int f = 0; f < kBossTick && Going(); ++f) {
        uint32_t word = 0;
        if (above && std::fabs(dx) > kAimSlack) word |= dx < 0 ? kPadLeft : kPadRight;
        else if (above) word |= kPadUp;
        else if ((dx < 0) != (player.facingLeft != 0) && f < kMinPressFrames) word |= dx < 0 ? kPadLeft : kPadRight;
        if (nextShot <= 0) {
          nextShot = std::max(kMinPressGap, Jitter(kFireEvery));
          shotHeld_ = kAttackPress;
        }
        if (shotHeld_ > 0) word |= attackMask, --shotHeld_;
        --nextShot;
        Play1(word);
      }
    }
    if (!Going()) return;
    // The reward falls where the boss fell: the room's map is made again.
    Idle(kLookAtNewRoomFrames * 2);
    ForgetNav();
  }

  const HumanOptions& options_;
  Random random_;
  int room_, target_;
  int delay_ = 0;
  double timingError_ = 0;
  SeenSpan seen_{};
  long long limit_ = 0, start_ = 0;
  std::deque<View> views_;
  bool shotActive_[256] = {};
  int shotOwner_[256] = {};
  int waits_ = 0;
  int heartTries_[64] = {};  // decisions spent on the way to each heart
  int nearest_ = 1 << 30;  // the fewest frames to the goal seen so far
  int stalled_ = 0;        // decisions since it got nearer
  int shotHeld_ = 0;
  bool over_ = false;
  Attempt result_;
};

// ---- The report ----

struct RoomTally {
  int difficulty = 0, step = 0, room = 0;
  int attempts = 0, cleared = 0, died = 0, timedOut = 0, wrongExit = 0;
  long long clearedFrames = 0, failedFrames = 0;
  long long damage = 0;
  std::map<std::string, int> causes;  // what took the lives
};

double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }
double DeathsPerAttempt(const RoomTally& t) { return Share(t.died, t.attempts); }
double ClearShare(const RoomTally& t) { return Share(t.cleared, t.attempts); }
double ClearSeconds(const RoomTally& t) {
  return t.cleared > 0 ? t.clearedFrames / static_cast<double>(t.cleared) / kFramesPerSecond : NAN;
}
// Tried again from the entry until cleared: the deaths and the time a room costs.
double ExpectedDeaths(const RoomTally& t) { return t.cleared > 0 ? Share(t.died, t.cleared) : INFINITY; }
double ExpectedSeconds(const RoomTally& t) {
  if (t.cleared == 0) return INFINITY;
  return (t.clearedFrames + t.failedFrames) / static_cast<double>(t.cleared) / kFramesPerSecond;
}

std::string Causes(const RoomTally& t) {
  std::vector<std::pair<int, std::string>> list;
  for (const auto& [what, n] : t.causes) list.push_back({-n, what});
  std::sort(list.begin(), list.end());
  std::string text;
  for (const auto& [n, what] : list) text += (text.empty() ? "" : ", ") + what + " " + std::to_string(-n);
  return text;
}

// Lives a game starts and continues with, and so the deaths per game over.
constexpr int kDeathsPerGameOver = 4;

// The plot's labels: at smaller sizes the font's slashed 0 reads as an 8.
constexpr int kAxisFontSize = 14;

void DrawCurve(const std::vector<RoomTally>& rooms, int d, int top, int height, double most,
               double (*value)(const RoomTally&), uint32_t colour) {
  const int left = 40, width = 590;
  std::vector<const RoomTally*> mine;
  for (const RoomTally& t : rooms)
    if (t.difficulty == d) mine.push_back(&t);
  int lastX = -1, lastY = -1;
  const int n = 50;
  for (const RoomTally* t : mine) {
    const int x = left + t->step * width / n + width / n / 2;
    if (!std::isfinite(value(*t))) {  // never cleared: no time to show, the line breaks
      lastX = -1;
      continue;
    }
    const double v = std::min(most, value(*t));
    const int y = top + height - static_cast<int>(v / most * (height - 4)) - 2;
    if (lastX >= 0) {
      const int steps = std::max(std::abs(x - lastX), std::abs(y - lastY));
      for (int i = 0; i <= steps; ++i) {
        const int sx = lastX + (x - lastX) * i / std::max(1, steps), sy = lastY + (y - lastY) * i / std::max(1, steps);
        DrawBoxShape(sx, sy, sx + 1, sy + 1, colour, 1);
      }
    }
    DrawBoxShape(x - 2, y - 2, x + 2, y + 2, colour, 1);
    lastX = x, lastY = y;
  }
}

bool WriteHumanPlot(const std::string& path, const std::vector<RoomTally>& rooms,
                    const std::vector<RouteStep>& route, const HumanOptions& options) {
  static const uint32_t kColours[5][3] = {{120, 220, 120}, {90, 170, 255}, {255, 220, 60}, {255, 140, 60}, {255, 80, 90}};
  ClearBackBuffer();
  DrawBoxShape(0, 0, 640, 480, MakeColor(16, 16, 24), 1);
  SetFontSize(14);
  DrawTextFormatted(8, 4, MakeColor(255, 255, 255), "The human model (%d ms late, %d ms off), %d runs a room",
                    options.delayMs, options.timingErrorMs, options.runs);
  struct Band { const char* title; int top, height; double most; double (*value)(const RoomTally&); };
  double mostSeconds = 10;
  for (const RoomTally& t : rooms)
    if (std::isfinite(ClearSeconds(t))) mostSeconds = std::max(mostSeconds, ClearSeconds(t));
  const Band bands[] = {{"deaths per attempt (0 to 1)", 26, 200, 1.0, DeathsPerAttempt},
                        {"seconds to clear", 246, 190, mostSeconds, ClearSeconds}};
  for (const Band& b : bands) {
    DrawBoxShape(40, b.top, 630, b.top + b.height, MakeColor(40, 40, 56), 1);
    // The areas: the first boss ends area 0 (visit 24), the second area 1.
    for (int step : {24, 44})
      DrawBoxShape(40 + step * 590 / 50, b.top, 41 + step * 590 / 50, b.top + b.height, MakeColor(90, 90, 110), 1);
    DrawTextFormatted(44, b.top + 2, MakeColor(255, 255, 255), "%s (top %.0f)", b.title, b.most);
    for (int d = 0; d < 5; ++d)
      DrawCurve(rooms, d, b.top, b.height, b.most, b.value,
                MakeColor(kColours[d][0], kColours[d][1], kColours[d][2]));
  }
  SetFontSize(kAxisFontSize);
  for (size_t i = 0; i < route.size() && i < 50; i += 3)
    DrawTextFormatted(40 + static_cast<int>(i) * 590 / 50 + 2, 440, MakeColor(200, 200, 200), "%d", route[i].room);
  for (int d = 0; d < 5; ++d)
    DrawTextFormatted(40 + d * 118, 458, MakeColor(kColours[d][0], kColours[d][1], kColours[d][2]), "%s",
                      kDifficultyNames[d]);
  return WriteBackBufferPng(path.c_str());
}

std::string Fixed(double v, int digits) {
  if (!std::isfinite(v)) return "never";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

// The curve's steepness. Deaths per attempt below the floor are taken as the
// floor: at 50 runs a room one death or none cannot tell two rooms apart, and
// a room after one with no deaths would otherwise always be infinitely
// steeper. A room breaks the curve when its floored deaths per attempt are
// more than kSteepestRise times those of the room before it on the route;
// the bosses are not judged, and the room after a boss is judged against the
// room before the boss.
constexpr double kDeadlinessFloor = 0.1;
constexpr double kSteepestRise = 2.0;

bool IsBossRoom(int room) { return room == kBossRoomA || room == kBossRoomB; }
double Deadliness(const RoomTally& t) { return std::max(kDeadlinessFloor, DeathsPerAttempt(t)); }

// The rise of each room of one difficulty over the one it is judged against:
// NAN where it is not judged (a boss, the first room, or the room before it
// not played).
std::map<int, double> Rises(const std::vector<RoomTally>& rooms, int d) {
  std::map<int, double> rises;
  const RoomTally* before = nullptr;
  bool bossBetween = false;
  for (const RoomTally& t : rooms) {
    if (t.difficulty != d) continue;
    const bool next = before && (t.step == before->step + 1 || (bossBetween && t.step == before->step + 2));
    if (IsBossRoom(t.room)) {
      rises[t.step] = NAN;
      bossBetween = before && t.step == before->step + 1;
      continue;
    }
    rises[t.step] = next ? Deadliness(t) / Deadliness(*before) : NAN;
    before = &t, bossBetween = false;
  }
  return rises;
}

bool WriteTables(const std::string& dir, const std::vector<RoomTally>& rooms, const HumanOptions& options) {
  std::FILE* csv = std::fopen((dir + "/human.csv").c_str(), "w");
  std::FILE* md = std::fopen((dir + "/human.md").c_str(), "w");
  if (!csv || !md) {
    if (csv) std::fclose(csv);
    if (md) std::fclose(md);
    return false;
  }
  std::fprintf(csv, "difficulty,visit,room,attempts,cleared,deaths,timed_out,wrong_exit,clear_seconds,"
                    "damage_per_attempt,rise,causes\n");
  std::fprintf(md, "# The human model's table\n\nMade by `scripts/human_report.sh` (playtest --human): "
                   "%d ms reaction delay, %d ms timing error, %d %% hold error, seed %llu, %d runs a room "
                   "from each room's entry of the recorded routes. The rise is a room's deaths per attempt "
                   "over those of the room before it on the route, each taken as at least %.1f (below that 50 "
                   "runs cannot tell rooms apart); the bosses are not judged, and the room after a boss is "
                   "judged against the room before the boss.\n",
               options.delayMs, options.timingErrorMs, options.holdErrorPct,
               static_cast<unsigned long long>(options.seed), options.runs, kDeadlinessFloor);
  for (int d = 0; d < 5; ++d) {
    double deaths = 0, seconds = 0;
    bool any = false;
    std::string body, steep;
    const std::map<int, double> rises = Rises(rooms, d);
    for (const RoomTally& t : rooms) {
      if (t.difficulty != d) continue;
      any = true;
      const double rise = rises.at(t.step);
      if (rise > kSteepestRise) steep += (steep.empty() ? "" : ", ") + std::to_string(t.room);
      deaths += ExpectedDeaths(t);
      seconds += ExpectedSeconds(t);
      const double damage = Share(static_cast<int>(t.damage), t.attempts);
      const std::string riseText = std::isnan(rise) ? "" : Fixed(rise, 1);
      std::fprintf(csv, "%d,%d,%d,%d,%d,%d,%d,%d,%s,%.2f,%s,\"%s\"\n", d, t.step, t.room, t.attempts, t.cleared,
                   t.died, t.timedOut, t.wrongExit, t.cleared > 0 ? Fixed(ClearSeconds(t), 1).c_str() : "",
                   damage, riseText.c_str(), Causes(t).c_str());
      body += "| " + std::to_string(t.room) + " | " + Fixed(100 * ClearShare(t), 0) + " % | " +
              Fixed(DeathsPerAttempt(t), 2) + " | " + (std::isnan(rise) ? "" : "× " + riseText) + " | " +
              std::to_string(t.timedOut + t.wrongExit) + " | " +
              Fixed(ClearSeconds(t), 1) + " | " + Fixed(damage, 1) + " | " + Causes(t) + " |\n";
    }
    if (!any) continue;
    std::fprintf(md, "\n## %s\n\nExpected over a first playthrough: %s deaths, %s game overs, %s min.\n\n",
                 kDifficultyNames[d], Fixed(deaths, 1).c_str(), Fixed(deaths / kDeathsPerGameOver, 1).c_str(),
                 Fixed(seconds / 60, 0).c_str());
    std::fprintf(md, "Steeper than %.0f times the room before: %s.\n\n", kSteepestRise,
                 steep.empty() ? "none" : ((steep.find(',') == std::string::npos ? "room " : "rooms ") + steep).c_str());
    std::fprintf(md, "| room | cleared | deaths per attempt | rise | stuck | seconds to clear | damage per attempt | what killed |\n"
                     "|---|---|---|---|---|---|---|---|\n%s", body.c_str());
    std::printf("%s: %s deaths, %s game overs, %s min expected; steeper than %.0f times the room before: %s\n",
                kDifficultyNames[d], Fixed(deaths, 1).c_str(), Fixed(deaths / kDeathsPerGameOver, 1).c_str(),
                Fixed(seconds / 60, 0).c_str(), kSteepestRise, steep.empty() ? "none" : steep.c_str());
  }
  std::fclose(csv);
  std::fclose(md);
  return true;
}

// Plays every chosen room of one difficulty's route; false when the game
// or the route could not be started.
bool PlayDifficulty(const std::string& gameDir, int d, const std::string& routePath, const HumanOptions& options,
                    std::vector<RoomTally>* rooms) {
  if (!StartGame(gameDir, d)) return false;
  const std::vector<RouteStep> route = FullRoute();
  size_t step = 0;
  Checkpoint last;
  std::vector<Checkpoint> entries;
  if (!ReplayRoute(routePath, route, &step, &last, &entries)) return false;
  for (size_t i = 0; i < entries.size() && i + 1 < route.size(); ++i) {
    const RouteStep& rs = route[i];
    if (!options.rooms.empty() && std::find(options.rooms.begin(), options.rooms.end(), rs.room) == options.rooms.end())
      continue;
    RoomTally tally;
    tally.difficulty = d, tally.step = static_cast<int>(i), tally.room = rs.room;
    for (int run = 0; run < options.runs; ++run) {
      Restore(entries[i]);
      // Every attempt with full life, as the game starts one again after a death.
      player.life = player.maxLife;
      ForgetNav();
      const int target = route[i + 1].room;
      std::vector<Goal> goals;
      for (int tag : rs.items) goals.push_back({Goal::Item, 0, tag, 0});
      goals.push_back({Goal::Exit, rs.exitSide, 0, 0});
      const uint64_t seed = options.seed * 1000003u + static_cast<uint64_t>(d) * 7919u + i * 104729u + run;
      HumanPlayer human(options, seed, rs.room, target);
      const Attempt a = human.Play(goals);
      tally.attempts += 1;
      tally.damage += a.damage;
      switch (a.end) {
        case End::Cleared: tally.cleared += 1, tally.clearedFrames += a.frames; break;
        case End::Died: tally.died += 1, tally.failedFrames += a.frames, tally.causes[a.cause] += 1; break;
        case End::TimedOut: tally.timedOut += 1, tally.failedFrames += a.frames; break;
        case End::WrongExit: tally.wrongExit += 1, tally.failedFrames += a.frames; break;
      }
    }
    std::fprintf(stderr, "[%d] room %d: %d of %d cleared, %d died, %s s (%s)\n", d, rs.room, tally.cleared,
                 tally.attempts, tally.died, Fixed(ClearSeconds(tally), 1).c_str(), Causes(tally).c_str());
    rooms->push_back(tally);
  }
  StopGame();
  return true;
}

// A difficulty's tallies handed from the process that played them, one
// line a room: the figures, then each cause (a name without tabs) and count.
void WriteTallies(std::FILE* out, const std::vector<RoomTally>& rooms) {
  for (const RoomTally& t : rooms) {
    std::fprintf(out, "%d %d %d %d %d %d %d %d %lld %lld %lld %zu", t.difficulty, t.step, t.room, t.attempts,
                 t.cleared, t.died, t.timedOut, t.wrongExit, t.clearedFrames, t.failedFrames, t.damage,
                 t.causes.size());
    for (const auto& [what, n] : t.causes) std::fprintf(out, "\t%s\t%d", what.c_str(), n);
    std::fprintf(out, "\n");
  }
}

bool ReadTallies(std::FILE* in, std::vector<RoomTally>* rooms) {
  char line[4096];
  while (std::fgets(line, sizeof line, in)) {
    RoomTally t;
    size_t causes = 0;
    int used = 0;
    if (std::sscanf(line, "%d %d %d %d %d %d %d %d %lld %lld %lld %zu%n", &t.difficulty, &t.step, &t.room,
                    &t.attempts, &t.cleared, &t.died, &t.timedOut, &t.wrongExit, &t.clearedFrames,
                    &t.failedFrames, &t.damage, &causes, &used) != 12)
      return false;
    char* at = line + used;
    for (size_t c = 0; c < causes; ++c) {
      char* name = std::strtok(c == 0 ? at : nullptr, "\t\n");
      char* count = std::strtok(nullptr, "\t\n");
      if (!name || !count) return false;
      t.causes[name] = std::atoi(count);
    }
    rooms->push_back(t);
  }
  return true;
}

// Each difficulty played in a process of its own, up to options.jobs at
// once; the tallies come back in the order of the difficulties.
bool PlayDifficulties(const std::string& gameDir, const std::map<int, std::string>& routes,
                      const HumanOptions& options, std::vector<RoomTally>* rooms) {
  for (int d : options.difficulties)
    if (routes.find(d) == routes.end()) {
      std::fprintf(stderr, "playtest: no route for difficulty %d\n", d);
      return false;
    }
  if (options.jobs <= 1) {
    for (int d : options.difficulties)
      if (!PlayDifficulty(gameDir, d, routes.at(d), options, rooms)) return false;
    return true;
  }
  std::vector<std::FILE*> results;
  std::vector<pid_t> children;
  bool ok = true;
  auto reap = [&](size_t index) {
    int status = 0;
    waitpid(children[index], &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  for (size_t k = 0; k < options.difficulties.size(); ++k) {
    if (children.size() >= static_cast<size_t>(options.jobs)) reap(children.size() - options.jobs);
    std::FILE* result = std::tmpfile();
    if (!result) return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
      std::vector<RoomTally> mine;
      const int d = options.difficulties[k];
      const bool played = PlayDifficulty(gameDir, d, routes.at(d), options, &mine);
      WriteTallies(result, mine);
      std::fflush(result);
      _exit(played ? 0 : 1);
    }
    results.push_back(result);
    children.push_back(child);
  }
  for (size_t k = children.size() > static_cast<size_t>(options.jobs) ? children.size() - options.jobs : 0;
       k < children.size(); ++k)
    reap(k);
  for (std::FILE* result : results) {
    std::rewind(result);
    ok = ReadTallies(result, rooms) && ok;
    std::fclose(result);
  }
  return ok;
}

}  // namespace

bool RunHumanReport(const std::string& gameDir, const std::string& dir, const std::map<int, std::string>& routes,
                    const HumanOptions& options) {
  std::filesystem::create_directories(dir);
  std::vector<RoomTally> rooms;
  if (!PlayDifficulties(gameDir, routes, options, &rooms)) return false;
  if (!WriteTables(dir, rooms, options)) return false;
  platformOptions = PlatformOptions{};
  platformOptions.headless = true;
  platformOptions.dataDir = gameDir;
  if (!PreparePlatformOptions() || PlatformStartup() != 0) return false;
  const bool ok = WriteHumanPlot(dir + "/human.png", rooms, FullRoute(), options);
  PlatformShutdown();
  return ok;
}
