// Far background layers: opaque 640 x 480 scenery. A layer shows its two
// images side by side in turn (image 0, image 1, image 0, ...), or one image
// beside itself, so each scene is drawn on a strip one period wide (640 or
// 1280 pixels) whose every feature wraps around, then cut into images.
// Also the black panel filler and the water overlay.
#include <algorithm>
#include <cmath>

#include "world_common.h"

constexpr float kTau = 6.2831853f;
// The caves' crystals are part of the far wall: their glow is mixed this far
// toward the rock behind them, so that they never read as something to reach.
constexpr float kCrystalDimming = 0.45f;
// The water of flooded halls is drawn half transparent over the play field;
// below its surface every second line (following the ripples) is left clear,
// so that enemies and pickups under it keep their colours and outlines.
constexpr int kWaterClearLinePeriod = 2;
constexpr int kWaterSolidDepth = 5;  // the surface band stays whole

// ---- Scene pieces (all wrap around the strip's width) ----
// A sky from `colours[0]` at the top to the last colour at row `bottom`
// (and below), in solid bands with three steps between key colours; the
// last quarter of each band dithers into the next in an ordered pattern.
static void Sky(Canvas& c, const std::vector<Rgb>& colours, int bottom) {
  constexpr int kSteps = 3;
  const int keys = static_cast<int>(colours.size());
  const int levels = (keys - 1) * kSteps + 1;
  auto level = [&](int i) {
    i = std::clamp(i, 0, levels - 1);
    const int k = std::min(i / kSteps, keys - 2 < 0 ? 0 : keys - 2);
    if (keys == 1) return colours[0];
    return Mix(colours[k], colours[k + 1], (i - k * kSteps) / float(kSteps));
  };
  for (int y = 0; y < c.height; ++y) {
    const float f = std::min(1.0f, y / float(bottom)) * (levels - 1);
    const int band = static_cast<int>(f);
    const float frac = f - band;
    const Rgb here = level(band), next = level(band + 1);
    for (int x = 0; x < c.width; ++x)
      c.pixels[size_t(y) * c.width + x] = frac > 0.7f && (frac - 0.7f) / 0.3f > Bayer4(x, y) ? next : here;
  }
}

// Draws `draw(x)` at x and at x shifted by one period either way.
template <typename F>
static void Wrapped(const Canvas& c, float x, F draw) {
  draw(x);
  draw(x - c.width);
  draw(x + c.width);
}

// A ridge line: the ground below y(x) = base + sum of waves whose cycle
// counts are whole numbers over the strip, so it wraps. Slopes facing the
// upper left are lit, the others shaded; the crest row takes `rim`.
struct Wave {
  int cycles;
  float amplitude;
  float phase;
};
static std::vector<int> RidgeHeights(const Canvas& c, float base, const std::vector<Wave>& waves) {
  std::vector<int> h(c.width);
  for (int x = 0; x < c.width; ++x) {
    float y = base;
    for (const Wave& w : waves) y += w.amplitude * std::sin(kTau * w.cycles * x / c.width + w.phase);
    h[x] = static_cast<int>(y);
  }
  return h;
}
static void Ridge(Canvas& c, const std::vector<int>& h, Rgb body, Rgb lit, Rgb shade, Rgb rim) {
  for (int x = 0; x < c.width; ++x) {
    // Slope over a few pixels, so small wobbles do not stripe the faces.
    const int slope = h[(x + 4) % c.width] - h[(x + c.width - 4) % c.width];
    const Rgb side = slope < -2 ? lit : slope > 2 ? shade : body;
    for (int y = std::max(0, h[x]); y < c.height; ++y) {
      const int depth = y - h[x];
      Rgb p = depth == 0 ? (slope > 2 ? body : rim) : depth < 10 ? side : body;
      if (depth >= 10 && depth < 14 && Bayer4(x, y) > (depth - 10) / 4.0f) p = side;
      c.Set(x, y, p);
    }
  }
}

// Soft-edged cumulus made of overlapping discs, lit from above.
static void Cloud(Canvas& c, float x, float y, float size, Rgb body, Rgb lit, Rgb shade) {
  Wrapped(c, x, [&](float cx) {
    for (int k = 0; k < 5; ++k) {
      float ox = (k - 2) * size * 0.55f, r = size * (k == 2 ? 0.7f : k % 2 ? 0.55f : 0.4f);
      FillCircle(c, cx + ox, y + r * 0.2f, r, shade);
    }
    // Lit caps first, then the body shifted down, so a bright rim stays on top.
    for (int k = 0; k < 5; ++k) {
      float ox = (k - 2) * size * 0.55f, r = size * (k == 2 ? 0.7f : k % 2 ? 0.55f : 0.4f);
      FillCircle(c, cx + ox, y - 1, r * 0.9f, lit);
    }
    for (int k = 0; k < 5; ++k) {
      float ox = (k - 2) * size * 0.55f, r = size * (k == 2 ? 0.7f : k % 2 ? 0.55f : 0.4f);
      FillCircle(c, cx + ox + r * 0.12f, y + r * 0.12f, r * 0.8f, body);
    }
    FillRect(c, static_cast<int>(cx - size * 1.4f), static_cast<int>(y + size * 0.35f),
             static_cast<int>(size * 2.8f), static_cast<int>(size * 0.25f) + 1, shade);
  });
}

// A sun or moon: concentric rings of glow around a disc.
static void Disc(Canvas& c, float x, float y, float r, Rgb core, Rgb glow) {
  Wrapped(c, x, [&](float cx) {
    for (int ring = 3; ring >= 1; --ring)
      for (int yy = static_cast<int>(y - r - ring * 8); yy <= y + r + ring * 8; ++yy)
        for (int xx = static_cast<int>(cx - r - ring * 8); xx <= cx + r + ring * 8; ++xx) {
          float d = std::hypot(xx + 0.5f - cx, yy + 0.5f - y);
          if (d <= r + ring * 8 && Bayer4(xx, yy) < 0.5f / ring)
            c.Set(xx, yy, Mix(c.Get(xx, yy), glow, 0.5f / ring));
        }
    FillCircle(c, cx, y, r, core);
    FillCircle(c, cx - r * 0.25f, y - r * 0.25f, r * 0.55f, Shade(core, 0.4f));
  });
}

static void Stars(Canvas& c, int count, int maxY, int seed) {
  for (int i = 0; i < count; ++i) {
    int x = static_cast<int>(Hash01(i, 0, seed) * c.width);
    int y = static_cast<int>(Hash01(i, 1, seed) * maxY);
    Rgb s = Hash01(i, 2, seed) > 0.7f ? 0xFFF4D0 : 0xB8C8F0;
    c.Set(x, y, s);
    if (Hash01(i, 3, seed) > 0.85f) {  // a few brighter ones get a cross
      c.Set(x - 1, y, Shade(s, -0.4f));
      c.Set(x + 1, y, Shade(s, -0.4f));
      c.Set(x, y - 1, Shade(s, -0.4f));
      c.Set(x, y + 1, Shade(s, -0.4f));
    }
  }
}

// A row of trees standing on the ground line `h`, `spacing` apart.
static void Trees(Canvas& c, const std::vector<int>& h, int spacing, float height, bool pines,
                  const Tones& leaves, Rgb trunk, int seed) {
  const int count = c.width / spacing;
  for (int i = 0; i < count; ++i) {
    float x = (i + 0.3f + 0.4f * Hash01(i, 7, seed)) * spacing;
    float tall = height * (0.75f + 0.5f * Hash01(i, 8, seed));
    int ground = h[static_cast<int>(x) % c.width] + 4;
    Wrapped(c, x, [&](float cx) {
      FillRect(c, static_cast<int>(cx - tall * 0.05f), static_cast<int>(ground - tall * 0.4f),
               std::max(2, static_cast<int>(tall * 0.1f)), static_cast<int>(tall * 0.4f), trunk);
      if (pines) {
        for (int tier = 0; tier < 3; ++tier) {
          float top = ground - tall + tier * tall * 0.22f, w = tall * (0.22f + tier * 0.1f);
          float bottom = top + tall * 0.42f;
          const float tri[] = {cx, top, cx + w, bottom, cx - w, bottom};
          FillPolygon(c, tri, 3, leaves.mid);
          const float litTri[] = {cx, top, cx - w * 0.1f, bottom - 2, cx - w, bottom};
          FillPolygon(c, litTri, 3, leaves.base);
        }
      } else {
        // A canopy of clumps, each lit on its upper left.
        const float r = tall * 0.3f, cy = ground - tall + r * 1.1f;
        const float clumps[5][3] = {{0, 0, 1}, {-0.7f, 0.45f, 0.7f}, {0.7f, 0.5f, 0.68f},
                                    {-0.35f, -0.5f, 0.62f}, {0.4f, -0.45f, 0.58f}};
        for (const auto& k : clumps) FillCircle(c, cx + k[0] * r + 1, cy + k[1] * r + 1, k[2] * r, leaves.dark);
        for (const auto& k : clumps) FillCircle(c, cx + k[0] * r, cy + k[1] * r, k[2] * r * 0.92f, leaves.mid);
        for (const auto& k : clumps)
          FillCircle(c, cx + (k[0] - 0.22f * k[2]) * r, cy + (k[1] - 0.25f * k[2]) * r, k[2] * r * 0.55f, leaves.base);
        if (r < 20)  // small far trees get a glint; on big ones it would read as spots
          for (const auto& k : clumps)
            FillCircle(c, cx + (k[0] - 0.35f * k[2]) * r, cy + (k[1] - 0.4f * k[2]) * r, k[2] * r * 0.22f,
                       leaves.light);
      }
    });
  }
}

// Hanging rock teeth from the top (or rising from the bottom).
static void Spikes(Canvas& c, int count, float length, bool fromTop, Rgb body, Rgb lit, int seed) {
  for (int i = 0; i < count; ++i) {
    float x = (i + Hash01(i, 11, seed)) * c.width / count;
    float len = length * (0.4f + 0.8f * Hash01(i, 12, seed));
    float w = 6 + 12 * Hash01(i, 13, seed);
    float base = fromTop ? 0 : float(c.height), tip = fromTop ? len : c.height - len;
    Wrapped(c, x, [&](float cx) {
      const float tri[] = {cx - w, base, cx + w, base, cx, tip};
      FillPolygon(c, tri, 3, body);
      const float litSide[] = {cx - w, base, cx - w * 0.3f, base, cx, tip};
      FillPolygon(c, litSide, 3, lit);
    });
  }
}

// Ruined columns standing on `ground`, with capitals and bands, some
// joined to the next by the stub of an arch.
static void Ruins(Canvas& c, int ground, int count, float height, const Tones& stone, int seed,
                  bool arches = true) {
  for (int i = 0; i < count; ++i) {
    float x = (i + 0.5f) * c.width / count;
    float tall = height * (0.55f + 0.45f * Hash01(i, 21, seed));
    const bool arch = arches && Hash01(i, 22, seed) > 0.6f;
    Wrapped(c, x, [&](float cx) {
      int top = static_cast<int>(ground - tall), w = static_cast<int>(height * 0.09f) + 4;
      FillRect(c, static_cast<int>(cx) - w / 2, top, w, ground - top, stone.mid);
      FillRect(c, static_cast<int>(cx) - w / 2, top, 2, ground - top, stone.base);
      for (int y = top + 8; y < ground; y += 12) FillRect(c, static_cast<int>(cx) - w / 2, y, w, 1, stone.dark);
      FillRect(c, static_cast<int>(cx) - w / 2 - 3, top, w + 6, 4, stone.base);  // capital
      FillRect(c, static_cast<int>(cx) - w / 2 - 3, top, w + 6, 1, stone.light);
      if (arch) {
        float span = c.width / float(count) * 0.5f;
        for (int k = 0; k <= 80; ++k) {
          float a = kTau / 2 * k / 80;
          float ax = cx + span * (1 - std::cos(a)), ay = top - span * 0.5f * std::sin(a);
          FillCircle(c, ax, ay, 3.5f, stone.mid);
          c.Set(static_cast<int>(ax), static_cast<int>(ay - 3), stone.light);
        }
      }
    });
  }
}

// ---- Scenes ----
enum class Theme { Plains, Cave, Forest, Cliffs, Ruins, Arena, Dunes, Temple, Flooded };

struct Scene {
  const char* stems[2];  // one stem, or image 0 and image 1 of a pair
  Theme theme;
  std::vector<Rgb> sky;  // top to bottom
  Rgb accent;            // sun, moon, crystals, torches
  Rgb far, mid, near;    // the three depth layers, far to near
  int seed;
};

// Each scene family below draws over the sky, back to front, with the
// scene's three depth layers already hazed toward the horizon's air.
static int Periods(const Canvas& c) { return c.width / 640; }  // periods of 640 in the strip

static void DrawPlains(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int P = Periods(c);
  Disc(c, 470, 90, 22, s.accent, Shade(s.accent, 0.3f));
  for (int i = 0; i < 4 * P; ++i)
    Cloud(c, (i + 0.5f) * 160 + 30 * Hash01(i, 1, s.seed), 60 + 70 * Hash01(i, 2, s.seed),
          16 + 10 * Hash01(i, 3, s.seed), 0xEEF4FC, 0xFFFFFF, 0xC8D8F0);
  auto hf = RidgeHeights(c, 250, {{2 * P, 30, 0.3f}, {5 * P, 14, 1.1f}, {11 * P, 5, 2.0f}});
  Ridge(c, hf, far.base, far.light, far.mid, Shade(far.light, 0.3f));
  auto hm = RidgeHeights(c, 320, {{3 * P, 18, 2.0f}, {7 * P, 8, 0.4f}});
  Ridge(c, hm, mid.base, mid.light, mid.mid, mid.light);
  Trees(c, hm, 90, 50, false, mid, Shade(mid.dark, -0.2f), s.seed);
  auto hn = RidgeHeights(c, 390, {{2 * P, 12, 4.0f}, {9 * P, 5, 1.0f}});
  Ridge(c, hn, nearR.base, nearR.light, nearR.mid, nearR.light);
}

static void DrawForest(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int P = Periods(c);
  for (int i = 0; i < 3 * P; ++i)
    Cloud(c, (i + 0.3f) * 213, 50 + 40 * Hash01(i, 2, s.seed), 14, Shade(s.sky[0], 0.5f),
          Shade(s.sky[0], 0.7f), Shade(s.sky[0], 0.2f));
  auto hf = RidgeHeights(c, 230, {{3 * P, 16, 0.5f}, {8 * P, 6, 1.5f}});
  Ridge(c, hf, far.base, far.base, far.mid, far.light);
  Trees(c, hf, 34, 70, true, far, far.dark, s.seed + 1);
  auto hm = RidgeHeights(c, 300, {{2 * P, 14, 2.5f}, {6 * P, 6, 0.2f}});
  Ridge(c, hm, mid.base, mid.light, mid.mid, mid.light);
  Trees(c, hm, 48, 110, true, mid, mid.dark, s.seed + 2);
  auto hn = RidgeHeights(c, 400, {{3 * P, 10, 1.0f}, {10 * P, 4, 3.0f}});
  Ridge(c, hn, nearR.base, nearR.light, nearR.mid, nearR.light);
  Trees(c, hn, 110, 200, false, nearR, Shade(nearR.dark, -0.3f), s.seed + 3);
}

static void DrawCliffs(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int P = Periods(c);
  Disc(c, 180, 250, 34, s.accent, Shade(s.accent, 0.2f));
  for (int i = 0; i < 3 * P; ++i)
    Cloud(c, (i + 0.6f) * 213, 90 + 90 * Hash01(i, 2, s.seed), 20, Shade(s.sky[1], 0.3f),
          Shade(s.accent, 0.2f), Shade(s.sky[1], -0.1f));
  // Flat-topped cliffs: clipped ridge lines.
  auto hf = RidgeHeights(c, 250, {{3 * P, 60, 0.7f}, {7 * P, 20, 2.0f}});
  for (int& y : hf) y = std::max(y, 215);
  Ridge(c, hf, far.base, far.light, far.mid, far.light);
  auto hm = RidgeHeights(c, 320, {{2 * P, 70, 1.9f}, {5 * P, 25, 0.1f}});
  for (int& y : hm) y = std::max(y, 270);
  Ridge(c, hm, mid.base, mid.light, mid.mid, mid.light);
  auto hn = RidgeHeights(c, 410, {{4 * P, 20, 0.4f}, {9 * P, 8, 1.3f}});
  Ridge(c, hn, nearR.base, nearR.light, nearR.mid, nearR.light);
}

static void DrawCave(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int h = c.height, P = Periods(c);
  // Rock wall: deep bands with veins of lighter stone and glowing crystals.
  auto back = RidgeHeights(c, 60, {{3 * P, 30, 0.2f}, {8 * P, 12, 1.7f}});
  Ridge(c, back, far.base, far.light, far.mid, far.light);
  // Rock columns where ceiling and floor have grown together.
  for (int i = 0; i < 3 * P; ++i) {
    const float x = (i + 0.3f) * 640 / 3.0f + 40 * Hash01(i, 40, s.seed);
    Wrapped(c, x, [&](float cx) {
      for (int y = 0; y < h; ++y) {
        const float half = 18 + 10 * std::fabs(std::sin(y * 0.013f + i)) + 14 * std::fabs(y - 240.0f) / 240;
        for (int xx = static_cast<int>(cx - half); xx <= cx + half; ++xx)
          c.Set(xx, y, xx < cx - half + 4 ? mid.base : xx > cx + half - 5 ? far.dark : mid.mid);
      }
    });
  }
  Spikes(c, 14 * P, 120, true, mid.mid, mid.base, s.seed);
  Spikes(c, 10 * P, 100, false, mid.mid, mid.base, s.seed + 1);
  for (int i = 0; i < 9 * P; ++i) {
    float x = (i + Hash01(i, 30, s.seed)) * 640 * P / (9.0f * P);
    float y = 200 + 180 * Hash01(i, 31, s.seed);
    Wrapped(c, x, [&](float cx) {
      // The crystals grow from a crack in the far wall: dimmed toward the
      // rock, with nothing beneath them that could pass for a ledge.
      FillEllipse(c, cx, y + 1, 9, 3, far.dark);
      for (int k = -1; k <= 1; ++k) {
        float len = 14 + 9 * Hash01(i * 3 + k, 32, s.seed);
        const float shard[] = {cx + k * 4 - 3, y + 1, cx + k * 4 + 3, y + 1, cx + k * 9, y - len * (k == 0 ? 1.0f : 0.6f)};
        const Rgb glass = k == 0 ? s.accent : Shade(s.accent, -0.3f);
        FillPolygon(c, shard, 3, Mix(glass, far.base, kCrystalDimming));
      }
      c.Set(static_cast<int>(cx) - 1, static_cast<int>(y) - 6, Mix(Shade(s.accent, 0.4f), far.base, kCrystalDimming));
    });
  }
  Spikes(c, 7 * P, 70, true, nearR.mid, nearR.base, s.seed + 2);
  auto floor = RidgeHeights(c, 440, {{5 * P, 10, 0.3f}});
  Ridge(c, floor, nearR.base, nearR.light, nearR.mid, nearR.light);
}

// The arena's rose window centred on x = wx, and the light it throws.
static void RoseWindow(Canvas& c, const Scene& s, const Tones& mid, float wx) {
  const int h = c.height;
  const float wy = 170, R = 110;
  Wrapped(c, wx, [&](float cx) {
    FillCircle(c, cx, wy, R + 12, mid.dark);
    FillCircle(c, cx, wy, R + 8, mid.base);
    FillCircle(c, cx - 2, wy - 2, R, mid.light);
    // Glass glowing brighter toward the middle, in dithered rings.
    for (int y = static_cast<int>(wy - R); y <= wy + R; ++y)
      for (int x = static_cast<int>(cx - R); x <= cx + R; ++x) {
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - wy) / (R - 3);
        if (d > 1) continue;
        const float glow = 1 - d + 0.25f * (Bayer4(x, y) - 0.5f);
        c.Set(x, y, glow > 0.66f ? Shade(s.accent, 0.45f) : glow > 0.33f ? s.accent : Shade(s.accent, -0.35f));
      }
    for (int k = 0; k < 12; ++k) {  // mullions
      const float a = kTau * k / 12;
      FillCapsule(c, cx + std::cos(a) * 22, wy + std::sin(a) * 22, cx + std::cos(a) * R,
                  wy + std::sin(a) * R, 2.2f, mid.dark);
    }
    for (float ring : {22.0f, 62.0f}) {
      for (int k = 0; k < 180; ++k) {
        const float a = kTau * k / 180;
        FillCircle(c, cx + std::cos(a) * ring, wy + std::sin(a) * ring, 2.0f, mid.dark);
      }
    }
    FillCircle(c, cx, wy, 12, Shade(s.accent, 0.6f));
    // Light falling from the window onto the floor.
    for (int y = static_cast<int>(wy + R + 12); y < h; ++y)
      for (int x = static_cast<int>(cx - R); x <= cx + R; ++x) {
        const float spread = (y - wy) * 0.35f;
        if (std::fabs(x - cx) < R * 0.6f + spread * 0.3f && Bayer4(x, y) < 0.25f)
          c.Set(x, y, Mix(c.Get(x, y), s.accent, 0.5f));
      }
  });
}

// Banners hanging between the pillars, and the pillars in front, in the
// period starting at x = wx.
static void BannersAndPillars(Canvas& c, const Scene& s, const Tones& nearR, float wx) {
  const int h = c.height;
  for (float bx : {wx + 200.0f, wx + 440.0f}) {
    const float banner[] = {bx - 26, 0, bx + 26, 0, bx + 26, 220, bx, 196, bx - 26, 220};
    FillPolygon(c, banner, 5, Shade(s.accent, -0.45f));
    FillRect(c, static_cast<int>(bx) - 26, 0, 4, 218, Shade(s.accent, -0.25f));
    const float emblem[] = {bx, 70, bx + 12, 92, bx, 114, bx - 12, 92};
    FillPolygon(c, emblem, 4, Shade(s.accent, 0.2f));
  }
  for (float px : {wx + 130.0f, wx + 320.0f, wx + 510.0f}) {
    FillRect(c, static_cast<int>(px) - 22, 0, 44, h, nearR.mid);
    FillRect(c, static_cast<int>(px) - 22, 0, 6, h, nearR.base);
    FillRect(c, static_cast<int>(px) + 16, 0, 6, h, nearR.dark);
    for (int y : {300, 380}) FillRect(c, static_cast<int>(px) - 26, y, 52, 8, nearR.base);
  }
}

// A great hall. A one-screen room shows its far picture's right half then
// its left half, so the rose window sits on the picture's edge and appears
// in the middle of the screen.
static void DrawArena(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int h = c.height, P = Periods(c);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < c.width; ++x) {
      const int row = y / 48, bx = (x + (row % 2) * 32) % 64;
      c.pixels[size_t(y) * c.width + x] = (y % 48 == 47 || bx == 63) ? far.dark : y % 48 == 0 ? far.light : far.base;
    }
  for (int period = 0; period < P; ++period) {
    const float wx = period * 640.0f;
    RoseWindow(c, s, mid, wx);
    BannersAndPillars(c, s, nearR, wx);
  }
  auto floor = RidgeHeights(c, 436, {{P, 0, 0}});
  Ridge(c, floor, nearR.mid, nearR.base, nearR.mid, nearR.light);
}

static void DrawRuins(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int P = Periods(c);
  Stars(c, 140 * P, 260, s.seed);
  Disc(c, 420, 100, 20, s.accent, Shade(s.sky[0], 0.3f));
  auto hf = RidgeHeights(c, 300, {{2 * P, 24, 1.0f}, {6 * P, 10, 0.3f}});
  Ridge(c, hf, far.base, far.light, far.mid, far.light);
  Ruins(c, 340, 4 * P, 170, mid, s.seed);
  auto hm = RidgeHeights(c, 350, {{3 * P, 6, 1.0f}});
  Ridge(c, hm, mid.dark, mid.mid, mid.dark, mid.base);
  Ruins(c, 440, 2 * P, 220, nearR, s.seed + 5);
  auto hn = RidgeHeights(c, 430, {{4 * P, 5, 0.5f}});
  Ridge(c, hn, nearR.dark, nearR.mid, nearR.dark, nearR.base);
}

static void DrawDunes(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int P = Periods(c);
  Disc(c, 500 * P, 110, 26, s.accent, Shade(s.accent, 0.2f));
  if (s.sky[0] < 0x303030 || GreenOf(s.sky[0]) < 0x30) Stars(c, 120 * P, 220, s.seed);
  auto hf = RidgeHeights(c, 280, {{2 * P, 26, 0.2f}, {5 * P, 12, 1.9f}});
  Ridge(c, hf, far.base, far.light, far.mid, far.light);
  auto hm = RidgeHeights(c, 340, {{3 * P, 28, 1.2f}, {7 * P, 9, 0.4f}});
  Ridge(c, hm, mid.base, mid.light, mid.mid, mid.light);
  // A far pyramid on the middle dunes.
  {
    const float base = static_cast<float>(hm[200 % c.width]) + 8;
    const float pyr[] = {140, base, 200, base - 60, 260, base};
    FillPolygon(c, pyr, 3, far.mid);
    const float lit[] = {140, base, 200, base - 60, 196, base};
    FillPolygon(c, lit, 3, far.light);
  }
  auto hn = RidgeHeights(c, 410, {{2 * P, 22, 2.6f}, {6 * P, 10, 0.9f}});
  Ridge(c, hn, nearR.base, nearR.light, nearR.mid, nearR.light);
}

// Inside old halls: a back wall of big blocks with dark alcoves.
static void HallWall(Canvas& c, const Tones& far) {
  const int h = c.height, P = Periods(c);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < c.width; ++x) {
      const int row = y / 24, bx = (x + (row % 2) * 20) % 40;  // 40 divides 640: blocks wrap
      Rgb p = far.base;
      if (y % 24 == 0 || bx == 0) p = far.dark;
      c.pixels[size_t(y) * c.width + x] = p;
    }
  // Alcoves stand between the columns drawn in front of the wall.
  for (int i = 0; i < 4 * P; ++i) {
    float x = i * 160.0f;
    Wrapped(c, x, [&](float cx) {
      FillRect(c, static_cast<int>(cx) - 40, 40, 80, 300, Shade(far.dark, -0.3f));
      const float archTop[] = {cx - 40, 40, cx, 10, cx + 40, 40};
      FillPolygon(c, archTop, 3, Shade(far.dark, -0.3f));
    });
  }
}

// Sigils glowing in the alcoves, bright against the shadow.
static void Sigils(Canvas& c, const Scene& s) {
  const int P = Periods(c);
  for (int i = 0; i < 4 * P; ++i)
    Wrapped(c, i * 160.0f, [&](float cx) {
      for (int y = 110; y < 190; ++y)
        for (int x = static_cast<int>(cx) - 40; x < cx + 40; ++x) {
          const float d = std::hypot(x + 0.5f - cx, y + 0.5f - 150);
          if (d < 38 && Bayer4(x, y) < 0.5f * (1 - d / 38)) c.Set(x, y, Mix(c.Get(x, y), s.accent, 0.45f));
        }
      const float diamond[] = {cx, 134, cx + 12, 150, cx, 166, cx - 12, 150};
      FillPolygon(c, diamond, 4, s.accent);
      const float inner[] = {cx - 1, 140, cx + 5, 148, cx - 1, 156, cx - 7, 148};
      FillPolygon(c, inner, 4, Shade(s.accent, 0.55f));
      c.Set(static_cast<int>(cx) - 2, 145, 0xFFFFFF);
    });
}

// Still water over the floor of a flooded hall, with light lines, level
// with the water drawn over the play field in these halls.
static void StillWater(Canvas& c, const Scene& s) {
  const int h = c.height;
  constexpr int kWaterLine = 302;
  for (int y = kWaterLine; y < h; ++y)
    for (int x = 0; x < c.width; ++x) {
      Rgb p = Mix(c.Get(x, y), s.accent, 0.55f);
      if ((y - kWaterLine) % 14 == 0 && (x / 8 + y / 14) % 5 != 0) p = Shade(s.accent, 0.5f);
      c.Set(x, y, p);
    }
}

// Columns stand in front of the hall's wall, lit by the accent (torch or
// water light).
static void DrawHalls(Canvas& c, const Scene& s, const Tones& far, const Tones& mid, const Tones& nearR) {
  const int P = Periods(c);
  HallWall(c, far);
  Ruins(c, 480, 4 * P, 470, mid, s.seed, false);
  // The halls are deep in shadow behind the play field, so their blocks
  // never read as the ground in front of them.
  for (Rgb& p : c.pixels) p = Mix(p, 0x181428, 0.45f);
  Sigils(c, s);
  if (s.theme == Theme::Flooded) {
    StillWater(c, s);
  } else {
    auto hn = RidgeHeights(c, 440, {{3 * P, 4, 0.5f}});
    Ridge(c, hn, nearR.base, nearR.light, nearR.mid, nearR.light);
  }
}

static void DrawScene(Canvas& c, const Scene& s) {
  const int h = c.height;
  Sky(c, s.sky, static_cast<int>(h * 0.62f));
  // Distance haze: the farther a layer, the more it takes the colour of the
  // air at the horizon, so the play field in front always stands out.
  const Rgb air = s.sky.back();
  const Tones far = MakeTones(Mix(s.far, air, 0.3f)), mid = MakeTones(Mix(s.mid, air, 0.18f));
  const Tones nearR = MakeTones(Mix(s.near, air, 0.08f));
  switch (s.theme) {
    case Theme::Plains: DrawPlains(c, s, far, mid, nearR); break;
    case Theme::Forest: DrawForest(c, s, far, mid, nearR); break;
    case Theme::Cliffs: DrawCliffs(c, s, far, mid, nearR); break;
    case Theme::Cave: DrawCave(c, s, far, mid, nearR); break;
    case Theme::Arena: DrawArena(c, s, far, mid, nearR); break;
    case Theme::Ruins: DrawRuins(c, s, far, mid, nearR); break;
    case Theme::Dunes: DrawDunes(c, s, far, mid, nearR); break;
    case Theme::Temple:
    case Theme::Flooded: DrawHalls(c, s, far, mid, nearR); break;
  }
}

static std::vector<Scene> Scenes() {
  return {
      {{"haria000b2", nullptr}, Theme::Plains, {0x5C8CE8, 0x78A8F0, 0x98C4F4, 0xBCDCF8}, 0xFFF4C0,
       0x7890C8, 0x4C9C50, 0x3C7C3C, 11},
      {{"haric000", nullptr}, Theme::Cave, {0x1A1428, 0x22182E, 0x2A1E36}, 0x60D8C8, 0x2E2438,
       0x3C3048, 0x241C2C, 12},
      {{"harie000a", nullptr}, Theme::Forest, {0x8CC8E8, 0xA8D8E8, 0xC8E8D8}, 0xFFF0B0, 0x5C9C8C,
       0x3C7C4C, 0x2C5C34, 13},
      {{"harid000", nullptr}, Theme::Cliffs, {0x3C2C5C, 0x7C3C6C, 0xC85C5C, 0xF0A060}, 0xFFD070,
       0x7C4C6C, 0x5C3450, 0x3A2438, 14},
      {{"haric000b", nullptr}, Theme::Cave, {0x101828, 0x142034, 0x1A283E}, 0x70A8FF, 0x223048,
       0x2C3C58, 0x1A2234, 15},
      {{"harig000a", nullptr}, Theme::Forest, {0x5C9CB8, 0x7CB4C0, 0x9CC8C0}, 0xF0F0B0, 0x3C6C6C,
       0x2C5C3C, 0x1C4428, 16},
      {{"harii000b", nullptr}, Theme::Ruins, {0x0C1028, 0x141C3C, 0x1C2C50}, 0xE8ECFF, 0x24305C,
       0x3A4468, 0x1C2038, 17},
      {{"harie000b", nullptr}, Theme::Forest, {0xE89868, 0xF0B07C, 0xF4C890}, 0xFFE0A0, 0x8C5C6C,
       0x5C4C4C, 0x3C3038, 18},
      {{"harim000c", nullptr}, Theme::Arena, {0x300C18, 0x48142A, 0x60203A}, 0xC83030, 0x401828,
       0x5A3040, 0x2C1420, 19},
      {{"harim000b", nullptr}, Theme::Arena, {0x584070, 0x886088, 0xC08C90}, 0xF8D8A0, 0x604868,
       0x786070, 0x483848, 20},
      {{"sabato003a", "sabato003b"}, Theme::Dunes, {0x58A0E8, 0x78B8F0, 0xA8D4F4, 0xE0ECE0},
       0xFFFCE0, 0xD8B880, 0xE8C078, 0xD8A058, 21},
      {{"sabato004a", "sabato004b"}, Theme::Dunes, {0x503C78, 0x9C5078, 0xE07C68, 0xF8B470},
       0xFFC060, 0xA8706C, 0xC88464, 0xA86448, 22},
      {{"sabato005a", "sabato005b"}, Theme::Dunes, {0x0C1430, 0x142040, 0x1C2C54, 0x284064},
       0xF0F0FF, 0x3C4870, 0x4C5478, 0x343C5C, 23},
      {{"haik1", nullptr}, Theme::Temple, {0}, 0xF8B048, 0x8C6848, 0xA88058, 0x6C4C34, 24},
      {{"haik10", nullptr}, Theme::Temple, {0}, 0x60C8F8, 0x5C5060, 0x786878, 0x443844, 25},
      {{"haik7", nullptr}, Theme::Flooded, {0}, 0x3C90B0, 0x6C6450, 0x8C8060, 0x4C4434, 26},
      {{"haik5b", nullptr}, Theme::Flooded, {0}, 0x48A0A0, 0x5C6858, 0x7C8870, 0x3C4838, 27},
      {{"haik10b", nullptr}, Theme::Flooded, {0}, 0x4878C0, 0x4C4C68, 0x6C6C88, 0x343448, 28},
      {{"haik7b", nullptr}, Theme::Flooded, {0}, 0x3CA8C0, 0x705C48, 0x907858, 0x503C2C, 29},
      {{"haik5", nullptr}, Theme::Temple, {0}, 0xF87850, 0x7C6C58, 0x9C8C70, 0x5C4C3C, 30},
      {{"harig000ab", nullptr}, Theme::Forest, {0x2C2450, 0x483868, 0x6C4C7C}, 0xE0C8FF, 0x48406C,
       0x34345C, 0x241E40, 31},
  };
}

// The water of flooded halls: clear above a wavy surface near y 300, bands
// of deepening water below with light lines, every second line clear;
// drawn half transparent.
static Canvas DrawWater() {
  Canvas c(640, 480);
  const Tones w = MakeTones(0x3C8CD0);
  for (int x = 0; x < 640; ++x) {
    const float s = 300 + 3 * std::sin(kTau * x / 80.0f) + 1.5f * std::sin(kTau * x / 32.0f + 1);
    const int surface = static_cast<int>(s);
    for (int y = surface; y < 480; ++y) {
      const int depth = y - surface;
      Rgb p = depth < 2 ? 0xE8F8FF : depth < 5 ? w.light : depth < 60 ? w.base : depth < 120 ? w.mid : w.dark;
      if (depth >= 55 && depth < 65 && Bayer4(x, y) < (depth - 55) / 10.0f) p = w.mid;
      if (depth >= 115 && depth < 125 && Bayer4(x, y) < (depth - 115) / 10.0f) p = w.dark;
      // Drifting light lines under the surface.
      const float line = std::sin(kTau * (x + depth * 2.5f) / 96.0f) + std::sin(kTau * y / 23.0f);
      if (depth > 8 && depth < 140 && line > 1.8f) p = Shade(p, 0.35f);
      if (depth >= kWaterSolidDepth && depth % kWaterClearLinePeriod == 1) continue;  // a clear line
      c.Set(x, y, p);
    }
  }
  return c;
}

void WriteBackgroundPictures(const AssetContext& context) {
  for (const Scene& s : Scenes()) {
    const bool pair = s.stems[1] != nullptr;
    Canvas strip(pair ? 1280 : 640, 480, 0);
    Scene scene = s;
    if (scene.sky.size() == 1) scene.sky = {Shade(s.far, -0.4f)};
    DrawScene(strip, scene);
    for (int i = 0; i < (pair ? 2 : 1); ++i) {
      Canvas image(640, 480);
      for (int y = 0; y < 480; ++y)
        std::copy(strip.pixels.begin() + size_t(y) * strip.width + 640 * i,
                  strip.pixels.begin() + size_t(y) * strip.width + 640 * i + 640,
                  image.pixels.begin() + size_t(y) * 640);
      // The far layer is drawn opaque: no pixel may be the key.
      for (Rgb& p : image.pixels)
        if (p == kKey) p = MakeRgb(254, 0, 254);
      WritePicture(context, std::string("bmp\\") + s.stems[i] + ".bmp", image);
    }
  }
  WritePicture(context, "bmp\\black.bmp", Canvas(640, 480, 0x000000));
  WritePicture(context, "bmp\\water.bmp", DrawWater());
}
