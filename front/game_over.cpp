// The game-over sequence: the music stops, the screen goes black, GAME OVER
// fades in and out, and play goes on at the checkpoint with full life, three
// lives and no coins.
#include "core/assets.h"
#include "core/input.h"
#include "core/session.h"
#include "front/pause.h"
#include "front/title.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/hud.h"
#include "world/music.h"
#include "world/room.h"

// ---- Timeline (frames) ----
constexpr int kMusicStopFrame = 3;
constexpr int kSoundFrame = 128;
constexpr int kBlackoutEnd = 256;      // the black box fades in until here
constexpr int kTextFadeInEnd = 512;    // GAME OVER fades in from kBlackoutEnd
constexpr int kTextFadeOutStart = 768; // and out from here; a skip jumps here
constexpr int kContinueFrame = 1024;

// ---- Layout ----
constexpr int kTextY = 192;
constexpr int kGameX = 95;
constexpr int kOverX = 345;
constexpr int kLetterStep = 50;

int gameOverTimer;
// The moment of the timeline this frame shows: the timer before a skip moved it.
static int gameOverShown;

void BeginGameOver() {
  gameOverTimer = 0;
  gameState = GameOver;
}

bool UpdateGameOver() {
  gameOverTimer += 1;
  const int t = gameOverTimer;
  gameOverShown = t;
  if (t == kMusicStopFrame) StopAllMusic();
  if (t == kSoundFrame) PlaySound(gameoverSound, PlayOnce, FromStart);

  if ((padPressed & (attackMask | jumpMask | weaponChangeMask)) && t >= kTextFadeInEnd &&
      t < kTextFadeOutStart) {
    gameOverTimer = kTextFadeOutStart;
  }

  if (t >= kContinueFrame) {
    // Assist: the room of the game over is the checkpoint, wherever the game
    // began and whenever the choice was made.
    if (continueFromThisRoom) {
      checkpointRoom = currentRoom;
      checkpointCameraX = entryCameraX;
      checkpointY = entryY;
      checkpointScreenX = entryScreenX;
    }
    player.dyingState = PlayerAlive;
    player.hurtTimer = 0;
    player.life = player.maxLife;
    player.coins = 0;
    player.lives = kContinueLives;
    entryCameraX = checkpointCameraX;
    entryY = checkpointY;
    entryScreenX = checkpointScreenX;
    gameState = Playing;
    areaBannerTimer = 0;
    areaBannerActive = 1;
    LoadRoom(checkpointRoom);
    return true;
  }
  return false;
}

void DrawGameOver() {
  const int t = gameOverShown;
  if (t < kBlackoutEnd) SetBlendMode(BlendAlpha, t);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);

  if (t >= kBlackoutEnd && t < kContinueFrame) {
    if (t < kTextFadeInEnd) {
      SetBlendMode(BlendAlpha, t - kBlackoutEnd);
    } else if (t >= kTextFadeOutStart) {
      SetBlendMode(BlendAlpha, kContinueFrame - 1 - t);
    }
    DrawGlyphs(fontb, "GAME", kGameX, kTextY, kLetterStep);
    DrawGlyphs(fontb, "OVER", kOverX, kTextY, kLetterStep);
    SetBlendMode(BlendOpaque, 0);
  }
}
