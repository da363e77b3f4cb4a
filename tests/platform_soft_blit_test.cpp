// The headless frame's software drawing gives the very pixels SDL's software
// renderer gives, alpha included, for every kind of draw the game makes:
// plain, keyed, mirrored, scaled, turned, part of a cell, blended, added,
// tinted, half off the frame; and blended filled boxes.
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

  // The frame's raw pixels, alpha included, once the renderer has drawn, as
  // it is shown (a fade over the whole frame still waiting put on it).
  std::vector<uint32_t> Frame() {
    SDL_RenderFlush(platform.renderer);
    SDL_Surface* s = ShownFrame();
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
// included) is what the next one blends over; a turned draw made for the
// draw before is made again only when it differs.
TEST_F(SoftBlitTest, ASequenceOfDrawsMatchesTheRenderer) {
  std::mt19937 random(99);
  std::vector<ImageHandle> images;
  ImageHandle backImage;
  ASSERT_TRUE(LoadPictures(random, &images, &backImage));
  std::vector<Draw> draws;
  for (int i = 0; i < 300; ++i) {
    draws.push_back(RandomDraw(random, images));
    // A turned draw again at once with another blend, as a shot is drawn
    // blended and then added: it is turned once and put twice.
    if (draws.back().kind == 2) {
      Draw again = draws.back();
      again.mode = (again.mode + 1) % 3;
      again.amount = 200;
      draws.push_back(again);
    }
  }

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

// Blended filled boxes (the room's fade-in, dimmed screens) of every alpha,
// tinted or not, across the edges and over the whole frame, one after
// another on the frame a background left with clear holes, some with a
// picture drawn over them: a fill over the whole frame waits to be blended
// in, whatever comes after it meets the frame with it put on, and an opaque
// copy over part of it leaves the rest to be blended in.
TEST_F(SoftBlitTest, BlendedFillsMatchTheRenderer) {
  std::mt19937 random(7);
  std::vector<ImageHandle> images;
  ImageHandle backImage;
  ASSERT_TRUE(LoadPictures(random, &images, &backImage));
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  struct Box {
    int x1, y1, x2, y2, amount, bright;
    uint32_t colour;
  };
  std::vector<Box> boxes = {{0, 0, 640, 480, 254, 255, MakeColor(0, 0, 16)},
                            {-20, -20, 700, 500, 128, 255, MakeColor(255, 255, 255)}};
  const int kAmounts[] = {0, 1, 2, 64, 128, 200, 254, 255};
  for (int i = 0; i < 60; ++i) {
    int x = pick(760) - 60, y = pick(600) - 60;
    boxes.push_back({x, y, x + pick(300) + 1, y + pick(200) + 1, kAmounts[pick(8)],
                     pick(3) == 0 ? pick(256) : 255, MakeColor(pick(256), pick(256), pick(256))});
    // Never a whole opaque one: it would hide what the fills before did.
    if (i % 7 == 0) boxes.push_back({0, 0, 640, 480, kAmounts[pick(7)], 255, MakeColor(0, 0, 16)});
  }
  boxes.push_back({0, 0, 640, 480, 2, 255, MakeColor(0, 0, 16)});  // the last one waits
  std::vector<uint32_t> results[2];
  for (int pass = 0; pass < 2; ++pass) {
    softBlitDisabled = pass == 1;
    ClearBackBuffer();
    BlitImage(0, 0, backImage, 1);
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      SetBlendMode(BlendAlpha, b.amount);
      SetBrightness(b.bright, 255, b.bright);
      DrawBoxShape(b.x1, b.y1, b.x2, b.y2, b.colour, 1);
      SetBlendMode(BlendOpaque, 0);
      SetBrightness(255, 255, 255);
      if (i % 5 == 0)
        BlitImage(static_cast<int>(i * 7 % 600), static_cast<int>(i * 3 % 440), images[i % 6], i / 5 % 2);
      // An opaque copy of a whole background across part of the frame: from
      // the left, from the right, or inside.
      if (i % 3 == 0) BlitImage(static_cast<int>(i * 37 % 1200) - 600, static_cast<int>(i % 4 * 20) - 30, backImage, 0);
    }
    SetBlendMode(BlendOpaque, 0);
    SetBrightness(255, 255, 255);
    results[pass] = Frame();
  }
  softBlitDisabled = false;
  size_t differing = 0;
  for (size_t p = 0; p < results[0].size(); ++p) differing += results[0][p] != results[1][p];
  EXPECT_EQ(differing, 0u);
}

// A fade over the whole frame, then opaque copies over part of it (from
// the left, from the right, inside a row, two that meet, over all of it),
// then a blended draw or none: the frame as read is the renderer's.
TEST_F(SoftBlitTest, AFadeMeetsTheOpaqueCopiesAfterIt) {
  std::mt19937 random(5);
  std::vector<ImageHandle> images;
  ImageHandle backImage;
  ASSERT_TRUE(LoadPictures(random, &images, &backImage));
  struct Copy {
    int x, y;
    bool back;  // the whole background, else a small picture
  };
  const std::vector<std::vector<Copy>> cases = {
      {{-200, 0, true}},                  // from the left
      {{300, 40, true}},                  // from the right, rows below it untouched
      {{300, 200, false}},                // inside the rows it covers
      {{-250, 0, true}, {390, 0, true}},  // two that meet: nothing owed
      {{0, 0, true}},                     // all of it
      {{-200, 0, true}, {100, 100, false}, {500, 0, true}},
  };
  for (size_t c = 0; c < cases.size(); ++c)
    for (bool blendAfter : {false, true}) {
      std::vector<uint32_t> results[2];
      for (int pass = 0; pass < 2; ++pass) {
        softBlitDisabled = pass == 1;
        ClearBackBuffer();
        BlitImage(0, 0, backImage, 1);
        SetBlendMode(BlendAlpha, 128);
        DrawBoxShape(0, 0, 640, 480, MakeColor(0, 0, 16), 1);
        SetBlendMode(BlendOpaque, 0);
        for (const Copy& copy : cases[c]) BlitImage(copy.x, copy.y, copy.back ? backImage : images[6], 0);
        if (blendAfter) {
          SetBlendMode(BlendAlpha, 100);
          BlitImage(200, 150, images[1], 1);
          SetBlendMode(BlendOpaque, 0);
        }
        results[pass] = Frame();
      }
      softBlitDisabled = false;
      size_t differing = 0;
      for (size_t p = 0; p < results[0].size(); ++p) differing += results[0][p] != results[1][p];
      EXPECT_EQ(differing, 0u) << "case " << c << (blendAfter ? ", a blended draw after" : "");
    }
}

// The water: a whole-frame picture blended at half opacity from the halves
// kept for it gives the renderer's pixels wherever it is put, clipped at
// each edge; a tinted or mirrored draw of it, which the halves do not serve,
// does too.
TEST_F(SoftBlitTest, AKeptHalfOpacityPictureMatchesTheRenderer) {
  std::mt19937 random(4343);
  std::vector<uint32_t> pixels = RandomPicture(640, 480, random);
  for (uint32_t& p : pixels)
    if (p != kKey) p = (2 + random() % 254) << 16 | (2 + random() % 254) << 8 | (2 + random() % 254);
  WriteBmp("bmp/overlay.bmp", 640, 480, pixels.data());
  std::vector<ImageHandle> images;
  ImageHandle backImage;
  ASSERT_TRUE(LoadPictures(random, &images, &backImage));
  const ImageHandle overlay = LoadImageFile("bmp\\overlay.bmp");
  ASSERT_GE(overlay, 0);
  KeepHalfOpacity(overlay);

  BlitImage(0, 0, backImage, 0);
  const std::vector<uint32_t> start = Frame();
  const int kPlaces[][2] = {{0, 0}, {-37, 11}, {13, -29}, {301, 203}, {-639, 0}};
  for (auto place : kPlaces)
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<uint32_t> results[2];
      for (int pass = 0; pass < 2; ++pass) {
        softBlitDisabled = pass == 1;
        SetFrame(start);
        SetBlendMode(1, 128);
        if (kind == 1) SetBrightness(200, 255, 255);
        if (kind == 2)
          BlitImageMirrored(place[0], place[1], overlay, 1);
        else
          BlitImage(place[0], place[1], overlay, 1);
        SetBlendMode(0, 0);
        SetBrightness(255, 255, 255);
        results[pass] = Frame();
      }
      softBlitDisabled = false;
      size_t differing = 0;
      for (size_t p = 0; p < results[0].size(); ++p) differing += results[0][p] != results[1][p];
      EXPECT_EQ(differing, 0u) << "at " << place[0] << "," << place[1] << " kind " << kind;
    }
}

}  // namespace

namespace {

// The renderer's blend of one picture pixel over a frame pixel at alpha
// `a`, a byte at a time: the reference for the row loops.
Uint32 BlendedPixel(Uint32 s, Uint32 d, unsigned a) {
  if (!(s >> 24)) return d;
  Uint32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const unsigned sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    out |= (sc * a / 255 + dc * (255 - a) / 255) << shift;
  }
  return out;
}

// The blend loops, eight pixels a step where the processor has them and four
// (SSE2, the web build's) otherwise, give the reference's pixels for every
// alpha on random rows of every width from 0 to 70, starting anywhere; the
// halves at alpha 128 for every channel of the picture from 2 up against
// every channel of the frame.
TEST(BlendRows, TheRowLoopsGiveTheRenderersBlend) {
  std::mt19937 random(43);
  const bool eightWide = softBlitEightWide;
  auto randomPixel = [&](bool halvable) {
    if (random() % 4 == 0) return kClearPixel;
    Uint32 p = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) p |= (halvable ? 2 + random() % 254 : random() % 256) << shift;
    return p;
  };
  std::vector<Uint32> from(80), frame(80), to(80), halves(80), expected(80);
  for (bool wide : {eightWide, false}) {
    softBlitEightWide = wide;
    for (int alpha = 1; alpha <= 254; ++alpha)
      for (int count = 0; count <= 70; ++count) {
        const int at = static_cast<int>(random() % 4);
        for (int i = 0; i < 80; ++i) {
          from[i] = randomPixel(alpha == kHalfAlpha);
          frame[i] = i % 7 == 0 ? 0u : static_cast<Uint32>(random());
        }
        for (int i = 0; i < 80; ++i) expected[i] = i >= at && i < at + count ? BlendedPixel(from[i], frame[i], alpha) : frame[i];
        to = frame;
        BlendPictureRow(from.data() + at, to.data() + at, count, static_cast<Uint8>(alpha));
        ASSERT_EQ(to, expected) << "alpha " << alpha << " count " << count << " from " << at;
        if (alpha != kHalfAlpha) continue;
        ASSERT_TRUE(MakeHalves(from.data(), halves.data(), 80));
        to = frame;
        BlendHalfRow(halves.data() + at, to.data() + at, count);
        ASSERT_EQ(to, expected) << "halves, count " << count << " from " << at << " wide " << wide;
      }

    std::vector<Uint32> grey, frameGrey, want;
    for (Uint32 c = 2; c < 256; ++c)
      for (Uint32 v = 0; v < 256; ++v) {
        grey.push_back(0xFF000000u | c * 0x010101u);
        frameGrey.push_back(v * 0x01010101u);
        want.push_back(BlendedPixel(grey.back(), frameGrey.back(), kHalfAlpha));
      }
    std::vector<Uint32> greyHalves(grey.size());
    ASSERT_TRUE(MakeHalves(grey.data(), greyHalves.data(), static_cast<int>(grey.size())));
    BlendHalfRow(greyHalves.data(), frameGrey.data(), static_cast<int>(grey.size()));
    EXPECT_EQ(frameGrey, want) << "wide " << wide;
  }
  softBlitEightWide = eightWide;

  // A channel of 0 or 1 has no half that gives the renderer's blend.
  for (Uint32 dark : {0xFF000010u, 0xFF010203u, 0xFF10FF01u}) {
    Uint32 half;
    EXPECT_FALSE(MakeHalves(&dark, &half, 1)) << std::hex << dark;
  }
}

// A picture smaller than its strip: the cells past its edges read nothing
// beyond it and are empty; a cell across an edge keeps what is inside.
TEST(CellRows, CellsPastThePictureAreEmpty) {
  std::vector<Uint32> pixels(8 * 8, 0xFF000000u | 0x123456u);
  SoftPicture picture{pixels.data(), 8, 8, 8, 0};
  for (SDL_Rect cell : {SDL_Rect{64, 0, 64, 64}, SDL_Rect{0, 64, 64, 64}}) {
    std::vector<RowSpan> rows = CellRowSpans(picture, cell);
    ASSERT_EQ(rows.size(), 64u);
    for (const RowSpan& row : rows) EXPECT_EQ(row.first, row.end);
  }
  std::vector<RowSpan> across = CellRowSpans(picture, {4, 4, 64, 64});
  EXPECT_EQ(across[0].first, 0);
  EXPECT_EQ(across[0].end, 4);
  EXPECT_TRUE(across[3].solid);
  EXPECT_EQ(across[4].end, 0);
}

}  // namespace
