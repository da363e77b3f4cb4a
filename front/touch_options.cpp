// The TOUCH CONTROLS page of OPTIONS.
#include "front/touch_options.h"

#include <algorithm>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "front/menu_keys.h"
#include "front/title.h"
#include "platform/platform.h"
#include "platform/settings.h"

// ---- Layout, as OPTIONS' ----
constexpr int kPageDarken = 128;
constexpr int kLetterStep = 20;
constexpr int kHeadingX = 200;  // clear of the banner
constexpr int kHeadingY = 150;
constexpr int kWordX = 130;
constexpr int kValueX = 400;
constexpr int kCursorX = 70;
constexpr int kFirstRowY = 230;
constexpr int kRowStep = 42;
// The cursor picture sits 19 pixels above its row's y: on the third row, 230 + 2 * 42 - 19 = 295.
constexpr int kCursorDy = -19;

bool touchOptionsShown;
int touchOptionsCursor;

void BeginTouchOptions() {
  touchOptionsShown = true;
  touchOptionsCursor = TouchRowSize;
}

// Only looks at the press and leaves it in padPressed; UpdateTouchOptions clears it when the page
// closes.
static bool Chosen() { return (padPressed & (jumpMask | kPadPause)) != 0; }

// LEFT and RIGHT change the row's value; a choice on a two-way row turns it.
static void ChangeValue(int direction) {
  // The edit is made on a copy, and ChangeSettings receives the complete set with one field
  // altered.
  Settings wanted = activeSettings;
  switch (touchOptionsCursor) {
    case TouchRowSize:
      // At either end of the range the clamp holds the value, yet the settings are still passed on
      // and the sound still plays.
      wanted.touchSize = std::clamp(wanted.touchSize + direction * kTouchSizeStep, kTouchSmallest, kTouchLargest);
      break;
    case TouchRowOpacity:
      wanted.touchOpacity = std::clamp(wanted.touchOpacity + direction * kTouchOpacityStep, kTouchFaintest,
                                    kTouchOpaquest);
      break;
    case TouchRowPad:
      // The direction is ignored here: with two states, LEFT and RIGHT both flip the value.
      wanted.touchStick = !wanted.touchStick;
      break;
    case TouchRowHand:
      wanted.touchLeftHanded = !wanted.touchLeftHanded;
      break;
    default:
      // BACK has no value, so it returns before ChangeSettings and the sound.
      return;
  }
  ChangeSettings(wanted);
  PlaySound(selectSound, PlayOnce, FromStart);
}

// The cursor moves first, so a LEFT, RIGHT or choice pressed in the same frame acts on the row
// just reached.
bool UpdateTouchOptions() {
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    touchOptionsCursor = touchOptionsCursor == kTouchOptionsRows - 1 ? 0 : touchOptionsCursor + 1;
  }
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    touchOptionsCursor = touchOptionsCursor == 0 ? kTouchOptionsRows - 1 : touchOptionsCursor - 1;
  }
  if (padPressed & kPadRight) ChangeValue(1);
  if (padPressed & kPadLeft) ChangeValue(-1);
  bool leave = false;
  if (Chosen()) {
    // A choice on SIZE or OPACITY does nothing; those rows answer only to LEFT and RIGHT.
    if (touchOptionsCursor == TouchRowPad || touchOptionsCursor == TouchRowHand) {
      ChangeValue(1);
    } else if (touchOptionsCursor == TouchRowBack) {
      PlaySound(decideSound, PlayOnce, FromStart);
      leave = true;
    }
  }
  if (!leave && MenuWentBack()) leave = true;  // back to OPTIONS, keeping the changes
  if (leave) {
    // Drops the whole frame's presses, so the one that closed the page is not still in padPressed
    // for whatever reads it next.
    padPressed = 0;
    touchOptionsShown = false;
  }
  return leave;
}

static std::string ValueText(int row) {
  const Settings& s = activeSettings;
  switch (row) {
    case TouchRowSize: return std::to_string(s.touchSize);
    case TouchRowOpacity: return std::to_string(s.touchOpacity);
    case TouchRowPad: return s.touchStick ? "STICK" : "D-PAD";
    case TouchRowHand: return s.touchLeftHanded ? "LEFT" : "RIGHT";
    default: return "";
  }
}

void DrawTouchOptions(int cursorClock) {
  SetBlendMode(BlendAlpha, kPageDarken);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  DrawGlyphWord("TOUCH CONTROLS", kHeadingX, kHeadingY, kLetterStep);
  // Indexed by TouchOptionsRow, as ValueText is, so a new or moved row must change the enum,
  // kTouchOptionsRows and this list together.
  static const char* const kNames[kTouchOptionsRows] = {"SIZE", "OPACITY", "MOVE WITH", "HAND", "BACK"};
  for (int row = 0; row < kTouchOptionsRows; ++row) {
    int y = kFirstRowY + kRowStep * row;
    DrawGlyphWord(kNames[row], kWordX, y, kLetterStep);
    DrawGlyphWord(ValueText(row).c_str(), kValueX, y, kLetterStep);
  }
  BlitImage(kCursorX, kFirstRowY + kRowStep * touchOptionsCursor + kCursorDy,
            MenuCursorPicture(cursorClock), 1);
}
