// The touch controls: where they go, which finger holds which control, and
// their drawing. Sized in millimetres of the display, placed in the black
// bars beside or under the picture where they fit, translucent over it where
// they do not.
#include "platform/touch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// ---- Sizes at 100 %, in millimetres ----
constexpr float kPadMm = 25.0f;        // the d-pad's or the stick's disc
constexpr float kButtonMm = 12.0f;     // ATTACK, JUMP, WEAPON
constexpr float kSmallButtonMm = 9.0f; // BACK, PAUSE: a fingertip
constexpr float kGapMm = 1.0f;         // between the buttons of a cluster
constexpr float kMarginMm = 2.5f;      // from the area's edges
constexpr float kSmallestMargin = 1.0f;  // pixels, when a bar is only just wide enough
// Without the display's DPI the shorter side of the area is taken to be a
// phone's held sideways.
constexpr float kAssumedShortSideMm = 65.0f;
// No control takes more of the area's shorter side than this, whatever the
// size setting and the DPI say.
constexpr float kLargestPadShare = 0.45f;
constexpr float kLargestButtonShare = 0.22f;
// The clusters sit this far (of the bar's height) above the bottom, under
// the thumbs of hands that hold a phone.
constexpr float kThumbLift = 0.08f;
constexpr float kAttackDrop = 0.3f;  // ATTACK sits this much of a button lower than JUMP

// ---- Hit tests ----
constexpr float kButtonSlack = 1.2f;   // a button answers a little beyond its circle
constexpr float kPadSlack = 1.2f;      // and the pad, for the finger landing
constexpr float kPadKeep = 1.7f;       // a finger on the pad keeps it this far out
constexpr float kPadDeadZone = 0.22f;  // of the pad's radius: no direction
constexpr float kStickDeadZone = 0.25f;
// Directions from the angle: each straight direction answers within 60
// degrees of its own, so a diagonal takes 30 degrees between two straights
// (walking with a thumb that drifts a little does not crouch).
constexpr float kStraightReachDegrees = 60.0f;

// ---- Drawing ----
constexpr float kBarOpacity = 0.85f;      // controls in the black bars
constexpr float kFillShare = 0.28f;       // the disc's fill, of the control's opacity
constexpr float kPressedFillShare = 0.65f;
constexpr float kRingWidth = 0.07f;       // of the radius
constexpr float kInk = 235.0f;            // the grey of rings and icons
constexpr float kFillInk = 40.0f;         // a disc's fill, dark under a light icon
constexpr float kPressedFillInk = 255.0f; // a pressed button turns light...
constexpr float kPressedIconInk = 20.0f;  // ...under a dark icon
constexpr float kIdleArrowShare = 0.6f;   // the d-pad's arrows not pressed, of the full ink
constexpr float kKnobShare = 0.42f;       // the stick's knob, of the pad's radius

constexpr PadBits kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8;
constexpr PadBits kBackBit = 0x10u << 3;   // button 4, the pad's B: back in the menus
constexpr PadBits kPauseBit = 0x1000;      // button 9
constexpr int kMostFingers = 128;          // SDL reports up to a hundred
constexpr int kPadTiltThatHides = 16000;   // of 32767: a stick or trigger in earnest use

struct Finger {
  bool used = false;
  SDL_TouchID device = 0;
  SDL_FingerID id = 0;
  int control = kNoControl;
  float x = 0, y = 0;               // where it is, in area pixels
  float originX = 0, originY = 0;   // where the stick centred under it
};

TouchArea area;
TouchLook look;
TouchPlace places[kTouchControls];
Finger fingers[kMostFingers];
PadBits actionBits[3] = {0x10, 0x20, 0x40};  // attack, jump, weapon change
PadBits latched = 0;   // pressed since the frame began
bool shown = false;
unsigned revision = 1;

float PixelsPerMm() {
  if (area.pixelsPerMm > 0.0f) return area.pixelsPerMm;
  return std::min(area.width, area.height) / kAssumedShortSideMm;
}

bool CircleMeetsRect(const TouchPlace& place, const SDL_Rect& rect) {
  float nearX = std::clamp(place.x, float(rect.x), float(rect.x + rect.w));
  float nearY = std::clamp(place.y, float(rect.y), float(rect.y + rect.h));
  float dx = place.x - nearX, dy = place.y - nearY;
  return rect.w > 0 && dx * dx + dy * dy < place.radius * place.radius;
}

void LayOut() {
  ++revision;
  if (area.width <= 0 || area.height <= 0) return;
  const float mm = PixelsPerMm();
  const float size = look.sizePercent / 100.0f;
  const float shortSide = float(std::min(area.width, area.height));
  const float pad = std::min(kPadMm * size * mm, shortSide * kLargestPadShare);
  const float button = std::min(kButtonMm * size * mm, shortSide * kLargestButtonShare);
  const float small = std::min(kSmallButtonMm * size * mm, shortSide * kLargestButtonShare);
  const float gap = kGapMm * mm;
  const float margin = kMarginMm * mm;
  const float clusterWidth = 2 * button + gap;
  const float clusterHeight = button * (2 + kAttackDrop) + gap;
  const float W = float(area.width), H = float(area.height);
  const SDL_Rect& f = area.frame;
  const float leftBar = float(f.x), rightBar = W - f.x - f.w;
  const float bottomBar = H - f.y - f.h;
  const float widest = std::max(pad, clusterWidth);
  const float tallest = std::max(pad, clusterHeight);

  float padX, padY, clusterX, clusterY;  // centres
  if (std::min(leftBar, rightBar) >= widest + 2 * kSmallestMargin) {
    // Beside the picture (a screen held sideways).
    float lift = H * kThumbLift;
    padX = leftBar / 2;
    clusterX = W - rightBar / 2;
    padY = H - std::max(margin, lift) - pad / 2;
    clusterY = H - std::max(margin, lift) - clusterHeight / 2;
  } else if (bottomBar >= tallest + 2 * kSmallestMargin) {
    // Under the picture (held upright).
    float middle = f.y + f.h + bottomBar / 2;
    padX = margin + pad / 2;
    clusterX = W - margin - clusterWidth / 2;
    padY = clusterY = middle;
  } else {
    // Over the picture, at its lower corners.
    padX = margin + pad / 2;
    padY = H - margin - pad / 2;
    clusterX = W - margin - clusterWidth / 2;
    clusterY = H - margin - clusterHeight / 2;
  }
  // The cluster: JUMP on the right under WEAPON, ATTACK on the left a
  // little lower, along the arc of the thumb.
  const float left = clusterX - clusterWidth / 2, top = clusterY - clusterHeight / 2;
  const float rightColumn = left + button + gap + button / 2, leftColumn = left + button / 2;
  places[TouchPad] = {padX, padY, pad / 2, false};
  places[TouchWeapon] = {rightColumn, top + button / 2, button / 2, false};
  places[TouchJump] = {rightColumn, top + button + gap + button / 2, button / 2, false};
  places[TouchAttack] = {leftColumn, top + button + gap + button / 2 + button * kAttackDrop, button / 2,
                         false};
  // BACK and PAUSE at the top corners: in the bars beside or above the
  // picture, or over its corners.
  places[TouchBack] = {margin + small / 2, margin + small / 2, small / 2, false};
  places[TouchPause] = {W - margin - small / 2, margin + small / 2, small / 2, false};
  for (TouchPlace& place : places) {
    if (look.leftHanded) place.x = W - place.x;
    place.overPicture = CircleMeetsRect(place, area.frame);
  }
}

Finger* FindFinger(SDL_TouchID device, SDL_FingerID id) {
  for (Finger& finger : fingers)
    if (finger.used && finger.device == device && finger.id == id) return &finger;
  return nullptr;
}

float DistanceSquared(const TouchPlace& place, float x, float y) {
  float dx = x - place.x, dy = y - place.y;
  return dx * dx + dy * dy;
}

// The control under a point: the pad, or the nearest button that answers
// there; `held` is the control the finger already holds (the pad keeps its
// finger further out).
int ControlAt(float x, float y, int held) {
  const TouchPlace& pad = places[TouchPad];
  float padReach = pad.radius * (held == TouchPad ? kPadKeep : kPadSlack);
  if (look.stick && held == TouchPad) return TouchPad;  // a stick keeps its thumb
  if (DistanceSquared(pad, x, y) < padReach * padReach) return TouchPad;
  int best = kNoControl;
  float bestDistance = 0;
  for (int control = TouchAttack; control < kTouchControls; ++control) {
    const TouchPlace& place = places[control];
    float reach = place.radius * kButtonSlack;
    float distance = DistanceSquared(place, x, y);
    if (distance < reach * reach && (best == kNoControl || distance < bestDistance)) {
      best = control;
      bestDistance = distance;
    }
  }
  return best;
}

PadBits DirectionOf(float dx, float dy, float deadZone) {
  if (dx * dx + dy * dy < deadZone * deadZone) return 0;
  float degrees = std::atan2(dy, dx) * 180.0f / 3.1415927f;  // y down: 90 is down
  PadBits bits = 0;
  if (std::fabs(degrees) < kStraightReachDegrees) bits |= kRight;
  if (std::fabs(degrees) > 180.0f - kStraightReachDegrees) bits |= kLeft;
  if (std::fabs(degrees - 90.0f) < kStraightReachDegrees) bits |= kDown;
  if (std::fabs(degrees + 90.0f) < kStraightReachDegrees) bits |= kUp;
  return bits;
}

PadBits BitsOf(const Finger& finger) {
  const TouchPlace& pad = places[TouchPad];
  switch (finger.control) {
    case TouchPad:
      if (look.stick)
        return DirectionOf(finger.x - finger.originX, finger.y - finger.originY,
                           pad.radius * kStickDeadZone);
      return DirectionOf(finger.x - pad.x, finger.y - pad.y, pad.radius * kPadDeadZone);
    case TouchAttack: return actionBits[0];
    case TouchJump: return actionBits[1];
    case TouchWeapon: return actionBits[2];
    case TouchBack: return kBackBit;
    case TouchPause: return kPauseBit;
    default: return 0;
  }
}

PadBits HeldBits() {
  PadBits word = 0;
  for (const Finger& finger : fingers)
    if (finger.used) word |= BitsOf(finger);
  return word;
}

bool FromTouchScreen(SDL_TouchID device) {
  // Touch pads move the pointer; only a screen's touches are the controls.
  // (An unregistered device is the page's, which forwards its screen.)
  for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
    if (SDL_GetTouchDevice(i) == device) {
      SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
      return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
    }
  return true;
}

void FingerDown(const SDL_TouchFingerEvent& event) {
  if (!shown) {
    shown = true;
    ++revision;
  }
  Finger* finger = FindFinger(event.touchId, event.fingerId);
  if (!finger)
    for (Finger& free : fingers)
      if (!free.used) {
        finger = &free;
        break;
      }
  if (!finger) return;  // more fingers than anyone has: this one holds nothing
  float x = event.x * area.width, y = event.y * area.height;
  *finger = {true, event.touchId, event.fingerId, ControlAt(x, y, kNoControl), x, y, x, y};
  latched |= BitsOf(*finger);
  ++revision;
}

void FingerMoved(const SDL_TouchFingerEvent& event) {
  Finger* finger = FindFinger(event.touchId, event.fingerId);
  if (!finger) return;
  PadBits before = BitsOf(*finger);
  float x = event.x * area.width, y = event.y * area.height;
  int control = ControlAt(x, y, finger->control);
  if (control != finger->control) {
    // Slid onto another control (or off every one): the press moves with it.
    finger->control = control;
    finger->originX = x;
    finger->originY = y;
  }
  finger->x = x;
  finger->y = y;
  PadBits after = BitsOf(*finger);
  latched |= after;
  if (after != before || (look.stick && control == TouchPad)) ++revision;
}

void FingerUp(const SDL_TouchFingerEvent& event) {
  Finger* finger = FindFinger(event.touchId, event.fingerId);
  if (!finger) return;
  finger->used = false;  // wherever it lifts, inside the window or not
  ++revision;
}

// ---- Drawing: shapes by their distance, so their edges are smooth ----

struct Point {
  float x, y;
};

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(Point p, Point a, Point b) {
  float bx = b.x - a.x, by = b.y - a.y;
  float t = std::clamp(((p.x - a.x) * bx + (p.y - a.y) * by) / (bx * bx + by * by), 0.0f, 1.0f);
  return Length(p.x - a.x - t * bx, p.y - a.y - t * by);
}

// A triangle's distance (negative inside), near enough for the edges' smoothing.
float TriangleDistance(Point p, const Point (&t)[3]) {
  float area2 = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
  float sign = area2 > 0 ? 1.0f : -1.0f;
  float worst = -1e9f;
  for (int i = 0; i < 3; ++i) {
    Point a = t[i], b = t[(i + 1) % 3];
    float ex = b.x - a.x, ey = b.y - a.y;
    float len = Length(ex, ey);
    float outside = -sign * (ex * (p.y - a.y) - ey * (p.x - a.x)) / len;
    worst = std::max(worst, outside);
  }
  return worst;
}

float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// The icon of a control, as its coverage at a point given in units of the
// control's radius from its centre.
float IconCover(int control, Point p, PadBits pressed, float pixel) {
  auto tri = [&](Point a, Point b, Point c) {
    const Point t[3] = {a, b, c};
    return Cover(TriangleDistance(p, t) / pixel);
  };
  auto bar = [&](Point a, Point b, float half) { return Cover((SegmentDistance(p, a, b) - half) / pixel); };
  switch (control) {
    case TouchPad: {
      float c = 0;
      const struct { PadBits bit; Point tip, left, right; } arrows[] = {
          {kUp, {0, -0.82f}, {-0.2f, -0.56f}, {0.2f, -0.56f}},
          {kDown, {0, 0.82f}, {0.2f, 0.56f}, {-0.2f, 0.56f}},
          {kLeft, {-0.82f, 0}, {-0.56f, 0.2f}, {-0.56f, -0.2f}},
          {kRight, {0.82f, 0}, {0.56f, -0.2f}, {0.56f, 0.2f}}};
      for (const auto& arrow : arrows) {
        float k = tri(arrow.tip, arrow.left, arrow.right);
        c = std::max(c, (pressed & arrow.bit) ? k : k * kIdleArrowShare);
      }
      return c;
    }
    case TouchAttack:  // a sword
      return std::max({bar({-0.32f, 0.32f}, {0.4f, -0.4f}, 0.08f),
                       bar({-0.42f, 0.08f}, {-0.08f, 0.42f}, 0.07f)});
    case TouchJump:  // up
      return tri({0, -0.48f}, {0.42f, 0.22f}, {-0.42f, 0.22f});
    case TouchWeapon:  // change: two arrows, one each way
      return std::max({bar({-0.35f, -0.18f}, {0.2f, -0.18f}, 0.07f),
                       tri({0.45f, -0.18f}, {0.18f, -0.4f}, {0.18f, 0.04f}),
                       bar({-0.2f, 0.22f}, {0.35f, 0.22f}, 0.07f),
                       tri({-0.45f, 0.22f}, {-0.18f, 0.0f}, {-0.18f, 0.44f})});
    case TouchBack:  // back: an arrow to the left
      return std::max(bar({-0.05f, 0}, {0.42f, 0}, 0.09f),
                      tri({-0.46f, 0}, {-0.05f, -0.36f}, {-0.05f, 0.36f}));
    case TouchPause:  // two bars
      return std::max(bar({-0.18f, -0.3f}, {-0.18f, 0.3f}, 0.1f),
                      bar({0.18f, -0.3f}, {0.18f, 0.3f}, 0.1f));
    default: return 0;
  }
}

struct Channels {
  int r, g, b, a;  // shifts
  bool alpha;
};

Channels ChannelsOf(const SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  return {f->Rshift, f->Gshift, f->Bshift, f->Ashift, f->Amask != 0};
}

// Lays grey `ink` of opacity `a` over one pixel.
void Blend(Uint32* pixel, const Channels& ch, float ink, float a) {
  if (a <= 0.0f) return;
  Uint32 p = *pixel;
  float r = float((p >> ch.r) & 255), g = float((p >> ch.g) & 255), b = float((p >> ch.b) & 255);
  float below = ch.alpha ? float((p >> ch.a) & 255) / 255.0f : 1.0f;
  float out = a + below * (1.0f - a);
  auto mix = [&](float c) { return Uint32(std::lround((ink * a + c * below * (1.0f - a)) / out)); };
  Uint32 result = mix(r) << ch.r | mix(g) << ch.g | mix(b) << ch.b;
  if (ch.alpha) result |= Uint32(std::lround(out * 255.0f)) << ch.a;
  *pixel = result;
}

// Whether a finger holds the control, and the bits it presses there (the
// pad's directions).
bool HeldControl(int control, PadBits* bits) {
  bool held = false;
  *bits = 0;
  for (const Finger& finger : fingers)
    if (finger.used && finger.control == control) {
      held = true;
      *bits |= BitsOf(finger);
    }
  return held;
}

const Finger* StickFinger() {
  for (const Finger& finger : fingers)
    if (finger.used && finger.control == TouchPad) return &finger;
  return nullptr;
}

void DrawControl(SDL_Surface* target, const Channels& ch, int control) {
  const TouchPlace& place = places[control];
  float opacity = place.overPicture ? look.opacityPercent / 100.0f
                                    : std::max(kBarOpacity, look.opacityPercent / 100.0f);
  PadBits pressed = 0;
  bool down = HeldControl(control, &pressed) && control != TouchPad;
  // A stick is drawn where the thumb centred it, its knob under the thumb.
  float cx = place.x, cy = place.y;
  float knobX = 0, knobY = 0;
  bool stick = control == TouchPad && look.stick;
  if (stick) {
    if (const Finger* finger = StickFinger()) {
      cx = finger->originX;
      cy = finger->originY;
      float dx = finger->x - cx, dy = finger->y - cy, len = Length(dx, dy);
      float most = place.radius * (1.0f - kKnobShare);
      if (len > most) {
        dx *= most / len;
        dy *= most / len;
      }
      knobX = dx;
      knobY = dy;
    }
  }
  SDL_Rect box = {int(cx - place.radius) - 2, int(cy - place.radius) - 2, int(2 * place.radius) + 5,
                  int(2 * place.radius) + 5};
  SDL_Rect clip{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&box, &clip, &box)) return;
  const float r = place.radius;
  const float pixel = 1.0f / r;  // one pixel, in units of the radius
  for (int y = box.y; y < box.y + box.h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
    for (int x = box.x; x < box.x + box.w; ++x) {
      Point p{(x + 0.5f - cx) / r, (y + 0.5f - cy) / r};
      float edge = Length(p.x, p.y) - 1.0f;
      float disc = Cover(edge / pixel);
      if (disc <= 0.0f && edge > 0.1f) continue;
      float fill = disc * opacity * (down ? kPressedFillShare : kFillShare);
      Blend(&row[x], ch, down ? kPressedFillInk : kFillInk, fill);
      float ring = Cover((std::fabs(edge + kRingWidth / 2) - kRingWidth / 2) / pixel);
      float icon = stick ? Cover((Length(p.x - knobX / r, p.y - knobY / r) - kKnobShare) / pixel)
                         : IconCover(control, p, pressed, pixel);
      Blend(&row[x], ch, down ? kPressedIconInk : kInk, std::max(ring, icon) * opacity);
    }
  }
}

}  // namespace

void SetTouchArea(const TouchArea& next) {
  if (next.width == area.width && next.height == area.height && next.frame.x == area.frame.x &&
      next.frame.y == area.frame.y && next.frame.w == area.frame.w && next.frame.h == area.frame.h &&
      next.pixelsPerMm == area.pixelsPerMm)
    return;
  area = next;
  LayOut();
}

void SetTouchLook(const TouchLook& next) {
  if (next.sizePercent == look.sizePercent && next.opacityPercent == look.opacityPercent &&
      next.stick == look.stick && next.leftHanded == look.leftHanded)
    return;
  look = next;
  LayOut();
}

const TouchArea& CurrentTouchArea() { return area; }

TouchPlace PlaceOfTouchControl(int control) { return places[control]; }

void SetTouchActionButtons(PadBits attack, PadBits jump, PadBits weaponChange) {
  actionBits[0] = attack;
  actionBits[1] = jump;
  actionBits[2] = weaponChange;
}

void BeginTouchFrame() { latched = 0; }

void ReleaseAllTouches() {
  for (Finger& finger : fingers) finger.used = false;
  latched = 0;
  ++revision;
}

void ShowTouchControls() {
  if (shown) return;
  shown = true;
  ++revision;
}

bool TouchControlsShown() { return shown; }

void HandleTouchEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
      if (FromTouchScreen(event.tfinger.touchId) && area.width > 0) FingerDown(event.tfinger);
      break;
    case SDL_FINGERMOTION:
      FingerMoved(event.tfinger);
      break;
    case SDL_FINGERUP:
      FingerUp(event.tfinger);
      break;
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      // The player took up the keyboard or the pad: the controls hide until
      // the next touch.
      if (event.type == SDL_KEYDOWN && event.key.repeat) break;
      if (event.type == SDL_CONTROLLERAXISMOTION && std::abs(event.caxis.value) < kPadTiltThatHides) break;
      if (shown) {
        shown = false;
        ReleaseAllTouches();
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllTouches();
      break;
    default:
      break;
  }
}

PadBits TouchWord() { return shown ? (HeldBits() | latched) : 0; }

unsigned TouchRevision() { return revision; }

SDL_Rect TouchControlBox(int control) {
  const TouchPlace& place = places[control];
  float radius = place.radius * (control == TouchPad && look.stick ? 1.0f + kPadSlack : 1.0f);
  int reach = int(std::ceil(radius)) + 2;
  return {int(place.x) - reach, int(place.y) - reach, 2 * reach + 1, 2 * reach + 1};
}

void DrawTouchControls(SDL_Surface* target) {
  if (!target || target->format->BytesPerPixel != 4) return;
  Channels ch = ChannelsOf(target);
  SDL_LockSurface(target);
  if (ch.alpha) SDL_FillRect(target, nullptr, 0);
  if (shown && area.width > 0)
    for (int control = 0; control < kTouchControls; ++control) DrawControl(target, ch, control);
  SDL_UnlockSurface(target);
}
