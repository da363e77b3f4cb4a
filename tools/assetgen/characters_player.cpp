// The player's sheet "acoall": a young swordswoman with a crimson cape, 256
// cells of 128 x 128 facing right. Her body (20 x 56) is centred on column
// 64; her feet stand on row 123, 124 or 125 by the height the game draws the
// pose at.
#include <vector>

#include "characters.h"
#include "characters_draw.h"
#include "characters_pose.h"

namespace {

// ---- Sheet layout ----
constexpr int kCell = 128;
constexpr int kSheetAcross = 16;
// The grid is 16 by 16. Cells that no pose fills stay blank, among them 210 to 255.
constexpr int kSheetCells = 256;
constexpr float kBodyCentreX = 64.0f;
// Rows of the body box centre for the three drawing heights, and of the feet.
constexpr int kCentreStand = 95, kCentreCrouch = 96, kCentreLow = 97;
// Each feet row is its box centre plus 28, half the 56-row body: 95 + 28 = 123, 96 + 28 = 124, 97
// + 28 = 125. Change a centre and its feet row together.
constexpr int kFeetStand = 123, kFeetCrouch = 124, kFeetLow = 125;
constexpr float kHipBelowCentre = 2.5f;  // the hip sits a little below the box centre
constexpr float kAirLift = 4.0f;         // jumping and gliding her toes point down, so she is held higher

// ---- Proportions ----
constexpr float kThigh = 12.0f, kShin = 11.5f, kFoot = 3.5f;
constexpr float kTorso = 14.5f;
constexpr float kNeckToHead = 7.5f, kHeadRadius = 6.0f;
constexpr float kUpperArm = 7.5f, kForearm = 7.0f;
// The blade length is counted from the hand, not from the guard. DrawSword starts the steel 2
// pixels out, so 17 of the 19 show. DrawSmear uses the same length to find the radius of the
// trail.
constexpr float kBlade = 19.0f, kGrip = 3.0f;
constexpr float kPonytailSegment = 2.4f;
constexpr int kPonytailSegments = 6;
constexpr int kCapeSegments = 5;

// ---- Palette ----
const Rgb kOutline = MakeRgb(38, 16, 46);
const Rgb kEyeColour = MakeRgb(40, 24, 70);
const Ramp kSkin = MakeRamp(MakeRgb(244, 194, 152));
const Ramp kHair = MakeRamp(MakeRgb(236, 168, 60));
const Ramp kTunic = MakeRamp(MakeRgb(52, 150, 170));
const Ramp kTrousers = MakeRamp(MakeRgb(52, 58, 110));
const Ramp kBoots = MakeRamp(MakeRgb(128, 78, 44));
const Ramp kCape = MakeRamp(MakeRgb(200, 44, 58));
const Ramp kCapeLining = MakeRamp(MakeRgb(120, 26, 52));
const Ramp kBelt = MakeRamp(MakeRgb(92, 58, 34));
const Ramp kGold = MakeRamp(MakeRgb(238, 190, 60));
const Ramp kBladeSteel = MakeRamp(MakeRgb(200, 214, 232));
const Ramp kGlove = MakeRamp(MakeRgb(110, 70, 46));
const Rgb kSmearCore = MakeRgb(255, 255, 240);
const Rgb kSmearEdge = MakeRgb(168, 220, 255);
const Rgb kSmearTail = MakeRgb(112, 160, 220);

// Far limbs sit in shadow.
Ramp Far(const Ramp& r) { return {r.mid, r.lo, r.deep, Shade(r.deep, -0.3f)}; }

// One drawing of the heroine as plain numbers, in degrees and pixels. Limb angles are absolute,
// not relative to the joint above: a shin of 2 hangs almost straight down whatever the thigh does.
// Screen angles run clockwise from the right, so 90 is down and -90 is up. The switches are floats
// so that Blend can mix them like the rest.
struct HeroPose {
  // Rows grow downward, so a positive hipY lowers the whole body.
  float hipX = 0, hipY = 0;                 // hip offset from its resting place
  float lean = 4, head = -2;                // torso tilt (+ forward) and head tilt on it
  float thighN = 8, shinN = 2, footN = 0;   // near leg: from straight down, + forward; foot: screen angle
  float thighF = -8, shinF = -6, footF = 0; // far leg
  float armN = 12, foreN = 40;              // near (sword) arm
  float armF = -10, foreF = 8;              // far arm
  float sword = 60;                         // blade direction, screen angle
  // Blended poses pass through values between 0 and 1, and the sword appears or vanishes at the
  // midpoint instead of fading.
  float swordShown = 1;                     // below 0.5 the sword is not drawn
  float hair = 130, hairWave = 0;           // ponytail direction and ripple phase
  float cape = 105, capeWave = 0, capeLen = 17;
  // The order of the two angles gives the direction of the swing: smearFrom is the thin old end,
  // smearTo the thick leading one. A strength of 0.05 or less draws nothing.
  float smearFrom = 0, smearTo = 0, smear = 0;  // sword trail between two angles
  float blink = 0;                          // eyes shut above 0.5
  float glide = 0;                          // above 0.5 the cape is spread as a sail
};

// Mixes field by field. A field added to HeroPose must be added here too, or every blended pose
// falls back to its default. Angles are mixed as plain numbers and do not take the shorter way
// round: from -126 to 40 the sword turns forward through 0. Keys must be written with that in
// mind.
HeroPose Blend(const HeroPose& a, const HeroPose& b, float t) {
  HeroPose p;
  auto m = [t](float u, float v) { return Mixf(u, v, t); };
  p.hipX = m(a.hipX, b.hipX), p.hipY = m(a.hipY, b.hipY);
  p.lean = m(a.lean, b.lean), p.head = m(a.head, b.head);
  p.thighN = m(a.thighN, b.thighN), p.shinN = m(a.shinN, b.shinN), p.footN = m(a.footN, b.footN);
  p.thighF = m(a.thighF, b.thighF), p.shinF = m(a.shinF, b.shinF), p.footF = m(a.footF, b.footF);
  p.armN = m(a.armN, b.armN), p.foreN = m(a.foreN, b.foreN);
  p.armF = m(a.armF, b.armF), p.foreF = m(a.foreF, b.foreF);
  p.sword = m(a.sword, b.sword), p.swordShown = m(a.swordShown, b.swordShown);
  p.hair = m(a.hair, b.hair), p.hairWave = m(a.hairWave, b.hairWave);
  p.cape = m(a.cape, b.cape), p.capeWave = m(a.capeWave, b.capeWave), p.capeLen = m(a.capeLen, b.capeLen);
  p.smearFrom = m(a.smearFrom, b.smearFrom), p.smearTo = m(a.smearTo, b.smearTo), p.smear = m(a.smear, b.smear);
  p.blink = m(a.blink, b.blink), p.glide = m(a.glide, b.glide);
  return p;
}

// Where a pose is placed: standing on a feet row, or held at a box centre.
struct Placement {
  // When grounded, the finished drawing is moved until the boots meet feetRow. Otherwise centreRow
  // and lift alone decide the height and feetRow is ignored.
  bool grounded = true;
  int feetRow = kFeetStand;
  int centreRow = kCentreStand;
  float lift = 0;  // raises an airborne pose above its box centre
};

// Joint positions of a pose.
struct Skeleton {
  Vec hip, neck, headCentre, shoulder;
  // N marks the near limb, F the far one.
  Vec hipN, kneeN, ankleN, toeN, hipF, kneeF, ankleF, toeF;
  Vec elbowN, handN, elbowF, handF;
  Vec up, right;  // the torso's own axes
};

// Turns angles into joints, working outward from the hip so that each joint builds on the one
// before. A lean moves the torso, head and arms, while the leg angles stay as given.
Skeleton Build(const HeroPose& p, float hipRow) {
  Skeleton s;
  s.hip = {kBodyCentreX + p.hipX, hipRow + p.hipY};
  // With no lean, up is (0, -1) and right is (1, 0). A lean of 12 gives up about (0.21, -0.98),
  // which puts the neck 14.5 * 0.21, or 3 pixels, ahead of the hip.
  s.up = {std::sin(Rad(p.lean)), -std::cos(Rad(p.lean))};
  s.right = {-s.up.y, s.up.x};
  s.neck = s.hip + s.up * kTorso;
  // The head tilt adds to the lean, so a negative value keeps her face level when she bends
  // forward: running, 12 - 6 leaves 6 degrees.
  Vec headUp = {std::sin(Rad(p.lean + p.head)), -std::cos(Rad(p.lean + p.head))};
  s.headCentre = s.neck + headUp * kNeckToHead;
  s.shoulder = Lerp(s.hip, s.neck, 0.86f);
  // The hips sit 2.5 pixels apart along the torso's axis, which keeps the far leg visible behind
  // the near one when both hang alike.
  s.hipN = s.hip + s.right * 1.0f;
  s.hipF = s.hip - s.right * 1.5f;
  s.kneeN = s.hipN + Hang(kThigh, p.thighN);
  s.ankleN = s.kneeN + Hang(kShin, p.shinN);
  s.toeN = s.ankleN + Polar(kFoot, p.footN);
  s.kneeF = s.hipF + Hang(kThigh, p.thighF);
  s.ankleF = s.kneeF + Hang(kShin, p.shinF);
  s.toeF = s.ankleF + Polar(kFoot, p.footF);
  // DrawHero works out these two shoulder points again with the same offsets, 0.5 and 1.5. Change
  // them in both places, or the upper arms will not start where the elbows were measured from.
  Vec shoulderN = s.shoulder + s.right * 0.5f, shoulderF = s.shoulder - s.right * 1.5f;
  s.elbowN = shoulderN + Hang(kUpperArm, p.armN);
  s.handN = s.elbowN + Hang(kForearm, p.foreN);
  s.elbowF = shoulderF + Hang(kUpperArm, p.armF);
  s.handF = s.elbowF + Hang(kForearm, p.foreF);
  return s;
}

// A point in the head's own frame (x forward, y down), turned with the head.
Vec HeadPoint(const Skeleton& s, const HeroPose& p, float x, float y) {
  float a = Rad(p.lean + p.head);
  return s.headCentre + Vec{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

// A ribbon (cape, ponytail) from `start` along `angle`, rippling by `wave`.
std::vector<Vec> RibbonSpine(Vec start, float angle, float length, int segments, float wave, float ripple) {
  // Returns segments + 1 points. Every step has the same length, so rippling bends the ribbon
  // without stretching it.
  std::vector<Vec> spine{start};
  for (int i = 1; i <= segments; ++i) {
    float t = static_cast<float>(i) / segments;
    // The swing grows with t, so the root stays calm and the tip moves most. Subtracting t * 0.8
    // makes the tip lag, and the ripple travels outward. The wave counts in whole turns: a loop
    // closes only if it advances by a whole number over the cycle.
    float a = angle + ripple * t * std::sin((wave - t * 0.8f) * 2 * kPi);
    spine.push_back(spine.back() + Polar(length / segments, a));
  }
  return spine;
}

// Builds the outline down one side of the spine and back up the other, so that the points form one
// closed shape. The half width grows from 2.5 at the neck to 6.5 at the hem.
void DrawCape(Figure& f, const Skeleton& s, const HeroPose& p) {
  Vec anchor = Lerp(s.neck, s.hip, 0.12f) - s.right * 2.0f;
  std::vector<Vec> spine = RibbonSpine(anchor, p.cape, p.capeLen, kCapeSegments, p.capeWave, 14.0f);
  std::vector<Vec> outline;
  for (size_t i = 0; i < spine.size(); ++i) {
    float t = static_cast<float>(i) / (spine.size() - 1);
    // The last point has no successor, so it borrows the direction of the segment before it.
    Vec dir = i + 1 < spine.size() ? spine[i + 1] - spine[i] : spine[i] - spine[i - 1];
    // The division below needs segments of some length, so capeLen must stay above 0. At 15 with
    // five segments each is 3 pixels long.
    float len = std::hypot(dir.x, dir.y);
    Vec side = {-dir.y / len, dir.x / len};
    outline.push_back(spine[i] + side * (2.5f + 4.0f * t));
  }
  // The test comes before the decrement, so the loop visits the last index down to 0 and ends
  // there, although size_t cannot go negative.
  for (size_t i = spine.size(); i-- > 0;) {
    float t = static_cast<float>(i) / (spine.size() - 1);
    Vec dir = i + 1 < spine.size() ? spine[i + 1] - spine[i] : spine[i] - spine[i - 1];
    float len = std::hypot(dir.x, dir.y);
    Vec side = {-dir.y / len, dir.x / len};
    // The hem ripples a little more than the body of the cape.
    float flutter = std::sin((p.capeWave + t) * 2 * kPi) * 1.2f * t;
    outline.push_back(spine[i] - side * (2.5f + 4.0f * t + flutter));
  }
  PartPolygon(f, outline);
  EndPart(f, kCape, Edges(1, 2, true));
}

void DrawSail(Figure& f, const Skeleton& s, const HeroPose& p) {
  // Gliding, the cape is spread between both hands behind her like a sail.
  Vec top = s.handF + Vec{-4, -4}, bottom = s.handN + Vec{-3, 4};
  // The outline runs from the neck to the far hand, down the free edge to the near hand, and back
  // to the hip. The hands are therefore the sail's corners, and moving the arms in Glide reshapes
  // it.
  std::vector<Vec> sail{s.neck - s.right * 1.0f, top};
  constexpr int kSteps = 7;
  // Only the inner points, 1 to 6, are made here. Both corners are added by themselves, without
  // ripple, so that they stay at the hands.
  for (int i = 1; i < kSteps; ++i) {
    float t = static_cast<float>(i) / kSteps;
    // Doubling capeWave gives two ripples per glide cycle, still a whole number, so the loop
    // closes.
    float ripple = std::sin((p.capeWave * 2 - t) * 2 * kPi) * 1.4f;
    sail.push_back(Lerp(top, bottom, t) + Vec{-10.0f * std::sin(t * kPi) + ripple, 0});
  }
  sail.push_back(bottom);
  sail.push_back(s.hip - s.right * 2.0f);
  PartPolygon(f, sail);
  EndPart(f, kCape, Edges(1, 2, true));
  // The lining shows along the trailing edge.
  std::vector<Vec> lining;
  // The outer edge repeats the sail's formula. The bulge of 10 and the ripple must match there, or
  // the lining drifts off the cape's edge.
  for (int i = 0; i <= kSteps; ++i) {
    float t = static_cast<float>(i) / kSteps;
    float ripple = std::sin((p.capeWave * 2 - t) * 2 * kPi) * 1.4f;
    lining.push_back(Lerp(top, bottom, t) + Vec{-10.0f * std::sin(t * kPi) + ripple, 0});
  }
  // The way back bulges by only 7 and sits 1 pixel forward, so the strip is about 4 pixels wide in
  // the middle and 1 at the ends, before the ripple.
  for (int i = kSteps; i >= 0; --i) {
    float t = static_cast<float>(i) / kSteps;
    lining.push_back(Lerp(top, bottom, t) + Vec{-7.0f * std::sin(t * kPi) + 1.0f, 0});
  }
  PartPolygon(f, lining);
  EndPart(f, kCapeLining, Edges(1, 1), false);
}

void DrawPonytail(Figure& f, const Skeleton& s, const HeroPose& p) {
  Vec base = HeadPoint(s, p, -5.0f, -2.5f);
  std::vector<Vec> spine = RibbonSpine(base, p.hair, kPonytailSegment * kPonytailSegments, kPonytailSegments,
                                       p.hairWave, 22.0f);
  // The capsules overlap at the spine points and are closed as one part. The radius falls from 2.6
  // at the head to about 1.3 in the last segment.
  for (size_t i = 0; i + 1 < spine.size(); ++i) {
    float t = static_cast<float>(i) / kPonytailSegments;
    PartCapsule(f, spine[i], spine[i + 1], 2.6f - 1.6f * t);
  }
  EndPart(f, kHair, Edges(1, 1));
}

// Works from the shoulder outward, so the forearm covers the end of the sleeve and the glove
// covers the wrist. The colours are parameters because the far arm gets shaded ramps.
void DrawArm(Figure& f, Vec shoulder, Vec elbow, Vec hand, const Ramp& sleeve, const Ramp& skin,
             const Ramp& glove) {
  PartCapsule(f, shoulder, elbow, 2.0f);
  EndPart(f, sleeve);
  PartCapsule(f, elbow, hand, 1.6f);
  EndPart(f, skin, Edges(1, 1), false);
  PartEllipse(f, hand, 1.9f, 1.9f);
  EndPart(f, glove, Edges(1, 1));
}

// Returns the lowest row the boot reached (for standing the pose on the floor).
int DrawLeg(Figure& f, Vec hip, Vec knee, Vec ankle, Vec toe, const Ramp& cloth, const Ramp& boot) {
  PartCapsule(f, hip, knee, 2.7f);
  // The trousers end halfway down the shin and the boot starts at 0.42 of it, so the two overlap
  // and no gap opens at the boot's top.
  PartCapsule(f, knee, Lerp(knee, ankle, 0.5f), 2.3f);
  EndPart(f, cloth);
  PartCapsule(f, Lerp(knee, ankle, 0.42f), ankle, 2.2f);
  PartCapsule(f, ankle, toe, 1.7f);
  // Read while the boot is still the open part, before EndPart closes it. The value is the boot's
  // own and owes nothing to the trousers.
  int lowest = LowestPartRow(f);
  EndPart(f, boot);
  return lowest;
}

void DrawTorso(Figure& f, const Skeleton& s) {
  // Tunic: chest to hip, with a short skirt flaring over the thighs.
  PartTaper(f, s.hip - s.up * 0.5f, s.neck + s.up * 0.5f, 4.2f, 4.6f);
  // Every shape below is given in the torso's axes from the hip, so tunic, skirt and belt tilt
  // together with the lean.
  Vec r = s.right, u = s.up, h = s.hip;
  PartPolygon(f, {h - r * 4.8f + u * 2.0f, h + r * 4.8f + u * 2.0f, h + r * 6.5f - u * 5.5f,
                  h + r * 1.0f - u * 6.5f, h - r * 6.0f - u * 5.5f});
  EndPart(f, kTunic, Edges(1, 1, true));
  // Belt with a gold buckle.
  PartCapsule(f, h - r * 4.2f + u * 1.2f, h + r * 4.2f + u * 1.2f, 1.0f);
  EndPart(f, kBelt, Edges(1, 1), false);
  PartEllipse(f, h + r * 2.8f + u * 1.2f, 1.1f, 1.1f);
  EndPartFlat(f, kGold.hi);
  // Collar.
  PartCapsule(f, s.neck - r * 2.8f, s.neck + r * 2.8f, 1.2f);
  // The collar has the cape's colour. The cape itself was drawn first and lies behind the body, so
  // this band is what ties it to her neck.
  EndPart(f, kCape, Edges(1, 1), false);
}

// Nearly all points go through HeadPoint, so hair and face turn together with the head's tilt. The
// order matters: the hair goes over the skin, and the eye comes last.
void DrawHead(Figure& f, const Skeleton& s, const HeroPose& p) {
  PartEllipse(f, s.headCentre, kHeadRadius, kHeadRadius);
  EndPart(f, kSkin, Rounded(HeadPoint(s, p, 1.5f, -1.5f), kHeadRadius));
  // Hair: the crown and back of the head, then the fringe over the brow.
  PartEllipse(f, HeadPoint(s, p, -1.2f, -1.2f), kHeadRadius + 0.9f, kHeadRadius + 0.6f);
  float a = Rad(p.lean + p.head);
  Vec forward = {std::cos(a), std::sin(a)}, down = {-std::sin(a), std::cos(a)};
  // The cut runs slantwise across the head with its normal pointing up and back, which keeps the
  // crown and frees the face. The fringe and the lock at the nape are added after it because the
  // fringe reaches past that line.
  PartClip(f, HeadPoint(s, p, 0.5f, 1.0f), forward * -0.75f + down * -1.0f);
  PartPolygon(f, {HeadPoint(s, p, -2.0f, -7.0f), HeadPoint(s, p, 5.5f, -4.8f), HeadPoint(s, p, 6.6f, -1.0f),
                  HeadPoint(s, p, 4.6f, -2.6f), HeadPoint(s, p, 3.2f, -1.4f), HeadPoint(s, p, 1.0f, -3.0f)});
  PartPolygon(f, {HeadPoint(s, p, -6.5f, -1.0f), HeadPoint(s, p, -3.0f, 0.0f), HeadPoint(s, p, -4.5f, 4.5f),
                  HeadPoint(s, p, -6.5f, 3.5f)});
  EndPart(f, kHair, Rounded(HeadPoint(s, p, -0.5f, -4.5f), kHeadRadius + 1.0f), false);
  // Ribbon tying the ponytail.
  PartEllipse(f, HeadPoint(s, p, -5.6f, -2.6f), 1.6f, 1.6f);
  EndPart(f, kCape, Edges(1, 1), false);
  // Eye: open, or a short line when shut.
  Vec eye = HeadPoint(s, p, 3.2f, 0.6f);
  // The dots beside the eye's centre are offset by whole pixels on screen, not turned with the
  // head, so the eye keeps its crisp shape at every tilt.
  if (p.blink > 0.5f) {
    Dot(f, eye, kEyeColour);
    Dot(f, eye + Vec{-1, 0}, kEyeColour);
  } else {
    Dot(f, eye, kEyeColour);
    Dot(f, eye + Vec{0, -1}, kEyeColour);
    Dot(f, eye + Vec{0, 1}, Mix(kSkin.lo, kEyeColour, 0.4f));
  }
}

void DrawSword(Figure& f, const Skeleton& s, const HeroPose& p) {
  // d runs along the blade and n across it, so one angle places blade, grip and guard.
  Vec d = Polar(1.0f, p.sword), n = {-d.y, d.x};
  Vec hand = s.handN;
  Vec base = hand + d * 2.0f, tip = hand + d * kBlade;
  // The sides run almost parallel until 3 pixels before the tip, then close to a point.
  PartPolygon(f, {base + n * 1.6f, tip - d * 3.0f + n * 1.4f, tip, tip - d * 3.0f - n * 1.4f, base - n * 1.6f});
  EndPart(f, kBladeSteel, Edges(1, 1));
  Stroke(f, base + d * 1.0f, tip - d * 3.5f, kBladeSteel.hi);  // the fuller catches the light
  PartCapsule(f, hand - d * kGrip, hand, 1.1f);
  EndPart(f, kBelt, Edges(1, 1));
  PartCapsule(f, hand + d * 1.6f + n * 3.2f, hand + d * 1.6f - n * 3.2f, 1.1f);
  EndPart(f, kGold, Edges(1, 1));
}

// The trail of a swing: a crescent around the shoulder, thick at the
// leading edge, painted only where the figure leaves the cell empty.
void DrawSmear(Canvas& art, const Skeleton& s, const HeroPose& p) {
  // Past this return smearFrom and smearTo must differ, since their difference is a divisor below.
  if (p.smear <= 0.05f) return;
  Vec pivot = s.shoulder;
  Vec tip = s.handN + Polar(kBlade, p.sword);
  // The radius follows the blade's tip in the pose at hand, so the trail meets the sword even as
  // the arm bends. The extra pixel carries it just past the tip.
  float outer = std::hypot(tip.x - pivot.x, tip.y - pivot.y) + 1.0f;
  // At full strength the trail is 13 pixels thick at its leading edge, at 0.55 about 9.
  float thickness = 4.0f + 9.0f * p.smear;
  float from = p.smearFrom, to = p.smearTo;
  float lo = std::min(from, to), hi = std::max(from, to);
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      // Emptiness is judged by the key colour, so the figure must be finished, outline included,
      // before this runs.
      if (art.Get(x, y) != kKey) continue;
      float dx = x + 0.5f - pivot.x, dy = y + 0.5f - pivot.y;
      float r = std::hypot(dx, dy);
      if (r > outer || r < outer - thickness - 1) continue;
      // atan2 answers within -180 to 180, while a sweep may use other turns, so the angle is
      // brought within 180 of lo. For a sweep from 5 to -96, lo is -96: a pixel at 170 becomes
      // -190 and is rejected. A sweep must stay under 180 degrees, or its far part is lost.
      float a = std::atan2(dy, dx) * 180.0f / kPi;
      while (a < lo - 180) a += 360;
      while (a > lo + 180) a -= 360;
      if (a < lo || a > hi) continue;
      // Dividing by the signed span works for swings either way: from 5 to -96, the angle 5 gives
      // 0 and -96 gives 1. The range check above keeps u from going negative, as pow needs.
      float u = (a - from) / (to - from);  // 0 trailing .. 1 leading
      // At u = 0 the crescent has no thickness and at u = 1 the full one. The power of 0.6 makes
      // it swell early: at 0.3 it already has nearly half.
      float inner = outer - thickness * std::pow(u, 0.6f);
      if (r < inner) continue;
      float depth = outer - r;
      // The oldest 30 percent is dim throughout. After that the outer 2 pixels are brightest,
      // where the blade's tip passed.
      Rgb c = u < 0.3f ? kSmearTail : depth < 2.0f ? kSmearCore : kSmearEdge;
      art.Set(x, y, c);
    }
}

// Paints from back to front: cape, ponytail, far limbs, near leg, torso, head, sword, near arm.
// Later parts cover earlier ones, so moving a call changes what hides what.
Canvas DrawHero(const HeroPose& p, const Placement& place) {
  // The canvas has spare rows below the cell, so boots that reach too low are still drawn whole
  // before the pose is moved up.
  Figure f = NewFigure(kCell, kCell + kFloorMargin, kOutline);
  // Standing gives 95 + 2.5 = 97.5; in flight it is 97 + 2.5 - 4 = 95.5.
  float hipRow = place.centreRow + kHipBelowCentre - place.lift;
  Skeleton s = Build(p, hipRow);
  if (p.glide > 0.5f) DrawSail(f, s, p);
  else DrawCape(f, s, p);
  DrawPonytail(f, s, p);
  Vec shoulderF = s.shoulder - s.right * 1.5f;
  DrawArm(f, shoulderF, s.elbowF, s.handF, Far(kTunic), Far(kSkin), Far(kGlove));
  int lowest = DrawLeg(f, s.hipF, s.kneeF, s.ankleF, s.toeF, Far(kTrousers), Far(kBoots));
  // The lower of the two boots carries the pose, so a raised foot never decides where she stands.
  lowest = std::max(lowest, DrawLeg(f, s.hipN, s.kneeN, s.ankleN, s.toeN, kTrousers, kBoots));
  DrawTorso(f, s);
  DrawHead(f, s, p);
  // Drawn before the near arm, so that the glove closes over the grip.
  if (p.swordShown > 0.5f) DrawSword(f, s, p);
  DrawArm(f, s.shoulder + s.right * 0.5f, s.elbowN, s.handN, kTunic, kSkin, kGlove);
  FinishFigure(f);
  DrawSmear(f.art, s, p);
  // Stand the pose on its floor: the outline under the boots lands on the feet row.
  if (place.grounded) return StandOnRow(f.art, lowest, place.feetRow, kCell);
  return CropToCell(f.art, kCell);
}

// ---- Poses ----

HeroPose Idle(float phase) {
  HeroPose p;
  // Lean, limbs and sword share one wave, while the head and cape run at an offset, so she does
  // not sway as one stiff piece.
  float w = Cycle(phase);
  p.lean = 4 + 1.5f * w;
  p.head = -2 + 2.0f * Cycle(phase, 0.12f);
  p.thighN = 8 + 2.0f * w, p.shinN = 2 - 2.0f * w;
  p.thighF = -8 + 1.5f * w, p.shinF = -6 - 1.5f * w;
  p.armN = 12 + 3.0f * w, p.foreN = 40 + 5.0f * w, p.sword = 62 + 4.0f * w;
  p.armF = -10 - 3.0f * w, p.foreF = 8 - 3.0f * w;
  p.hair = 128 + 6.0f * w, p.hairWave = phase;
  p.cape = 104 + 4.0f * Cycle(phase, 0.2f), p.capeWave = phase;
  return p;
}

HeroPose Run(float phase) {
  HeroPose p;
  float q = phase * 2 * kPi;
  // One leg through a stride. While cos(a) is positive the thigh swings forward and the knee
  // folds; otherwise the bend stays at 12. At a = 0 the bend is 12 + 70 * 0.72 = 62.4, lifting the
  // foot as it passes under her. At 90 degrees the thigh is at 34, the shin at 22 and the foot at
  // -15.4, toes raised to land. Behind her the last term tips the toes down to push off.
  auto leg = [](float a, float& thigh, float& shin, float& foot) {
    thigh = 34.0f * std::sin(a);
    float bend = 12.0f + 70.0f * std::max(0.0f, std::cos(a)) * (0.6f + 0.4f * std::max(0.0f, std::sin(a) + 0.3f));
    shin = thigh - bend;
    foot = -shin * 0.7f + (std::sin(a) < 0 ? -20.0f * std::sin(a) : 0.0f);
  };
  leg(q, p.thighN, p.shinN, p.footN);
  // Half a turn apart, so one leg reaches forward as the other pushes back.
  leg(q + kPi, p.thighF, p.shinF, p.footF);
  // Twice the angle, because the body dips once per step and a cycle holds two steps.
  p.lean = 12 + 1.5f * std::cos(2 * q);
  p.head = -6;
  // The far arm swings with the near leg and the near arm against it. Both forearms are set from
  // their upper arms, which keeps the elbows at a constant bend.
  p.armF = 40.0f * std::sin(q), p.foreF = p.armF + 70;
  p.armN = -30.0f * std::sin(q) - 5, p.foreN = p.armN + 40, p.sword = 150 + 12.0f * std::sin(q);
  p.hair = 178 + 8.0f * std::sin(2 * q), p.hairWave = phase * 2;
  p.cape = 150 + 8.0f * std::sin(2 * q), p.capeWave = phase * 2, p.capeLen = 18;
  return p;
}

// A swing: the strike pose with its trail, a follow-through, a recovery.
struct Swing {
  HeroPose strike, follow, recover;
  Placement place;
};

// Spreads three keys over nine cells: 0 is the strike, 1 and 2 move to the follow-through, and 3
// to 8 to the recovery. For cell 8 the fraction is (8 - 2) / 6 = 1, the end of the blend.
HeroPose SwingCell(const Swing& w, int cell) {
  if (cell == 0) return w.strike;
  HeroPose p;
  if (cell <= 2) {
    // The trail shrinks toward the blade in the next cell and is gone after.
    p = Blend(w.strike, w.follow, Ease(cell / 2.0f));
    p.smear = cell == 1 ? w.strike.smear * 0.55f : 0.0f;
    // The old end has caught up 45 percent of the sweep: for -115 to 4 it now starts near -61. The
    // new end is drawn toward the blade's present angle. Both replace the values Blend produced,
    // which would pull the trail toward the follow-through's unused angles.
    p.smearFrom = Mixf(w.strike.smearFrom, w.strike.smearTo, 0.45f);
    p.smearTo = Mixf(w.strike.smearTo, p.sword, 0.6f);
    return p;
  }
  p = Blend(w.follow, w.recover, Ease((cell - 2) / 6.0f));
  p.smear = 0;
  return p;
}

// Shared stance of the forward ground swings. The sword arm is left at its defaults, for WithArm
// to fill in.
HeroPose Lunge() {
  HeroPose p;
  p.lean = 12, p.hipX = 2, p.head = -4;
  p.thighN = 32, p.shinN = 4, p.footN = 0;
  p.thighF = -30, p.shinF = -24, p.footF = 10;
  p.armF = -40, p.foreF = -20;
  p.hair = 160, p.cape = 150, p.capeLen = 18;
  return p;
}

// The standing swings all recover into this guard, so they end alike whichever one was struck.
HeroPose Ready() {
  HeroPose p;
  p.lean = 6;
  p.thighN = 16, p.shinN = 4, p.thighF = -15, p.shinF = -10;
  p.armN = 30, p.foreN = 58, p.sword = 40;
  p.armF = -14, p.foreF = 6;
  p.hair = 140, p.cape = 112;
  return p;
}

// Both ripple phases are fixed, so cape and hair hold their shape through an air swing while only
// the limbs move.
HeroPose AirBase() {
  HeroPose p;
  p.lean = 6, p.head = -3;
  p.thighN = 52, p.shinN = -18, p.footN = 30;
  p.thighF = 18, p.shinF = -42, p.footF = 40;
  p.armF = -30, p.foreF = 0;
  p.hair = 175, p.hairWave = 0.3f, p.cape = 140, p.capeWave = 0.3f;
  return p;
}

// The pose is taken by value, so the caller's base pose stays unchanged and can serve for strike
// and follow-through alike.
HeroPose WithArm(HeroPose p, float arm, float fore, float sword) {
  p.armN = arm, p.foreN = fore, p.sword = sword;
  return p;
}
// Sets full strength. A weaker trail has to be set after this call, as GroundAltBSwing does.
HeroPose WithSmear(HeroPose p, float from, float to) {
  p.smearFrom = from, p.smearTo = to, p.smear = 1;
  return p;
}

Swing GroundPlainSwing() {
  Swing w;
  // The trail runs from above and behind her, over the top, to just ahead of the blade at 2
  // degrees.
  w.strike = WithSmear(WithArm(Lunge(), 82, 90, 2), -115, 4);
  w.follow = WithArm(Lunge(), 96, 112, 26);
  w.follow.lean = 10;
  w.recover = Ready();
  return w;
}

Swing GroundAltASwing() {
  Swing w;
  HeroPose low = Lunge();
  low.lean = 18, low.hipY = 3, low.thighN = 42, low.shinN = -4, low.thighF = -36, low.shinF = -46;
  // Here the angles fall, from 85 to -12, so the blade rises from below.
  w.strike = WithSmear(WithArm(low, 96, 84, -12), 85, -12);
  w.follow = WithArm(low, 116, 112, -42);
  w.follow.lean = 12;
  w.recover = Ready();
  return w;
}

Swing GroundAltBSwing() {
  Swing w;
  HeroPose deep = Lunge();
  deep.lean = 20, deep.hipX = 4, deep.thighN = 46, deep.shinN = 8, deep.thighF = -38, deep.shinF = -26;
  deep.armF = -60, deep.foreF = -40;
  // The sweep covers only 19 degrees, which reads as a thrust more than a cut; the lighter trail
  // of 0.6 suits it.
  w.strike = WithSmear(WithArm(deep, 88, 90, 0), -16, 3);
  w.strike.smear = 0.6f;
  w.follow = WithArm(deep, 80, 82, 6);
  w.follow.lean = 16;
  w.recover = Ready();
  return w;
}

Swing GroundRisingSwing() {
  Swing w;
  HeroPose p = Ready();
  p.lean = 0, p.head = -10, p.thighN = 22, p.shinN = 0, p.thighF = -20, p.shinF = -10, p.footF = 30;
  p.armF = -30, p.foreF = -10;
  w.strike = WithSmear(WithArm(p, 138, 142, -48), 50, -48);
  w.follow = WithArm(p, 160, 170, -74);
  w.recover = Ready();
  return w;
}

Swing GroundUpSwing() {
  Swing w;
  HeroPose p = Ready();
  p.lean = -6, p.head = -14, p.thighN = 10, p.shinN = 0, p.thighF = -6, p.shinF = -2, p.footN = 20, p.footF = 30;
  p.armF = -20, p.foreF = 0;
  // An arm angle of 180 would point straight up, so 172 and 182 hold the sword nearly overhead.
  w.strike = WithSmear(WithArm(p, 172, 182, -96), 5, -96);
  w.follow = WithArm(p, 188, 200, -126);
  w.follow.lean = -8;
  w.recover = Ready();
  return w;
}

HeroPose Kneel() {
  HeroPose p;
  p.lean = 14, p.head = -4, p.hipX = 2;
  p.thighN = 78, p.shinN = -8, p.footN = 0;
  p.thighF = 8, p.shinF = -84, p.footF = 80;
  p.armN = 40, p.foreN = 70, p.sword = 18;
  p.armF = -20, p.foreF = 10;
  p.hair = 150, p.cape = 135, p.capeLen = 15;
  return p;
}

Swing CrouchSwing() {
  Swing w;
  HeroPose p = Kneel();
  p.lean = 20;
  w.strike = WithSmear(WithArm(p, 55, 50, 28), -40, 28);
  w.follow = WithArm(p, 62, 68, 48);
  // The recovery is the very pose drawn in cell 100, so the swing leads back into the still
  // crouch.
  w.recover = Kneel();
  return w;
}

// The first three angles set the strike, the next two its trail, the last three the
// follow-through. The legs come from AirBase in all three keys.
Swing AirSwing(float arm, float fore, float sword, float from, float to, float arm2, float fore2, float sword2) {
  Swing w;
  w.strike = WithSmear(WithArm(AirBase(), arm, fore, sword), from, to);
  w.follow = WithArm(AirBase(), arm2, fore2, sword2);
  w.recover = WithArm(AirBase(), 35, 62, 45);
  w.place = {false, kFeetStand, kCentreStand};
  return w;
}

Swing AirDownSwing() {
  Swing w = AirSwing(8, 4, 90, 20, 90, 10, 6, 92);
  // Changes the legs of strike and follow-through only. The recovery keeps AirBase, so her legs
  // swing back during the last cells.
  for (HeroPose* p : {&w.strike, &w.follow}) {
    p->thighN = 70, p->shinN = -30, p->thighF = 58, p->shinF = -52, p->lean = 2;
  }
  return w;
}

// apex runs from 0, at full speed with legs trailing, to 1, at the top of the jump with knees
// drawn up. Hurt borrows poses near the top for its ending.
HeroPose RiseFall(float apex) {
  HeroPose fast;
  fast.lean = 2, fast.head = -4;
  fast.thighN = -2, fast.shinN = -10, fast.footN = 60;
  fast.thighF = -12, fast.shinF = -20, fast.footF = 60;
  fast.armN = 22, fast.foreN = 34, fast.sword = 100;
  fast.armF = -28, fast.foreF = -12;
  fast.hair = 190, fast.cape = 150, fast.capeLen = 18;
  HeroPose top;
  top.lean = 6, top.head = -2;
  top.thighN = 62, top.shinN = -12, top.footN = 20;
  top.thighF = 36, top.shinF = -32, top.footF = 30;
  top.armN = 42, top.foreN = 72, top.sword = 38;
  top.armF = 34, top.foreF = 62;
  top.hair = 140, top.hairWave = 0.25f, top.cape = 125, top.capeWave = 0.25f;
  return Blend(fast, top, Ease(apex));
}

HeroPose Glide(float phase) {
  HeroPose p;
  p.lean = 22, p.head = -14, p.hipY = 2;
  // The legs paddle half a cycle apart, and each shin follows its thigh slightly offset.
  p.thighN = -8 + 5.0f * Cycle(phase), p.shinN = -24 + 4.0f * Cycle(phase, 0.1f), p.footN = 50;
  p.thighF = -22 + 5.0f * Cycle(phase, 0.5f), p.shinF = -40 + 4.0f * Cycle(phase, 0.6f), p.footF = 55;
  // The near hand goes back and down, the far one back and up, which opens the sail between them.
  p.armN = -48 + 3.0f * Cycle(phase), p.foreN = -62 + 3.0f * Cycle(phase);
  p.armF = -132 - 3.0f * Cycle(phase), p.foreF = -146 - 3.0f * Cycle(phase);
  p.swordShown = 0, p.glide = 1;
  p.hair = 182 + 6.0f * Cycle(phase), p.hairWave = phase * 2, p.capeWave = phase;
  return p;
}

HeroPose Hurt(int cell) {
  // Struck from the front: thrown back, arms flung behind her, then she
  // gathers herself into the jump pose.
  HeroPose impact;
  impact.lean = -8, impact.head = -6, impact.blink = 1;
  impact.thighN = 34, impact.shinN = 8, impact.thighF = 18, impact.shinF = -12, impact.footF = 30;
  impact.armN = -50, impact.foreN = -30, impact.sword = 200;
  impact.armF = -70, impact.foreF = -50;
  impact.hair = 140, impact.cape = 40, impact.capeWave = 0.2f, impact.hairWave = 0.2f;
  // Starts as a copy, so whatever is not set again, such as the shut eyes, carries over from the
  // impact.
  HeroPose worst = impact;
  worst.lean = -14, worst.head = -8, worst.hipX = -2;
  worst.thighN = 48, worst.shinN = 18, worst.thighF = 26, worst.shinF = -6;
  worst.armN = -75, worst.foreN = -55, worst.sword = 215;
  worst.armF = -95, worst.foreF = -75;
  worst.hair = 120, worst.cape = 30, worst.capeWave = 0.6f, worst.hairWave = 0.6f;
  HeroPose settle = RiseFall(0.8f);
  settle.lean = -6, settle.head = -8;
  // The phases climb through 0.2, 0.6, 1.0 and 1.2, so cloth and hair ripple one way throughout.
  // Leaving the 0.25 that RiseFall sets would run the ripple backward at the end.
  settle.hair = 150, settle.cape = 100, settle.capeWave = 1.0f, settle.hairWave = 1.0f;
  HeroPose back = RiseFall(1.0f);
  back.capeWave = 1.2f, back.hairWave = 1.2f;
  // The times are cell numbers. The last, 15, is the final cell of the sequence, so the full jump
  // pose is reached there.
  const float times[4] = {0, 7, 12, 15};
  const HeroPose keys[4] = {impact, worst, settle, back};
  KeySpan span = FindKeys(times, 4, static_cast<float>(cell));
  HeroPose p = Blend(keys[span.from], keys[span.to], span.t);
  // Set outright instead of using the blended value, so the eyes open exactly at cell 10.
  p.blink = cell <= 9 ? 1.0f : 0.0f;
  return p;
}

}  // namespace

static void WritePlayerPicture(const AssetContext& context) {
  // Every cell starts out blank, and the gaps between sequences, such as 59 or 131, stay so. The
  // cell numbers below are the sheet's layout and must not overlap.
  std::vector<Canvas> cells(kSheetCells, Canvas(kCell, kCell));
  const Placement stand{true, kFeetStand, kCentreStand};
  const Placement crouch{true, kFeetCrouch, kCentreCrouch};
  const Placement low{true, kFeetLow, kCentreLow};
  const Placement air{false, kFeetLow, kCentreLow};
  const Placement flight{false, kFeetLow, kCentreLow, kAirLift};

  constexpr int kIdle = 0, kIdleCells = 20, kWalk = 20, kWalkCells = 30;
  // Dividing by the count leaves out phase 1, which would repeat phase 0 and make the loop
  // stutter.
  for (int i = 0; i < kIdleCells; ++i) cells[kIdle + i] = DrawHero(Idle(static_cast<float>(i) / kIdleCells), stand);
  for (int i = 0; i < kWalkCells; ++i) cells[kWalk + i] = DrawHero(Run(static_cast<float>(i) / kWalkCells), low);

  struct Attack {
    int base;
    Swing swing;
  };
  constexpr int kSwingCells = 9;
  Swing plain = GroundPlainSwing(), altA = GroundAltASwing(), altB = GroundAltBSwing();
  Swing rising = GroundRisingSwing(), up = GroundUpSwing(), crouchSwing = CrouchSwing();
  // Must come before the table below, which copies the swings; a placement set later would not
  // reach it.
  for (Swing* w : {&plain, &altA, &altB, &rising, &up}) w->place = stand;
  crouchSwing.place = crouch;
  const Attack attacks[] = {
      {60, plain}, {50, altA}, {70, altB}, {80, rising}, {90, up}, {101, crouchSwing},
      {122, AirSwing(82, 90, 2, -115, 4, 98, 114, 28)},
      {132, AirSwing(138, 142, -48, 50, -48, 160, 170, -74)},
      {142, AirSwing(172, 182, -96, 5, -96, 188, 200, -126)},
      {152, AirSwing(40, 44, 46, -70, 46, 30, 30, 70)},
      {162, AirDownSwing()},
  };
  for (const Attack& a : attacks)
    for (int i = 0; i < kSwingCells; ++i) cells[a.base + i] = DrawHero(SwingCell(a.swing, i), a.swing.place);
  // Fills the cell just before the crouching swing, which starts at 101.
  cells[100] = DrawHero(Kneel(), crouch);

  constexpr int kRiseFall = 111, kRiseFallCells = 11;  // 111 full speed .. 121 apex
  // Divides by one less than the count, unlike the loops, because both ends are wanted: cell 111
  // gets 0, cell 116 gets 0.5 and cell 121 gets 1.
  for (int i = 0; i < kRiseFallCells; ++i)
    cells[kRiseFall + i] = DrawHero(RiseFall(static_cast<float>(i) / (kRiseFallCells - 1)), flight);
  constexpr int kGlide = 172, kGlideCells = 22;
  for (int i = 0; i < kGlideCells; ++i) cells[kGlide + i] = DrawHero(Glide(static_cast<float>(i) / kGlideCells), flight);
  constexpr int kHurt = 194, kHurtCells = 16;
  for (int i = 0; i < kHurtCells; ++i) cells[kHurt + i] = DrawHero(Hurt(i), air);

  WriteSheet(context, "acoall", cells, kSheetAcross, kSheetCells / kSheetAcross, kCell, kCell);
}

// Being a static object, it is constructed at program start and takes the function along; nothing
// here calls WritePlayerPicture directly.
static const CharacterSheetWriter kWriter("player", WritePlayerPicture);
