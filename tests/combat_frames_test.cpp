// Whole frames of the world: an enemy wakes as the camera nears, darts at the
// player, hurts it, is cut down, explodes and leaves a drop that is collected.
#include "app/play_frame.h"
#include "core/input.h"
#include "enemies_fixture.h"
#include "world/room.h"
#include "enemies/hits.h"

// The game's own frame without drawing, over a floor the player stands on.
class CombatFrames : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    for (int column = 0; column < kGridColumns; ++column) {
      collisionGrid[kFloorRow * kGridColumns + column] = CellSolid;
    }
    rightExit.enabled = leftExit.enabled = topExit.enabled = bottomExit.enabled = 0;
    leftScrollLimit = rightScrollLimit = 0;
    roomResetRequest = false;
    gameState = Playing;
    padHeld = padPressed = 0;
    player.y = kStandingY;
  }
  static constexpr int kFloorRow = 11;        // solid row 11 spans y 352-383
  static constexpr float kStandingY = 323.0f;  // a 56-high body with its feet on y 351
};

static void RunWorldFrame() { PlayFrameSteps(FrameDrawing::Off); }

TEST_F(CombatFrames, AFlyerWakesHurtsDiesAndDrops) {
  SpawnEnemy(KindKallf, 0, 0, 0, 800, kStandingY, 20, 4);  // table 4 always drops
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
