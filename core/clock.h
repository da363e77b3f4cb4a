// The frame clock: the pacing of every screen loop and the animation clock
// of play.
#pragma once

extern int lastFrameTime;  // NowMillis when the current frame began (all screen loops)
extern int frameCounter;   // +1 per Playing frame; animation clock, never reset

void WaitFrame();  // waits 5 ms after lastFrameTime, then restarts it
