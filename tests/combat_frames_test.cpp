// Whole frames of the world: an enemy wakes as the camera nears, darts at the
// player, hurts it, is cut down, explodes and leaves a drop that is collected.
#include "enemies_fixture.h"
#include "player/combat.h"

using CombatFrames = EnemyWorld;

// The world's update steps and the drawing-time steps, in the frame's order.
static void RunWorldFrame() {
  frameCounter += 1;
  UpdatePickups();
  WakeEnemies();
  UpdateEnemies();
  UpdateEnemyShots();
  HitEnemiesWithShots();
  CheckEnemyContact();
  RunEnemyDeaths();
  CollectPickups();
}

TEST_F(CombatFrames, AFlyerWakesHurtsDiesAndDrops) {
  SpawnEnemy(KindKallf, 0, 0, 0, 800, 300, 20, 4);  // table 4 always drops
  EnemyRecord& k = enemyPools[KindKallf].slots[0];
  for (int i = 0; i < 10; ++i) RunWorldFrame();
  EXPECT_EQ(k.state, 10);
  EXPECT_FLOAT_EQ(k.x, 800.0f);

  cameraX = 100;  // the flyer is now 700 pixels right of the screen's edge
  int frames = 0;
  while (player.dyingState == 0 && frames < 1000) {
    RunWorldFrame();
    ++frames;
  }
  EXPECT_EQ(k.state, 1);
  EXPECT_NEAR(k.vx, -1.3f, 1e-5);  // it aimed straight left at the player
  EXPECT_EQ(player.life, 17);
  EXPECT_LT(k.x - cameraX - 12, player.screenX + 6);

  // Two slashes on it: the second kills it.
  player.weaponId = 0;
  for (int slash = 0; slash < 2; ++slash) {
    PlayerShot& s = playerShots[slash];
    s = PlayerShot{};
    s.active = 1;
    s.x = k.x - k.vx;  // where it will be after this frame's move
    s.y = k.y;
    RunWorldFrame();
  }
  EXPECT_EQ(k.state, 2);
  EXPECT_LE(k.hp, 0);

  // The explosion has rolled its drop where the flyer died; the player walks onto it.
  ASSERT_EQ(pickups[0].active, 1);
  EXPECT_FLOAT_EQ(pickups[0].x, k.x);
  player.screenX = pickups[0].x - cameraX;
  int coins = player.coins, life = player.life;
  RunWorldFrame();
  EXPECT_EQ(pickups[0].active, 0);
  EXPECT_TRUE(player.coins > coins || player.life > life);
  for (int i = 0; i < 70; ++i) RunWorldFrame();
  EXPECT_EQ(k.state, 0);
}
