// "hallf": a lanky goblin skirmisher who throws spinning blades. Sheets
// hallf1-3 (61 cells of 64 x 64) and hballf1-3 (31 cells of 128 x 128),
// facing right: walk, run, the standing throw, and the jump.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

// ---- Body ----
const float kHalfHeight = kEnemyKinds[KindHallf].bodyHeight.size / 2;  // of its body at normal size
// Scales the drawing and the body height in Draw alike, so the large goblin's feet still meet the
// floor.
const float kLargeFactor = 1.0f + kEnemyKinds[KindHallf].bodyHeight.growth;  // large ones are bigger
// Walk, run and throw each take their own strip length, since the normal sheet's strips need not
// be equal. The large sheet below uses one length for all three.
const int kWalkCells = LookOf(KindHallf, 0).strips[0].count, kRunCells = LookOf(KindHallf, 0).strips[1].count,
          kThrowCells = LookOf(KindHallf, 0).strips[2].count;
const int kLargeCycle = LookOf(KindHallf, 1).strips[0].count;
// The green scout's own green is the woods' (about 30 degrees apart in
// hue): its rim light is turned toward crimson (a warm peach once lifted),
// far in hue from the leaves.
constexpr Rgb kGreenOnesRim = MakeRgb(240, 70, 100);

// The colours of one variant. `rim` goes unchanged to WriteEnemySheet, while the rest is used by
// the painters.
struct Look {
  Ramp skin, cloth, leather, blade;
  Rgb eye, line;
  Rgb rim = kKey;  // the rim light's tint, if not its own hue
};

// `variant` is an index from 0 to kVariants - 1. Just variant 0 sets a rim tint, and just variant
// 2 gets a golden blade.
Look Palette(int variant) {
  // Green scout, amber raider, crimson veteran.
  const Rgb skins[kVariants] = {MakeRgb(112, 176, 72), MakeRgb(214, 140, 58), MakeRgb(178, 52, 70)};
  const Rgb cloths[kVariants] = {MakeRgb(128, 92, 58), MakeRgb(78, 80, 112), MakeRgb(52, 40, 60)};
  const Rgb eyes[kVariants] = {MakeRgb(255, 230, 80), MakeRgb(255, 255, 255), MakeRgb(120, 255, 240)};
  Look l;
  l.skin = MakeRamp(skins[variant]);
  l.cloth = MakeRamp(cloths[variant]);
  l.leather = MakeRamp(MakeRgb(96, 64, 40));
  l.blade = MakeRamp(variant == 2 ? MakeRgb(230, 200, 120) : MakeRgb(196, 206, 222));
  l.eye = eyes[variant];
  l.line = MakeRgb(34, 20, 40);
  if (variant == 0) l.rim = kGreenOnesRim;
  return l;
}

// Hip and shoulder widths keep their defaults. A straight leg is 26 long and the small hip lies at
// row 36, so it ends near row 62 of 64; a foot below that needs the floor margin.
const Proportions kBody = [] {
  Proportions b;
  b.thigh = 13, b.shin = 13, b.foot = 4.5f, b.torso = 17, b.neck = 6.5f, b.upperArm = 9, b.forearm = 9;
  return b;
}();

// A pose starts with the blade in hand and the mouth closed, so just Throw has to hide the blade.
struct Frame {
  Limbs limbs;
  bool bladeInHand = true;
  float mouth = 0;  // open when above 0.5
};

// Stride returns a whole Limbs, so the head angle has to be set after it or it would be
// overwritten.
Frame Walk(float phase) {
  Frame f;
  f.limbs = Stride(phase, 26, 46, 26, 12);
  f.limbs.head = -8;
  return f;
}

// The walk with more swing, lift, arm movement and lean, the head tipped further against that lean
// and the mouth open.
Frame Run(float phase) {
  Frame f;
  f.limbs = Stride(phase, 36, 72, 44, 22);
  f.limbs.head = -16;
  f.mouth = 1;
  return f;
}

// Blends through ready, wind-up, hurl and back to ready. Starting and ending on the same key lets
// the strip loop.
Frame Throw(float phase) {
  // Wind up, hurl the blade, draw a new one.
  Limbs ready;
  ready.lean = 8, ready.head = -6;
  ready.thighN = 22, ready.shinN = -6, ready.thighF = -18, ready.shinF = -22;
  ready.armN = 30, ready.foreN = 70, ready.armF = 20, ready.foreF = 50;
  // Copied from the finished `ready`, so legs and head carry over unless they are set again.
  Limbs wind = ready;
  wind.lean = -6, wind.armN = -130, wind.foreN = -150, wind.armF = 60, wind.foreF = 90;
  Limbs hurl = ready;
  hurl.lean = 20, hurl.head = -2, hurl.armN = 110, hurl.foreN = 100, hurl.armF = -40, hurl.foreF = -20;
  hurl.thighN = 34, hurl.thighF = -26;
  const float times[5] = {0, 0.35f, 0.5f, 0.7f, 1.0f};
  // `hurl` stands twice, at 0.5 and 0.7, to hold the follow-through before the arm returns.
  const Limbs keys[5] = {ready, wind, hurl, hurl, ready};
  KeySpan span = FindKeys(times, 5, phase);
  Frame f;
  f.limbs = BlendLimbs(keys[span.from], keys[span.to], span.t);
  // The blade vanishes just before the arm is fully out at 0.5 and returns during the recovery. In
  // the large strip of ten, cells 5 to 8 have an empty hand.
  f.bladeInHand = phase < 0.48f || phase > 0.82f;
  f.mouth = phase > 0.4f && phase < 0.7f ? 1 : 0;
  return f;
}

// One pose for the air, with both arms thrown up and the blade still held.
Frame Jump() {
  Frame f;
  Limbs& p = f.limbs;
  p.lean = 6, p.head = -4;
  p.thighN = 60, p.shinN = -20, p.footN = 30, p.thighF = 10, p.shinF = -60, p.footF = 50;
  p.armN = 140, p.foreN = 120, p.armF = -120, p.foreF = -100;
  return f;
}

void DrawBlade(Figure& f, Vec at, float s, const Ramp& ramp) {
  // A crescent throwing blade.
  PartEllipse(f, at, 3.6f * s, 3.6f * s);
  // The bite is centred up and right of the disc. At scale 1 it reaches about 4.6 pixels out, past
  // the disc's 3.6, so it breaks through the rim and leaves a crescent about 2.6 thick on the
  // other side.
  PartEraseEllipse(f, at + Vec{1.6f * s, -0.8f * s}, 2.8f * s, 2.8f * s);
  EndPart(f, ramp, Edges(1, 1));
}

void DrawFarArm(Figure& f, const Joints& j, const Look& look, float s) {
  // Tinted toward the skin's own deepest tone, so the far arm darkens without leaving the
  // variant's hue.
  Ramp farSkin = TintRamp(look.skin, look.skin.deep, 0.35f);
  PartCapsule(f, j.shoulderF, j.elbowF, 1.8f * s);
  PartCapsule(f, j.elbowF, j.handF, 1.5f * s);
  EndPart(f, farSkin);
}

// The far leg, the torso and the near leg over it. Returns the lowest row the feet reach.
int DrawLegsAndTorso(Figure& f, const Joints& j, const Look& look, float s, bool detail) {
  Ramp farSkin = TintRamp(look.skin, look.skin.deep, 0.35f), farCloth = TintRamp(look.cloth, look.cloth.deep, 0.35f);
  // Starts at the value LowestPartRow gives for an empty part, so a real row always wins. The
  // lambda below raises it for both legs.
  int lowest = -1;
  // Used for the far leg before the torso and the near leg after it. It captures by reference, so
  // both calls update the same `lowest`.
  auto leg = [&](Vec h, Vec k, Vec a, Vec t, const Ramp& skin, const Ramp& cloth) {
    PartCapsule(f, h, k, 2.4f * s);
    EndPart(f, cloth);
    PartCapsule(f, k, a, 1.7f * s);
    PartTaper(f, a, t, 1.7f * s, 1.2f * s);
    // Taken while shin and foot are still the current part; EndPart would clear them.
    lowest = std::max(lowest, LowestPartRow(f));
    EndPart(f, skin);
    if (detail) {
      // Cloth wraps round the shin and a claw on the toes.
      Vec d = (a - k) * (1.0f / std::hypot(a.x - k.x, a.y - k.y)), n = {-d.y, d.x};
      // Two wraps, at 35% and 55% of the shin. Each slants 1.5 pixels down the leg, which reads as
      // wound cloth.
      for (float t0 : {0.35f, 0.55f}) {
        Vec c = Lerp(k, a, t0);
        Stroke(f, c - n * (2.0f * s), c + n * (2.0f * s) + d * 1.5f, cloth.lo);
      }
      Dot(f, t + Vec{1.0f, 0.5f}, look.leather.deep);
    }
  };
  leg(j.hipF, j.kneeF, j.ankleF, j.toeF, farSkin, farCloth);
  // Torso: a hunched vest over a belt and a ragged loincloth.
  PartTaper(f, j.hip, j.neck, 3.6f * s, 4.4f * s);
  EndPart(f, look.skin, Edges(1, 1));
  // The vest is 0.2 wider than the torso and stops 15% short of either end, leaving skin at waist
  // and neck.
  PartTaper(f, Lerp(j.hip, j.neck, 0.15f), Lerp(j.hip, j.neck, 0.85f), 3.8f * s, 4.6f * s);
  // Keeps the side behind the neck, tilted slightly by j.up, so the vest lies on the back and the
  // chest stays bare.
  PartClip(f, j.neck, j.right * -1.0f + j.up * 0.2f);
  EndPart(f, look.cloth, Edges(1, 1, true));
  // Painted before the near leg, so that thigh passes in front of the loincloth.
  PartPolygon(f, {j.hip - j.right * 4.0f * s, j.hip + j.right * 4.0f * s, j.hip + j.right * 3.0f * s - j.up * 7.0f * s,
                  j.hip - j.up * 5.0f * s, j.hip - j.right * 3.5f * s - j.up * 7.5f * s});
  EndPart(f, look.leather, Edges(1, 1));
  leg(j.hipN, j.kneeN, j.ankleN, j.toeN, look.skin, look.cloth);
  if (detail) {
    Stroke(f, Lerp(j.hip, j.neck, 0.3f), Lerp(j.hip, j.neck, 0.8f), look.cloth.deep);
    Stroke(f, j.hip - j.right * 3.5f * s + j.up * s, j.hip + j.right * 3.5f * s + j.up * s, look.leather.deep);
  }
  return lowest;
}

// Head: long nose, a tall pointed ear, a bright eye, and a hood of ragged
// cloth over the crown.
void DrawHead(Figure& f, const Joints& j, const Frame& frame, const Look& look, float s, bool detail) {
  const Limbs& p = frame.limbs;
  // The ear comes first so the skull covers its root.
  PartPolygon(f, {HeadLocal(j, p, -3.0f, -0.5f), HeadLocal(j, p, -10.5f, -5.0f), HeadLocal(j, p, -2.0f, -4.0f)});
  EndPart(f, look.skin, Edges(1, 1));
  PartEllipse(f, j.headCentre, 5.0f * s, 4.6f * s);
  // Nose and jaw join the skull's part before it ends, so all three are shaded as one shape with
  // no dark line between them.
  PartTaper(f, HeadLocal(j, p, 3.0f, 0.0f), HeadLocal(j, p, 8.5f, 1.6f), 1.9f * s, 1.1f * s);
  PartTaper(f, HeadLocal(j, p, 1.0f, 3.0f), HeadLocal(j, p, 4.5f, 4.0f), 1.6f * s, 1.2f * s);  // jaw
  EndPart(f, look.skin, Rounded(HeadLocal(j, p, -1.0f, -2.0f), 5.0f * s), false);
  if (detail) {
    PartPolygon(f, {HeadLocal(j, p, -3.5f, -1.5f), HeadLocal(j, p, -8.5f, -4.6f), HeadLocal(j, p, -3.0f, -3.4f)});
    EndPartFlat(f, look.skin.lo);
  }
  Vec eye = HeadLocal(j, p, 2.2f, -1.0f);
  PartEllipse(f, eye, 1.2f * s, 1.0f * s);
  EndPartFlat(f, look.eye);
  // One pixel in the outline colour, moved forward so that he looks the way he faces.
  Dot(f, eye + Vec{0.4f * s, 0}, look.line);
  Stroke(f, HeadLocal(j, p, 1.0f, 2.8f), HeadLocal(j, p, 4.5f, 2.4f), look.skin.deep);  // mouth
  if (frame.mouth > 0.5f) {
    PartEllipse(f, HeadLocal(j, p, 3.2f, 3.0f), 1.4f * s, 1.0f * s);
    EndPartFlat(f, look.skin.deep);
  }
  if (detail) {  // a jutting fang and a ring in the ear
    // The tip has the smaller y and y points down, so the fang juts upward.
    PartPolygon(f, {HeadLocal(j, p, 3.6f, 2.2f), HeadLocal(j, p, 4.4f, 2.2f), HeadLocal(j, p, 4.1f, 0.9f)});
    EndPartFlat(f, MakeRgb(250, 244, 220));
    Dot(f, HeadLocal(j, p, -4.5f, -1.2f), MakeRgb(236, 196, 80));
    Dot(f, HeadLocal(j, p, -4.5f, -0.6f), MakeRgb(236, 196, 80));
  }
  // Hood of ragged cloth over the crown.
  PartEllipse(f, HeadLocal(j, p, -1.2f, -1.8f), 5.4f * s, 4.6f * s);
  // The normal points up and backward, so the hood keeps the crown and the back of the head and
  // leaves the face open. It is painted last, over the skull and the ear's root.
  PartClip(f, HeadLocal(j, p, 0.5f, -2.0f), Vec{-0.5f, -1.0f});
  EndPart(f, look.cloth, Rounded(HeadLocal(j, p, -2.0f, -4.0f), 5.0f * s), false);
}

// Near arm with the blade.
void DrawNearArm(Figure& f, const Joints& j, const Frame& frame, const Look& look, float s, bool detail) {
  const Limbs& p = frame.limbs;
  // Hung a little beyond the hand along the forearm's angle, and painted first so the arm and fist
  // overlap it.
  if (frame.bladeInHand) DrawBlade(f, j.handN + Hang(1.5f * s, p.foreN), s, look.blade);
  PartCapsule(f, j.shoulderN, j.elbowN, 1.9f * s);
  PartCapsule(f, j.elbowN, j.handN, 1.6f * s);
  EndPart(f, look.skin);
  PartEllipse(f, j.handN, 1.8f * s, 1.8f * s);
  EndPart(f, look.skin, Edges(1, 1), false);
  if (detail) {
    // A bracer from 45% to 80% of the forearm, 0.3 wider than the arm so it stands out on both
    // sides.
    PartCapsule(f, Lerp(j.elbowN, j.handN, 0.45f), Lerp(j.elbowN, j.handN, 0.8f), 1.9f * s);
    EndPart(f, look.leather, Edges(1, 1));
  }
}

// Paints one cell at either size. The large one gets a bigger cell, scaled bones, wider shading
// bands and the extra details, which would crowd a cell of 64.
Canvas Draw(const Frame& frame, const Look& look, bool large, bool grounded) {
  const int cell = large ? 128 : 64;
  const float s = large ? kLargeFactor : 1.0f;
  const bool detail = large;
  const Limbs& p = frame.limbs;
  Figure f = NewFigure(cell, cell + kFloorMargin, look.line);
  f.bandScale = large ? 2 : 1;
  // The offset grows with the scale, so the hip keeps its place relative to the body at both
  // sizes.
  Vec hip = {cell / 2.0f, cell / 2.0f + 4.0f * s};
  Joints j = BuildJoints(kBody, p, hip, s);
  DrawFarArm(f, j, look, s);
  const int lowest = DrawLegsAndTorso(f, j, look, s, detail);
  DrawHead(f, j, frame, look, s, detail);
  DrawNearArm(f, j, frame, look, s, detail);
  FinishFigure(f);
  if (!grounded) return CropToCell(f.art, cell);
  // The body height is scaled as the drawing is; with the normal height the large figure would
  // stand on the wrong row.
  return StandOnRow(f.art, lowest, FeetRow(kHalfHeight * (large ? kLargeFactor : 1.0f), cell), cell);
}

}  // namespace

static void WriteHallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    std::vector<Canvas> normal;
    // Dividing by the strip's own count spreads one full cycle over it, whatever its length, and
    // stops one step short of phase 1.
    for (int i = 0; i < kWalkCells; ++i) normal.push_back(Draw(Walk(i / float(kWalkCells)), look, false, true));
    for (int i = 0; i < kRunCells; ++i) normal.push_back(Draw(Run(i / float(kRunCells)), look, false, true));
    for (int i = 0; i < kThrowCells; ++i) normal.push_back(Draw(Throw(i / float(kThrowCells)), look, false, true));
    normal.push_back(Draw(Jump(), look, false, false));
    // kRimLuminance is the parameter's default, spelled out because kRimGold comes after it. The 8
    // rows give 64 places for 61 cells.
    WriteEnemySheet(context, "hallf" + std::to_string(v + 1), normal, 64, 8, look.rim, kRimLuminance, kRimGold);

    std::vector<Canvas> large;
    // Reuses the same pose functions at kLargeCycle steps, so a change to a pose shows in both
    // sheets.
    for (int i = 0; i < kLargeCycle; ++i) large.push_back(Draw(Walk(i / float(kLargeCycle)), look, true, true));
    for (int i = 0; i < kLargeCycle; ++i) large.push_back(Draw(Run(i / float(kLargeCycle)), look, true, true));
    for (int i = 0; i < kLargeCycle; ++i) large.push_back(Draw(Throw(i / float(kLargeCycle)), look, true, true));
    large.push_back(Draw(Jump(), look, true, false));
    // Three strips of ten and the jump make 31 cells, which fit 4 rows of 8.
    WriteEnemySheet(context, "hballf" + std::to_string(v + 1), large, 128, 4, look.rim, kRimLuminance, kRimGold);
  }
}

// Passes the writer on when the program starts; the name given here is separate from the sheet
// names built above.
static const CharacterSheetWriter kWriter("hallf", WriteHallfPictures);
