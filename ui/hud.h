// The heads-up display and the area-name banner.
#pragma once

#include <cstdint>

extern uint8_t areaBannerActive;  // 1 while the banner is shown
extern int areaBannerTimer;       // +2 per frame, 0 .. 766

void DrawHud();
