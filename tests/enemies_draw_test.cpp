#include "enemies_fixture.h"

using EnemyDrawing = EnemyWorld;

TEST_F(EnemyDrawing, AHitFlashLastsTwelveDrawnFramesAndRestartsOnAnotherHit) {
  // Every kind with a flash, including ones drawn by other rules or not at all.
  const int kinds[] = {KindBkallf, KindBoss1, KindHallf, KindSallf, KindFallf, KindKallf,
                       KindRallf,  KindWallf, KindZallf, KindWiallf};
  for (int kind : kinds) Place(kind, 2, 300, 200).hitFlash = 1;
  for (int frame = 1; frame <= 11; ++frame) DrawEnemies();
  for (int kind : kinds) EXPECT_EQ(enemyPools[kind].slots[2].hitFlash, 12) << kEnemyKindNames[kind];
  enemyPools[KindHallf].slots[2].hitFlash = 1;  // hit again
  DrawEnemies();
  for (int kind : kinds) {
    EXPECT_EQ(enemyPools[kind].slots[2].hitFlash, kind == KindHallf ? 2 : 0)
        << kEnemyKindNames[kind];
  }
}

TEST_F(EnemyDrawing, OnlyActiveEnemiesAreDrawnOrFlash) {
  for (uint8_t state : {0, 2, 10}) {
    EnemyRecord& e = Place(KindWallf, 0, 300, 200);
    e.state = state;
    e.hitFlash = 3;
    DrawEnemies();
    EXPECT_EQ(e.hitFlash, 3) << int(state);
  }
  // The sign and the spike block never flash.
  Place(KindYajiallt, 0, 300, 200).hitFlash = 3;
  Place(KindHaritt, 0, 300, 200).hitFlash = 3;
  DrawEnemies();
  EXPECT_EQ(enemyPools[KindYajiallt].slots[0].hitFlash, 3);
  EXPECT_EQ(enemyPools[KindHaritt].slots[0].hitFlash, 3);
}
