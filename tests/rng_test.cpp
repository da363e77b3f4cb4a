#include <gtest/gtest.h>

#include "core/random.h"
#include "player/shots.h"


TEST(SharedRandom, FirstValuesFromStateOne) {
  rngState = 1;
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(rand15(), value);
}

TEST(ShotLimits, TableByWeapon) {
  FillShotLimits();
  const struct { int weaponId, limit; } cases[] = {
      {0, 120}, {9, 120}, {10, 2}, {11, 3}, {12, 4}, {13, 0}, {20, 6}, {21, 8},
      {22, 10}, {23, 0},  {30, 2}, {42, 2}, {49, 2}, {50, 120}, {59, 120}};
  for (auto c : cases) EXPECT_EQ(shotLimitByWeapon[c.weaponId], c.limit) << c.weaponId;
}
