// Glyph strips (A-Z in cells 0-25, the marks . : / _ , + in 26-31, a minus in
// 32, digits in 33-42) in two sizes, and the area-name banners.
#include <algorithm>
#include <string>

#include "world_common.h"

// Lettering colours: warm ivory lit from above fading to amber, on a deep
// violet outline so words read over sky, scenery and black alike.
static const std::vector<Rgb> kInkBands = {0xFFFCEC, 0xFBEBC0, 0xEFC878, 0xD89A48};
constexpr Rgb kInk = 0x123456;  // flat colour strokes are drawn in before finishing
constexpr Rgb kInkEdge = 0xFFFFFF;
constexpr Rgb kInkOutline = 0x2A1438;
constexpr Rgb kInkShadow = 0x140A24;

static char GlyphOfCell(int cell) {
  constexpr char kMarks[] = ".:/_,+";  // cells 26-31
  if (cell < 26) return static_cast<char>('A' + cell);
  if (cell < 32) return kMarks[cell - 26];
  if (cell == 32) return '-';
  if (cell >= 33 && cell <= 42) return static_cast<char>('0' + cell - 33);
  return 0;
}

static void DrawFontCell(Canvas& cell, int index, float unitX, float unitY, float radius, float x,
                         float y) {
  char ch = GlyphOfCell(index);
  if (!ch) return;
  DrawGlyph(cell, ch, x, y, unitX, unitY, radius, kInk);
  int top = static_cast<int>(y), bottom = static_cast<int>(y + 6 * unitY + 2 * radius);
  FinishLettering(cell, kInk, kInkBands, top, bottom, kInkEdge, kInkOutline, kInkShadow);
}

// An area banner: a dark ribbon with folded tails, a gold rule above and
// below, the area's name in the large lettering, centred.
static void DrawAreaBanner(Canvas& c, int area) {
  static const char* kNames[6] = {"VERDANT VALE", "SUNKEN SANDS",  "MISTY PEAKS",
                                  "FROST HOLLOW", "EMBER DEPTHS", "TWILIGHT WOOD"};
  static const Rgb kCloth[6] = {0x1E4A3A, 0x6A3A1E, 0x3A4660, 0x2E4A6E, 0x5A1E1E, 0x2E2250};
  const Tones cloth = MakeTones(kCloth[area]);
  // Tails folded behind the ribbon's ends.
  const float leftTail[] = {4, 46, 30, 46, 30, 86, 4, 86, 14, 66};
  const float rightTail[] = {252, 46, 226, 46, 226, 86, 252, 86, 242, 66};
  FillPolygon(c, leftTail, 5, cloth.dark);
  FillPolygon(c, rightTail, 5, cloth.dark);
  FillRect(c, 22, 38, 212, 42, cloth.base);
  // Folds where the ribbon turns behind itself.
  const float leftFold[] = {22, 80, 30, 86, 30, 80};
  const float rightFold[] = {234, 80, 226, 86, 226, 80};
  FillPolygon(c, leftFold, 3, Shade(cloth.dark, -0.3f));
  FillPolygon(c, rightFold, 3, Shade(cloth.dark, -0.3f));
  FillRect(c, 22, 38, 212, 3, cloth.light);
  FillRect(c, 22, 77, 212, 3, cloth.mid);
  // Gold rules with diamond studs.
  const Tones gold = MakeTones(0xE0B050);
  FillRect(c, 30, 43, 196, 1, gold.light);
  FillRect(c, 30, 74, 196, 1, gold.mid);
  for (int sx : {26, 229}) {
    const float diamond[] = {float(sx), 54, sx + 4.0f, 59, float(sx), 64, sx - 4.0f, 59};
    FillPolygon(c, diamond, 4, gold.base);
    c.Set(sx - 1, 57, gold.light);
    c.Set(sx, 56, gold.light);
  }
  // The name.
  Canvas text(c.width, c.height);
  const std::string name = kNames[area];
  const float unitX = 2.6f, unitY = 3.0f, radius = 1.5f;
  // Long names close up so they stay between the studs.
  const float advance = std::min(15.5f, (184 - (4 * unitX + 2 * radius)) / float(name.size() - 1));
  float width = WordWidth(name, unitX, radius, advance);
  float x = (c.width - width) / 2, y = 48;
  DrawWord(text, name, x, y, unitX, unitY, radius, advance, kInk);
  FinishLettering(text, kInk, kInkBands, 48, 69, kInkEdge, kInkOutline, kInkShadow);
  Paste(c, text, 0, 0);
  Outline(c, Shade(cloth.dark, -0.6f));
}

void WriteFontPictures(const AssetContext& context) {
  WriteStrip(context, "bmap\\fontm.bmp", 43, 10, 5, 32, 32, [](Canvas& cell, int i) {
    DrawFontCell(cell, i, 3.2f, 3.7f, 1.6f, 5, 3);
  });
  WriteStrip(context, "bmap\\fontb.bmp", 43, 10, 5, 64, 64, [](Canvas& cell, int i) {
    DrawFontCell(cell, i, 7.2f, 7.8f, 3.6f, 9, 3);
  });
  WriteStrip(context, "bmap\\areaall.bmp", 6, 2, 3, 256, 128,
             [](Canvas& cell, int i) { DrawAreaBanner(cell, i); });
}
