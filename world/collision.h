// The terrain grid of the live room and the one routine that moves every
// walking body through it.
#pragma once

#include <cstdint>

constexpr int kGridRows = 15;
constexpr int kGridColumns = 400;
constexpr int kCellSize = 32;

enum CellValue : int8_t { CellEmpty = 0, CellSolid = 1, CellPlatform = 2 };

extern int8_t collisionGrid[kGridRows * kGridColumns];  // cell (r, c) at 400 r + c

// Reads "data\N.col" style text into the grid: only '0', '1', '2' count,
// at most 6000 cells; cells not read are left empty; a missing file empties
// the grid.
void ReadCollisionMap(const char* path);
int CellAt(float x, float y, int8_t mover);
int ProbeSolid(float px, float py, float* dx, float* dy, int8_t mover, int index);
int ProbePlatform(float px, float py, float* dx, float* dy, int8_t mover, int index);
void MoveBody(float* x, float* y, float* vyVar, float dx, float dy, float w, float h,
              uint8_t* airborne, int8_t mover, int index);
