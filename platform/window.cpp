// The real window: the display check, the window, the frame shown scaled
// and centred, full screen and the remembered window settings.
#include <SDL.h>
#if defined(__linux__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#elif defined(_WIN32)
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform_internal.h"
#include "platform/settings.h"
#include "platform/soft_blit.h"
#include "platform/touch.h"

namespace {

constexpr int kMaxStartScale = 3;       // the largest scale a window opens at by itself
constexpr int kTaskbarAllowance = 40;   // room left for a panel under the window
constexpr int kMinWindowWidth = kScreenWidth / 4;
constexpr int kMinWindowHeight = kScreenHeight / 4;

// Video drivers that show nothing on any screen.
constexpr const char* kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

// Words in the name of a GL renderer that draws on the processor.
constexpr const char* kSoftwareGlNames[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};

// A display refreshes far less often than the game's 200 frames a second:
// only the frame due at a refresh is drawn and sent to the window.
constexpr int kAssumedRefreshRate = 60;  // when the display does not say
Uint64 nextShowTime = 0;                 // performance counter of the next frame to show

// The GL probe's child process: how long it may take, and how often it is
// looked at meanwhile.
constexpr int kGlProbeLongestMillis = 5000;
constexpr int kGlProbeLookMillis = 2;

// The window's own buffer, when no GPU scales the frame: the bars around
// the frame are painted black once per size of the buffer.
SDL_Surface* paintedSurface = nullptr;
int paintedWidth = 0, paintedHeight = 0;
SDL_Rect shownFrame{};  // where the last frame went in the window
int shownWidth = 0, shownHeight = 0;  // the window's drawable size then
bool touchOnSurface = false;  // the touch controls were drawn into the bars last time
int openedScale = 0;    // whole scale of the window as it opened (0 = smaller than the frame)
SDL_Rect windowedPlace{};  // the window's place and size when last in a window

// The largest whole scale that fits the size, or 0 when even the frame at
// scale 1 does not.
int WholeScaleFor(int width, int height) {
  return std::min(width / kScreenWidth, height / kScreenHeight);
}

SDL_Rect UsableBounds() {
  SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight + kTaskbarAllowance};
  SDL_GetDisplayUsableBounds(0, &usable);
  return usable;
}

// The window's size in a window: the remembered scale, or by itself the
// largest scale that fits up to three, and never more than the screen holds;
// a screen smaller than the frame gets the frame scaled down to fit.
void StartWindowSize(int* width, int* height) {
#ifdef __EMSCRIPTEN__
  // The page's canvas holds the frame as it is; the page scales it.
  *width = kScreenWidth;
  *height = kScreenHeight;
  return;
#endif
  SDL_Rect usable = UsableBounds();
  usable.h -= kTaskbarAllowance;
  int fits = WholeScaleFor(usable.w, usable.h);
  if (fits == 0) {
    SDL_Rect fitted = FrameRectIn(usable.w, usable.h);
    *width = std::max(fitted.w, kMinWindowWidth);
    *height = std::max(fitted.h, kMinWindowHeight);
    return;
  }
  int scale = activeSettings.windowScale > 0 ? std::min(activeSettings.windowScale, fits)
                                             : std::min(fits, kMaxStartScale);
  *width = kScreenWidth * scale;
  *height = kScreenHeight * scale;
}

bool IsFullScreen() {
#ifdef __EMSCRIPTEN__
  return WebFullScreen();
#endif
  return platform.window &&
         (SDL_GetWindowFlags(platform.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

enum class GlKind { None, Software, Hardware };

// What draws GL on this machine, asked of a small hidden window before the
// real one opens (a GL renderer would otherwise make the window anew).
[[maybe_unused]] GlKind ProbeGl() {  // the page does not ask
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return GlKind::None;
  SDL_GLContext context = SDL_GL_CreateContext(probe);
  GlKind kind = GlKind::None;
  if (context) {
    using GetString = const unsigned char* (*)(unsigned int);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = glGetString ? glGetString(kGlRenderer) : nullptr;
    if (name) kind = GlNameIsSoftware(reinterpret_cast<const char*>(name)) ? GlKind::Software : GlKind::Hardware;
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return kind;
}

// The answer of a probe made before the video started (Linux), if one was.
bool glProbedApart = false;
GlKind glProbed = GlKind::None;

// The probe runs in a child process of its own, before the game's video
// starts, so that the GL libraries it loads (Mesa: some 45 MB resident; a
// driver's on Windows) go with the child when the window takes the software
// path. A child that fails, dies or hangs counts as no GL. On Linux the
// child is a fork; on Windows the game's own program started again with
// kGlProbeArgument alone (RunAsGlProbe answers there).
void ProbeGlApart() {
#if defined(_WIN32)
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return;
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  std::wstring commandLine = L"\"" + program + L"\" ";
  for (const char* c = kGlProbeArgument; *c; ++c) commandLine += static_cast<wchar_t>(*c);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &child))
    return;
  DWORD code = static_cast<DWORD>(GlKind::None);
  if (WaitForSingleObject(child.hProcess, kGlProbeLongestMillis) != WAIT_OBJECT_0) {
    TerminateProcess(child.hProcess, static_cast<UINT>(GlKind::None));
    WaitForSingleObject(child.hProcess, INFINITE);
  } else if (!GetExitCodeProcess(child.hProcess, &code) || code > static_cast<DWORD>(GlKind::Hardware)) {
    code = static_cast<DWORD>(GlKind::None);
  }
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  glProbedApart = true;
  glProbed = static_cast<GlKind>(code);
#elif defined(__linux__)
  pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    GlKind kind = SDL_Init(SDL_INIT_VIDEO) == 0 ? ProbeGl() : GlKind::None;
    _exit(static_cast<int>(kind));
  }
  int status = 0;
  pid_t ended = 0;
  for (int waited = 0; waited < kGlProbeLongestMillis && ended == 0; waited += kGlProbeLookMillis) {
    ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) SDL_Delay(kGlProbeLookMillis);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  glProbedApart = true;
  glProbed = ended == child && WIFEXITED(status) && WEXITSTATUS(status) <= static_cast<int>(GlKind::Hardware)
                 ? static_cast<GlKind>(WEXITSTATUS(status))
                 : GlKind::None;
#endif
}

// The frame goes into the window's own buffer, scaled in software, and
// the buffer to the screen.
void ShowFrameOnSurface() {
  FrameFade fade;
  SDL_Surface* shown = ShownFrame(&fade);
  SDL_Surface* surface = SDL_GetWindowSurface(platform.window);
  if (!surface) return;
  shownWidth = surface->w;
  shownHeight = surface->h;
  shownFrame = FrameRectIn(shownWidth, shownHeight);
  PlaceTouchControls(shownWidth, shownHeight, shownFrame);
#ifndef __EMSCRIPTEN__  // the page shows the controls over its canvas itself
  bool touch = TouchControlsShown();
  if (touch || touchOnSurface) paintedSurface = nullptr;  // the bars under them are painted anew
  touchOnSurface = touch;
#endif
  if (surface != paintedSurface || surface->w != paintedWidth || surface->h != paintedHeight) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    paintedSurface = surface;
    paintedWidth = surface->w;
    paintedHeight = surface->h;
  }
  const SDL_PixelFormat* format = surface->format;
  int scale = shownFrame.w / kScreenWidth;
  bool sameLayout = format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 &&
                    format->Gmask == 0xFF00 && format->Bmask == 0xFF;
  if (sameLayout && scale >= 1) {
    ScaleFrameWhole(shown, surface, {shownFrame.x, shownFrame.y}, scale, &fade);
  } else {
    if (fade.on) shown = ShownFrame();  // the fade put on the frame first
    // Another pixel layout, or a window smaller than the frame: SDL scales.
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(shown, &mode);
    SDL_SetSurfaceBlendMode(shown, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(shown, nullptr, surface, &shownFrame);
    SDL_SetSurfaceBlendMode(shown, mode);
  }
#ifdef __EMSCRIPTEN__
  ShowTouchOnPage();
#else
  DrawTouchOnWindowSurface(surface);
#endif
  SDL_UpdateWindowSurface(platform.window);
}

// The frame goes to the GPU as one texture update; the GPU scales it.
void ShowFrameByGpu() {
  SDL_Renderer* renderer = platform.windowRenderer;
  SDL_Surface* shown = ShownFrame();
  SDL_UpdateTexture(platform.windowTexture, nullptr, shown->pixels, shown->pitch);
  SDL_GetRendererOutputSize(renderer, &shownWidth, &shownHeight);
  shownFrame = FrameRectIn(shownWidth, shownHeight);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, platform.windowTexture, nullptr, &shownFrame);
  PlaceTouchControls(shownWidth, shownHeight, shownFrame);
  DrawTouchByGpu(renderer, shownWidth, shownHeight);
  SDL_RenderPresent(renderer);
}

// A GPU renderer for the window and the frame's texture on it; false
// (nothing kept) when either cannot be made.
bool OpenGpuRenderer() {
  platform.windowRenderer = SDL_CreateRenderer(platform.window, -1, SDL_RENDERER_ACCELERATED);
  if (platform.windowRenderer)
    platform.windowTexture = SDL_CreateTexture(platform.windowRenderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (platform.windowTexture) {
    SDL_SetTextureBlendMode(platform.windowTexture, SDL_BLENDMODE_NONE);
    return true;
  }
  if (platform.windowRenderer) SDL_DestroyRenderer(platform.windowRenderer);
  platform.windowRenderer = nullptr;
  return false;
}

}  // namespace

int RunAsGlProbe(int argc, char** argv) {
#if defined(_WIN32)
  if (argc != 2 || std::strcmp(argv[1], kGlProbeArgument) != 0) return -1;
  return static_cast<int>(SDL_Init(SDL_INIT_VIDEO) == 0 ? ProbeGl() : GlKind::None);
#else
  (void)argc;
  (void)argv;
  return -1;
#endif
}

bool DisplayIsDue() {
#ifdef __EMSCRIPTEN__
  return WebFrameIsShown();
#endif
  SDL_DisplayMode mode;
  int rate = kAssumedRefreshRate;
  if (SDL_GetWindowDisplayMode(platform.window, &mode) == 0 && mode.refresh_rate > 0)
    rate = mode.refresh_rate;
  Uint64 now = SDL_GetPerformanceCounter();
  if (now < nextShowTime) return false;
  nextShowTime = std::max(nextShowTime + SDL_GetPerformanceFrequency() / rate, now);
  return true;
}

void ScaleFrameWhole(const SDL_Surface* source, SDL_Surface* target, SDL_Point place, int scale,
                     const FrameFade* fade) {
  const FrameFade noFade;
  const FrameFade& blended = fade ? *fade : noFade;
  const int width = source->w;
  const size_t rowBytes = static_cast<size_t>(width) * scale * 4;
  for (int y = 0; y < source->h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                       y * source->pitch);
    Uint8* first = static_cast<Uint8*>(target->pixels) + (place.y + y * scale) * target->pitch +
                   place.x * 4;
    auto* to = reinterpret_cast<Uint32*>(first);
    if (scale == 1) {
      if (blended.on)
        FadeRow(from, to, width, blended);
      else
        std::memcpy(to, from, rowBytes);
      continue;
    }
    if (scale == 2) {
      // The common scale, kept cheap: four pixels at a time, both rows at once.
      DoubleRow(from, to, reinterpret_cast<Uint32*>(first + target->pitch), width, blended);
      continue;
    }
    if (blended.on) {
      FadeRow(from, to, width, blended);  // in place, then spread out from the right
      for (int x = width - 1; x >= 0; --x)
        for (int k = scale - 1; k >= 0; --k) to[x * scale + k] = to[x];
    } else {
      for (int x = 0; x < width; ++x)
        for (int k = 0; k < scale; ++k) *to++ = from[x];
    }
    for (int k = 1; k < scale; ++k) std::memcpy(first + k * target->pitch, first, rowBytes);
  }
}

SDL_Rect FrameRectIn(int width, int height) {
  int scale = WholeScaleFor(width, height);
  int w = kScreenWidth * scale, h = kScreenHeight * scale;
  if (scale == 0) {
    // Smaller than the frame: scaled down, whole, keeping its shape.
    w = std::min(width, height * kScreenWidth / kScreenHeight);
    h = w * kScreenHeight / kScreenWidth;
  }
  return {(width - w) / 2, (height - h) / 2, w, h};
}

bool GlNameIsSoftware(const char* name) {
  for (const char* word : kSoftwareGlNames)
    if (std::strstr(name, word)) return true;
  return false;
}

bool DisplayIsVisible() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return true;  // the user's choice stands
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* invisible : kInvisibleDrivers)
    if (driver && std::strcmp(driver, invisible) == 0) return false;
  return true;
}

// Why no display was found: the displays the environment names and nothing
// answered at, or that it names none.
std::string NoDisplayReason() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    named += (named.empty() ? "" : " and ") + std::string(variable) + " " + value;
  }
  if (named.empty()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  return "nothing answers at " + named;
}

bool StartVideo() {
#ifndef __EMSCRIPTEN__
  if (!SDL_getenv("SDL_RENDER_DRIVER") && !glProbedApart) ProbeGlApart();
#endif
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "morvane: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  if (!DisplayIsVisible()) {
    std::fprintf(stderr, "morvane: no display found (%s); --headless runs the game without a window\n",
                 NoDisplayReason().c_str());
    SDL_Quit();
    return false;
  }
  return true;
}

bool OpenWindow() {
  // A GPU scales the frame into the window; without one (or with a GL that
  // draws on the processor, slower than a plain copy) the frame is scaled
  // in software into the window's own buffer. A renderer named in
  // SDL_RENDER_DRIVER is used as it is; "software" names the copy.
  const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
  const bool named = driver && std::strcmp(driver, "software") != 0;
#ifdef __EMSCRIPTEN__
  GlKind gl = GlKind::None;  // the frame goes to the canvas as it is
#else
  GlKind gl = driver ? GlKind::None : glProbedApart ? glProbed : ProbeGl();
#endif
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int width = 0, height = 0;
  StartWindowSize(&width, &height);
  Uint32 flags = SDL_WINDOW_RESIZABLE | (activeSettings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                 (gl == GlKind::Hardware ? SDL_WINDOW_OPENGL : 0);
#ifdef __EMSCRIPTEN__
  flags = 0;  // the page sizes the canvas and puts it in full screen
#endif
  platform.window = SDL_CreateWindow("morvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     width, height, flags);
  if (!platform.window) {
    std::fprintf(stderr, "morvane: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return false;
  }
  SDL_SetWindowMinimumSize(platform.window, kMinWindowWidth, kMinWindowHeight);
  ShowWindowIcon();
  openedScale = WholeScaleFor(width, height);
  if ((gl == GlKind::Hardware || named) && !OpenGpuRenderer() && named)
    std::fprintf(stderr, "morvane: the renderer %s cannot show the frame: %s\n", driver,
                 SDL_GetError());
  if (!platform.windowRenderer && !SDL_GetWindowSurface(platform.window)) {
    std::fprintf(stderr, "morvane: cannot draw in the window: %s\n", SDL_GetError());
    return false;
  }
  SDL_Rect screen = UsableBounds();
  windowedPlace = {screen.x + (screen.w - width) / 2, screen.y + (screen.h - height) / 2, width, height};
  if (activeSettings.fullScreen) MatchWindowWithoutManager(windowedPlace);
  return true;
}

// The 640 x 480 frame, scaled by the largest whole factor that fits (or
// down to fit a smaller window) and centred, with black bars around it.
void ShowFrameInWindow() {
  if (platform.windowRenderer)
    ShowFrameByGpu();
  else
    ShowFrameOnSurface();
}

void ApplyFullScreen(bool full) {
#ifdef __EMSCRIPTEN__
  WebSetFullScreen(full);
  return;
#endif
  if (!platform.window || full == IsFullScreen()) return;
  if (full) {
    SDL_GetWindowPosition(platform.window, &windowedPlace.x, &windowedPlace.y);
    SDL_GetWindowSize(platform.window, &windowedPlace.w, &windowedPlace.h);
  }
  SDL_SetWindowFullscreen(platform.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  MatchWindowWithoutManager(windowedPlace);
}

void ToggleFullScreen() {
  if (!platform.window) return;
  bool full = !IsFullScreen();
  ApplyFullScreen(full);
  activeSettings.fullScreen = savedSettings.fullScreen = full;
  KeepSettings();
}

// The window takes the size of activeSettings' scale at once (in full
// screen it is the size the window gets back).
void ApplyWindowScale() {
  if (!platform.window) return;
#ifdef __EMSCRIPTEN__
  return;  // the page scales the canvas to the browser's window
#endif
  int width = 0, height = 0;
  StartWindowSize(&width, &height);
  openedScale = WholeScaleFor(width, height);
  if (IsFullScreen()) {
    windowedPlace.w = width;
    windowedPlace.h = height;
    return;
  }
  SDL_SetWindowSize(platform.window, width, height);
  SDL_GetWindowPosition(platform.window, &windowedPlace.x, &windowedPlace.y);
  windowedPlace.w = width;
  windowedPlace.h = height;
}

int LargestWindowScale() {
  if (!platform.window) return kMaxWindowScale;  // no screen to fit
#ifdef __EMSCRIPTEN__
  return 1;  // the page scales the canvas itself
#endif
  SDL_Rect usable = UsableBounds();
  usable.h -= kTaskbarAllowance;
  return std::clamp(WholeScaleFor(usable.w, usable.h), 1, kMaxWindowScale);
}

// A window the player resized keeps its new scale for the next run.
void NoteWindowResized() {
  if (!platform.window || IsFullScreen()) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(platform.window, &width, &height);
  int scale = std::max(1, WholeScaleFor(width, height));
  if (scale == openedScale) return;
  openedScale = scale;
  activeSettings.windowScale = savedSettings.windowScale = scale;
  KeepSettings();
}

DisplayReport ReadDisplayReport() {
  DisplayReport report;
  // The frame scaled by the processor into the window's buffer counts as
  // SDL's software renderer would.
  SDL_RendererInfo info;
  report.renderer = "software";
  if (platform.windowRenderer && SDL_GetRendererInfo(platform.windowRenderer, &info) == 0)
    report.renderer = info.name;
  report.fullScreen = IsFullScreen();
  report.windowWidth = shownWidth;
  report.windowHeight = shownHeight;
  report.frameX = shownFrame.x;
  report.frameY = shownFrame.y;
  report.frameWidth = shownFrame.w;
  report.frameHeight = shownFrame.h;
  report.musicVolume = activeSettings.musicVolume;
  report.soundVolume = activeSettings.soundVolume;
  report.mute = activeSettings.mute;
  ReadMixerVolumes(&report.mixerMusic, &report.mixerSound, &report.mixerMute);
  report.pointerShown = PointerShown();
  return report;
}
