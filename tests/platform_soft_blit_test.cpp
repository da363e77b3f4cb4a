// The headless frame's software drawing gives the very pixels SDL's software
// renderer gives, alpha included, for every kind of draw the game makes:
// plain, keyed, mirrored, scaled, turned, part of a cell, blended, added,
// tinted, half off the frame.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/platform_internal.h"
#include "platform/soft_blit.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF;

class SoftBlitTest : public HeadlessTest {
 protected:
  // A picture of random colours with key patches, clear rows and clear
  // columns.
  std::vector<uint32_t> RandomPicture(int w, int h, std::mt19937& random) {
    std::vector<uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool clear = y % 11 == 0 || x % 13 == 5 || (x / 4 + y / 3) % 5 == 0;
        pixels[y * w + x] = clear ? kKey : (random() & 0xFFFFFF);
      }
    return pixels;
  }

  // Cells of several shapes, a whole picture, and a background whose key
  // pixels leave clear (alpha 0) holes in the frame for the blends to meet.
  bool LoadPictures(std::mt19937& random, std::vector<ImageHandle>* images, ImageHandle* back) {
    auto strip = RandomPicture(96, 60, random);
    WriteBmp("bmap/strip.bmp", 96, 60, strip.data());
    auto whole = RandomPicture(37, 23, random);
    WriteBmp("bmap/whole.bmp", 37, 23, whole.data());
    auto backPixels = RandomPicture(640, 480, random);
    WriteBmp("bmp/back.bmp", 640, 480, backPixels.data());
    images->assign(6, -1);
    LoadImageStrip("bmap\\strip.bmp", 6, 3, 2, 32, 30, images->data());
    images->push_back(LoadImageFile("bmap\\whole.bmp"));
    *back = LoadImageFile("bmp\\back.bmp");
    for (ImageHandle image : *images)
      if (image < 0) return false;
    return *back >= 0;
  }

  // The frame's raw pixels, alpha included, once the renderer has drawn.
  std::vector<uint32_t> Frame() {
    SDL_RenderFlush(platform.renderer);
    SDL_Surface* s = platform.frame;
    std::vector<uint32_t> pixels(s->w * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&pixels[y * s->w], static_cast<uint8_t*>(s->pixels) + y * s->pitch, 4 * s->w);
    return pixels;
  }

  void SetFrame(const std::vector<uint32_t>& pixels) {
    SDL_RenderFlush(platform.renderer);
    SDL_Surface* s = platform.frame;
    for (int y = 0; y < s->h; ++y)
      std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &pixels[y * s->w], 4 * s->w);
  }
};

struct Draw {
  int kind;  // 0 plain, 1 mirrored, 2 scaled and turned, 3 region
  ImageHandle image;
  int x, y;
  double scale, angle;
  int keyed, mirrored;
  int srcX, srcY, w, h;
  int mode, amount, brightR, brightG, brightB;

  std::string Describe() const {
    char text[256];
    std::snprintf(text, sizeof text,
                  "kind %d image %d at %d,%d scale %g angle %.17g keyed %d mirrored %d region "
                  "%d,%d %dx%d blend %d/%d bright %d,%d,%d",
                  kind, image, x, y, scale, angle, keyed, mirrored, srcX, srcY, w, h, mode, amount,
                  brightR, brightG, brightB);
    return text;
  }

  void Run() const {
    SetBlendMode(mode, amount);
    SetBrightness(brightR, brightG, brightB);
    switch (kind) {
      case 0: BlitImage(x, y, image, keyed); break;
      case 1: BlitImageMirrored(x, y, image, keyed); break;
      case 2: BlitImageScaledRotated(x, y, scale, angle, image, keyed, mirrored); break;
      default: BlitImageRegion(x, y, srcX, srcY, w, h, image, keyed, mirrored); break;
    }
    SetBlendMode(0, 0);
    SetBrightness(255, 255, 255);
  }
};

Draw RandomDraw(std::mt19937& random, const std::vector<ImageHandle>& images) {
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  const double kScales[] = {1.0, 1.0, 2.0, 0.5, 1.5, 0.75, 1.3, 3.0};
  const double kQuarter = M_PI / 2;
  const double kAngles[] = {0.0, kQuarter, 2 * kQuarter, 3 * kQuarter, -kQuarter, 4 * kQuarter,
                            0.3, -1.1, 2.5, 7.9, 100.25, 0.001};
  Draw d{};
  d.kind = pick(4);
  d.image = images[pick(static_cast<int>(images.size()))];
  // Mostly on the frame, often across an edge.
  d.x = pick(760) - 60;
  d.y = pick(600) - 60;
  d.scale = kScales[pick(8)];
  d.angle = pick(3) == 0 ? (pick(2000) - 1000) * 0.01 : kAngles[pick(12)];
  d.keyed = pick(5) != 0;
  d.mirrored = pick(2);
  d.srcX = pick(40) - 5;
  d.srcY = pick(40) - 5;
  d.w = pick(60) + 1;
  d.h = pick(60) + 1;
  d.mode = pick(3);
  const int kAmounts[] = {0, 1, 64, 128, 200, 254, 255};
  d.amount = kAmounts[pick(7)];
  bool tinted = pick(4) == 0;
  d.brightR = tinted ? pick(256) : 255;
  d.brightG = tinted ? 150 : 255;
  d.brightB = tinted ? pick(256) : 255;
  return d;
}

TEST_F(SoftBlitTest, EveryKindOfDrawMatchesTheRenderer) {
  std::mt19937 random(1234);
  std::vector<ImageHandle> images;
  ImageHandle backImage;
  ASSERT_TRUE(LoadPictures(random, &images, &backImage));

  BlitImage(0, 0, backImage, 0);
  const std::vector<uint32_t> start = Frame();
  int mismatches = 0;
  for (int i = 0; i < 600 && mismatches < 5; ++i) {
    Draw d = RandomDraw(random, images);
    SetFrame(start);
    d.Run();
    std::vector<uint32_t> soft = Frame();
    SetFrame(start);
    softBlitDisabled = true;
    d.Run();
    softBlitDisabled = false;
    std::vector<uint32_t> renderer = Frame();
    for (size_t p = 0; p < soft.size(); ++p)
      if (soft[p] != renderer[p]) {
        ADD_FAILURE() << d.Describe() << ": pixel " << p % 640 << "," << p / 640 << " is "
                      << std::hex << soft[p] << ", the renderer gives " << renderer[p];
        ++mismatches;
        break;
      }
  }
  softBlitDisabled = false;
}

// The same draws one after another on one frame: what a draw leaves (alpha
// included) is what the next one blends over.
TEST_F(SoftBlitTest, ASequenceOfDrawsMatchesTheRenderer) {
  std::mt19937 random(99);
  std::vector<ImageHandle> images;
  ImageHandle backImage;
  ASSERT_TRUE(LoadPictures(random, &images, &backImage));
  std::vector<Draw> draws;
  for (int i = 0; i < 300; ++i) draws.push_back(RandomDraw(random, images));

  std::vector<uint32_t> results[2];
  for (int pass = 0; pass < 2; ++pass) {
    softBlitDisabled = pass == 1;
    ClearBackBuffer();
    BlitImage(0, 0, backImage, 0);
    for (const Draw& d : draws) d.Run();
    results[pass] = Frame();
  }
  softBlitDisabled = false;
  size_t differing = 0;
  for (size_t p = 0; p < results[0].size(); ++p) differing += results[0][p] != results[1][p];
  EXPECT_EQ(differing, 0u);
}

// A cell reaching past a short picture (cells cut from a file smaller than
// they are) has spans only where it lies inside the picture.
TEST(CellRowSpans, StopAtThePicturesEdges) {
  std::vector<Uint32> pixels(8 * 8, 0xFF112233u);
  const SoftPicture picture{pixels.data(), 8, 8, 8, 1};
  std::vector<RowSpan> rows = CellRowSpans(picture, {4, 2, 64, 64});
  ASSERT_EQ(rows.size(), 64u);
  for (int y = 0; y < 64; ++y) {
    bool inside = y < 6;
    EXPECT_EQ(rows[y].first, 0) << y;
    EXPECT_EQ(rows[y].end, inside ? 4 : 0) << y;
  }
  EXPECT_EQ(CellRowSpans(picture, {64, 64, 8, 8})[0].end, 0) << "a cell wholly outside";
}

}  // namespace
