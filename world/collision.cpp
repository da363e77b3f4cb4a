// The terrain grid and MoveBody, the one routine every walking body uses.
//
// Bodies are tested by probe points on the edges of their box. Each probe
// may shorten the motion, and the probes that follow use the shortened
// motion, so a body stops one pixel short of solid terrain.
#include "world/collision.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/platform.h"

#include "world/camera.h"

// ---- Grid ----
constexpr int kGridCells = kGridRows * kGridColumns;  // 6000 digits per terrain file

// ---- Probe results ----
constexpr int kProbeClear = 0;
constexpr int kProbeWallRight = 1;
constexpr int kProbeWallLeft = 2;
constexpr int kProbeLanded = 3;
constexpr int kProbeCeiling = 4;

// ---- Pinned-camera wall correction ----
// Moving left near the screen's left edge the player stops a little inside
// the cell boundary instead of a pixel beyond it.
constexpr float kNearEdgeScreenX = 16.0f;
constexpr float kNearEdgeNudge = 0.01f + 0.03125f;

constexpr float kCeilingBounce = -0.1f;  // vertical speed after a head hit

int8_t collisionGrid[kGridRows * kGridColumns];

// A room's terrain is 6000 digits and some line breaks; a file far larger is
// not a terrain file.
constexpr size_t kLargestTerrainFile = 1u << 20;

// Cells the file does not give stay empty. A file that cannot be read, or
// gives fewer cells than a room has, is reported by name (once a run).
void ReadCollisionMap(const char* path) {
  for (int8_t& cell : collisionGrid) cell = CellEmpty;
  std::vector<uint8_t> bytes;
  if (!ReadAssetFile(path, kLargestTerrainFile, &bytes)) return;  // the room has no terrain
  int filled = 0;
  for (size_t at = 0; at < bytes.size() && filled < kGridCells; ++at) {
    uint8_t byte = bytes[at];
    if (byte >= '0' && byte <= '2') collisionGrid[filled++] = static_cast<int8_t>(byte - '0');
  }
  if (filled < kGridCells) {
    ReportAssetProblem(path, "holds " + std::to_string(filled) + " of the room's " +
                                 std::to_string(kGridCells) + " cells; the rest are empty");
  }
}

// Truncation toward zero, kept inside int range so that a body flung far off
// the grid still reads as empty terrain instead of overflowing.
static int Trunc(float v) {
  if (!(v > -1.0e9f)) return v != v ? 0 : -1000000000;
  if (v > 1.0e9f) return 1000000000;
  return static_cast<int>(v);
}

static bool IsPlayerMover(int8_t mover) {
  return mover == kMoverPlayer || mover == kMoverPlayerLeftEnd || mover == kMoverPlayerRightEnd;
}

// Player probes are in screen x; the grid is in world x.
static int ColumnOf(float x, int8_t mover) {
  if (IsPlayerMover(mover)) return (Trunc(x) + Trunc(cameraX)) / kCellSize;
  return Trunc(x) / kCellSize;
}

int CellAt(float x, float y, int8_t mover) {
  int column = ColumnOf(x, mover);
  int row = Trunc(y) / kCellSize;
  if (column >= kGridColumns || row >= kGridRows || column < 0 || row < 0) return CellEmpty;
  return collisionGrid[row * kGridColumns + column];
}

// The contacts of the move under way.
static MoveContacts contacts;

static void FloorOrCeilingContact() { contacts.floorsAndCeilings += 1; }
static void WallContact() { contacts.walls += 1; }

// The camera step that leaves a player probe at screen x px on world column
// position target, as CellAt sees it (whole screen x plus whole camera x).
// The camera keeps its fractional phase; float rounding is nudged away.
static float CameraStepTo(int target, float px) {
  int wantedCamera = target - Trunc(px);
  float step = static_cast<float>(wantedCamera - Trunc(cameraX));
  for (int i = 0; i < 8 && Trunc(cameraX + step) < wantedCamera; ++i)
    step = std::nextafter(step, 1.0e30f);
  for (int i = 0; i < 8 && Trunc(cameraX + step) > wantedCamera; ++i)
    step = std::nextafter(step, -1.0e30f);
  return step;
}

// One probe point of a body whose centre is at bodyX; it may shorten the
// motion (dx, dy) and tells what it met.
static int ProbeSolid(float px, float py, float* dx, float* dy, int8_t mover, float bodyX) {
  float ex = px + *dx;
  float ey = py + *dy;
  if (CellAt(ex, ey, mover) != CellSolid) return kProbeClear;

  int colLeft = (Trunc(ex + 2) / kCellSize) * kCellSize;
  float colRight = static_cast<float>((Trunc(ex - 2) / kCellSize + 1) * kCellSize);
  if (mover == kMoverPlayerLeftEnd || mover == kMoverPlayerRightEnd) {
    int n = Trunc(ex - 2) / kCellSize;
    if (bodyX >= kNearEdgeScreenX) {
      colRight = static_cast<float>((n + 1) * kCellSize + 1);
    } else {
      colRight = (static_cast<float>(n) + kNearEdgeNudge) * static_cast<float>(kCellSize);
    }
  }
  int rowTop = (Trunc(ey) / kCellSize) * kCellSize;
  int rowBottom = (Trunc(ey) / kCellSize + 1) * kCellSize;

  if (*dy > 0) {
    *dy = static_cast<float>(rowTop) - py - 1;
    FloorOrCeilingContact();
    return kProbeLanded;
  }
  if (*dy < 0) {
    *dy = static_cast<float>(rowBottom) - py + 1;
    FloorOrCeilingContact();
    return kProbeCeiling;
  }
  if (*dx > 0) {
    if (mover == kMoverPlayer) {
      // The probe is in screen x and the wall on the world grid: move the
      // camera so that the probe ends one pixel left of the wall's face.
      int worldLeft = ((Trunc(ex + 2) + Trunc(cameraX)) / kCellSize) * kCellSize;
      *dx = CameraStepTo(worldLeft - 1, px);
    } else {
      *dx = static_cast<float>(colLeft) - px - 1;
    }
    WallContact();
    return kProbeWallRight;
  }
  if (*dx < 0) {
    if (mover == kMoverPlayer) {
      int worldRight = ((Trunc(ex - 2) + Trunc(cameraX)) / kCellSize + 1) * kCellSize;
      *dx = CameraStepTo(worldRight + 1, px);
    } else {
      *dx = colRight - px + 1;
    }
    WallContact();
    return kProbeWallLeft;
  }
  return kProbeCeiling;  // inside solid terrain without moving
}

static int ProbePlatform(float px, float py, float* dx, float* dy, int8_t mover) {
  float ex = px + *dx;
  float ey = py + *dy;
  int rowTop = (Trunc(ey) / kCellSize) * kCellSize;
  if (CellAt(ex, ey, mover) == CellPlatform && *dy > 0 && CellAt(ex, py, mover) == CellEmpty &&
      py <= static_cast<float>(rowTop + 1)) {
    *dy = static_cast<float>(rowTop) - py - 1;
    return kProbeLanded;
  }
  return kProbeClear;
}

MoveContacts MoveBody(float* x, float* y, float* vyVar, float dx, float dy, float w, float h,
                      uint8_t* airborne, int8_t mover, int /*index*/, bool throughPlatforms) {
  contacts = MoveContacts{};
  const float bodyX = *x;
  const float hw = w * 0.5f;
  const float hh = h * 0.5f;
  float still = 0.0f;  // the other component of every probe's motion

  // Floor.
  const float floorXs[5] = {*x - hw, *x - hw / 2, *x, *x + hw, *x + hw / 2};
  for (float px : floorXs) {
    still = 0.0f;
    if (ProbeSolid(px, *y + hh, &still, &dy, mover, bodyX) == kProbeLanded) *vyVar = 0.0f;
  }

  // One-way platforms, unless the body falls through them.
  if (!throughPlatforms) {
    const float platformXs[2] = {*x - hw, *x + hw};
    for (float px : platformXs) {
      still = 0.0f;
      if (ProbePlatform(px, *y + hh, &still, &dy, mover) == kProbeLanded) *vyVar = 0.0f;
    }
  }

  // Ceiling.
  const float ceilingXs[5] = {*x - hw, *x - hw / 2, *x, *x + hw / 2, *x + hw};
  for (float px : ceilingXs) {
    still = 0.0f;
    if (ProbeSolid(px, *y - hh, &still, &dy, mover, bodyX) == kProbeCeiling)
      *vyVar = *vyVar * kCeilingBounce;
  }

  *y = *y + dy;

  // Walls, with the new y. The right-hand probes sit one pixel further out.
  const float left = *x - hw;
  const float right = *x + hw + 1;
  const float wallPoints[10][2] = {
      {left, *y + hh},      {right, *y + hh},      {left, *y - hh},     {right, *y - hh},
      {left, *y},           {right, *y},           {left, *y - hh / 2}, {right, *y - hh / 2},
      {left, *y + hh / 2},  {right, *y + hh / 2}};
  for (const auto& point : wallPoints) {
    still = 0.0f;
    ProbeSolid(point[0], point[1], &dx, &still, mover, bodyX);
  }

  if (mover == kMoverPlayer) {
    cameraX = cameraX + dx;  // the player stays put on screen and the world moves
  } else {
    *x = *x + dx;
  }

  // Ground test: nothing one pixel below the feet, or the feet already inside
  // a platform, means the body is in the air.
  const float feetXs[5] = {*x - w / 2, *x - w / 4, *x + w / 4, *x, *x + w / 2};
  bool onSomething = false;
  for (float px : feetXs) onSomething |= CellAt(px, *y + h / 2 + 1, mover) != CellEmpty;
  bool insidePlatform = false;
  for (float px : feetXs) insidePlatform |= CellAt(px, *y + h / 2, mover) == CellPlatform;

  *airborne = !onSomething || insidePlatform ? 1 : 0;
  return contacts;
}
