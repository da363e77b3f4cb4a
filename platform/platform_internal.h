// State shared by the platform's own files (never included by game code).
#pragma once

#include <SDL.h>

#include <string>

#include "platform/platform.h"

struct PlatformState {
  bool started = false;
  bool scripted = false;           // input comes from a script
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;   // the 640 x 480 back buffer of a real window
  SDL_Surface* headlessSurface = nullptr;  // the back buffer of a headless run
  SDL_Surface* presented = nullptr;        // copy of the last presented frame
  bool audioOpen = false;          // a real audio device is playing
  bool closed = false;             // the window was closed: for good
  bool everFocused = false;        // the window has had the keyboard focus
  std::string gameDir;             // folder of the executable
  std::string saveDir;             // the save folder in use
  bool saveDirIsTemporary = false;
  long long pumps = 0;             // PumpWindowMessages calls so far
};

extern PlatformState platform;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Files
void InitPaths();
bool InitSaveFolder();
void CleanUpSaveFolder();
// Audio
void StartAudio();
void StopAudio();
void PauseAudio(bool paused);
// Input
bool LoadScript();
void StartInput();
void StopInput();
void HandleInputEvent(const SDL_Event& event);
void RecordInput(long long frame);
// Window
bool DisplayIsVisible();         // false for video drivers that show nothing
bool StartVideo();               // SDL's video, refused when it shows nothing
bool OpenWindow();               // the window, its renderer and the back buffer texture
void ShowFrameInWindow();        // the back buffer scaled and centred, then shown
void ToggleFullScreen();         // and remembers the choice
void NoteWindowResized();        // remembers the scale the player gave the window
SDL_Rect FrameRectIn(int width, int height);  // where the frame goes in an output of that size
bool GlNameIsSoftware(const char* name);  // llvmpipe and the like
// X without a window manager: full screen by hand, or back to `windowed`.
void MatchWindowWithoutManager(const SDL_Rect& windowed);
// Video
void TakeNumberedScreenshot();
void ReleaseTextCache();
void DrawDebugOverlay();
