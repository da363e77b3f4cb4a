// A small RGB canvas for drawing pixel art, with the magenta colour key for
// transparency, and the BMP and PNG writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Rgb = uint32_t;                // 0xRRGGBB
constexpr Rgb kKey = 0xFF00FF;       // transparent pixels

constexpr Rgb MakeRgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 255) << 16) | (static_cast<Rgb>(g & 255) << 8) |
         static_cast<Rgb>(b & 255);
}
inline int RedOf(Rgb c) { return (c >> 16) & 255; }
inline int GreenOf(Rgb c) { return (c >> 8) & 255; }
inline int BlueOf(Rgb c) { return c & 255; }

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Canvas() = default;
  Canvas(int w, int h, Rgb fill = kKey) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Rgb Get(int x, int y) const { return Inside(x, y) ? pixels[size_t(y) * width + x] : kKey; }
  void Set(int x, int y, Rgb c) {
    if (Inside(x, y)) pixels[size_t(y) * width + x] = c;
  }
};

// ---- Shapes (all hard-edged: every pixel is opaque or the key) ----
void FillRect(Canvas& c, int x, int y, int w, int h, Rgb colour);
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb colour);
void FillCircle(Canvas& c, float cx, float cy, float r, Rgb colour);
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour);
// A thick segment (capsule) from (x0, y0) to (x1, y1): limbs, blades, beams.
void FillCapsule(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgb colour);
void FillPolygon(Canvas& c, const float* xy, int points, Rgb colour);

// ---- Finishing ----
// A one-pixel outline around every opaque region, on key pixels that touch it.
void Outline(Canvas& c, Rgb colour);
// A rim of light just inside a threat's dark outline: the edge pixels next
// to the outline lifted, in their own hue, to a luminance that stands out of
// dark walls, and the outline deepened toward black for light skies, so that
// whatever can hurt the player reads against every background.
// A rim tint other than the key turns the rim mostly to that hue: for a
// threat whose own hue is its backgrounds' (a green one in green woods).
constexpr float kRimLuminance = 0.6f;
Canvas RimLit(const Canvas& c, float rimLuminance = kRimLuminance, Rgb rimTint = kKey);
// The rim light for the enemies' shots: every second pixel of the rim (a
// checkerboard) in the complementary hue, so that whatever the hue behind a
// shot, one of the rim's two hues stands far from it; energy that sparkles
// in two colours, as a shot of magic may.
Canvas RimLitTwoHues(const Canvas& c);
// A rim in two tones, checkerwise: the own hue (or `rimTint`, as RimLit's)
// lifted to `rimLuminance`, and `second`, a saturated colour kept as it is,
// that tells the threat by its hue where the background's luminance is too
// near the rim's for either to stand 7:1 (a middle tone, a see-through
// threat, the water).
Canvas RimLitTwoTones(const Canvas& c, float rimLuminance, Rgb second, Rgb rimTint = kKey);
// The second tone of the threats that walk the flooded rooms: a saturated
// gold, far in hue from the water's blue and the castle's violet dark.
constexpr Rgb kRimGold = MakeRgb(255, 190, 30);
// Replaces colour `from` by `to` everywhere (palette swaps for variants).
void Recolour(Canvas& c, Rgb from, Rgb to);
// Copies src onto dst at (x, y), skipping key pixels; mirrored flips left-right.
void Paste(Canvas& dst, const Canvas& src, int x, int y, bool mirrored = false);

// ---- Colour ----
Rgb Mix(Rgb a, Rgb b, float t);            // t = 0 gives a, 1 gives b
Rgb Shade(Rgb base, float amount);         // < 0 darker (toward a cool hue), > 0 lighter (warm)
// A deterministic pseudo-random value in [0, 1) from integer coordinates.
float Hash01(int x, int y, int seed);

// ---- Files ----
// Writes a BMP (bottom-up rows) that SDL_LoadBMP reads: 8-bit with a
// palette of the picture's own colours, RLE8-compressed when that is
// smaller; 24-bit for a picture of more than 256 colours. Creates the
// parent folder. Returns false on failure.
bool WriteBmp(const std::string& path, const Canvas& c);
// A sheet made of cells laid out across x down, for strip files.
Canvas MakeSheet(const std::vector<Canvas>& cells, int across, int down, int cellW, int cellH);
