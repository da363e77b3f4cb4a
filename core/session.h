// The session: where the game is (room, entry and checkpoint), what has been
// collected, how hard it is, and whether it is running, paused or over.
#pragma once

#include <cstdint>

enum GameState : uint8_t { Playing = 0, Paused = 1, GameOver = 11 };

extern uint8_t gameState;           // GameState
extern uint8_t currentRoom;         // room being played, 1-51
extern int entryCameraX;            // camera left edge for the next room load
extern int entryY;                  // player y for the next room load
extern int entryScreenX;            // player screen x for the next room load
extern uint8_t checkpointRoom;      // restart room after a game over
extern int checkpointCameraX;       // restart entry values after a game over
extern int checkpointY;
extern int checkpointScreenX;
extern uint8_t progressFlags[64];   // 1 = unique pickup with that index collected
extern uint8_t difficulty;          // 0 VERY EASY ... 4 VERY HARD
