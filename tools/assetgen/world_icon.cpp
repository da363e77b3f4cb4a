// The game's icon: the crest of the title banner (a sword crossing a
// crescent on the banner's cloth, in a gold ring), drawn at every size the
// desktop asks for. Each size is drawn four times larger and averaged down,
// so the edges are smooth and the corners transparent.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "world_common.h"

constexpr int kIconSizes[] = {32, 48, 64, 128, 256};
constexpr int kOversample = 4;           // drawn at 4 x 4 samples per pixel
constexpr float kCrestRadius = 0.44f;    // the gold ring's radius, in icon widths
constexpr Rgb kCrestOutline = 0x200A18;  // the banner's outline colour

// The crest centred in a square canvas; r is the gold ring's radius. The
// shapes are the banner crest's, measured in ring radii.
static void DrawCrest(Canvas& c, float r) {
  const Tones cloth = MakeTones(0x7A2440);
  const Tones gold = MakeTones(0xE8B450);
  const Rgb field = Shade(cloth.dark, -0.2f);
  const float cx = c.width / 2.0f, cy = c.height / 2.0f;
  auto X = [&](float u) { return cx + u * r; };
  auto Y = [&](float v) { return cy + v * r; };
  FillCircle(c, cx, cy, r * 1.08f, kCrestOutline);
  // The ring, lit from the top left.
  FillCircle(c, X(-0.04f), Y(-0.04f), r, gold.light);
  FillCircle(c, cx, cy, r * 0.97f, gold.mid);
  FillCircle(c, X(-0.03f), Y(-0.03f), r * 0.9f, gold.base);
  FillCircle(c, X(-0.06f), Y(-0.06f), r * 0.82f, kCrestOutline);
  const float fieldX = X(-0.06f), fieldY = Y(-0.06f), fieldR = r * 0.78f;
  FillCircle(c, fieldX, fieldY, fieldR, field);
  // The crescent: a pale disc with a disc cut out of it, kept inside the
  // field so that the cut never eats into the ring.
  Canvas crescent(c.width, c.height);
  FillCircle(crescent, X(0.12f), Y(0.0f), r * 0.62f, 0xE8E4F8);
  FillCircle(crescent, X(0.41f), Y(-0.18f), r * 0.56f, kKey);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      const float dx = x + 0.5f - fieldX, dy = y + 0.5f - fieldY;
      if (dx * dx + dy * dy < fieldR * fieldR && crescent.Get(x, y) != kKey)
        c.Set(x, y, crescent.Get(x, y));
    }
  // The sword, point up to the right: blade, grip, then the cross-guard.
  FillCapsule(c, X(-0.56f), Y(0.66f), X(0.56f), Y(-0.66f), r * 0.1f, kCrestOutline);
  FillCapsule(c, X(-0.53f), Y(0.64f), X(0.53f), Y(-0.64f), r * 0.07f, 0xD8DCE8);
  FillCapsule(c, X(-0.49f), Y(0.59f), X(0.49f), Y(-0.59f), r * 0.02f, 0xFFFFFF);  // the edge's glint
  FillCapsule(c, X(-0.6f), Y(0.72f), X(-0.3f), Y(0.38f), r * 0.1f, 0x8A5A30);
  FillCapsule(c, X(-0.56f), Y(0.17f), X(-0.07f), Y(0.66f), r * 0.08f, gold.base);
  FillCircle(c, X(-0.62f), Y(0.74f), r * 0.1f, gold.light);  // the pommel
}

// Averages each kOversample x kOversample block into one pixel with alpha:
// key samples are transparent and do not tint the colour.
static SDL_Surface* Downsample(const Canvas& big, int size) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  auto* pixels = static_cast<uint32_t*>(out->pixels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int r = 0, g = 0, b = 0, opaque = 0;
      for (int j = 0; j < kOversample; ++j)
        for (int i = 0; i < kOversample; ++i) {
          const Rgb p = big.Get(x * kOversample + i, y * kOversample + j);
          if (p == kKey) continue;
          r += RedOf(p), g += GreenOf(p), b += BlueOf(p), ++opaque;
        }
      const uint32_t alpha = opaque * 255 / (kOversample * kOversample);
      pixels[y * (out->pitch / 4) + x] =
          opaque ? alpha << 24 | MakeRgb(r / opaque, g / opaque, b / opaque) : 0;
    }
  return out;
}

void WriteIconPictures(const AssetContext& context) {
  const std::filesystem::path folder = std::filesystem::path(context.outDir) / "icon";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (int size : kIconSizes) {
    Canvas big(size * kOversample, size * kOversample);
    DrawCrest(big, size * kOversample * kCrestRadius);
    SDL_Surface* icon = Downsample(big, size);
    const std::string path = (folder / ("morvane-" + std::to_string(size) + ".png")).string();
    if (!icon || IMG_SavePNG(icon, path.c_str()) != 0) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
      ReportWriteFailure();
    }
    SDL_FreeSurface(icon);
  }
}
