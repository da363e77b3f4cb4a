// Hints: when each applies, and its words.
#include "front/hints.h"

#include <algorithm>

#include "core/input.h"
#include "core/session.h"
#include "front/button_names.h"
#include "platform/notice.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/collision.h"

namespace {

constexpr int kHintMillis = 6000;        // long enough to read and try it
constexpr float kFeetBelowCentre = 29;   // the player's box is 56 high: the cell under the feet
constexpr float kFrontOfBody = 10;       // half the box's width
// A gap to glide over: ground falls away ahead, at least this deep, this wide
// (a jump alone barely clears it) and no wider than the far side's reach.
constexpr int kGapLookAhead = 2;         // it starts within this many columns ahead
constexpr int kGapDepthRows = 3;         // no ground this many rows from the feet down
constexpr int kWideGapColumns = 3;       // 96 pixels or more across
constexpr int kFarSideColumns = 8;       // and ground again within 256 pixels
constexpr int kDropGroundRows = 2;       // ground at least this far under the platform

bool teaching = false;
bool shown[kHints];
std::vector<ShownHint> log;

// The key of an action's button, its pad button with the word PAD, or the
// touch control that presses it (the touch controls press the actions, not
// the buttons).
std::string ButtonWord(PadBits mask, HintButtons buttons) {
  int n = ButtonOf(mask);
  switch (buttons) {
    case HintButtons::Pad: return std::string("PAD ") + PadName(n);
    case HintButtons::Touch:
    case HintButtons::TouchStick: return mask == jumpMask ? "JUMP" : "THE WEAPON BUTTON";
    default: return KeyName(n);
  }
}

// The buttons the player uses now: the touch controls while they show (a key
// or a pad button hides them), else the pad or the keys, whichever was
// pressed last.
HintButtons ButtonsInUse() {
  if (TouchIsInUse()) return activeSettings.touchStick ? HintButtons::TouchStick : HintButtons::Touch;
  return PadIsInUse() ? HintButtons::Pad : HintButtons::Keys;
}

int FeetRow() { return static_cast<int>(player.y + kFeetBelowCentre) / kCellSize; }

// Whether column holds any ground (a solid cell or a platform) from row down.
bool GroundBelow(int column, int row) {
  if (column < 0 || column >= kGridColumns) return true;  // the room's edge is no gap
  for (int r = std::max(row, 0); r < kGridRows; ++r)
    if (collisionGrid[r * kGridColumns + column] != CellEmpty) return true;
  return false;
}

// Whether the column has no ground from the feet's row down through the gap's depth.
bool Deep(int column, int feetRow) {
  if (column < 0 || column >= kGridColumns) return false;  // the room's edge is no gap
  for (int r = std::max(feetRow, 0); r < std::min(feetRow + kGapDepthRows, kGridRows); ++r)
    if (collisionGrid[r * kGridColumns + column] != CellEmpty) return false;
  return true;
}

bool StandingBeforeWideGap() {
  int step = player.facingLeft ? -1 : 1;
  float front = player.screenX + step * kFrontOfBody;
  int column = static_cast<int>(front + cameraX) / kCellSize;
  int row = FeetRow();
  int start = -1;
  for (int ahead = 1; ahead <= kGapLookAhead && start < 0; ++ahead)
    if (Deep(column + step * ahead, row)) start = column + step * ahead;
  if (start < 0) return false;
  int width = 0;
  while (width <= kFarSideColumns && Deep(start + step * width, row)) width += 1;
  return width >= kWideGapColumns && width <= kFarSideColumns;
}

bool StandingOnPlatformOverGround() {
  int row = FeetRow();
  if (row < 0 || row >= kGridRows) return false;
  if (CellAt(player.screenX, player.y + kFeetBelowCentre, kMoverPlayer) != CellPlatform) return false;
  int column = static_cast<int>(player.screenX + cameraX) / kCellSize;
  return GroundBelow(column, row + kDropGroundRows);
}

int WeaponsOwned() {
  int owned = 0;
  for (int level : player.weaponLevels) owned += level >= 0 ? 1 : 0;
  return owned;
}

bool HintApplies(Hint hint) {
  bool standing = player.airborne == 0 && player.dyingState == PlayerAlive;
  switch (hint) {
    case HintMoveAndJump: return true;
    case HintGlide: return standing && StandingBeforeWideGap();
    case HintDropThrough: return standing && StandingOnPlatformOverGround();
    case HintWeaponChange: return WeaponsOwned() >= 2;
    default: return false;
  }
}

}  // namespace

void BeginHints(bool newGame) {
  teaching = newGame;
  for (bool& done : shown) done = false;
}

void UpdateHints() {
  if (!teaching || !activeSettings.hints || gameState != Playing) return;
  for (int h = 0; h < kHints; ++h) {
    Hint hint = static_cast<Hint>(h);
    if (shown[h] || !HintApplies(hint)) continue;
    shown[h] = true;
    std::string line = HintLine(hint, ButtonsInUse());
    ShowNotice(line, "", kHintMillis);
    log.push_back({PumpCount(), hint, line});
    return;  // one at a time: the next may come from the next frame
  }
}

std::string HintLine(Hint hint, HintButtons buttons) {
  std::string jump = ButtonWord(jumpMask, buttons);
  const char* move = buttons == HintButtons::Keys         ? "ARROWS MOVE, "
                     : buttons == HintButtons::TouchStick ? "THE STICK MOVES, "
                                                          : "D-PAD MOVES, ";
  switch (hint) {
    case HintMoveAndJump: return move + jump + " JUMPS";
    case HintGlide: return "HOLD " + jump + " IN THE AIR TO GLIDE";
    case HintDropThrough: return "DOWN + " + jump + " DROPS THROUGH";
    case HintWeaponChange: return ButtonWord(weaponChangeMask, buttons) + " CHANGES WEAPON";
    default: return "";
  }
}

const std::vector<ShownHint>& ShownHints() { return log; }
