// Globals of the application shell: game state, frame clock, entry and
// checkpoint values, progress flags, shot limits and the shared random
// generator. Every other owner declares its globals in its own header.
#pragma once

#include <cstdint>

enum GameState : uint8_t { Playing = 0, Paused = 1, GameOver = 11 };

extern int lastFrameTime;           // NowMillis when the current frame began (all screen loops)
extern uint8_t gameState;           // GameState
extern int frameCounter;            // +1 per Playing frame; animation clock, never reset
extern uint8_t currentRoom;         // room being played, 1-51
extern int entryCameraX;            // camera left edge for the next room load
extern int entryY;                  // player y for the next room load
extern int entryScreenX;            // player screen x for the next room load
extern uint8_t checkpointRoom;      // restart room after a game over
extern int checkpointCameraX;       // restart entry values after a game over
extern int checkpointY;
extern int checkpointScreenX;
extern uint8_t progressFlags[64];   // 1 = unique pickup with that index collected
extern int shotLimitByWeapon[60];   // attack starts only below this many live shots
extern int pauseCursor;             // 0 RETURN, 1 SAVE AND EXIT
extern uint8_t difficulty;          // 0 VERY EASY ... 4 VERY HARD
extern bool roomResetRequest;       // set by the room reset: zero the player's speeds next frame

// ---- The shared random generator ----
// state := state * 214013 + 2531011; value := (state >> 16) & 0x7FFF.
// Starts at 1 and is never reseeded, so every run draws the same sequence.
extern uint32_t rngState;
int rand15();  // the game's rand(): 0..32767

// ---- Frame loop ----
void FillShotLimits();
void WaitFrame();             // waits 5 ms after lastFrameTime, then restarts it
int ProgramEntry(int argc, char** argv);
// Start-up from platformOptions and runOptions up to the title: the platform,
// the key configuration, the progress values and the loading screen. Returns
// 0 to go on, or the exit code to end with.
int StartProgram();
bool EndProgram();                // closes the trace, releases all, shuts down; false when
                                  // the --screenshot could not be written
void RunMainLoop();
// RunMainLoop's parts, for tools that play frame by frame: the loop's set-up,
// then the title (or the warp, when *warpPending) and the first room of play.
// BeginPlay returns false when the player quits at the title.
void PrepareMainLoop();
bool BeginPlay(bool* warpPending);

// Result of one frame of play.
enum class FrameEnd { Presented, Restarted, ReturnToTitle };
FrameEnd RunPlayFrame();
// The world's step of a frame: shots, pickups, enemies, projectiles, hits.
void UpdateWorld();
