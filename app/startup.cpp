// Start-up and shutdown of the program.
#include <cstdio>

#include "app/game.h"
#include "app/run_options.h"
#include "app/screens.h"
#include "app/state_dump.h"
#include "core/assets.h"
#include "core/clock.h"
#include "core/session.h"
#include "enemies/room_content.h"
#include "front/key_config.h"
#include "front/save_transfer.h"
#include "front/saves.h"
#include "platform/notice.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "player/player.h"
#include "player/shots.h"

constexpr int kExitOutputNotWritten = 1;
constexpr int kExitSaveFolderRefused = 1;  // in use by another copy, or not to be made
constexpr int kExitSavesNotMoved = 1;      // an export or import that failed (said why)

// Start-up up to the loading screen.
static int PrepareProgram() {
  if (!PreparePlatformOptions()) return 2;

  SetWindowCaption("morvane");
  SetWindowedFlag(1);
  SetLogFileEnabled(0);
  if (PlatformStartup() == -1) return SaveFolderRefused() ? kExitSaveFolderRefused : -1;
  SetArchiveUseFlag(1);
  SetArchiveExtension("dat");
  if (!runOptions.traceFile.empty() && !OpenTrace(runOptions.traceFile.c_str())) {
    ReportProblem("cannot write the trace file %s", runOptions.traceFile.c_str());
    PlatformShutdown();
    return kExitOutputNotWritten;
  }
  MarkSummariesEmpty();
  continueFromThisRoom = StartingContinueChoice();
  SetGameSpeed(activeSettings.gameSpeed);
  LoadKeyConfig();
  ApplyKeyConfig();
  ResetPlayerProgress();
  FillShotLimits();
  InstallRoomContent();
  SetDrawTarget(-2);
  SetWaitForVSync(0);
  splashImage = LoadImageFile("bmap\\quilmor.bmp");
  return 0;
}

int StartProgram() {
  int prepared = PrepareProgram();
  if (prepared != 0) return prepared;
  RunLoadingAlone();
  return 0;
}

bool EndProgram() {
  bool written = CloseTrace();
  FreeAllImages(0);
  FreeAllSounds(0);
  return PlatformShutdown() && written;
}

// The passes whose time has come: on a desktop every one until the game
// ends (each waits for its step), in a web page those due at its frame.
static bool RunDueFrames() {
  while (StepIsDue())
    if (!RunFrame()) return false;
  return true;
}

// The game has ended: the state dump asked for, then the shutdown.
static int FinishProgram() {
  bool written = true;
  if (!runOptions.dumpStateFile.empty()) written = WriteStateDump(runOptions.dumpStateFile.c_str());
  written = EndProgram() && written;
  // The run itself went well, but a file asked for on the command line is
  // missing: a script must not take that for success.
  return written ? 0 : kExitOutputNotWritten;
}

// --export-saves and --import-saves: the save folder alone, no window.
static int MoveSaves() {
  if (!OpenSaveFolderAlone()) return kExitSaveFolderRefused;
  bool exporting = !runOptions.exportSavesFile.empty();
  std::string message;
  bool done = exporting ? ExportSaves(runOptions.exportSavesFile, &message)
                        : ImportSaves(runOptions.importSavesFile, &message);
  if (done && exporting) message = "EXPORTED: the saves of " + SaveFolder() + " into " + runOptions.exportSavesFile;
  std::fprintf(done ? stdout : stderr, "morvane: %s\n", message.c_str());
  CloseSaveFolderAlone();
  return done ? 0 : kExitSavesNotMoved;
}

int ProgramEntry(int argc, char** argv) {
  LineBufferOutput();
  int parsed = ParseCommandLine(argc, argv);
  if (parsed != kStartTheGame) return parsed;
  if (!runOptions.exportSavesFile.empty() || !runOptions.importSavesFile.empty()) return MoveSaves();
  int prepared = PrepareProgram();
  if (prepared != 0) return prepared;
  StartScreensAtLoading();
  return RunFrames(RunDueFrames, FinishProgram);
}
