// What the world shows and plays, on the headless platform: background
// layers, the water overlay, the fade-in box, room music and area sets.
#include <string>

#include "core/assets.h"
#include "core/session.h"
#include "enemies/kinds.h"
#include "enemies/room_content.h"
#include "headless_fixture.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/music.h"
#include "world/room.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kMagenta = 0xFF00FF;

class WorldPresentTest : public HeadlessTest {
 protected:
  void TearDown() override {
    for (ImageHandle& h : panelImages) h = -1;
    farLayerImages[0] = farLayerImages[1] = middleLayerImage = -1;
    for (SoundHandle& track : musicTracks) track = -1;
    waterImage = -1;
    HeadlessTest::TearDown();
  }

  void Fill(uint32_t colour) {
    SetBlendMode(0, 0);
    DrawBoxShape(0, 0, 640, 480, MakeColor(colour >> 16, (colour >> 8) & 255, colour & 255), 1);
  }

  // A panel that is transparent but for a 10-pixel stripe at its left edge.
  ImageHandle StripePanel(const std::string& name, uint32_t colour) {
    std::vector<uint32_t> pixels(640 * 4, kMagenta);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 10; ++x) pixels[y * 640 + x] = colour;
    WriteBmp("bmp/" + name + ".bmp", 640, 4, pixels.data());
    return LoadImageFile(("bmp\\" + name + ".bmp").c_str());
  }
};

TEST_F(WorldPresentTest, BackgroundLayersScrollAtTheirDivisors) {
  WriteSolidBmp("bmp/far0.bmp", 640, 480, kRed);
  WriteSolidBmp("bmp/far1.bmp", 640, 480, kGreen);
  farLayerImages[0] = LoadImageFile("bmp\\far0.bmp");
  farLayerImages[1] = LoadImageFile("bmp\\far1.bmp");
  for (ImageHandle& h : panelImages) h = -1;
  panelImages[4] = StripePanel("p4", kBlue);
  panelImages[5] = StripePanel("p5", kWhite);
  farLayerDivisor = 2;
  middleLayerDivisor = 42;
  panelLayerDivisor = 1;

  struct Case {
    float camera;
    int x, y;  // the panels are 4 pixels high; below them the far layer shows
    uint32_t colour;
  } cases[] = {
      // Exact multiples of 640: two indices draw the same picture twice.
      {2560.0f, 0, 2, kBlue},     // panel 4 at x 0
      {2560.0f, 9, 2, kBlue},
      {2560.0f, 10, 2, kRed},     // far image 0 at x 0 (far p = 1280)
      {2560.0f, 639, 10, kRed},
      {2561.0f, 0, 2, kBlue},     // panel 4 at -1
      {2561.0f, 9, 2, kRed},
      {2561.0f, 639, 2, kWhite},  // panel 5 from x 639
      {2561.0f, 0, 10, kRed},     // far p 1280.5: image 0 truncates to x 0...
      {2561.0f, 639, 10, kGreen}, // ...and image 1 to x 639
      {2562.0f, 638, 10, kRed},
      {2562.0f, 639, 10, kGreen},
      {3195.0f, 4, 2, kRed},      // panel 5 drawn from x 5
      {3195.0f, 5, 2, kWhite},
      {3200.0f, 0, 2, kWhite},    // p = 3200: panel 5 at 0
  };
  for (const Case& c : cases) {
    Fill(0);
    DrawBackgroundLayers(c.camera);
    EXPECT_EQ(ReadBackPixel(c.x, c.y), c.colour) << c.camera << " x " << c.x << " y " << c.y;
  }

  // A divisor of 42 switches a layer off.
  panelLayerDivisor = 42;
  Fill(0);
  DrawBackgroundLayers(2560.0f);
  EXPECT_EQ(ReadBackPixel(0, 2), kRed);
  farLayerDivisor = 42;
  Fill(kWhite);
  DrawBackgroundLayers(2560.0f);
  EXPECT_EQ(ReadBackPixel(0, 2), kWhite);
}

TEST_F(WorldPresentTest, WaterCoversOnlyTheFloodedRooms) {
  WriteSolidBmp("bmp/water.bmp", 640, 480, kWhite);
  waterImage = LoadImageFile("bmp\\water.bmp");
  for (int room : {36, 37, 41, 42}) {
    currentRoom = static_cast<uint8_t>(room);
    Fill(0);
    DrawWaterOverlay();
    uint32_t pixel = ReadBackPixel(320, 240);
    if (room >= 37 && room <= 41) {
      EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 128, 2) << room;
    } else {
      EXPECT_EQ(pixel, 0u) << room;
    }
  }
}

TEST_F(WorldPresentTest, FadeInDarkensTheScreenLessEachFrame) {
  fadeInCounter = 127;
  std::vector<int> brightness;
  for (int frame = 0; frame < 45; ++frame) {
    Fill(kWhite);
    DrawRoomFadeIn();
    AdvanceRoomFadeIn();
    brightness.push_back(static_cast<int>(ReadBackPixel(100, 100) >> 16));
  }
  EXPECT_LE(brightness[0], 2);       // opacity 254
  EXPECT_GE(brightness[42], 252);    // opacity 2
  EXPECT_EQ(brightness[43], 255);    // over after 43 frames
  for (int i = 1; i < 43; ++i) EXPECT_GT(brightness[i], brightness[i - 1] - 1);
}

class RoomMusicTest : public WorldPresentTest {
 protected:
  void SetUp() override {
    WorldPresentTest::SetUp();
    WriteWav("bgm/mst0.wav", 50);
    WriteWav("bgm/mst1.wav", 50);
    WriteWav("bgm/mboss1.wav", 50);
    musicTracks[1] = LoadSoundFile("bgm\\mboss1.wav", 3, -1);
    LoadAreaSet(0);
    StopAllMusic();
  }

  void Enter(int room) {
    entryCameraX = 1920;
    entryY = 300;
    entryScreenX = 320;
    LoadRoom(room);
  }
  bool Playing(int track) { return IsSoundPlaying(musicTracks[track]) == 1; }
};

TEST_F(RoomMusicTest, BossRoomsSwitchToTheBossTrackAndBack) {
  Enter(23);
  EXPECT_TRUE(Playing(0));
  EXPECT_FALSE(Playing(1));
  Enter(24);
  EXPECT_FALSE(Playing(0));
  EXPECT_TRUE(Playing(1));
  Enter(25);
  EXPECT_TRUE(Playing(0));
  EXPECT_FALSE(Playing(1));
  // Crossing into area 1 releases the old area track; the new one starts.
  LoadAreaSet(1);
  EXPECT_FALSE(Playing(0));
  Enter(26);
  EXPECT_TRUE(Playing(0));
}

TEST_F(RoomMusicTest, MissingMusicIsSilentAndHarmless) {
  Enter(24);
  LoadAreaSet(5);  // no mst5 in the fixture
  EXPECT_EQ(musicTracks[0], -1);
  Enter(49);
  EXPECT_FALSE(Playing(1));  // the boss track stops; nothing plays
  Enter(50);
  EXPECT_FALSE(Playing(0));
}

TEST_F(WorldPresentTest, AreaSetsHoldOnlyTheirAreasSheets) {
  for (const char* stem : {"hallf1", "hallf2", "fallf2", "hballf1", "hballf2", "bkallf2", "1bossall"})
    WriteSolidBmp(std::string("bmap/") + stem + ".bmp", 8, 8, kRed);
  InstallRoomContent();  // the enemy layer loads its sheets through the area sets

  LoadAreaSet(0);
  EXPECT_EQ(currentArea, 0);
  EXPECT_GE(SheetOf(KindFallf, 0).handles[0], 0);          // fallf2 in slot 0
  EXPECT_GE(SheetOf(KindHallf, 1).handles[31], 0);    // hballf2 in slot 1
  EXPECT_EQ(SheetOf(KindHallf, 0).handles[61], -1);        // no hallf2 in area 0
  EXPECT_GE(SheetOf(KindBoss1, 1).handles[31], 0);

  LoadAreaSet(1);
  EXPECT_GE(SheetOf(KindHallf, 0).handles[0], 0);
  EXPECT_GE(SheetOf(KindHallf, 0).handles[61], 0);         // hallf2 in slot 1
  EXPECT_EQ(SheetOf(KindHallf, 0).handles[122], -1);
  EXPECT_EQ(SheetOf(KindFallf, 0).handles[0], -1);         // released and not reloaded
  EXPECT_EQ(SheetOf(KindBoss1, 1).handles[0], -1);
  EXPECT_GE(SheetOf(KindKallf, 1).handles[22], 0);    // the room-45 boss reads bkallf2 from slot 1
  EXPECT_EQ(SheetOf(KindKallf, 1).handles[0], -1);    // bkallf1 is missing: nothing to draw

  LoadAreaSet(0);
  EXPECT_GE(SheetOf(KindFallf, 0).handles[0], 0);
  EXPECT_GE(SheetOf(KindHallf, 1).handles[31], 0);
  EXPECT_EQ(SheetOf(KindHallf, 0).handles[61], -1);
}

// A picture loaded before the first area (the maker's logo, handle 0) is no
// enemy sheet's: loading areas leaves it alone.
TEST_F(WorldPresentTest, AreaLoadsFreeOnlyEnemySheets) {
  WriteSolidBmp("bmap/quilmor.bmp", 12, 10, kRed);
  WriteSolidBmp("bmap/hallf1.bmp", 8, 8, kRed);
  FreeAllImages(0);
  const ImageHandle logo = LoadImageFile("bmap\\quilmor.bmp");
  ASSERT_EQ(logo, 0);
  InstallRoomContent();
  LoadAreaSet(1);
  LoadAreaSet(0);
  int width = 0, height = 0;
  ASSERT_TRUE(GetImageSize(logo, &width, &height));
  EXPECT_EQ(width, 12);  // still the logo, not a sheet cell given its freed number
  EXPECT_EQ(height, 10);
}

}  // namespace

namespace {

class RoomTerrainTest : public HeadlessTest {};

TEST_F(RoomTerrainTest, LoadReadsTheRoomsTerrainFile) {
  std::string rows;
  for (int r = 0; r < 15; ++r) rows += std::string(400, r == 10 ? '1' : (r == 7 ? '2' : '0')) + "\r\n";
  std::filesystem::create_directories(fixtureDir / "data");
  std::FILE* f = std::fopen((fixtureDir / "data" / "12.col").c_str(), "wb");
  std::fwrite(rows.data(), 1, rows.size(), f);
  std::fclose(f);

  entryCameraX = 1920;
  entryY = 300;
  entryScreenX = 320;
  LoadRoom(12);
  EXPECT_EQ(CellAt(2500, 330, 60), CellSolid);
  EXPECT_EQ(CellAt(2500, 230, 60), CellPlatform);
  EXPECT_EQ(CellAt(2500, 300, 60), CellEmpty);
  LoadRoom(13);  // the fixture has no terrain for room 13: an empty grid
  EXPECT_EQ(CellAt(2500, 330, 60), CellEmpty);
}

}  // namespace
