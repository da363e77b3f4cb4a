// The common kinds against a small terrain of the test's own.
#include <algorithm>
#include <vector>

#include "enemies/behaviour.h"
#include "enemies_fixture.h"

using EnemyTerrain = EnemyWorld;

// Both ends of each range are filled, and the caller keeps them inside the grid. A cell is 32
// pixels wide and high, so column 10 starts at x 320 and row 10 at y 320.
static void Fill(int row0, int row1, int col0, int col1, int8_t cell) {
  for (int r = row0; r <= row1; ++r) {
    for (int c = col0; c <= col1; ++c) collisionGrid[r * kGridColumns + c] = cell;
  }
}

TEST_F(EnemyTerrain, ASpikeBlockRestsAtAWallThenSlidesBack) {
  Fill(0, 14, 10, 10, CellSolid);  // a wall from x 320 to 351
  EnemyRecord& e = Place(KindHaritt, 0, 200, 208, 1);
  e.facing = 0;  // a block moves against its facing: to the right
  int still = 0;
  float furthest = 0, lastStep = 0;
  // 250 frames cover the way to the wall, the rest of 100 frames and the start of the way back,
  // which lastStep needs.
  for (int frame = 0; frame < 250; ++frame) {
    float x = e.x;
    UpdateHaritt(e, 0);
    still += e.x == x;
    furthest = std::max(furthest, e.x);
    lastStep = e.x - x;
  }
  // The block reaches 16 pixels to each side of its x.
  EXPECT_NEAR(furthest + 16, 319.0f, 1.5f);  // it went up to the wall's face
  EXPECT_EQ(still, 100);
  EXPECT_EQ(e.facing, 1);
  EXPECT_NEAR(lastStep, -1.1f, 1e-3);
}

TEST_F(EnemyTerrain, AWalkerTurnsAtAWall) {
  Fill(10, 10, 0, 30, CellSolid);   // floor at y 320
  Fill(0, 9, 14, 14, CellSolid);    // wall at x 448
  EnemyRecord& e = Place(KindWallf, 0, 380, 300, 0);
  e.facing = 1;
  float furthest = 0;
  for (int frame = 0; frame < 199; ++frame) {
    UpdateWallf(e, 0);
    furthest = std::max(furthest, e.x);
  }
  EXPECT_EQ(e.facing, 0);
  // The walker is 26 pixels wide on each side, so it has to turn at about x 422.
  EXPECT_LT(furthest + 26, 448.5f);
  EXPECT_LT(e.x, furthest);
  EXPECT_EQ(e.airborne, 0);
  EXPECT_NEAR(e.y + 18, 320.0f, 1.0f);
}

TEST_F(EnemyTerrain, AChargerInTheAirAtItsHourWalksUntilItLands) {
  Fill(10, 10, 0, 30, CellSolid);  // floor at y 320
  EnemyRecord& e = Place(KindFallf, 0, 300, 150, 0);
  e.facing = 1;
  e.timer = 599;
  e.airborne = 1;
  std::vector<float> steps;
  for (int frame = 0; frame < 200; ++frame) {
    float x = e.x;
    UpdateFallf(e, 0);
    steps.push_back(e.x - x);
  }
  // The last step only shows the charge if the fall has ended by then.
  ASSERT_EQ(e.airborne, 0);
  // It walks at 0.4 while falling and moves at three times that once it is on the floor.
  EXPECT_NEAR(steps.front(), 0.4f, 1e-4);
  EXPECT_NEAR(steps.back(), 1.2f, 1e-4);
  EXPECT_NEAR(e.y + 48, 320.0f, 1.0f);
}

TEST_F(EnemyTerrain, WalkersTurnAtEachWallAndSpikeBlocksAtAnyContact) {
  const struct {
    bool spikeBlock;
    int kind;
    int walls, floorsAndCeilings;
    int facing, deathTimer;
  } cases[] = {
      {false, KindHallf, 1, 0, 1, 0},  {false, KindHallf, 2, 0, 0, 0},
      {false, KindHallf, 0, 3, 0, 0},  {false, KindBoss1, 1, 1, 1, 0},
      {true, KindHaritt, 0, 1, 1, 1},  {true, KindHaritt, 1, 1, 0, 1},
      {true, KindHaritt, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Record 3 is used again for each case; the last row expects a deathTimer of 0 after rows that
    // left 1, so Place has to clear it.
    EnemyRecord& e = Place(c.kind, 3, 100, 100);
    e.facing = 0;
    MoveContacts met;
    met.walls = c.walls;
    met.floorsAndCeilings = c.floorsAndCeilings;
    if (c.spikeBlock) {
      TurnSpikeBlock(e, met);
    } else {
      TurnAtContacts(e, met);
    }
    EXPECT_EQ(e.facing, c.facing) << c.kind << " " << c.walls << " " << c.floorsAndCeilings;
    EXPECT_EQ(e.deathTimer, c.deathTimer) << c.kind;
  }
}
