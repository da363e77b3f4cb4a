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

// ---- Exploding shots (the bomb's) ----
constexpr float kBlastSize = 75.0f;  // the explosion's box, both ways

// ---- The player's body against enemy bodies ----
constexpr float kContactHalfWidth = 6.0f;
constexpr float kContactBelow = 16.8f;

struct WeaponHit {
  const WeaponClassRow* weapon;  // null: no weapon in hand
  int baseDamage;
  float width, height;  // the flying shot's hit box, centred on it
};

static WeaponHit WeaponHitOf(int weaponId) {
  const WeaponClassRow* weapon = WeaponClassRowOf(weaponId);
  if (weapon == nullptr) return {};
  const int id = weapon->hitsAlikeAtEveryLevel ? WeaponIdOf(weaponId / 10, 0) : weaponId;
  const WeaponLevelRow* level = WeaponLevelRowOf(id);
  if (level == nullptr) return {};
  return {weapon, level->damage, level->hitWidth, level->hitHeight};
}

int ScaleDamageToEnemy(int damage) {
  switch (difficulty) {
    case DifficultyVeryEasy: return 2 * damage;
    case DifficultyEasy: return static_cast<int>(damage * kEasyScale);
    case DifficultyHard: return static_cast<int>(damage * kHardScale);
    case DifficultyVeryHard: return static_cast<int>(damage * kVeryHardScale);
    default: return damage;
  }
}

// A size that grows with the large byte L: (growth L + 0.5) times size.
static float Grown(const GrowingSize& g, float L) { return (g.growth * L + 0.5f) * g.size; }

static void HurtEnemy(int kind, EnemyRecord& e, int damage) {
  e.hp -= damage;
  if (e.hp <= 0) {
    PlaySound(KindRow(kind).boss ? js16b : js7b, PlayOnce, FromStart);
    e.state = EnemyDying;  // the death explosion and drops take over
    e.deathTimer = 0;
  } else {
    PlaySound(js6b, PlayOnce, FromStart);
    e.hitFlash = 1;
  }
}

// One shot against one enemy. The box stays the one chosen at the start of the
// frame, even if a bomb starts exploding on the way.
static void TestShotOnEnemy(PlayerShot& shot, const WeaponClassRow& weapon, float w, float h,
                            int kind, EnemyRecord& e) {
  if (e.state != EnemyActive) return;
  const EnemyKindRow& row = KindRow(kind);
  ShotEffect effect = row.invulnerable         ? ShotEffect::Clangs
                      : row.shotEffect != nullptr ? row.shotEffect(e, weapon)
                                                  : ShotEffect::Hurts;
  if (effect == ShotEffect::PassesThrough) return;
  const float L = e.large;
  const float halfWidth = Grown(row.shotBox.halfWidth, L);
  const float above = Grown(row.shotBox.above, L), below = Grown(row.shotBox.below, L);
  bool overlap = e.x + halfWidth > shot.x - w / 2 && e.x - halfWidth < shot.x + w / 2 &&
                 e.y + below > shot.y - h / 2 && e.y - above < shot.y + h / 2;
  if (!overlap) return;

  bool invulnerable = effect == ShotEffect::Clangs;
  if (weapon.burstsOnHit) {
    if (invulnerable) {
      PlaySound(js14b, PlayOnce, FromStart);
    } else {
      HurtEnemy(kind, e, shot.damage);
    }
    shot.burst = 1;
    return;
  }
  if (weapon.blast != nullptr && shot.active == ShotFlying) {
    PlaySound(js11b, PlayOnce, FromStart);
    shot.active = ShotExploding;
  }
  if (frameCounter % weapon.repeatFrames != 0) return;
  if (invulnerable) {
    PlaySound(js14b, PlayOnce, FromStart);
  } else {
    HurtEnemy(kind, e, shot.damage);
  }
}

// Each shot meets slot j of every kind of the usual pool size in hit order,
// slot by slot; then the larger pools (the spike blocks), whole.
void HitEnemiesWithShots() {
  WeaponHit hit = WeaponHitOf(player.weaponId);
  if (hit.weapon == nullptr) return;
  int damage = ScaleDamageToEnemy(hit.baseDamage);
  for (int s = 0; s < kShotSlots; ++s) {
    PlayerShot& shot = playerShots[s];
    if ((shot.active != ShotFlying && shot.active != ShotExploding) || shot.burst != 0) continue;
    shot.damage = damage;
    bool exploding = hit.weapon->blast != nullptr && shot.active == ShotExploding;
    float w = exploding ? kBlastSize : hit.width;
    float h = exploding ? kBlastSize : hit.height;
    for (int j = 0; j < kPoolSlots; ++j) {
      for (int i = 0; i < kEnemyHitOrderLength; ++i) {
        const int kind = kEnemyHitOrder[i];
        if (enemyPools[kind].slotCount != kPoolSlots) continue;
        TestShotOnEnemy(shot, *hit.weapon, w, h, kind, enemyPools[kind].slots[j]);
      }
    }
    for (int i = 0; i < kEnemyHitOrderLength; ++i) {
      const int kind = kEnemyHitOrder[i];
      const EnemyPool& pool = enemyPools[kind];
      if (pool.slotCount == kPoolSlots) continue;
      for (int j = 0; j < pool.slotCount; ++j) {
        TestShotOnEnemy(shot, *hit.weapon, w, h, kind, pool.slots[j]);
      }
    }
  }
}

// ---- Enemy bodies against the player ----

void DamagePlayer(int damage) {
  switch (difficulty) {
    case DifficultyVeryEasy: player.life = player.life - damage / 2; break;
    case DifficultyEasy: player.life = static_cast<int>(player.life - damage / 1.5); break;
    case DifficultyHard: player.life = static_cast<int>(player.life - damage * 1.5); break;
    case DifficultyVeryHard: player.life = player.life - 2 * damage; break;
    default: player.life = player.life - damage; break;
  }
}

bool EnemyBodyTouchesPlayer(int kind, const EnemyRecord& e, float margin) {
  // The top is (0.3 - 0.2 crouching) of the body above its centre.
  const float bodyTop = player.y - (0.3f - 0.2f * player.crouching) * kPlayerBodyHeight;
  const float bodyBottom = player.y + kContactBelow;
  const ContactBox& box = KindRow(kind).contact;
  const float halfWidth = Grown(box.halfWidth, e.large) + margin;
  const float extent = Grown(box.extent, e.large) + margin;
  const float screenX = e.x - cameraX;
  return screenX + halfWidth > player.screenX - kContactHalfWidth &&
         screenX - halfWidth < player.screenX + kContactHalfWidth && e.y + extent > bodyTop &&
         e.y - extent < bodyBottom;
}

static void TouchEnemy(int kind, const EnemyRecord& e) {
  if (e.state != EnemyActive) return;
  if (!EnemyBodyTouchesPlayer(kind, e, 0.0f) || player.dyingState != PlayerAlive ||
      player.hurtTimer >= kInvulnerableFrom)
    return;
  const ContactBox& box = KindRow(kind).contact;
  DamagePlayer(box.base + box.perVariant * e.variant + box.perLarge * e.large);
  if (player.life <= 0) {
    player.life = 0;  // the main loop starts the dying sequence
    return;
  }
  PlaySound(js8b, PlayOnce, FromStart);
  player.hurtTimer = 0;
  player.dyingState = PlayerKnockedDown;  // knocked down; later contacts this frame find it hurt
}

// Kind by kind in hit order, each pool whole.
void CheckEnemyContact() {
  for (int i = 0; i < kEnemyHitOrderLength; ++i) {
    const EnemyPool& pool = enemyPools[kEnemyHitOrder[i]];
    for (int j = 0; j < pool.slotCount; ++j) {
      TouchEnemy(kEnemyHitOrder[i], pool.slots[j]);
    }
  }
}
