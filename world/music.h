// Room music: eight tracks, 0 the area track, 1 the boss track.
#pragma once

#include "platform/platform.h"

extern SoundHandle musicTracks[8];

void SelectRoomMusic();
void StopAllMusic();
