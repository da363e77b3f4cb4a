// "kallf": a big-eared bat. Sheets kallf1-3 (42 cells of 64 x 64: flight 0-19,
// hover and swoop with claws out 20-39) and bkallf1-3 (22 cells of 128 x 128:
// flight 0-9, hover 10-19), facing left. "bkallf2" is also the bat lord who
// rules the second area, so it wears horns and a third eye.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

constexpr float kLargeScale = 1.84f;  // large body boxes are 1.84 times bigger
const int kNormalCycle = LookOf(KindKallf, 0).strips[0].count, kLargeCycle = LookOf(KindKallf, 1).strips[0].count;
const int kNormalCells = kEnemyKinds[KindKallf].sheet.cells, kLargeCells = kEnemyKinds[KindKallf].largeSheet.cells;

struct Look {
  Ramp fur, wing, bone, ear, horn;
  Rgb eye, line;
  bool lord = false;  // the boss's horns and third eye
};

// The bats' dark fur wants a rim lifted higher than the common one to stand
// 7:1 against the caves' dark walls.
constexpr float kBatRimLuminance = 0.75f;

Look Palette(int variant) {
  // Dusk bat, blood bat, gilded night bat.
  const Rgb furs[kVariants] = {MakeRgb(120, 96, 130), MakeRgb(168, 46, 58), MakeRgb(44, 38, 52)};
  const Rgb wings[kVariants] = {MakeRgb(84, 62, 104), MakeRgb(110, 28, 46), MakeRgb(30, 26, 40)};
  const Rgb eyes[kVariants] = {MakeRgb(255, 230, 90), MakeRgb(255, 250, 200), MakeRgb(255, 70, 70)};
  Look l;
  l.fur = MakeRamp(furs[variant]);
  l.wing = MakeRamp(wings[variant]);
  l.bone = MakeRamp(Mix(furs[variant], MakeRgb(240, 220, 220), 0.35f));
  l.ear = MakeRamp(Mix(furs[variant], MakeRgb(240, 150, 160), 0.35f));
  l.horn = MakeRamp(variant == 2 ? MakeRgb(236, 196, 80) : MakeRgb(230, 220, 196));
  l.eye = eyes[variant];
  l.line = MakeRgb(26, 14, 32);
  return l;
}

struct Frame {
  float wing = 0;     // flap angle: screen angle of the wing's spread
  float tilt = 0;     // body pitch, + = head down
  float claws = 0;    // feet reaching forward 0..1
  float mouth = 0;
};

// Wings sweep from high above the back to low beside the body.
float FlapAngle(float phase) { return 5.0f + 45.0f * std::cos(phase * 2 * kPi); }

Frame Fly(float phase) {
  Frame f;
  f.wing = FlapAngle(phase);
  f.tilt = 10;
  return f;
}

Frame Hover(float phase) {
  Frame f;
  f.wing = FlapAngle(phase) * 0.8f + 10;
  f.tilt = -12 + 4 * std::sin(phase * 2 * kPi);
  f.claws = 1;
  f.mouth = phase > 0.3f && phase < 0.8f ? 1.0f : 0.0f;
  return f;
}

// A wing spread to one side (side +1 right, -1 left), raised by `angle`
// degrees above the horizontal.
void DrawWing(Figure& f, Vec shoulder, Vec flank, float side, float angle, float s, const Look& look, const Ramp& membrane,
              const Ramp& bone, bool detail) {
  auto dir = [side](float a) { return Vec{side * std::cos(Rad(a)), -std::sin(Rad(a))}; };
  Vec elbow = shoulder + dir(angle) * (10.0f * s);
  const float bends[3] = {25, -12, -50};
  const float lengths[3] = {15, 14, 11};
  std::vector<Vec> tips;
  for (int k = 0; k < 3; ++k) tips.push_back(elbow + dir(angle + bends[k]) * (lengths[k] * s));
  std::vector<Vec> shape{shoulder, elbow, tips[0]};
  for (int k = 0; k + 1 < 3; ++k) {
    shape.push_back(Lerp(Lerp(tips[k], tips[k + 1], 0.5f), elbow, 0.3f));  // scalloped edge
    shape.push_back(tips[k + 1]);
  }
  shape.push_back(Lerp(Lerp(tips[2], flank, 0.5f), elbow, 0.25f));
  shape.push_back(flank);
  PartPolygon(f, shape);
  EndPart(f, membrane, Edges(1, 2, true));
  PartCapsule(f, shoulder, elbow, 1.4f * s);
  for (Vec t : tips) PartCapsule(f, elbow, t, 0.55f * s);
  EndPart(f, bone, Edges(1, 1), false);
  PartPolygon(f, {elbow + Vec{-1.2f * s, 0}, elbow + dir(angle + 70) * (4.0f * s), elbow + Vec{1.2f * s, 0}});
  EndPart(f, look.horn, Edges(1, 1), false);  // thumb claw
  if (detail)
    for (int k = 0; k + 1 < 3; ++k) Stroke(f, Lerp(elbow, tips[k], 0.5f), Lerp(elbow, tips[k + 1], 0.65f), membrane.lo);
}

// The far wing a little smaller and darker than the near one.
void DrawWings(Figure& f, Vec centre, const Frame& fr, const Look& look, float s, bool detail) {
  Ramp farWing = TintRamp(look.wing, look.line, 0.3f), farBone = TintRamp(look.bone, look.line, 0.3f);
  Vec shoulderL = centre + Vec{-4.0f * s, -4.0f * s}, shoulderR = centre + Vec{4.5f * s, -4.0f * s};
  DrawWing(f, shoulderL, centre + Vec{-4.5f * s, 5.0f * s}, -1, fr.wing * 0.9f, s * 0.88f, look, farWing, farBone, detail);
  DrawWing(f, shoulderR, centre + Vec{5.0f * s, 5.0f * s}, 1, fr.wing, s, look, look.wing, look.bone, detail);
}

// Feet: dangling, or drawn up with the claws open to grab.
void DrawFeet(Figure& f, Vec centre, float lean, const Frame& fr, const Look& look, float s) {
  for (int k = -1; k <= 1; k += 2) {
    Vec hip = centre + Vec{k * 2.5f * s, 6.0f * s};
    Vec foot = hip + Vec{k * (1.0f + 2.0f * fr.claws) * s + lean, (7.0f - 2.0f * fr.claws) * s};
    PartCapsule(f, hip, foot, 1.0f * s);
    for (int c = -1; c <= 1; ++c)
      PartCapsule(f, foot, foot + Vec{(c * 1.2f + k * fr.claws) * s, (2.0f + fr.claws) * s}, 0.5f * s);
  }
  EndPart(f, look.bone, Edges(1, 1));
}

// Furry body with a paler chest.
void DrawBody(Figure& f, Vec centre, const Look& look, float s, bool detail) {
  PartEllipse(f, centre, 6.5f * s, 8.0f * s);
  EndPart(f, look.fur, Rounded(centre + Vec{-2.0f * s, -3.0f * s}, 8.0f * s, 1, true));
  PartEllipse(f, centre + Vec{1.0f * s, 1.5f * s}, 3.5f * s, 5.0f * s);
  EndPart(f, look.ear, Edges(1, 1), false);
  if (detail)
    for (int k = 0; k < 3; ++k)
      Stroke(f, centre + Vec{-1.5f * s + k * 1.5f * s, -1.0f * s + k * 2.5f * s},
             centre + Vec{1.5f * s + k * 1.0f * s, 0.0f + k * 2.5f * s}, look.ear.lo);
}

// The bat lord's collar of golden spikes and a gem on the chest.
void DrawCollar(Figure& f, Vec centre, float s) {
  for (int k = -3; k <= 3; ++k) {
    Vec base = centre + Vec{k * 1.8f * s, -6.0f * s + std::abs(k) * 0.6f * s};
    PartPolygon(f, {base + Vec{-1.0f * s, 0}, base + Vec{k * 0.6f * s, 3.5f * s}, base + Vec{1.0f * s, 0}});
  }
  PartCapsule(f, centre + Vec{-5.5f * s, -5.5f * s}, centre + Vec{5.5f * s, -5.5f * s}, 1.2f * s);
  EndPart(f, MakeRamp(MakeRgb(236, 190, 70)), Edges(1, 1));
  PartEllipse(f, centre + Vec{1.0f * s, 0.5f * s}, 1.6f * s, 2.0f * s);
  EndPart(f, MakeRamp(MakeRgb(90, 230, 200)), Rounded(centre + Vec{0.4f * s, -0.4f * s}, 2.0f * s), false);
}

// Tall ears, and the bat lord's horns.
void DrawEars(Figure& f, Vec head, const Look& look, float s) {
  for (int k = -1; k <= 1; k += 2) {
    Vec base = head + Vec{k * 3.0f * s, -2.5f * s};
    PartPolygon(f, {base + Vec{-2.2f * s, 1.0f * s}, base + Vec{k * 2.0f * s, -9.0f * s}, base + Vec{2.2f * s, 1.0f * s}});
  }
  EndPart(f, look.fur, Edges(1, 1, true));
  for (int k = -1; k <= 1; k += 2) {
    Vec base = head + Vec{k * 3.0f * s, -3.5f * s};
    PartPolygon(f, {base + Vec{-1.0f * s, 1.0f * s}, base + Vec{k * 1.5f * s, -5.5f * s}, base + Vec{1.0f * s, 1.0f * s}});
  }
  EndPart(f, look.ear, Edges(1, 1), false);
  if (look.lord) {
    for (int k = -1; k <= 1; k += 2) {
      Vec base = head + Vec{k * 4.5f * s, -1.0f * s};
      PartPolygon(f, {base + Vec{0, -1.5f * s}, base + Vec{k * 6.0f * s, -5.0f * s}, base + Vec{k * 7.0f * s, -11.0f * s},
                      base + Vec{k * 4.5f * s, -6.0f * s}, base + Vec{0, 1.5f * s}});
    }
    EndPart(f, look.horn, Edges(1, 1, true));
  }
}

// The face: glowing eyes (the bat lord has a third), the mouth and fangs.
void DrawFace(Figure& f, Vec head, const Frame& fr, const Look& look, float s) {
  PartEllipse(f, head, 5.2f * s, 4.6f * s);
  EndPart(f, look.fur, Rounded(head + Vec{-1.5f * s, -1.5f * s}, 5.0f * s), false);
  PartEllipse(f, head + Vec{1.5f * s, 1.8f * s}, 2.2f * s, 1.5f * s);  // snout
  EndPart(f, look.ear, Edges(1, 1), false);
  for (int k = -1; k <= 1; k += 2) {
    PartEllipse(f, head + Vec{k * 2.2f * s + 0.8f * s, -0.8f * s}, (k > 0 ? 1.3f : 1.1f) * s, 1.3f * s);
    EndPartFlat(f, look.eye);
    Dot(f, head + Vec{k * 2.2f * s + 1.1f * s, -0.6f * s}, look.line);
  }
  if (look.lord) {
    PartEllipse(f, head + Vec{0.8f * s, -3.0f * s}, 0.9f * s, 1.1f * s);
    EndPartFlat(f, look.eye);
  }
  float open = fr.mouth * 1.2f * s;
  PartEllipse(f, head + Vec{1.5f * s, 3.2f * s}, 1.6f * s, 0.6f * s + open);
  EndPartFlat(f, look.line);
  for (int k = -1; k <= 1; k += 2)
    PartPolygon(f, {head + Vec{1.5f * s + k * 1.3f * s - 0.5f * s, 2.8f * s}, head + Vec{1.5f * s + k * 1.3f * s + 0.5f * s, 2.8f * s},
                    head + Vec{1.5f * s + k * 1.1f * s, 4.6f * s + open}});
  EndPartFlat(f, MakeRgb(250, 248, 236));
}

// Seen from the front, head turned a little toward the way it flies.
Canvas Draw(const Frame& fr, const Look& look, int cell, float s, bool detail) {
  Figure f = NewFigure(cell, cell, look.line);
  f.bandScale = detail ? 2 : 1;
  Vec centre = {cell / 2.0f, cell / 2.0f + 3.0f * s};
  float lean = fr.tilt * 0.05f * s;  // the body sways toward its heading
  DrawWings(f, centre, fr, look, s, detail);
  DrawFeet(f, centre, lean, fr, look, s);
  DrawBody(f, centre, look, s, detail);
  if (look.lord) DrawCollar(f, centre, s);
  // Head: tall ears, glowing eyes, fangs.
  Vec head = centre + Vec{1.0f * s + lean, -10.0f * s};
  DrawEars(f, head, look, s);
  DrawFace(f, head, fr, look, s);
  FinishFigure(f);
  return Mirrored(f.art);  // the sheet faces left
}

std::vector<Canvas> NormalSheet(const Look& look) {
  std::vector<Canvas> cells;
  for (int i = 0; i < kNormalCycle; ++i) cells.push_back(Draw(Fly(i / float(kNormalCycle)), look, 64, 1.0f, false));
  for (int i = 0; i < kNormalCycle; ++i) cells.push_back(Draw(Hover(i / float(kNormalCycle)), look, 64, 1.0f, false));
  while (static_cast<int>(cells.size()) < kNormalCells) cells.push_back(cells[cells.size() - kNormalCycle * 2]);
  return cells;
}

std::vector<Canvas> LargeSheet(const Look& look) {
  std::vector<Canvas> cells;
  for (int i = 0; i < kLargeCycle; ++i) cells.push_back(Draw(Fly(i / float(kLargeCycle)), look, 128, kLargeScale, true));
  for (int i = 0; i < kLargeCycle; ++i) cells.push_back(Draw(Hover(i / float(kLargeCycle)), look, 128, kLargeScale, true));
  while (static_cast<int>(cells.size()) < kLargeCells) cells.push_back(cells[cells.size() - kLargeCycle * 2]);
  return cells;
}

}  // namespace

static void WriteKallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    WriteEnemySheet(context, "kallf" + std::to_string(v + 1), NormalSheet(look), 64, 8, kKey, kBatRimLuminance,
                    kRimGold);
    look.lord = v == 1;
    WriteEnemySheet(context, "bkallf" + std::to_string(v + 1), LargeSheet(look), 128, 4, kKey, kBatRimLuminance,
                    kRimGold);
  }
}

static const CharacterSheetWriter kWriter("kallf", WriteKallfPictures);
