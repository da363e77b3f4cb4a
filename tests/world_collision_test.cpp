// Terrain reading and MoveBody: landing, platforms, ceilings and walls.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "enemies/enemy.h"
#include "player/player.h"
#include "world/camera.h"
#include "world/collision.h"

namespace {

void ClearGrid() {
  for (int8_t& cell : collisionGrid) cell = CellEmpty;
}

void SetCell(int row, int column, int8_t value) { collisionGrid[row * kGridColumns + column] = value; }

void FillRow(int row, int fromColumn, int toColumn, int8_t value) {
  for (int c = fromColumn; c <= toColumn; ++c) SetCell(row, c, value);
}

void FillColumns(int fromColumn, int toColumn, int8_t value) {
  for (int r = 0; r < kGridRows; ++r) FillRow(r, fromColumn, toColumn, value);
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  std::string path = (std::filesystem::temp_directory_path() / ("morvane_world_" + name)).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A recognisable 6000-cell grid: cell i holds i mod 3.
std::string CleanDigits() {
  std::string digits;
  for (int i = 0; i < kGridRows * kGridColumns; ++i) digits += static_cast<char>('0' + i % 3);
  return digits;
}

std::string WithLineBreaks(const std::string& digits, const std::string& lineBreak) {
  std::string text;
  for (int r = 0; r < kGridRows; ++r) text += digits.substr(r * kGridColumns, kGridColumns) + lineBreak;
  return text;
}

bool GridHoldsCleanDigits(int cells) {
  for (int i = 0; i < kGridRows * kGridColumns; ++i) {
    int expected = i < cells ? i % 3 : CellEmpty;
    if (collisionGrid[i] != expected) return false;
  }
  return true;
}

TEST(TerrainReader, OnlyTheThreeDigitsCountAndReadingStopsAfter6000) {
  const std::string digits = CleanDigits();
  std::string stray;  // letters, spaces, other digits and high bytes between the cells
  for (int i = 0; i < static_cast<int>(digits.size()); ++i)
    stray += std::string(i % 7 == 0 ? "a 3\xC3\xA9" : "") + (i % 11 == 0 ? "9x" : "") + digits[i];
  struct Case {
    const char* name;
    std::string bytes;
    int cellsRead;
  } cases[] = {
      {"lf.col", WithLineBreaks(digits, "\n"), 6000},
      {"crlf.col", WithLineBreaks(digits, "\r\n"), 6000},
      {"one_line.col", digits, 6000},
      {"stray.col", stray, 6000},
      {"long.col", digits + "1111111111222", 6000},
      {"short.col", digits.substr(0, 1234) + "\n", 1234},
      {"empty.col", "", 0},
  };
  for (const Case& c : cases) {
    FillColumns(0, kGridColumns - 1, CellSolid);  // the previous room's terrain
    ReadCollisionMap(WriteTemp(c.name, c.bytes).c_str());
    EXPECT_TRUE(GridHoldsCleanDigits(c.cellsRead)) << c.name;
  }
}

TEST(TerrainReader, MissingFileEmptiesTheGrid) {
  FillColumns(0, kGridColumns - 1, CellSolid);
  ReadCollisionMap("/nonexistent/morvane/data/7.col");
  for (int8_t cell : collisionGrid) ASSERT_EQ(cell, CellEmpty);
}

// A terrain file short of a room's cells, too large, or not a file at all
// (a FIFO would block a plain read) is named once, and the room's missing
// cells are empty.
TEST(TerrainReader, OddFilesAreNamedOnceAndNeverBlock) {
  std::string fifo = (std::filesystem::temp_directory_path() /
                      ("morvane_world_fifo_" + std::to_string(getpid()) + ".col")).string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* said;
    int cellsRead;
  } cases[] = {
      {WriteTemp("named_short.col", CleanDigits().substr(0, 99)), "holds 99 of the room's 6000 cells", 99},
      {WriteTemp("named_huge.col", std::string(2 << 20, '1')), "too large", 0},
      {fifo, "not a regular file", 0},
  };
  for (const auto& c : cases) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      FillColumns(0, kGridColumns - 1, CellSolid);
      testing::internal::CaptureStderr();
      ReadCollisionMap(c.path.c_str());
      std::string said = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(GridHoldsCleanDigits(c.cellsRead)) << c.path;
      if (attempt == 0) {
        EXPECT_NE(said.find(c.path + ": " + c.said), std::string::npos) << said;
      } else {
        EXPECT_EQ(said, "") << c.path;
      }
    }
  }
  std::remove(fifo.c_str());
}

TEST(CellAt, TruncatesTowardZeroAndReadsOutsideAsEmpty) {
  ClearGrid();
  SetCell(0, 0, CellSolid);
  SetCell(14, 399, CellPlatform);
  cameraX = 0;
  EXPECT_EQ(CellAt(-5.0f, 10.0f, 60), CellSolid);   // column 0, not -1
  EXPECT_EQ(CellAt(10.0f, -31.5f, 60), CellSolid);  // row 0, not -1
  EXPECT_EQ(CellAt(-32.0f, 10.0f, 60), CellEmpty);
  EXPECT_EQ(CellAt(12799.0f, 479.0f, 60), CellPlatform);
  EXPECT_EQ(CellAt(12800.0f, 479.0f, 60), CellEmpty);
  EXPECT_EQ(CellAt(12799.0f, 480.0f, 60), CellEmpty);
  EXPECT_EQ(CellAt(1.0e12f, 1.0e12f, 60), CellEmpty);
  // Player probes are screen x: the whole parts of x and camera add up.
  SetCell(5, 62, CellSolid);  // world x 1984..2015
  cameraX = 1920.9f;
  EXPECT_EQ(CellAt(63.9f, 170.0f, 0), CellEmpty);  // 63 + 1920 = 1983
  EXPECT_EQ(CellAt(64.0f, 170.0f, 110), CellSolid);
  EXPECT_EQ(CellAt(64.0f, 170.0f, 60), CellEmpty);  // enemies use world x
}

struct Body {
  float x, y, vy;
  uint8_t airborne;
};

MoveContacts Move(Body& b, float dx, float dy, float w, float h, int8_t mover,
                  bool throughPlatforms = false) {
  return MoveBody(&b.x, &b.y, &b.vy, dx, dy, w, h, &b.airborne, mover, 0, throughPlatforms);
}

TEST(MoveBody, LandsOnePixelAboveTheFloorAtAnySpeed) {
  const float speeds[] = {0.045f, 1.0f, 3.15f, 7.9f, 16.0f, 31.5f};
  const float sizes[][2] = {{20, 56}, {32, 32}, {41, 17}, {52 * 1.9f, 36 * 1.9f}};
  for (float speed : speeds) {
    for (const auto& size : sizes) {
      ClearGrid();
      FillRow(10, 0, kGridColumns - 1, CellSolid);  // floor top at y 320
      Body b{3000.0f, 320.0f - size[1] / 2 - speed * 0.5f, speed, 1};
      Move(b, 0, speed, size[0], size[1], 60);
      EXPECT_NEAR(b.y + size[1] / 2, 319.0f, 1e-3f) << speed << " " << size[0];
      EXPECT_EQ(b.vy, 0.0f);
      EXPECT_EQ(b.airborne, 0);
    }
  }
}

TEST(MoveBody, OneWayPlatforms) {
  ClearGrid();
  FillRow(10, 0, kGridColumns - 1, CellPlatform);  // platform top at y 320
  struct Case {
    const char* name;
    float bottom;  // bottom edge before the move
    float dy;
    float endBottom;
    uint8_t airborne;
  } cases[] = {
      {"falls onto it", 317.0f, 4.0f, 319.0f, 0},
      {"rises through it", 340.0f, -6.0f, 334.0f, 1},
      {"bottom already inside falls on", 325.0f, 2.0f, 327.0f, 1},
  };
  for (const Case& c : cases) {
    Body b{3000.0f, c.bottom - 20.0f, c.dy, 1};
    Move(b, 0, c.dy, 16, 40, 60);
    EXPECT_NEAR(b.y + 20.0f, c.endBottom, 1e-3f) << c.name;
    EXPECT_EQ(b.airborne, c.airborne) << c.name;
  }
}

TEST(MoveBody, ABodyFallingThroughPlatformsPassesThem) {
  ClearGrid();
  FillRow(10, 0, kGridColumns - 1, CellPlatform);
  for (bool through : {false, true}) {
    Body b{3000.0f, 317.0f - 30.0f, 3.0f, 1};
    Move(b, 0, 3.0f, 16, 60, 60, through);
    EXPECT_NEAR(b.y + 30.0f, through ? 320.0f : 319.0f, 1e-3f) << through;  // into the row, or on it
    EXPECT_EQ(b.airborne, through ? 1 : 0) << through;
  }
}

TEST(MoveBody, CeilingStopsOnePixelBelowAndReversesAtATenth) {
  ClearGrid();
  FillRow(4, 0, kGridColumns - 1, CellSolid);  // ceiling bottom at y 160
  Body b{3000.0f, 162.0f + 30.0f, -3.0f, 1};
  Move(b, 0, -3.0f, 16, 60, 60);
  EXPECT_NEAR(b.y - 30.0f, 161.0f, 1e-3f);
  // The first head probe shortens the rise; the others then stay clear.
  EXPECT_NEAR(b.vy, 0.3f, 1e-6f);
  EXPECT_EQ(b.airborne, 1);
}

// World x of a player probe as the grid sees it.
int ProbeWorldX(float screenX) { return static_cast<int>(screenX) + static_cast<int>(cameraX); }

TEST(MoveBody, ScrollingPlayerStopsOnePixelFromAWallAtEveryCameraPhase) {
  const float phases[] = {0, 1, 2, 30, 31, 0.5f, 1.75f, 30.25f, 31.9f};
  const float steps[] = {1.2f, 2.5f, 7.0f};
  int hits = 0;
  for (float phase : phases) {
    for (float step : steps) {
      for (int gap : {1, 2, 5}) {
        for (int direction : {1, -1}) {
          ClearGrid();
          player = {};
          player.y = 300;
          player.airborne = 1;
          cameraX = 2048.0f + phase;
          // A wall column with its face gap pixels ahead of the leading probe.
          const int wallColumn = direction > 0 ? 80 : 70;
          const int probeWorld = direction > 0 ? wallColumn * 32 - gap : wallColumn * 32 + 31 + gap;
          const int probeScreen = probeWorld - static_cast<int>(cameraX);
          player.screenX = static_cast<float>(direction > 0 ? probeScreen - 11 : probeScreen + 10);
          const float probe = direction > 0 ? player.screenX + 11 : player.screenX - 10;
          FillColumns(wallColumn, wallColumn, CellSolid);
          const float dx = direction * step;
          if (CellAt(probe + dx, 300, 0) != CellSolid) continue;  // does not reach the wall
          ++hits;
          const float startCamera = cameraX;
          const MoveContacts met = MoveBody(&player.screenX, &player.y, &player.vy, dx, 0, 20, 56,
                                            &player.airborne, 0, 0);
          const int expected = direction > 0 ? wallColumn * 32 - 1 : (wallColumn + 1) * 32 + 1;
          EXPECT_EQ(ProbeWorldX(probe), expected)
              << "phase " << phase << " step " << step << " gap " << gap << " dir " << direction;
          EXPECT_EQ(player.screenX, static_cast<float>(direction > 0 ? probeScreen - 11 : probeScreen + 10));
          EXPECT_GE(met.walls, 1);
          EXPECT_EQ(CellAt(probe, 300, 0), CellEmpty);
          // The camera keeps its fractional phase.
          EXPECT_EQ(cameraX - static_cast<float>(static_cast<int>(cameraX)),
                    startCamera - static_cast<float>(static_cast<int>(startCamera)));
        }
      }
    }
  }
  EXPECT_GT(hits, 60);
}

TEST(MoveBody, WallsForBodiesThatMoveThemselves) {
  struct Case {
    int8_t mover;
    float x;       // body centre (screen x for the player movers)
    float dx;
    int wallColumn;
    float endX;
  } cases[] = {
      // Enemies: the leading probe ends one pixel outside the face.
      {60, 2292.0f, 3.0f, 72, 2304 - 1 - 1 - 8},  // right probe at x + hw + 1
      {70, 2284.0f, 3.0f, 72, 2304 - 1 - 1 - 16},
      {60, 2347.0f, -5.0f, 72, 2336 + 1 + 8},
      // The pinned player, camera at 1920: same faces in screen terms.
      {110, 498.0f, 3.0f, 76, 512 - 1 - 1 - 10},
      {111, 498.0f, 3.0f, 76, 512 - 1 - 1 - 10},
      // Moving left the pinned player ends one pixel further out...
      {110, 45.0f, -4.0f, 60, 32 + 2 + 10},
      // ...and near the screen's left edge stops just inside the cell boundary.
      {110, 11.0f, -2.0f, 59, 1.32f + 1 + 10},
  };
  for (const Case& c : cases) {
    ClearGrid();
    FillColumns(c.wallColumn, c.wallColumn, CellSolid);
    cameraX = 1920;
    float w = c.mover == 70 ? 32 : (c.mover == 60 ? 16 : 20);
    float h = c.mover == 70 ? 32 : 56;
    Body b{c.x, 300.0f, 0, 1};
    const MoveContacts met = Move(b, c.dx, 0, w, h, c.mover);
    EXPECT_NEAR(b.x, c.endX, 1e-3f) << int(c.mover) << " " << c.x;
    EXPECT_EQ(cameraX, 1920.0f);
    EXPECT_EQ(met.walls, 1) << int(c.mover) << " " << c.x;
    EXPECT_EQ(met.floorsAndCeilings, 0) << int(c.mover) << " " << c.x;
  }
}

TEST(MoveBody, FloorsAndCeilingsAreToldApartFromWalls) {
  ClearGrid();
  FillRow(10, 0, kGridColumns - 1, CellSolid);
  Body b{3000.0f, 319.0f - 16.0f - 1.0f, 2.0f, 1};
  const MoveContacts met = Move(b, 0, 2.0f, 32, 32, 70);
  EXPECT_EQ(met.walls, 0);
  EXPECT_GE(met.floorsAndCeilings, 1);
}

TEST(MoveBody, ASteppedWallIsMetTwice) {
  // Row 9 is solid from x 128, row 8 from x 96: a step whose upper face is nearer.
  ClearGrid();
  FillRow(9, 4, 20, CellSolid);
  FillRow(8, 3, 20, CellSolid);
  Body b{73.0f, 300.0f, 0, 1};  // probes at x 57 and 90, heights 282 to 318
  const MoveContacts met = Move(b, 40.0f, 0, 32, 36, 60);
  EXPECT_EQ(met.walls, 2);
  EXPECT_NEAR(b.x, 110.0f, 1e-3f);
}

}  // namespace
