// The X connection's loss: Xlib ends the program when its connection to the
// server breaks (the server gone, the window killed by xkill or xdotool),
// after calling a handler that may not return to it. The handler saves play
// and ends the game itself, saying why.
//
// Full screen on an X server without a window manager. SDL asks the window
// manager for full screen; with none running nobody answers, and the window
// keeps its old size and place while SDL draws for the whole screen, so the
// frame shows off-centre and cut. There the window is moved and sized by
// hand: to the whole screen, and back to its place in a window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform_internal.h"

namespace {

constexpr int kExitDisplayLost = 1;

// Which display was lost, for the message (kept when the window opens:
// nothing may be asked of a broken connection).
char lostDisplayName[256] = "";

[[noreturn]] int OnDisplayLost(Display*) {
  std::fprintf(stderr, "morvane: the connection to the display %s was lost; the game ends\n",
               lostDisplayName);
  SaveNow();
  std::fflush(nullptr);  // the trace and the record end with their last whole line
  std::_Exit(kExitDisplayLost);
}

// A window manager that follows the desktop conventions marks the root
// window with the window it checks through.
bool WindowManagerRuns(Display* display) {
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool marked = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                count == 1;
  if (data) XFree(data);
  return marked;
}

}  // namespace

void MatchWindowWithoutManager(const SDL_Rect& windowed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(platform.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  if (WindowManagerRuns(display)) return;
  if (!(SDL_GetWindowFlags(platform.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    // Back in a window: SDL has no size of its own to go back to.
    SDL_SetWindowSize(platform.window, windowed.w, windowed.h);
    SDL_SetWindowPosition(platform.window, windowed.x, windowed.y);
    return;
  }
  SDL_Rect screen;
  SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(platform.window), &screen);
  XMoveResizeWindow(display, info.info.x11.window, screen.x, screen.y,
                    static_cast<unsigned>(screen.w), static_cast<unsigned>(screen.h));
  XRaiseWindow(display, info.info.x11.window);
  XSync(display, False);
}

void WatchDisplayConnection() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(platform.window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  std::snprintf(lostDisplayName, sizeof lostDisplayName, "%s",
                DisplayString(info.info.x11.display));
  XSetIOErrorHandler(OnDisplayLost);
}
