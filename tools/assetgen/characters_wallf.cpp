// "wallf": a tusked, bristle-maned boar. Sheets wallf1-3 (61 cells of 64 x 64)
// facing left: walk 0-19, gallop 20-39, the glaring stand 40-59, leap 60.
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

// Turns pose records into finished sheets of picture cells. The pose functions fill a Frame with
// angles and offsets for one moment of a cycle, Palette picks the colours of a variant, and Draw
// paints one cell from the two. The writer at the end strings the cells together in the order the
// sheet needs and passes them to WriteEnemySheet. Drawing is done facing right, and Draw mirrors
// the result as its last step, so the coordinates here have the head at positive x.
constexpr int kCell = 64;
const float kHalfHeight = kEnemyKinds[KindWallf].bodyHeight.size / 2;
// One strip's count sets the length of walk, gallop and stand alike. With 20 cells they start at
// 0, 20 and 40 and the leap lands on 60; another count moves the later ones.
const int kCycle = LookOf(KindWallf, 0).strips[0].count;
constexpr float kHeadScale = 1.25f;  // a big head for a heavy beast

struct Look {
  Ramp hide, mane, snout, hoof, tusk;
  Rgb eye, line;
};

// The variant indexes the arrays unchecked, so it must lie in 0 to kVariants - 1.
Look Palette(int variant) {
  // Brown boar, rust boar, black boar with burning eyes.
  const Rgb hides[kVariants] = {MakeRgb(132, 100, 76), MakeRgb(196, 98, 50), MakeRgb(58, 46, 66)};
  const Rgb manes[kVariants] = {MakeRgb(80, 60, 50), MakeRgb(120, 40, 30), MakeRgb(150, 40, 60)};
  const Rgb eyes[kVariants] = {MakeRgb(250, 230, 120), MakeRgb(255, 250, 220), MakeRgb(255, 70, 60)};
  Look l;
  l.hide = MakeRamp(hides[variant]);
  l.mane = MakeRamp(manes[variant]);
  // Half hide, half pink, so the snout suits its coat: the brown boar's comes to (186, 135, 118).
  l.snout = MakeRamp(Mix(hides[variant], MakeRgb(240, 170, 160), 0.5f));
  l.hoof = MakeRamp(MakeRgb(60, 46, 44));
  l.tusk = MakeRamp(MakeRgb(240, 232, 210));
  l.eye = eyes[variant];
  l.line = MakeRgb(28, 16, 30);
  return l;
}

struct Frame {
  float legs[4] = {0, 0, 0, 0};  // near front, far front, near hind, far hind: swing
  float folds[4] = {0, 0, 0, 0}; // knee fold 0..1
  float pitch = 0;               // body tilt, + = head down
  float headDip = 0;             // head lowered
  // Added to the body centre's y, where positive is down. Legs, head and tail are placed from that
  // centre and move with it.
  float bodyY = 0;
  float bristle = 0;             // mane raised 0..1
  float tail = 0;
};

Frame Walk(float phase) {
  Frame f;
  float q = phase * 2 * kPi;
  const float offsets[4] = {0, kPi, kPi, 0};  // diagonal pairs move together
  for (int k = 0; k < 4; ++k) {
    // Swing follows the sine and fold the cosine, so a leg is folded while its swing value rises
    // and straight while it falls: at q = 0 swing is 0 and fold 1, a quarter cycle later 22 and 0.
    f.legs[k] = 22 * std::sin(q + offsets[k]);
    f.folds[k] = std::max(0.0f, std::cos(q + offsets[k]));
  }
  f.bodyY = 0.6f * std::cos(2 * q);
  f.headDip = 1.0f + std::cos(2 * q);
  f.tail = std::sin(q);
  return f;
}

Frame Gallop(float phase) {
  Frame f;
  float q = phase * 2 * kPi;
  // The forelegs run almost together and the hind legs half a cycle later; the 0.5 radian split is
  // about 1.6 cells of 20.
  const float offsets[4] = {0, 0.5f, kPi, kPi + 0.5f};
  for (int k = 0; k < 4; ++k) {
    f.legs[k] = 38 * std::sin(q + offsets[k]);
    f.folds[k] = std::max(0.0f, std::cos(q + offsets[k]));
  }
  f.pitch = 6 * std::sin(q);
  // The clamp lets the body rise by up to 1.5 but never sink below its rest height.
  f.bodyY = -1.5f * std::max(0.0f, std::sin(q + 1.0f));
  f.headDip = 3;
  f.bristle = 1;
  f.tail = -1;
  return f;
}

Frame Glare(float phase) {
  // Head down, mane up, one forehoof scraping.
  Frame f;
  float w = Cycle(phase);
  // Two scrapes a cycle with a pause after each. At phase 0.125 the sine is 1, giving the leg -16
  // and a fold of 0.8; from 0.25 to 0.5 it is clamped to 0 and the leg waits at 10.
  float scrape = std::max(0.0f, std::sin(phase * 4 * kPi));
  f.legs[0] = 10 - 26 * scrape, f.folds[0] = 0.8f * scrape;
  f.legs[1] = -6, f.legs[2] = 8, f.legs[3] = -10;
  f.pitch = 8 + w, f.headDip = 4 + w, f.bodyY = 1.0f + 0.5f * w;
  f.bristle = 0.6f + 0.4f * w;
  f.tail = 0.5f * w;
  return f;
}

Frame Leap() {
  Frame f;
  f.legs[0] = 50, f.legs[1] = 40, f.legs[2] = -50, f.legs[3] = -40;
  f.pitch = -6, f.bristle = 1, f.tail = -1;
  return f;
}

int DrawLeg(Figure& f, Vec top, float swing, float fold, bool hind, const Look& look, const Ramp& hide) {
  // Opposite signs make fore and hind legs bend opposite ways. A full fold gives 40 behind and -45
  // in front; a hind leg also takes half its bend in the thigh, so the joint itself moves.
  float bend = hind ? 30 * fold + 10 : -40 * fold - 5;
  Vec knee = top + Hang(8.0f, swing + (hind ? -bend * 0.5f : 0));
  Vec foot = knee + Hang(8.0f - 2.0f * fold, swing - bend);
  PartTaper(f, top, knee, hind ? 5.0f : 4.0f, 2.3f);
  PartCapsule(f, knee, foot, 1.9f);
  EndPart(f, hide, Edges(1, 1));
  PartEllipse(f, foot + Vec{0.5f, 0.5f}, 2.2f, 1.7f);
  // Measured while the hoof is still the open part, before EndPart closes it. Draw needs this row
  // to set the boar on the ground.
  int lowest = LowestPartRow(f);
  EndPart(f, look.hoof, Edges(1, 1), false);
  return lowest;
}

Canvas Draw(const Frame& fr, const Look& look, bool grounded) {
  // Taller than the cell by the floor margin, to leave room for low hooves until the picture is
  // fitted to the cell.
  Figure f = NewFigure(kCell, kCell + kFloorMargin, look.line);
  Vec body = {30.0f, 31.0f + fr.bodyY};
  float t = Rad(fr.pitch);
  auto local = [&](float x, float y) {
    // Rotates a body offset by the pitch. With y downwards a positive pitch lowers the head side:
    // x = 17.5 at 8 degrees drops by about 2.4.
    return body + Vec{x * std::cos(t) - y * std::sin(t), x * std::sin(t) + y * std::cos(t)};
  };
  Ramp farHide = TintRamp(look.hide, look.line, 0.35f);
  int lowest = -1;
  // Parts are painted from back to front: far legs, tail, body, mane, head, then near legs. The
  // far pair are entries 1 and 3 of the Frame's arrays.
  lowest = std::max(lowest, DrawLeg(f, local(11.0f, 5.0f), fr.legs[1], fr.folds[1], false, look, farHide));
  lowest = std::max(lowest, DrawLeg(f, local(-12.0f, 4.0f), fr.legs[3], fr.folds[3], true, look, farHide));

  // Tail, body with a pale belly, and the bristling mane.
  Vec tailRoot = local(-17.0f, -3.0f);
  PartTaper(f, tailRoot, tailRoot + Polar(7.0f, 200 - 30 * fr.tail), 1.4f, 0.7f);
  EndPart(f, look.hide, Edges(1, 1));
  PartEllipse(f, body, 17.5f, 9.5f);
  PartEllipse(f, local(8.0f, -1.0f), 10.0f, 10.0f);  // heavy shoulders
  EndPart(f, look.hide, Rounded(local(-3.0f, -5.0f), 16.0f, 1, true));
  std::vector<Vec> mane{local(-14.0f, -6.0f)};
  for (int k = 0; k <= 8; ++k) {
    float x = -14.0f + k * 3.2f;
    // Odd points are bristle tips, 4 high at rest and 8 when fully raised; even points are the
    // notches between.
    float up = (k & 1) ? 4.0f + 4.0f * fr.bristle : 1.5f;
    // Arches the row, from 0.6 at the ends to 1 in the middle. A fully raised tip at k = 3 becomes
    // 8 * 0.97, about 7.8.
    up *= 0.6f + 0.4f * std::sin(k / 8.0f * kPi);
    mane.push_back(local(x, -8.5f - up - (k > 4 ? 2.0f : 0.0f)));
  }
  mane.push_back(local(14.0f, -4.0f));
  PartPolygon(f, mane);
  EndPart(f, look.mane, Edges(1, 1, true));

  // Head: a wedge ending in a flat snout, with a curling tusk.
  Vec head = local(17.5f, 0.0f + fr.headDip);
  // Head offsets are scaled but not rotated, so the head keeps level while the pitch carries its
  // centre up or down.
  auto hp = [&](float x, float y) { return head + Vec{x * kHeadScale, y * kHeadScale}; };
  PartPolygon(f, {hp(-6.0f, -7.0f), hp(6.0f, -3.0f), hp(10.0f, 2.0f), hp(8.0f, 6.0f),
                  hp(-4.0f, 6.0f), hp(-7.0f, 0.0f)});
  EndPart(f, look.hide, Rounded(hp(-2.0f, -3.0f), 9.0f * kHeadScale, 1, true));
  PartPolygon(f, {hp(-5.0f, -6.0f), hp(-1.0f, -12.0f), hp(0.0f, -5.0f)});  // ear
  EndPart(f, look.mane, Edges(1, 1));
  PartEllipse(f, hp(9.5f, 3.0f), 2.2f * kHeadScale, 3.2f * kHeadScale);
  EndPart(f, look.snout, Edges(1, 1), false);
  Dot(f, hp(10.0f, 2.0f), look.line);
  PartPolygon(f, {hp(5.0f, 5.0f), hp(7.0f, 5.0f), hp(8.5f, -1.5f), hp(7.0f, 0.5f)});
  EndPart(f, look.tusk, Edges(1, 1));
  Vec eye = hp(1.5f, -2.0f);
  Dot(f, eye, look.eye), Dot(f, eye + Vec{1, 0}, look.eye), Dot(f, eye + Vec{1, 1}, look.line);
  // The brow drops towards the snout, which gives the scowl.
  Stroke(f, eye + Vec{-1, -2}, eye + Vec{3, -1}, look.line);

  lowest = std::max(lowest, DrawLeg(f, local(12.0f, 6.0f), fr.legs[0], fr.folds[0], false, look, look.hide));
  lowest = std::max(lowest, DrawLeg(f, local(-11.0f, 5.0f), fr.legs[2], fr.folds[2], true, look, look.hide));
  FinishFigure(f);
  // Grounded poses are placed by their lowest hoof so the feet keep one row from cell to cell; the
  // leap is cropped where it was drawn.
  Canvas art = grounded ? StandOnRow(f.art, lowest, FeetRow(kHalfHeight, kCell), kCell) : CropToCell(f.art, kCell);
  return Mirrored(art);  // the sheet faces left
}

}  // namespace

static void WriteWallfPictures(const AssetContext& context) {
  for (int v = 0; v < kVariants; ++v) {
    Look look = Palette(v);
    std::vector<Canvas> cells;
    // The float division matters, as integers would give phase 0 throughout. The phase stops short
    // of 1, so the loop doesn't show its first pose twice.
    for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Walk(i / float(kCycle)), look, true));
    for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Gallop(i / float(kCycle)), look, true));
    for (int i = 0; i < kCycle; ++i) cells.push_back(Draw(Glare(i / float(kCycle)), look, true));
    cells.push_back(Draw(Leap(), look, false));
    WriteEnemySheet(context, "wallf" + std::to_string(v + 1), cells, kCell, 8);
  }
}

static const CharacterSheetWriter kWriter("wallf", WriteWallfPictures);
