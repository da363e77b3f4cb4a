// The world and interface pictures written by the picture generator: every
// file the game loads is there with its strip's size, every cell the game
// draws shows something, panels show exactly their terrain, and two runs
// write the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "player/weapons.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kKey = 0xFF00FF;

// A loaded picture as 0xRRGGBB pixels; empty when the file cannot be read.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * w + x]; }
};

Picture Load(const fs::path& path) {
  Picture p;
  SDL_Surface* loaded = SDL_LoadBMP(path.string().c_str());
  if (!loaded) return p;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return p;
  p.w = rgb->w;
  p.h = rgb->h;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      p.pixels.push_back(static_cast<uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x] & 0xFFFFFF);
  SDL_FreeSurface(rgb);
  return p;
}

int OpaqueIn(const Picture& p, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += p.At(x, y) != kKey;
  return n;
}

fs::path GameFile(const std::string& relative) { return fs::path(MORVANE_GAME_DIR) / relative; }
fs::path Background(const std::string& stem) {
  return fs::path(MORVANE_GAME_DIR) / "bmp" / fs::path(stem).replace_extension(".bmp");
}

// A strip the game loads: cells across x down of cellW x cellH, and the
// cells it draws.
struct Strip {
  std::string file;
  int across, down, cellW, cellH;
  std::vector<int> drawn;
};

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The weapons' pictures as the game's weapon rows name them: an icon row per
// weapon slot and each weapon's own shot strips.
std::vector<Strip> WeaponStrips() {
  std::vector<Strip> strips = {{"bmap/buki.bmp", kWeaponLevelCount, kWeaponSlots, 64, 32,
                                Range(0, kWeaponLevelCount * kWeaponSlots - 1)}};
  for (const WeaponClassRow& weapon : kWeaponClasses) {
    for (const PictureStrip& strip : weapon.pictures) {
      if (strip.file == nullptr) continue;
      std::string file = strip.file;
      std::replace(file.begin(), file.end(), '\\', '/');
      strips.push_back({file, strip.across, strip.down, strip.cellWidth,
                        strip.cellHeight, Range(0, strip.across * strip.down - 1)});
    }
  }
  return strips;
}

std::vector<Strip> Strips() {
  std::vector<int> glyphs = Range(0, 42);  // letters, marks, minus, digits
  std::vector<Strip> strips = {
      {"bmap/quilmor.bmp", 1, 1, 1, 1, {0}},
      {"bmap/areaall.bmp", 2, 3, 256, 128, Range(0, 5)},
      {"bmap/face.bmp", 1, 1, 32, 32, {0}},
      {"bmap/fontm.bmp", 10, 5, 32, 32, glyphs},
      {"bmap/fontb.bmp", 10, 5, 64, 64, glyphs},
      {"bmap/jda.bmp", 4, 2, 32, 32, Range(0, 7)},
      {"bmap/attack.bmp", 4, 2, 32, 32, Range(0, 5)},
      {"bmap/boom.bmp", 5, 5, 128, 128, Range(0, 24)},
      {"bmap/lifeb.bmp", 1, 2, 384, 32, Range(0, 1)},
      {"bmap/lifem.bmp", 1, 2, 192, 16, Range(0, 1)},
      {"bmap/lifeia.bmp", 5, 4, 32, 32, Range(0, 19)},
      {"bmap/lifeib.bmp", 5, 4, 32, 32, Range(0, 19)},
      {"bmap/lifeic.bmp", 5, 4, 32, 32, Range(0, 19)},
      {"bmap/khaneall.bmp", 1, 3, 64, 32, Range(0, 2)},
      {"bmap/coin1.bmp", 5, 4, 32, 32, Range(0, 19)},
      {"bmap/coin2.bmp", 5, 4, 32, 32, Range(0, 19)},
      {"bmap/coin3.bmp", 5, 4, 32, 32, Range(0, 19)},
      {"bmap/tama.bmp", 8, 4, 16, 16, Range(0, 31)},
      {"bmap/tamab.bmp", 4, 4, 32, 32, Range(0, 15)},
      {"bmp/water.bmp", 1, 1, 640, 480, {0}},
      {"bmap/tatiaco.bmp", 1, 1, 129, 320, {0}},
  };
  for (const Strip& strip : WeaponStrips()) strips.push_back(strip);
  return strips;
}

const char* kFarLayers[] = {"haria000b2", "haric000",   "harie000a",  "harid000",   "haric000b",
                            "harig000a",  "harii000b",  "harie000b",  "harim000c",  "harim000b",
                            "sabato003a", "sabato003b", "sabato004a", "sabato004b", "sabato005a",
                            "sabato005b", "haik1",      "haik10",     "haik7",      "haik5b",
                            "haik10b",    "haik7b",     "haik5",      "harig000ab"};

TEST(WorldPictures, EveryStripExistsAndEveryDrawnCellShowsSomething) {
  for (const Strip& s : Strips()) {
    Picture p = Load(GameFile(s.file));
    ASSERT_FALSE(p.pixels.empty()) << s.file << " is missing or unreadable";
    EXPECT_GE(p.w, s.across * s.cellW) << s.file;
    EXPECT_GE(p.h, s.down * s.cellH) << s.file;
    if (p.w < s.across * s.cellW || p.h < s.down * s.cellH) continue;
    const bool single = s.cellW == 1;
    for (int cell : s.drawn) {
      const int x = single ? 0 : (cell % s.across) * s.cellW, y = single ? 0 : (cell / s.across) * s.cellH;
      EXPECT_GT(OpaqueIn(p, x, y, single ? p.w : s.cellW, single ? p.h : s.cellH), 0)
          << s.file << " cell " << cell << " is empty";
    }
  }
}

TEST(WorldPictures, FarLayersAreOpaqueAndWrapAroundSeamlessly) {
  for (const char* stem : kFarLayers) {
    Picture p = Load(Background(stem));
    ASSERT_EQ(p.w, 640) << stem;
    ASSERT_EQ(p.h, 480) << stem;
    EXPECT_EQ(OpaqueIn(p, 0, 0, 640, 480), 640 * 480) << stem << " has key pixels";
  }
  // The two images of a layer follow each other: the change from the last
  // column of one to the first column of the next must be no larger than
  // the largest change between neighbouring columns inside a picture, or
  // the join would show as a seam.
  auto columnChange = [](const Picture& a, int xa, const Picture& b, int xb) {
    int differing = 0;
    for (int y = 0; y < 480; ++y) differing += a.At(xa, y) != b.At(xb, y);
    return differing;
  };
  auto seam = [&](const Picture& a, const Picture& b) { return columnChange(a, 639, b, 0); };
  auto inner = [&](const Picture& a) {
    int most = 0;
    for (int x = 0; x < 639; ++x) most = std::max(most, columnChange(a, x, a, x + 1));
    return most;
  };
  for (size_t i = 0; i < std::size(kFarLayers); ++i) {
    // A pair (stems ending a and b) alternates; any other layer repeats itself.
    const std::string first = kFarLayers[i];
    const bool pairA = first.rfind("sabato", 0) == 0 && first.back() == 'a';
    if (first.rfind("sabato", 0) == 0 && !pairA) continue;
    std::string second = first;
    if (pairA) second.back() = 'b';
    Picture a = Load(Background(first));
    Picture b = Load(Background(second));
    ASSERT_FALSE(a.pixels.empty()) << first;
    ASSERT_FALSE(b.pixels.empty()) << second;
    EXPECT_LE(seam(a, b), std::max(inner(a), inner(b))) << first << " then " << second;
    EXPECT_LE(seam(b, a), std::max(inner(a), inner(b))) << second << " then " << first;
  }
}

TEST(WorldPictures, BlackFillerAndWaterOverlay) {
  Picture black = Load(GameFile("bmp/black.bmp"));
  ASSERT_EQ(black.w, 640);
  ASSERT_EQ(black.h, 480);
  for (uint32_t px : black.pixels) ASSERT_EQ(px, 0u);
  Picture water = Load(GameFile("bmp/water.bmp"));
  ASSERT_EQ(water.w, 640);
  ASSERT_EQ(water.h, 480);
  EXPECT_EQ(OpaqueIn(water, 0, 0, 640, 290), 0) << "the air above the surface must be clear";
  // Below the surface every second line is left clear, so that what swims
  // under it keeps its colours: half the water, and in no column two clear
  // lines running.
  EXPECT_NEAR(OpaqueIn(water, 0, 310, 640, 170), 640 * 170 / 2, 640) << "below the surface is water";
  int clearRuns = 0;
  for (int x = 0; x < 640; ++x)
    for (int y = 310; y + 1 < 480; ++y) clearRuns += water.At(x, y) == kKey && water.At(x, y + 1) == kKey;
  EXPECT_EQ(clearRuns, 0);
}

// Every panel a room loads has its picture, even before its terrain exists.
TEST(WorldPictures, EveryPanelHasItsPicture) {
  auto name = [](int n) {
    char text[16];
    std::snprintf(text, sizeof text, "stage%04d", n);
    return std::string(text);
  };
  std::vector<int> panels = Range(1000, 1047);
  for (const auto& range : {Range(1050, 1056), Range(2001, 2034), Range(2036, 2041)})
    panels.insert(panels.end(), range.begin(), range.end());
  ASSERT_EQ(panels.size(), 95u);
  for (int n : panels) {
    Picture p = Load(Background(name(n)));
    EXPECT_EQ(p.w, 640) << name(n);
    EXPECT_EQ(p.h, 480) << name(n);
  }
}

// The icon at every desktop size: square, a round emblem whose corners are
// transparent, opaque in the middle, and smoothed at its rim (partly
// transparent pixels) rather than cut out.
TEST(WorldPictures, IconAtEveryDesktopSize) {
  for (int size : {32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const fs::path path = GameFile("icon/morvane-" + std::to_string(size) + ".png");
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << path;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argb, nullptr);
    ASSERT_EQ(argb->w, size);
    ASSERT_EQ(argb->h, size);
    auto alpha = [&](int x, int y) {
      return static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] >> 24;
    };
    const int last = size - 1, middle = size / 2;
    EXPECT_EQ(alpha(0, 0) + alpha(last, 0) + alpha(0, last) + alpha(last, last), 0u);
    EXPECT_EQ(alpha(middle, middle), 255u);
    int opaque = 0, partial = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        opaque += alpha(x, y) == 255;
        partial += alpha(x, y) > 0 && alpha(x, y) < 255;
      }
    // A disc fills about pi / 4 of its square.
    EXPECT_GT(opaque, size * size * 6 / 10);
    EXPECT_LT(opaque, size * size * 85 / 100);
    EXPECT_GT(partial, size);
    SDL_FreeSurface(argb);
  }
}

// ---- Runs of the generator on a small fixture ----

fs::path Generator() {
  return fs::path(MORVANE_GAME_DIR).parent_path() / "tools" / "assetgen" / "assetgen";
}

bool RunGenerator(const fs::path& out, const fs::path& content) {
  std::string command;
  for (const fs::path& part : {Generator(), out, content}) command.append("\"").append(part.string()).append("\" ");
  command.append("> /dev/null 2>&1");
  return std::system(command.c_str()) == 0;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GeneratorRun : public ::testing::Test {
 protected:
  fs::path root;
  void SetUp() override {
    root = fs::temp_directory_path() / "morvane_assetgen";
    root += std::to_string(::getpid());
    fs::remove_all(root);
    fs::create_directories(root / "content" / "panels");
    // An area-0 panel: ground with a step, a floating block, a platform,
    // under a note whose digits are not terrain.
    std::ofstream(root / "content" / "panels" / "stage1000.txt") << "# stage1000: rooms 1, 3\n" << kPanel;
    // An area-1 panel cut short after two rows: the rest must come out empty.
    std::ofstream(root / "content" / "panels" / "stage2001.txt") << "11111111111111111111\n1111";
  }
  void TearDown() override { fs::remove_all(root); }

  static constexpr const char* kPanel =
      "00000000000000000000\n00000000000000000000\n00000000000000000000\n"
      "00000000000000000000\n00000000000022220000\n00000000000000000000\n"
      "00000000111000000000\n00000000111000000000\n00000000000000000000\n"
      "00000000000000000000\n00000000000000000000\n11100000000000000111\n"
      "11111000000000001111\n11111111111111111111\n11111111111111111111\n";
};

char Cell(const std::string& text, int r, int c) { return text[r * 21 + c]; }

TEST_F(GeneratorRun, PanelsShowExactlyTheirTerrain) {
  ASSERT_TRUE(RunGenerator(root / "a", root / "content"));
  Picture p = Load(root / "a" / "bmp" / "stage1000.bmp");
  ASSERT_EQ(p.w, 640);
  ASSERT_EQ(p.h, 480);
  const std::string text = kPanel;
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 20; ++c) {
      const char cell = Cell(text, r, c);
      const int opaque = OpaqueIn(p, c * 32, r * 32, 32, 32);
      if (cell == '1') {
        EXPECT_EQ(opaque, 32 * 32) << "solid cell " << r << "," << c << " must be fully drawn";
      } else if (cell == '2') {
        EXPECT_EQ(OpaqueIn(p, c * 32 + 2, r * 32, 28, 1), 28) << "platform top " << r << "," << c;
        EXPECT_EQ(OpaqueIn(p, c * 32, r * 32 + 16, 32, 16), 0) << "platform " << r << "," << c;
      } else {
        // Empty cells show the far layer; only small plants and fittings
        // growing from terrain beside them may reach into them.
        auto solid = [&](int rr, int cc) {
          return rr >= 0 && rr < 15 && cc >= 0 && cc < 20 && Cell(text, rr, cc) == '1';
        };
        const bool touches = solid(r + 1, c) || solid(r - 1, c) || solid(r, c - 1) || solid(r, c + 1);
        if (!touches) EXPECT_EQ(opaque, 0) << "empty cell " << r << "," << c;
        else EXPECT_LT(opaque, 32 * 32 / 4) << "decorated cell " << r << "," << c;
      }
    }
  // The short terrain: two rows of ground read, everything after them empty.
  Picture shortPanel = Load(root / "a" / "bmp" / "stage2001.bmp");
  ASSERT_EQ(shortPanel.w, 640);
  EXPECT_EQ(OpaqueIn(shortPanel, 0, 0, 640, 32), 640 * 32);
  EXPECT_EQ(OpaqueIn(shortPanel, 0, 32, 4 * 32, 32), 4 * 32 * 32);
  EXPECT_EQ(OpaqueIn(shortPanel, 0, 3 * 32, 640, 12 * 32), 0);
}

TEST_F(GeneratorRun, TwoRunsWriteIdenticalBytes) {
  ASSERT_TRUE(RunGenerator(root / "a", root / "content"));
  ASSERT_TRUE(RunGenerator(root / "b", root / "content"));
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root / "a")) {
    if (!entry.is_regular_file()) continue;
    const fs::path twin = root / "b" / fs::relative(entry.path(), root / "a");
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_TRUE(Bytes(entry.path()) == Bytes(twin)) << entry.path() << " differs between runs";
    ++files;
  }
  EXPECT_GE(files, 50);
}

// Where a room puts a lower panel beside a block, the block gets its face
// and outline at the join; where the ground runs on, it does not.
TEST_F(GeneratorRun, BlocksEndingAtAJoinWithTheNextPanelShowTheirFace) {
  const std::string ground = "11111111111111111111\n";
  const std::string air = "00000000000000000000\n";
  std::string high, low;
  for (int r = 0; r < 15; ++r) {
    high += r >= 11 ? ground : air;
    low += r >= 11 ? "00000111111111111111\n" : air;
  }
  // Rooms place these two side by side.
  std::ofstream(root / "content" / "panels" / "stage1023.txt") << high;
  std::ofstream(root / "content" / "panels" / "stage1024.txt") << low;
  ASSERT_TRUE(RunGenerator(root / "a", root / "content"));
  auto uniformColumn = [](const Picture& p, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      if (p.At(x, y) != p.At(x, y0)) return false;
    return true;
  };
  Picture block = Load(root / "a" / "bmp" / "stage1023.bmp");
  Picture runsOn = Load(root / "a" / "bmp" / "stage1000.bmp");
  ASSERT_EQ(block.w, 640);
  ASSERT_EQ(runsOn.w, 640);
  EXPECT_TRUE(uniformColumn(block, 639, 12 * 32, 480));
  EXPECT_FALSE(uniformColumn(runsOn, 639, 13 * 32, 480));
}

TEST_F(GeneratorRun, AnOutputFolderThatCannotBeWrittenFailsTheRun) {
  std::ofstream(root / "not_a_folder") << "x";
  EXPECT_FALSE(RunGenerator(root / "not_a_folder" / "game", root / "content"));
}

}  // namespace
