// The touch controls in a real (off-screen) window, through SDL's own event
// queue: a tap leaves the title's wait, the controls are drawn into the
// window but never into the frame, a key press hides them, and the run's
// record holds the touches as the input word.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/game.h"
#include "front/title.h"
#include "platform/platform.h"
#include "platform/touch.h"

namespace {

std::map<long long, std::function<void()>> steps;
std::map<std::string, long long> seen;

void RunStep(long long pump) {
  auto step = steps.find(pump);
  if (step != steps.end()) step->second();
}

SDL_Window* GameWindow() {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 8 && !window; ++id) window = SDL_GetWindowFromID(id);
  return window;
}

void PushFinger(Uint32 type, int control) {
  TouchPlace place = PlaceOfTouchControl(control);
  const TouchArea& area = CurrentTouchArea();
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 5;
  event.tfinger.fingerId = 1;
  event.tfinger.x = place.x / area.width;
  event.tfinger.y = place.y / area.height;
  SDL_PushEvent(&event);
}

// Pixels around the JUMP button where the window shows other than the frame
// the game drew (the window shows the frame at scale 1).
long long DrawnOverFrameAtJump() {
  SDL_Surface* shown = SDL_GetWindowSurface(GameWindow());
  if (!shown || shown->w != kScreenWidth || shown->h != kScreenHeight) return -1;
  TouchPlace jump = PlaceOfTouchControl(TouchJump);
  long long differ = 0;
  for (int dy = -20; dy <= 20; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      int x = int(jump.x) + dx, y = int(jump.y) + dy;
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format, &r, &g, &b);
      if (uint32_t((r << 16) | (g << 8) | b) != ReadBackPixel(x, y)) ++differ;
    }
  return differ;
}

TEST(TouchWindow, TapsWorkTheTitleAndShowOnlyInTheWindow) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto saves = std::filesystem::temp_directory_path() / ("morvane-touch-" + std::to_string(::getpid()));
  std::filesystem::remove_all(saves);
  platformOptions = PlatformOptions{};
  platformOptions.dataDir = MORVANE_GAME_DIR;
  platformOptions.saveDir = saves.string();
  platformOptions.recordFile = (saves.string() + "-record.txt");

  // The window shows a frame only when the display is due (every few steps),
  // so what it shows is sampled over several steps.
  steps[300] = [] { PushFinger(SDL_FINGERDOWN, TouchJump); };
  for (int f = 301; f <= 310; ++f)
    steps[f] = [] {
      seen["title state with JUMP held"] = titleState;
      seen["drawn over the frame at JUMP"] =
          std::max(seen["drawn over the frame at JUMP"], DrawnOverFrameAtJump());
    };
  steps[311] = [] { PushFinger(SDL_FINGERUP, TouchJump); };
  steps[314] = [] {
    seen["shown before the key"] = TouchControlsShown();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    SDL_PushEvent(&key);
  };
  steps[318] = [] {
    seen["shown after the key"] = TouchControlsShown();
    seen["drawn over the frame at JUMP after the key"] = DrawnOverFrameAtJump();
  };
  for (int f = 319; f <= 330; ++f)
    steps[f] = [] {
      seen["drawn over the frame at JUMP after the key"] =
          std::min(seen["drawn over the frame at JUMP after the key"], DrawnOverFrameAtJump());
    };
  steps[331] = [] { platformOptions.frameLimit = 332; };
  SetPumpHook(RunStep);
  ASSERT_TRUE(PreparePlatformOptions());
  ASSERT_EQ(StartProgram(), 0);
  RunMainLoop();
  EndProgram();
  SetPumpHook(nullptr);

  EXPECT_EQ(seen["title state with JUMP held"], TitleMainMenu) << "the tap on JUMP left the wait";
  EXPECT_GT(seen["drawn over the frame at JUMP"], 400) << "in the window, not in the frame";
  EXPECT_EQ(seen["shown before the key"], 1);
  EXPECT_EQ(seen["shown after the key"], 0);
  EXPECT_EQ(seen["drawn over the frame at JUMP after the key"], 0);
  std::ifstream record(platformOptions.recordFile);
  std::stringstream text;
  text << record.rdbuf();
  EXPECT_NE(text.str().find("300 0x20"), std::string::npos) << text.str();
  std::filesystem::remove_all(saves);
  std::filesystem::remove(platformOptions.recordFile);
  platformOptions = PlatformOptions{};
}

}  // namespace
