#include <gtest/gtest.h>

#include <vector>

#include "core/assets.h"
#include "headless_fixture.h"
#include "player/player.h"
#include "ui/hud.h"
#include "world/area.h"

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

using Hud = HeadlessTest;

TEST_F(Hud, BannerLastsThreeHundredEightyFourFrames) {
  player = PlayerState{};
  player.maxLife = player.life = 20;
  areaBannerActive = 1;
  areaBannerTimer = 0;
  for (int frame = 1; frame <= 383; ++frame) AdvanceAreaBanner();
  EXPECT_EQ(areaBannerActive, 1);
  EXPECT_EQ(areaBannerTimer, 766);
  AdvanceAreaBanner();
  EXPECT_EQ(areaBannerActive, 0);
  EXPECT_EQ(areaBannerTimer, 0);
  AdvanceAreaBanner();
  EXPECT_EQ(areaBannerTimer, 0);  // stopped: the clock no longer runs
}

// The life bar is 8 pixels per point over a bar of the maximum; the banner
// stands opaque at x 128 when its clock reaches 256.
TEST_F(Hud, LifeBarAndBannerOnScreen) {
  constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;
  std::vector<uint32_t> bar(384 * 64);
  for (size_t i = 0; i < bar.size(); ++i) bar[i] = i < 384 * 32 ? kRed : kBlue;
  WriteBmp("bmap/lifeb.bmp", 384, 64, bar.data());
  WriteSolidBmp("bmap/areaall.bmp", 512, 384, kGreen);
  LoadImageStrip("bmap\\lifeb.bmp", 2, 1, 2, 384, 32, lifeb);
  LoadImageStrip("bmap\\areaall.bmp", 6, 2, 3, 256, 128, areaall);
  player = PlayerState{};
  player.maxLife = 20;
  player.life = 10;
  currentArea = 1;
  areaBannerActive = 1;
  areaBannerTimer = 254;

  SetBlendMode(0, 0);
  DrawBoxShape(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  AdvanceAreaBanner();
  DrawHud();
  EXPECT_EQ(ReadBackPixel(16 + 79, 10), kRed);
  EXPECT_EQ(ReadBackPixel(16 + 80, 10), kBlue);
  EXPECT_EQ(ReadBackPixel(16 + 159, 10), kBlue);
  EXPECT_EQ(ReadBackPixel(16 + 160, 10), 0u);
  EXPECT_EQ(ReadBackPixel(127, 150), 0u);
  EXPECT_EQ(ReadBackPixel(128, 150), kGreen);
  EXPECT_EQ(ReadBackPixel(383, 150), kGreen);
  EXPECT_EQ(ReadBackPixel(384, 150), 0u);

  // No fill at all for a life of 0.
  player.life = 0;
  areaBannerActive = 0;
  DrawBoxShape(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  DrawHud();
  EXPECT_EQ(ReadBackPixel(16, 10), kBlue);
}

TEST(HudDigits, TensAndUnits) {
  const struct { int value, tens, units; } cases[] = {
      {0, 33, 33}, {7, 33, 40}, {99, 42, 42}, {10, 34, 33}, {123, 35, 36},
      {-1, 33, 33},  // lives while the last is lost: 00, never a minus
  };
  for (auto c : cases) {
    EXPECT_EQ(HudDigitCell(c.value, 10), c.tens) << c.value;
    EXPECT_EQ(HudDigitCell(c.value, 1), c.units) << c.value;
  }
}

}  // namespace
