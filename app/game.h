// The program's start-up, main loop and the frame of play.
#pragma once

// ---- Frame loop ----
int ProgramEntry(int argc, char** argv);
// Start-up from platformOptions and runOptions up to the title: the platform,
// the key configuration, the progress values and the loading screen. Returns
// 0 to go on, or the exit code to end with.
int StartProgram();
bool EndProgram();                // closes the trace, releases all, shuts down; false when
                                  // the --screenshot could not be written
void RunMainLoop();
// From the first room of play to its return to the title: what SaveNow saves.
extern bool playInProgress;
// RunMainLoop's parts, for tools that play frame by frame: the loop's set-up,
// then the title (or the warp, when *warpPending) and the first room of play.
// BeginPlay returns false when the player quits at the title.
void PrepareMainLoop();
bool BeginPlay(bool* warpPending);

struct WarpPoint;
// Skips the title, as --warp does: a fresh game placed at the warp point,
// its area set loaded and its checkpoint there (the room is loaded next).
void StartWarpedGame(const WarpPoint& warp, int gameDifficulty);
// Play begins: the state, the pause menu's cursor, the screen and the font.
void EnterPlay();
