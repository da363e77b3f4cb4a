/*
 * Holds the session's globals, all zero at start: already Playing, but in room 0, outside 1-51.
 */
#include "core/session.h"

uint8_t gameState;
uint8_t currentRoom;
int entryCameraX, entryY, entryScreenX;
uint8_t checkpointRoom;
int checkpointCameraX, checkpointY, checkpointScreenX;
uint8_t progressFlags[64];
bool continueFromThisRoom;
uint8_t difficulty;
