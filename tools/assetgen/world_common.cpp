/*
 * Turns text into pixel lettering and colours it with hard-edged bands, then packs drawn cells
 * into sheets. A character is looked up as a stroke string, parsed into points and stamped as
 * capsules and dots in one flat colour. The finishing pass then relies on that flat ink and on the
 * key colour around it to place bands, rim, outline and shadow, so it must run after the letters
 * are drawn. The last functions collect cells into one picture and run the picture groups in turn.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world_common.h"

Tones MakeTones(Rgb base) {
  return {Shade(base, -0.55f), Shade(base, -0.25f), base, Shade(base, 0.35f)};
}

// Needs at least one colour in bands. Rows above y0 take the first band and rows below y1 the
// last; when y1 is not greater than y0, the whole shape takes the first.
void BandFill(Canvas& c, const std::vector<Rgb>& bands, int y0, int y1) {
  const int n = static_cast<int>(bands.size());
  for (int y = 0; y < c.height; ++y) {
    float t = y1 > y0 ? (y - y0) / float(y1 - y0) : 0.0f;
    for (int x = 0; x < c.width; ++x) {
      Rgb& p = c.pixels[size_t(y) * c.width + x];
      if (p == kKey) continue;
      // Dither only on the boundary between two bands, one row wide.
      float f = std::clamp(t, 0.0f, 0.999f) * n;
      int band = static_cast<int>(f);
      // With 4 bands over rows 0 to 50, row 12 gives f = 0.96, so pixels where x + y is odd
      // already take band 1 and the rest stay in band 0.
      if (band + 1 < n && f - band > 0.92f && ((x + y) & 1)) band += 1;
      p = bands[std::clamp(band, 0, n - 1)];
    }
  }
}

float Bayer4(int x, int y) {
  static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The half step centres the 16 levels, giving 1/32 to 31/32: a comparison against 0 or 1 is
  // therefore uniform across the tile. Masking with 3 repeats the tile and also works for negative
  // coordinates.
  return (m[y & 3][x & 3] + 0.5f) / 16.0f;
}

// ---- Stroke lettering ----
// Each character is a set of polylines on a grid 4 wide and 6 tall, joined
// by '|'; points are "x,y" separated by spaces.
static const char* GlyphStrokes(char ch) {
  // Outlines close by repeating their first point, as in 'O'. A stroke with a single point, as in
  // '.', becomes a dot.
  switch (ch) {
    case 'A': return "0,6 0,2 1.2,0 2.8,0 4,2 4,6|0,3.6 4,3.6";
    case 'B': return "0,0 0,6 3,6 4,5 4,4 3,3 0,3|0,0 3,0 4,1 4,2 3,3";
    case 'C': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
    case 'D': return "0,0 0,6 2.4,6 4,4.4 4,1.6 2.4,0 0,0";
    case 'E': return "4,0 0,0 0,6 4,6|0,3 3,3";
    case 'F': return "4,0 0,0 0,6|0,3 3,3";
    case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2";
    case 'H': return "0,0 0,6|4,0 4,6|0,3 4,3";
    case 'I': return "0.8,0 3.2,0|2,0 2,6|0.8,6 3.2,6";
    case 'J': return "1.5,0 4,0|4,0 4,5 3,6 1,6 0,5";
    case 'K': return "0,0 0,6|4,0 0,4|1.4,2.8 4,6";
    case 'L': return "0,0 0,6 4,6";
    case 'M': return "0,6 0,0 2,3 4,0 4,6";
    case 'N': return "0,6 0,0 4,6 4,0";
    case 'O': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case 'P': return "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2";
    case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.4,4.4 4,6.2";
    case 'R': return "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2|2,3.2 4,6";
    case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case 'T': return "0,0 4,0|2,0 2,6";
    case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
    case 'V': return "0,0 0,2.5 2,6 4,2.5 4,0";
    case 'W': return "0,0 0,6 2,3.8 4,6 4,0";
    case 'X': return "0,0 4,6|4,0 0,6";
    case 'Y': return "0,0 2,3 4,0|2,3 2,6";
    case 'Z': return "0,0 4,0 0,6 4,6";
    case '0': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|3,1.6 1,4.4";
    case '1': return "0.8,1.2 2,0 2,6|0.8,6 3.2,6";
    case '2': return "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6";
    case '3': return "0,0 4,0 1.8,2.6 3,2.6 4,3.6 4,5 3,6 1,6 0,5";
    case '4': return "3,6 3,0 0,4.2 4,4.2";
    case '5': return "4,0 0,0 0,2.8 3,2.8 4,3.8 4,5 3,6 0,6";
    case '6': return "3.5,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3";
    case '7': return "0,0 4,0 1.4,6";
    case '8': return "1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3|1,3 0,2 0,1 1,0";
    case '9': return "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 0.5,6";
    case '-': return "0.4,3 3.6,3";
    case '.': return "2,6";
    case ':': return "2,1.8|2,5.4";
    case '/': return "3.6,0 0.4,6";
    case '_': return "0,6 4,6";
    // The tail reaches y = 6.8, below the 6-unit grid, so leave room under the line; 'Q' also dips
    // slightly.
    case ',': return "2.2,5.2 1.4,6.8";
    case '+': return "0.4,3 3.6,3|2,1.4 2,4.6";
    default: return "";
  }
}

void DrawGlyph(Canvas& c, char ch, float x, float y, float unitX, float unitY, float radius,
               Rgb colour) {
  const char* s = GlyphStrokes(ch);
  std::vector<float> pts;
  auto flush = [&]() {
    // Advances one point at a time so neighbouring segments share an end. Writing the test as i +
    // 3 < size avoids unsigned wraparound when there are no points.
    for (size_t i = 0; i + 3 < pts.size(); i += 2)
      FillCapsule(c, x + radius + pts[i] * unitX, y + radius + pts[i + 1] * unitY,
                  x + radius + pts[i + 2] * unitX, y + radius + pts[i + 3] * unitY, radius, colour);
    if (pts.size() == 2)
      FillCircle(c, x + radius + pts[0] * unitX, y + radius + pts[1] * unitY, radius, colour);
    pts.clear();
  };
  while (*s) {
    if (*s == '|') {
      flush();
      ++s;
      continue;
    }
    if (*s == ' ') {
      ++s;
      continue;
    }
    char* end = nullptr;
    // strtof must stop at the comma, so this relies on a C locale whose decimal mark is a point.
    float px = std::strtof(s, &end);
    s = end + 1;  // skip the comma
    float py = std::strtof(s, &end);
    s = end;
    pts.push_back(px);
    pts.push_back(py);
  }
  // The last stroke has no '|' after it, so it is drawn here.
  flush();
}

void DrawWord(Canvas& c, const std::string& text, float x, float y, float unitX, float unitY,
              float radius, float advance, Rgb colour) {
  for (size_t i = 0; i < text.size(); ++i)
    DrawGlyph(c, text[i], x + advance * i, y, unitX, unitY, radius, colour);
}

float WordWidth(const std::string& text, float unitX, float radius, float advance) {
  // Without this, size() - 1 would wrap to a huge value for an empty word.
  if (text.empty()) return 0;
  // Three letters with advance 10, unitX 2 and radius 1 give 20 + 8 + 2 = 30. The two radii match
  // the inset DrawGlyph adds to its points.
  return advance * (text.size() - 1) + 4 * unitX + 2 * radius;
}

void FinishLettering(Canvas& c, Rgb ink, const std::vector<Rgb>& bands, int y0, int y1, Rgb edge,
                     Rgb outline, Rgb shadow) {
  // BandFill overwrites the ink, so the rim test needs this copy of the flat shape.
  Canvas shape = c;
  BandFill(c, bands, y0, y1);
  // Lit upper-left rim.
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (shape.Get(x, y) == ink && (shape.Get(x - 1, y) == kKey || shape.Get(x, y - 1) == kKey))
        c.Set(x, y, edge);
  Outline(c, outline);
  // Drop shadow down-right, only where nothing is drawn yet.
  Canvas withOutline = c;
  // Testing the copy keeps the shadow one pixel deep even if shadow and outline share a colour.
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (withOutline.Get(x, y) == kKey && withOutline.Get(x - 1, y - 1) == outline) c.Set(x, y, shadow);
}

// The count may be below across * down, as with the 6 cells of the 4 x 2 attack sheet.
void WriteStrip(const AssetContext& context, const std::string& gamePath, int count, int across,
                int down, int cellW, int cellH, const std::function<void(Canvas&, int)>& draw) {
  std::vector<Canvas> cells;
  for (int i = 0; i < count; ++i) {
    Canvas cell(cellW, cellH);
    draw(cell, i);
    cells.push_back(std::move(cell));
  }
  WritePicture(context, gamePath, MakeSheet(cells, across, down, cellW, cellH), cellW, cellH);
}

void WriteWorldPictures(const AssetContext& context) {
  WriteFontPictures(context);
  WriteItemPictures(context);
  WriteEffectPictures(context);
  WriteWeaponPictures(context);
  WriteTitlePictures(context);
  WriteBackgroundPictures(context);
  WritePanelPictures(context);
  WriteIconPictures(context);
}
