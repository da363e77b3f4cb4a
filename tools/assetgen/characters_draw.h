// Drawing helpers for the characters: a figure is built part by part (a leg,
// the torso, the head), each part shaded from the upper left with its own
// colour ramp, then the whole figure gets a dark one-pixel outline.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "assetgen.h"
#include "canvas.h"

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
inline Vec Lerp(Vec a, Vec b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

constexpr float kPi = 3.14159265f;
inline float Rad(float degrees) { return degrees * kPi / 180.0f; }
// A point `length` away along a screen angle (0 = right, 90 = down).
inline Vec Polar(float length, float degrees) {
  return {length * std::cos(Rad(degrees)), length * std::sin(Rad(degrees))};
}
// A limb hanging from its joint: 0 = straight down, positive swings forward
// (toward the right, the way the base pictures face).
inline Vec Hang(float length, float degrees) {
  return {length * std::sin(Rad(degrees)), length * std::cos(Rad(degrees))};
}
// A smooth loop for animation cycles: phase 0..1 gives one full turn.
inline float Cycle(float phase, float offset = 0) { return std::sin((phase + offset) * 2 * kPi); }

// Four tones of one material, lit from the upper left.
struct Ramp {
  Rgb hi, mid, lo, deep;
};
Ramp MakeRamp(Rgb base);
// A ramp whose every tone is moved toward `tint` (variants, ghosts, glows).
Ramp TintRamp(const Ramp& ramp, Rgb tint, float amount);

// How a part is shaded: by its edges (limbs, cloth), or as a rounded body
// whose light spot sits up-left of its centre.
struct Shading {
  int lightBand = 1;    // rows of highlight along the upper-left edges
  int shadowBand = 1;   // rows of shadow along the lower-right edges
  bool deepRim = false; // the outermost shadow row in the deepest tone
  bool round = false;   // rounded-body shading around `centre`
  Vec centre;
  float radius = 0;
};

inline Shading Edges(int lightBand, int shadowBand, bool deepRim = false) {
  Shading s;
  s.lightBand = lightBand, s.shadowBand = shadowBand, s.deepRim = deepRim;
  return s;
}
inline Shading Rounded(Vec centre, float radius, int shadowBand = 1, bool deepRim = false) {
  Shading s;
  s.shadowBand = shadowBand, s.deepRim = deepRim, s.round = true, s.centre = centre, s.radius = radius;
  return s;
}

struct Figure {
  Canvas art;   // the finished pixels
  Canvas mask;  // the part being built (non-key = inside)
  Rgb line = 0; // the outline colour
  int bandScale = 1;  // large figures get wider light and shadow bands
  int minX = 0, minY = 0, maxX = -1, maxY = -1;  // area the part touched
};

Figure NewFigure(int width, int height, Rgb line);

// Shapes that build the current part.
void PartCapsule(Figure& f, Vec a, Vec b, float radius);
void PartTaper(Figure& f, Vec a, Vec b, float radiusA, float radiusB);  // a cone of circles
void PartEllipse(Figure& f, Vec centre, float rx, float ry);
void PartPolygon(Figure& f, const std::vector<Vec>& points);
void PartRect(Figure& f, int x, int y, int w, int h);
// Removes pixels from the current part (cut-outs: open mouths, gaps).
void PartEraseEllipse(Figure& f, Vec centre, float rx, float ry);
// Keeps only the part's pixels inside the given half plane (side > 0 of the
// line through `a` with normal `n`).
void PartClip(Figure& f, Vec a, Vec n);

// Lowest row the current part reaches (read before EndPart), -1 when empty.
int LowestPartRow(const Figure& f);
// Paints the current part onto the figure with its ramp and clears it. With
// `contour` the pixels of earlier parts that it covers get a dark edge so the
// part reads in front of them.
void EndPart(Figure& f, const Ramp& ramp, const Shading& shading = {}, bool contour = true);
// Paints the current part in one flat colour (eyes, glows, lines).
void EndPartFlat(Figure& f, Rgb colour);
// Adds the outer one-pixel outline.
void FinishFigure(Figure& f);

// A pixel-wide stroke drawn straight onto the figure (seams, mouths, cracks);
// only lands on pixels that are already opaque.
void Stroke(Figure& f, Vec a, Vec b, Rgb colour);
void Dot(Figure& f, Vec p, Rgb colour);

// The cell row of the lowest foot pixel for a walker whose body box of half
// height `halfHeight` is centred in a cell of `cellSize` pixels: the body
// lands one pixel above a floor, and the cell is placed at the integer part of
// its centre minus half the cell.
int FeetRow(float halfHeight, int cellSize);

// Standing figures are drawn on a canvas this much taller than their cell, so
// that nothing below the feet is cut off before the pose is stood on its row.
constexpr int kFloorMargin = 16;
// Moves a figure so that its lowest foot row plus the outline lands on
// `feetRow`, and cuts it to its cell.
Canvas StandOnRow(const Canvas& art, int lowestFootRow, int feetRow, int cellHeight);
// The top `cellHeight` rows of a figure drawn with the floor margin.
Canvas CropToCell(const Canvas& art, int cellHeight);

// Shifts all opaque pixels of a picture by (dx, dy).
Canvas Shifted(const Canvas& c, int dx, int dy);
// Flips a picture left-right.
Canvas Mirrored(const Canvas& c);

// Writes a strip of cells as one sheet (cells left to right, top to bottom).
bool WriteSheet(const AssetContext& context, const std::string& stem, const std::vector<Canvas>& cells,
                int across, int down, int cellW, int cellH);
