// The death explosion of an enemy: its drop roll on the first frame, the
// explosion's clock and its pictures.
#include "enemies/deaths.h"

#include "core/assets.h"
#include "core/random.h"
#include "enemies/enemy.h"
#include "platform/platform.h"
#include "player/pickups.h"
#include "world/camera.h"

// ---- Death explosion ----
constexpr int kFadeFrom = 64;         // deathTimer beyond this fades out
constexpr int kDeathEnd = 128;        // deathTimer at which the slot is free
constexpr int kDeathStep = 2;
constexpr int kBoomCellFrames = 5;    // deathTimer steps per boom cell
constexpr int kBoomCells = 25;
constexpr double kLargeBoomScale = 1.7;

// The drop roll on an explosion's first frame, then the explosion's clock;
// the record is freed once the explosion is over.
void AdvanceEnemyDeath(EnemyRecord& enemy) {
  if (enemy.state != EnemyDying) return;
  if (enemy.deathTimer == 0) {
    int r = rand15() % 100;  // drawn even when the table drops nothing
    RollDropTable(enemy.dropTable, r, enemy.x, enemy.y);
  }
  enemy.deathTimer += kDeathStep;
  if (enemy.deathTimer >= kDeathEnd) {
    enemy.state = EnemyFree;
    enemy.deathTimer = 0;
  }
}

static void DrawEnemyDeath(const EnemyRecord& enemy) {
  if (enemy.state != EnemyDying) return;
  if (enemy.deathTimer > kFadeFrom) SetBlendMode(BlendAlpha, 511 - 4 * enemy.deathTimer);
  int cell = enemy.deathTimer / kBoomCellFrames;
  ImageHandle image = cell >= 0 && cell < kBoomCells ? boom[cell] : -1;
  if (enemy.large == 1) {
    BlitImageScaledRotated(static_cast<int>(enemy.x - cameraX), static_cast<int>(enemy.y),
                           kLargeBoomScale, 0.0, image, 1, 0);
  } else {
    BlitImage(static_cast<int>(enemy.x - 64 - cameraX), static_cast<int>(enemy.y - 64), image, 1);
  }
  SetBlendMode(BlendOpaque, 0);
}

// Large explosions first, so the small ones paint over them; the order also
// fixes the order of the drop rolls.
template <typename Visit>
static void VisitDyingEnemies(Visit visit) {
  for (int i = 0; i < kPoolSlots; ++i) {
    for (int k = 0; k < kEnemyExplosionOrderLength; ++k) {
      EnemyRecord& e = enemyPools[kEnemyExplosionOrder[k]].slots[i];
      if (e.large == 1) visit(e);
    }
  }
  // A boss is always large: a small one never explodes.
  for (int i = 0; i < kPoolSlots; ++i) {
    for (int k = 0; k < kEnemyExplosionOrderLength; ++k) {
      const int kind = kEnemyExplosionOrder[k];
      if (KindRow(kind).boss) continue;
      EnemyRecord& e = enemyPools[kind].slots[i];
      if (e.large == 0) visit(e);
    }
  }
}

void DrawEnemyDeaths() { VisitDyingEnemies(DrawEnemyDeath); }
void AdvanceEnemyDeaths() { VisitDyingEnemies(AdvanceEnemyDeath); }
