#include <gtest/gtest.h>

#include "front_test_support.h"
#include "player/player.h"
#include "ui/hud.h"

namespace {

TEST(AreaBanner, SlidesInDriftsAndSlidesOut) {
  const struct { int t; bool drawn; int x, opacity; } cases[] = {
      {2, true, -126, 2},     // first frame: far left, nearly clear
      {254, true, 126, 254},
      {256, true, 128, 255},  // opaque drift
      {510, true, 143, 255},
      {512, true, 144, 255},  // fade-out starts
      {766, true, 398, 2},    // last frame drawn
      {768, false, 0, 0},
  };
  for (auto c : cases) {
    BannerPose pose = AreaBannerPose(c.t);
    EXPECT_EQ(pose.drawn, c.drawn) << c.t;
    if (!c.drawn) continue;
    EXPECT_EQ(pose.x, c.x) << c.t;
    EXPECT_EQ(pose.opacity, c.opacity) << c.t;
  }
}

TEST(AreaBanner, LastsThreeHundredEightyFourFrames) {
  StartHeadlessPlatformOnce();
  player = PlayerState{};
  player.maxLife = player.life = 20;
  areaBannerActive = 1;
  areaBannerTimer = 0;
  for (int frame = 1; frame <= 383; ++frame) DrawHud();
  EXPECT_EQ(areaBannerActive, 1);
  EXPECT_EQ(areaBannerTimer, 766);
  DrawHud();
  EXPECT_EQ(areaBannerActive, 0);
  EXPECT_EQ(areaBannerTimer, 0);
  DrawHud();
  EXPECT_EQ(areaBannerTimer, 0);  // stopped: the clock no longer runs
}

TEST(HudDigits, TensAndUnits) {
  const struct { int value, tens, units; } cases[] = {
      {0, 33, 33}, {7, 33, 40}, {99, 42, 42}, {10, 34, 33}, {123, 35, 36},
      {-1, 33, 32},  // lives during the game over
  };
  for (auto c : cases) {
    EXPECT_EQ(HudDigitCell(c.value, 10), c.tens) << c.value;
    EXPECT_EQ(HudDigitCell(c.value, 1), c.units) << c.value;
  }
}

}  // namespace
