// Drawing on the headless renderer, read back pixel by pixel.
#include <cmath>
#include <cstring>
#include <vector>

#include "headless_fixture.h"

namespace {

// The tests draw small BMPs or plain boxes on a 640 x 480 frame painted in one colour, then
// compare single pixels read back as 0xRRGGBB. Pictures are written under forward-slash names and
// loaded by backslash paths, so the path translation is exercised as well. Blend mode and
// brightness are state that outlasts a draw call, so a test that changes them puts them back
// before it goes on.
constexpr uint32_t kMagenta = 0xFF00FF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

class DrawTest : public HeadlessTest {
 protected:
  // The blend mode is reset first, or a mode left set would mix the fill with the old frame.
  // Brightness is not reset here.
  void Fill(uint32_t colour) {
    SetBlendMode(0, 0);
    DrawBoxShape(0, 0, 640, 480, MakeColor(colour >> 16, (colour >> 8) & 255, colour & 255), 1);
  }
};

TEST_F(DrawTest, ColourKeySkipsMagentaOnlyWhenKeyed) {
  const uint32_t pixels[] = {kRed, kMagenta};
  WriteBmp("bmap/key.bmp", 2, 1, pixels);
  ImageHandle image = LoadImageFile("bmap\\key.bmp");
  ASSERT_GE(image, 0);
  Fill(kBlue);
  BlitImage(10, 10, image, 1);
  EXPECT_EQ(ReadBackPixel(10, 10), kRed);
  EXPECT_EQ(ReadBackPixel(11, 10), kBlue);
  BlitImage(10, 20, image, 0);
  EXPECT_EQ(ReadBackPixel(11, 20), kMagenta);
}

TEST_F(DrawTest, MissingFileGivesMinusOneWhichDrawsNothing) {
  EXPECT_EQ(LoadImageFile("bmap\\nothing.bmp"), -1);
  // Starting from 7 shows that a failed load writes -1 into all four cells instead of leaving them
  // as they were.
  ImageHandle cells[4] = {7, 7, 7, 7};
  LoadImageStrip("bmap\\nothing.bmp", 4, 2, 2, 8, 8, cells);
  for (ImageHandle cell : cells) EXPECT_EQ(cell, -1);
  Fill(kBlue);
  BlitImage(0, 0, -1, 1);
  BlitImageScaledRotated(5, 5, 1.0, 0.0, -1, 1, 0);
  EXPECT_EQ(ReadBackPixel(0, 0), kBlue);
}

TEST_F(DrawTest, StripCellsMirrorAndRegion) {
  // Two 2 x 1 cells side by side: [red green] [blue white].
  const uint32_t pixels[] = {kRed, kGreen, kBlue, kWhite};
  WriteBmp("bmap/strip.bmp", 4, 1, pixels);
  ImageHandle cells[2];
  // The numbers are the cell count, columns, rows, then the width and height of one cell.
  LoadImageStrip("bmap\\strip.bmp", 2, 2, 1, 2, 1, cells);
  Fill(0);
  BlitImage(0, 0, cells[1], 1);
  EXPECT_EQ(ReadBackPixel(0, 0), kBlue);
  EXPECT_EQ(ReadBackPixel(1, 0), kWhite);
  BlitImageMirrored(0, 1, cells[0], 1);
  EXPECT_EQ(ReadBackPixel(0, 1), kGreen);
  EXPECT_EQ(ReadBackPixel(1, 1), kRed);
  // A region never reaches past its own cell.
  BlitImageRegion(0, 2, 1, 0, 5, 1, cells[0], 1, 0);
  // The region starts at source x 1 and asks for 5 columns, but the cell has one left: green lands
  // at x 0, and x 1 keeps the black fill, not the next cell's blue.
  EXPECT_EQ(ReadBackPixel(0, 2), kGreen);
  EXPECT_EQ(ReadBackPixel(1, 2), 0u);
}

TEST_F(DrawTest, ScaledRotatedDrawsAboutTheCentre) {
  // 4 x 2: left half red, right half green.
  const uint32_t pixels[] = {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen};
  WriteBmp("bmap/bar.bmp", 4, 2, pixels);
  ImageHandle image = LoadImageFile("bmap\\bar.bmp");
  Fill(0);
  BlitImageScaledRotated(100, 100, 2.0, 0.0, image, 1, 0);
  EXPECT_EQ(ReadBackPixel(95, 98), 0u);       // 8 x 4 box from (96, 98)
  EXPECT_EQ(ReadBackPixel(96, 98), kRed);
  EXPECT_EQ(ReadBackPixel(103, 101), kGreen);
  EXPECT_EQ(ReadBackPixel(104, 101), 0u) << "drawn one pixel too wide";
  Fill(0);
  // A quarter turn clockwise puts the red left half on top.
  BlitImageScaledRotated(200, 200, 2.0, M_PI / 2, image, 1, 0);
  // Turned, the 8 x 4 box is 4 x 8 and spans y 196 to 203, with the colours meeting between 199
  // and 200.
  EXPECT_EQ(ReadBackPixel(200, 197), kRed);
  EXPECT_EQ(ReadBackPixel(200, 202), kGreen);
  Fill(0);
  // The last argument mirrors the picture, so green is now on the left.
  BlitImageScaledRotated(300, 300, 2.0, 0.0, image, 1, 1);
  EXPECT_EQ(ReadBackPixel(297, 299), kGreen);
  EXPECT_EQ(ReadBackPixel(302, 299), kRed);
}

TEST_F(DrawTest, BlendAmountsAndBrightness) {
  WriteSolidBmp("bmap/white.bmp", 4, 4, kWhite);
  ImageHandle white = LoadImageFile("bmap\\white.bmp");
  struct Case {
    int mode, amount;
    uint32_t background;
    int r, g, b, brightR;
  } cases[] = {
      {1, 128, 0x000000, 128, 128, 128, 255},  // half opaque white over black
      {1, 0, 0x404040, 0x40, 0x40, 0x40, 255}, // fully transparent
      {2, 64, 0x404040, 0x80, 0x80, 0x80, 255},  // additive adds the amount
      {2, 255, 0x808080, 255, 255, 255, 255},  // additive clamps
      {0, 0, 0x000000, 128, 255, 255, 128},    // brightness scales red only
  };
  for (const Case& c : cases) {
    // Fill sets the blend mode to 0, so it must run before the case's own mode is set.
    Fill(c.background);
    SetBrightness(c.brightR, 255, 255);
    SetBlendMode(c.mode, c.amount);
    BlitImage(0, 0, white, 1);
    SetBlendMode(0, 0);
    SetBrightness(255, 255, 255);
    uint32_t p = ReadBackPixel(1, 1);
    // The tolerance of 2 leaves room for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(p >> 16), c.r, 2) << c.mode << "/" << c.amount;
    EXPECT_NEAR(static_cast<int>((p >> 8) & 255), c.g, 2) << c.mode << "/" << c.amount;
    EXPECT_NEAR(static_cast<int>(p & 255), c.b, 2) << c.mode << "/" << c.amount;
  }
}

TEST_F(DrawTest, BoxCoversX1ToX2MinusOne) {
  Fill(0);
  DrawBoxShape(10, 20, 30, 40, MakeColor(255, 0, 0), 1);
  EXPECT_EQ(ReadBackPixel(10, 20), kRed);
  EXPECT_EQ(ReadBackPixel(29, 39), kRed);
  EXPECT_EQ(ReadBackPixel(30, 39), 0u);
  EXPECT_EQ(ReadBackPixel(29, 40), 0u);
  EXPECT_EQ(ReadBackPixel(9, 20), 0u);
  DrawBoxShape(0, 0, 640, 480, MakeColor(0, 255, 0), 1);
  EXPECT_EQ(ReadBackPixel(0, 0), kGreen);
  EXPECT_EQ(ReadBackPixel(639, 479), kGreen);
  SetBlendMode(1, 128);
  DrawBoxShape(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  SetBlendMode(0, 0);
  // Black at 128 of 255 leaves 127/255 of the green: 255 becomes 127.
  EXPECT_NEAR(static_cast<int>((ReadBackPixel(5, 5) >> 8) & 255), 127, 2);
}

TEST_F(DrawTest, FreedImagesDrawNothingAndHandlesAreReused) {
  WriteSolidBmp("bmap/red.bmp", 2, 2, kRed);
  ImageHandle first = LoadImageFile("bmap\\red.bmp");
  FreeImage(first, 0);
  Fill(0);
  BlitImage(0, 0, first, 1);
  EXPECT_EQ(ReadBackPixel(0, 0), 0u);
  ImageHandle second = LoadImageFile("bmap\\red.bmp");
  // The freed slot is handed out again, so an old handle kept after FreeImage now names the new
  // picture.
  EXPECT_EQ(second, first);
  FreeAllImages(0);
  // The frame is still black because the earlier blit drew nothing, so no new fill is needed.
  BlitImage(0, 0, second, 1);
  EXPECT_EQ(ReadBackPixel(0, 0), 0u);
}

}  // namespace
