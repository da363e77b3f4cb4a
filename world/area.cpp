// Area sprite sets: only the current area's enemy sheets and music are held.
// Every change releases the whole set first, then loads the new area's.
#include "world/area.h"

#include <string>

#include "world/music.h"

constexpr int kVariantSlots = 3;
constexpr int kAreaTrack = 0;
constexpr int kMusicMaxPlays = 3;

int currentArea;

ImageHandle hallfSheets[3 * 61], hallfLargeSheets[3 * 31], sallfSheets[3 * 21],
    sallfLargeSheets[3 * 21], fallfSheets[3 * 31], kallfSheets[3 * 42], kallfLargeSheets[3 * 22],
    rallfSheets[3 * 60], rallfLargeSheets[3 * 30], wallfSheets[3 * 61], wallfLargeSheets[3 * 31],
    zallfSheets[3 * 61], zallfLargeSheets[3 * 31], wiallfSheets[3 * 51], boss1Sheet[32];

namespace {

// A sheet block: its handles, the cells of one variant slot, the strip
// layout of its files and the cell size.
struct SheetBlock {
  ImageHandle* handles;
  int slots;
  int cells;
  int across, down;
  int cellSize;
};

enum BlockId {
  HallfBlock, HallfLargeBlock, SallfBlock, SallfLargeBlock, FallfBlock, KallfBlock,
  KallfLargeBlock, RallfBlock, RallfLargeBlock, WallfBlock, WallfLargeBlock, ZallfBlock,
  ZallfLargeBlock, WiallfBlock, Boss1Block, kBlockCount
};

const SheetBlock kBlocks[kBlockCount] = {
    {hallfSheets, 3, 61, 8, 8, 64},       {hallfLargeSheets, 3, 31, 8, 4, 128},
    {sallfSheets, 3, 21, 8, 8, 64},       {sallfLargeSheets, 3, 21, 8, 4, 128},
    {fallfSheets, 3, 31, 8, 4, 128},      {kallfSheets, 3, 42, 8, 8, 64},
    {kallfLargeSheets, 3, 22, 8, 4, 128}, {rallfSheets, 3, 60, 8, 8, 64},
    {rallfLargeSheets, 3, 30, 8, 4, 128}, {wallfSheets, 3, 61, 8, 8, 64},
    {wallfLargeSheets, 3, 31, 8, 4, 128}, {zallfSheets, 3, 61, 8, 8, 64},
    {zallfLargeSheets, 3, 31, 8, 4, 128}, {wiallfSheets, 3, 51, 8, 8, 128},
    {boss1Sheet, 1, 32, 8, 4, 128}};

// One block of an area's row: the file stem of each variant slot, or null.
struct AreaSheets {
  BlockId block;
  const char* slot[kVariantSlots];
};

const AreaSheets kArea0[] = {
    {Boss1Block, {"1bossall", nullptr, nullptr}},
    {FallfBlock, {"fallf2", nullptr, nullptr}},  // a variant-0 fallf shows fallf2 here
    {HallfBlock, {"hallf1", nullptr, nullptr}},
    {HallfLargeBlock, {"hballf1", "hballf2", nullptr}},
    {KallfBlock, {"kallf1", nullptr, nullptr}},
    {RallfBlock, {"rallf1", nullptr, nullptr}},
    {SallfBlock, {"sallf1", nullptr, nullptr}},
    {SallfLargeBlock, {"bsallf1", nullptr, nullptr}},
    {WiallfBlock, {"wiallf1", nullptr, nullptr}},
};
const AreaSheets kArea1[] = {
    {HallfBlock, {"hallf1", "hallf2", nullptr}},
    {HallfLargeBlock, {"hballf1", "hballf2", nullptr}},
    {SallfBlock, {"sallf1", "sallf2", nullptr}},
    {SallfLargeBlock, {"bsallf1", "bsallf2", nullptr}},
    {KallfBlock, {"kallf1", "kallf2", nullptr}},
    {KallfLargeBlock, {"bkallf1", "bkallf2", nullptr}},  // the room-45 boss uses slot 1
    {RallfBlock, {"rallf1", "rallf2", nullptr}},
    {RallfLargeBlock, {"brallf1", nullptr, nullptr}},
    {WiallfBlock, {"wiallf1", "wiallf2", nullptr}},
    {ZallfBlock, {"zallf1", nullptr, nullptr}},
    {ZallfLargeBlock, {nullptr, "bzallf2", nullptr}},
    {WallfBlock, {"wallf1", nullptr, nullptr}},
};
const AreaSheets kArea5[] = {
    {HallfBlock, {"hallf1", "hallf2", "hallf3"}},
    {HallfLargeBlock, {"hballf1", "hballf2", "hballf3"}},
    {RallfBlock, {"rallf1", "rallf2", "rallf3"}},
    {RallfLargeBlock, {"brallf1", "brallf2", "brallf3"}},
    {WiallfBlock, {"wiallf1", "wiallf2", "wiallf3"}},
};

struct AreaSet {
  int area;
  const AreaSheets* sheets;
  int sheetCount;
  const char* music;
};

const AreaSet kAreaSets[] = {
    {0, kArea0, sizeof kArea0 / sizeof kArea0[0], "mst0"},
    {1, kArea1, sizeof kArea1 / sizeof kArea1[0], "mst1"},
    {5, kArea5, sizeof kArea5 / sizeof kArea5[0], "mst5"},
};

}  // namespace

void LoadAreaSet(int area) {
  currentArea = area;
  // Release everything first; a released handle is forgotten so that an
  // empty slot never draws a picture that later reused its number.
  for (const SheetBlock& block : kBlocks) {
    for (int i = 0; i < block.slots * block.cells; ++i) {
      FreeImage(block.handles[i], 0);
      block.handles[i] = -1;
    }
  }

  const AreaSet* set = nullptr;
  for (const AreaSet& candidate : kAreaSets)
    if (candidate.area == area) set = &candidate;

  if (set != nullptr) {
    for (int s = 0; s < set->sheetCount; ++s) {
      const AreaSheets& sheets = set->sheets[s];
      const SheetBlock& block = kBlocks[sheets.block];
      for (int v = 0; v < block.slots; ++v) {
        if (sheets.slot[v] == nullptr) continue;
        std::string path = std::string("bmap\\") + sheets.slot[v] + ".bmp";
        LoadImageStrip(path.c_str(), block.cells, block.across, block.down, block.cellSize,
                       block.cellSize, block.handles + v * block.cells);
      }
    }
  }

  // Releasing the area track also stops it; the next room load starts the new one.
  FreeSound(musicTracks[kAreaTrack], 0);
  musicTracks[kAreaTrack] = -1;
  if (set != nullptr) {
    std::string path = std::string("bgm\\") + set->music + ".wav";
    musicTracks[kAreaTrack] = LoadSoundFile(path.c_str(), kMusicMaxPlays, -1);
  }
}
