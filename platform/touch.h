// The touch controls: a direction pad (or a stick), ATTACK, JUMP, WEAPON,
// BACK and PAUSE, drawn over the window and read from SDL's finger events.
// They fold into the one input word as the keys and the pad do, so the game
// above the platform never knows a finger was there. Platform-internal.
#pragma once

#include <SDL.h>

#include "platform/platform.h"

enum TouchControl { TouchPad, TouchAttack, TouchJump, TouchWeapon, TouchBack, TouchPause, kTouchControls };
constexpr int kNoControl = -1;

// The output the controls are laid out on: its size in pixels, where the
// 640 x 480 frame is shown in it, and its pixels per millimetre (0 when the
// display does not say).
struct TouchArea {
  int width = 0, height = 0;
  SDL_Rect frame{};
  float pixelsPerMm = 0.0f;
};

// One control's place in the area: a circle, and whether it lies over the
// picture (drawn translucent) rather than in a black bar.
struct TouchPlace {
  float x = 0, y = 0, radius = 0;
  bool overPicture = false;
};

// The player's choices (settings.json keeps them).
struct TouchLook {
  int sizePercent = 100;
  int opacityPercent = 60;  // of the controls over the picture
  bool stick = false;       // a stick that centres where the thumb lands, not a d-pad
  bool leftHanded = false;  // the pad on the right, the buttons on the left
};

// Lays the controls out anew when the area or the look changed.
void SetTouchArea(const TouchArea& area);
void SetTouchLook(const TouchLook& look);
const TouchArea& CurrentTouchArea();
TouchPlace PlaceOfTouchControl(int control);

// Called at every pump before its events: a press and release that both fall
// between two pumps still reaches that frame's word.
void BeginTouchFrame();
// Finger events (from direct touch screens), and the key and pad presses
// that hide the controls again. Other events pass by.
void HandleTouchEvent(const SDL_Event& event);
// Every finger lifts: the window lost the focus, or the controls hid.
void ReleaseAllTouches();
// Shows the controls without a press (the page's cover was tapped away).
void ShowTouchControls();
bool TouchControlsShown();
// The word the fingers hold in this frame.
PadBits TouchWord();
// Changes whenever what the controls look like changes (for overlays kept
// between frames).
unsigned TouchRevision();
// A box (in area pixels) that holds all a control draws (the pad's, all a
// stick may draw wherever the thumb centres it).
SDL_Rect TouchControlBox(int control);

// Draws the shown controls onto a 32-bit surface of the area's size: over
// the frame already in it (an opaque surface), or onto transparency (a
// surface with alpha, cleared first, shown over the frame later).
void DrawTouchControls(SDL_Surface* target);

// ---- On the window (platform/touch_window.cpp) ----

// Lays the controls out on the window's drawable of that size, with the
// frame shown at `frame`, in the player's chosen look.
void PlaceTouchControls(int width, int height, const SDL_Rect& frame);
// Over the frame just scaled into the window's own buffer, from an overlay
// redrawn only when the controls change.
void DrawTouchOnWindowSurface(SDL_Surface* surface);
// Over the frame the GPU renderer has just drawn, from an overlay redrawn
// only when the controls change.
void DrawTouchByGpu(SDL_Renderer* renderer, int width, int height);
void ReleaseTouchOverlay();

#ifdef __EMSCRIPTEN__
// The controls onto the page's overlay canvas when they changed
// (platform/touch_web.cpp).
void ShowTouchOnPage();
#endif
