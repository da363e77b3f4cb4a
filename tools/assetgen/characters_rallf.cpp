// "rallf": a hooded wraith the game draws see-through. Sheets rallf1-3 (60
// cells of 64 x 64: lurking 0-19, drifting 20-39, lunging 40-59) and
// brallf1-3 (30 cells of 128 x 128, ten of each), facing left.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

constexpr float kLargeScale = 1.8f;  // large body boxes are 1.8 times bigger
const int kNormalCycle = LookOf(KindRallf, 0).strips[0].count, kLargeCycle = LookOf(KindRallf, 1).strips[0].count;
// The waiting wraith is drawn faint (about a third opaque) and still hurts:
// it watches with open eyes and wears a two-pixel glow inside a dark edge
// that holds against light skies. At its opacity no brightness stands out of
// a dark wall (white itself shows only about 3:1), so the outer ring of the
// glow is a saturated violet, a hue no room behind a waiting wraith has
// (their woods, water and sand lie 60 degrees and more away), kept
// unlifted, since lifting toward white would wash the hue out; every second
// pixel of that ring, and the ring inside it, is its eyes' glow nearer
// white, the brightest it can show (about 3:1 against the dark caves).
constexpr float kLurkEyes = 1.0f;
constexpr float kGlowWhiteness = 0.8f;  // the inner ring of the glow, toward white
constexpr Rgb kWaitingGlow = MakeRgb(220, 90, 255);
constexpr float kWaitingRimLuminance = 0.0f;  // the glow kept as it is
// A drifting or lunging wraith is drawn three-quarters opaque, which dims its
// rim light: it is lifted nearly to white, so that what shows still stands
// about 7:1 against the dark woods, and every second rim pixel is a violet
// like the waiting glow's, which tells it by hue from the middle tones (sand,
// the woods' green, the water) where neither white nor its dark edge stands
// 7:1.
constexpr float kSeeThroughRimLuminance = 0.97f;
constexpr Rgb kSeeThroughRimSecond = MakeRgb(230, 70, 255);
// Its outline nearly black: a quarter of the sky shows through it, so only
// the darkest edge comes near 7:1 against a pale one.
constexpr Rgb kLine = MakeRgb(10, 8, 20);

struct Look {
  Ramp cloak, inner, claw;
  Rgb eye, eyeCore, line;
  Rgb glowInner, glowOuter;  // the rim a waiting wraith shows
};

Look Palette(int variant) {
  // Pale shade, grave-green wraith, violet wraith with crimson eyes.
  const Rgb cloaks[kVariants] = {MakeRgb(196, 220, 236), MakeRgb(150, 210, 140), MakeRgb(150, 110, 200)};
  const Rgb eyes[kVariants] = {MakeRgb(120, 220, 255), MakeRgb(230, 255, 90), MakeRgb(255, 60, 80)};
  Look l;
  l.cloak = MakeRamp(cloaks[variant]);
  l.inner = MakeRamp(Mix(cloaks[variant], MakeRgb(20, 16, 40), 0.8f));
  l.claw = MakeRamp(Mix(cloaks[variant], MakeRgb(240, 236, 220), 0.5f));
  l.eye = eyes[variant];
  l.eyeCore = Mix(eyes[variant], MakeRgb(255, 255, 255), 0.6f);
  l.line = kLine;
  l.glowInner = Mix(eyes[variant], MakeRgb(255, 255, 255), kGlowWhiteness);
  l.glowOuter = kWaitingGlow;
  return l;
}

struct Frame {
  float sway = 0;      // tail ripple phase
  float hunch = 0;     // body bent over 0..1
  float reach = 0;     // arms forward 0..1
  float streak = 0;    // tail streaming straight back 0..1
  float eyes = 1;      // eye brightness 0..1 (below 0.3 they are shut slits)
  float jaw = 0;       // mouth gaping 0..1
  float bob = 0;
};

Frame Lurk(float phase) {
  Frame f;
  f.sway = phase, f.hunch = 0.6f + 0.2f * Cycle(phase), f.eyes = kLurkEyes, f.bob = 1.5f * Cycle(phase);
  f.reach = -0.6f;  // arms hang limp while it waits
  return f;
}

Frame Drift(float phase) {
  Frame f;
  f.sway = phase, f.hunch = 0.2f, f.reach = 0.4f + 0.1f * Cycle(phase), f.bob = 1.0f * Cycle(phase);
  return f;
}

Frame Lunge(float phase) {
  Frame f;
  // Two ripples pass per loop. The factor on phase has to stay a whole number, or the tail would
  // jump between the last cell and the first.
  f.sway = phase * 2, f.reach = 1.0f, f.streak = 0.8f + 0.2f * Cycle(phase), f.jaw = 0.6f + 0.4f * Cycle(phase, 0.25f);
  f.bob = 0.8f * Cycle(phase * 2);
  return f;
}

// A sleeve reaching forward ending in long claws; `c` is the body's centre.
void DrawArm(Figure& f, Vec c, const Frame& fr, const Look& look, float s, float side, const Ramp& cloth) {
  auto at = [&](float x, float y) { return c + Vec{x * s, y * s}; };
  Vec shoulder = at(2.0f + side * 2.0f, -8.0f + fr.hunch * 3.0f);
  // Mixf does not clamp, so Lurk's reach of -0.6 carries on below 60: 60 - 0.6 * 55 = 27 degrees,
  // close to hanging straight down. Full reach gives 115. The side term parts the two arms by 24
  // degrees.
  float angle = Mixf(60, 115, fr.reach) + side * 12;
  Vec hand = shoulder + Hang(15.0f * s, angle);
  PartTaper(f, shoulder, hand, 3.5f * s, 2.3f * s);
  EndPart(f, cloth, Edges(1, 1, true));
  for (int k = -1; k <= 1; ++k) {
    // The claws fan out at -12, +10 and +32 degrees from the arm's own angle.
    Vec tip = hand + Hang((5.0f + fr.reach * 2.0f) * s, angle + k * 22 + 10);
    PartTaper(f, hand, tip, 0.9f * s, 0.3f * s);
  }
  EndPart(f, look.claw, Edges(1, 1));
}

// Cloak: broad at the shoulders, tapering into a tail that ripples, or
// streams straight back while it lunges.
void DrawCloak(Figure& f, Vec c, const Frame& fr, const Look& look, float s, bool detail) {
  auto at = [&](float x, float y) { return c + Vec{x * s, y * s}; };
  std::vector<Vec> left, right;
  constexpr int kSteps = 7;
  for (int i = 0; i <= kSteps; ++i) {
    float t = static_cast<float>(i) / kSteps;
    float y = -10.0f + 36.0f * t;
    // Half-width: it grows from 9 to 10.8 over the first 30 percent, then narrows to 0.5 at the
    // tail tip.
    float width = (t < 0.3f ? 9.0f + 6.0f * t : 10.8f * (1 - t) / 0.7f + 0.5f);
    float ripple = std::sin((fr.sway - t * 0.9f) * 2 * kPi) * 4.0f * t;
    // Negative x is behind the body. At the tip this is -6 with no streak and -24 at full streak,
    // where the ripple is also cut to 30 percent and the tip lifted by 10, so the tail straightens
    // out.
    float back = -t * t * (6.0f + 18.0f * fr.streak);
    float x = back + ripple * (1 - 0.7f * fr.streak) - fr.hunch * 2.0f * (1 - t);
    float yy = y - fr.streak * 10.0f * t * t;
    float tatter = (i % 2) ? 1.5f : 0.0f;
    left.push_back(at(x - width, yy + tatter));
    right.push_back(at(x + width * 0.8f, yy));
  }
  std::vector<Vec> cloak = left;
  // The front edge is added from the bottom up, so the outline runs round the cloak without
  // crossing itself.
  for (int i = kSteps; i >= 0; --i) cloak.push_back(right[i]);
  PartPolygon(f, cloak);
  EndPart(f, look.cloak, Rounded(at(-3.0f, -8.0f), 20.0f * s, 2, true));
  // The fold lines end at point 5 of each edge, so kSteps must not drop below 5.
  if (detail)
    for (int k = 0; k < 3; ++k) Stroke(f, at(-4.0f + k * 3.0f, -2.0f), Lerp(left[5], right[5], 0.3f + 0.2f * k), look.cloak.lo);
}

// Hood with a dark face, eyes glowing inside it.
void DrawHood(Figure& f, Vec c, const Frame& fr, const Look& look, float s) {
  auto at = [&](float x, float y) { return c + Vec{x * s, y * s}; };
  Vec hood = at(2.0f + fr.hunch * 2.0f, -15.0f + fr.hunch * 3.0f);
  PartEllipse(f, hood, 8.0f * s, 8.5f * s);
  PartPolygon(f, {hood + Vec{-7.0f * s, -2.0f * s}, hood + Vec{-12.0f * s, -8.0f * s}, hood + Vec{-3.0f * s, -7.0f * s}});
  EndPart(f, look.cloak, Rounded(hood + Vec{-3.0f * s, -3.0f * s}, 8.0f * s, 1, true), false);
  Vec face = hood + Vec{3.0f * s, 1.0f * s};
  PartEllipse(f, face, 4.6f * s, 5.8f * s);
  EndPartFlat(f, look.inner.mid);
  for (int k = 0; k < 2; ++k) {
    Vec eye = face + Vec{(k ? 2.6f : -0.4f) * s, -1.5f * s};
    // Only this limit is read from eyes: 0.4 and 1 give the same open eye.
    if (fr.eyes < 0.3f) {
      PartCapsule(f, eye + Vec{-0.8f * s, 0}, eye + Vec{0.8f * s, 0}, 0.45f * s);
      EndPartFlat(f, Mix(look.eye, look.inner.mid, 0.4f));
    } else {
      PartEllipse(f, eye, 1.2f * s, (1.0f + 0.5f * fr.jaw) * s);
      EndPartFlat(f, look.eye);
      Dot(f, eye, look.eyeCore);
    }
  }
  if (fr.jaw > 0.1f) {
    Vec mouth = face + Vec{1.0f * s, 2.8f * s};
    PartEllipse(f, mouth, 2.0f * s, (0.8f + 1.4f * fr.jaw) * s);
    EndPartFlat(f, look.inner.deep);
    // The teeth follow the upper lip: at jaw 1 they sit 1.4 above the mouth's centre, inside its
    // radius of 2.2.
    for (int k = 0; k < 3; ++k)
      Dot(f, mouth + Vec{(-1.0f + k) * s, -(0.4f + 1.0f * fr.jaw) * s}, look.claw.hi);
  }
}

Canvas Draw(const Frame& fr, const Look& look, int cell, float s, bool detail) {
  Figure f = NewFigure(cell, cell, look.line);
  f.bandScale = detail ? 2 : 1;
  Vec c = {cell / 2.0f, cell / 2.0f + fr.bob * s};
  Ramp farCloak = TintRamp(look.cloak, look.line, 0.3f);
  DrawArm(f, c, fr, look, s, -1, farCloak);
  DrawCloak(f, c, fr, look, s, detail);
  DrawHood(f, c, fr, look, s);
  DrawArm(f, c, fr, look, s, 1, look.cloak);
  FinishFigure(f);
  return Mirrored(f.art);  // the sheet faces left
}

std::vector<Canvas> Sheet(const Look& look, int cell, int cycle, float s, bool detail) {
  std::vector<Canvas> cells;
  for (int i = 0; i < cycle; ++i) {
    Canvas lurking = Draw(Lurk(i / float(cycle)), look, cell, s, detail);
    Outline(lurking, look.glowInner);
    Outline(lurking, look.glowOuter);
    Outline(lurking, look.line);  // a dark edge outside the glow, for light skies
    // The rim stops a pixel short of the cell's edge, where the tail's tip
    // can reach while it bobs.
    for (int k = 0; k < cell; ++k)
      for (Vec at : {Vec{float(k), 0}, Vec{float(k), float(cell - 1)}, Vec{0, float(k)}, Vec{float(cell - 1), float(k)}})
        lurking.Set(int(at.x), int(at.y), kKey);
    cells.push_back(RimLitTwoTones(lurking, kWaitingRimLuminance, look.glowInner));
  }
  for (int i = 0; i < cycle; ++i)
    cells.push_back(RimLitTwoTones(Draw(Drift(i / float(cycle)), look, cell, s, detail), kSeeThroughRimLuminance,
                                   kSeeThroughRimSecond));
  for (int i = 0; i < cycle; ++i)
    cells.push_back(RimLitTwoTones(Draw(Lunge(i / float(cycle)), look, cell, s, detail), kSeeThroughRimLuminance,
                                   kSeeThroughRimSecond));
  return cells;
}

}  // namespace

static void WriteRallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    // Rim-lit cell by cell in Sheet (the see-through ones nearer white).
    WriteSheet(context, "rallf" + std::to_string(v + 1), Sheet(look, 64, kNormalCycle, 1.0f, false), 8, 8, 64, 64);
    WriteSheet(context, "brallf" + std::to_string(v + 1), Sheet(look, 128, kLargeCycle, kLargeScale, true), 8, 4, 128,
               128);
  }
}

static const CharacterSheetWriter kWriter("rallf", WriteRallfPictures);
