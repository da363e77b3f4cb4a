// Where the frame goes in a window of any size, and which GL draws in software.
#include <gtest/gtest.h>

#include "platform/platform_internal.h"

namespace {

TEST(FrameInWindow, WholeScaleCentredOrScaledDownToFit) {
  const struct {
    int width, height;
    SDL_Rect frame;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {800, 600, {80, 60, 640, 480}},        // scale 1 with bars all round
      {1279, 959, {319, 239, 640, 480}},     // one pixel short of scale 2
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},    // wide screen: scale 2
      {3840, 2160, {640, 120, 2560, 1920}},  // scale 4
      {500, 400, {0, 12, 500, 375}},         // smaller: whole, scaled down
      {640, 300, {120, 0, 400, 300}},        // too low
      {200, 600, {0, 225, 200, 150}},        // too narrow
  };
  for (const auto& c : cases) {
    SDL_Rect got = FrameRectIn(c.width, c.height);
    EXPECT_TRUE(SDL_RectEquals(&got, &c.frame))
        << c.width << "x" << c.height << ": " << got.w << "x" << got.h << "+" << got.x << "+" << got.y;
  }
}

TEST(FrameInWindow, SoftwareGlIsKnownByName) {
  const struct {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
  };
  for (const auto& c : cases) EXPECT_EQ(GlNameIsSoftware(c.name), c.software) << c.name;
}

}  // namespace
