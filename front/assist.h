// The ASSIST screen, opened from OPTIONS (on the title or in the pause
// menu): the pace of play and where a game over continues. Off by default;
// nothing in a save tells that it was used.
#pragma once

// Rows of the ASSIST screen.
enum AssistRow { AssistSpeed, AssistContinue, AssistBack };
constexpr int kAssistRows = 3;
constexpr int kGameSpeedStep = 10;  // percent

extern int assistCursor;  // an AssistRow

void BeginAssist();
// One frame's keys: LEFT and RIGHT change a value (a choice on a value row
// changes it too); BACK or the attack button leave, writing the settings.
// Returns true when the player leaves.
bool UpdateAssist();
// The explanation, the rows and their values, the cursor from the clock.
void DrawAssist(int cursorClock);
// "ON" when either choice differs from the usual game, else "OFF" (OPTIONS
// shows it beside ASSIST).
const char* AssistSummary();
