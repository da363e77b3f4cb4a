// The TOUCH CONTROLS page of OPTIONS: the controls' size and opacity, a
// d-pad or a stick, and the sides for the left hand. Every change takes
// effect at once; OPTIONS' BACK writes them with the other settings.
#pragma once

// Rows of the page.
enum TouchOptionsRow { TouchRowSize, TouchRowOpacity, TouchRowPad, TouchRowHand, TouchRowBack };
constexpr int kTouchOptionsRows = 5;

extern bool touchOptionsShown;  // the page is open over OPTIONS
extern int touchOptionsCursor;  // a TouchOptionsRow

void BeginTouchOptions();
// One frame's keys; returns true when the player leaves the page (BACK, or
// the attack button).
bool UpdateTouchOptions();
void DrawTouchOptions(int cursorClock);
