// One typical frame's drawing on the headless renderer: three full-screen
// layers, 60 sprites, 256 small projectiles and a few blended draws.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace {

// Takes the colour as 0xRRGGBB; SDL_MapRGB keeps the low byte of each argument, so 0x4080C0 gives
// 0x40, 0x80 and 0xC0. With keyHalf the upper half is painted magenta.
void WriteFixture(const std::filesystem::path& path, int w, int h, Uint32 colour, bool keyHalf) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour >> 16, colour >> 8, colour));
  if (keyHalf) {
    SDL_Rect half{0, 0, w, h / 2};
    SDL_FillRect(s, &half, SDL_MapRGB(s->format, 255, 0, 255));
  }
  // SDL_SaveBMP does not create folders, so they must exist first.
  std::filesystem::create_directories(path.parent_path());
  SDL_SaveBMP(s, path.c_str());
  SDL_FreeSurface(s);
}

void BM_TypicalFrameDrawing(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "morvane-draw-bench";
  // The pictures must be on disk before the loads below; all of this set-up stays outside the
  // timed loop.
  WriteFixture(dir / "bmp/far.bmp", 640, 480, 0x4080C0, false);
  WriteFixture(dir / "bmp/panel.bmp", 640, 480, 0x806040, true);
  WriteFixture(dir / "bmap/sprites.bmp", 512, 512, 0xC04040, true);
  WriteFixture(dir / "bmap/shots.bmp", 128, 64, 0xF0F040, true);
  platformOptions = PlatformOptions{};
  platformOptions.headless = true;
  platformOptions.dataDir = dir.string();
  platformOptions.saveDir = (dir / "save").string();
  PreparePlatformOptions();
  PlatformStartup();
  ImageHandle far = LoadImageFile("bmp\\far.bmp");
  ImageHandle panel = LoadImageFile("bmp\\panel.bmp");
  ImageHandle sprites[64], shots[32];
  // The sheet sizes fit the cuts: 512 / 64 gives 8 by 8 sprites, and 128 / 16 by 64 / 16 gives 8
  // by 4 shots.
  LoadImageStrip("bmap\\sprites.bmp", 64, 8, 8, 64, 64, sprites);
  LoadImageStrip("bmap\\shots.bmp", 32, 8, 4, 16, 16, shots);
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    // Two copies side by side cover the screen while scrolling: at frame 100 they stand at -100
    // and 540.
    BlitImage(-(frame % 640), 0, far, 0);
    BlitImage(640 - (frame % 640), 0, far, 0);
    BlitImage(-(frame % 640), 0, panel, 1);
    BlitImage(640 - (frame % 640), 0, panel, 1);
    BlitImage(-(frame % 640), 0, panel, 1);
    for (int i = 0; i < 60; ++i) {
      // Spreads the sprites without a random generator, so runs draw the same: i = 10 in frame 1
      // gives x = 971 % 600 = 371 and y = 530 % 420 = 110.
      int x = (i * 97 + frame) % 600, y = (i * 53) % 420;
      if (i % 2)
        BlitImageMirrored(x, y, sprites[i], 1);
      else
        BlitImage(x, y, sprites[i], 1);
    }
    for (int i = 0; i < 256; ++i)
      BlitImageScaledRotated((i * 37 + frame) % 640, (i * 29) % 480, 1.0, i * 0.1, shots[i % 32], 1, 0);
    SetBlendMode(1, 128);
    for (int i = 0; i < 4; ++i) BlitImage(100 * i, 200, sprites[i], 1);
    SetBlendMode(2, 200);
    for (int i = 0; i < 4; ++i) BlitImage(100 * i, 300, sprites[i], 1);
    // Put back so the next frame's layers are not drawn with the last blend mode.
    SetBlendMode(0, 0);
    PresentFrame();
  }
  PlatformShutdown();
  // The save folder lies inside dir, so it goes too, once the platform has shut down.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TypicalFrameDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
