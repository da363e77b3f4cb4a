// The maker's splash logo for the white loading screen and the title
// picture: a banner bearing the game's name, hanging over the title scene.
#include <cmath>

#include "world_common.h"

constexpr float kTau = 6.2831853f;
constexpr Rgb kInk = 0x123456;

// The studio's emblem: a moth with lantern-lit wings inside a ring.
static void DrawMothEmblem(Canvas& c, float cx, float cy, float size) {
  const Tones ring = MakeTones(0x3A3C8C);
  const Tones wing = MakeTones(0xF0B048);
  FillCircle(c, cx, cy, size, ring.dark);
  FillCircle(c, cx, cy, size * 0.9f, ring.base);
  FillCircle(c, cx - size * 0.08f, cy - size * 0.08f, size * 0.78f, ring.mid);
  FillCircle(c, cx, cy, size * 0.72f, Shade(ring.dark, -0.2f));
  // Eight studs around the ring.
  for (int k = 0; k < 8; ++k) {
    float a = kTau * k / 8;
    FillCircle(c, cx + std::cos(a) * size * 0.81f, cy + std::sin(a) * size * 0.81f, size * 0.05f,
               wing.light);
  }
  // Wings, mirrored: a large upper pair and a smaller lower pair.
  for (int side = -1; side <= 1; side += 2) {
    const float s = side * size;
    const float upper[] = {cx, cy - size * 0.05f, cx + s * 0.25f, cy - size * 0.5f,
                           cx + s * 0.62f, cy - size * 0.42f, cx + s * 0.55f, cy + size * 0.02f};
    FillPolygon(c, upper, 4, wing.base);
    const float upperLit[] = {cx + s * 0.05f, cy - size * 0.1f, cx + s * 0.25f, cy - size * 0.44f,
                              cx + s * 0.5f, cy - size * 0.38f};
    FillPolygon(c, upperLit, 3, side < 0 ? wing.light : wing.base);
    const float lower[] = {cx, cy + size * 0.02f, cx + s * 0.45f, cy + size * 0.1f,
                           cx + s * 0.36f, cy + size * 0.42f, cx + s * 0.12f, cy + size * 0.3f};
    FillPolygon(c, lower, 4, wing.mid);
    FillCircle(c, cx + s * 0.38f, cy - size * 0.24f, size * 0.07f, ring.dark);  // eye spots
  }
  FillCapsule(c, cx, cy - size * 0.3f, cx, cy + size * 0.36f, size * 0.06f, ring.dark);  // body
  FillCapsule(c, cx, cy - size * 0.3f, cx - size * 0.15f, cy - size * 0.52f, size * 0.02f, ring.dark);
  FillCapsule(c, cx, cy - size * 0.3f, cx + size * 0.15f, cy - size * 0.52f, size * 0.02f, ring.dark);
}

static Canvas DrawSplashLogo() {
  Canvas c(512, 300);
  DrawMothEmblem(c, 256, 100, 88);
  Outline(c, 0x1A1030);
  Canvas text(512, 300);
  const std::string studio = "MOTHWING", works = "WORKS";
  const float ux = 6.0f, uy = 6.4f, rad = 3.0f, adv = 40;
  DrawWord(text, studio, (512 - WordWidth(studio, ux, rad, adv)) / 2, 200, ux, uy, rad, adv, kInk);
  FinishLettering(text, kInk, {0x4A4CA8, 0x3A3C8C, 0x2C2C70}, 200, 244, 0x7478D0, 0x1A1030,
                  0xC8C8D8);
  Paste(c, text, 0, 0);
  // A gold rule with the smaller word set into it.
  Canvas small(512, 300);
  const float sux = 2.6f, suy = 2.8f, srad = 1.4f, sadv = 17;
  const float sw = WordWidth(works, sux, srad, sadv);
  DrawWord(small, works, (512 - sw) / 2, 262, sux, suy, srad, sadv, kInk);
  FinishLettering(small, kInk, {0xF8D070, 0xE0A840}, 262, 282, 0xFFF0B0, 0x4A2A10, 0xC8C8D8);
  FillRect(c, 120, 271, static_cast<int>((512 - sw) / 2) - 130, 2, 0xE0A840);
  FillRect(c, static_cast<int>((512 + sw) / 2) + 10, 271, static_cast<int>((512 - sw) / 2) - 130, 2,
           0xE0A840);
  Paste(c, small, 0, 0);
  return c;
}

// The title banner: a cloth hung from a rod, with a crest and the game's
// name in stacked letters, ending in a swallowtail above the menu.
static Canvas DrawTitleBanner() {
  Canvas c(129, 320);
  const Tones cloth = MakeTones(0x7A2440);
  const Tones gold = MakeTones(0xE8B450);
  const int left = 18, right = 110, top = 10, bottom = 252;
  // Cloth with a notch cut into its foot.
  const float body[] = {float(left), float(top), float(right), float(top), float(right),
                        float(bottom), (left + right) / 2.0f, bottom - 22.0f, float(left), float(bottom)};
  FillPolygon(c, body, 5, cloth.base);
  // Folds: lit left strip, shaded right strip, a vertical fold in the middle.
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (c.Get(x, y) != cloth.base) continue;
      if (x < left + 4) c.Set(x, y, cloth.light);
      else if (x >= right - 5) c.Set(x, y, cloth.mid);
      else if (x == left + 5 || x == right - 6) c.Set(x, y, gold.base);  // gold border lines
    }
  // Tassels on the tails.
  for (int side = 0; side < 2; ++side) {
    const float tx = side ? right - 3.0f : left + 3.0f;
    FillCapsule(c, tx, bottom - 2.0f, tx, bottom + 10.0f, 1.2f, gold.mid);
    FillCircle(c, tx, bottom + 12.0f, 3, gold.base);
    c.Set(static_cast<int>(tx) - 1, bottom + 10, gold.light);
  }
  // The rod with knobbed ends and its cord.
  DrawLine(c, 40, top, 64, 1, 0x3A2418);
  DrawLine(c, 88, top, 64, 1, 0x3A2418);
  FillRect(c, 8, top - 3, 113, 5, 0x6A4A2A);
  FillRect(c, 8, top - 3, 113, 1, 0x9C7448);
  FillCircle(c, 7, top - 0.5f, 4, gold.base);
  FillCircle(c, 121, top - 0.5f, 4, gold.base);
  c.Set(6, top - 2, gold.light);
  c.Set(120, top - 2, gold.light);
  // Crest: a sword crossing a crescent.
  const float cx = 64, cy = 44;
  FillCircle(c, cx, cy, 17, gold.mid);
  FillCircle(c, cx - 1, cy - 1, 15, Shade(cloth.dark, -0.2f));
  FillCircle(c, cx + 2, cy, 11, 0xE8E4F8);
  FillCircle(c, cx + 7, cy - 3, 10, Shade(cloth.dark, -0.2f));
  FillCapsule(c, cx - 9, cy + 11, cx + 9, cy - 11, 1.4f, 0xD8DCE8);
  FillCapsule(c, cx - 9, cy + 11, cx - 4, cy + 6, 1.6f, 0x8A5A30);
  FillCapsule(c, cx - 9, cy + 3, cx - 1, cy + 11, 1.2f, gold.base);
  // The name, letter under letter.
  Canvas text(129, 320);
  const std::string name = "MORVANE";
  const float ux = 5.2f, uy = 3.1f, rad = 2.0f, step = 24;
  for (size_t i = 0; i < name.size(); ++i) {
    Canvas letter(129, 320);
    const float y = 70 + step * i;
    DrawGlyph(letter, name[i], 64 - (4 * ux + 2 * rad) / 2, y, ux, uy, rad, kInk);
    FinishLettering(letter, kInk, {0xFFFCEC, 0xFBEBC0, 0xEFC878}, static_cast<int>(y),
                    static_cast<int>(y + 6 * uy + 2 * rad), 0xFFFFFF, 0x2A1438,
                    Shade(cloth.dark, -0.3f));
    Paste(text, letter, 0, 0);
  }
  Paste(c, text, 0, 0);
  Outline(c, 0x200A18);
  return c;
}

void WriteTitlePictures(const AssetContext& context) {
  WritePicture(context, "bmap\\quilmor.bmp", DrawSplashLogo());
  WritePicture(context, "bmap\\tatiaco.bmp", DrawTitleBanner());
}
