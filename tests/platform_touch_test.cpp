// The touch controls from injected SDL finger events: where they go on a
// phone held either way and on a window the picture fills, what a finger
// presses, slides to and lets go of, many fingers at once, and hiding at a
// key press.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/settings.h"
#include "platform/touch.h"

namespace {

constexpr float kPhonePixelsPerMm = 160.0f / 25.4f;  // a phone's page pixels
constexpr PadBits kDown = 0x1, kLeft = 0x2, kRight = 0x4, kUp = 0x8;
constexpr PadBits kAttack = 0x10, kJump = 0x20, kWeapon = 0x40, kBack = 0x80, kPause = 0x1000;

TouchArea Landscape() { return {844, 390, {162, 0, 520, 390}, kPhonePixelsPerMm}; }
TouchArea Portrait() { return {390, 844, {0, 276, 390, 292}, kPhonePixelsPerMm}; }
TouchArea FilledWindow() { return {640, 480, {0, 0, 640, 480}, 0}; }

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 77;
  event.tfinger.fingerId = id;
  const TouchArea& area = CurrentTouchArea();
  event.tfinger.x = x / area.width;
  event.tfinger.y = y / area.height;
  return event;
}

void Down(SDL_FingerID id, float x, float y) { HandleTouchEvent(Finger(SDL_FINGERDOWN, id, x, y)); }
void Move(SDL_FingerID id, float x, float y) { HandleTouchEvent(Finger(SDL_FINGERMOTION, id, x, y)); }
void Up(SDL_FingerID id, float x, float y) { HandleTouchEvent(Finger(SDL_FINGERUP, id, x, y)); }
void DownOn(SDL_FingerID id, int control) {
  TouchPlace place = PlaceOfTouchControl(control);
  Down(id, place.x, place.y);
}
void MoveOn(SDL_FingerID id, int control) {
  TouchPlace place = PlaceOfTouchControl(control);
  Move(id, place.x, place.y);
}

class Touch : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTouchLook(TouchLook{});
    SetTouchActionButtons(kAttack, kJump, kWeapon);
    SetTouchArea(Landscape());
    ReleaseAllTouches();
    BeginTouchFrame();
  }
  // A pump: the next frame begins.
  void NextFrame() { BeginTouchFrame(); }
};

TEST_F(Touch, LandsInTheBarsWhereTheyFitAndOverThePictureWhereNot) {
  struct Case {
    const char* name;
    TouchArea area;
    bool overPicture;
  };
  for (const Case& c : {Case{"landscape phone", Landscape(), false},
                        Case{"portrait phone", Portrait(), false},
                        Case{"window the picture fills", FilledWindow(), true}}) {
    SetTouchArea(c.area);
    float mm = c.area.pixelsPerMm > 0 ? c.area.pixelsPerMm : std::min(c.area.width, c.area.height) / 65.0f;
    for (int control = 0; control < kTouchControls; ++control) {
      TouchPlace place = PlaceOfTouchControl(control);
      EXPECT_GE(2 * place.radius, 9 * mm - 0.5f) << c.name << " control " << control << " under 9 mm";
      EXPECT_GE(place.x - place.radius, 0) << c.name << " control " << control;
      EXPECT_LE(place.x + place.radius, c.area.width) << c.name << " control " << control;
      EXPECT_GE(place.y - place.radius, 0) << c.name << " control " << control;
      EXPECT_LE(place.y + place.radius, c.area.height) << c.name << " control " << control;
      bool mainControl = control <= TouchWeapon;
      if (mainControl) {
        EXPECT_EQ(place.overPicture, c.overPicture)
            << c.name << " control " << control << " at " << place.x << "," << place.y;
      }
    }
    // The pad on the left, the buttons on the right.
    EXPECT_LT(PlaceOfTouchControl(TouchPad).x, c.area.width / 2) << c.name;
    EXPECT_GT(PlaceOfTouchControl(TouchJump).x, c.area.width / 2) << c.name;
  }
  // Held upright, the pad and buttons are under the picture.
  SetTouchArea(Portrait());
  EXPECT_GT(PlaceOfTouchControl(TouchPad).y - PlaceOfTouchControl(TouchPad).radius, 276 + 292);
  // Left-handed: the sides swap.
  SetTouchLook({100, 60, false, true});
  EXPECT_GT(PlaceOfTouchControl(TouchPad).x, Portrait().width / 2);
  EXPECT_LT(PlaceOfTouchControl(TouchJump).x, Portrait().width / 2);
}

TEST_F(Touch, EachButtonPressesItsBitUntilTheFingerLifts) {
  EXPECT_FALSE(TouchControlsShown());
  EXPECT_EQ(TouchWord(), 0u);
  const struct {
    int control;
    PadBits bit;
  } buttons[] = {{TouchAttack, kAttack}, {TouchJump, kJump}, {TouchWeapon, kWeapon},
                 {TouchBack, kBack}, {TouchPause, kPause}};
  for (const auto& button : buttons) {
    DownOn(1, button.control);
    EXPECT_TRUE(TouchControlsShown());
    NextFrame();
    EXPECT_EQ(TouchWord(), button.bit) << "control " << button.control;
    TouchPlace place = PlaceOfTouchControl(button.control);
    Up(1, place.x, place.y);
    NextFrame();
    EXPECT_EQ(TouchWord(), 0u);
  }
  // The action buttons press what the key configuration gives the actions.
  SetTouchActionButtons(kJump, kAttack, 0x200);
  DownOn(1, TouchAttack);
  DownOn(2, TouchWeapon);
  EXPECT_EQ(TouchWord(), kJump | 0x200u);
}

TEST_F(Touch, ATapBetweenTwoFramesStillReachesOneFrame) {
  DownOn(1, TouchJump);
  Up(1, 0, 0);
  EXPECT_EQ(TouchWord(), kJump);
  EXPECT_EQ(TouchWord(), kJump) << "read twice in the frame (the record, the game)";
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u);
}

TEST_F(Touch, ASlideMovesThePressAndASlideOffOrALiftOutsideReleases) {
  DownOn(1, TouchAttack);
  NextFrame();
  EXPECT_EQ(TouchWord(), kAttack);
  MoveOn(1, TouchJump);
  NextFrame();
  EXPECT_EQ(TouchWord(), kJump) << "slid from ATTACK to JUMP";
  Move(1, 422, 100);  // over the middle of the picture: no control
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u) << "slid off";
  MoveOn(1, TouchWeapon);
  NextFrame();
  EXPECT_EQ(TouchWord(), kWeapon) << "slid back onto a button";
  Up(1, 2000, -300);  // lifted beyond the window's edge
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u);
  // A lift that never had its touch, and a finger that never lifts but the
  // window loses the focus.
  Up(9, 10, 10);
  DownOn(2, TouchJump);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  HandleTouchEvent(focus);
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u);
}

TEST_F(Touch, TheDPadGivesDirectionsByAngleAndTwoFingersWorkAtOnce) {
  TouchPlace pad = PlaceOfTouchControl(TouchPad);
  const struct {
    float degrees;
    PadBits bits;
  } cases[] = {{0, kRight},  {20, kRight}, {-25, kRight}, {45, kRight | kDown}, {90, kDown},
               {135, kDown | kLeft}, {180, kLeft}, {-90, kUp}, {-45, kUp | kRight}};
  for (const auto& c : cases) {
    float rad = c.degrees * 3.1415927f / 180.0f;
    Down(1, pad.x + std::cos(rad) * pad.radius * 0.7f, pad.y + std::sin(rad) * pad.radius * 0.7f);
    NextFrame();
    EXPECT_EQ(TouchWord(), c.bits) << c.degrees << " degrees";
    Up(1, 0, 0);
    NextFrame();
  }
  Down(1, pad.x + 2, pad.y);  // the middle: no direction
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u);
  // Moving right while jumping and attacking.
  Move(1, pad.x + pad.radius * 0.6f, pad.y);
  DownOn(2, TouchJump);
  DownOn(3, TouchAttack);
  NextFrame();
  EXPECT_EQ(TouchWord(), kRight | kJump | kAttack);
  Up(2, 0, 0);
  NextFrame();
  EXPECT_EQ(TouchWord(), kRight | kAttack);
  // The thumb on the pad keeps it a little beyond its edge, not far off.
  Move(1, pad.x + pad.radius * 1.5f, pad.y);
  NextFrame();
  EXPECT_EQ(TouchWord(), kRight | kAttack);
  Move(1, pad.x + pad.radius * 3.0f, pad.y - pad.radius * 3.0f);
  NextFrame();
  EXPECT_EQ(TouchWord(), kAttack);
}

TEST_F(Touch, TheStickCentresWhereTheThumbLands) {
  SetTouchLook({100, 60, true, false});
  TouchPlace pad = PlaceOfTouchControl(TouchPad);
  float x = pad.x - pad.radius * 0.6f, y = pad.y;  // left of the centre
  Down(1, x, y);
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u) << "the stick centres under the thumb";
  Move(1, x + pad.radius * 0.5f, y);
  NextFrame();
  EXPECT_EQ(TouchWord(), kRight);
  Move(1, x + pad.radius * 4.0f, y - pad.radius * 4.0f);  // far out: still the stick
  NextFrame();
  EXPECT_EQ(TouchWord(), kRight | kUp);
}

TEST_F(Touch, AHundredFingersAtOnceLeaveNothingHeld) {
  for (SDL_FingerID id = 0; id < 140; ++id) DownOn(id, id % 2 ? TouchJump : TouchAttack);
  NextFrame();
  EXPECT_EQ(TouchWord(), kJump | kAttack);
  for (SDL_FingerID id = 0; id < 140; ++id) Up(id, 0, 0);
  NextFrame();
  EXPECT_EQ(TouchWord(), 0u);
  DownOn(200, TouchPause);  // and a new finger is still heard
  NextFrame();
  EXPECT_EQ(TouchWord(), kPause);
}

TEST_F(Touch, AKeyOrPadPressHidesThemAndTheNextTouchBringsThemBack) {
  DownOn(1, TouchJump);
  NextFrame();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_X;
  HandleTouchEvent(key);
  NextFrame();
  EXPECT_FALSE(TouchControlsShown());
  EXPECT_EQ(TouchWord(), 0u) << "hidden, the finger holds nothing";
  TouchPlace jump = PlaceOfTouchControl(TouchJump);
  Up(1, jump.x, jump.y);
  DownOn(2, TouchAttack);
  EXPECT_TRUE(TouchControlsShown());
  NextFrame();
  EXPECT_EQ(TouchWord(), kAttack);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  HandleTouchEvent(pad);
  EXPECT_FALSE(TouchControlsShown());
}

// Drawn only once shown, in the bar beside the picture, onto an opaque
// window buffer as onto a transparent overlay.
TEST_F(Touch, DrawsTheShownControlsOnlyWhereTheyStand) {
  const TouchArea area = Landscape();
  for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888}) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, format);
    ASSERT_NE(surface, nullptr);
    auto pixel = [&](float x, float y) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(static_cast<Uint32*>(surface->pixels)[int(y) * surface->pitch / 4 + int(x)],
                  surface->format, &r, &g, &b, &a);
      return (SDL_ISPIXELFORMAT_ALPHA(format) ? a : 0) + r;
    };
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    DrawTouchControls(surface);
    TouchPlace pad = PlaceOfTouchControl(TouchPad);
    EXPECT_EQ(pixel(pad.x + pad.radius * 0.75f, pad.y), 0) << "hidden: nothing drawn";
    DownOn(1, TouchJump);
    DrawTouchControls(surface);
    EXPECT_GT(pixel(pad.x + pad.radius * 0.75f, pad.y), 60) << "the pad's right arrow";
    TouchPlace jump = PlaceOfTouchControl(TouchJump);
    EXPECT_GT(pixel(jump.x + jump.radius * 0.5f, jump.y + jump.radius * 0.5f), 60) << "JUMP, pressed";
    EXPECT_EQ(pixel(422, 200), 0) << "the picture's middle";
    Up(1, 0, 0);
    ReleaseAllTouches();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    HandleTouchEvent(key);
    SDL_FreeSurface(surface);
  }
}

// The touch settings in settings.json: read back as written, a bad value
// resets its key alone, and a file without them keeps the defaults.
TEST(TouchSettings, ReadBackAndJudgedKeyByKey) {
  Settings written;
  written.touchSize = 150;
  written.touchOpacity = 30;
  written.touchStick = true;
  written.touchLeftHanded = true;
  Settings read;
  std::string why;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseSettings(SettingsText(written), &read, &why, &problems)) << why;
  EXPECT_EQ(read.touchSize, 150);
  EXPECT_EQ(read.touchOpacity, 30);
  EXPECT_TRUE(read.touchStick);
  EXPECT_TRUE(read.touchLeftHanded);
  EXPECT_TRUE(problems.empty());

  Settings old;  // a file from before the touch controls
  ASSERT_TRUE(ParseSettings(R"({"musicVolume": 50})", &old, &why, &problems));
  EXPECT_EQ(old.touchSize, 100);
  EXPECT_FALSE(old.touchStick);

  Settings bad = written;
  ASSERT_TRUE(ParseSettings(R"({"touchSize": 400, "touchOpacity": 5, "touchStick": "yes", "touchLeftHanded": true})",
                            &bad, &why, &problems));
  EXPECT_EQ(bad.touchSize, 100);
  EXPECT_EQ(bad.touchOpacity, 60);
  EXPECT_FALSE(bad.touchStick);
  EXPECT_TRUE(bad.touchLeftHanded);
  EXPECT_EQ(problems.size(), 3u);
}

}  // namespace
