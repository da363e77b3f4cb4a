// "sallf": a fat inching caterpillar. Sheets sallf1-3 (21 cells of 64 x 64)
// and bsallf1-3 (21 cells of 128 x 128) facing left: the inching crawl 0-19
// and the curled tumble in the air 20.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

const float kHalfHeight = kEnemyKinds[KindSallf].bodyHeight.size / 2;  // at normal size
const float kLargeHeightFactor = 1.0f + kEnemyKinds[KindSallf].bodyHeight.growth;
const float kLargeScale = 1.0f + kEnemyKinds[KindSallf].bodyWidth.growth;
const int kCrawlCells = LookOf(KindSallf, 0).strips[0].count;
constexpr int kSegments = 8;
constexpr float kRadius = 4.6f;              // a segment's radius at normal size
// The leaf-green caterpillar is the woods' own green: its rim light is
// turned toward crimson (a warm peach once lifted), far in hue from the leaves.
constexpr Rgb kGreenOnesRim = MakeRgb(240, 70, 100);
// Their rim lifted higher than the common one: low on the ground they crawl
// past the castle's dark stone, and the gold half of the rim keeps the hue.
constexpr float kCaterpillarRimLuminance = 0.75f;

struct Look {
  Ramp body, belly, head, spike;
  Rgb spot, eye, line;
  bool spikes = false;
  Rgb rim = kKey;  // the rim light's tint, if not its own hue
};

Look Palette(int variant) {
  // Leaf green, then a spotted amber one with spines, then a violet one with red spines.
  const Rgb bodies[kVariants] = {MakeRgb(132, 196, 80), MakeRgb(232, 150, 50), MakeRgb(120, 70, 160)};
  const Rgb heads[kVariants] = {MakeRgb(90, 150, 60), MakeRgb(60, 44, 40), MakeRgb(60, 30, 70)};
  Look l;
  l.body = MakeRamp(bodies[variant]);
  l.belly = MakeRamp(Mix(bodies[variant], MakeRgb(250, 240, 200), 0.4f));
  l.head = MakeRamp(heads[variant]);
  l.spike = MakeRamp(variant == 2 ? MakeRgb(230, 50, 70) : MakeRgb(250, 220, 120));
  l.spot = variant == 0 ? MakeRgb(240, 240, 160) : MakeRgb(40, 26, 30);
  l.eye = variant == 2 ? MakeRgb(255, 80, 80) : MakeRgb(250, 250, 240);
  l.line = MakeRgb(28, 20, 34);
  l.spikes = variant > 0;
  if (variant == 0) l.rim = kGreenOnesRim;
  return l;
}

struct Frame {
  float arch = 0;     // 0 stretched flat .. 1 fully arched
  float reach = 0;    // head stretched forward 0..1
  bool curled = false;
  float wiggle = 0;
};

Frame Crawl(float phase) {
  // Pull the tail up to the head (arch), then reach the head forward (flatten).
  Frame f;
  f.arch = 0.5f - 0.5f * std::cos(phase * 2 * kPi);
  f.reach = 0.5f + 0.5f * std::sin(phase * 2 * kPi - kPi / 2 + kPi);
  f.wiggle = phase;
  return f;
}

// The body's centre line from the tail to the head, one point per segment
// joint: stretched along the ground, arched, or curled up.
std::vector<Vec> Spine(const Frame& fr, int cell, float s, float h) {
  const float ground = cell / 2.0f + 6.0f * h;  // spine height for a flat body
  std::vector<Vec> spine;
  if (fr.curled) {
    for (int i = 0; i <= kSegments; ++i) {
      float a = Rad(140 - i * 38.0f);
      spine.push_back(Vec{cell / 2.0f, cell / 2.0f} + Vec{std::cos(a) * 9.0f * s, -std::sin(a) * 7.0f * h});
    }
  } else {
    // The body keeps its length: an arch draws the two ends together.
    float halfSpan = (20.0f - 6.0f * fr.arch + 1.5f * fr.reach) * s;
    float lift = 7.5f * fr.arch * h;
    float shift = (fr.reach - 0.5f) * 2.0f * s;
    for (int i = 0; i <= kSegments; ++i) {
      float u = static_cast<float>(i) / kSegments;
      float x = cell / 2.0f + shift - halfSpan + 2 * halfSpan * u;
      float bump = std::pow(std::max(0.0f, std::sin(kPi * u)), 1.4f);
      spine.push_back({x, ground - lift * bump});
    }
  }
  return spine;
}

// Prolegs under the tail end and true legs under the front. Returns the
// lowest row they reach (-1 when curled up).
int DrawLegs(Figure& f, const std::vector<Vec>& spine, const Frame& fr, const Look& look, float s, float h) {
  const float radius = kRadius * s;
  int lowest = -1;
  for (int i = 0; i <= kSegments; ++i) {
    if (fr.curled || (i > 2 && i < kSegments - 2)) continue;
    Vec p = spine[i];
    PartCapsule(f, p, p + Vec{0.5f * s, radius + 1.0f * h}, 1.3f * s);
  }
  if (!fr.curled) lowest = LowestPartRow(f);
  EndPart(f, look.head, Edges(1, 1));
  return lowest;
}

// Segments from the tail to the head, each a shaded bead.
void DrawSegments(Figure& f, const std::vector<Vec>& spine, const Frame& fr, const Look& look, float s, float h,
                  bool large) {
  const float radius = kRadius * s;
  for (int i = 0; i < kSegments; ++i) {
    Vec p = spine[i];
    float r = radius * (i == 0 ? 0.8f : 1.0f) * (1 + 0.05f * std::sin((fr.wiggle + i * 0.15f) * 2 * kPi));
    PartEllipse(f, p, r, r * (h / s) * 0.95f);
    EndPart(f, look.body, Rounded(p + Vec{-r * 0.35f, -r * 0.4f}, r, 1, true), i > 0);
    if (large || i % 2 == 0) Dot(f, p + Vec{0.5f * s, -radius * 0.45f}, look.spot);
    if (large) Dot(f, p + Vec{0.5f * s, radius * 0.3f}, look.body.deep);
    if (look.spikes) {
      Vec top = p + Vec{0, -r * (h / s) * 0.9f};
      PartPolygon(f, {top + Vec{-1.6f * s, 1.0f}, top + Vec{0.5f * s, -4.0f * s}, top + Vec{1.6f * s, 1.0f}});
      EndPart(f, look.spike, Edges(1, 1), false);
    }
  }
}

// Head: a round capsule with big eyes, feelers and mandibles.
void DrawHead(Figure& f, const std::vector<Vec>& spine, const Frame& fr, const Look& look, float s, float h) {
  const float radius = kRadius * s;
  Vec head = spine[kSegments] + Vec{0.5f * s, fr.curled ? 0 : -0.5f * s};
  PartCapsule(f, head + Vec{-1.0f * s, -3.0f * s}, head + Vec{-1.5f * s, -9.0f * s - 2.0f * fr.arch}, 0.7f * s);
  PartCapsule(f, head + Vec{1.5f * s, -3.0f * s}, head + Vec{4.0f * s, -8.5f * s}, 0.7f * s);
  EndPart(f, look.head, Edges(1, 1));
  PartEllipse(f, head, radius * 1.15f, radius * 1.1f * (h / s));
  EndPart(f, look.head, Rounded(head + Vec{-radius * 0.3f, -radius * 0.4f}, radius * 1.1f, 1, true));
  PartEllipse(f, head + Vec{2.2f * s, -0.8f * s}, 1.4f * s, 1.6f * s);
  EndPartFlat(f, look.eye);
  Dot(f, head + Vec{2.8f * s, -0.6f * s}, look.line);
  PartPolygon(f, {head + Vec{3.0f * s, 2.0f * s}, head + Vec{6.5f * s, 2.5f * s}, head + Vec{3.5f * s, 4.0f * s}});
  EndPart(f, look.spike, Edges(1, 1));
}

Canvas Draw(const Frame& fr, const Look& look, bool large, bool grounded) {
  const int cell = large ? 128 : 64;
  const float s = large ? kLargeScale : 1.0f;
  const float h = large ? kLargeHeightFactor : 1.0f;
  Figure f = NewFigure(cell, cell + kFloorMargin, look.line);
  f.bandScale = large ? 2 : 1;
  const std::vector<Vec> spine = Spine(fr, cell, s, h);
  const int lowest = DrawLegs(f, spine, fr, look, s, h);
  DrawSegments(f, spine, fr, look, s, h, large);
  DrawHead(f, spine, fr, look, s, h);
  FinishFigure(f);
  Canvas art = grounded ? StandOnRow(f.art, lowest, FeetRow(kHalfHeight * h, cell), cell) : CropToCell(f.art, cell);
  return Mirrored(art);  // the sheet faces left
}

std::vector<Canvas> Sheet(const Look& look, bool large) {
  std::vector<Canvas> cells;
  for (int i = 0; i < kCrawlCells; ++i) cells.push_back(Draw(Crawl(i / float(kCrawlCells)), look, large, true));
  Frame curled;
  curled.curled = true;
  cells.push_back(Draw(curled, look, large, false));
  return cells;
}

}  // namespace

static void WriteSallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    WriteEnemySheet(context, "sallf" + std::to_string(v + 1), Sheet(look, false), 64, 8, look.rim,
                    kCaterpillarRimLuminance, kRimGold);
    WriteEnemySheet(context, "bsallf" + std::to_string(v + 1), Sheet(look, true), 128, 4, look.rim,
                    kCaterpillarRimLuminance, kRimGold);
  }
}

static const CharacterSheetWriter kWriter("sallf", WriteSallfPictures);
