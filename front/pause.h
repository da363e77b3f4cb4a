// The pause menu and the game-over sequence, drawn over the frozen field.
#pragma once

// The game over's continue: play goes on at the checkpoint with these lives.
constexpr int kContinueLives = 3;

extern int pauseCursor;     // 0 RETURN, 1 SAVE AND EXIT
extern int pauseClock;      // +1 per paused frame; animates the cursor
extern int gameOverTimer;   // frames of the game-over sequence
extern bool padLostPause;   // the game pad was unplugged: pause as soon as play allows

// One paused frame: darkening, inventory, RETURN and SAVE AND EXIT, input.
// Returns true when SAVE AND EXIT ends the frame (return to title).
bool DrawPauseMenu();
// One frame of the game over. Returns true when the continue reloaded the
// checkpoint room (frame restarts).
bool RunGameOver();
