// Room panels: 640 x 480 pictures of 20 x 15 cells of 32 x 32, drawn from
// the same terrain text the game collides with. Solid cells are fully
// painted (ground with a cap where the top is open, lit and shaded faces
// where the sides are open, darker the deeper inside the mass), platforms
// are a plank or ledge across the cell's top, and empty cells stay the key
// so the far layer shows, apart from small plants that grow from the ground.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "world_common.h"

constexpr int kCell = 32;
constexpr int kCols = 20;
constexpr int kRows = 15;

bool ParsePanelTerrain(const std::string& text, PanelTerrain& terrain) {
  int n = 0;
  bool comment = false;  // '#' starts a note that runs to the end of its line
  for (char ch : text) {
    if (n >= kCols * kRows) break;
    if (ch == '#') comment = true;
    if (ch == '\n') comment = false;
    if (comment) continue;
    if (ch == '0' || ch == '1' || ch == '2') {
      terrain.cells[n / kCols][n % kCols] = ch;
      ++n;
    }
  }
  for (int i = n; i < kCols * kRows; ++i) terrain.cells[i / kCols][i % kCols] = '0';
  return n == kCols * kRows;
}

std::vector<std::string> PanelStems() {
  std::vector<std::string> stems;
  char name[16];
  auto add = [&](int from, int to) {
    for (int n = from; n <= to; ++n) {
      std::snprintf(name, sizeof name, "stage%04d", n);
      stems.push_back(name);
    }
  };
  add(1000, 1047);
  add(1050, 1056);
  add(2001, 2034);
  add(2036, 2041);
  return stems;
}

// The area's tile set.
struct TileSet {
  Tones ground;     // the body of the ground
  Tones stone;      // stones or bricks set in it
  Tones cap;        // grass or the cornice on open tops
  Tones plank;      // one-way platforms
  Tones plant;      // tufts and vines
  Rgb outline;     // the edge against open air
  Rgb flower;
  bool bricks;     // laid blocks instead of earth with stones
};

static TileSet AreaTiles(int area) {
  if (area == 1)
    return {MakeTones(0xC8925C), MakeTones(0xD8A868), MakeTones(0xE8C888), MakeTones(0xB89060),
            MakeTones(0x98A048), 0x3C2418,         0xE86848,          true};
  return {MakeTones(0x8A5A3A), MakeTones(0x9C8470), MakeTones(0x5CB84C), MakeTones(0xA8703C),
          MakeTones(0x58A848), 0x2A1620,         0xF8E070,          false};
}

// A panel's terrain with a margin of its neighbours' cells on both sides:
// where a room places another panel beside this one its cells are used,
// otherwise the panel's edge cells are extended outward, so ground that runs
// off a side continues into the next panel and a step at the join gets its
// face and outline.
constexpr int kMargin = 3;
struct Grid {
  char cells[kRows][kCols + 2 * kMargin];
};

static Grid MakeGrid(const PanelTerrain& t, const PanelTerrain* left, const PanelTerrain* right) {
  Grid g;
  for (int r = 0; r < kRows; ++r)
    for (int c = -kMargin; c < kCols + kMargin; ++c) {
      char cell;
      if (c < 0) cell = left ? left->cells[r][kCols + c] : t.cells[r][0];
      else if (c >= kCols) cell = right ? right->cells[r][c - kCols] : t.cells[r][kCols - 1];
      else cell = t.cells[r][c];
      g.cells[r][c + kMargin] = cell;
    }
  return g;
}

// Rows above and below the panel repeat its top and bottom rows.
static char At(const Grid& t, int r, int c) {
  r = std::clamp(r, 0, kRows - 1);
  c = std::clamp(c, -kMargin, kCols + kMargin - 1);
  return t.cells[r][c + kMargin];
}
static bool Solid(const Grid& t, int r, int c) { return At(t, r, c) == '1'; }

// How many cells a solid cell lies inside the mass (0 on the surface, up to 3).
static int Depth(const Grid& t, int r, int c) {
  for (int d = 1; d <= 3; ++d)
    for (int dr = -d; dr <= d; ++dr)
      for (int dc = -d; dc <= d; ++dc)
        if (!Solid(t, r + dr, c + dc)) return d - 1;
  return 3;
}

// For every pixel of the panel, the distance in pixels to the nearest open
// (non-solid) cell, by a two-pass chamfer over the panel padded with its
// extended edges.
static std::vector<float> AirDistance(const Grid& t) {
  constexpr int pad = kMargin * kCell;
  const int w = kCols * kCell + 2 * pad, h = kRows * kCell + 2 * pad;
  constexpr float far = 1e6f, straight = 1.0f, diagonal = 1.4142f;
  std::vector<float> d(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r = (y + kCell * kMargin) / kCell - 2 * kMargin;  // floor of (y - pad) / kCell
      const int c = (x + kCell * kMargin) / kCell - 2 * kMargin;
      d[size_t(y) * w + x] = Solid(t, r, c) ? far : 0;
    }
  auto relax = [&](int x, int y, int dx, int dy, float cost) {
    int nx = x + dx, ny = y + dy;
    if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
    float& here = d[size_t(y) * w + x];
    here = std::min(here, d[size_t(ny) * w + nx] + cost);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      relax(x, y, -1, 0, straight);
      relax(x, y, 0, -1, straight);
      relax(x, y, -1, -1, diagonal);
      relax(x, y, 1, -1, diagonal);
    }
  for (int y = h - 1; y >= 0; --y)
    for (int x = w - 1; x >= 0; --x) {
      relax(x, y, 1, 0, straight);
      relax(x, y, 0, 1, straight);
      relax(x, y, 1, 1, diagonal);
      relax(x, y, -1, 1, diagonal);
    }
  std::vector<float> out(size_t(kCols * kCell) * kRows * kCell);
  for (int y = 0; y < kRows * kCell; ++y)
    for (int x = 0; x < kCols * kCell; ++x)
      out[size_t(y) * kCols * kCell + x] = d[size_t(y + pad) * w + x + pad];
  return out;
}

// Depth shading: the ground darkens with the distance to open air, in
// ordered-dither steps.
static void ShadeByDepth(Canvas& c, int x0, int y0, const TileSet& ts, const std::vector<float>& distance) {
  const Rgb depthTone[4] = {ts.ground.base, ts.ground.mid, Shade(ts.ground.mid, -0.2f),
                            ts.ground.dark};
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const float d = distance[size_t(y0 + y) * (kCols * kCell) + x0 + x] + 6 * (Bayer4(x, y) - 0.5f);
      const int tone = d < 22 ? 0 : d < 50 ? 1 : d < 80 ? 2 : 3;
      c.Set(x0 + x, y0 + y, depthTone[tone]);
    }
}

// Laid blocks, each weathered a little differently, some with a crack.
static void LayBricks(Canvas& c, int x0, int y0, int seed) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int row = (y0 + y) / 16, bx = (x0 + x + (row % 2) * 16) % 32, by = (y0 + y) % 16;
      const int brick = (x0 + x + (row % 2) * 16) / 32;
      Rgb p = c.Get(x0 + x, y0 + y);
      const float wear = Hash01(brick, row, seed + 5);
      if (wear > 0.75f) p = Shade(p, 0.08f);
      else if (wear < 0.2f) p = Shade(p, -0.1f);
      if (wear > 0.9f && bx >= 10 && bx <= 15 && by == 4 + (bx - 10) / 2 + (bx > 12 ? 1 : 0)) p = Shade(p, -0.4f);
      if (by == 15 || bx == 31) p = Shade(p, -0.35f);
      else if (by == 0 || bx == 0) p = Shade(p, 0.18f);
      c.Set(x0 + x, y0 + y, p);
    }
}

// Stones bedded in earth, darker deeper in the mass.
static void BedStones(Canvas& c, int r, int col, const TileSet& ts, int seed, int depth) {
  const int x0 = col * kCell, y0 = r * kCell;
  for (int k = 0; k < 3; ++k) {
    if (Hash01(col * 7 + k, r, seed) < 0.35f) continue;
    // Kept inside the cell so no stone shows beyond the terrain.
    float sx = x0 + 8 + 16 * Hash01(col, r * 3 + k, seed + 1);
    float sy = y0 + 8 + 16 * Hash01(col * 3 + k, r, seed + 2);
    float rx = 3 + 2 * Hash01(col + k, r + 5, seed), ry = rx * 0.7f;
    const Tones& st = ts.stone;
    Rgb base = depth >= 2 ? st.mid : st.base;
    FillEllipse(c, sx, sy, rx + 1, ry + 1, Shade(c.Get(int(sx), int(sy)), -0.3f));
    FillEllipse(c, sx, sy, rx, ry, base);
    FillEllipse(c, sx - 1, sy - 1, rx * 0.5f, ry * 0.5f, st.light);
  }
}

// Open sides: a lit face on the left, a shaded one on the right, a dark
// underside, and an outline against the air.
static void EdgeOpenSides(Canvas& c, int x0, int y0, const TileSet& ts, bool openLeft, bool openRight,
                          bool openDown) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      Rgb p = c.Get(x0 + x, y0 + y);
      if (openLeft && x < 3) p = x == 0 ? ts.outline : Shade(p, 0.22f);
      if (openRight && x >= kCell - 3) p = x == kCell - 1 ? ts.outline : Shade(p, -0.3f);
      if (openDown && y >= kCell - 3) p = y == kCell - 1 ? ts.outline : Shade(p, -0.35f);
      c.Set(x0 + x, y0 + y, p);
    }
}

// The cap on an open top: grass with a ragged hanging fringe, or a carved
// cornice with drifted sand.
static void DrawCap(Canvas& c, int x0, int y0, int r, const TileSet& ts, int seed, bool openLeft,
                    bool openRight) {
  for (int x = 0; x < kCell; ++x) {
    const int wx = x0 + x;
    const int fringe = ts.bricks ? 7 : 5 + static_cast<int>(3 * Hash01(wx / 2, r, seed + 3));
    for (int y = 0; y <= fringe; ++y) {
      Rgb p;
      if (y == 0) p = ts.outline;
      else if (y == 1) p = ts.cap.light;
      else if (y == fringe) p = ts.cap.dark;
      else p = y <= 3 ? ts.cap.base : ts.cap.mid;
      if (ts.bricks && y == 4) p = ts.cap.dark;  // the cornice groove
      if ((openLeft && x == 0) || (openRight && x == kCell - 1)) p = ts.outline;
      c.Set(wx, y0 + y, p);
    }
    if (!ts.bricks && Hash01(wx, r, seed + 4) > 0.8f) c.Set(wx, y0 + 2, ts.cap.light);
  }
}

// A solid cell, layer over layer: depth shading, texture, open faces, the cap.
static void DrawSolidCell(Canvas& c, const Grid& t, int r, int col, const TileSet& ts,
                          int seed, const std::vector<float>& distance) {
  const int x0 = col * kCell, y0 = r * kCell;
  const bool openUp = r > 0 && !Solid(t, r - 1, col);
  const bool openDown = r < kRows - 1 && !Solid(t, r + 1, col);
  const bool openLeft = !Solid(t, r, col - 1), openRight = !Solid(t, r, col + 1);
  ShadeByDepth(c, x0, y0, ts, distance);
  const int depth = Depth(t, r, col);
  // Texture: laid blocks or stones bedded in earth.
  if (ts.bricks) LayBricks(c, x0, y0, seed);
  else BedStones(c, r, col, ts, seed, depth);
  EdgeOpenSides(c, x0, y0, ts, openLeft, openRight, openDown);
  if (openUp) DrawCap(c, x0, y0, r, ts, seed, openLeft, openRight);
}

static void DrawPlatformCell(Canvas& c, const Grid& t, int r, int col, const TileSet& ts) {
  const int x0 = col * kCell, y0 = r * kCell;
  const bool endLeft = At(t, r, col - 1) != '2' && !Solid(t, r, col - 1);
  const bool endRight = At(t, r, col + 1) != '2' && !Solid(t, r, col + 1);
  const int thick = ts.bricks ? 10 : 8;
  for (int y = 0; y < thick; ++y)
    for (int x = 0; x < kCell; ++x) {
      // Rounded ends where the platform stops in the air.
      if ((endLeft && x < 2 && (y == 0 || y == thick - 1)) ||
          (endRight && x > kCell - 3 && (y == 0 || y == thick - 1)))
        continue;
      Rgb p = y == 0 ? ts.outline : y == 1 ? ts.plank.light : y >= thick - 2 ? ts.plank.dark : ts.plank.base;
      if (y == thick - 1) p = ts.outline;
      if ((endLeft && x == 0) || (endRight && x == kCell - 1)) p = ts.outline;
      if (!ts.bricks) {
        // Boards with grain and a nail at each joint.
        if (x == 0 && !endLeft && y > 0 && y < thick - 1) p = ts.plank.dark;
        if (y == 4 && (x * 7 + col) % 11 < 4) p = ts.plank.mid;
        if ((x == 3 || x == 28) && y == 3) p = 0xD8D8E0;
      } else {
        if (y == 4) p = ts.plank.mid;
        if (y > 5 && y < thick - 2 && (x % 8) == 4) p = ts.plank.mid;  // carved studs
      }
      c.Set(x0 + x, y0 + y, p);
    }
  // A bracket under each free end holds it up visually.
  for (int side = 0; side < 2; ++side) {
    if (!(side == 0 ? endLeft : endRight)) continue;
    const float bx = x0 + (side == 0 ? 6.0f : kCell - 7.0f);
    if (ts.bricks) {
      // A carved stone corbel.
      FillRect(c, static_cast<int>(bx) - 3, y0 + thick, 7, 3, ts.plank.mid);
      FillRect(c, static_cast<int>(bx) - 2, y0 + thick + 3, 5, 2, ts.plank.dark);
      FillRect(c, static_cast<int>(bx) - 1, y0 + thick + 5, 3, 1, ts.outline);
    } else {
      const float tri[] = {bx - 3, float(y0 + thick), bx + 3, float(y0 + thick), bx, y0 + thick + 6.0f};
      FillPolygon(c, tri, 3, ts.plank.mid);
      c.Set(static_cast<int>(bx), y0 + thick + 6, ts.outline);
    }
  }
}

// Small plants on open ground and vines under overhangs, only in empty cells.
static void Decorate(Canvas& c, const Grid& t, const TileSet& ts, int seed) {
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kCols; ++col) {
      if (At(t, r, col) != '0') continue;
      const int x0 = col * kCell, y0 = r * kCell;
      if (r + 1 < kRows && Solid(t, r + 1, col)) {
        // Tufts of grass (dry stalks in the sand area) standing on the ground.
        for (int k = 0; k < 3; ++k) {
          if (Hash01(col * 3 + k, r, seed + 9) < 0.55f) continue;
          const int bx = x0 + 4 + static_cast<int>(24 * Hash01(col, r * 3 + k, seed + 10));
          const int tall = 3 + static_cast<int>(4 * Hash01(col + k, r, seed + 11));
          for (int b = -1; b <= 1; ++b)
            DrawLine(c, bx, y0 + kCell - 1, bx + b * 2, y0 + kCell - 1 - tall + std::abs(b),
                     b == 0 ? ts.plant.light : ts.plant.base);
          if (Hash01(col, r + k, seed + 12) > 0.75f) {
            c.Set(bx, y0 + kCell - 2 - tall, ts.flower);
            c.Set(bx - 1, y0 + kCell - 1 - tall, Shade(ts.flower, -0.3f));
            c.Set(bx + 1, y0 + kCell - 1 - tall, Shade(ts.flower, -0.3f));
          }
        }
      }
      // Torches hang high on the walls, above where flooded halls hold water.
      if (ts.bricks && r < 9 && (Solid(t, r, col - 1) || Solid(t, r, col + 1)) && !Solid(t, r + 1, col) &&
          Hash01(col, r, seed + 16) > 0.8f) {
        // A torch in a sconce on the wall beside this cell.
        const bool leftWall = Solid(t, r, col - 1);
        const int tx = leftWall ? x0 + 5 : x0 + kCell - 6, ty = y0 + 14;
        FillRect(c, tx - 1, ty, 3, 7, 0x5A3A28);               // the stick
        FillRect(c, tx - 1, ty, 3, 1, 0x8A6A48);
        DrawLine(c, leftWall ? x0 : x0 + kCell - 1, ty + 6, tx, ty + 6, 0x3A2A30);  // the sconce arm
        FillCircle(c, tx + 0.5f, ty - 3, 3, 0xF06428);         // flame
        FillCircle(c, tx + 0.5f, ty - 2.5f, 1.8f, 0xFFC040);
        c.Set(tx, ty - 2, 0xFFF8D0);
      }
      if (!ts.bricks && r + 1 < kRows && Solid(t, r + 1, col) && Hash01(col, r, seed + 17) > 0.85f) {
        // A pair of mushrooms at the foot of the tufts.
        const int mx = x0 + 6 + static_cast<int>(10 * Hash01(col, r, seed + 18)), my = y0 + kCell - 1;
        for (int k = 0; k < 2; ++k) {
          const int bx = mx + k * 6, h = 5 - k * 2;
          FillRect(c, bx, my - h, 2, h, 0xF0E4D0);
          FillEllipse(c, bx + 1, my - h, 3.5f - k, 2.2f, 0xD84848);
          c.Set(bx, my - h - 1, 0xFFE8E0);
        }
      }
      if (r > 0 && Solid(t, r - 1, col) && Hash01(col, r, seed + 13) > 0.5f) {
        // A vine hanging from an overhang, with leaves on alternate sides.
        const int vx = x0 + 6 + static_cast<int>(20 * Hash01(col, r, seed + 14));
        const int len = 8 + static_cast<int>(16 * Hash01(col, r, seed + 15));
        for (int y = 0; y < len; ++y) {
          const int sway = static_cast<int>(std::lround(std::sin(y * 0.35f)));
          c.Set(vx + sway, y0 + y, ts.plant.mid);
          if (y % 5 == 3) {
            c.Set(vx + sway + (y % 10 < 5 ? 1 : -1), y0 + y, ts.plant.light);
            c.Set(vx + sway + (y % 10 < 5 ? 2 : -2), y0 + y - 1, ts.plant.base);
          }
        }
      }
    }
}

Canvas DrawPanel(const PanelTerrain& terrain, int area, int seed, const PanelTerrain* left,
                 const PanelTerrain* right) {
  const TileSet ts = AreaTiles(area);
  const Grid grid = MakeGrid(terrain, left, right);
  Canvas c(kCols * kCell, kRows * kCell);
  const std::vector<float> distance = AirDistance(grid);
  for (int r = 0; r < kRows; ++r)
    for (int col = 0; col < kCols; ++col) {
      if (terrain.cells[r][col] == '1') DrawSolidCell(c, grid, r, col, ts, seed, distance);
      else if (terrain.cells[r][col] == '2') DrawPlatformCell(c, grid, r, col, ts);
    }
  Decorate(c, grid, ts, seed);
  return c;
}

// The panels of each room from left to right, by number.
static const char* kRoomPanels[] = {
    "1000 1000 1000 1001 1000", "1002", "1000 1000 1003 1004", "1005", "1006", "1007 1008 1009",
    "1010 1011 1012", "1013 1014 1015", "1016 1017 1018 1019", "1020 1021 1022", "1023 1024",
    "1025 1026 1027", "1028 1029 1030", "1031", "1032", "1033", "1034", "1035 1036 1037 1038",
    "1039 1040", "1041", "1042", "1043", "1044 1045", "1046", "1047", "2001 2002 2003",
    "2004 2005 2006", "2007", "2008", "2009", "2010", "2011", "2012 2013 2014", "2015",
    "2018 2017 2016", "2019", "2020 2021 2022", "2023 2024 2025", "2026 2027 2028",
    "2029 2030 2031", "2032", "2033", "2034", "2038 2037 2036", "2039", "2040", "2041", "1054",
    "1053", "1052 1051 1050", "1056 1055"};

// The one neighbour a panel has on a side: when the rooms put different
// panels there, they count as one only if the cells that meet this panel
// agree; otherwise none (the panel's edge is extended).
static const PanelTerrain* Neighbour(const std::map<int, PanelTerrain>& terrains, int panel,
                                     bool rightSide) {
  std::set<int> found;
  for (const char* room : kRoomPanels) {
    std::vector<int> order;
    std::istringstream list(room);
    for (int n; list >> n;) order.push_back(n);
    for (size_t i = 0; i < order.size(); ++i) {
      if (order[i] != panel) continue;
      if (rightSide && i + 1 < order.size()) found.insert(order[i + 1]);
      if (!rightSide && i > 0) found.insert(order[i - 1]);
    }
  }
  const PanelTerrain* chosen = nullptr;
  for (int n : found) {
    auto it = terrains.find(n);
    if (it == terrains.end()) return nullptr;
    if (!chosen) {
      chosen = &it->second;
      continue;
    }
    for (int r = 0; r < kRows; ++r)
      for (int k = 0; k < kMargin; ++k) {
        const int c = rightSide ? k : kCols - 1 - k;
        if (chosen->cells[r][c] != it->second.cells[r][c]) return nullptr;
      }
  }
  return chosen;
}

void WritePanelPictures(const AssetContext& context) {
  int missing = 0;
  std::map<int, PanelTerrain> terrains;
  for (const std::string& stem : PanelStems()) {
    // A panel without terrain is empty ground-wise, as the terrain files
    // built from the same content treat it, so its picture is empty too.
    PanelTerrain& terrain = terrains[std::stoi(stem.substr(5))];
    const std::string path = context.contentDir + "/panels/" + stem + ".txt";
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      ++missing;
      ParsePanelTerrain("", terrain);
    } else {
      std::stringstream text;
      text << file.rdbuf();
      if (!ParsePanelTerrain(text.str(), terrain))
        std::fprintf(stderr, "assetgen: %s holds fewer than 300 cells; the rest are drawn empty\n",
                     path.c_str());
    }
  }
  // Panels are independent of each other: draw them on two threads, each
  // taking every other panel, so both cores of a small machine work.
  std::vector<int> panels;
  for (const auto& entry : terrains) panels.push_back(entry.first);
  auto drawEvery = [&](size_t first) {
    for (size_t i = first; i < panels.size(); i += 2) {
      const int panel = panels[i];
      const int area = panel >= 2000 ? 1 : 0;
      char name[32];
      std::snprintf(name, sizeof name, "bmp\\stage%04d.bmp", panel);
      WritePicture(context, name,
                   DrawPanel(terrains.at(panel), area, panel, Neighbour(terrains, panel, false),
                             Neighbour(terrains, panel, true)));
    }
  };
  std::error_code error;  // made once here rather than by both threads at once
  std::filesystem::create_directories(std::filesystem::path(context.outDir) / "bmp", error);
  std::thread second(drawEvery, 1);
  drawEvery(0);
  second.join();
  if (missing)
    std::fprintf(stderr, "assetgen: %d panels have no terrain in %s/panels; drawn empty\n", missing,
                 context.contentDir.c_str());
}
