// The frame clock: the pacing of every screen loop and the animation clock
// of play.
#pragma once

extern int lastFrameTime;  // NowMillis when the current frame began (all screen loops)
extern int frameCounter;   // +1 per Playing frame; animation clock, never reset

void WaitFrame();  // waits a step (5 ms at full speed) after lastFrameTime, then restarts it
// Whether the next step may run without waiting: always, but in a web page,
// where the browser's frame runs the steps that are due and then returns.
bool StepIsDue();

// The pace of play in percent (kSlowestGameSpeed to kFullGameSpeed of
// platform/settings.h): a step every 5 ms * 100 / percent. Only the waiting
// changes; headless runs never wait, so it is no game state.
void SetGameSpeed(int percent);
