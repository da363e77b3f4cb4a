// The mouse pointer in a real (off-screen) window: shown on the title,
// hidden in play, shown again for a while when the mouse moves.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/game.h"
#include "app/run_options.h"
#include "platform/platform.h"

namespace {

std::map<std::string, int> seen;

int CursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE ? 1 : 0; }

void MoveMouse() {
  SDL_Event motion;
  SDL_zero(motion);
  motion.type = SDL_MOUSEMOTION;
  motion.motion.which = 0;  // a mouse, not a finger
  motion.motion.x = 100;
  motion.motion.y = 100;
  SDL_PushEvent(&motion);
}

// Play begins after the loading screen (before frame 400). Frames take at
// least 5 ms each: 500 frames are more than the 2 s the pointer
// stays after a move.
void Step(long long pump) {
  if (pump == 400) seen["in play"] = CursorShown();
  if (pump == 410) MoveMouse();
  if (pump == 412) seen["after a move"] = CursorShown();
  if (pump == 412 + 500) seen["at rest"] = CursorShown();
}

TEST(Pointer, HiddenInPlayShownWhenTheMouseMoves) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::filesystem::path saves =
      std::filesystem::temp_directory_path() / ("morvane-pointer-" + std::to_string(::getpid()));
  platformOptions = PlatformOptions{};
  platformOptions.dataDir = MORVANE_GAME_DIR;
  platformOptions.saveDir = saves.string();
  platformOptions.frameLimit = 1000;
  runOptions = RunOptions{};
  runOptions.warp = WarpPoint{1, 1936, 328, 320};
  SetPumpHook(Step);
  ASSERT_EQ(StartProgram(), 0);
  seen["before play"] = CursorShown();
  RunMainLoop();
  EndProgram();
  std::filesystem::remove_all(saves);
  EXPECT_EQ(seen["before play"], 1);
  EXPECT_EQ(seen["in play"], 0);
  EXPECT_EQ(seen["after a move"], 1);
  EXPECT_EQ(seen["at rest"], 0);
}

}  // namespace
