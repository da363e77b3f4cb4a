#include "core/clock.h"

#include "platform/platform.h"

constexpr int kFrameMillis = 5;

int lastFrameTime;
int frameCounter;

// Waits until 5 ms have passed since the frame before began: asleep while
// the end is far, then polling the clock. A clock that went back (a fresh
// virtual clock) counts as time passed.
void WaitFrame() {
  for (;;) {
    int elapsed = NowMillis() - lastFrameTime;
    if (elapsed >= kFrameMillis || elapsed < 0) break;
    SleepUntilNearMillis(lastFrameTime + kFrameMillis);
  }
  lastFrameTime = NowMillis();
  NoteFrameStart();
}
