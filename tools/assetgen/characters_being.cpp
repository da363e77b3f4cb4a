/*
 * Turns limb angles into joint positions for jointed figures, shifts their colours and writes
 * finished cells as rim-lit sheets. A Limbs pose comes from Stride or from blending two others;
 * BuildJoints applies it to a body's proportions and gives points in the picture. HeadLocal and
 * TorsoLocal then place details relative to those joints, so that they lean and scale with the
 * body. HeadLocal needs the same Limbs that the joints were built from, because it works out the
 * head's angle again.
 */
#include "characters_being.h"

#include <algorithm>

Limbs BlendLimbs(const Limbs& a, const Limbs& b, float t) {
  Limbs p;
  auto m = [t](float u, float v) { return Mixf(u, v, t); };
  // Each value is mixed on its own, so a field added to Limbs must be added here too, or blended
  // poses will not carry it.
  p.lean = m(a.lean, b.lean), p.head = m(a.head, b.head);
  p.thighN = m(a.thighN, b.thighN), p.shinN = m(a.shinN, b.shinN), p.footN = m(a.footN, b.footN);
  p.thighF = m(a.thighF, b.thighF), p.shinF = m(a.shinF, b.shinF), p.footF = m(a.footF, b.footF);
  p.armN = m(a.armN, b.armN), p.foreN = m(a.foreN, b.foreN);
  p.armF = m(a.armF, b.armF), p.foreF = m(a.foreF, b.foreF);
  p.hipX = m(a.hipX, b.hipX), p.hipY = m(a.hipY, b.hipY);
  return p;
}

Limbs Stride(float phase, float swing, float lift, float armSwing, float lean) {
  Limbs p;
  // phase counts whole cycles: 0.5 is half a cycle, and 1 is the same pose as 0.
  float q = phase * 2 * kPi;
  auto leg = [&](float a, float& thigh, float& shin, float& foot) {
    thigh = swing * std::sin(a);
    // The knee folds while the leg swings forward and straightens to push.
    float bend = 8.0f + lift * std::max(0.0f, std::cos(a));
    // Shin angles are absolute, not relative to the thigh, so the bend is subtracted here. With
    // lift 40 and a = 0, the thigh is at 0, the bend is 48 and the shin is at -48.
    shin = thigh - bend;
    // The foot partly offsets the shin's tilt and turns up to 15 degrees more while the thigh is
    // behind.
    foot = -shin * 0.6f + (std::sin(a) < 0 ? -15.0f * std::sin(a) : 0.0f);
  };
  leg(q, p.thighN, p.shinN, p.footN);
  // Half a cycle later, so the legs swing opposite to each other.
  leg(q + kPi, p.thighF, p.shinF, p.footF);
  // The far arm follows the near leg and the near arm opposes it, as in a natural walk.
  p.armF = armSwing * std::sin(q), p.foreF = p.armF + 25 + armSwing * 0.5f;
  p.armN = -armSwing * std::sin(q), p.foreN = p.armN + 25 + armSwing * 0.5f;
  // Twice the leg's frequency: the body rocks once for each step, two in a cycle.
  p.lean = lean + 1.5f * std::cos(2 * q);
  return p;
}

Joints BuildJoints(const Proportions& b, const Limbs& p, Vec hip, float s) {
  Joints j;
  j.scale = s;
  j.hip = hip + Vec{p.hipX * s, p.hipY * s};
  // y grows downward, so a lean of 0 gives up = (0, -1) and right = (1, 0); a positive lean tips
  // the body toward +x.
  j.up = {std::sin(Rad(p.lean)), -std::cos(Rad(p.lean))};
  j.right = {-j.up.y, j.up.x};
  j.neck = j.hip + j.up * (b.torso * s);
  Vec headUp = {std::sin(Rad(p.lean + p.head)), -std::cos(Rad(p.lean + p.head))};
  j.headCentre = j.neck + headUp * (b.neck * s);
  j.shoulder = Lerp(j.hip, j.neck, 0.88f);
  j.hipN = j.hip + j.right * (b.hipWidth * 0.5f * s);
  j.hipF = j.hip - j.right * (b.hipWidth * 0.5f * s);
  // Each joint starts from the one before it, so the order matters. Limb angles do not include the
  // lean: leaning moves the hips and shoulders but does not turn the limbs.
  j.kneeN = j.hipN + Hang(b.thigh * s, p.thighN);
  j.ankleN = j.kneeN + Hang(b.shin * s, p.shinN);
  j.toeN = j.ankleN + Polar(b.foot * s, p.footN);
  j.kneeF = j.hipF + Hang(b.thigh * s, p.thighF);
  j.ankleF = j.kneeF + Hang(b.shin * s, p.shinF);
  j.toeF = j.ankleF + Polar(b.foot * s, p.footF);
  j.shoulderN = j.shoulder + j.right * (b.shoulderWidth * 0.5f * s);
  j.shoulderF = j.shoulder - j.right * (b.shoulderWidth * 0.5f * s);
  j.elbowN = j.shoulderN + Hang(b.upperArm * s, p.armN);
  j.handN = j.elbowN + Hang(b.forearm * s, p.foreN);
  j.elbowF = j.shoulderF + Hang(b.upperArm * s, p.armF);
  j.handF = j.elbowF + Hang(b.forearm * s, p.foreF);
  return j;
}

Vec HeadLocal(const Joints& j, const Limbs& p, float x, float y) {
  float a = Rad(p.lean + p.head);
  x *= j.scale, y *= j.scale;
  // Turns the offset by lean plus head tilt about the head's centre; positive y points down toward
  // the neck.
  return j.headCentre + Vec{x * std::cos(a) - y * std::sin(a), x * std::sin(a) + y * std::cos(a)};
}

Vec TorsoLocal(const Joints& j, float x, float y) {
  // Positive y runs from the neck down toward the hip.
  return j.neck + j.right * (x * j.scale) - j.up * (y * j.scale);
}

Rgb HueShift(Rgb c, float degrees, float saturation, float value) {
  float r = RedOf(c) / 255.0f, g = GreenOf(c) / 255.0f, b = BlueOf(c) / 255.0f;
  float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  float h = 0;
  if (d > 0) {
    // Adding 6 before fmod keeps hues just below red positive: -1 becomes 5, which is 300 degrees.
    // Greys skip this, and their saturation of 0 keeps them grey.
    if (mx == r) h = 60 * std::fmod((g - b) / d + 6, 6.0f);
    else if (mx == g) h = 60 * ((b - r) / d + 2);
    else h = 60 * ((r - g) / d + 4);
  }
  float s = mx > 0 ? d / mx : 0, v = mx;
  // The 720 keeps the hue positive for shifts down to -720 degrees. Pure red shifted by 120 lands
  // in sector 2 and comes out pure green.
  h = std::fmod(h + degrees + 720, 360.0f);
  s = std::clamp(s * saturation, 0.0f, 1.0f);
  v = std::clamp(v * value, 0.0f, 1.0f);
  float cc = v * s, x = cc * (1 - std::fabs(std::fmod(h / 60, 2.0f) - 1)), m = v - cc;
  float rr = 0, gg = 0, bb = 0;
  int sector = static_cast<int>(h / 60) % 6;
  switch (sector) {
    case 0: rr = cc, gg = x; break;
    case 1: rr = x, gg = cc; break;
    case 2: gg = cc, bb = x; break;
    case 3: gg = x, bb = cc; break;
    case 4: rr = x, bb = cc; break;
    default: rr = cc, bb = x; break;
  }
  Rgb out = MakeRgb(static_cast<int>(std::lround((rr + m) * 255)), static_cast<int>(std::lround((gg + m) * 255)),
                    static_cast<int>(std::lround((bb + m) * 255)));
  return out == kKey ? MakeRgb(254, 0, 254) : out;
}

void WriteEnemySheet(const AssetContext& context, const std::string& stem, const std::vector<Canvas>& cells,
                     int cellSize, int down, Rgb rimTint, float rimLuminance, Rgb rimSecond) {
  // Cells are lit one at a time, before they are laid side by side, so a sprite touching its
  // cell's border still gets an outline and rim there. A rimSecond equal to the key means a rim of
  // one tone.
  std::vector<Canvas> lit;
  for (const Canvas& cell : cells)
    lit.push_back(rimSecond == kKey ? RimLit(cell, rimLuminance, rimTint)
                                    : RimLitTwoTones(cell, rimLuminance, rimSecond, rimTint));
  WriteSheet(context, stem, lit, 8, down, cellSize, cellSize);
}
