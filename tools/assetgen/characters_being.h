// A two-legged skeleton shared by the walking creatures, and the helpers
// every enemy sheet uses (colour variants, standing on the floor).
#pragma once

#include <vector>

#include "characters_draw.h"
#include "characters_pose.h"

// Lengths of a creature's bones at its normal size.
struct Proportions {
  float thigh = 12, shin = 12, foot = 4, torso = 16, neck = 6, upperArm = 8, forearm = 8;
  float hipWidth = 2, shoulderWidth = 2;  // near and far joints sit this far apart
};

// Angles of a pose: limbs from straight down (+ swings forward), feet and
// held things as screen angles.
struct Limbs {
  float lean = 0, head = 0;
  float thighN = 6, shinN = 0, footN = 0;
  float thighF = -6, shinF = -4, footF = 0;
  float armN = 10, foreN = 20, armF = -10, foreF = 0;
  float hipX = 0, hipY = 0;
};
Limbs BlendLimbs(const Limbs& a, const Limbs& b, float t);
// A walking or running stride: phase 0..1 is two steps.
Limbs Stride(float phase, float swing, float lift, float armSwing, float lean);

struct Joints {
  Vec hip, neck, headCentre, shoulder;
  Vec hipN, kneeN, ankleN, toeN, hipF, kneeF, ankleF, toeF;
  Vec shoulderN, elbowN, handN, shoulderF, elbowF, handF;
  Vec up, right;
  float scale = 1;
};
Joints BuildJoints(const Proportions& body, const Limbs& pose, Vec hip, float scale);
// A point in the head's frame (x forward, y down) in cell pixels.
Vec HeadLocal(const Joints& j, const Limbs& pose, float x, float y);
// A point in the torso's frame (x forward, y down from the neck).
Vec TorsoLocal(const Joints& j, float x, float y);


// Colour variants: the same creature in three palettes of rising danger.
constexpr int kVariants = 3;
Rgb HueShift(Rgb c, float degrees, float saturation = 1, float value = 1);

// Writes the given cells as a sheet of `cellSize` cells, 8 across, each
// rim-lit (see RimLit), in `rimTint` when it is not the key, and in two
// tones (see RimLitTwoTones) when `rimSecond` is not the key.
void WriteEnemySheet(const AssetContext& context, const std::string& stem, const std::vector<Canvas>& cells,
                     int cellSize, int down, Rgb rimTint = kKey, float rimLuminance = kRimLuminance,
                     Rgb rimSecond = kKey);
