// Play's start and end in the main loop, and the saves it makes on the way.
#include "app/game.h"

#include <cstdio>

#include "app/play_frame.h"
#include "app/run_options.h"
#include "app/screens.h"
#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "front/hints.h"
#include "front/pause.h"
#include "front/play_time.h"
#include "front/save_transfer.h"
#include "front/saves.h"
#include "front/title.h"
#include "platform/platform.h"
#include "enemies/hits.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/exits.h"
#include "world/room.h"

// ---- Play ----
constexpr int kPlayFontSize = 16;
constexpr int kPlayFontWeight = 9;

// Whether a game is being played (from its first frame until it ends), for
// the saves of a lost display, an ending session and a hidden page.
bool playInProgress = false;

// Both the entry point and the checkpoint take the warp's place. The room itself is not loaded
// here, so the caller must follow with LoadRoom, as BeginPlay does.
void StartWarpedGame(const WarpPoint& warp, int gameDifficulty) {
  ResetForNewGame();
  currentArea = AreaOfRoom(warp.room);
  LoadAreaSet(currentArea);
  entryCameraX = checkpointCameraX = warp.cameraX;
  entryY = checkpointY = warp.y;
  entryScreenX = checkpointScreenX = warp.screenX;
  checkpointRoom = static_cast<uint8_t>(warp.room);
  areaBannerActive = 0;
  areaBannerTimer = 0;
  difficulty = static_cast<uint8_t>(gameDifficulty);
  player.weaponSlot = 0;
}

void EnterPlay() {
  gameState = Playing;
  pauseCursor = 0;
  pauseScreen = PauseScreenMenu;
  padLostPause = false;
  ClearBackBuffer();
  SetFontSize(kPlayFontSize);
  SetFontWeight(kPlayFontWeight);
}

void PrepareMainLoop() {
  player.vy = 0;
  player.airborne = 0;
  padHeld = padPressed = 0;
  lastFrameTime = NowMillis();
}

// The rest of a game's start after the title (and the opening): its first room.
void StartGameFromTitle() {
  bool newGame = false;  // from the title's difficulty list: the hints teach
  if (continuingGame) {
    LoadRoom(currentRoom);
  } else {
    newGame = true;
    entryCameraX = kNewGameCameraX;
    entryY = kNewGameY;
    entryScreenX = kNewGameScreenX;
    LoadRoom(1);
  }
  StartPlayTime(continuingGame != 0, selectedSlot);
  EnterPlay();
  BeginHints(newGame);
}

void StartWarpedPlay() {
  StartWarpedGame(runOptions.warp, runOptions.difficulty);
  if (runOptions.slot > 0) selectedSlot = static_cast<uint8_t>(runOptions.slot - 1);
  LoadRoom(runOptions.warp.room);
  StartPlayTime(continuingGame != 0, selectedSlot);
  EnterPlay();
  BeginHints(false);
}

bool BeginPlay(bool* warpPending) {
  if (*warpPending) {
    *warpPending = false;
    StartWarpedPlay();
    return true;
  }
  RunTitleAlone();
  if (startGame == 0) return false;
  StartGameFromTitle();
  return true;
}

// The display lost or the session ending, between two frames: play as it
// stands is saved, as the frame loop's closing save would.
static void SaveNowWhilePlaying() {
  if (playInProgress && runOptions.savesEnabled && SaveGame())
    std::fprintf(stderr, "morvane: play was saved in slot %d\n", selectedSlot + 1);
}

// The page was hidden during a game: it saves as a closed window does.
static void SaveWhenPageHidden() {
  if (playInProgress && runOptions.savesEnabled) SaveGame();
}

// The page's EXPORT SAVES and IMPORT SAVES. An import waits for the title:
// a game in play would save over what it brings.
static bool ExportOrImportSaves(SavesTransfer kind, const std::string& path, std::string* message) {
  if (kind == SavesTransfer::Export) return ExportSaves(path, message);
  if (playInProgress) {
    *message = "NOT IMPORTED: leave the game for the title first; nothing was changed";
    return false;
  }
  return ImportSaves(path, message);
}

bool StartMainLoop() {
  PrepareMainLoop();
  SetSaveNowHook(SaveNowWhilePlaying);
  SetPageHiddenHook(SaveWhenPageHidden);
  SetSavesTransferHook(ExportOrImportSaves);
  saveAtRoomEntry = runOptions.savesEnabled;
  if (runOptions.warp.room == 0) return false;
  StartWarpedPlay();
  return true;
}

void BeginPlayInMainLoop() {
  playInProgress = true;
  if (saveAtRoomEntry) SaveGame();  // the first room of play is a room entry too
  SetPointerInPlay(true);
}

void EndPlayInMainLoop() {
  playInProgress = false;
  if (runOptions.savesEnabled) SaveGame();
}

void EndMainLoop() {
  saveAtRoomEntry = false;
  SetSaveNowHook(nullptr);
}

void RunMainLoop() {
  StartScreensAtTitle();
  while (RunFrame()) {
  }
}
