// The title screen, its menus and the opening.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// titleState: which screen of the title is in front.
enum TitleState : uint8_t {
  TitleMainMenu = 0,
  TitleFiles = 1,
  TitleDifficulty = 2,   // a new game's difficulty list
  TitleKeyConfig = 30,
  TitleOptions = 40,
  TitleWaiting = 255,    // the picture and its prompt, until a key
};

constexpr int kTitleFontSize = 20;  // the text font on the title's screens

extern uint8_t titleState;        // TitleState
extern uint8_t mainCursor;        // 0 GAME MODE, 1 KEY CONFIG, 2 OPTIONS, 3 EXIT
extern uint8_t fileCursor;        // 0-3
extern uint8_t difficultyCursor;  // 0-4
extern float titleCamera;         // title background camera, +0.5 per frame
extern int cursorClock;           // title frame count, animates the cursor
extern int openingFrame;          // the opening's frame in progress
extern uint8_t selectedSlot;      // save file in use, 0-3
extern uint8_t startGame;         // 1 = a game starts, 0 = quit
extern uint8_t continuingGame;    // 1 = loaded from a save file

void ResetForNewGame();

// The title screen, until a game starts (StartGame, startGame 1; a new game
// is followed by the opening) or the player quits (Quit, startGame 0).
enum class TitleOutcome { Stay, Quit, StartGame };
void BeginTitleScreen();             // the title background, cursors and state
TitleOutcome UpdateTitleScreen();    // the pointer, the background's scroll, then UpdateTitleFrame
void DrawTitleScreen();              // the background, the banner, then DrawTitleMenus
TitleOutcome UpdateTitleFrame();     // menus, cursor clock, key config, the wait for a key
void DrawTitleMenus();               // the words, file rows and cursor of the state in force

// The opening: the game's name fades in and out over 381 frames (the last
// not shown); it cannot be skipped.
void BeginOpening();
bool UpdateOpening();  // false on its last frame
void DrawOpening();

// The menu cursor's picture at a menu's clock (every menu's spinning sword).
ImageHandle MenuCursorPicture(int clock);
// Draws a word of fontm glyphs letter by letter from x, step pixels apart.
void DrawGlyphWord(const char* word, int x, int y, int step);
// The same with any glyph strip laid out like fontm (platform/glyph_cells.h);
// a space (or any character the strip lacks) leaves one step empty.
void DrawGlyphs(const ImageHandle* font, const char* text, int x, int y, int step);
// A line of the text font at `size` in white over a dark shadow, so that it
// reads on any picture; the font size in force before is kept.
void DrawShadowedText(const char* text, int x, int y, int size);
