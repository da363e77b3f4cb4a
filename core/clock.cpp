#include "core/clock.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/settings.h"

constexpr int kFrameMillis = 5;
constexpr int kMicrosPerMilli = 1000;

int lastFrameTime;
int frameCounter;

// The time between steps, in microseconds: 5 ms at full speed. A slower
// pace only spaces the same steps further apart.
static int stepMicros = kFrameMillis * kMicrosPerMilli;
// The part of a millisecond the waits so far have owed the pace; the clock
// counts whole milliseconds, so a 7.14 ms step waits 7 or 8.
static int owedMicros = 0;

void SetGameSpeed(int percent) {
  // The virtual clock moves 5 ms a step: a headless run keeps full speed.
  if (platformOptions.headless) percent = kFullGameSpeed;
  percent = std::clamp(percent, kSlowestGameSpeed, kFullGameSpeed);
  stepMicros = kFrameMillis * kMicrosPerMilli * kFullGameSpeed / percent;
  owedMicros = 0;
}

bool StepIsDue() {
  const int stepMillis = (owedMicros + stepMicros) / kMicrosPerMilli;
  const int dueAt = lastFrameTime + stepMillis;
  return StepTimeHasCome(dueAt, dueAt + stepMicros / kMicrosPerMilli);
}

// Waits until a step's time has passed since the frame before began, asleep
// until then (one wake-up; the loop only guards a sleep cut short). A clock
// that went back (a fresh virtual clock) counts as time passed.
void WaitFrame() {
  const int stepMillis = (owedMicros + stepMicros) / kMicrosPerMilli;
  for (;;) {
    int elapsed = NowMillis() - lastFrameTime;
    if (elapsed >= stepMillis || elapsed < 0) break;
    SleepUntilMillis(lastFrameTime + stepMillis);
  }
  owedMicros = (owedMicros + stepMicros) % kMicrosPerMilli;
  lastFrameTime = NowMillis();
  NoteFrameStart();
}
