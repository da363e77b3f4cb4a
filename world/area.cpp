// Area sets: only the current area's enemy sheets and music are held. Every
// change releases the whole set first, then loads the new area's.
#include "world/area.h"

#include <string>

#include "world/music.h"

constexpr int kAreaTrack = 0;
constexpr int kMusicMaxPlays = 3;

int currentArea;

void (*areaSheetsHook)(int area) = nullptr;

struct AreaMusic {
  int area;
  const char* music;
};

static const AreaMusic kAreaMusic[] = {{0, "mst0"}, {1, "mst1"}, {5, "mst5"}};

void LoadAreaSet(int area) {
  currentArea = area;
  if (areaSheetsHook != nullptr) areaSheetsHook(area);

  const AreaMusic* set = nullptr;
  for (const AreaMusic& candidate : kAreaMusic)
    if (candidate.area == area) set = &candidate;

  // Releasing the area track also stops it; the next room load starts the new one.
  FreeSound(musicTracks[kAreaTrack], 0);
  musicTracks[kAreaTrack] = -1;
  if (set != nullptr) {
    std::string path = std::string("bgm\\") + set->music + ".wav";
    musicTracks[kAreaTrack] = LoadSoundFile(path.c_str(), kMusicMaxPlays, -1);
  }
}
