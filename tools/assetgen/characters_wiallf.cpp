// "wiallf": a witch with a long staff who stands and casts, walks, hops and
// rides her staff across the sky. Sheets wiallf1-3 (51 cells of 128 x 128),
// facing right: rest 0-9, walk 10-29, casting 30-39, riding 40-49, jump 50.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

// The violet sorceress haunts the castle's dark halls: her rim light is
// lifted further than other threats' (to 0.75), nearer white.
constexpr int kHallsVariant = 1;
constexpr float kHallsRimLuminance = 0.75f;

constexpr int kCell = 128;
const float kHalfHeight = kEnemyKinds[KindWiallf].bodyHeight.size / 2;
constexpr float kScale = 1.15f;       // drawn a little taller than the player
// Strip 2 is not among these because the jump is a single cell, written last. The counts 10, 20,
// 10 and 10 put the strips at 0, 10, 30 and 40, and the jump at 50.
const int kRestCells = LookOf(KindWiallf, 0).strips[0].count, kWalkCells = LookOf(KindWiallf, 0).strips[1].count,
          kCastCells = LookOf(KindWiallf, 0).strips[3].count, kRideCells = LookOf(KindWiallf, 0).strips[4].count;

struct Look {
  Ramp robe, trim, skin, hair, staff;
  Rgb orb, orbCore, line;
};

// Variants share trim, staff and outline colours and differ in robe, orb, hair and, for the last,
// skin. The index is not checked and must be below kVariants.
Look Palette(int variant) {
  // Indigo apprentice, violet sorceress, crimson archwitch.
  const Rgb robes[kVariants] = {MakeRgb(70, 82, 170), MakeRgb(128, 60, 150), MakeRgb(120, 26, 44)};
  const Rgb orbs[kVariants] = {MakeRgb(90, 230, 255), MakeRgb(255, 110, 190), MakeRgb(255, 120, 40)};
  const Rgb hairs[kVariants] = {MakeRgb(60, 50, 70), MakeRgb(230, 230, 240), MakeRgb(30, 24, 30)};
  Look l;
  l.robe = MakeRamp(robes[variant]);
  l.trim = MakeRamp(MakeRgb(232, 196, 84));
  l.skin = MakeRamp(variant == 2 ? MakeRgb(210, 200, 214) : MakeRgb(236, 200, 172));
  l.hair = MakeRamp(hairs[variant]);
  l.staff = MakeRamp(MakeRgb(120, 80, 48));
  l.orb = orbs[variant];
  // The orb's colour taken 65 percent of the way to white: (90, 230, 255) becomes about (197, 246,
  // 255). It lights the orb and forms the rays of the halo.
  l.orbCore = Mix(orbs[variant], MakeRgb(255, 255, 255), 0.65f);
  l.line = MakeRgb(28, 16, 40);
  return l;
}

// The lambda runs once, so single fields can be set while kBody itself stays const. Lengths are
// unscaled; Draw hands kScale to BuildJoints along with them.
const Proportions kBody = [] {
  Proportions b;
  b.thigh = 11.5f, b.shin = 11.5f, b.foot = 4, b.torso = 15, b.neck = 6.5f, b.upperArm = 8, b.forearm = 7.5f;
  return b;
}();

struct Frame {
  Limbs limbs;
  float staff = -80;  // staff direction from the near hand, screen angle (top end)
  float staffGrip = 0.35f;  // how far up the staff the hand holds it
  // Draw adds a halo only above 0.55, so the walk's steady 0.35 shows the bare orb.
  float glow = 0.3f;  // orb brightness 0..1
  // Counted in whole ripples: the hair and robe code multiply it by 2 pi. A pose that loops must
  // advance it by a whole number per cycle, or the cloth jumps at the seam.
  float flutter = 0;  // robe and hair ripple phase
  // Moves the staff from the hand to under the hip, paints it before the body, adds the twigs and
  // lets the hem trail behind.
  bool riding = false;
  float hatTip = 0;   // how far the hat's tip flops back
};

Frame Rest(float phase) {
  Frame f;
  Limbs& p = f.limbs;
  float w = Cycle(phase);
  p.lean = 2 + w, p.head = -2;
  p.thighN = 6, p.shinN = 2, p.thighF = -5, p.shinF = -3;
  p.armN = 30 + 2 * w, p.foreN = 20 + 2 * w, p.armF = -5, p.foreF = 20;
  f.staff = -84 + 2 * w, f.staffGrip = 0.4f;
  f.glow = 0.4f + 0.3f * Cycle(phase, 0.25f);
  f.flutter = phase;
  f.hatTip = 0.3f + 0.1f * w;
  return f;
}

Frame Walk(float phase) {
  Frame f;
  f.limbs = Stride(phase, 22, 36, 12, 6);
  // Set after Stride, whose result would otherwise overwrite it. The near hand carries the staff,
  // so it swings a little around 32 instead of taking the stride's own arm swing.
  f.limbs.armN = 32 + 8 * std::sin(phase * 2 * kPi), f.limbs.foreN = 22;
  // Uses the same sine as the arm, so hand and staff rock together.
  f.staff = -78 + 8 * std::sin(phase * 2 * kPi), f.staffGrip = 0.4f;
  f.glow = 0.35f;
  // Two ripples per walk cycle, ending on a whole number so that the loop closes.
  f.flutter = phase * 2;
  f.hatTip = 0.5f + 0.15f * Cycle(phase * 2);
  return f;
}

Frame Cast(float phase) {
  // Staff thrust forward, the orb flaring and fading in a loop.
  Frame f;
  Limbs& p = f.limbs;
  float w = Cycle(phase);
  p.lean = 10 + 2 * w, p.head = -6;
  p.thighN = 22, p.shinN = 4, p.thighF = -18, p.shinF = -10;
  p.armN = 100 + 6 * w, p.foreN = 110 + 8 * w;
  p.armF = 60 + 10 * w, p.foreF = 100 + 10 * w;
  // Tips the staff from the rest pose's -84 well over towards the horizontal, which sends the orb
  // out in front.
  f.staff = -38 + 6 * w, f.staffGrip = 0.3f;
  f.glow = 0.65f + 0.35f * Cycle(phase, 0.25f);
  f.flutter = phase;
  f.hatTip = 0.8f;
  return f;
}

Frame Ride(float phase) {
  Frame f;
  Limbs& p = f.limbs;
  float w = Cycle(phase);
  // The hip carries the bob. The staff's ends are measured from the hip when riding, so witch and
  // staff rise and sink as one.
  p.lean = 14, p.head = -10, p.hipY = 1.5f * w;
  p.thighN = 80, p.shinN = 10, p.footN = 40, p.thighF = 70, p.shinF = -5, p.footF = 40;
  p.armN = 80, p.foreN = 40, p.armF = 70, p.foreF = 30;
  f.riding = true;
  f.staff = 4 + 2 * w;
  f.glow = 0.5f + 0.2f * w;
  f.flutter = phase * 2;
  f.hatTip = 1.0f;
  return f;
}

Frame Jump() {
  Frame f;
  Limbs& p = f.limbs;
  p.lean = 4, p.head = -4;
  p.thighN = 50, p.shinN = -20, p.footN = 30, p.thighF = 20, p.shinF = -40, p.footF = 40;
  p.armN = 120, p.foreN = 140, p.armF = -60, p.foreF = -40;
  f.staff = -100, f.staffGrip = 0.45f;
  f.glow = 0.6f;
  // A quarter ripple puts the hem's wave at its peak, sin(pi / 2) = 1, for this single still pose.
  f.flutter = 0.25f;
  f.hatTip = 0.2f;
  return f;
}

// Must run on the finished figure: the key colour marks empty pixels, and whatever the figure has
// painted is left as it is.
void DrawOrbGlow(Canvas& art, Vec c, float radius, const Look& look) {
  // A soft-looking glow made of hard rings, only over empty cell.
  for (int y = static_cast<int>(c.y - radius - 1); y <= c.y + radius + 1; ++y)
    for (int x = static_cast<int>(c.x - radius - 1); x <= c.x + radius + 1; ++x) {
      // Measured from pixel centres, hence the half.
      float d = std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
      if (d > radius || art.Get(x, y) != kKey) continue;
      bool ray = std::fabs(x + 0.5f - c.x) < 0.8f || std::fabs(y + 0.5f - c.y) < 0.8f;
      // A solid disc fills the inner 55 percent of the radius, and beyond it only a cross of rays
      // one or two pixels wide goes on to the edge. At radius 10 the disc ends at 5.5 and the rays
      // at 10.
      if (d < radius * 0.55f || ray) art.Set(x, y, d < radius * 0.55f ? look.orb : look.orbCore);
    }
}

// Where the staff's ends are: in her hand, or under her when she rides it.
struct StaffEnds {
  Vec top, bottom;
};

StaffEnds PlaceStaff(const Frame& fr, const Joints& j) {
  const float s = kScale;
  Vec along = Polar(1.0f, fr.staff);
  float staffLength = 44.0f * s;
  // The grip divides a fixed length, so changing it slides the hand along the staff without
  // stretching it. The length is 44 * 1.15 = 50.6; at grip 0.4 the top is 30.4 from the hand and
  // the bottom 20.2.
  Vec top = j.handN + along * (staffLength * (1 - fr.staffGrip));
  Vec bottom = j.handN - along * (staffLength * fr.staffGrip);
  if (fr.riding) {
    // Both ends lie below the hip, the front by 2 and the tail by 5 before scaling, so the staff
    // points slightly upwards in flight.
    top = j.hip + Vec{22.0f * s, 2.0f * s};
    bottom = j.hip + Vec{-26.0f * s, 5.0f * s};
  }
  return {top, bottom};
}

void DrawStaff(Figure& f, Vec top, Vec bottom, const Frame& fr, const Look& look) {
  const float s = kScale;
  PartCapsule(f, bottom, top, 1.3f * s);
  EndPart(f, look.staff, Edges(1, 1));
  // Unit vector towards the orb end. The division needs distinct ends, which both placements in
  // PlaceStaff give.
  Vec dir = (top - bottom) * (1.0f / std::hypot(top.x - bottom.x, top.y - bottom.y));
  // A gold claw cradling the orb.
  PartPolygon(f, {top - dir * (2.0f * s) + Vec{-dir.y, dir.x} * (3.0f * s), top + dir * (1.5f * s),
                  top - dir * (2.0f * s) - Vec{-dir.y, dir.x} * (3.0f * s), top - dir * (4.0f * s)});
  EndPart(f, look.trim, Edges(1, 1));
  // Draw centres the halo with this same 2.5 offset, so the two must change together.
  Vec orb = top + dir * (2.5f * s);
  PartEllipse(f, orb, 3.0f * s, 3.0f * s);
  // A ramp built by hand from light to dark: the near-white core, the orb's colour, then two mixes
  // towards the outline colour.
  EndPart(f, {look.orbCore, look.orb, Mix(look.orb, look.line, 0.35f), Mix(look.orb, look.line, 0.6f)},
          Rounded(orb + Vec{-1.0f, -1.0f}, 3.0f * s));
  if (fr.riding) {
    // Bristles of twigs at the tail.
    for (int k = -2; k <= 2; ++k) PartCapsule(f, bottom, bottom - dir * (9.0f * s) + Vec{0, k * 1.6f * s}, 0.8f * s);
    EndPart(f, look.trim, Edges(1, 1));
  }
}

void DrawFarArm(Figure& f, const Joints& j, const Look& look) {
  const float s = kScale;
  // Tinted towards the robe's deepest shade so the far arm recedes behind the body.
  Ramp farRobe = TintRamp(look.robe, look.robe.deep, 0.4f);
  PartCapsule(f, j.shoulderF, j.elbowF, 2.0f * s);
  PartCapsule(f, j.elbowF, j.handF, 1.7f * s);
  EndPart(f, farRobe);
}

// Only the shins show under the robe. Returns the lowest row they reach.
int DrawShins(Figure& f, const Joints& j, const Limbs& p) {
  const float s = kScale;
  int lowest = -1;
  // Side 0 is the far leg, painted first so that the near one covers it where they cross.
  for (int side = 0; side < 2; ++side) {
    Vec k = side ? j.kneeN : j.kneeF, a = side ? j.ankleN : j.ankleF, t = side ? j.toeN : j.toeF;
    PartCapsule(f, k, a, 1.6f * s);
    PartTaper(f, a, t + Polar(1.5f * s, side ? p.footN : p.footF), 1.8f * s, 1.0f * s);  // pointed shoes
    // Has to come before EndPart, while shin and shoe are still the open part.
    lowest = std::max(lowest, LowestPartRow(f));
    EndPart(f, side ? MakeRamp(MakeRgb(60, 40, 50)) : MakeRamp(MakeRgb(42, 28, 40)));
  }
  return lowest;
}

// Long hair hanging behind her, rippling.
void DrawHair(Figure& f, const Joints& j, const Frame& fr, const Look& look) {
  const Limbs& p = fr.limbs;
  std::vector<Vec> hair{HeadLocal(j, p, -4.0f, -3.0f), HeadLocal(j, p, 1.0f, -2.0f)};
  for (int i = 0; i <= 4; ++i) {
    float t = i / 4.0f;
    // The sway grows from 0 at the root to 1.5 at the tip, and subtracting t makes the wave travel
    // down the hair. The two points added after the loop lead back up the other edge, which stays
    // still.
    float ripple = std::sin((fr.flutter - t) * 2 * kPi) * 1.5f * t;
    hair.push_back(HeadLocal(j, p, -2.0f - 6.0f * t + ripple, 3.0f + 12.0f * t));
  }
  hair.push_back(HeadLocal(j, p, -8.5f, 10.0f));
  hair.push_back(HeadLocal(j, p, -6.5f, -1.0f));
  PartPolygon(f, hair);
  EndPart(f, look.hair, Edges(1, 1));
}

// The robe: bodice, a skirt flaring past the knees, and the belt.
void DrawRobe(Figure& f, const Joints& j, const Frame& fr, const Look& look) {
  const float s = kScale;
  PartTaper(f, j.hip, j.neck, 4.2f * s, 4.8f * s);
  EndPart(f, look.robe, Rounded(TorsoLocal(j, -1.5f, 3.0f), 7.0f * s));
  Vec knees = Lerp(j.kneeN, j.kneeF, 0.5f);
  float wave = std::sin(fr.flutter * 2 * kPi);
  // The wave enters the two hem corners with opposite signs, so the skirt rocks. At its peak the
  // near corner hangs 5.4 below its knee and the far one about 4.4.
  Vec hemN = j.kneeN + Vec{4.5f * s, 4.0f * s + wave * 0.8f};
  Vec hemF = j.kneeF + Vec{-5.5f * s, 4.5f * s - wave * 0.8f};
  // Raised knees would pull the rear hem forward with them, so when riding it streams from the hip
  // instead, 16.1 behind it.
  if (fr.riding) hemF = j.hip + Vec{-14.0f * s, 4.0f * s + wave * 1.5f};
  PartPolygon(f, {j.hip - j.right * 4.5f * s + j.up * 2.0f * s, j.hip + j.right * 4.5f * s + j.up * 2.0f * s, hemN,
                  knees + Vec{0, 6.0f * s}, hemF});
  EndPart(f, look.robe, Edges(1, 2, true));
  // One pixel above the hem and 5 percent in from both corners, to keep the trim on the cloth.
  Stroke(f, Lerp(hemF, knees + Vec{0, 6.0f * s}, 0.05f) + Vec{0, -1}, Lerp(knees + Vec{0, 6.0f * s}, hemN, 0.95f) + Vec{0, -1},
         look.trim.mid);
  // Painted after the skirt, so the belt hides the join between skirt and bodice.
  PartCapsule(f, j.hip - j.right * 4.2f * s + j.up * 1.5f * s, j.hip + j.right * 4.2f * s + j.up * 1.5f * s, 1.1f * s);
  EndPart(f, look.trim, Edges(1, 1), false);
}

// Face with a sharp nose, an eye, the mouth, and the hair over the brow.
void DrawFace(Figure& f, const Joints& j, const Limbs& p, const Look& look) {
  const float s = kScale;
  // Skull and nose are one part and so are shaded together.
  PartEllipse(f, j.headCentre, 4.6f * s, 5.0f * s);
  PartTaper(f, HeadLocal(j, p, 3.5f, -0.5f), HeadLocal(j, p, 7.0f, 1.0f), 1.3f * s, 0.5f * s);
  EndPart(f, look.skin, Rounded(HeadLocal(j, p, 1.0f, -1.0f), 5.0f * s), false);
  Vec eye = HeadLocal(j, p, 2.4f, -0.6f);
  Dot(f, eye, look.line);
  Dot(f, eye + Vec{0, 1}, look.line);
  // A glint in the orb's colour, one pixel behind the pupil. Such offsets are whole pixels and not
  // scaled.
  Dot(f, eye + Vec{-1, 0}, look.orb);
  Stroke(f, HeadLocal(j, p, 1.8f, 2.8f), HeadLocal(j, p, 3.8f, 2.6f), look.skin.deep);
  // The fringe goes over the finished face; its front edge ends at 2.0, short of the eye at 2.4.
  PartPolygon(f, {HeadLocal(j, p, -5.0f, -3.0f), HeadLocal(j, p, 2.0f, -3.0f), HeadLocal(j, p, 1.0f, 1.0f),
                  HeadLocal(j, p, -5.5f, 2.0f)});
  EndPart(f, look.hair, Edges(1, 1), false);
}

// The hat: a cone that flops back, its brim and its band.
void DrawHat(Figure& f, const Joints& j, const Frame& fr, const Look& look) {
  const float s = kScale;
  const Limbs& p = fr.limbs;
  float tip = fr.hatTip;
  Vec base = HeadLocal(j, p, -0.5f, -4.5f);
  Vec mid = HeadLocal(j, p, -2.5f - 2.0f * tip, -12.0f + 1.0f * tip);
  // The tip moves far more than the middle, which bends the cone. At 0.2 (jump) it sits at (-8.2,
  // -13.8) in head units, at 1 (riding) at (-13, -9), further back and lower.
  Vec end = HeadLocal(j, p, -7.0f - 6.0f * tip, -15.0f + 6.0f * tip);
  PartPolygon(f, {base + Vec{-5.5f * s, 0}, base + Vec{5.0f * s, 0}, mid + Vec{2.2f * s, 0}, end, mid + Vec{-2.0f * s, 0}});
  EndPart(f, look.robe, Edges(1, 2, true));
  // The brim covers the foot of the cone, and the band is then laid above it.
  PartEllipse(f, base, 10.0f * s, 2.0f * s);
  EndPart(f, look.robe, Edges(1, 1, true), false);
  PartPolygon(f, {base + Vec{-5.0f * s, -1.0f * s}, base + Vec{4.6f * s, -1.0f * s}, base + Vec{4.3f * s, -3.0f * s},
                  base + Vec{-4.7f * s, -3.0f * s}});
  EndPart(f, look.trim, Edges(1, 1), false);
}

void DrawNearArm(Figure& f, const Joints& j, const Look& look) {
  const float s = kScale;
  PartCapsule(f, j.shoulderN, j.elbowN, 2.1f * s);
  PartCapsule(f, j.elbowN, j.handN, 2.0f * s);
  EndPart(f, look.robe);
  // The hand comes last, over the sleeve and the staff painted earlier, so the fingers seem to
  // close round the shaft.
  PartEllipse(f, j.handN, 1.8f * s, 1.8f * s);
  EndPart(f, look.skin, Edges(1, 1), false);
}

// Builds the joints from the pose, paints the parts from back to front, finishes the figure, then
// adds the halo and fits the picture to the cell. PlaceStaff runs before the painting because the
// staff's ends serve both the staff and the halo.
Canvas Draw(const Frame& fr, const Look& look, bool grounded) {
  const float s = kScale;
  const Limbs& p = fr.limbs;
  Figure f = NewFigure(kCell, kCell + kFloorMargin, look.line);
  Joints j = BuildJoints(kBody, p, {kCell / 2.0f, kCell / 2.0f + 6.0f}, s);
  // Staff: drawn first when riding (she sits on it), else after the body.
  const auto [top, bottom] = PlaceStaff(fr, j);
  if (fr.riding) DrawStaff(f, top, bottom, fr, look);
  DrawFarArm(f, j, look);
  const int lowest = DrawShins(f, j, p);
  DrawHair(f, j, fr, look);
  DrawRobe(f, j, fr, look);
  DrawFace(f, j, p, look);
  DrawHat(f, j, fr, look);
  if (!fr.riding) DrawStaff(f, top, bottom, fr, look);
  DrawNearArm(f, j, look);
  FinishFigure(f);
  // After FinishFigure, so the halo sees which pixels are empty, and before cropping, while the
  // staff's coordinates still match the canvas. The radius grows from 4.6 at glow 0.55 to 11.5 at
  // glow 1.
  if (fr.glow > 0.55f) {
    Vec dir = (top - bottom) * (1.0f / std::hypot(top.x - bottom.x, top.y - bottom.y));
    DrawOrbGlow(f.art, top + dir * (2.5f * s), (4.0f + 6.0f * (fr.glow - 0.55f) / 0.45f) * s, look);
  }
  if (!grounded) return CropToCell(f.art, kCell);
  // Puts the lower shoe on the feet row, so the bob of a step can't lift her off the ground.
  return StandOnRow(f.art, lowest, FeetRow(kHalfHeight, kCell), kCell);
}

}  // namespace

static void WriteWiallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    std::vector<Canvas> cells;
    // The order of these loops is the cell order of the sheet. Riding and jumping pass false
    // because they have no ground to stand on.
    for (int i = 0; i < kRestCells; ++i) cells.push_back(Draw(Rest(i / float(kRestCells)), look, true));
    for (int i = 0; i < kWalkCells; ++i) cells.push_back(Draw(Walk(i / float(kWalkCells)), look, true));
    for (int i = 0; i < kCastCells; ++i) cells.push_back(Draw(Cast(i / float(kCastCells)), look, true));
    for (int i = 0; i < kRideCells; ++i) cells.push_back(Draw(Ride(i / float(kRideCells)), look, false));
    cells.push_back(Draw(Jump(), look, false));
    WriteEnemySheet(context, "wiallf" + std::to_string(v + 1), cells, kCell, 8, kKey,
                    v == kHallsVariant ? kHallsRimLuminance : kRimLuminance, kRimGold);
  }
}

// Constructing this static object passes the writer on under its name; nothing in this unit calls
// the function directly.
static const CharacterSheetWriter kWriter("wiallf", WriteWiallfPictures);
