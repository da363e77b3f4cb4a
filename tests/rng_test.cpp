/*
 * Pins the first five values of rand15 from state 1.
 */
#include <gtest/gtest.h>

#include "core/random.h"

TEST(SharedRandom, FirstValuesFromStateOne) {
  rngState = 1;
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(rand15(), value);
}
