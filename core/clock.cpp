#include "core/clock.h"

#include "platform/platform.h"

constexpr int kFrameMillis = 5;

int lastFrameTime;
int frameCounter;

// Waits until 5 ms have passed since the frame before began, asleep until
// then (one wake-up; the loop only guards a sleep cut short). A clock that
// went back (a fresh virtual clock) counts as time passed.
void WaitFrame() {
  for (;;) {
    int elapsed = NowMillis() - lastFrameTime;
    if (elapsed >= kFrameMillis || elapsed < 0) break;
    SleepUntilMillis(lastFrameTime + kFrameMillis);
  }
  lastFrameTime = NowMillis();
  NoteFrameStart();
}
