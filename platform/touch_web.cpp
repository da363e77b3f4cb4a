// The touch controls on the web page: the page hands over its touches (as
// SDL finger events, so the game reads them as on every system) and the size
// of its game area; the controls are drawn on the page's overlay canvas
// above the game's, box by box, whenever they change.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <SDL.h>

#include "platform/platform_internal.h"
#include "platform/touch.h"

namespace {

// The page's touches come as one touch device of their own.
constexpr SDL_TouchID kPageTouchDevice = 0x70616765;

enum PageTouch { PageTouchDown = 0, PageTouchMove = 1, PageTouchUp = 2, PageTouchShow = 3 };

SDL_Surface* overlay = nullptr;  // RGBA bytes, as the page's canvas takes them
unsigned shownRevision = 0;
bool overlayCleared = true;

}  // namespace

// Puts the boxes (x, y, width, height each) of the overlay on the page's
// touch canvas, or clears it when there are none.
EM_JS(void, WebPutTouchBoxes, (const unsigned char* pixels, int width, int height, const int* boxes, int count), {
  var canvas = Module.morvaneTouchCanvas;
  if (!canvas) return;
  var context = canvas.getContext('2d');
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
  }
  if (count === 0) {
    context.clearRect(0, 0, canvas.width, canvas.height);
    return;
  }
  for (var i = 0; i < count; ++i) {
    var x = HEAP32[(boxes >> 2) + 4 * i], y = HEAP32[(boxes >> 2) + 4 * i + 1];
    var w = HEAP32[(boxes >> 2) + 4 * i + 2], h = HEAP32[(boxes >> 2) + 4 * i + 3];
    var bytes = new Uint8ClampedArray(w * h * 4);
    for (var row = 0; row < h; ++row) {
      var from = pixels + ((y + row) * width + x) * 4;
      bytes.set(HEAPU8.subarray(from, from + w * 4), row * w * 4);
    }
    context.putImageData(new ImageData(bytes, w, h), x, y);
  }
});

extern "C" {

// A touch of the page: kind a PageTouch, x and y from 0 to 1 across the
// page's game area.
EMSCRIPTEN_KEEPALIVE void MorvaneTouch(int kind, int finger, float x, float y) {
  if (kind == PageTouchShow) {
    ShowTouchControls();
    return;
  }
  SDL_Event event{};
  event.type = kind == PageTouchDown ? SDL_FINGERDOWN : kind == PageTouchMove ? SDL_FINGERMOTION : SDL_FINGERUP;
  event.tfinger.timestamp = SDL_GetTicks();
  event.tfinger.touchId = kPageTouchDevice;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = 1.0f;
  if (platform.window) event.tfinger.windowID = SDL_GetWindowID(platform.window);
  SDL_PushEvent(&event);
}

// The page's game area: its size in the overlay's pixels, where the game's
// canvas lies in it, and the overlay's pixels per millimetre.
EMSCRIPTEN_KEEPALIVE void MorvaneTouchArea(int width, int height, int frameX, int frameY,
                                           int frameWidth, int frameHeight, float pixelsPerMm) {
  TouchArea area;
  area.width = width;
  area.height = height;
  area.frame = {frameX, frameY, frameWidth, frameHeight};
  area.pixelsPerMm = pixelsPerMm;
  SetTouchArea(area);
}

// Where a control stands, in the overlay's pixels (coordinate 0 x, 1 y,
// 2 radius), and whether the controls show (control -1): for the page's tests.
EMSCRIPTEN_KEEPALIVE float MorvaneTouchPlace(int control, int coordinate) {
  if (control < 0 || control >= kTouchControls) return TouchControlsShown() ? 1.0f : 0.0f;
  TouchPlace place = PlaceOfTouchControl(control);
  return coordinate == 0 ? place.x : coordinate == 1 ? place.y : place.radius;
}

}  // extern "C"

void ShowTouchOnPage() {
  if (shownRevision == TouchRevision()) return;
  shownRevision = TouchRevision();
  const TouchArea& area = CurrentTouchArea();
  if (!TouchControlsShown() || area.width <= 0) {
    if (!overlayCleared) WebPutTouchBoxes(nullptr, area.width, area.height, nullptr, 0);
    overlayCleared = true;
    return;
  }
  if (!overlay || overlay->w != area.width || overlay->h != area.height) {
    if (overlay) SDL_FreeSurface(overlay);
    overlay = SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!overlay) return;
    WebPutTouchBoxes(nullptr, area.width, area.height, nullptr, 0);
  }
  DrawTouchControls(overlay);
  int boxes[kTouchControls * 4];
  int count = 0;
  SDL_Rect whole{0, 0, area.width, area.height};
  for (int control = 0; control < kTouchControls; ++control) {
    SDL_Rect box = TouchControlBox(control);
    if (!SDL_IntersectRect(&box, &whole, &box)) continue;
    boxes[4 * count] = box.x;
    boxes[4 * count + 1] = box.y;
    boxes[4 * count + 2] = box.w;
    boxes[4 * count + 3] = box.h;
    ++count;
  }
  WebPutTouchBoxes(static_cast<const unsigned char*>(overlay->pixels), area.width, area.height, boxes, count);
  overlayCleared = false;
}
#endif
