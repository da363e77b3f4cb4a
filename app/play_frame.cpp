// The frame of play, step by step in the order the game runs them.
#include "app/play_frame.h"

#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "enemies/deaths.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "front/pause.h"
#include "front/saves.h"
#include "front/play_time.h"
#include "platform/platform.h"
#include "enemies/hits.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "player/weapons.h"
#include "ui/hud.h"
#include "world/camera.h"
#include "world/exits.h"
#include "world/room.h"

constexpr float kPitDepth = 580.0f;         // below this the player has fallen into a pit
constexpr float kOutOfViewDepth = 1000.0f;  // a dying player below this has left the screen

bool saveAtRoomEntry = false;

// A save changes nothing in play: replays and digests stay as they are.
static void SaveAtRoomEntry() {
  if (saveAtRoomEntry) SaveGame();
}

FrameEnd RunPlayFrame(FrameDrawing drawing) {
  if (PumpWindowMessages() != 0) return FrameEnd::ReturnToTitle;
  WaitFrame();
  return PlayFramePass(drawing);
}

FrameEnd PlayFramePass(FrameDrawing drawing) {
  CountPlayTime();
  ReadPlayInput();
  const FrameEnd end = PlayFrameSteps(drawing);
  if (end == FrameEnd::Presented && drawing == FrameDrawing::On) PresentFrame();
  return end;
}

void ReadPlayInput() {
  if (player.dyingState == PlayerAlive || gameState == GameOver) ReadInput();
}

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

FrameEnd UpdatePlayFrame() {
  frameCounter += 1;
  player.weaponId = WeaponIdOf(player.weaponSlot, player.weaponLevels[player.weaponSlot]);
  if (player.dyingState == PlayerDying) {
    if (player.hurtTimer == 0) PlaySound(js15b, PlayOnce, FromStart);
    player.hurtTimer += 1;
  }
  if (roomResetRequest) {
    player.vx = 0;
    roomResetRequest = false;
  }
  if (player.life < 1 && player.dyingState != PlayerDying) {
    player.dyingState = PlayerDying;
    player.hurtTimer = 0;
  }
  if (player.dyingState == PlayerAlive) UpdatePlayer();
  if (player.y > kPitDepth) player.life = 0;
  if (player.y <= kOutOfViewDepth) {
    UpdateWorld();
    return FrameEnd::Presented;
  }
  player.lives -= 1;
  if (player.lives < 0) {
    BeginGameOver();
    UpdateWorld();
    return FrameEnd::Presented;
  }
  player.dyingState = PlayerAlive;
  player.hurtTimer = 0;
  player.life = player.maxLife;
  LoadRoom(currentRoom);
  SaveAtRoomEntry();
  return FrameEnd::Restarted;
}

FrameEnd PlayFrameSteps(FrameDrawing drawing) {
  const bool draw = drawing == FrameDrawing::On;

  // A pad unplugged in play pauses the game, as the pause button does, once
  // the player stands where a pause is allowed.
  if (padPressed & kPadLost) padLostPause = true;
  if (gameState != Playing) padLostPause = false;
  // Escape (and P, a key of the pause button) pauses as Enter does.
  if (((padPressed & kPadPause) || escapePressed || padLostPause) && player.airborne == 0 &&
      player.dyingState == PlayerAlive && player.attacking == 0 && gameState == Playing) {
    BeginPause();
  }

  if (gameState == Playing && UpdatePlayFrame() == FrameEnd::Restarted) {
    return FrameEnd::Restarted;
  }

  if (draw) DrawBackgroundLayers(cameraX);
  if (draw) DrawEnemyDeaths();
  AdvanceEnemyDeaths();
  CollectPickups();
  AdvancePlayerPose();
  if (draw) DrawPlayer();
  if (draw) DrawPickups();
  if (draw) DrawEnemies();
  AdvanceHitFlashes();
  const ExitTaken exit = CheckRoomExits(&player.screenX, player.y, player.dyingState != PlayerAlive);
  if (exit == ExitTaken::NewArea) StartAreaBanner();
  if (exit != ExitTaken::None) {
    SaveAtRoomEntry();
    return FrameEnd::Restarted;
  }
  if (draw) DrawWaterOverlay();
  if (draw) DrawPlayerShots();
  AdvanceHitBursts();
  if (draw) DrawEnemyShots();
  AdvanceAreaBanner();
  if (draw) DrawHud();
  if (draw) DrawRoomFadeIn();
  AdvanceRoomFadeIn();
  // The pause menu and the game over: their update decides, then their
  // drawing shows (the menu as it stood when the frame began).
  const bool paused = gameState == Paused;
  if (paused && UpdatePauseMenu()) return FrameEnd::ReturnToTitle;
  if (paused && draw) DrawPauseMenu();
  if (gameState == GameOver) {
    if (UpdateGameOver()) {
      SaveAtRoomEntry();
      return FrameEnd::Restarted;
    }
    if (draw) DrawGameOver();
  }
  return FrameEnd::Presented;
}
