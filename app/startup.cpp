// Start-up and shutdown of the program.
#include <cstdio>

#include "app/assets.h"
#include "app/game.h"
#include "app/input.h"
#include "app/run_options.h"
#include "app/state_dump.h"
#include "front/saves.h"
#include "platform/platform.h"
#include "player/player.h"

constexpr int kStartLife = 20;

// Weapons, wings, life and flags as a fresh program has them.
static void ResetProgress() {
  player.weaponLevels[0] = 0;
  for (int slot = 1; slot < 5; ++slot) player.weaponLevels[slot] = -1;
  player.wingLevel = 0;
  player.maxLife = kStartLife;
  player.life = kStartLife;
  for (uint8_t& flag : progressFlags) flag = 0;
}

int ProgramEntry(int argc, char** argv) {
  int parsed = ParseCommandLine(argc, argv);
  if (parsed != kRunTheGame) return parsed;

  if (!PreparePlatformOptions()) return 2;

  SetWindowCaption("morvane");
  SetWindowedFlag(1);
  SetLogFileEnabled(0);
  if (PlatformStartup() == -1) return -1;
  SetArchiveUseFlag(1);
  SetArchiveExtension("dat");
  if (!runOptions.traceFile.empty() && !OpenTrace(runOptions.traceFile.c_str())) {
    std::fprintf(stderr, "morvane: cannot write the trace file %s\n", runOptions.traceFile.c_str());
    PlatformShutdown();
    return 2;
  }
  MarkSummariesEmpty();
  LoadKeyConfig();
  ApplyKeyConfig();
  ResetProgress();
  FillShotLimits();
  SetDrawTarget(-2);
  SetWaitForVSync(0);
  splashImage = LoadImageFile("bmap\\quilmor.bmp");
  RunLoadingScreen();
  ClearBackBuffer();
  RunMainLoop();

  if (!runOptions.dumpStateFile.empty()) WriteStateDump(runOptions.dumpStateFile.c_str());
  CloseTrace();
  FreeAllImages(0);
  FreeAllSounds(0);
  PlatformShutdown();
  return 0;
}
