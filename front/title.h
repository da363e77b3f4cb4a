// The title screen, its menus and the opening.
#pragma once

#include <cstdint>

extern uint8_t titleState;        // 255 waiting, 0 main menu, 1 files, 2 difficulty, 30 keys
extern uint8_t mainCursor;        // 0 GAME MODE, 1 KEY CONFIG, 2 EXIT
extern uint8_t fileCursor;        // 0-3
extern uint8_t difficultyCursor;  // 0-4
extern float titleCamera;         // title background camera, +0.5 per frame
extern int cursorClock;           // title frame count, animates the cursor
extern uint8_t selectedSlot;      // save file in use, 0-3
extern uint8_t startGame;         // 1 = a game starts, 0 = quit
extern uint8_t continuingGame;    // 1 = loaded from a save file

void RunTitleScreen();
void ResetForNewGame();
void RunOpening();
// Draws a word of fontm glyphs letter by letter from x, step pixels apart.
void DrawGlyphWord(const char* word, int x, int y, int step);
