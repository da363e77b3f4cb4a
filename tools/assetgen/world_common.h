// Helpers shared by the world and interface pictures: tone ramps, banded
// fills and ordered dither, the stroke lettering used by fonts, banners and
// the title, the sheet writer for strips of cells, and the panel renderer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assetgen.h"

// Four tones of one material, dark to light, shadows leaning cool and lights warm.
struct Tones {
  Rgb dark, mid, base, light;
};
Tones MakeTones(Rgb base);

// Replaces every opaque pixel by a top-to-bottom ramp of colours in bands
// (pixel art style: hard steps, no blending); rows y0..y1 span the ramp.
void BandFill(Canvas& c, const std::vector<Rgb>& bands, int y0, int y1);

// A 4 x 4 ordered-dither threshold in [0, 1): gives crisp pixel patterns
// for gradients instead of noise.
float Bayer4(int x, int y);

// ---- Stroke lettering: A-Z, 0-9, '-', ' ' on a 4 x 6 design grid ----
// Draws one character with its top-left at (x, y); unit = pixels per grid
// step, radius = stroke half thickness. Unknown characters draw nothing.
void DrawGlyph(Canvas& c, char ch, float x, float y, float unitX, float unitY, float radius,
               Rgb colour);
// Draws a word letter by letter `advance` pixels apart.
void DrawWord(Canvas& c, const std::string& text, float x, float y, float unitX, float unitY,
              float radius, float advance, Rgb colour);
// Width in pixels of a word drawn by DrawWord (from the first stroke's left
// edge to the last one's right edge).
float WordWidth(const std::string& text, float unitX, float radius, float advance);

// Finishes lettering drawn in one flat colour `ink` on a key background:
// banded fill from `top` to `bottom`, a lit edge, a dark outline and a
// one-pixel drop shadow.
void FinishLettering(Canvas& c, Rgb ink, const std::vector<Rgb>& bands, int y0, int y1, Rgb edge,
                     Rgb outline, Rgb shadow);

// ---- Sheets ----
// Draws `count` cells of cellW x cellH with `draw(cell, index)` and writes
// them as a strip of across x down cells.
void WriteStrip(const AssetContext& context, const std::string& gamePath, int count, int across,
                int down, int cellW, int cellH, const std::function<void(Canvas&, int)>& draw);

// The writers of each group of pictures.
void WriteFontPictures(const AssetContext& context);
void WriteItemPictures(const AssetContext& context);
void WriteEffectPictures(const AssetContext& context);
void WriteWeaponPictures(const AssetContext& context);
void WriteTitlePictures(const AssetContext& context);
void WriteBackgroundPictures(const AssetContext& context);
void WritePanelPictures(const AssetContext& context);
// The game's icon as PNG at every desktop size, into "icon/".
void WriteIconPictures(const AssetContext& context);

// ---- Panels (exposed for checks) ----
// A panel's terrain: 15 rows of 20 cells, '0' empty, '1' solid, '2' platform.
struct PanelTerrain {
  char cells[15][20];
};
// Reads a terrain text; false when it has fewer than 300 cell digits (the
// cells not read are then empty). '#' starts a note running to the end of
// its line; other characters are skipped.
bool ParsePanelTerrain(const std::string& text, PanelTerrain& terrain);
// Draws the panel picture of one terrain in the tile set of `area` (0 or 1);
// `left` and `right` are the panels rooms place beside it, when known.
Canvas DrawPanel(const PanelTerrain& terrain, int area, int seed, const PanelTerrain* left = nullptr,
                 const PanelTerrain* right = nullptr);
// The 95 panel stems the rooms load.
std::vector<std::string> PanelStems();
