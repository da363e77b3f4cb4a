/*
 * Builds a figure from overlapping parts, using a mask for the part in progress and an art canvas
 * for the result. The Part calls add to, cut or clip the mask and keep a box around it; EndPart or
 * EndPartFlat then colours the masked pixels and empties the mask for the next part. Later parts
 * cover earlier ones, so callers draw from back to front. FinishFigure outlines the whole, and the
 * remaining helpers place figures in cells and write sheets.
 */
#include "characters_draw.h"

#include <algorithm>

namespace {

constexpr Rgb kMaskOn = 0x000001;  // any non-key value marks the part

// Points off the canvas read as the key, so they count as outside the part and the canvas border
// acts as an edge.
bool InPart(const Figure& f, int x, int y) { return f.mask.Get(x, y) != kKey; }

// Grows the part's box, where maxX < minX means empty. The extra pixel on each side lets Contour
// reach the neighbours of the part; the final clamp keeps the loops on the canvas.
void Touch(Figure& f, float x0, float y0, float x1, float y1) {
  int ax = static_cast<int>(std::floor(x0)) - 1, ay = static_cast<int>(std::floor(y0)) - 1;
  int bx = static_cast<int>(std::ceil(x1)) + 1, by = static_cast<int>(std::ceil(y1)) + 1;
  if (f.maxX < f.minX) {
    f.minX = ax, f.minY = ay, f.maxX = bx, f.maxY = by;
  } else {
    f.minX = std::min(f.minX, ax), f.minY = std::min(f.minY, ay);
    f.maxX = std::max(f.maxX, bx), f.maxY = std::max(f.maxY, by);
  }
  f.minX = std::max(f.minX, 0), f.minY = std::max(f.minY, 0);
  f.maxX = std::min(f.maxX, f.mask.width - 1), f.maxY = std::min(f.maxY, f.mask.height - 1);
}

// Wipes just the box, so anything that adds to the mask must also call Touch, or its pixels would
// leak into the next part.
void ClearPart(Figure& f) {
  for (int y = f.minY; y <= f.maxY; ++y)
    for (int x = f.minX; x <= f.maxX; ++x) f.mask.Set(x, y, kKey);
  f.minX = 0, f.minY = 0, f.maxX = -1, f.maxY = -1;
}

// Dark edges on earlier pixels that the new part covers.
void Contour(Figure& f) {
  const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  for (int y = f.minY; y <= f.maxY; ++y)
    for (int x = f.minX; x <= f.maxX; ++x) {
      if (InPart(f, x, y) || f.art.Get(x, y) == kKey) continue;
      for (int k = 0; k < 4; ++k)
        if (InPart(f, x + dx[k], y + dy[k])) {
          // Mixes 60% toward the line colour. The break matters: without it a pixel touching the
          // part on two sides would be darkened twice.
          f.art.Set(x, y, Mix(f.art.Get(x, y), f.line, 0.6f));
          break;
        }
    }
}

}  // namespace

Ramp MakeRamp(Rgb base) {
  return {Shade(base, 0.32f), base, Shade(base, -0.3f), Shade(base, -0.55f)};
}

Ramp TintRamp(const Ramp& ramp, Rgb tint, float amount) {
  return {Mix(ramp.hi, tint, amount), Mix(ramp.mid, tint, amount), Mix(ramp.lo, tint, amount),
          Mix(ramp.deep, tint, amount)};
}

Figure NewFigure(int width, int height, Rgb line) {
  Figure f;
  f.art = Canvas(width, height);
  f.mask = Canvas(width, height);
  f.line = line;
  return f;
}

void PartCapsule(Figure& f, Vec a, Vec b, float radius) {
  FillCapsule(f.mask, a.x, a.y, b.x, b.y, radius, kMaskOn);
  Touch(f, std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius,
        std::max(a.y, b.y) + radius);
}

void PartTaper(Figure& f, Vec a, Vec b, float radiusA, float radiusB) {
  float length = std::hypot(b.x - a.x, b.y - a.y);
  // Stamps circles about half a pixel apart: a length of 10 gives 20 steps and 21 circles. The
  // minimum of 2 keeps the division valid when both ends coincide.
  int steps = std::max(2, static_cast<int>(length * 2));
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    Vec p = Lerp(a, b, t);
    float r = radiusA + (radiusB - radiusA) * t;
    if (r > 0.2f) PartEllipse(f, p, r, r);
  }
}

void PartEllipse(Figure& f, Vec centre, float rx, float ry) {
  FillEllipse(f.mask, centre.x, centre.y, rx, ry, kMaskOn);
  Touch(f, centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
}

void PartPolygon(Figure& f, const std::vector<Vec>& points) {
  std::vector<float> xy;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vec p : points) {
    xy.push_back(p.x);
    xy.push_back(p.y);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  FillPolygon(f.mask, xy.data(), static_cast<int>(points.size()), kMaskOn);
  Touch(f, x0, y0, x1, y1);
}

void PartRect(Figure& f, int x, int y, int w, int h) {
  FillRect(f.mask, x, y, w, h, kMaskOn);
  Touch(f, x, y, x + w, y + h);
}

// The box is left as it was; it may be larger than the part, since the loops test the mask again.
void PartEraseEllipse(Figure& f, Vec centre, float rx, float ry) {
  FillEllipse(f.mask, centre.x, centre.y, rx, ry, kKey);
}

// Keeps the side that n points to, judged at pixel centres. With a.y = 50 and n = (0, -1), row 49
// stays and row 50 goes.
void PartClip(Figure& f, Vec a, Vec n) {
  for (int y = f.minY; y <= f.maxY; ++y)
    for (int x = f.minX; x <= f.maxX; ++x)
      if ((x + 0.5f - a.x) * n.x + (y + 0.5f - a.y) * n.y <= 0) f.mask.Set(x, y, kKey);
}

int LowestPartRow(const Figure& f) {
  // Stays -1 for an empty part. Call this before EndPart, which clears the mask.
  int lowest = -1;
  for (int y = f.minY; y <= f.maxY; ++y)
    for (int x = f.minX; x <= f.maxX; ++x)
      if (InPart(f, x, y)) lowest = std::max(lowest, y);
  return lowest;
}

void EndPart(Figure& f, const Ramp& ramp, const Shading& s, bool contour) {
  if (f.maxX < f.minX) return;
  if (contour) Contour(f);
  const int lightBand = s.lightBand * f.bandScale, shadowBand = s.shadowBand * f.bandScale;
  for (int y = f.minY; y <= f.maxY; ++y)
    for (int x = f.minX; x <= f.maxX; ++x) {
      if (!InPart(f, x, y)) continue;
      // 99 means no edge within the band. Shadow looks right, down and diagonally, light looks
      // left and up, so the light falls from the upper left. In the middle rows of a tall part
      // spanning x 0 to 9, a shadow band of 2 darkens 8 and 9, and a light band of 1 brightens 0.
      int shadowDist = 99, lightDist = 99;
      for (int k = 1; k <= shadowBand && shadowDist == 99; ++k)
        if (!InPart(f, x + k, y) || !InPart(f, x, y + k) || !InPart(f, x + k, y + k)) shadowDist = k;
      for (int k = 1; k <= lightBand && lightDist == 99; ++k)
        if (!InPart(f, x - k, y) || !InPart(f, x, y - k)) lightDist = k;
      Rgb tone;
      if (s.round) {
        // Tones follow the distance from the light centre: for radius 10 the steps fall at 3.8, 8
        // and 11.5 pixels. The floor of 1 avoids dividing by zero. Shadow pixels at the edge
        // override these tones.
        float d = std::hypot(x + 0.5f - s.centre.x, y + 0.5f - s.centre.y) / std::max(s.radius, 1.0f);
        tone = d < 0.38f ? ramp.hi : d < 0.8f ? ramp.mid : d < 1.15f ? ramp.lo : ramp.deep;
        if (shadowDist <= shadowBand) tone = (s.deepRim && shadowDist == 1) ? ramp.deep : ramp.lo;
      } else if (shadowDist <= shadowBand) {
        tone = (s.deepRim && shadowDist == 1) ? ramp.deep : ramp.lo;
      } else if (lightDist <= lightBand) {
        tone = ramp.hi;
      } else {
        tone = ramp.mid;
      }
      f.art.Set(x, y, tone);
    }
  ClearPart(f);
}

void EndPartFlat(Figure& f, Rgb colour) {
  for (int y = f.minY; y <= f.maxY; ++y)
    for (int x = f.minX; x <= f.maxX; ++x)
      if (InPart(f, x, y)) f.art.Set(x, y, colour);
  ClearPart(f);
}

void FinishFigure(Figure& f) { Outline(f.art, f.line); }

// An integer line walk that includes both ends: (0, 0) to (4, 2) visits (1, 1), (2, 1) and (3, 2)
// on the way. Empty pixels are skipped, so a detail line cannot stick out into the background.
void Stroke(Figure& f, Vec a, Vec b, Rgb colour) {
  int x0 = static_cast<int>(std::floor(a.x)), y0 = static_cast<int>(std::floor(a.y));
  int x1 = static_cast<int>(std::floor(b.x)), y1 = static_cast<int>(std::floor(b.y));
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (f.art.Get(x0, y0) != kKey) f.art.Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

// Unlike Stroke this also colours empty pixels, so the caller must aim inside the figure.
void Dot(Figure& f, Vec p, Rgb colour) {
  f.art.Set(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), colour);
}

int FeetRow(float halfHeight, int cellSize) {
  return static_cast<int>(std::ceil(1.0f + halfHeight + cellSize / 2)) - 1;
}

Canvas StandOnRow(const Canvas& art, int lowestFootRow, int feetRow, int cellHeight) {
  Canvas out(art.width, cellHeight);
  // The extra 1 leaves room for the outline under the foot. With the lowest foot row at 121 and
  // feetRow 118 the shift is -4: the foot lands on 117 and its outline on 118.
  Paste(out, art, 0, feetRow - (lowestFootRow + 1));
  return out;
}

Canvas CropToCell(const Canvas& art, int cellHeight) {
  Canvas out(art.width, cellHeight);
  Paste(out, art, 0, 0);
  return out;
}

Canvas Shifted(const Canvas& c, int dx, int dy) {
  Canvas out(c.width, c.height);
  // Uncovered pixels keep the key, and whatever moves past the border is lost.
  Paste(out, c, dx, dy);
  return out;
}

Canvas Mirrored(const Canvas& c) {
  Canvas out(c.width, c.height);
  Paste(out, c, 0, 0, true);
  return out;
}

bool WriteSheet(const AssetContext& context, const std::string& stem, const std::vector<Canvas>& cells,
                int across, int down, int cellW, int cellH) {
  return WritePicture(context, "bmap\\" + stem + ".bmp", MakeSheet(cells, across, down, cellW, cellH),
                      cellW, cellH);
}
