// Pictures drawn straight on a software frame (the headless back buffer),
// pixel for pixel as SDL's software renderer draws them, with loops that
// touch only the rows and columns a picture covers. Platform-internal.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// Where a row of a cell has pixels that are not the key: [first, end),
// counted from the cell's left edge; first == end for a clear row. `solid`
// when no key pixel lies between them. For a picture kept as runs, `run` is
// the row's first run that reaches into the span: where a draw of the cell
// starts looking.
struct RowSpan {
  uint16_t first = 0, end = 0;
  bool solid = false;
  uint32_t run = 0;
};

// The key colour's pixels as a loaded picture reads: magenta, alpha 0.
constexpr Uint32 kClearPixel = 0x00FF00FF;

// A loaded picture kept as its opaque runs: each row's runs of pixels that
// are not the key, left to right, their ARGB pixels (alpha 255) packed one
// run after another. The clear pixels (most of a sprite sheet) take no room
// and read back as kClearPixel, except a gap of a few between two runs,
// kept inside one run (`holes`), so that a dithered sprite is not drawn as
// many runs of a pixel or two.
struct PictureRun {
  uint16_t x = 0, length = 0;
  uint32_t offset : 31;  // of its first pixel in `pixels`
  uint32_t holes : 1;    // some of its pixels are clear
};
struct PictureRuns {
  int width = 0, height = 0;
  std::vector<uint32_t> rowRuns;  // the runs of row y: [rowRuns[y], rowRuns[y + 1])
  std::vector<PictureRun> runs;
  std::vector<Uint32> pixels;
  size_t Bytes() const {
    return rowRuns.size() * sizeof(uint32_t) + runs.size() * sizeof(PictureRun) + pixels.size() * sizeof(Uint32);
  }
};

// Adds the next row (ARGB, clear pixels with alpha 0) to `runs`, and once
// every row is in, closes the row table.
void AppendRunsRow(PictureRuns* runs, const Uint32* row);
void FinishRuns(PictureRuns* runs);
// Pixels [x, x + count) of row y as the picture had them.
void ReadRunsRow(const PictureRuns& runs, int y, int x, int count, Uint32* out);

// The pixels of a loaded picture: ARGB, key pixels with alpha 0 and their
// colour kept, every other pixel with alpha 255; either whole (`pixels`) or
// as opaque runs (`runs`). `id` is the picture's own number, never reused
// (0: a picture that is not kept, never cached).
struct SoftPicture {
  const Uint32* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  uint32_t id = 0;
  const PictureRuns* runs = nullptr;  // when `pixels` is null
};

// How a draw is blended, as the renderer is told it.
struct SoftBlend {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;  // NONE, BLEND or ADD
  Uint8 alpha = 255;                         // alpha modulation
  Uint8 r = 255, g = 255, b = 255;           // colour modulation
};

// One draw: `cell` is the picture's cell, `source` the part of it drawn
// (inside the cell), `rows` the cell's spans (cell.h of them), `dest` where
// the source goes on the frame before rotation, `degrees` clockwise about
// the centre of `dest`.
struct SoftDraw {
  SoftPicture picture;
  SDL_Rect cell{};
  const RowSpan* rows = nullptr;
  SDL_Rect source{};
  SDL_Rect dest{};
  double degrees = 0.0;
  bool mirrored = false;
  SoftBlend blend;
};

// The spans of every row of `cell`.
std::vector<RowSpan> CellRowSpans(const SoftPicture& picture, const SDL_Rect& cell);

// A new picture number for SoftPicture::id.
uint32_t NewSoftPictureId();

// Draws on `target` (ARGB8888) exactly what SDL's software renderer would.
// False, drawing nothing, for a draw it leaves to the renderer.
bool SoftDrawImage(SDL_Surface* target, const SoftDraw& draw);

// Fills `box` on `target` (ARGB8888) with the colour at alpha `a`, blended
// exactly as SDL's software renderer fills (the room's fade-in, a dimmed
// screen). False when the software drawing is off.
bool SoftFillBlended(SDL_Surface* target, const SDL_Rect& box, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

// A blend of one colour at alpha `a` (1 to 255) over frame pixels, as
// SoftFillBlended blends it (the room's fade-in).
struct FrameFade {
  bool on = false;
  Uint8 r = 0, g = 0, b = 0, a = 0;
};
// Puts `count` pixels of `from` on `to` with the fade blended in (`to` may
// be `from`).
void FadeRow(const Uint32* from, Uint32* to, int count, const FrameFade& fade);
// Puts `count` pixels of `from` twice side by side on each of the rows
// `upper` and `lower` (the frame at scale 2), the fade blended in when on.
void DoubleRow(const Uint32* from, Uint32* upper, Uint32* lower, int count, const FrameFade& fade);

// The blend of `count` picture pixels (ARGB, clear ones with alpha 0) over
// the frame at alpha `alpha` without tint, as a draw blends them.
void BlendPictureRow(const Uint32* from, Uint32* to, int count, Uint8 alpha);
// Alpha 128 (the water) from the picture's halves, made once: MakeHalves
// writes them, false when some channel of an opaque pixel is below 2 (the
// halves would not give the renderer's pixels); BlendHalfRow blends them,
// the very pixels BlendPictureRow gives at 128.
constexpr Uint8 kHalfAlpha = 128;
bool MakeHalves(const Uint32* from, Uint32* halves, int count);
void BlendHalfRow(const Uint32* halves, Uint32* to, int count);
// Makes and keeps the halves of one picture drawn over much of the frame at
// half opacity every frame (the water), in place of any kept before; its
// untinted draws at alpha 128 then blend from them. False, keeping none,
// where they would not give the renderer's pixels.
bool SoftKeepHalves(const SoftPicture& picture);

// Turns the software drawing off (true) so that every draw goes through the
// renderer: for tests that compare the two.
extern bool softBlitDisabled;
// Whether blends take eight pixels a step (AVX2, where the processor has
// it); off, they take four (SSE2, and the web build always): for tests of both.
extern bool softBlitEightWide;
