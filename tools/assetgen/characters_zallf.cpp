// "zallf": an armoured gunner with an orb cannon for a forearm. Sheets zallf1,
// zallf2 (61 cells of 64 x 64) and bzallf2 (31 cells of 128 x 128), facing
// right: walk, the planted stance that aims and fires, the run, the jump.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

// Paints an armoured figure at two sizes from one set of poses. A pose function sets limb angles
// and the strength of the muzzle flash, Draw converts them to joints at the wanted scale and
// paints from the far arm forward to the cannon, and Sheet lines the cells up as walk, aim, run
// and jump. DrawCannonArm reports where the muzzle ended up, which Draw needs for the flash once
// the figure is finished. The writer makes two normal sheets and one large one.
const float kHalfHeight = kEnemyKinds[KindZallf].bodyHeight.size / 2;  // at normal size
// Serves both as the drawing scale of the large figure and as the factor on its half height, so
// the art and its feet row grow together.
const float kLargeHeightFactor = 1.0f + kEnemyKinds[KindZallf].bodyHeight.growth;
// The two sizes have their own cycle lengths: 20 cells make 3 * 20 + 1 = 61, and 10 make 31.
const int kCycle = LookOf(KindZallf, 0).strips[0].count, kLargeCycle = LookOf(KindZallf, 1).strips[0].count;
constexpr int kNormalSheets = 2;
// The gunner's dark steel stands in the castle's dark halls: its rim light
// is lifted further than other threats' (to 0.75), nearer white.
constexpr float kSteelRimLuminance = 0.75f;

struct Look {
  Ramp armour, trim, cloth, cannon;
  Rgb visor, glow, line;
};

Look Palette(int variant) {
  // Steel trooper, then a crimson-and-gold elite (and a black one kept in reserve).
  const Rgb armours[kVariants] = {MakeRgb(112, 138, 170), MakeRgb(170, 48, 52), MakeRgb(58, 52, 70)};
  const Rgb trims[kVariants] = {MakeRgb(214, 222, 230), MakeRgb(232, 184, 70), MakeRgb(200, 70, 80)};
  const Rgb glows[kVariants] = {MakeRgb(120, 230, 255), MakeRgb(255, 220, 90), MakeRgb(255, 90, 110)};
  Look l;
  l.armour = MakeRamp(armours[variant]);
  l.trim = MakeRamp(trims[variant]);
  l.cloth = MakeRamp(MakeRgb(60, 56, 72));
  l.cannon = MakeRamp(MakeRgb(82, 86, 98));
  l.visor = glows[variant];
  // Halfway to white: the first variant's (120, 230, 255) becomes about (187, 242, 255). It marks
  // the hottest spots, the visor's highlight and the heart of the flash.
  l.glow = Mix(glows[variant], MakeRgb(255, 255, 255), 0.5f);
  l.line = MakeRgb(24, 18, 40);
  return l;
}

const Proportions kBody = [] {
  Proportions b;
  b.thigh = 11, b.shin = 11, b.foot = 5, b.torso = 15, b.neck = 6, b.upperArm = 8, b.forearm = 8;
  b.hipWidth = 3, b.shoulderWidth = 4;
  return b;
}();

struct Frame {
  Limbs limbs;
  float flash = 0;  // muzzle flash 0..1
};

// Works on its own copy and replaces the near arm only, so the stride keeps its legs, lean and far
// arm. The upper arm goes from 40 at aim 0 to 80 at aim 1, while the forearm stays at 90 and keeps
// the cannon level.
Limbs CannonArm(Limbs p, float aim) {
  p.armN = 40 + aim * 40, p.foreN = 90;
  return p;
}

Frame Walk(float phase) {
  Frame f;
  f.limbs = CannonArm(Stride(phase, 22, 40, 14, 4), 0);
  // Follows CannonArm because that assignment replaces the whole set of limbs, head included.
  f.limbs.head = -2;
  return f;
}

Frame Run(float phase) {
  Frame f;
  f.limbs = CannonArm(Stride(phase, 32, 64, 30, 14), 0.2f);
  f.limbs.head = -8;
  return f;
}

Frame Aim(float phase) {
  // Planted wide, cannon levelled, a recoil kick twice a cycle.
  Frame f;
  Limbs& p = f.limbs;
  float breathe = Cycle(phase);
  float kick = std::max(0.0f, std::sin(phase * 4 * kPi));
  // The fourth power turns a smooth swell into a short jolt: a sine of 0.59 drops to 0.12, while
  // 0.95 still gives 0.82. With 20 cells two cells per kick pass the flash threshold of 0.3, with
  // 10 cells one.
  kick = kick * kick * kick * kick;
  p.lean = 2 - 6 * kick + breathe, p.head = -2;
  p.thighN = 24, p.shinN = 4, p.thighF = -22, p.shinF = -14;
  p.armN = 82 - 10 * kick, p.foreN = 90 - 14 * kick;
  p.armF = 10 + 4 * breathe, p.foreF = 50;
  // The recoil pushes the hips back, against the direction of fire, while the lean and the arm
  // angles give way with the same kick.
  p.hipX = -1.5f * kick;
  f.flash = kick;
  return f;
}

Frame Jump() {
  Frame f;
  Limbs& p = f.limbs;
  p.lean = 4;
  p.thighN = 56, p.shinN = -16, p.footN = 20, p.thighF = 16, p.shinF = -48, p.footF = 40;
  p.armN = 70, p.foreN = 90, p.armF = -60, p.foreF = -30;
  return f;
}

// Far arm: a gauntlet resting at the hip.
void DrawFarArm(Figure& f, const Joints& j, const Look& look, float s) {
  // A tint towards the armour's own deep shade sets the far arm behind the body.
  Ramp farArmour = TintRamp(look.armour, look.armour.deep, 0.35f);
  PartCapsule(f, j.shoulderF, j.elbowF, 2.4f * s);
  PartCapsule(f, j.elbowF, j.handF, 2.2f * s);
  EndPart(f, farArmour);
}

// Both armoured legs. Returns the lowest row the feet reach.
int DrawLegs(Figure& f, const Joints& j, const Look& look, float s) {
  Ramp farArmour = TintRamp(look.armour, look.armour.deep, 0.35f);
  Ramp farCloth = TintRamp(look.cloth, look.cloth.deep, 0.35f);
  int lowest = -1;
  // Paints one leg: cloth thigh, then greave and boot as a single part, then the knee cop over the
  // joint between them. The lowest row is taken before EndPart closes the boot, and keeps the
  // lower of the two feet.
  auto leg = [&](Vec h, Vec k, Vec a, Vec t, const Ramp& armour, const Ramp& cloth) {
    PartCapsule(f, h, k, 2.8f * s);
    EndPart(f, cloth);
    PartTaper(f, k, a, 2.9f * s, 2.5f * s);
    PartPolygon(f, {a + Vec{-2.6f * s, -1.0f * s}, t + Vec{1.0f * s, -1.2f * s}, t + Vec{1.0f * s, 1.6f * s},
                    a + Vec{-2.6f * s, 1.8f * s}});
    lowest = std::max(lowest, LowestPartRow(f));
    EndPart(f, armour, Edges(1, 1));
    PartEllipse(f, k, 2.4f * s, 2.4f * s);  // knee cop
    EndPart(f, armour, Rounded(k + Vec{-0.8f * s, -0.8f * s}, 2.4f * s), false);
  };
  // Far leg first, so the near one overlaps it.
  leg(j.hipF, j.kneeF, j.ankleF, j.toeF, farArmour, farCloth);
  leg(j.hipN, j.kneeN, j.ankleN, j.toeN, look.armour, look.cloth);
  return lowest;
}

// Breastplate, belt and tassets.
void DrawTorso(Figure& f, const Joints& j, const Look& look, float s, bool large) {
  PartTaper(f, j.hip, j.neck, 5.5f * s, 6.8f * s);
  EndPart(f, look.armour, Rounded(TorsoLocal(j, -1.5f, 4.0f), 8.0f * s, 1, true));
  PartCapsule(f, j.hip - j.right * 5.0f * s + j.up * 1.5f * s, j.hip + j.right * 5.0f * s + j.up * 1.5f * s, 1.3f * s);
  EndPart(f, look.trim, Edges(1, 1), false);
  Stroke(f, TorsoLocal(j, 1.5f, 3.0f), TorsoLocal(j, 3.5f, 11.0f), look.armour.lo);  // plate seam
  // Extra plate detail that only the large figure carries.
  if (large) {
    Stroke(f, TorsoLocal(j, -4.0f, 7.0f), TorsoLocal(j, 4.0f, 7.0f), look.armour.lo);
    PartEllipse(f, TorsoLocal(j, 2.0f, 6.0f), 1.3f * s, 1.3f * s);
    EndPart(f, look.trim, Edges(1, 1), false);
  }
}

// Helmet with a glowing visor slit and a crest.
void DrawHelmet(Figure& f, const Joints& j, const Limbs& p, const Look& look, float s) {
  // The crest is painted first so that the helmet covers its foot.
  PartPolygon(f, {HeadLocal(j, p, -5.0f, -4.0f), HeadLocal(j, p, -2.0f, -10.5f), HeadLocal(j, p, 1.5f, -10.0f),
                  HeadLocal(j, p, -1.5f, -4.0f)});
  EndPart(f, look.trim, Edges(1, 1));
  PartEllipse(f, j.headCentre, 5.6f * s, 5.8f * s);
  // Squares off the jaw as part of the helmet. The casts cut to whole pixels, so at scale 1 the
  // block is 6 by 3.
  PartRect(f, static_cast<int>(j.headCentre.x - 1.0f * s), static_cast<int>(j.headCentre.y + 2.0f * s),
           static_cast<int>(6.0f * s), static_cast<int>(3.5f * s));
  EndPart(f, look.armour, Rounded(HeadLocal(j, p, -1.5f, -2.5f), 5.6f * s), false);
  PartPolygon(f, {HeadLocal(j, p, 0.5f, -0.8f), HeadLocal(j, p, 5.8f, -0.8f), HeadLocal(j, p, 5.8f, 1.0f),
                  HeadLocal(j, p, 0.5f, 1.0f)});
  EndPartFlat(f, look.visor);
  Dot(f, HeadLocal(j, p, 4.2f, -0.5f), look.glow);
}

// Where the cannon's mouth is and which way it points.
struct Muzzle {
  // The direction has length 1, so the flash can be set at a distance from the mouth by a plain
  // multiplication.
  Vec at, dir;
};

// Pauldron, then the cannon arm.
Muzzle DrawCannonArm(Figure& f, const Joints& j, const Look& look, float s, bool large) {
  PartCapsule(f, j.shoulderN, j.elbowN, 2.5f * s);
  EndPart(f, look.cloth);
  Vec d = j.handN - j.elbowN;
  float len = std::hypot(d.x, d.y);
  // Needs elbow and hand apart, which the forearm length of 8 ensures.
  d = d * (1.0f / len);
  // The barrel reaches 4 units past the hand, 12 from the elbow before scaling, and so swallows
  // forearm and hand.
  Vec muzzle = j.elbowN + d * (kBody.forearm * s + 4.0f * s);
  PartTaper(f, j.elbowN, muzzle, 3.2f * s, 2.6f * s);
  EndPart(f, look.cannon, Edges(1, 1, true));
  PartCapsule(f, muzzle - d * (1.2f * s), muzzle, 2.8f * s);
  EndPart(f, look.trim, Edges(1, 1), false);
  PartEllipse(f, muzzle + d * 0.5f, 1.3f * s, 1.3f * s);
  EndPartFlat(f, look.visor);
  if (large) {
    Stroke(f, j.elbowN + d * (2.5f * s), muzzle - d * (2.0f * s), look.cannon.hi);
  }
  // The pauldron goes on last to cover the top of the arm.
  PartEllipse(f, j.shoulderN + j.up * (0.5f * s), 4.0f * s, 3.4f * s);
  EndPart(f, look.armour, Rounded(j.shoulderN + Vec{-1.5f * s, -1.0f * s}, 4.0f * s, 1, true));
  return {muzzle, d};
}

// The flash sits in front of the muzzle, over empty cell only.
void DrawMuzzleFlash(Canvas& art, Vec muzzle, Vec d, float flash, const Look& look, float s) {
  Vec c = muzzle + d * (3.0f * s);
  // From 2.25 at the threshold of 0.3 to 4 at full strength, before scaling.
  float r = (1.5f + 2.5f * flash) * s;
  for (int y = static_cast<int>(c.y - r - 1); y <= c.y + r + 1; ++y)
    for (int x = static_cast<int>(c.x - r - 1); x <= c.x + r + 1; ++x) {
      float dist = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      // The key test keeps the flash off the barrel, so it must run after FinishFigure. The inner
      // half of the radius takes the paler colour.
      if (dist <= r && art.Get(x, y) == kKey) art.Set(x, y, dist < r * 0.5f ? look.glow : look.visor);
    }
}

Canvas Draw(const Frame& frame, const Look& look, bool large, bool grounded) {
  const int cell = large ? 128 : 64;
  const float s = large ? kLargeHeightFactor : 1.0f;
  const Limbs& p = frame.limbs;
  Figure f = NewFigure(cell, cell + kFloorMargin, look.line);
  f.bandScale = large ? 2 : 1;
  Joints j = BuildJoints(kBody, p, {cell / 2.0f, cell / 2.0f + 4.0f * s}, s);
  DrawFarArm(f, j, look, s);
  const int lowest = DrawLegs(f, j, look, s);
  DrawTorso(f, j, look, s, large);
  DrawHelmet(f, j, p, look, s);
  const auto [muzzle, d] = DrawCannonArm(f, j, look, s, large);
  FinishFigure(f);
  if (frame.flash > 0.3f) DrawMuzzleFlash(f.art, muzzle, d, frame.flash, look, s);
  if (!grounded) return CropToCell(f.art, cell);
  // The half height is that of the normal size and must be scaled here too, or the large figure
  // would stand on the wrong row.
  return StandOnRow(f.art, lowest, FeetRow(kHalfHeight * (large ? kLargeHeightFactor : 1.0f), cell), cell);
}

std::vector<Canvas> Sheet(const Look& look, bool large) {
  int n = large ? kLargeCycle : kCycle;
  std::vector<Canvas> cells;
  for (int i = 0; i < n; ++i) cells.push_back(Draw(Walk(i / float(n)), look, large, true));
  for (int i = 0; i < n; ++i) cells.push_back(Draw(Aim(i / float(n)), look, large, true));
  for (int i = 0; i < n; ++i) cells.push_back(Draw(Run(i / float(n)), look, large, true));
  // The jump follows the three cycles at index 3 * n, which is 60 or 30, and is left ungrounded.
  cells.push_back(Draw(Jump(), look, large, false));
  return cells;
}

}  // namespace

static void WriteZallfPictures(const AssetContext& context) {
  for (int v = 0; v < kNormalSheets; ++v)
    WriteEnemySheet(context, "zallf" + std::to_string(v + 1), Sheet(Palette(v), false), 64, 8, kKey,
                    kSteelRimLuminance, kRimGold);
  // Uses the palette of the second normal sheet, so the large figure wears the same colours as
  // zallf2.
  WriteEnemySheet(context, "bzallf2", Sheet(Palette(1), true), 128, 4, kKey, kSteelRimLuminance, kRimGold);
}

static const CharacterSheetWriter kWriter("zallf", WriteZallfPictures);
