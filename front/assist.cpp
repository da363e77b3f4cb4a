// The ASSIST screen. GAME SPEED spaces the same steps of play further apart
// (the music keeps its own pitch and tempo): only the waiting between steps
// changes, so saves and replays are as at full speed. CONTINUE FROM THIS
// ROOM makes a game over continue from the room where it happened. Both are
// kept in the settings file; the continue choice, which changes play, is a
// part of the game (a recording keeps it) and is shown as the game has it.
#include "front/assist.h"

#include <algorithm>
#include <string>

#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "front/menu_keys.h"
#include "front/title.h"
#include "platform/platform.h"
#include "platform/settings.h"

// ---- Layout ----
constexpr int kDarken = 160;
constexpr int kLetterStep = 20;
constexpr int kHeadingX = 260;           // centred: 6 letters
constexpr int kHeadingY = 40;
constexpr int kTextX = 40;
constexpr int kTextY = 110;
constexpr int kTextLineStep = 24;
constexpr int kTextFontSize = 16;
constexpr int kWordX = 100;
constexpr int kValueX = 400;
constexpr int kCursorX = 40;
constexpr int kFirstRowY = 220;
constexpr int kRowStep = 60;
constexpr int kCursorDy = -19;
constexpr int kPercentDx = 4;            // the percent sign after the number
constexpr int kPercentFontSize = 24;
constexpr int kPercentDy = 2;

// One sentence, said plainly: what the screen does, without judging.
static const char* const kExplanation[] = {
    "Assist lets you play at the pace that suits you: slow the game down,",
    "or let a game over continue from the room where it happened.",
};

int assistCursor;

void BeginAssist() { assistCursor = AssistSpeed; }

static bool Chosen() { return (padPressed & (jumpMask | kPadPause)) != 0; }

// A value row changes by one step; the speed stays within 50-100 % (a
// choice past 100 % starts again at 50 %).
static void ChangeValue(int direction, bool wrap) {
  Settings wanted = activeSettings;
  if (assistCursor == AssistSpeed) {
    int speed = wanted.gameSpeed / kGameSpeedStep * kGameSpeedStep + direction * kGameSpeedStep;
    if (wrap && speed > kFullGameSpeed) speed = kSlowestGameSpeed;
    wanted.gameSpeed = std::clamp(speed, kSlowestGameSpeed, kFullGameSpeed);
    SetGameSpeed(wanted.gameSpeed);
  } else if (assistCursor == AssistContinue) {
    continueFromThisRoom = !continueFromThisRoom;
    wanted.continueFromThisRoom = continueFromThisRoom;
  } else {
    return;
  }
  ChangeSettings(wanted);
  PlaySound(selectSound, PlayOnce, FromStart);
}

bool UpdateAssist() {
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    assistCursor = assistCursor == kAssistRows - 1 ? 0 : assistCursor + 1;
  }
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    assistCursor = assistCursor == 0 ? kAssistRows - 1 : assistCursor - 1;
  }
  if (padPressed & kPadRight) ChangeValue(1, false);
  if (padPressed & kPadLeft) ChangeValue(-1, false);
  bool leave = false;
  if (Chosen()) {
    if (assistCursor == AssistBack) {
      PlaySound(decideSound, PlayOnce, FromStart);
      leave = true;
    } else {
      ChangeValue(1, true);
    }
  }
  if (!leave && MenuWentBack()) leave = true;  // back one level, keeping the changes
  if (!leave) return false;
  padPressed = 0;
  KeepSettings();
  return true;
}

void DrawAssist(int cursorClock) {
  SetBlendMode(BlendAlpha, kDarken);
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(0, 0, 0), 1);
  SetBlendMode(BlendOpaque, 0);
  DrawGlyphWord("ASSIST", kHeadingX, kHeadingY, kLetterStep);
  int y = kTextY;
  for (const char* line : kExplanation) {
    DrawShadowedText(line, kTextX, y, kTextFontSize);
    y += kTextLineStep;
  }

  const int speedY = kFirstRowY + kRowStep * AssistSpeed;
  DrawGlyphWord("GAME SPEED", kWordX, speedY, kLetterStep);
  const std::string speed = std::to_string(activeSettings.gameSpeed);
  DrawGlyphWord(speed.c_str(), kValueX, speedY, kLetterStep);
  DrawShadowedText("%", kValueX + kLetterStep * static_cast<int>(speed.size()) + kPercentDx,
                   speedY + kPercentDy, kPercentFontSize);

  const int continueY = kFirstRowY + kRowStep * AssistContinue;
  DrawGlyphWord("CONTINUE FROM", kWordX, continueY, kLetterStep);
  DrawGlyphWord(continueFromThisRoom ? "THIS ROOM" : "AREA ENTRY", kValueX, continueY, kLetterStep);
  DrawGlyphWord("BACK", kWordX, kFirstRowY + kRowStep * AssistBack, kLetterStep);
  BlitImage(kCursorX, kFirstRowY + kRowStep * assistCursor + kCursorDy,
            MenuCursorPicture(cursorClock), 1);
}

const char* AssistSummary() {
  return activeSettings.gameSpeed != kFullGameSpeed || continueFromThisRoom ? "ON" : "OFF";
}
