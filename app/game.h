// The program's start-up, main loop and the frame of play.
#pragma once

// ---- Frame loop ----
int ProgramEntry(int argc, char** argv);
// Start-up from platformOptions and runOptions up to the title, for the
// tools and tests: the platform, the key configuration, the progress values
// and the loading screen run by itself. Returns 0 to go on, or the exit code
// to end with. (The game runs its loading screen in its main loop.)
int StartProgram();
bool EndProgram();                // closes the trace, releases all, shuts down; false when
                                  // the --screenshot could not be written
// The screens from the title (or the warp) on, until the game ends.
void RunMainLoop();
// From the first room of play to its return to the title: what SaveNow saves.
extern bool playInProgress;
// RunMainLoop's parts, for tools that play frame by frame: the loop's set-up,
// then the title (or the warp, when *warpPending) and the first room of play.
// BeginPlay returns false when the player quits at the title.
void PrepareMainLoop();
bool BeginPlay(bool* warpPending);

// The main loop's steps, taken by the screens (app/screens.cpp) as it goes:
// its start (the set-up, the hooks of the saves; true when a warp started
// play at once), a game's first room after the title or the warp, play
// begun and ended within it (the saves of a room entry and of leaving), and
// its end.
bool StartMainLoop();
void StartGameFromTitle();
void StartWarpedPlay();
void BeginPlayInMainLoop();
void EndPlayInMainLoop();
void EndMainLoop();

struct WarpPoint;
// Skips the title, as --warp does: a fresh game placed at the warp point,
// its area set loaded and its checkpoint there (the room is loaded next).
void StartWarpedGame(const WarpPoint& warp, int gameDifficulty);
// Play begins: the state, the pause menu's cursor, the screen and the font.
void EnterPlay();
