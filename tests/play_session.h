// A game played in this process: the headless platform over the built game
// folder, every common asset loaded, and a warp into any room, as the
// command line's --warp does. For tests and benchmarks that measure whole
// frames of play.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/game.h"
#include "app/loading.h"
#include "app/play_frame.h"
#include "app/run_options.h"
#include "core/assets.h"
#include "core/session.h"
#include "enemies/room_content.h"
#include "front/title.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shots.h"
#include "world/room.h"

// Starts the platform with `script` (input script text; "" for none) and
// loads the common sounds and pictures. False when the platform cannot start.
inline bool StartPlaySession(const std::string& gameDir, const std::string& script) {
  platformOptions = PlatformOptions{};
  platformOptions.headless = true;
  platformOptions.dataDir = gameDir;
  if (!script.empty()) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("morvane-play-" + std::to_string(::getpid()) + ".txt")).string();
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    std::fputs(script.c_str(), out);
    std::fclose(out);
    platformOptions.inputScript = path;
  }
  bool ready = PreparePlatformOptions() && PlatformStartup() == 0;
  if (!platformOptions.inputScript.empty()) std::remove(platformOptions.inputScript.c_str());
  if (!ready) return false;
  FillShotLimits();
  InstallRoomContent();
  LoadCommonSounds();
  LoadCommonImagesA();
  LoadCommonImagesB();
  LoadCommonImagesC();
  return true;
}

// A fresh game placed in `room`, ready for RunPlayFrame. With `armed` every
// weapon and the wings are owned at their highest level and the player has
// lives to spare.
inline void WarpIntoRoom(int room, int cameraX, int y, int screenX, bool armed) {
  StartWarpedGame(WarpPoint{room, cameraX, y, screenX}, 2);
  if (armed) {
    for (int& level : player.weaponLevels) level = 2;
    player.wingLevel = 2;
    player.lives = 99;
  }
  LoadRoom(room);
  EnterPlay();
}

inline void StopPlaySession() {
  FreeAllImages(0);
  FreeAllSounds(0);
  PlatformShutdown();
  platformOptions = PlatformOptions{};
}

// Busy play for `frames` frames from `first`: the player runs back and forth,
// jumps, and attacks without pause, changing weapon every so often.
inline std::string BusyPlayScript(long long first, long long frames) {
  std::string text;
  const char* words[] = {"RIGHT+B1", "RIGHT", "RIGHT+B2+B1", "B3", "LEFT+B1",
                         "LEFT", "LEFT+B2+B1", "-", "DOWN+B1", "UP"};
  int n = 0;
  for (long long frame = first; frame < first + frames; frame += 7, ++n) {
    text += std::to_string(frame) + " " + words[n % 10] + "\n";
  }
  return text;
}
