// Items and the status strip: hearts, the life-up, coins, wing icons, life
// bars and the lives face (the weapon icons are in world_weapons.cpp).
#include <algorithm>
#include <cmath>

#include "world_common.h"

constexpr float kTau = 6.2831853f;

// ---- Shared shapes ----
// A heart centred at (cx, cy), `size` pixels across, lobes up.
static void FillHeart(Canvas& c, float cx, float cy, float size, Rgb colour) {
  const float s = size / 2.3f;
  for (int y = static_cast<int>(cy - size); y <= cy + size; ++y)
    for (int x = static_cast<int>(cx - size); x <= cx + size; ++x) {
      float u = (x + 0.5f - cx) / s, v = -(y + 0.5f - cy) / s + 0.15f;
      float a = u * u + v * v - 1;
      if (a * a * a - u * u * v * v * v <= 0) c.Set(x, y, colour);
    }
}

// A lit heart: dark body, the main tone shifted up-left, a highlight lobe
// and a glint; `glint` 0..1 slides a shine band across it.
static void DrawLitHeart(Canvas& c, float cx, float cy, float size, const Tones& ramp, Rgb outline,
                         float glint) {
  Canvas h(c.width, c.height);
  FillHeart(h, cx, cy, size, ramp.dark);
  Canvas mid(c.width, c.height);
  FillHeart(mid, cx - size * 0.05f, cy - size * 0.07f, size * 0.86f, ramp.base);
  for (size_t i = 0; i < h.pixels.size(); ++i)
    if (h.pixels[i] != kKey && mid.pixels[i] != kKey) h.pixels[i] = mid.pixels[i];
  FillCircle(h, cx - size * 0.22f, cy - size * 0.2f, size * 0.16f, ramp.light);
  h.Set(static_cast<int>(cx - size * 0.26f), static_cast<int>(cy - size * 0.26f), 0xFFFFFF);
  // The shine band: a diagonal stripe sweeping left to right.
  if (glint >= 0) {
    float pos = cx - size * 0.7f + glint * size * 1.4f;
    for (int y = 0; y < h.height; ++y)
      for (int x = 0; x < h.width; ++x) {
        float d = (x - pos) + (y - cy) * 0.6f;
        if (h.Get(x, y) != kKey && d >= 0 && d < std::max(1.5f, size * 0.12f))
          h.Set(x, y, Shade(h.Get(x, y), 0.55f));
      }
  }
  Outline(h, outline);
  Paste(c, h, 0, 0);
}

// ---- Hearts and the life-up ----
// Hearts bob gently; a shine sweeps across them once per cycle.
static void DrawHeartCell(Canvas& c, int frame, int strip) {
  const float beat = std::sin(kTau * frame / 20.0f);
  const float glint = frame < 10 ? frame / 9.0f : -1.0f;
  if (strip == 0) {
    DrawLitHeart(c, 16, 16.5f + 0.6f * beat, 13.0f, MakeTones(0xE8384C), 0x3A0C28, glint);
  } else if (strip == 1) {
    DrawLitHeart(c, 16, 16.0f + 0.8f * beat, 20.0f, MakeTones(0xE02E48), 0x3A0C28, glint);
  } else {
    // The life-up in its bright light: the same heart glowing rose-gold with
    // a four-pointed sparkle turning round it.
    DrawLitHeart(c, 16, 16.0f + 0.8f * beat, 20.0f, MakeTones(0xFF7C8C), 0x5A1838, glint);
    const float a = kTau * frame / 20.0f;
    int sx = static_cast<int>(16 + 11 * std::cos(a)), sy = static_cast<int>(15 + 10 * std::sin(a));
    for (int d = -2; d <= 2; ++d) {
      c.Set(sx + d, sy, 0xFFFBE0);
      c.Set(sx, sy + d, 0xFFFBE0);
    }
    c.Set(sx, sy, 0xFFFFFF);
  }
}

// ---- Coins ----
// A coin turning about its upright axis: 20 cells, one full turn, with the
// face seen head-on in cell 3 (the status strip shows that cell).
static void DrawCoinCell(Canvas& c, int frame, int grade) {
  static const Rgb kMetal[3] = {0xD0803C, 0xC8D4E0, 0xF4C040};
  static const Rgb kOutline[3] = {0x3A1A10, 0x222A44, 0x4A2A08};
  const Tones m = MakeTones(kMetal[grade]);
  const float turn = kTau * (frame - 3) / 20.0f;
  const float cs = std::cos(turn);
  const float r = 9.0f, cx = 16, cy = 17.5f;
  const float rx = std::max(1.2f, r * std::fabs(cs));
  const float edge = 2.0f * std::sqrt(std::max(0.0f, 1 - cs * cs));  // rim seen from the side
  const float side = std::sin(turn) >= 0 ? 1.0f : -1.0f;
  Canvas coin(c.width, c.height);
  // The rim, then the face in front of it.
  FillEllipse(coin, cx + side * edge * 0.5f, cy, rx + edge * 0.5f, r, m.dark);
  FillEllipse(coin, cx - side * edge * 0.5f, cy, rx, r, m.base);
  if (rx > 3) {
    // Raised border and a stamped mark: a bar, a star, a crowned gem.
    FillEllipse(coin, cx - side * edge * 0.5f, cy, rx - 2, r - 2, m.mid);
    FillEllipse(coin, cx - side * edge * 0.5f - 0.5f, cy - 0.5f, rx - 2.5f, r - 2.5f, m.base);
    const float fx = cx - side * edge * 0.5f;
    const float k = rx / r;
    if (grade == 0) {
      FillRect(coin, static_cast<int>(fx - 0.5f), static_cast<int>(cy - 4), 2, 8, m.dark);
    } else {
      const int points = grade == 1 ? 4 : 5;
      std::vector<float> star;
      for (int i = 0; i < 2 * points; ++i) {
        float a = -kTau / 4 + kTau * i / (2 * points);
        float rr = (i & 1) ? 2.0f : 5.0f;
        star.push_back(fx + rr * std::cos(a) * k);
        star.push_back(cy + rr * std::sin(a));
      }
      FillPolygon(coin, star.data(), 2 * points, m.dark);
    }
    // Shine on the upper left of the face.
    FillEllipse(coin, fx - rx * 0.45f, cy - r * 0.5f, std::max(0.8f, rx * 0.18f), 1.6f, m.light);
  }
  Outline(coin, kOutline[grade]);
  Paste(c, coin, 0, 0);
}

// ---- Wing icons by level: a pair of spread wings ----
static void DrawWingIcon(Canvas& c, int level) {
  static const Rgb kFeather[3] = {0xC8B8A0, 0xF0F4FF, 0xF8D870};
  const Tones f = MakeTones(kFeather[level]);
  Canvas w(c.width, c.height);
  const int feathers = 4 + level;
  for (int side = -1; side <= 1; side += 2) {
    // Feathers fan from the shoulder: long primaries swept up, short ones below.
    for (int i = 0; i < feathers; ++i) {
      float t = i / float(feathers - 1);
      float len = 22 - 11 * t + level * 2;
      float a = 1.05f - t * 1.2f;
      float x0 = 32 + side * 3, y0 = 22 + t * 2;
      float x1 = x0 + side * len * std::cos(a), y1 = y0 - len * std::sin(a) * 0.8f;
      FillCapsule(w, x0, y0, x1, y1, 2.8f - t * 0.8f, i % 2 ? f.base : f.mid);
      FillCapsule(w, x0, y0 - 1, x1, y1 - 1, 0.7f, f.light);
    }
  }
  FillCircle(w, 32, 22, 3.5f, level == 2 ? 0xF86CD8 : level == 1 ? 0x5CC8F0 : 0xA08060);
  w.Set(31, 21, 0xFFFFFF);
  Outline(w, 0x2A1E3A);
  Paste(c, w, 0, 0);
}

// ---- Life bars: cell 0 the filled bar, cell 1 the empty gauge behind it ----
// Each life point is `step` pixels; a notch marks every point.
static void DrawLifeBar(Canvas& c, bool filled, int step, int top, int height) {
  const Tones red = MakeTones(0xE83A4A);
  const Tones empty = MakeTones(0x3A2A48);
  for (int x = 0; x < c.width; ++x) {
    const bool notch = (x % step) == step - 1;
    for (int y = top; y < top + height; ++y) {
      const int row = y - top;
      Rgb p;
      if (row == 0 || row == height - 1) p = 0x1A0E24;  // frame
      else if (filled) {
        p = row == 1 ? red.light : row <= height / 2 ? red.base : red.mid;
        if (row == height - 2) p = red.dark;
        if (notch) p = red.dark;
      } else {
        p = row == 1 ? empty.dark : empty.base;
        if (notch) p = empty.dark;
      }
      c.Set(x, y, p);
    }
  }
}

// ---- The lives face: the heroine's head, looking out, in her colours ----
static void DrawFace(Canvas& c) {
  const Tones hair = MakeTones(0xECA83C);
  const Tones skin = MakeTones(0xF4C298);
  const Tones cape = MakeTones(0xC82C3A);
  Canvas f(c.width, c.height);
  FillEllipse(f, 16, 30, 11, 5, cape.base);           // cape collar
  FillRect(f, 12, 26, 8, 4, 0x3496AA);                // tunic at the neck
  FillCapsule(f, 25, 9, 29, 20, 2.5f, hair.mid);      // ponytail behind
  FillCircle(f, 16, 14, 11, hair.base);               // hair mass
  FillEllipse(f, 16, 17, 8.5f, 9, skin.base);         // face
  FillRect(f, 8, 6, 16, 5, hair.base);                // fringe
  for (int x = 9; x < 24; x += 4) FillCircle(f, x + 1, 11, 2.2f, hair.base);
  FillCircle(f, 11, 7, 2.5f, hair.light);             // shine on the hair
  FillRect(f, 10, 16, 3, 4, 0x28184A);                // eyes
  FillRect(f, 19, 16, 3, 4, 0x28184A);
  f.Set(10, 16, 0xFFFFFF);
  f.Set(19, 16, 0xFFFFFF);
  FillRect(f, 15, 22, 3, 1, 0xB84850);                // mouth
  f.Set(9, 21, Shade(skin.base, -0.18f));             // cheeks
  f.Set(23, 21, Shade(skin.base, -0.18f));
  FillRect(f, 21, 12, 3, 9, skin.mid);                // shaded side of the face
  Outline(f, 0x26102E);
  Paste(c, f, 0, 0);
}

void WriteItemPictures(const AssetContext& context) {
  const char* hearts[3] = {"bmap\\lifeia.bmp", "bmap\\lifeib.bmp", "bmap\\lifeic.bmp"};
  for (int s = 0; s < 3; ++s)
    WriteStrip(context, hearts[s], 20, 5, 4, 32, 32,
               [s](Canvas& cell, int i) { DrawHeartCell(cell, i, s); });
  const char* coins[3] = {"bmap\\coin1.bmp", "bmap\\coin2.bmp", "bmap\\coin3.bmp"};
  for (int g = 0; g < 3; ++g)
    WriteStrip(context, coins[g], 20, 5, 4, 32, 32,
               [g](Canvas& cell, int i) { DrawCoinCell(cell, i, g); });
  WriteStrip(context, "bmap\\khaneall.bmp", 3, 1, 3, 64, 32,
             [](Canvas& cell, int i) { DrawWingIcon(cell, i); });
  WriteStrip(context, "bmap\\lifeb.bmp", 2, 1, 2, 384, 32,
             [](Canvas& cell, int i) { DrawLifeBar(cell, i == 0, 8, 8, 16); });
  WriteStrip(context, "bmap\\lifem.bmp", 2, 1, 2, 192, 16,
             [](Canvas& cell, int i) { DrawLifeBar(cell, i == 0, 4, 3, 10); });
  WriteStrip(context, "bmap\\face.bmp", 1, 1, 1, 32, 32, [](Canvas& cell, int) { DrawFace(cell); });
}
