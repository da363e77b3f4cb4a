// Shots and effects: the player's slash and pellet, the enemies' orbs, blades
// and bolts, hit bursts and explosions (the other weapons' shots are in
// world_weapons.cpp).
// Pictures the game turns along a direction of travel point right; the
// enemies' pointed shots and bolts point up (the game adds a quarter turn).
#include <algorithm>
#include <cmath>

#include "world_common.h"

constexpr float kTau = 6.2831853f;

// A glowing orb: dark rim, body, a lit crescent up-left and a white glint.
static void DrawOrb(Canvas& c, float cx, float cy, float r, const Tones& ramp, Rgb outline) {
  Canvas o(c.width, c.height);
  FillCircle(o, cx, cy, r, ramp.mid);
  FillCircle(o, cx - r * 0.12f, cy - r * 0.12f, r * 0.78f, ramp.base);
  FillCircle(o, cx - r * 0.3f, cy - r * 0.3f, r * 0.42f, ramp.light);
  FillCircle(o, cx - r * 0.38f, cy - r * 0.38f, std::max(0.7f, r * 0.16f), 0xFFFFFF);
  Outline(o, outline);
  Paste(c, o, 0, 0);
}

// A pointed bolt pointing up, centred at (cx, cy): a bright head and a
// flickering tail of length `tail`.
static void DrawBoltUp(Canvas& c, float cx, float cy, float halfW, float len, float tail,
                       const Tones& ramp, Rgb outline) {
  Canvas b(c.width, c.height);
  const float top = cy - len / 2, bottom = cy + len / 2;
  const float head[] = {cx, top, cx + halfW, top + halfW * 2.2f, cx + halfW * 0.55f, bottom,
                        cx - halfW * 0.55f, bottom, cx - halfW, top + halfW * 2.2f};
  FillPolygon(b, head, 5, ramp.base);
  const float core[] = {cx, top + 2, cx + halfW * 0.4f, top + halfW * 2.2f, cx, bottom - 1,
                        cx - halfW * 0.4f, top + halfW * 2.2f};
  FillPolygon(b, core, 4, ramp.light);
  FillCapsule(b, cx, bottom, cx, bottom + tail, std::max(0.6f, halfW * 0.35f), ramp.mid);
  b.Set(static_cast<int>(cx), static_cast<int>(top + 2), 0xFFFFFF);
  Outline(b, outline);
  Paste(c, b, 0, 0);
}

// ---- jda: slash, pellet, enemy blades (2-4) and bolts (5-7) ----
static void DrawJdaCell(Canvas& c, int cell) {
  if (cell == 0) {
    // The sword's slash flying right: a crescent bowed forward.
    Canvas s(32, 32);
    FillEllipse(s, 16, 16, 10, 14, 0xC8ECFF);
    FillEllipse(s, 11, 16, 9, 13, kKey);
    FillEllipse(s, 18, 16, 6, 10, 0xFFFFFF);
    FillEllipse(s, 14, 16, 6, 11, kKey);
    for (Rgb& p : s.pixels)
      if (p == 0xFFFFFF) p = 0xF4FCFF;
    Outline(s, 0x3C5CC8);
    Paste(c, s, 0, 0);
  } else if (cell == 1) {
    DrawOrb(c, 16, 16, 5, MakeTones(0xFFB040), 0x6A2A10);
  } else if (cell <= 4) {
    // A four-bladed throwing star; the game spins it. Steel, red, and a
    // venom green that stands out of the hidden area's violet sky.
    static const Rgb kSteel[3] = {0xB0B8C8, 0xD06050, 0xA8E860};
    const Tones m = MakeTones(kSteel[cell - 2]);
    Canvas s(32, 32);
    const float r = 9.0f + (cell - 2);
    for (int k = 0; k < 4; ++k) {
      float a = kTau * k / 4;
      float tip[] = {16 + r * std::cos(a), 16 + r * std::sin(a),
                     16 + 4 * std::cos(a + 1.2f), 16 + 4 * std::sin(a + 1.2f), 16, 16};
      FillPolygon(s, tip, 3, k % 2 ? m.base : m.light);
      float back[] = {16 + r * std::cos(a), 16 + r * std::sin(a), 16, 16,
                      16 + 4 * std::cos(a - 1.2f), 16 + 4 * std::sin(a - 1.2f)};
      FillPolygon(s, back, 3, k % 2 ? m.mid : m.base);
    }
    FillCircle(s, 16, 16, 2.5f, m.dark);
    s.Set(16, 16, 0x201020);
    Outline(s, 0x201428);
    Paste(c, s, 0, 0);
  } else {
    static const Rgb kBolt[3] = {0xFF6868, 0x68E8FF, 0xD878FF};
    const int k = cell - 5;
    DrawBoltUp(c, 16, 14, 3.0f + k * 0.5f, 14 + k * 2, 6, MakeTones(kBolt[k]), Shade(kBolt[k], -0.7f));
  }
}

// ---- attack: the hit burst, six steps from a bright star to a faint ring ----
static void DrawHitBurst(Canvas& c, int step) {
  const float t = step / 5.0f;
  const Tones hot = MakeTones(0xFFE070);
  const float ring = 4 + t * 9;
  // Rays: eight spikes that lengthen and thin out.
  for (int k = 0; k < 8; ++k) {
    float a = kTau * k / 8 + (k % 2) * 0.2f;
    float inner = ring * 0.5f, outer = ring + (k % 2 ? 3 : 6) * (1 - t * 0.5f);
    FillCapsule(c, 16 + inner * std::cos(a), 16 + inner * std::sin(a), 16 + outer * std::cos(a),
                16 + outer * std::sin(a), std::max(0.5f, 1.6f - t), k % 2 ? hot.base : hot.light);
  }
  if (step < 3) FillCircle(c, 16, 16, 5 - step * 1.5f, 0xFFFFF0);
  // A ring that breaks up as it fades.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
      if (std::fabs(d - ring) < 1.0f && Bayer4(x, y) > t * 0.8f) c.Set(x, y, hot.mid);
    }
}

// ---- Explosions: puffs of fire turning to smoke, with sparks ----
// t runs 0..1 over the strip; `scale` sizes it to the cell; `seed` varies
// the layout.
static void DrawBlast(Canvas& c, float t, float scale, int seed, bool bomb) {
  const float cx = c.width / 2.0f, cy = c.height / 2.0f + scale * 0.15f;
  // Fire ramp by age: white, yellow, orange, red, then smoke.
  const Rgb fire[6] = {0xFFFFF0, 0xFFF07A, 0xFFB040, 0xF06428, 0xA83A30, 0x5A4458};
  const int puffs = 9;
  Canvas layer(c.width, c.height);
  for (int i = 0; i < puffs; ++i) {
    float a = kTau * i / puffs + Hash01(i, 1, seed) * 0.6f;
    float dist = (i == 0 ? 0 : 0.55f + 0.35f * Hash01(i, 2, seed)) * scale;
    float start = (i == 0 ? 0 : 0.06f + 0.12f * Hash01(i, 3, seed));
    float life = t - start;
    if (life < 0) continue;
    float grow = std::min(1.0f, life / 0.25f);
    float shrink = std::max(0.0f, (life - 0.45f) / 0.5f);
    float r = scale * (i == 0 ? 0.55f : 0.38f) * (0.4f + 0.6f * grow) * (1 - 0.7f * shrink);
    float px = cx + std::cos(a) * dist * (0.5f + 0.8f * grow);
    float py = cy + std::sin(a) * dist * (0.5f + 0.8f * grow) - life * scale * 0.6f;  // smoke rises
    if (r < 1) continue;
    int age = std::clamp(static_cast<int>(life * 9), 0, 5);
    Rgb body = fire[age];
    // Dark under-side, body, lit top-left: three tones per puff.
    FillCircle(layer, px, py, r, Shade(body, -0.35f));
    FillCircle(layer, px - r * 0.15f, py - r * 0.18f, r * 0.8f, body);
    FillCircle(layer, px - r * 0.35f, py - r * 0.38f, r * 0.38f, Shade(body, 0.4f));
  }
  // The first flash.
  if (t < 0.12f) {
    const float r = scale * (0.3f + t * 3);
    FillCircle(layer, cx, cy, r, 0xFFFFFF);
    for (int k = 0; k < 4; ++k) {
      float a = kTau * k / 4 + kTau / 8;
      FillCapsule(layer, cx, cy, cx + std::cos(a) * r * 1.8f, cy + std::sin(a) * r * 1.8f, 1.2f, 0xFFF8C0);
    }
  }
  // Sparks flying out.
  if (t > 0.04f && t < 0.6f)
    for (int k = 0; k < 12; ++k) {
      float a = kTau * (k + Hash01(k, 5, seed)) / 12;
      float d = scale * (0.3f + t * (bomb ? 2.0f : 1.6f)) * (0.8f + 0.4f * Hash01(k, 6, seed));
      float x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * scale * 0.8f;
      FillCapsule(layer, x, y, x - std::cos(a) * 3, y - std::sin(a) * 3, 0.8f,
                  t < 0.3f ? 0xFFF0A0 : 0xF08040);
    }
  Outline(layer, t < 0.5f ? 0x5A1A10 : 0x2A1E30);
  // Late smoke thins out in an ordered pattern rather than fading.
  const float dissolve = std::max(0.0f, (t - 0.7f) / 0.3f) * 0.85f;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (Bayer4(x, y) < dissolve) layer.Set(x, y, kKey);
  Paste(c, layer, 0, 0);
}

// ---- tama (16 x 16) and tamab (32 x 32): enemy shots, 4 cells per kind ----
static const Rgb kOrbColours[4] = {0xFF5060, 0x60C0FF, 0x80F070, 0xFFC040};

static void DrawTamaCell(Canvas& c, int cell) {
  const int kind = cell / 4, anim = cell % 4;
  const float pulse = std::sin(kTau * anim / 4);
  if (kind < 4) {
    DrawOrb(c, 8, 8, 4.6f + 0.6f * pulse, MakeTones(kOrbColours[kind]), Shade(kOrbColours[kind], -0.75f));
  } else {
    const Rgb colour = kOrbColours[kind - 4];
    DrawBoltUp(c, 8, 7, 2.6f, 9, 3 + anim % 2 + (anim == 2), MakeTones(colour), Shade(colour, -0.75f));
  }
}

static void DrawTamabCell(Canvas& c, int cell) {
  const int kind = cell / 4, anim = cell % 4;
  const Rgb colour = kOrbColours[kind];
  const Tones ramp = MakeTones(colour);
  // A halo ring that turns, around a large pulsing orb.
  for (int k = 0; k < 6; ++k) {
    float a = kTau * (k / 6.0f + anim / 24.0f);
    FillCircle(c, 16 + 12.5f * std::cos(a), 16 + 12.5f * std::sin(a), 1.6f, ramp.light);
  }
  DrawOrb(c, 16, 16, 8.5f + 0.8f * std::sin(kTau * anim / 4), ramp, Shade(colour, -0.75f));
}

// The enemies' blades, bolts and orbs are threats: rim-lit like the enemies,
// in two hues.
constexpr int kFirstEnemyJdaCell = 2;
// The steel star has no hue of its own to turn into a complement: its second
// tone is a blue glint of steel, far in hue from the red halls and the sand.
constexpr int kSteelStarCell = 2;
constexpr Rgb kSteelGlint = MakeRgb(70, 140, 255);

void WriteEffectPictures(const AssetContext& context) {
  WriteStrip(context, "bmap\\jda.bmp", 8, 4, 2, 32, 32, [](Canvas& cell, int i) {
    DrawJdaCell(cell, i);
    if (i == kSteelStarCell) cell = RimLitTwoTones(cell, kRimLuminance, kSteelGlint);
    else if (i >= kFirstEnemyJdaCell) cell = RimLitTwoHues(cell);
  });
  WriteStrip(context, "bmap\\attack.bmp", 6, 4, 2, 32, 32, DrawHitBurst);
  WriteStrip(context, "bmap\\boom.bmp", 25, 5, 5, 128, 128,
             [](Canvas& cell, int i) { DrawBlast(cell, i / 25.0f, 30, 7, false); });
  WriteStrip(context, "bmap\\bakuall.bmp", 24, 12, 2, 64, 64,
             [](Canvas& cell, int i) { DrawBlast(cell, i / 24.0f, 15, 3, true); });
  WriteStrip(context, "bmap\\tama.bmp", 32, 8, 4, 16, 16, [](Canvas& cell, int i) {
    DrawTamaCell(cell, i);
    cell = RimLitTwoHues(cell);
  });
  WriteStrip(context, "bmap\\tamab.bmp", 16, 4, 4, 32, 32, [](Canvas& cell, int i) {
    DrawTamabCell(cell, i);
    cell = RimLitTwoHues(cell);
  });
}
