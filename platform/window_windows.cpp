// Windows always has its window manager: full screen needs no help there.
// The window's end: a window destroyed from outside the game ends play as
// its close does (the frame loop saves); the session ending saves play at
// once, since Windows ends the process as soon as the window has answered.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/platform_internal.h"

namespace {

constexpr unsigned int kWindowDestroyed = 0x0002;  // WM_DESTROY
constexpr unsigned int kSessionEnding = 0x0016;    // WM_ENDSESSION

void* gameWindow = nullptr;  // the HWND of the game's window (others come and go)

void OnWindowMessage(void*, void* window, unsigned int message, Uint64 wParam, Sint64) {
  if (window != gameWindow) return;
  if (message == kSessionEnding && wParam != 0) SaveNow();
  if (message == kWindowDestroyed || (message == kSessionEnding && wParam != 0))
    platform.closed = true;
}

}  // namespace

void MatchWindowWithoutManager(const SDL_Rect&) {}

void WatchDisplayConnection() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(platform.window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return;
  gameWindow = info.info.win.window;
  SDL_SetWindowsMessageHook(OnWindowMessage, nullptr);
}
