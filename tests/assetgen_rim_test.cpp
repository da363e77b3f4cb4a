// The threats' rim light: the ring just inside the outline lifted in its own
// hue to a luminance that reads against dark walls, the outline deepened,
// the inside left alone; the shots' rim alternating with its complement.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/canvas.h"

namespace {

double Luminance(Rgb c) {
  auto linear = [](int v) {
    double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(c)) + 0.7152 * linear(GreenOf(c)) + 0.0722 * linear(BlueOf(c));
}

// A 7 x 7 block of one colour in a 9 x 9 cell: its outline is the block's
// border, its rim the ring inside that, its inside the 3 x 3 centre.
Canvas Block(Rgb colour) {
  Canvas c(9, 9);
  FillRect(c, 1, 1, 7, 7, colour);
  return c;
}

bool OnRing(int x, int y, int ring) {
  int lo = 1 + ring, hi = 7 - ring;
  return x >= lo && x <= hi && y >= lo && y <= hi && (x == lo || x == hi || y == lo || y == hi);
}

}  // namespace

TEST(RimLight, LiftsTheRimInItsOwnHueDeepensTheOutlineAndKeepsTheInside) {
  const Rgb darkGreen = MakeRgb(20, 60, 24);
  for (float target : {kRimLuminance, 0.9f}) {
    Canvas lit = RimLit(Block(darkGreen), target);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        Rgb p = lit.Get(x, y);
        if (!OnRing(x, y, 0) && !OnRing(x, y, 1) && !OnRing(x, y, 2) && !OnRing(x, y, 3)) {
          EXPECT_EQ(p, kKey) << x << "," << y;
        } else if (OnRing(x, y, 0)) {
          EXPECT_EQ(p, MakeRgb(10, 30, 12)) << x << "," << y;  // halfway to black
        } else if (OnRing(x, y, 1)) {
          EXPECT_GE(Luminance(p), target) << x << "," << y;
          EXPECT_LT(Luminance(p), target + 0.05) << x << "," << y;  // the least lift
          EXPECT_GT(GreenOf(p), RedOf(p));                           // still green
          EXPECT_GT(GreenOf(p), BlueOf(p));
        } else {
          EXPECT_EQ(p, darkGreen) << x << "," << y;
        }
      }
  }
  // A rim already light enough keeps its colour; a tint turns it.
  const Rgb pale = MakeRgb(230, 240, 250);
  EXPECT_EQ(RimLit(Block(pale)).Get(2, 4), pale);
  Rgb tinted = RimLit(Block(darkGreen), kRimLuminance, MakeRgb(240, 70, 100)).Get(2, 4);
  EXPECT_GT(RedOf(tinted), GreenOf(tinted));
}

TEST(RimLight, ShotsRimAlternatesWithItsComplementaryHue) {
  Canvas lit = RimLitTwoHues(Block(MakeRgb(200, 120, 20)));  // orange
  int own = 0, complement = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      if (!OnRing(x, y, 1)) continue;
      Rgb p = lit.Get(x, y);
      EXPECT_GE(Luminance(p), kRimLuminance) << x << "," << y;
      if ((x + y) % 2) {
        EXPECT_GT(BlueOf(p), RedOf(p)) << x << "," << y;  // azure
        ++complement;
      } else {
        EXPECT_GT(RedOf(p), BlueOf(p)) << x << "," << y;
        ++own;
      }
    }
  EXPECT_EQ(own + complement, 16);
  EXPECT_GE(complement, 6);
  EXPECT_EQ(lit.Get(1, 1), Mix(MakeRgb(200, 120, 20), 0x000000, 0.5f));  // the outline as RimLit's
}

TEST(RimLight, TwoTonesRimKeepsItsSecondColourCheckerwise) {
  const Rgb darkGreen = MakeRgb(20, 60, 24), gold = MakeRgb(255, 190, 30);
  Canvas lit = RimLitTwoTones(Block(darkGreen), kRimLuminance, gold);
  Canvas plain = RimLit(Block(darkGreen));
  int seconds = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      if (OnRing(x, y, 1) && (x + y) % 2) {
        EXPECT_EQ(lit.Get(x, y), gold) << x << "," << y;  // kept as it is, not lifted
        ++seconds;
      } else {
        EXPECT_EQ(lit.Get(x, y), plain.Get(x, y)) << x << "," << y;  // the outline, the lifted rim, the inside
      }
    }
  EXPECT_GE(seconds, 6);
}
