// The heads-up display and the area-name banner.
#pragma once

#include <cstdint>

extern uint8_t areaBannerActive;  // 1 while the banner is shown
extern int areaBannerTimer;       // +2 per frame, 0 .. 766

// The banner of the area just entered starts.
void StartAreaBanner();
// The banner's clock: every frame of play in every state, so also while
// paused; the banner ends after its last pose.
void AdvanceAreaBanner();
// The status strip and, while active, the banner.
void DrawHud();

// Where the banner stands at banner clock t (the value after this frame's
// step): x of its left edge and its opacity (255 = opaque); not drawn at all
// from t = 768 on.
struct BannerPose {
  bool drawn;
  int x;
  int opacity;
};
BannerPose AreaBannerPose(int t);
// The fontm cell of one decimal digit of value: place 1 = units, 10 = tens.
// Remainders truncate toward zero, so lives of -1 show cell 32 in the units.
int HudDigitCell(int value, int place);
