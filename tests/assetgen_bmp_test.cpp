// The picture generator's BMP files read back through SDL pixel for pixel:
// indexed with a palette, RLE8 where that is smaller, true colour past 256
// colours, and the key colour kept as it is.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace {

namespace fs = std::filesystem;

struct Written {
  std::vector<Rgb> pixels;  // as SDL reads them, 0xRRGGBB
  int bitsPerPixel = 0;
  uint32_t compression = 0;
};

Written WriteAndRead(const Canvas& canvas) {
  fs::path path = fs::temp_directory_path() / ("morvane-bmp-" + std::to_string(getpid()) + ".bmp");
  Written out;
  EXPECT_TRUE(WriteBmp(path.string(), canvas));
  if (std::FILE* file = std::fopen(path.string().c_str(), "rb")) {
    unsigned char header[34] = {};
    if (std::fread(header, 1, sizeof header, file) == sizeof header) {
      out.bitsPerPixel = header[28] | header[29] << 8;
      out.compression = header[30] | header[31] << 8 | header[32] << 16 | header[33] << 24;
    }
    std::fclose(file);
  }
  SDL_Surface* loaded = SDL_LoadBMP(path.string().c_str());
  fs::remove(path);
  if (!loaded) {
    ADD_FAILURE() << "SDL cannot read it: " << SDL_GetError();
    return out;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(argb->w, canvas.width);
  EXPECT_EQ(argb->h, canvas.height);
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      out.pixels.push_back(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] &
                           0xFFFFFF);
  SDL_FreeSurface(argb);
  return out;
}

// Rows that give the encoder every case: long runs (past one count byte),
// lone pixels, stretches of two and of three or more differing pixels, odd
// and even lengths, a row ending in a stretch.
Canvas MixedRows(int width) {
  Canvas c(width, 7);
  for (int x = 0; x < width; ++x) {
    c.Set(x, 1, x % 2 ? MakeRgb(10, 20, 30) : MakeRgb(200, 100, 50));
    c.Set(x, 2, (x / 3) % 2 ? kKey : MakeRgb(x % 60, 0, 0));
    c.Set(x, 3, x < 2 || x % 7 == 0 ? MakeRgb(0, x % 60, 0) : kKey);
    c.Set(x, 4, MakeRgb(0, 0, (x * 37) % 90));
    c.Set(x, 5, x % 5 < 2 ? MakeRgb(9, 9, 9) : MakeRgb(0, 0, x % 5));
  }
  c.Set(width - 1, 6, MakeRgb(1, 2, 3));
  return c;
}

TEST(BmpFiles, IndexedPicturesReadBackExactly) {
  for (int width : {1, 2, 3, 5, 64, 255, 256, 257, 600}) {
    Canvas c = MixedRows(width);
    Written w = WriteAndRead(c);
    EXPECT_EQ(w.bitsPerPixel, 8) << width;
    EXPECT_EQ(w.pixels, c.pixels) << "width " << width;
  }
}

TEST(BmpFiles, MostlyClearPictureIsRunLengthEncoded) {
  Canvas sprite(128, 128);
  FillCircle(sprite, 64, 64, 20, MakeRgb(40, 160, 90));
  Written w = WriteAndRead(sprite);
  EXPECT_EQ(w.compression, 1u);  // RLE8
  EXPECT_EQ(w.pixels, sprite.pixels);
}

TEST(BmpFiles, NoisyPictureStaysUncompressedAndPastAPaletteTrueColour) {
  Canvas noise(40, 7);
  for (int i = 0; i < 280; ++i) noise.pixels[i] = MakeRgb(i % 256, i / 256, 7);
  Written w = WriteAndRead(noise);
  EXPECT_EQ(w.bitsPerPixel, 24);
  EXPECT_EQ(w.pixels, noise.pixels);

  Canvas few(40, 7);
  for (int i = 0; i < 280; ++i) few.pixels[i] = MakeRgb((i * 97) % 256, 0, 0);
  w = WriteAndRead(few);
  EXPECT_EQ(w.bitsPerPixel, 8);
  EXPECT_EQ(w.compression, 0u);
  EXPECT_EQ(w.pixels, few.pixels);
}

}  // namespace
