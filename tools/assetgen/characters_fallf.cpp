// "fallf": a tall strider bird with a hooked beak that stalks, then charges.
// Sheets fallf1-3 (31 cells of 128 x 128) facing right: walk 0-9, charge
// 10-19, the wary stand 20-29, and the jump 30.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

// Paints the bird's cells in three colour variants. It has its own small pose record and leg
// builder instead of the shared two-legged skeleton. The pose functions turn a phase into a Frame,
// Draw places the parts around a tilting body centre from far leg to near leg, and
// WriteFallfPictures repeats all poses once per palette. Every painter works on the same Figure
// and must end its part before another begins.
constexpr int kCell = 128;
const float kHalfHeight = kEnemyKinds[KindFallf].bodyHeight.size / 2;
// The first strip's count is used for walk, charge and stand alike. With ten each, the jump makes
// 31 cells.
const int kCycle = LookOf(KindFallf, 0).strips[0].count;

struct Look {
  Ramp body, wing, belly, leg, beak, crest;
  Rgb eye, line;
};

// `variant` indexes the tables directly and must lie in 0 to kVariants - 1. Legs and outline are
// common to all variants.
Look Palette(int variant) {
  // Sand strider, storm strider, ember strider.
  const Rgb bodies[kVariants] = {MakeRgb(186, 150, 100), MakeRgb(92, 118, 150), MakeRgb(58, 48, 62)};
  const Rgb wings[kVariants] = {MakeRgb(140, 100, 64), MakeRgb(60, 76, 112), MakeRgb(36, 30, 44)};
  const Rgb crests[kVariants] = {MakeRgb(220, 96, 60), MakeRgb(255, 160, 60), MakeRgb(240, 40, 60)};
  Look l;
  l.body = MakeRamp(bodies[variant]);
  l.wing = MakeRamp(wings[variant]);
  // Mixed from the body colour, 45% toward cream, so a new body colour brings its matching belly
  // along.
  l.belly = MakeRamp(Mix(bodies[variant], MakeRgb(250, 240, 220), 0.45f));
  l.leg = MakeRamp(MakeRgb(214, 170, 70));
  l.beak = MakeRamp(variant == 2 ? MakeRgb(200, 190, 180) : MakeRgb(236, 196, 90));
  l.crest = MakeRamp(crests[variant]);
  l.eye = variant == 2 ? MakeRgb(255, 60, 60) : MakeRgb(255, 240, 120);
  l.line = MakeRgb(30, 18, 34);
  return l;
}

struct Frame {
  float tilt = 0;          // body pitch, + = nose down
  float neck = 0;          // neck reach forward 0..1
  float headBob = 0;       // head offset down
  float legN = 0, legF = 0;      // leg swing angles
  float liftN = 0, liftF = 0;    // leg fold 0..1
  float beakOpen = 0;
  float wingLift = 0;      // wing raised 0..1
  float tailSway = 0;
  float bodyY = 0;
};

// The legs run half a turn apart. A leg folds while it swings forward and is straight while it
// moves back, so the foot lifts on the way forward: at phase 0 legN is 0 and liftN 1, at 0.25 legN
// is 24 and liftN 0.
Frame Walk(float phase) {
  Frame f;
  float q = phase * 2 * kPi;
  f.legN = 24 * std::sin(q), f.legF = 24 * std::sin(q + kPi);
  f.liftN = std::max(0.0f, std::cos(q)), f.liftF = std::max(0.0f, -std::cos(q));
  // Twice the leg frequency, so head and neck move once for each of the two steps.
  f.headBob = 2.0f * std::cos(2 * q), f.neck = 0.2f + 0.15f * std::sin(2 * q);
  f.tailSway = std::sin(q);
  return f;
}

// The walk's gait with a swing of 40 instead of 24, the body pitched down and the neck fully out.
// The wing beats between 0.2 and 0.8, twice per cycle.
Frame Charge(float phase) {
  Frame f;
  float q = phase * 2 * kPi;
  f.tilt = 22;
  f.legN = 40 * std::sin(q), f.legF = 40 * std::sin(q + kPi);
  f.liftN = std::max(0.0f, std::cos(q)), f.liftF = std::max(0.0f, -std::cos(q));
  f.neck = 1.0f, f.headBob = 3.0f + 1.5f * std::cos(2 * q);
  f.beakOpen = 1, f.wingLift = 0.5f + 0.3f * std::sin(2 * q);
  f.tailSway = 0.5f * std::sin(2 * q);
  return f;
}

Frame Wary(float phase) {
  // Stands tall, turns its head, scrapes the ground with one foot.
  Frame f;
  float w = Cycle(phase);
  f.tilt = -6 + 2 * w;
  f.neck = 0.1f + 0.15f * Cycle(phase, 0.25f);
  f.headBob = -2 + 2 * w;
  // Cut off at zero, so the foot scrapes in the first half and rests in the second. At phase 0.25
  // the near leg has gone from 10 to -10 with a lift of 0.6.
  float scrape = std::max(0.0f, std::sin(phase * 2 * kPi));
  f.legN = 10 - 20 * scrape, f.liftN = 0.6f * scrape;
  f.legF = -8;
  // With ten cells the beak opens in cells 5 and 6.
  f.beakOpen = phase > 0.45f && phase < 0.65f ? 1.0f : 0.0f;
  f.wingLift = 0.25f + 0.25f * w;
  f.tailSway = 0.6f * w;
  return f;
}

// Both legs are fully folded and the wing is fully raised; this cell is cropped, not stood on the
// floor row.
Frame Jump() {
  Frame f;
  f.tilt = -10, f.neck = 0.5f, f.legN = 40, f.legF = 10, f.liftN = 1, f.liftF = 1;
  f.wingLift = 1, f.beakOpen = 1, f.tailSway = -0.5f;
  return f;
}

// A bird leg: thigh forward from the hip, the shank back down to the foot.
int DrawLeg(Figure& f, Vec hip, float swing, float lift, const Ramp& feathers, const Ramp& leg) {
  // Each joint hangs from the one before. With no swing or lift the knee is about 7.5 pixels ahead
  // of the hip, the ankle back beneath it and the foot 1.4 ahead, so the bird balances. A full
  // lift shortens the shank from 22 to 16 and turns it to -80, nearly level behind.
  Vec knee = hip + Hang(15.0f, 30 + swing * 0.5f - 20 * lift);
  Vec ankle = knee + Hang(22.0f - 6 * lift, -20 + swing - 60 * lift);
  Vec foot = ankle + Hang(8.0f, 10 + swing * 0.3f);
  PartTaper(f, hip, knee, 7.5f, 4.0f);
  EndPart(f, feathers);
  PartCapsule(f, knee, ankle, 2.2f);
  PartCapsule(f, ankle, foot, 1.8f);
  // Negative screen angles point up, so the toes tip upward by as much as 50 degrees as the foot
  // leaves the ground.
  float toeAngle = -lift * 50;
  PartCapsule(f, foot, foot + Polar(8.0f, toeAngle), 1.4f);
  PartCapsule(f, foot, foot + Polar(6.0f, toeAngle + 25), 1.3f);
  PartCapsule(f, foot, foot + Polar(4.0f, toeAngle + 170), 1.2f);
  // Must come before EndPart empties the part; it covers shank and toes, not the thigh.
  int lowest = LowestPartRow(f);
  EndPart(f, leg, Edges(1, 1));
  return lowest;
}

// Neck rising in an S from `base` to the head; reaches forward when
// charging. Then the crest, the head, the beak and the eye.
void DrawNeckAndHead(Figure& f, Vec base, const Frame& fr, const Look& look) {
  // The reach trades height for distance. Without bob the head is 8 ahead of the base and 28 above
  // it at reach 0, but 30 ahead and 12 above at reach 1.
  Vec mid = base + Vec{4.0f + 10.0f * fr.neck, -14.0f + 6.0f * fr.neck};
  Vec head = mid + Vec{4.0f + 12.0f * fr.neck, -14.0f + 10.0f * fr.neck + fr.headBob};
  PartTaper(f, base, mid, 8.0f, 5.5f);
  PartTaper(f, mid, head, 5.5f, 4.8f);
  EndPart(f, look.body, Edges(1, 2));
  // Crest feathers swept back.
  for (int k = 0; k < 3; ++k)
    PartTaper(f, head + Vec{-2.0f, -4.0f}, head + Vec{-2.0f, -4.0f} + Polar(14.0f - k * 2.0f, 196 + k * 18.0f), 2.6f, 0.8f);
  EndPart(f, look.crest, Edges(1, 1, true));
  PartEllipse(f, head, 8.0f, 6.5f);
  EndPart(f, look.body, Rounded(head + Vec{-2.0f, -2.0f}, 8.0f), false);
  // Beak: a hooked upper bill and a lower bill that drops open.
  float open = fr.beakOpen * 4.0f;
  PartPolygon(f, {head + Vec{4.0f, -3.5f}, head + Vec{17.0f, -2.0f}, head + Vec{19.0f, 1.5f}, head + Vec{16.0f, 0.5f},
                  head + Vec{4.5f, 1.0f}});
  // Just the lower bill's tip moves, by up to 4 pixels; its two corners at the head stay put.
  PartPolygon(f, {head + Vec{4.0f, 1.5f}, head + Vec{14.0f, 2.5f + open}, head + Vec{4.0f, 4.0f}});
  EndPart(f, look.beak, Edges(1, 1, true));
  Vec eye = head + Vec{1.5f, -1.5f};
  PartEllipse(f, eye, 1.6f, 1.6f);
  EndPartFlat(f, look.eye);
  Dot(f, eye + Vec{0.5f, 0}, look.line);
  Stroke(f, eye + Vec{-2.5f, -2.5f}, eye + Vec{2.5f, -2.5f}, look.line);  // a fierce brow
}

// Folded wing over the body from `shoulder`, lifting for balance.
void DrawWing(Figure& f, Vec shoulder, float lift, const Look& look) {
  // The shoulder and the last corner stay fixed while the others rise by different amounts. At
  // full lift the top corner goes from 4 to 14 pixels above the shoulder, so the wing fans open.
  PartPolygon(f, {shoulder, shoulder + Vec{-8.0f, -4.0f - 10.0f * lift}, shoulder + Vec{-26.0f, 2.0f - 8.0f * lift},
                  shoulder + Vec{-22.0f, 8.0f - 2.0f * lift}, shoulder + Vec{-6.0f, 9.0f}});
  EndPart(f, look.wing, Edges(1, 2, true));
  for (int k = 0; k < 3; ++k)
    Stroke(f, shoulder + Vec{-8.0f - 5.0f * k, 6.0f - 2.0f * lift}, shoulder + Vec{-14.0f - 5.0f * k, 2.0f - 6.0f * lift},
           look.wing.deep);
}

// Paints from back to front: far leg, tail, body, belly, neck and head, wing, near leg.
Canvas Draw(const Frame& fr, const Look& look, bool grounded) {
  Figure f = NewFigure(kCell, kCell + kFloorMargin, look.line);
  f.bandScale = 2;
  Vec body = {58.0f, 62.0f + fr.bodyY};
  float t = Rad(fr.tilt);
  // Turns a body point by the tilt, so attached parts follow the pitch. At 22 degrees the neck
  // base (10, -6) lands at about (11.5, -1.8), lower and further forward.
  auto local = [&](float x, float y) {  // body frame, x forward
    return body + Vec{x * std::cos(t) - y * std::sin(t), x * std::sin(t) + y * std::cos(t)};
  };
  Ramp farLeg = TintRamp(look.leg, look.line, 0.35f), farBody = TintRamp(look.body, look.line, 0.35f);
  int lowest = DrawLeg(f, local(-2.0f, 6.0f), fr.legF, fr.liftF, farBody, farLeg);

  // Tail plumes, then the body.
  for (int k = 0; k < 3; ++k) {
    // 190 points backward and slightly up. Adding the tilt keeps the plumes in line with the body,
    // and each plume is 3 pixels shorter than the one before.
    float a = 190 + k * 14 + 6 * fr.tailSway + fr.tilt;
    PartTaper(f, local(-12.0f, -2.0f + k * 2), local(-12.0f, -2.0f + k * 2) + Polar(20.0f - k * 3, a), 4.0f, 1.5f);
  }
  EndPart(f, look.wing, Edges(1, 1, true));
  PartEllipse(f, body, 19.0f, 14.0f);
  EndPart(f, look.body, Rounded(local(-5.0f, -6.0f), 16.0f, 2, true));
  PartEllipse(f, local(4.0f, 5.0f), 11.0f, 6.5f);
  // The normal is the body's own downward direction, so the pale belly keeps to the underside when
  // the bird pitches.
  PartClip(f, local(0.0f, 2.0f), Vec{-std::sin(t), std::cos(t)});
  EndPart(f, look.belly, Edges(1, 1), false);
  DrawNeckAndHead(f, local(10.0f, -6.0f), fr, look);
  DrawWing(f, local(6.0f, -6.0f), fr.wingLift, look);
  // The near leg comes last to overlap body and wing, and the lower of both feet sets the standing
  // row.
  lowest = std::max(lowest, DrawLeg(f, local(2.0f, 7.0f), fr.legN, fr.liftN, look.body, look.leg));
  FinishFigure(f);
  if (!grounded) return CropToCell(f.art, kCell);
  return StandOnRow(f.art, lowest, FeetRow(kHalfHeight, kCell), kCell);
}

}  // namespace

// One sheet per palette, numbered from 1. The append order fixes the cell numbers, and 31 cells
// fit the 8 by 4 grid with one place left.
static void WriteFallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    std::vector<Canvas> cells;
    for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Walk(i / float(kCycle)), look, true));
    for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Charge(i / float(kCycle)), look, true));
    for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Wary(i / float(kCycle)), look, true));
    cells.push_back(Draw(Jump(), look, false));
    WriteEnemySheet(context, "fallf" + std::to_string(v + 1), cells, kCell, 4);
  }
}

static const CharacterSheetWriter kWriter("fallf", WriteFallfPictures);
