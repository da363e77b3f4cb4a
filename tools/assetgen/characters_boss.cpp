// "1bossall": the warlord of the first area, a horned giant in iron with a
// spiked shield and a cleaver. 32 cells of 128 x 128 facing right: walk 0-9,
// stand 10-19, the cleaver swing that looses blades 20-29, jump 30, and the
// guard behind his shield 31.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

// Paints the boss's cells and hands them to the sheet writer. Each pose function turns a phase, or
// nothing for the single poses, into a Frame of joint angles, cleaver direction and effects. Draw
// turns that Frame into joints with BuildJoints and calls the part painters from back to front, so
// their call order decides what covers what. The painters share one Figure holding the part under
// construction, so each must end its part before the next shape begins. WriteBossPicture fixes the
// cell numbers by the order in which it appends the poses.
constexpr int kCell = 128;
// Half the body box height from the game's own table, so the feet row worked out in Draw follows
// the box the game uses.
const float kHalfHeight = kEnemyKinds[KindBoss1].bodyHeight.size / 2;
// The first strip's count serves walk, stand and swing alike. With ten cells each, plus jump and
// guard, the sheet has 32 cells, which fills its 8 by 4 grid.
const int kCycle = LookOf(KindBoss1, 1).strips[0].count;
constexpr float kHeadForward = 16.0f;  // the head juts forward from his hunched shoulders

// Filled in by a lambda so the result can be const while unnamed fields keep their defaults. Thigh
// plus shin is 39, so from the hip at row 74 a straight leg ends near row 113 of the 128.
const Proportions kBody = [] {
  Proportions b;
  b.thigh = 20, b.shin = 19, b.foot = 8, b.torso = 27, b.neck = 13, b.upperArm = 15, b.forearm = 15;
  b.hipWidth = 6, b.shoulderWidth = 2;
  return b;
}();

const Rgb kLine = MakeRgb(22, 14, 30);
const Ramp kArmour = MakeRamp(MakeRgb(92, 98, 118));
// The same base colour as kArmour, moved 40% toward a dark violet so the far limbs recede. Change
// both bases together, or near and far armour stop matching.
const Ramp kArmourFar = TintRamp(MakeRamp(MakeRgb(92, 98, 118)), MakeRgb(30, 26, 50), 0.4f);
const Ramp kBronze = MakeRamp(MakeRgb(196, 138, 64));
const Ramp kCloth = MakeRamp(MakeRgb(104, 42, 118));
const Ramp kSkin = MakeRamp(MakeRgb(138, 156, 108));
const Ramp kBone = MakeRamp(MakeRgb(234, 222, 192));
const Ramp kSteel = MakeRamp(MakeRgb(170, 180, 198));
const Ramp kCape = MakeRamp(MakeRgb(128, 30, 44));
const Ramp kWood = MakeRamp(MakeRgb(110, 70, 44));
const Rgb kEye = MakeRgb(255, 120, 40), kEyeCore = MakeRgb(255, 236, 150);

// Everything that differs between two cells. The defaults give no smear, a lowered guard and
// half-lit eyes, so a pose sets just what it needs.
struct Frame {
  Limbs limbs;
  float cleaver = 60;     // blade direction, screen angle
  // Start and end of the blade's trail in the same screen angles as `cleaver`, then its strength;
  // strength 0 makes Draw skip the trail.
  float smearFrom = 0, smearTo = 0, smear = 0;
  bool guard = false;     // shield held in front
  float glow = 0.5f;      // eye glow 0..1
};

// Stride supplies legs and lean, then all four arm angles are replaced because the arms carry a
// shield and a cleaver. The arms move against each other: at phase 0.25 armF is 26 while armN is
// 10, and the blade has turned to 30.
Frame Walk(float phase) {
  Frame f;
  f.limbs = Stride(phase, 22, 40, 14, 8);
  Limbs& p = f.limbs;
  p.head = -4;
  p.armF = 20 + 6 * std::sin(phase * 2 * kPi), p.foreF = 70;
  p.armN = 20 - 10 * std::sin(phase * 2 * kPi), p.foreN = 60;
  f.cleaver = 40 - 10 * std::sin(phase * 2 * kPi);
  return f;
}

// A breathing loop driven by w, which runs from -1 to 1. The thighs and shins keep fixed angles,
// so the legs hold still while lean, head and arms move.
Frame Stand(float phase) {
  Frame f;
  Limbs& p = f.limbs;
  float w = Cycle(phase);
  p.lean = 4 + 2 * w, p.head = -3 + 2 * w;
  p.thighN = 14, p.shinN = 0, p.thighF = -12, p.shinF = -6;
  p.armF = 22 + 3 * w, p.foreF = 72;
  p.armN = 16 + 3 * w, p.foreN = 50 + 4 * w;
  p.hipY = 0.8f * w;
  f.cleaver = 70 + 4 * w;
  // Spans 0 to 1 but peaks at phase 0.95, away from the breath's peak at 0.25. With ten cells just
  // 9 and 0 rise above 0.8, where DrawHead adds its extra spark.
  f.glow = 0.5f + 0.5f * Cycle(phase, 0.3f);
  return f;
}

// Blends between four keys: stand, raised, struck, stand. Beginning and ending on Stand(0) lets
// the strip join the standing one without a jump.
Frame Swing(float phase) {
  // Raise the cleaver high behind, bring it down and forward, recover.
  Limbs raised;
  raised.lean = -6, raised.head = -8;
  raised.thighN = 22, raised.shinN = 0, raised.thighF = -20, raised.shinF = -10;
  raised.armF = 40, raised.foreF = 90;
  raised.armN = -150, raised.foreN = -170;
  // Copied once `raised` is complete, so the shins carry over and just the changed angles are set
  // below.
  Limbs struck = raised;
  struck.lean = 16, struck.head = 0, struck.armN = 58, struck.foreN = 68, struck.armF = 10, struck.foreF = 50;
  struck.thighN = 30, struck.thighF = -26;
  const float times[4] = {0, 0.35f, 0.5f, 1.0f};
  const Limbs keys[4] = {Stand(0).limbs, raised, struck, Stand(0).limbs};
  // One blade angle per key, in the same order as `keys`. They blend as plain numbers, so raising
  // from 70 to -120 passes through 0 and -90, in front and overhead, not round behind the back.
  const float blades[4] = {70, -120, 62, 70};
  KeySpan span = FindKeys(times, 4, phase);
  Frame f;
  f.limbs = BlendLimbs(keys[span.from], keys[span.to], span.t);
  f.cleaver = Mixf(blades[span.from], blades[span.to], span.t);
  // The trail starts at the raised blade angle, the -120 in `blades`, and ends at the current
  // blade. With ten cells it shows in cell 4 at full strength and in cell 5 at half; cell 6 is
  // already outside the range.
  if (phase >= 0.4f && phase < 0.6f) f.smearFrom = -120, f.smearTo = f.cleaver, f.smear = phase < 0.5f ? 1.0f : 0.5f;
  f.glow = 0.6f + 0.4f * std::sin(phase * kPi);
  return f;
}

// A single airborne pose. It is drawn ungrounded, so the legs' height in the cell comes from the
// hip position and these angles, not from the floor row.
Frame Jump() {
  Frame f;
  Limbs& p = f.limbs;
  p.lean = 6, p.head = -6;
  p.thighN = 60, p.shinN = -10, p.footN = 20, p.thighF = 20, p.shinF = -40, p.footF = 30;
  p.armN = -115, p.foreN = -135, p.armF = 60, p.foreF = 100;
  f.cleaver = -160;
  f.glow = 1;
  return f;
}

// A deep crouch with the far shin folded back. The guard flag moves the shield and the cleaver
// from behind the arm to the front.
Frame Guard() {
  Frame f;
  Limbs& p = f.limbs;
  p.lean = 14, p.head = 6, p.hipY = 10;
  p.thighN = 62, p.shinN = -8, p.thighF = -30, p.shinF = -66, p.footF = 40;
  p.armF = 70, p.foreF = 40;
  p.armN = 20, p.foreN = 60;
  f.cleaver = -40;
  f.guard = true;
  f.glow = 1;
  return f;
}

// Built from the back forward: spikes, wooden disc, iron rim, bronze centre. The spikes' bases lie
// 2 pixels inside the radius, so the disc hides their roots.
void DrawShield(Figure& f, Vec centre, bool front) {
  float r = front ? 19.0f : 16.0f;
  for (int k = 0; k < 8; ++k) {  // spikes around the rim
    Vec d = Polar(1.0f, k * 45.0f + 22.5f);
    // A quarter turn from d, giving the width direction of each spike. On the front shield a spike
    // runs from 17 to 24 pixels out.
    Vec n = {-d.y, d.x};
    PartPolygon(f, {centre + d * (r - 2) + n * 2.5f, centre + d * (r + 5), centre + d * (r - 2) - n * 2.5f});
  }
  EndPart(f, kSteel, Edges(1, 1));
  PartEllipse(f, centre, r, r);
  EndPart(f, kWood, Rounded(centre + Vec{-r * 0.35f, -r * 0.35f}, r, 2, true));
  PartEllipse(f, centre, r, r);
  // Cuts the current part down to a ring 3 pixels wide. The wood is already painted on the figure,
  // so it stays and shows through the middle.
  PartEraseEllipse(f, centre, r - 3, r - 3);
  EndPart(f, kArmour, Edges(1, 1), false);
  PartEllipse(f, centre, 5.0f, 5.0f);
  EndPart(f, kBronze, Rounded(centre + Vec{-1.5f, -1.5f}, 5.0f), false);
  for (int k = 0; k < 4; ++k) {  // rivets
    Vec d = Polar(r - 1.5f, k * 90.0f + 45.0f);
    Dot(f, centre + d, kBronze.hi);
  }
}

// `d` runs along the blade and `n` across it, with the cutting edge on the -n side. At the struck
// angle of 62 that side faces forward, to the right. The grip reaches 6 pixels past the hand and
// the blade starts at 5, so no gap opens between them.
void DrawCleaver(Figure& f, Vec hand, float angle) {
  Vec d = Polar(1.0f, angle), n = {-d.y, d.x};
  PartCapsule(f, hand - d * 5.0f, hand + d * 6.0f, 2.0f);
  EndPart(f, kWood, Edges(1, 1));
  Vec a = hand + d * 5.0f, b = hand + d * 30.0f;
  PartPolygon(f, {a + n * 2.0f, b + n * 2.5f, b + d * 4.0f - n * 3.0f, b - n * 11.0f, a - n * 7.0f, a - n * 3.0f});
  EndPart(f, kSteel, Edges(1, 2, true));
  Stroke(f, a - n * 6.0f + d * 1.0f, b - n * 10.0f, Mix(kSteel.hi, MakeRgb(255, 255, 255), 0.6f));  // the edge
  Stroke(f, a + n * 1.0f + d * 1.0f, b + n * 1.5f, kSteel.deep);  // the spine
  Dot(f, a + d * 3.0f - n * 1.0f, kBronze.mid);
  Dot(f, a + d * 9.0f - n * 1.0f, kBronze.mid);
}

// Paints an arc band straight into the finished pixels. It fills just the empty ones, so the trail
// appears behind the figure and covers none of it.
void DrawSmear(Canvas& art, Vec pivot, float radius, float from, float to, float strength) {
  float lo = std::min(from, to), hi = std::max(from, to);
  float thickness = 6 + 12 * strength;
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      if (art.Get(x, y) != kKey) continue;
      float dx = x + 0.5f - pivot.x, dy = y + 0.5f - pivot.y, r = std::hypot(dx, dy);
      if (r > radius || r < radius - thickness) continue;
      // atan2 answers within -180 to 180, while the sweep may use other turns. The loops bring the
      // angle within half a turn of `lo`: with lo at -120, 170 becomes -190 and is rejected as
      // lying before the sweep.
      float a = std::atan2(dy, dx) * 180 / kPi;
      while (a < lo - 180) a += 360;
      while (a > lo + 180) a -= 360;
      if (a < lo || a > hi) continue;
      // Runs from 0 at the sweep's start to 1 at the blade, so `from` and `to` must differ. The
      // next test narrows the band by it: at full strength it is 18 pixels thick at the blade and
      // 9 halfway.
      float u = (a - from) / (to - from);
      if (r < radius - thickness * u) continue;
      art.Set(x, y, u < 0.35f ? MakeRgb(150, 110, 200) : radius - r < 3 ? MakeRgb(255, 240, 220) : MakeRgb(255, 170, 90));
    }
}

// A ragged war cloak hanging from his shoulders behind him.
void DrawCloak(Figure& f, const Joints& j, const Limbs& p) {
  // The outline goes front shoulder, back shoulder, then along the hem from back to front. Keeping
  // this order stops the polygon from crossing itself.
  std::vector<Vec> cloak{TorsoLocal(j, 4.0f, -1.0f), TorsoLocal(j, -10.0f, -1.0f)};
  constexpr int kTatters = 7;
  for (int k = 0; k <= kTatters; ++k) {
    float t = k / float(kTatters);
    float sway = 3.0f * std::sin(Rad(p.lean) * 4 + t * 3);
    float hem = std::min(j.hip.y + 36.0f, std::max(j.ankleN.y, j.ankleF.y) + 2.0f);  // never below the feet
    // Odd points are pulled up 7 pixels to make the tatters. Without the sway, point 0 is 30
    // pixels behind the neck at hem - 4, and point 1 at about hem - 10.4.
    cloak.push_back(Vec{j.neck.x - 30.0f + 26.0f * t + sway, hem + ((k & 1) ? -7.0f : 0.0f) + 4.0f * t - 4.0f});
  }
  PartPolygon(f, cloak);
  EndPart(f, kCape, Edges(1, 2, true));
}

// Shield on the far arm, behind him unless he guards.
void DrawFarArm(Figure& f, const Joints& j, bool guard) {
  // Painted before the arm so the arm lies over it. DrawNearArm paints the shield when he guards,
  // so each cell has exactly one.
  if (!guard) DrawShield(f, j.handF + Vec{-4, -2}, false);
  PartCapsule(f, j.shoulderF, j.elbowF, 5.0f);
  PartCapsule(f, j.elbowF, j.handF, 4.5f);
  EndPart(f, kArmourFar);
}

// An armoured leg over its cloth thigh. Returns the lowest row it reaches.
int DrawLeg(Figure& f, Vec h, Vec k, Vec a, Vec t, const Ramp& armour, const Ramp& cloth) {
  PartCapsule(f, h, k, 6.5f);
  EndPart(f, cloth);
  PartTaper(f, k, a, 6.0f, 5.0f);
  PartPolygon(f, {a + Vec{-5.5f, -3}, t + Vec{2, -2.5f}, t + Vec{2.5f, 3.5f}, a + Vec{-5.5f, 3.5f}});
  // Read here because EndPart clears the part. It covers shin and boot but not thigh or knee
  // plate, so Draw stands him on his boots.
  const int lowest = LowestPartRow(f);
  EndPart(f, armour, Edges(1, 2, true));
  PartEllipse(f, k, 5.0f, 5.0f);
  EndPart(f, armour, Rounded(k + Vec{-1.5f, -1.5f}, 5.0f), false);
  Dot(f, k + Vec{-1, -1}, kBronze.hi);
  return lowest;
}

// Tabard hanging between the legs.
void DrawTabard(Figure& f, const Joints& j) {
  // Subtracting j.up goes down. The middle hangs 24 pixels and the corners 22, which gives a blunt
  // point.
  PartPolygon(f, {j.hip - j.right * 8.0f, j.hip + j.right * 8.0f, j.hip + j.right * 7.0f - j.up * 22.0f,
                  j.hip - j.up * 24.0f, j.hip - j.right * 7.0f - j.up * 22.0f});
  EndPart(f, kCloth, Edges(1, 2, true));
}

// Iron torso: banded plates, a bronze skull on the chest, belt and tassets.
void DrawTorso(Figure& f, const Joints& j) {
  PartTaper(f, j.hip, j.neck, 10.5f, 14.5f);
  EndPart(f, kArmour, Rounded(TorsoLocal(j, -4.0f, 8.0f), 20.0f, 2, true));
  // A dark line with a light one directly below reads as one plate's edge over the next. The bands
  // come before the skull, which covers their middle.
  for (float band : {7.0f, 13.0f, 19.0f}) {  // overlapping plates
    Stroke(f, TorsoLocal(j, -13.0f, band), TorsoLocal(j, 13.0f, band), kArmour.deep);
    Stroke(f, TorsoLocal(j, -13.0f, band + 1.0f), TorsoLocal(j, 13.0f, band + 1.0f), kArmour.hi);
  }
  PartEllipse(f, TorsoLocal(j, 8.5f, 9.0f), 4.0f, 4.5f);
  EndPart(f, kBronze, Rounded(TorsoLocal(j, 7.5f, 7.5f), 4.5f), false);
  Dot(f, TorsoLocal(j, 7.5f, 8.5f), kLine), Dot(f, TorsoLocal(j, 9.5f, 8.5f), kLine);
  Stroke(f, TorsoLocal(j, 7.5f, 11.5f), TorsoLocal(j, 9.5f, 11.5f), kBronze.deep);
  PartCapsule(f, j.hip - j.right * 10.0f + j.up * 3.0f, j.hip + j.right * 10.0f + j.up * 3.0f, 2.5f);
  EndPart(f, kBronze, Edges(1, 1), false);
  for (int k = -1; k <= 1; k += 2) {
    Vec c = j.hip + j.right * (k * 6.0f) - j.up * 3.0f;
    PartPolygon(f, {c - j.right * 4.5f + j.up * 2.0f, c + j.right * 4.5f + j.up * 2.0f, c + j.right * 4.0f - j.up * 7.0f,
                    c - j.right * 4.0f - j.up * 7.0f});
    EndPart(f, kArmour, Edges(1, 1, true));
  }
}

// Head: tusked jaw under a horned helm, eyes burning in the slit.
void DrawHead(Figure& f, const Joints& j, const Limbs& p, float glow) {
  // Order hides the joins: the helm covers the roots of the horns, and the slit and eyes go on
  // last. `p` must be the same pose the joints were built from, or the head's parts drift from the
  // neck.
  PartEllipse(f, HeadLocal(j, p, 2.0f, 4.0f), 8.0f, 6.5f);
  EndPart(f, kSkin, Rounded(HeadLocal(j, p, 0.0f, 2.0f), 8.0f), false);
  for (int side = 0; side < 2; ++side) {
    float x = side ? 6.5f : 2.0f;
    PartPolygon(f, {HeadLocal(j, p, x - 1.2f, 6.0f), HeadLocal(j, p, x + 1.2f, 6.0f), HeadLocal(j, p, x + 0.8f, 1.5f)});
  }
  EndPart(f, kBone, Edges(1, 1));
  PartPolygon(f, {HeadLocal(j, p, -8.0f, -6.0f), HeadLocal(j, p, -13.0f, -14.0f), HeadLocal(j, p, -7.0f, -24.0f),
                  HeadLocal(j, p, -8.0f, -15.0f), HeadLocal(j, p, -3.0f, -8.0f)});
  PartPolygon(f, {HeadLocal(j, p, 3.0f, -8.0f), HeadLocal(j, p, 8.0f, -16.0f), HeadLocal(j, p, 16.0f, -21.0f),
                  HeadLocal(j, p, 10.0f, -12.0f), HeadLocal(j, p, 7.0f, -6.0f)});
  EndPart(f, kBone, Edges(1, 2, true));
  PartEllipse(f, HeadLocal(j, p, 0.0f, -3.0f), 10.0f, 8.5f);
  // Cuts the helm's oval below this line to uncover the jaw. The cheek guard is added afterwards
  // and so hangs lower, uncut.
  PartClip(f, HeadLocal(j, p, 0.0f, 2.0f), Vec{0, -1});
  PartPolygon(f, {HeadLocal(j, p, -10.0f, -3.0f), HeadLocal(j, p, -2.0f, -3.0f), HeadLocal(j, p, -4.0f, 6.0f),
                  HeadLocal(j, p, -10.0f, 5.0f)});
  EndPart(f, kArmour, Rounded(HeadLocal(j, p, -3.0f, -7.0f), 10.0f, 1, true), false);
  PartCapsule(f, HeadLocal(j, p, -10.0f, -1.0f), HeadLocal(j, p, 10.0f, -1.0f), 1.2f);
  EndPart(f, kBronze, Edges(1, 1), false);
  // Even at full glow the colour goes just 60% of the way to the core tone, so the spark below
  // still stands out.
  Rgb eye = Mix(kEye, kEyeCore, glow * 0.6f);
  PartCapsule(f, HeadLocal(j, p, 3.0f, 0.5f), HeadLocal(j, p, 8.5f, 0.5f), 0.9f);
  EndPartFlat(f, MakeRgb(40, 20, 30));
  Dot(f, HeadLocal(j, p, 5.5f, 0.5f), eye);
  Dot(f, HeadLocal(j, p, 6.5f, 0.5f), eye);
  if (glow > 0.8f) Dot(f, HeadLocal(j, p, 7.5f, 0.5f), kEyeCore);
}

// The cleaver, the near arm and the great pauldron; when he guards, the
// cleaver and the shield come in front of him.
void DrawNearArm(Figure& f, const Joints& j, const Frame& fr) {
  // Painted before the arm so the fist closes over the grip. In guard it waits until after the
  // pauldron, with the shield on top of it.
  if (!fr.guard) DrawCleaver(f, j.handN, fr.cleaver);
  PartCapsule(f, j.shoulderN, j.elbowN, 5.5f);
  PartCapsule(f, j.elbowN, j.handN, 5.0f);
  EndPart(f, kArmour, Edges(1, 2));
  PartEllipse(f, j.handN, 4.5f, 4.5f);
  EndPart(f, kArmourFar, Rounded(j.handN + Vec{-1.5f, -1.5f}, 4.5f), false);
  Vec pauldron = j.shoulderN - j.up * 3.0f - j.right * 4.0f;
  PartEllipse(f, pauldron, 8.0f, 6.0f);
  for (int k = 0; k < 2; ++k)  // spikes raking back from the shoulder
    PartPolygon(f, {pauldron + Vec{-5.0f + 3.0f * k, -5.0f + 1.0f * k}, pauldron + Vec{-13.0f + 2.0f * k, -9.0f + 4.0f * k},
                    pauldron + Vec{-7.0f + 3.0f * k, -1.0f + 1.0f * k}});
  EndPart(f, kArmour, Rounded(pauldron + Vec{-3, -3}, 8.5f, 1, true));
  Stroke(f, pauldron + Vec{-8, 2}, pauldron + Vec{8, 2}, kBronze.mid);
  if (fr.guard) {
    DrawCleaver(f, j.handN, fr.cleaver);
    DrawShield(f, TorsoLocal(j, 9.0f, 10.0f), true);
  }
}

// Paints one cell. The smear comes after FinishFigure so that it gets no outline and treats the
// outline as taken.
Canvas Draw(const Frame& fr, bool grounded) {
  Limbs p = fr.limbs;
  // Changes a copy, before BuildJoints, so every pose gets the same forward head without storing
  // it in its Frame.
  p.head += kHeadForward;
  Figure f = NewFigure(kCell, kCell + kFloorMargin, kLine);
  f.bandScale = 2;
  Joints j = BuildJoints(kBody, p, {64.0f, 74.0f}, 1.0f);
  DrawCloak(f, j, p);
  DrawFarArm(f, j, fr.guard);
  int lowest = DrawLeg(f, j.hipF, j.kneeF, j.ankleF, j.toeF, kArmourFar, TintRamp(kCloth, kLine, 0.3f));
  // The tabard, then the near leg over it.
  DrawTabard(f, j);
  // The lower of the two boots decides where the figure stands, whichever leg carries the weight.
  lowest = std::max(lowest, DrawLeg(f, j.hipN, j.kneeN, j.ankleN, j.toeN, kArmour, kCloth));
  DrawTorso(f, j);
  DrawHead(f, j, p, fr.glow);
  DrawNearArm(f, j, fr);
  FinishFigure(f);
  if (fr.smear > 0) DrawSmear(f.art, j.shoulderN, 37.0f, fr.smearFrom, fr.smearTo, fr.smear);
  if (!grounded) return CropToCell(f.art, kCell);
  return StandOnRow(f.art, lowest, FeetRow(kHalfHeight, kCell), kCell);
}

}  // namespace

// Phases run from 0 to 0.9 with ten cells and never reach 1, which would repeat the first cell.
// Just the jump is drawn ungrounded.
static void WriteBossPicture(const AssetContext& context) {
  std::vector<Canvas> cells;
  for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Walk(i / float(kCycle)), true));
  for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Stand(i / float(kCycle)), true));
  for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Swing(i / float(kCycle)), true));
  cells.push_back(Draw(Jump(), false));
  cells.push_back(Draw(Guard(), true));
  WriteEnemySheet(context, "1bossall", cells, kCell, 4);
}

// Constructed at program start, handing over the name and the function; nothing else here calls
// WriteBossPicture.
static const CharacterSheetWriter kWriter("boss", WriteBossPicture);
