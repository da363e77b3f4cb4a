// Room music: the area track, or the boss track in the two boss rooms. A
// track already playing is left alone, so walking through an area never
// restarts its music.
#include "world/music.h"

#include "core/session.h"
#include "world/room_catalogue.h"

constexpr int kMusicTrackCount = 8;
constexpr int kAreaTrack = 0;
constexpr int kBossTrack = 1;

SoundHandle musicTracks[kMusicTrackCount] = {-1, -1, -1, -1, -1, -1, -1, -1};

void StopAllMusic() {
  for (SoundHandle track : musicTracks) StopSound(track);
}

void SelectRoomMusic() {
  int wanted = (currentRoom == kBossRoomA || currentRoom == kBossRoomB) ? kBossTrack : kAreaTrack;
  if (IsSoundPlaying(musicTracks[wanted]) == 1) return;
  StopAllMusic();
  PlaySound(musicTracks[wanted], PlayLooped, FromStart);
}
