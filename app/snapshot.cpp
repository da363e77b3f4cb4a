// Game snapshots: the bytes of every global of the state list
// (app/state_list.cpp), in list order. The snapshot test plays a room change,
// a boss fight and a death twice and compares every frame.
#include "app/snapshot.h"

#include <cstring>

#include "app/state_list.h"
#include "core/session.h"
#include "world/area.h"
#include "world/room.h"

void TakeSnapshot(GameSnapshot* out) {
  out->globals.clear();
  for (const StateBytes& block : StateByteBlocks())
    out->globals.append(static_cast<const char*>(block.at), block.size);
  TakePlatformSnapshot(&out->platform);
  out->area = currentArea;
  out->room = currentRoom;
}

void RestoreGlobals(const GameSnapshot& in) {
  const char* bytes = in.globals.data();
  for (const StateBytes& block : StateByteBlocks()) {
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
