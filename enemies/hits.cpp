// Hits both ways: the player's shots against enemies, and enemy bodies
// against the player. Damage in both directions is scaled by difficulty.
#include "enemies/hits.h"

#include "core/assets.h"
#include "core/clock.h"
#include "core/session.h"
#include "enemies/behaviour.h"
#include "enemies/enemy.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "world/camera.h"

// ---- Difficulty factors, as the game has always rounded them ----
constexpr double kEasyScale = 1.5;
constexpr double kHardScale = 0.9f;      // 0.89999998: 10 hurts 8, not 9
constexpr double kVeryHardScale = 0.7f;  // 0.69999999: 10 hurts 6, not 7

// ---- Repeat hits of shots that stay inside an enemy ----
constexpr int kWaveRepeat = 12;
constexpr int kLaserRepeat = 8;
constexpr int kBombRepeat = 12;
constexpr float kBlastSize = 75.0f;  // a bomb's explosion box, both ways

// ---- The player's body against enemy bodies ----
constexpr float kContactHalfWidth = 6.0f;
constexpr float kContactBelow = 16.8f;
constexpr int kInvulnerableFrom = 100;

constexpr int kShotSlots = 128;
constexpr int kPoolSlots = 20;
constexpr int kHarittSlots = 64;

constexpr int kWaveDamage[3] = {10, 13, 17};
constexpr int kLaserDamage[3] = {15, 19, 23};
constexpr int kBombDamage[3] = {10, 12, 14};

struct WeaponHit {
  WeaponClass weapon;
  int baseDamage;
  float width, height;  // the flying shot's hit box, centred on it
};

// Slashes and pellets hit alike at every level; the others have three levels.
static WeaponHit WeaponHitOf(int weaponId) {
  const int level = WeaponLevelOf(weaponId);
  switch (WeaponClassOf(weaponId)) {
    case Slash: return {Slash, 10, 12, 8};
    case Spread: return {Spread, 10, 12, 8};
    case Wave: return level <= 2 ? WeaponHit{Wave, kWaveDamage[level], 57, 21} : WeaponHit{};
    case Laser: return level <= 2 ? WeaponHit{Laser, kLaserDamage[level], 48, 6} : WeaponHit{};
    case Bomb: return level <= 2 ? WeaponHit{Bomb, kBombDamage[level], 40, 20} : WeaponHit{};
    default: return {};
  }
}

int ScaleDamageToEnemy(int damage) {
  switch (difficulty) {
    case 0: return 2 * damage;
    case 1: return static_cast<int>(damage * kEasyScale);
    case 3: return static_cast<int>(damage * kHardScale);
    case 4: return static_cast<int>(damage * kVeryHardScale);
    default: return damage;
  }
}

// An enemy's body: half width either side of x, extents above and below y.
struct EnemyBox {
  float halfWidth, above, below;
};

// A size that grows with the large byte L: (factor L + 0.5) times size.
static float Grown(float factor, float L, float size) { return (factor * L + 0.5f) * size; }

// The box player shots must touch; L is the large byte.
static EnemyBox ShotBox(int kind, const EnemyRecord& e) {
  float L = e.large;
  switch (kind) {
    case KindHallf: return {Grown(0.42f, L, 16), Grown(0.42f, L, 60), Grown(0.42f, L, 60)};
    case KindSallf: return {Grown(0.45f, L, 41), Grown(0.82f, L, 17), Grown(0.92f, L, 17)};
    case KindFallf: return {15, 48, 48};
    case KindKallf: return {Grown(0.42f, L, 24), Grown(0.42f, L, 32), Grown(0.42f, L, 32)};
    case KindRallf: return {Grown(0.40f, L, 32), Grown(0.40f, L, 50), Grown(0.40f, L, 50)};
    case KindWallf: return {Grown(0.45f, L, 52), Grown(0.45f, L, 36), Grown(0.45f, L, 36)};
    case KindZallf: return {Grown(0.45f, L, 28), Grown(0.45f, L, 58), Grown(0.45f, L, 58)};
    case KindWiallf: return {13, 33, 33};
    case KindBoss1: return {21, 54, 54};
    case KindBkallf: return {27, 32, 32};
    case KindHaritt: return {16, 16, 16};
    default: return {0, 0, 0};
  }
}

static bool IsBoss(int kind) { return kind == KindBoss1 || kind == KindBkallf; }

static void HurtEnemy(int kind, EnemyRecord& e, int damage) {
  e.hp -= damage;
  if (e.hp <= 0) {
    PlaySound(IsBoss(kind) ? js16b : js7b, PlayOnce, FromStart);
    e.state = EnemyDying;  // the death explosion and drops take over
    e.deathTimer = 0;
  } else {
    PlaySound(js6b, PlayOnce, FromStart);
    e.hitFlash = 1;
  }
}

// One shot against one enemy. The box stays the one chosen at the start of the
// frame, even if a bomb starts exploding on the way.
static void TestShotOnEnemy(PlayerShot& shot, WeaponClass weapon, float w, float h, int kind,
                            EnemyRecord& e) {
  if (e.state != EnemyActive) return;
  // Only blades and pellets can touch the ghostly rallf.
  if (kind == KindRallf && weapon != Slash && weapon != Spread) return;
  EnemyBox box = ShotBox(kind, e);
  bool overlap = e.x + box.halfWidth > shot.x - w / 2 && e.x - box.halfWidth < shot.x + w / 2 &&
                 e.y + box.below > shot.y - h / 2 && e.y - box.above < shot.y + h / 2;
  if (!overlap) return;

  bool invulnerable = kind == KindHaritt || (kind == KindBoss1 && e.mode == Boss1Guard);
  int repeat = 0;
  switch (weapon) {
    case Slash:
    case Spread:
      if (invulnerable) {
        PlaySound(js14b, PlayOnce, FromStart);
      } else {
        HurtEnemy(kind, e, shot.damage);
      }
      shot.burst = 1;
      return;
    case Wave: repeat = kWaveRepeat; break;
    case Laser: repeat = kLaserRepeat; break;
    case Bomb:
      if (shot.active == 1) {
        PlaySound(js11b, PlayOnce, FromStart);
        shot.active = 2;
      }
      repeat = kBombRepeat;
      break;
    default: return;
  }
  if (frameCounter % repeat != 0) return;
  if (invulnerable) {
    PlaySound(js14b, PlayOnce, FromStart);
  } else {
    HurtEnemy(kind, e, shot.damage);
  }
}

void HitEnemiesWithShots() {
  static const int kHitOrder[] = {KindHallf, KindSallf, KindFallf,  KindKallf, KindRallf,
                                  KindWallf, KindZallf, KindWiallf, KindBoss1, KindBkallf};
  WeaponHit hit = WeaponHitOf(player.weaponId);
  if (hit.weapon == NoWeapon) return;
  int damage = ScaleDamageToEnemy(hit.baseDamage);
  for (int s = 0; s < kShotSlots; ++s) {
    PlayerShot& shot = playerShots[s];
    if ((shot.active != 1 && shot.active != 2) || shot.burst != 0) continue;
    shot.damage = damage;
    bool exploding = hit.weapon == Bomb && shot.active == 2;
    float w = exploding ? kBlastSize : hit.width;
    float h = exploding ? kBlastSize : hit.height;
    for (int j = 0; j < kPoolSlots; ++j) {
      for (int kind : kHitOrder) {
        TestShotOnEnemy(shot, hit.weapon, w, h, kind, enemyPools[kind].slots[j]);
      }
    }
    for (int j = 0; j < kHarittSlots; ++j) {
      TestShotOnEnemy(shot, hit.weapon, w, h, KindHaritt, enemyPools[KindHaritt].slots[j]);
    }
  }
}

// ---- Enemy bodies against the player ----

struct ContactBox {
  float halfWidth, extent;  // extent above and below y
  int damage;
};

// The bodies that hurt on touch differ in places from the boxes shots must hit.
static ContactBox ContactBoxOf(int kind, const EnemyRecord& e) {
  float L = e.large;
  int V = e.variant, large = e.large;
  switch (kind) {
    case KindHallf: return {Grown(0.42f, L, 16), Grown(0.42f, L, 60), V + 2 * large + 3};
    case KindSallf: return {Grown(0.42f, L, 41), Grown(0.42f, L, 17), V + 2 * large + 3};
    case KindFallf: return {15, 48, V + 4};
    case KindKallf: return {Grown(0.42f, L, 24), Grown(0.42f, L, 32), V + 2 * large + 3};
    case KindRallf: return {Grown(0.40f, L, 32), Grown(0.40f, L, 50), V + 2 * large + 3};
    case KindWallf: return {Grown(0.40f, L, 52), Grown(0.40f, L, 36), V + 2 * large + 4};
    case KindZallf: return {Grown(0.40f, L, 28), Grown(0.40f, L, 58), V + 2 * large + 4};
    case KindWiallf: return {13, 33, V + 3};
    case KindBoss1: return {21, 54, 4};
    case KindBkallf: return {27, 32, 4};
    case KindHaritt: return {16, 16, 4 * V + 6};
    default: return {0, 0, 0};
  }
}

void DamagePlayer(int damage) {
  switch (difficulty) {
    case 0: player.life = player.life - damage / 2; break;
    case 1: player.life = static_cast<int>(player.life - damage / 1.5); break;
    case 3: player.life = static_cast<int>(player.life - damage * 1.5); break;
    case 4: player.life = player.life - 2 * damage; break;
    default: player.life = player.life - damage; break;
  }
}

static void TouchEnemy(int kind, const EnemyRecord& e, float bodyTop, float bodyBottom) {
  if (e.state != EnemyActive) return;
  ContactBox box = ContactBoxOf(kind, e);
  float screenX = e.x - cameraX;
  bool overlap = screenX + box.halfWidth > player.screenX - kContactHalfWidth &&
                 screenX - box.halfWidth < player.screenX + kContactHalfWidth &&
                 e.y + box.extent > bodyTop && e.y - box.extent < bodyBottom;
  if (!overlap || player.dyingState != PlayerAlive || player.hurtTimer >= kInvulnerableFrom) return;
  DamagePlayer(box.damage);
  if (player.life <= 0) {
    player.life = 0;  // the main loop starts the dying sequence
    return;
  }
  PlaySound(js8b, PlayOnce, FromStart);
  player.hurtTimer = 0;
  player.dyingState = PlayerKnockedDown;  // knocked down; later contacts this frame find it hurt
}

void CheckEnemyContact() {
  static const int kContactOrder[] = {KindHallf, KindSallf, KindFallf,  KindKallf, KindRallf,
                                      KindWallf, KindZallf, KindWiallf, KindBoss1, KindBkallf};
  // The top is (0.3 - 0.2 crouching) of the body above its centre.
  float bodyTop = player.y - (0.3f - 0.2f * player.crouching) * kPlayerBodyHeight;
  float bodyBottom = player.y + kContactBelow;
  for (int kind : kContactOrder) {
    for (int j = 0; j < kPoolSlots; ++j) {
      TouchEnemy(kind, enemyPools[kind].slots[j], bodyTop, bodyBottom);
    }
  }
  for (int j = 0; j < kHarittSlots; ++j) {
    TouchEnemy(KindHaritt, enemyPools[KindHaritt].slots[j], bodyTop, bodyBottom);
  }
}
