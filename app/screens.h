// The game's screens and the one frame function that runs them.
#pragma once

#include <cstdint>

// The screen in front. Pause and the game over are play's own screens, over
// its frozen field (front/pause.h).
enum class Screen : uint8_t {
  Loading,     // the maker's logo while the common pictures and sounds load
  Title,       // the title picture and its menus
  EscapeWait,  // EXIT or Escape on a page: the title again once Escape is let go
  Opening,     // the game's name before a new game
  Play,        // play, with the pause menu and the game over
  Ended,       // the game has ended: no more passes
};
extern Screen screen;

// One pass of the game: the window's messages, the wait for the step, the
// input, the update of the screen in front, then its drawing and presenting.
// A screen that ends gives way to the next one, whose first pass is the next
// call. False once the game has ended.
bool RunFrame();

// The program's first screen: the loading screen, then the main loop.
void StartScreensAtLoading();
// The main loop's first screen: the title, or play after a warp.
void StartScreensAtTitle();

// One screen by itself, for start-up without the main loop and for the tools
// and tests: the loading screen to its end, or the title (and a new game's
// opening) until a game starts or the player quits (startGame says which).
void RunLoadingAlone();
void RunTitleAlone();
