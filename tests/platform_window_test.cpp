// Where the frame goes in a window of any size, how it is scaled into the
// window's buffer, and which GL draws in software.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform_internal.h"
#include "platform/soft_blit.h"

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

// Every pixel of the frame becomes a scale x scale block at its place, and
// nothing outside the frame's place is touched.
TEST(FrameInWindow, WholeScaleCopyRepeatsEachPixel) {
  constexpr Uint32 kUntouched = 0x12345678;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < frame->h; ++y)
    for (int x = 0; x < frame->w; ++x)
      static_cast<Uint32*>(frame->pixels)[y * frame->pitch / 4 + x] = 0xFF000000u | (y << 8) | x;
  for (int scale : {1, 2, 3}) {
    const SDL_Point place{5, 2};
    SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 40, 14, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(window, nullptr, kUntouched);
    ScaleFrameWhole(frame, window, place, scale);
    for (int y = 0; y < window->h; ++y)
      for (int x = 0; x < window->w; ++x) {
        int fx = (x - place.x) / scale, fy = (y - place.y) / scale;
        bool inside = x >= place.x && y >= place.y && fx < frame->w && fy < frame->h;
        Uint32 want = inside ? (0xFF000000u | (fy << 8) | fx) : kUntouched;
        ASSERT_EQ(static_cast<Uint32*>(window->pixels)[y * window->pitch / 4 + x], want)
            << "scale " << scale << " at " << x << "," << y;
      }
    SDL_FreeSurface(window);
  }
  SDL_FreeSurface(frame);
}

// A fade over the whole frame blended in by the copy gives the window the
// very pixels of the frame faded first and copied after, at every scale.
TEST(FrameInWindow, WholeScaleCopyBlendsTheFadeAsTheFrameWouldHaveIt) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* faded = SDL_CreateRGBSurfaceWithFormat(0, 7, 3, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int i = 0; i < frame->w * frame->h; ++i)
    static_cast<Uint32*>(frame->pixels)[i] = 0xFF000000u | (i * 0x2F1D37u & 0xFFFFFF);
  for (Uint8 alpha : {1, 2, 128, 254, 255})
    for (int scale : {1, 2, 3}) {
      const FrameFade fade{true, 0, 0, 16, alpha};
      SDL_BlitSurface(frame, nullptr, faded, nullptr);
      ASSERT_TRUE(SoftFillBlended(faded, {0, 0, 7, 3}, fade.r, fade.g, fade.b, fade.a));
      SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, 40, 14, 32, SDL_PIXELFORMAT_RGB888);
      SDL_Surface* got = SDL_CreateRGBSurfaceWithFormat(0, 40, 14, 32, SDL_PIXELFORMAT_RGB888);
      ScaleFrameWhole(faded, want, {5, 2}, scale);
      ScaleFrameWhole(frame, got, {5, 2}, scale, &fade);
      EXPECT_EQ(std::memcmp(want->pixels, got->pixels, static_cast<size_t>(want->pitch) * want->h), 0)
          << "alpha " << int{alpha} << " scale " << scale;
      SDL_FreeSurface(want);
      SDL_FreeSurface(got);
    }
  SDL_FreeSurface(frame);
  SDL_FreeSurface(faded);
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

// The message of no display names the displays the environment gave, so a
// player sees which one did not answer; with none set it says so.
TEST(NoDisplay, NamesTheDisplaysTried) {
  const struct {
    const char* x;
    const char* wayland;  // nullptr = unset
    const char* said;
  } cases[] = {
      {nullptr, nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {":99", nullptr, "nothing answers at DISPLAY :99"},
      {":99", "wayland-1", "nothing answers at DISPLAY :99 and WAYLAND_DISPLAY wayland-1"},
      {nullptr, "wayland-0", "nothing answers at WAYLAND_DISPLAY wayland-0"},
  };
  std::string saved[2];
  bool had[2];
  const char* names[2] = {"DISPLAY", "WAYLAND_DISPLAY"};
  for (int i = 0; i < 2; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    if (value) saved[i] = value;
  }
  for (const auto& c : cases) {
    const char* values[2] = {c.x, c.wayland};
    for (int i = 0; i < 2; ++i) {
      if (values[i]) setenv(names[i], values[i], 1);
      else unsetenv(names[i]);
    }
    EXPECT_EQ(NoDisplayReason(), c.said);
  }
  for (int i = 0; i < 2; ++i) {
    if (had[i]) setenv(names[i], saved[i].c_str(), 1);
    else unsetenv(names[i]);
  }
}
