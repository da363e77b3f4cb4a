// The pause menu and the game-over sequence.
#pragma once

extern int pauseClock;      // +1 per paused frame; animates the cursor
extern int gameOverTimer;   // frames of the game-over sequence

// Returns true when SAVE AND EXIT ends the frame (return to title).
bool DrawPauseMenu();
// Returns true when the continue reloaded the checkpoint room (frame restarts).
bool RunGameOver();
