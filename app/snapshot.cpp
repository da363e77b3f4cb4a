// Game snapshots: the list of every global that makes up the simulation.
// A global added to the game belongs in this list (the snapshot test plays a
// room change, a boss fight and a death twice and compares every frame).
#include "app/snapshot.h"

#include <cstring>
#include <vector>

#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "front/assist.h"
#include "front/erase.h"
#include "front/key_config.h"
#include "front/menu_keys.h"
#include "front/options.h"
#include "front/pause.h"
#include "front/saves.h"
#include "front/title.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/room.h"

namespace {

struct Block {
  void* at;
  size_t size;
};

#define GLOBAL(name) Block{&(name), sizeof(name)}

// Every global of the simulation but picture and sound handles.
std::vector<Block> Blocks() {
  std::vector<Block> blocks = {
      // frame loop, session and progress
      GLOBAL(lastFrameTime), GLOBAL(gameState), GLOBAL(frameCounter), GLOBAL(currentRoom),
      GLOBAL(entryCameraX), GLOBAL(entryY), GLOBAL(entryScreenX), GLOBAL(checkpointRoom),
      GLOBAL(checkpointCameraX), GLOBAL(checkpointY), GLOBAL(checkpointScreenX),
      GLOBAL(progressFlags), GLOBAL(shotLimitByWeapon), GLOBAL(pauseCursor), GLOBAL(difficulty),
      GLOBAL(roomResetRequest), GLOBAL(rngState), GLOBAL(continueFromThisRoom),
      // input
      GLOBAL(padHeld), GLOBAL(padPressed), GLOBAL(keyConfig), GLOBAL(attackMask),
      GLOBAL(jumpMask), GLOBAL(weaponChangeMask), GLOBAL(keyConfigCursor), GLOBAL(optionsCursor),
      GLOBAL(controlsShown), GLOBAL(assistShown), GLOBAL(assistCursor),
      GLOBAL(keyConfigOnEntry), GLOBAL(escapeHeld), GLOBAL(escapePressed), GLOBAL(menuRepeatFrames),
      // title, saves, pause, game over, banner
      GLOBAL(titleState), GLOBAL(mainCursor), GLOBAL(fileCursor), GLOBAL(difficultyCursor),
      GLOBAL(titleCamera), GLOBAL(cursorClock), GLOBAL(selectedSlot), GLOBAL(startGame),
      GLOBAL(continuingGame), GLOBAL(summaryMaxLife), GLOBAL(summaryLife), GLOBAL(summaryRoom),
      GLOBAL(summaryReserved), GLOBAL(reservedSaveValues), GLOBAL(pauseClock),
      GLOBAL(pauseScreen), GLOBAL(eraseStep), GLOBAL(eraseConfirmCursor),
      GLOBAL(gameOverTimer), GLOBAL(areaBannerActive), GLOBAL(areaBannerTimer),
      // world
      GLOBAL(currentArea), GLOBAL(cameraX), GLOBAL(collisionGrid), GLOBAL(rightExit),
      GLOBAL(leftExit), GLOBAL(topExit), GLOBAL(bottomExit), GLOBAL(leftScrollLimit),
      GLOBAL(rightScrollLimit), GLOBAL(farLayerDivisor), GLOBAL(middleLayerDivisor),
      GLOBAL(panelLayerDivisor), GLOBAL(fadeInCounter),
      // player, shots, pickups, enemies, projectiles
      GLOBAL(player), GLOBAL(playerShots), GLOBAL(shotInsertIndex), GLOBAL(pickups),
      GLOBAL(pickupInsertIndex), GLOBAL(enemyPools), GLOBAL(enemyShots),
      GLOBAL(enemyShotInsertIndex)};
  for (const EnemyPool& pool : enemyPools)
    blocks.push_back({pool.slots, sizeof(EnemyRecord) * static_cast<size_t>(pool.slotCount)});
  return blocks;
}

#undef GLOBAL

}  // namespace

void TakeSnapshot(GameSnapshot* out) {
  out->globals.clear();
  for (const Block& block : Blocks()) out->globals.append(static_cast<const char*>(block.at), block.size);
  TakePlatformSnapshot(&out->platform);
  out->area = currentArea;
  out->room = currentRoom;
}

void RestoreGlobals(const GameSnapshot& in) {
  const char* bytes = in.globals.data();
  for (const Block& block : Blocks()) {
    std::memcpy(block.at, bytes, block.size);
    bytes += block.size;
  }
}

void RestoreSnapshot(const GameSnapshot& in) {
  // The pictures first: loading them goes through the live globals.
  if (in.area != currentArea) LoadAreaSet(in.area);
  if (in.room != currentRoom) LoadRoomPictures(in.room);
  RestoreGlobals(in);
  RestorePlatformSnapshot(in.platform);
}
