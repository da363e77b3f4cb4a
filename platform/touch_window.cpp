// The touch controls on the window: laid out on what the window shows,
// drawn over the frame as it is shown (never into the 640 x 480 frame, so
// screenshots, pixel tests and replays never see them).
#include <SDL.h>

#include "platform/platform_internal.h"
#include "platform/settings.h"
#include "platform/touch.h"

namespace {

constexpr float kMmPerInch = 25.4f;

// The overlay a GPU shows over the frame, redrawn when the controls change.
SDL_Texture* overlayTexture = nullptr;
SDL_Surface* overlaySurface = nullptr;
unsigned overlayRevision = 0;

TouchLook LookFromSettings() {
  return {activeSettings.touchSize, activeSettings.touchOpacity, activeSettings.touchStick,
          activeSettings.touchLeftHanded};
}

// Pixels per millimetre of the window's drawable, from the display's DPI
// where SDL knows it (0 otherwise).
float WindowPixelsPerMm(int drawableWidth) {
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(platform.window);
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0 || dpi <= 0) return 0;
  int width = 0, height = 0;
  SDL_GetWindowSize(platform.window, &width, &height);
  float density = width > 0 ? float(drawableWidth) / width : 1.0f;
  return dpi / kMmPerInch * density;
}

}  // namespace

void PlaceTouchControls(int width, int height, const SDL_Rect& frame) {
  SetTouchLook(LookFromSettings());
#ifndef __EMSCRIPTEN__  // the page gives its own area (platform/touch_web.cpp)
  TouchArea area;
  area.width = width;
  area.height = height;
  area.frame = frame;
  area.pixelsPerMm = WindowPixelsPerMm(width);
  SetTouchArea(area);
#else
  (void)width, (void)height, (void)frame;
#endif
}

// The overlay surface of that size, drawn anew when the controls changed;
// false when it cannot be made. `changed` says whether it was redrawn.
bool OverlayReady(int width, int height, bool* changed) {
  if (!overlaySurface || overlaySurface->w != width || overlaySurface->h != height) {
    if (overlayTexture) SDL_DestroyTexture(overlayTexture);
    if (overlaySurface) SDL_FreeSurface(overlaySurface);
    overlayTexture = nullptr;
    overlaySurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (overlaySurface) SDL_SetSurfaceBlendMode(overlaySurface, SDL_BLENDMODE_BLEND);
    overlayRevision = 0;
  }
  *changed = overlaySurface && overlayRevision != TouchRevision();
  if (*changed) {
    DrawTouchControls(overlaySurface);
    overlayRevision = TouchRevision();
  }
  return overlaySurface != nullptr;
}

void DrawTouchOnWindowSurface(SDL_Surface* surface) {
  bool changed = false;
  if (!TouchControlsShown() || !OverlayReady(surface->w, surface->h, &changed)) return;
  // Only the controls' boxes are laid over the frame (the drawing itself
  // happens when they change, not at every frame).
  for (int control = 0; control < kTouchControls; ++control) {
    SDL_Rect box = TouchControlBox(control);
    SDL_Rect to = box;
    SDL_BlitSurface(overlaySurface, &box, surface, &to);
  }
}

void DrawTouchByGpu(SDL_Renderer* renderer, int width, int height) {
  bool changed = false;
  if (!TouchControlsShown() || !OverlayReady(width, height, &changed)) return;
  if (!overlayTexture) {
    overlayTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!overlayTexture) return;
    SDL_SetTextureBlendMode(overlayTexture, SDL_BLENDMODE_BLEND);
    changed = true;
  }
  if (changed) SDL_UpdateTexture(overlayTexture, nullptr, overlaySurface->pixels, overlaySurface->pitch);
  SDL_RenderCopy(renderer, overlayTexture, nullptr, nullptr);
}

void ReleaseTouchOverlay() {
  if (overlayTexture) SDL_DestroyTexture(overlayTexture);
  if (overlaySurface) SDL_FreeSurface(overlaySurface);
  overlayTexture = nullptr;
  overlaySurface = nullptr;
}
