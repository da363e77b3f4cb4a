// The main loop and the frame of play.
#include "app/game.h"

#include "app/run_options.h"
#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "front/pause.h"
#include "front/saves.h"
#include "front/title.h"
#include "platform/platform.h"
#include "player/combat.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/exits.h"
#include "world/room.h"

// ---- Play ----
constexpr int kNewGameCameraX = 1936;
constexpr int kNewGameY = 328;
constexpr int kNewGameScreenX = 320;
constexpr float kPitDepth = 580.0f;      // below this the player has fallen into a pit
constexpr float kOutOfViewDepth = 1000.0f;  // a dying player below this has left the screen
constexpr int kPlayFontSize = 16;
constexpr int kPlayFontWeight = 9;

// The world moves: shots, pickups, enemies, projectiles, then hits both ways.
void UpdateWorld() {
  UpdatePlayerShots();
  UpdatePickups();
  WakeEnemies();
  UpdateEnemies();
  UpdateEnemyShots();
  HitEnemiesWithShots();
  CheckEnemyContact();
}

FrameEnd RunPlayFrame() {
  if (PumpWindowMessages() != 0) return FrameEnd::ReturnToTitle;
  WaitFrame();

  // A dying or knocked-down player keeps the last input words.
  if (player.dyingState == 0 || gameState == GameOver) ReadInput();

  if ((padPressed & kPadPause) && player.airborne == 0 && player.dyingState == 0 &&
      player.attacking == 0 && gameState == Playing) {
    gameState = Paused;
    PlaySound(cancelSound, 1, 1);
  }

  if (gameState == Playing) {
    frameCounter += 1;
    player.weaponId = 10 * player.weaponSlot + player.weaponLevels[player.weaponSlot];
    if (player.dyingState == 1) {
      if (player.hurtTimer == 0) PlaySound(js15b, 1, 1);
      player.hurtTimer += 1;
    }
    if (roomResetRequest) {
      player.vx = 0;
      roomResetRequest = false;
    }
    if (player.life < 1 && player.dyingState != 1) {
      player.dyingState = 1;
      player.hurtTimer = 0;
    }
    if (player.dyingState == 0) UpdatePlayer();
    if (player.y > kPitDepth) player.life = 0;
    if (player.y <= kOutOfViewDepth) {
      UpdateWorld();
    } else {
      player.lives -= 1;
      if (player.lives < 0) {
        gameOverTimer = 0;
        gameState = GameOver;
        UpdateWorld();
      } else {
        player.dyingState = 0;
        player.hurtTimer = 0;
        player.life = player.maxLife;
        LoadRoom(currentRoom);
        return FrameEnd::Restarted;
      }
    }
  }

  DrawBackgroundLayers(cameraX);
  RunEnemyDeaths();
  CollectPickups();
  DrawPlayer();
  DrawPickups();
  DrawEnemies();
  if (CheckRoomExits()) return FrameEnd::Restarted;
  DrawWaterOverlay();
  DrawPlayerShots();
  DrawEnemyShots();
  DrawHud();
  DrawRoomFadeIn();
  if (gameState == Paused && DrawPauseMenu()) return FrameEnd::ReturnToTitle;
  if (gameState == GameOver && RunGameOver()) return FrameEnd::Restarted;
  PresentFrame();
  return FrameEnd::Presented;
}

// Skips the title for --warp: a fresh game placed at the warp point.
static void StartWarpedGame() {
  const WarpPoint& warp = runOptions.warp;
  ResetForNewGame();
  currentArea = AreaOfRoom(warp.room);
  LoadAreaSet(currentArea);
  entryCameraX = checkpointCameraX = warp.cameraX;
  entryY = checkpointY = warp.y;
  entryScreenX = checkpointScreenX = warp.screenX;
  checkpointRoom = static_cast<uint8_t>(warp.room);
  areaBannerActive = 0;
  areaBannerTimer = 0;
  difficulty = static_cast<uint8_t>(runOptions.difficulty);
  if (runOptions.slot > 0) selectedSlot = static_cast<uint8_t>(runOptions.slot - 1);
  player.weaponSlot = 0;
}

void PrepareMainLoop() {
  player.vy = 0;
  player.airborne = 0;
  padHeld = padPressed = 0;
  lastFrameTime = NowMillis();
}

bool BeginPlay(bool* warpPending) {
  if (*warpPending) {
    *warpPending = false;
    StartWarpedGame();
    LoadRoom(runOptions.warp.room);
  } else {
    RunTitleScreen();
    if (startGame == 0) return false;
    if (continuingGame) {
      LoadRoom(currentRoom);
    } else {
      entryCameraX = kNewGameCameraX;
      entryY = kNewGameY;
      entryScreenX = kNewGameScreenX;
      LoadRoom(1);
    }
  }

  gameState = Playing;
  pauseCursor = 0;
  ClearBackBuffer();
  SetFontSize(kPlayFontSize);
  SetFontWeight(kPlayFontWeight);
  return true;
}

void RunMainLoop() {
  PrepareMainLoop();
  bool warpPending = runOptions.warp.room != 0;
  while (BeginPlay(&warpPending)) {
    while (RunPlayFrame() != FrameEnd::ReturnToTitle) {
    }
    if (runOptions.savesEnabled) SaveGame();
  }
}
