// The terrain grid of the live room and the one routine that moves every
// walking body through it.
#pragma once

#include <cstdint>

constexpr int kGridRows = 15;
constexpr int kGridColumns = 400;
constexpr int kCellSize = 32;

// Every falling body, the player's, an enemy's or a pickup's, gains this
// much downward speed per frame.
constexpr float kGravity = 0.045f;

enum CellValue : int8_t { CellEmpty = 0, CellSolid = 1, CellPlatform = 2 };

extern int8_t collisionGrid[kGridRows * kGridColumns];  // cell (r, c) at 400 r + c

// ---- Mover codes: whose body a terrain move is for ----
// The player's three codes choose the camera mode; every other body moves
// alike, and its owner acts on the contacts the move returns.
constexpr int8_t kMoverPlayer = 0;           // camera scrolls: the world moves instead
constexpr int8_t kMoverPlayerLeftEnd = 110;  // camera pinned: the player moves on screen
constexpr int8_t kMoverPlayerRightEnd = 111;
constexpr int8_t kMoverEnemy = 60;
constexpr int8_t kMoverPickup = 61;

// What a terrain move met, for the body's owner to act on: each wall contact
// stops the player and turns a walker round; a spike block turns at floors
// and ceilings too.
struct MoveContacts {
  int walls = 0;
  int floorsAndCeilings = 0;
};

// Reads "data\N.col" style text into the grid: only '0', '1', '2' count,
// at most 6000 cells; cells not read are left empty; a missing file empties
// the grid.
void ReadCollisionMap(const char* path);
int CellAt(float x, float y, int8_t mover);
// Moves a w x h body centred on (x, y) by (dx, dy) through the terrain: it
// stops a pixel short of solid cells, lands on one-way platforms unless it
// falls through them, and ends airborne or on the ground. index is the
// body's slot (kept for the owner; the terrain does not use it).
MoveContacts MoveBody(float* x, float* y, float* vyVar, float dx, float dy, float w, float h,
                      uint8_t* airborne, int8_t mover, int index, bool throughPlatforms = false);
