// Windows always has its window manager: full screen needs no help there.
#include "platform/platform_internal.h"

void MatchWindowWithoutManager(const SDL_Rect&) {}
