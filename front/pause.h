// The pause menu and the game-over sequence, drawn over the frozen field.
#pragma once

// The game over's continue: play goes on at the checkpoint with these lives.
constexpr int kContinueLives = 3;

// The pause menu's rows; RETURN and SAVE AND EXIT come first, as always.
enum PauseRow { PauseReturn, PauseSaveAndExit, PauseOptions, PauseControls };
constexpr int kPauseRows = 4;
// What the pause menu shows: its rows, the OPTIONS screen or the CONTROLS page.
enum PauseScreen { PauseScreenMenu, PauseScreenOptions, PauseScreenControls };

extern int pauseCursor;     // a PauseRow
extern int pauseClock;      // +1 per paused frame; animates the cursor
extern int pauseScreen;     // a PauseScreen
extern int gameOverTimer;   // frames of the game-over sequence
extern bool padLostPause;   // the pad was unplugged or the focus lost: pause as soon as play allows

// Play pauses: the press that paused neither chooses in the menu nor goes
// back out of it.
void BeginPause();
// One paused frame's keys: the rows, or the OPTIONS screen or CONTROLS page
// opened from them. Returns true when SAVE AND EXIT ends the frame (return
// to title).
bool UpdatePauseMenu();
// The paused frame's picture over the field: the scene dimmed, the
// inventory with its names, the rows and the cursor (or the screen open).
void DrawPauseMenu();
// The game over begins: its timeline from the start.
void BeginGameOver();
// One frame of the game over: its timeline, the music, its sound and the
// skip. Returns true when the continue reloaded the checkpoint room (the
// frame restarts).
bool UpdateGameOver();
// The game over's picture of this frame: the black, then GAME OVER fading.
void DrawGameOver();
