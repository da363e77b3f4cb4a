// Windows always has its window manager: full screen needs no help there.
// The window's end: a window destroyed from outside the game ends play as
// its close does (the frame loop saves); the session ending saves play at
// once, since Windows ends the process as soon as the window has answered.
#include <SDL.h>

#include "platform/platform_internal.h"

namespace {

constexpr unsigned int kWindowDestroyed = 0x0002;  // WM_DESTROY
constexpr unsigned int kSessionEnding = 0x0016;    // WM_ENDSESSION

void OnWindowMessage(void*, void*, unsigned int message, Uint64 wParam, Sint64) {
  if (message == kSessionEnding && wParam != 0) SaveNow();
  if (message == kWindowDestroyed || (message == kSessionEnding && wParam != 0))
    platform.closed = true;
}

}  // namespace

void MatchWindowWithoutManager(const SDL_Rect&) {}

void WatchDisplayConnection() { SDL_SetWindowsMessageHook(OnWindowMessage, nullptr); }
