// The game controller without hardware: SDL's virtual joystick, with a
// game-controller mapping, drives the game through SDL's own event path in a
// real (off-screen) window. The pad is plugged in before the start, used on
// the title, the key configuration, OPTIONS, in play and on the pause menu,
// unplugged in play (the game pauses) and plugged in again. A notice shows
// over the frame in that window too.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "app/game.h"
#include "core/session.h"
#include "front/key_config.h"
#include "front/options.h"
#include "front/title.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "player/player.h"
#include "world/camera.h"

namespace {

constexpr Sint16 kFullTilt = 32767;
constexpr Sint16 kInsideDeadZone = 8000;  // the game's dead zone is 12000

// The joystick's buttons and axes in SDL's game-controller order, so that the
// mapping below is the identity.
constexpr const char* kMapping =
    ",morvane test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
    "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,"
    "dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";

SDL_Joystick* testPad = nullptr;  // the test's own handle, to set the pad's state

// Plugs in a virtual pad with the game-controller mapping; returns whether
// SDL sees it as a game controller.
bool PlugInPad() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
  desc.name = "morvane test pad";
  int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0) return false;
  char guid[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
  if (SDL_GameControllerAddMapping((std::string(guid) + kMapping).c_str()) < 0) return false;
  testPad = SDL_JoystickOpen(index);
  return testPad && SDL_IsGameController(index);
}

void UnplugPad() {
  int index = -1;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == SDL_JoystickInstanceID(testPad)) index = i;
  SDL_JoystickClose(testPad);
  testPad = nullptr;
  SDL_JoystickDetachVirtual(index);
}

void Button(SDL_GameControllerButton button, bool down) {
  SDL_JoystickSetVirtualButton(testPad, button, down ? 1 : 0);
}
void Axis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_JoystickSetVirtualAxis(testPad, axis, value);
}

// What the test does at a frame (pump index), before the frame reads input.
std::map<long long, std::function<void()>> steps;
std::map<std::string, int> seen;  // what the game showed, by name

void RunStep(long long pump) {
  auto step = steps.find(pump);
  if (step != steps.end()) step->second();
}

// Adds an action at `frame`, after those already there.
void At(long long frame, std::function<void()> action) {
  auto before = steps[frame];
  steps[frame] = [before, action] {
    if (before) before();
    action();
  };
}
// A button pressed at `frame` and let go at the next.
void Press(long long frame, SDL_GameControllerButton button) {
  At(frame, [button] { Button(button, true); });
  At(frame + 1, [button] { Button(button, false); });
}
// What the game shows after the frame before `frame`, kept under `name`.
void Look(long long frame, const std::string& name, std::function<int()> value) {
  At(frame, [name, value] { seen[name] = value(); });
}

// Pixels of the glyphs' light ink in the window's bottom 40 rows, where a
// notice stands (the window opens at scale 1 on SDL's off-screen display).
int NoticeInkInWindow() {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 8 && !window; ++id) window = SDL_GetWindowFromID(id);
  SDL_Surface* shown = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!shown || shown->format->BytesPerPixel != 4) return -1;
  int ink = 0;
  for (int y = shown->h - 40; y < shown->h; ++y)
    for (int x = 0; x < shown->w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(static_cast<Uint32*>(shown->pixels)[y * shown->pitch / 4 + x], shown->format, &r, &g, &b);
      if (r > 200 && g > 150) ink += 1;
    }
  return ink;
}

class GamePad : public ::testing::Test {
 protected:
  void SetUp() override {
    // An off-screen window of SDL's own: the real window path, no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The off-screen window never has the focus that pads otherwise need.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    saves = std::filesystem::temp_directory_path() / ("morvane-pad-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saves);
    platformOptions = PlatformOptions{};
    platformOptions.dataDir = MORVANE_GAME_DIR;
    platformOptions.saveDir = saves.string();
  }
  void TearDown() override { std::filesystem::remove_all(saves); }
  std::filesystem::path saves;
};

TEST_F(GamePad, DrivesTheMenusAndPlayAndPausesWhenUnplugged) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  ASSERT_TRUE(PlugInPad()) << SDL_GetError();  // before the start
  // A damaged settings file: its notice is drawn over the frame in the window.
  std::filesystem::create_directories(saves);
  std::ofstream((saves / "settings.json").string()) << "{";
  // The line stands three seconds of real time from the glyphs' loading (the
  // loading screen's 128th frame): the most ink any frame of the window
  // shows meanwhile, however slowly a busy machine runs the frames.
  for (long long frame = 128; frame < 300; ++frame)
    At(frame, [] {
      int& most = seen["notice ink in the window"];
      most = std::max(most, NoticeInkInWindow());
    });

  // Title: A leaves the wait; the d-pad moves to KEY CONFIG, Start opens it.
  Press(300, SDL_CONTROLLER_BUTTON_A);
  Press(304, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Look(306, "main cursor on KEY CONFIG", [] { return int(mainCursor); });
  Press(308, SDL_CONTROLLER_BUTTON_START);
  Look(310, "title state in the key configuration", [] { return int(titleState); });
  // Y on the attack row: attack takes button 3 (Y), weapon change button 1.
  Press(312, SDL_CONTROLLER_BUTTON_Y);
  Look(314, "attack button after Y", [] { return keyConfig[0]; });
  // The stick moves the cursor beyond its dead zone, not inside it.
  At(316, [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, kFullTilt); });
  At(317, [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, 0); });
  At(318, [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, kInsideDeadZone); });
  At(319, [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, 0); });
  Look(320, "key row after the stick", [] { return keyConfigCursor; });
  At(320, [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, kFullTilt); });
  At(321, [] { Axis(SDL_CONTROLLER_AXIS_LEFTY, 0); });
  Press(322, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Press(324, SDL_CONTROLLER_BUTTON_A);  // reset
  Look(326, "attack button after the reset", [] { return keyConfig[0]; });
  Press(326, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Press(328, SDL_CONTROLLER_BUTTON_A);  // save and leave
  Look(330, "title state after the key configuration", [] { return int(titleState); });
  // OPTIONS: Start opens it, the d-pad lowers MUSIC, X goes back.
  Press(332, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  Press(334, SDL_CONTROLLER_BUTTON_START);
  Look(336, "title state in OPTIONS", [] { return int(titleState); });
  Press(336, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Look(338, "music volume", [] { return activeSettings.musicVolume; });
  Press(338, SDL_CONTROLLER_BUTTON_X);
  Look(340, "title state after OPTIONS", [] { return int(titleState); });
  // A new game on file 1 at NORMAL, all with A; the opening follows.
  Press(340, SDL_CONTROLLER_BUTTON_DPAD_UP);
  Press(342, SDL_CONTROLLER_BUTTON_DPAD_UP);
  Press(344, SDL_CONTROLLER_BUTTON_A);
  Press(346, SDL_CONTROLLER_BUTTON_A);
  Press(348, SDL_CONTROLLER_BUTTON_A);
  // Play: the stick walks right; Start pauses and chooses RETURN.
  Look(800, "game state in play", [] { return int(gameState); });
  Look(800, "camera and screen x before", [] { return int(cameraX + player.screenX); });
  At(800, [] { Axis(SDL_CONTROLLER_AXIS_LEFTX, kFullTilt); });
  At(850, [] { Axis(SDL_CONTROLLER_AXIS_LEFTX, 0); });
  Look(852, "camera and screen x after", [] { return int(cameraX + player.screenX); });
  Press(860, SDL_CONTROLLER_BUTTON_START);
  Look(862, "game state after Start", [] { return int(gameState); });
  Press(864, SDL_CONTROLLER_BUTTON_START);
  Look(866, "game state after Start on RETURN", [] { return int(gameState); });
  // Unplugged in play: the pause menu opens.
  At(900, [] { UnplugPad(); });
  Look(905, "game state after unplugging", [] { return int(gameState); });
  // Plugged in again during play: A chooses RETURN.
  At(910, [] { seen["plugged in again"] = PlugInPad(); });
  Press(915, SDL_CONTROLLER_BUTTON_A);
  Look(918, "game state after A on RETURN", [] { return int(gameState); });
  At(920, [] { platformOptions.frameLimit = 920; });

  SetPumpHook(RunStep);
  ASSERT_EQ(StartProgram(), 0);
  RunMainLoop();
  EndProgram();

  const std::map<std::string, int> expected = {
      {"main cursor on KEY CONFIG", 1},
      {"title state in the key configuration", 30},
      {"attack button after Y", 3},
      {"key row after the stick", 1},
      {"attack button after the reset", 1},
      {"title state after the key configuration", 0},
      {"title state in OPTIONS", 40},
      {"music volume", 90},
      {"title state after OPTIONS", 0},
      {"game state in play", Playing},
      {"game state after Start", Paused},
      {"game state after Start on RETURN", Playing},
      {"game state after unplugging", Paused},
      {"plugged in again", 1},
      {"game state after A on RETURN", Playing},
  };
  for (const auto& [name, value] : expected) {
    ASSERT_TRUE(seen.count(name)) << name << " was never looked at";
    EXPECT_EQ(seen[name], value) << name;
  }
  EXPECT_GT(seen["camera and screen x after"], seen["camera and screen x before"] + 20);
  EXPECT_GT(seen["notice ink in the window"], 1000);
}

}  // namespace
