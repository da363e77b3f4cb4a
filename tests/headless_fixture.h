// Starts the platform headless for tests that draw, play or pump, with an
// optional folder of fixture files as the data overlay.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>
#include <string>

#include "platform/platform.h"

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtureDir = std::filesystem::temp_directory_path() /
                 ("morvane-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(fixtureDir);
    platformOptions = PlatformOptions{};
    platformOptions.headless = true;
    platformOptions.dataDir = fixtureDir.string();
    ASSERT_TRUE(PreparePlatformOptions());
    ASSERT_EQ(PlatformStartup(), 0);
  }
  void TearDown() override {
    PlatformShutdown();
    std::filesystem::remove_all(fixtureDir);
    platformOptions = PlatformOptions{};
  }

  // Writes a BMP of w x h pixels, each given as 0xRRGGBB row by row, into the
  // fixture folder under the game path `name` ("bmap/x.bmp").
  void WriteBmp(const std::string& name, int w, int h, const uint32_t* pixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + 3 * x;
        uint32_t c = pixels[y * w + x];
        p[0] = c >> 16;
        p[1] = c >> 8;
        p[2] = c;
      }
    std::filesystem::path path = fixtureDir / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
  }

  // A one-colour image.
  void WriteSolidBmp(const std::string& name, int w, int h, uint32_t colour) {
    std::vector<uint32_t> pixels(w * h, colour);
    WriteBmp(name, w, h, pixels.data());
  }

  // A short silent WAV of the given length.
  void WriteWav(const std::string& name, int millis) {
    const int rate = 22050;
    int samples = rate * millis / 1000;
    std::vector<uint8_t> bytes(44 + 2 * samples, 0);
    auto put = [&](int at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    std::memcpy(&bytes[0], "RIFF", 4);
    put(4, 36 + 2 * samples, 4);
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, rate, 4);
    put(28, rate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&bytes[36], "data", 4);
    put(40, 2 * samples, 4);
    std::filesystem::path path = fixtureDir / name;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }

  std::filesystem::path fixtureDir;
};
