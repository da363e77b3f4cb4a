// A snapshot of the whole game state, taken and restored in memory: every
// global record and array of the simulation, the shared random generator, the
// room and camera, the input words, the frame counters and the platform's
// frame clock and virtual mixer. Pictures and sounds are not copied: restoring
// reloads the area set and the room's background pictures when they differ.
// Headless runs only (the clock and the mixer are the virtual ones).
#pragma once

#include <string>

#include "platform/platform.h"

struct GameSnapshot {
  std::string globals;        // the game's globals, byte for byte
  PlatformSnapshot platform;  // frame clock and virtual mixer
  int area = -1;              // area set and room whose pictures are loaded
  int room = -1;
};

void TakeSnapshot(GameSnapshot* out);
void RestoreSnapshot(const GameSnapshot& in);
// Puts back the game's globals alone (no pictures, no platform): a tool that
// plays several games in one process starts each from the program's own
// starting values, taken before the first.
void RestoreGlobals(const GameSnapshot& in);
