// A review picture of one room at half size: terrain, panel borders, the
// standing places the search found (by wing level), enemies where they come
// to rest, pickups, the new game's start and the exits.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "core/session.h"
#include "enemies/enemy.h"
#include "levelcheck.h"
#include "player/pickups.h"
#include "world/collision.h"
#include "world/room_catalogue.h"

namespace {
constexpr int kScale = 2;          // world pixels per picture pixel
constexpr int kMarginCells = 2;    // cells shown beyond each side of the room
// Side of one terrain cell in the picture; cell loops multiply by this, while world positions go
// through px and py.
constexpr int kCell = kCellSize / kScale;

struct Colour {
  Uint8 r, g, b;
};
constexpr Colour kSky{24, 28, 44}, kSolid{150, 120, 90}, kPlatform{220, 200, 80}, kPanelEdge{70, 70, 110};
constexpr Colour kWalker{230, 60, 60}, kFlyer{240, 140, 40}, kSign{90, 220, 90}, kSpike{200, 200, 200},
    kBoss{255, 0, 160};
// Indexed directly by pickup kind, so the order must follow the kinds up to Wing; later kinds are
// drawn white.
constexpr Colour kPickupColours[Wing + 1] = {{255, 90, 120}, {255, 220, 0}, {80, 200, 255}, {255, 255, 255}, {180, 120, 255}};
constexpr Colour kPlaceColours[kMaxWing + 1] = {{60, 230, 230}, {60, 120, 255}, {200, 80, 255}};
constexpr Colour kExitColour{0, 255, 0};

void Fill(SDL_Surface* s, int x, int y, int w, int h, Colour c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

// The far edges sit at x + w - 1 and y + h - 1, so the outline stays inside the box: width 10 at x
// 5 covers 5 to 14.
void Frame(SDL_Surface* s, int x, int y, int w, int h, Colour c) {
  Fill(s, x, y, w, 1, c);
  Fill(s, x, y + h - 1, w, 1, c);
  Fill(s, x, y, 1, h, c);
  Fill(s, x + w - 1, y, 1, h, c);
}
}  // namespace

// Loads the room into the game's shared terrain grid, replacing what was there, then paints back
// to front, so later marks cover earlier ones. The standing places come from CheckReachability;
// without that search the map simply has none.
void WriteRoomMap(int room, const std::string& path) {
  EnterRoomTerrain(room);
  const RoomInfo& info = kRooms[room];
  const int firstCol = kRoomLeftEdge / kCellSize - kMarginCells;
  const int cols = info.panelCount * kPanelColumns + 2 * kMarginCells;
  const float originX = static_cast<float>(firstCol * kCellSize);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, cols * kCell, kGridRows * kCell, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) return;
  auto px = [&](float worldX) { return static_cast<int>((worldX - originX) / kScale); };
  auto py = [&](float worldY) { return static_cast<int>(worldY / kScale); };

  Fill(s, 0, 0, s->w, s->h, kSky);
  for (int r = 0; r < kGridRows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Picture column 0 is grid column firstCol, the same offset that originX gives px, which
      // keeps terrain and marks aligned.
      const int cell = collisionGrid[r * kGridColumns + firstCol + c];
      if (cell == CellSolid) Fill(s, c * kCell, r * kCell, kCell, kCell, kSolid);
      if (cell == CellPlatform) Fill(s, c * kCell, r * kCell, kCell, kCell / 4, kPlatform);
    }
  // The bound is inclusive to draw the closing border too: three panels get four lines.
  for (int k = 0; k <= info.panelCount; ++k) Fill(s, px(kRoomLeftEdge + float(kScreenWidth) * k), 0, 1, s->h, kPanelEdge);

  // Highest wing level first, so where marks overlap the lowest level that reaches the spot stays
  // visible.
  for (int wing = kMaxWing; wing >= 0; --wing)
    for (const Snapshot& n : reach.nodes[wing])
      if (n.room == room) {
        const float x = n.camera + n.p.screenX;
        Fill(s, px(x) - 1, py(n.p.y + 27), 3, 2, kPlaceColours[wing]);
      }

  for (const Placement* p = RoomPlacementsBegin(room); p != RoomPlacementsEnd(room); ++p) {
    const RestingPlace rest = RestPlacement(*p);
    Colour c = kWalker;
    if (p->type == PlacePickup) {
      c = p->kind <= Wing ? kPickupColours[p->kind] : Colour{255, 255, 255};
      Fill(s, px(rest.x) - 3, py(rest.y) - 3, 7, 7, c);
      continue;
    }
    // Must come before KindRow, since a kind past the enemy table has no row to look up.
    if (p->kind >= kEnemyKindCount) continue;
    const EnemyMovement movement = KindRow(p->kind).movement;
    if (movement == EnemyMovement::Flies) c = kFlyer;
    if (movement == EnemyMovement::Stays) c = kSign;
    if (movement == EnemyMovement::Slides) c = kSpike;
    // Tested last so that a boss keeps its own colour whatever its movement.
    if (KindRow(p->kind).boss) c = kBoss;
    float w, h;
    BodySize(*p, &w, &h);
    // The resting place is the body's centre, hence the half sizes; the minimum of 2 keeps tiny
    // bodies visible.
    Frame(s, px(rest.x - w / 2), py(rest.y - h / 2), std::max(2, int(w / kScale)), std::max(2, int(h / kScale)), c);
  }

  // Exits: a bar along the side that leads on.
  if (info.left.targetRoom) Fill(s, px(kRoomLeftEdge) - 2, 0, 3, s->h, kExitColour);
  // The scroll limit is a camera position, so the room's right edge lies one screen width beyond
  // it.
  if (info.right.targetRoom) Fill(s, px(info.rightScrollLimit + float(kScreenWidth)) - 1, 0, 3, s->h, kExitColour);
  if (info.top.targetRoom) Fill(s, 0, 0, s->w, 2, kExitColour);
  if (info.bottom.targetRoom) Fill(s, 0, s->h - 2, s->w, 2, kExitColour);
  if (room == kNewGameRoom)
    Fill(s, px(kNewGameCameraX + kNewGameScreenX) - 2, py(kNewGameY) - 2, 5, 5, kExitColour);

  // A failed write is reported but not added to the problems, so it leaves the exit code alone.
  if (IMG_SavePNG(s, path.c_str()) != 0) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  SDL_FreeSurface(s);
}
