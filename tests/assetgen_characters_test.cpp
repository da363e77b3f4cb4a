// The character sheets the build draws into the game folder: sizes, cells the
// game shows, colour key, and feet standing on the floor rows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/kinds.h"

namespace {

struct Sheet {
  const char* stem;
  int cell, across, down, cells;
};

const Sheet kSheets[] = {
    {"acoall", 128, 16, 16, 256}, {"haritt", 64, 3, 1, 3},     {"yajiallt", 32, 5, 4, 20},
    {"1bossall", 128, 8, 4, 32},  {"hallf1", 64, 8, 8, 61},    {"hallf2", 64, 8, 8, 61},
    {"hallf3", 64, 8, 8, 61},     {"hballf1", 128, 8, 4, 31},  {"hballf2", 128, 8, 4, 31},
    {"hballf3", 128, 8, 4, 31},   {"sallf1", 64, 8, 8, 21},    {"sallf2", 64, 8, 8, 21},
    {"sallf3", 64, 8, 8, 21},     {"bsallf1", 128, 8, 4, 21},  {"bsallf2", 128, 8, 4, 21},
    {"bsallf3", 128, 8, 4, 21},   {"fallf1", 128, 8, 4, 31},   {"fallf2", 128, 8, 4, 31},
    {"fallf3", 128, 8, 4, 31},    {"kallf1", 64, 8, 8, 42},    {"kallf2", 64, 8, 8, 42},
    {"kallf3", 64, 8, 8, 42},     {"bkallf1", 128, 8, 4, 22},  {"bkallf2", 128, 8, 4, 22},
    {"bkallf3", 128, 8, 4, 22},   {"rallf1", 64, 8, 8, 60},    {"rallf2", 64, 8, 8, 60},
    {"rallf3", 64, 8, 8, 60},     {"brallf1", 128, 8, 4, 30},  {"brallf2", 128, 8, 4, 30},
    {"brallf3", 128, 8, 4, 30},   {"wallf1", 64, 8, 8, 61},    {"wallf2", 64, 8, 8, 61},
    {"wallf3", 64, 8, 8, 61},     {"zallf1", 64, 8, 8, 61},    {"zallf2", 64, 8, 8, 61},
    {"bzallf2", 128, 8, 4, 31},   {"wiallf1", 128, 8, 8, 51},  {"wiallf2", 128, 8, 8, 51},
    {"wiallf3", 128, 8, 8, 51},
};

constexpr Uint32 kKey = 0xFF00FF;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The sheet as 32-bit 0xRRGGBB pixels, or null when it cannot be read.
Surface Load(const std::string& stem) {
  std::string path = std::string(MORVANE_GAME_DIR) + "/bmap/" + stem + ".bmp";
  Surface raw(SDL_LoadBMP(path.c_str()), SDL_FreeSurface);
  if (!raw) return Surface(nullptr, SDL_FreeSurface);
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface);
}

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFF;
}

// Lowest row of cell n holding a non-key pixel, or -1 for an empty cell.
int LowestInkRow(const SDL_Surface* s, const Sheet& sheet, int n) {
  int x0 = (n % sheet.across) * sheet.cell, y0 = (n / sheet.across) * sheet.cell;
  for (int y = sheet.cell - 1; y >= 0; --y)
    for (int x = 0; x < sheet.cell; ++x)
      if (PixelAt(s, x0 + x, y0 + y) != kKey) return y;
  return -1;
}

const Sheet* Find(const std::string& stem) {
  for (const Sheet& s : kSheets)
    if (stem == s.stem) return &s;
  return nullptr;
}

// The player's cells the game draws: idle, walk, attacks, crouch, air, glide, hurt.
std::vector<int> PlayerCellsInUse() {
  std::vector<int> cells;
  auto range = [&](int first, int last) {
    for (int n = first; n <= last; ++n) cells.push_back(n);
  };
  range(0, 49);
  for (int base : {50, 60, 70, 80, 90, 101, 122, 132, 142, 152, 162}) range(base, base + 8);
  range(100, 100);
  range(111, 121);
  range(172, 209);
  return cells;
}

TEST(CharacterPictures, EverySheetHoldsItsWholeStrip) {
  for (const Sheet& sheet : kSheets) {
    Surface s = Load(sheet.stem);
    ASSERT_TRUE(s) << sheet.stem << ": " << SDL_GetError();
    EXPECT_GE(s->w, sheet.cell * sheet.across) << sheet.stem;
    EXPECT_GE(s->h, sheet.cell * sheet.down) << sheet.stem;
  }
}

TEST(CharacterPictures, EveryCellTheGameDrawsHasInk) {
  for (const Sheet& sheet : kSheets) {
    Surface s = Load(sheet.stem);
    ASSERT_TRUE(s) << sheet.stem;
    std::vector<int> cells;
    if (std::string(sheet.stem) == "acoall") {
      cells = PlayerCellsInUse();
    } else {
      for (int n = 0; n < sheet.cells; ++n) cells.push_back(n);
    }
    for (int n : cells) EXPECT_GE(LowestInkRow(s.get(), sheet, n), 0) << sheet.stem << " cell " << n;
  }
}

// Each sheet an area loads, read as the kinds table reads it: a kind whose
// pictures were never drawn, or drawn with too few cells, fails here.
TEST(CharacterPictures, EverySheetTheGameLoadsIsDrawnWhole) {
  for (int i = 0; i < kAreaSheetsLength; ++i) {
    const AreaSheets& area = kAreaSheets[i];
    const SheetBlock& block = SheetOf(area.kind, area.large ? 1 : 0);
    for (const char* stem : area.stems) {
      if (stem == nullptr) continue;
      Surface s = Load(stem);
      ASSERT_TRUE(s) << stem << " (" << kEnemyKindNames[area.kind] << "): " << SDL_GetError();
      ASSERT_GE(s->w, block.cellSize * block.across) << stem;
      ASSERT_GE(s->h, block.cellSize * block.down) << stem;
      const Sheet sheet{stem, block.cellSize, block.across, block.down, block.cells};
      for (int n = 0; n < block.cells; ++n) EXPECT_GE(LowestInkRow(s.get(), sheet, n), 0) << stem << " cell " << n;
    }
  }
}

TEST(CharacterPictures, NoPixelIsANearMissOfTheKey) {
  // A pixel close to magenta but not equal would show as a pink fringe.
  for (const Sheet& sheet : kSheets) {
    Surface s = Load(sheet.stem);
    ASSERT_TRUE(s) << sheet.stem;
    int nearMisses = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 p = PixelAt(s.get(), x, y);
        int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        if (p != kKey && r > 200 && b > 200 && g < 60) ++nearMisses;
      }
    EXPECT_EQ(nearMisses, 0) << sheet.stem;
  }
}

TEST(CharacterPictures, NothingIsCutOffAtACellEdge) {
  // Ink on a cell's outermost ring means a pose runs past its cell.
  for (const Sheet& sheet : kSheets) {
    Surface s = Load(sheet.stem);
    ASSERT_TRUE(s) << sheet.stem;
    for (int n = 0; n < sheet.cells; ++n) {
      int x0 = (n % sheet.across) * sheet.cell, y0 = (n / sheet.across) * sheet.cell, last = sheet.cell - 1;
      int inkOnEdge = 0;
      for (int i = 0; i < sheet.cell; ++i)
        inkOnEdge += (PixelAt(s.get(), x0 + i, y0) != kKey) + (PixelAt(s.get(), x0 + i, y0 + last) != kKey) +
                     (PixelAt(s.get(), x0, y0 + i) != kKey) + (PixelAt(s.get(), x0 + last, y0 + i) != kKey);
      EXPECT_EQ(inkOnEdge, 0) << sheet.stem << " cell " << n;
    }
  }
}

TEST(CharacterPictures, FeetStandOnTheFloorRow) {
  // The lowest pixel of a standing pose is the last row above the floor the
  // game places the body on.
  const struct {
    const char* stem;
    int first, last, row;
  } cases[] = {
      {"acoall", 0, 19, 123},   {"acoall", 20, 49, 125},  {"acoall", 100, 100, 124},
      {"hallf1", 0, 59, 62},    {"hballf2", 0, 29, 120},  {"zallf1", 0, 59, 61},
      {"bzallf2", 0, 29, 118},  {"wallf1", 0, 59, 50},    {"sallf1", 0, 19, 41},
      {"bsallf1", 0, 19, 83},   {"fallf2", 0, 29, 112},   {"wiallf1", 0, 39, 97},
      {"1bossall", 0, 29, 118}, {"1bossall", 31, 31, 118},
  };
  for (const auto& c : cases) {
    const Sheet* sheet = Find(c.stem);
    ASSERT_NE(sheet, nullptr) << c.stem;
    Surface s = Load(c.stem);
    ASSERT_TRUE(s) << c.stem;
    for (int n = c.first; n <= c.last; ++n) EXPECT_EQ(LowestInkRow(s.get(), *sheet, n), c.row) << c.stem << " cell " << n;
  }
}

}  // namespace
