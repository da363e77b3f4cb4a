// The OPTIONS screen of the title menu: the volumes, full screen, the
// window's scale, the language, the hints, the touch controls' page, a page
// that lists every control,
// and BACK, which writes the settings file.
#pragma once

// Rows of the OPTIONS screen.
enum OptionsRow {
  RowMusic,
  RowSound,
  RowFullScreen,
  RowWindowScale,
  RowLanguage,
  RowHints,
  RowPauseUnfocused,
  RowTouch,
  RowAssist,
  RowControls,
  RowBack,
  kOptionsRows
};

extern int optionsCursor;      // the row chosen, an OptionsRow
extern bool controlsShown;     // the CONTROLS page is open
extern bool optionsMusicOn;    // the screen started the music, so that MUSIC is heard
extern bool assistShown;       // the ASSIST screen is open

// The screen opens on its first row; the area music plays while it is open
// when nothing else does.
void BeginOptions();
// The same from the pause menu: the music of play goes on as it is.
void BeginOptionsInPlay();
// One frame's keys. Returns true when the player leaves (BACK, Escape or a
// back button): the settings have then been written and the screen's music stopped.
bool UpdateOptions();
// The rows and their values, or the CONTROLS page; the cursor from the
// title's cursor clock.
void DrawOptions(int cursorClock);
