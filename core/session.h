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
// Assist: a game over continues from the room where it happened (the
// checkpoint moves at every room entry), not from the area's entry.
extern bool continueFromThisRoom;
// difficulty: chosen for a new game, saved with it; it scales damage both ways.
enum Difficulty : uint8_t {
  DifficultyVeryEasy = 0,
  DifficultyEasy = 1,
  DifficultyNormal = 2,
  DifficultyHard = 3,
  DifficultyVeryHard = 4,
};
extern uint8_t difficulty;          // Difficulty

// ---- Where a new game starts ----
constexpr uint8_t kNewGameRoom = 1;
constexpr int kNewGameCameraX = 1936;
constexpr int kNewGameY = 328;
constexpr int kNewGameScreenX = 320;

// ---- The bosses' rewards: their progressFlags, which also open their rooms ----
constexpr int kBoss1RewardFlag = 2;   // the first boss's weapon item
constexpr int kBoss1RewardWeapon = 2; // the weapon slot of that item (the spread)
constexpr int kBkallfRewardFlag = 6;  // the second boss's wings
