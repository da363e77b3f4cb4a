// Pictures drawn straight on the headless frame. SDL's software renderer
// blends every pixel of a draw through a generic per-pixel path, builds new
// surfaces for every rotated, mirrored or scaled draw, and covers the whole
// rectangle of a picture even where it is clear. These loops give the very
// same pixels (the same nearest sampling, the same turn, the same blend
// arithmetic) but work on a picture kept as its opaque runs, skip the clear
// rows and columns, copy run by run, blend four pixels at a time, and sample
// scaled and mirrored draws straight from the picture.
#include "platform/soft_blit.h"

#include <emmintrin.h>
// Eight pixels a step where the processor has AVX2 (chosen when the game
// starts); the web build keeps SSE2's width.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define MORVANE_AVX2 1
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

bool softBlitDisabled = false;
#ifdef MORVANE_AVX2
// (The processor is read here, before main, so it is asked to be read first.)
bool softBlitEightWide = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#else
bool softBlitEightWide = false;
#endif

namespace {

constexpr Uint32 kAlphaMask = 0xFF000000u;
// Clear gaps this short between two runs of a row are kept inside one run.
constexpr int kKeptGap = 8;

// ---- Scratch pictures ----
// A scaled or turned cell is made here before it is blended; a larger one is
// left to the renderer.
constexpr int kScratchSide = 640;
constexpr int kScratchPixels = kScratchSide * kScratchSide;
Uint32 scaledScratch[kScratchPixels];
Uint32 turnedScratch[kScratchPixels];
constexpr int kTurnedRows = 2 * kScratchSide;  // a turned picture taller is left to the renderer
RowSpan turnedRows[kTurnedRows];   // the spans of a turned picture's rows
Uint32 mirroredRow[kScratchSide];  // one row of a mirrored draw, read backwards
Uint32 runsSource[kScratchPixels]; // the source of a turned draw of such a picture
struct ReadBack {
  uint32_t picture = 0;  // SoftPicture::id (0: none)
  SDL_Rect source{};
};
ReadBack runsSourceOf;             // what runsSource holds
constexpr int kWidestRow = 4096;
Uint32 wideRow[kWidestRow];        // a whole row of such a picture, for scaling

// ---- Blending four pixels at a time ----
// Each channel of two pixels sits in a 16-bit lane. The renderer divides by
// 255 rounding down; for every x up to 255 * 255 that is (x * 0x8081) >> 23.

__m128i DivideBy255(__m128i x) {
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

__m128i Scale(__m128i lanes, __m128i by) { return DivideBy255(_mm_mullo_epi16(lanes, by)); }

// The same quotient, c * k / 255 rounded down, for every byte c of four
// pixels at once, with one factor k from 0 to 254 for all of them: for c in
// the low byte of a 16-bit lane one high multiply by ceil(k * 65536 / 255)
// gives the quotient exactly (for every c and k, as a search of all of them
// shows); for c in the high byte the same multiply keeps it in the high byte.
__m128i FactorFor(unsigned k) { return _mm_set1_epi16(static_cast<short>((k * 65536u + 254u) / 255u)); }

__m128i ScaleBytes(__m128i v, __m128i factor) {
  const __m128i lowBytes = _mm_set1_epi16(0x00FF), highBytes = _mm_set1_epi16(static_cast<short>(0xFF00));
  const __m128i low = _mm_mulhi_epu16(_mm_and_si128(v, lowBytes), factor);
  const __m128i high = _mm_and_si128(_mm_mulhi_epu16(_mm_and_si128(v, highBytes), factor), highBytes);
  return _mm_or_si128(low, high);
}

// A blend setting as lane factors. The source channel becomes
// ((c * colour mod) / 255 * alpha) / 255 and its alpha the alpha mod; the
// frame keeps (255 - alpha) * d / 255 of each of its channels.
struct BlendLanes {
  bool tinted = false;   // some colour modulation below 255
  bool faded = false;    // alpha modulation below 255
  __m128i first{};       // tinted: colour mods, alpha mod in the alpha lane;
                         // else the alpha mod in every lane
  __m128i second{};      // tinted and faded: the alpha mod, 255 in the alpha lane
  __m128i kept{};        // 255 - alpha mod in every lane
  bool keptBytewise = false;  // alpha mod above 0: the kept part by ScaleBytes
  __m128i sourceFactor{}, keptFactor{};  // ScaleBytes factors for alpha and 255 - alpha
};

BlendLanes LanesFor(const SoftBlend& blend) {
  const short a = blend.alpha;
  BlendLanes lanes;
  lanes.tinted = (blend.r & blend.g & blend.b) != 255;
  lanes.faded = blend.alpha != 255;
  // _mm_set_epi16 lists lanes from the highest: pixel 2 (A R G B), pixel 1.
  if (lanes.tinted)
    lanes.first = _mm_set_epi16(a, blend.r, blend.g, blend.b, a, blend.r, blend.g, blend.b);
  else
    lanes.first = _mm_set1_epi16(a);
  lanes.second = _mm_set_epi16(255, a, a, a, 255, a, a, a);
  lanes.kept = _mm_set1_epi16(static_cast<short>(255 - a));
  lanes.keptBytewise = a > 0;
  lanes.sourceFactor = FactorFor(blend.alpha);
  if (lanes.keptBytewise) lanes.keptFactor = FactorFor(255u - blend.alpha);
  return lanes;
}

// Four opaque source pixels after modulation and premultiplication.
__m128i SourceTerms(__m128i s, const BlendLanes& lanes) {
  if (!lanes.tinted && !lanes.faded) return s;
  if (!lanes.tinted) return ScaleBytes(s, lanes.sourceFactor);  // faded: alpha below 255
  const __m128i zero = _mm_setzero_si128();
  __m128i low = Scale(_mm_unpacklo_epi8(s, zero), lanes.first);
  __m128i high = Scale(_mm_unpackhi_epi8(s, zero), lanes.first);
  if (lanes.tinted && lanes.faded) {
    low = Scale(low, lanes.second);
    high = Scale(high, lanes.second);
  }
  return _mm_packus_epi16(low, high);
}

// What remains of four frame pixels under the source.
__m128i KeptTerms(__m128i d, const BlendLanes& lanes) {
  if (lanes.keptBytewise) return ScaleBytes(d, lanes.keptFactor);
  const __m128i zero = _mm_setzero_si128();
  __m128i low = Scale(_mm_unpacklo_epi8(d, zero), lanes.kept);
  __m128i high = Scale(_mm_unpackhi_epi8(d, zero), lanes.kept);
  return _mm_packus_epi16(low, high);
}

// All ones in the pixels whose source is clear.
__m128i ClearMask(__m128i s) {
  return _mm_cmpeq_epi32(_mm_and_si128(s, _mm_set1_epi32(static_cast<int>(kAlphaMask))),
                         _mm_setzero_si128());
}

__m128i Select(__m128i mask, __m128i whereSet, __m128i elsewhere) {
  return _mm_or_si128(_mm_and_si128(mask, whereSet), _mm_andnot_si128(mask, elsewhere));
}

__m128i Load(const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
void Store(Uint32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
__m128i LoadOne(const Uint32* p) { return _mm_cvtsi32_si128(static_cast<int>(*p)); }
void StoreOne(Uint32* p, __m128i v) { *p = static_cast<Uint32>(_mm_cvtsi128_si32(v)); }

// ---- Row operations ----
// Each puts `count` source pixels on `to`; clear source pixels leave the
// frame as it is in every mode but the plain copy.

enum class RowOp { Copy, Keyed, Blend, Add };

RowOp OpFor(const SoftBlend& blend) {
  bool modulated = blend.alpha != 255 || blend.r != 255 || blend.g != 255 || blend.b != 255;
  if (blend.mode == SDL_BLENDMODE_NONE) return RowOp::Copy;
  if (blend.mode == SDL_BLENDMODE_ADD) return RowOp::Add;
  return modulated ? RowOp::Blend : RowOp::Keyed;
}

void KeyedRow(const Uint32* from, Uint32* to, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = Load(from + i);
    const __m128i clear = ClearMask(s);
    const int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) continue;
    Store(to + i, clearBits == 0 ? s : Select(clear, Load(to + i), s));
  }
  for (; i < count; ++i) {
    Uint32 s = from[i];
    to[i] = (s & kAlphaMask) ? s : to[i];
  }
}

// BlendRow without colour modulation, alpha from 1 to 254 (the water, the
// shots' glow): both terms by ScaleBytes, the factors held in registers.
void BlendRowFaded(const Uint32* from, Uint32* to, int count, const BlendLanes& lanes) {
  const __m128i sourceFactor = lanes.sourceFactor, keptFactor = lanes.keptFactor;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i s = Load(from + i);
    const __m128i clear = ClearMask(s);
    const int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) continue;
    const __m128i d = Load(to + i);
    const __m128i blended = _mm_add_epi8(ScaleBytes(s, sourceFactor), ScaleBytes(d, keptFactor));
    Store(to + i, clearBits == 0 ? blended : Select(clear, d, blended));
  }
  for (; i < count; ++i) {
    if (!(from[i] & kAlphaMask)) continue;
    const __m128i s = LoadOne(from + i), d = LoadOne(to + i);
    StoreOne(to + i, _mm_add_epi8(ScaleBytes(s, sourceFactor), ScaleBytes(d, keptFactor)));
  }
}

// d = source term + kept part of d, alpha included.
void BlendRow(const Uint32* from, Uint32* to, int count, const BlendLanes& lanes) {
  if (!lanes.tinted && lanes.keptBytewise) {
    BlendRowFaded(from, to, count, lanes);
    return;
  }
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = Load(from + i);
    __m128i clear = ClearMask(s);
    int clearBits = _mm_movemask_epi8(clear);
    if (clearBits == 0xFFFF) continue;
    __m128i d = Load(to + i);
    __m128i blended = _mm_add_epi8(SourceTerms(s, lanes), KeptTerms(d, lanes));
    Store(to + i, clearBits == 0 ? blended : Select(clear, d, blended));
  }
  for (; i < count; ++i) {
    if (!(from[i] & kAlphaMask)) continue;
    __m128i s = LoadOne(from + i), d = LoadOne(to + i);
    StoreOne(to + i, _mm_add_epi8(SourceTerms(s, lanes), KeptTerms(d, lanes)));
  }
}

// d = source term + d, each colour held at 255; the frame's alpha stays.
void AddRow(const Uint32* from, Uint32* to, int count, const BlendLanes& lanes) {
  const __m128i colours = _mm_set1_epi32(0x00FFFFFF);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i s = Load(from + i);
    __m128i clear = ClearMask(s);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    __m128i d = Load(to + i);
    __m128i added = _mm_adds_epu8(_mm_and_si128(SourceTerms(s, lanes), colours), d);
    Store(to + i, Select(clear, d, added));
  }
  for (; i < count; ++i) {
    if (!(from[i] & kAlphaMask)) continue;
    __m128i d = LoadOne(to + i);
    __m128i s = LoadOne(from + i);
    StoreOne(to + i, _mm_adds_epu8(_mm_and_si128(SourceTerms(s, lanes), colours), d));
  }
}

// ---- Half opacity from the picture's halves ----
// At alpha 128 the renderer's blend of a channel is s * 128 / 255 + d * 127
// / 255 (each rounded down), which is S + (d - 1) / 2 with S the first term
// (d = 0 gives 0 for the second). With the picture's half H = 2S - 1 made
// once, that is the rounding-up average of H and d - 1 held at 0: one byte
// average, exact for every d whenever S is at least 1 (every channel of the
// picture 2 or more). A clear pixel's half is 0, alpha included, and leaves
// the frame as it is.

Uint32 HalfOf(Uint32 pixel) {
  if (!(pixel & kAlphaMask)) return 0;
  Uint32 half = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const Uint32 s = (pixel >> shift) & 0xFF;
    half |= (2 * (s * kHalfAlpha / 255) - 1) << shift;
  }
  return half;
}

bool CanHalve(Uint32 pixel) {
  for (int shift = 0; shift < 32; shift += 8)
    if (((pixel >> shift) & 0xFF) < 2) return false;
  return true;
}

#ifdef MORVANE_AVX2
// The groups of eight of BlendHalfRow; returns how many pixels it put.
__attribute__((target("avx2"))) int BlendHalfRowAvx2(const Uint32* halves, Uint32* to, int count) {
  const __m256i one = _mm256_set1_epi8(1);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i h = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(halves + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
    const __m256i blended = _mm256_avg_epu8(h, _mm256_subs_epu8(d, one));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                        _mm256_blendv_epi8(d, blended, _mm256_srai_epi32(h, 31)));
  }
  return i;
}
#endif

// d where the half is clear, else the average: d ^ ((average ^ d) & opaque).
__m128i BlendHalf(__m128i h, __m128i d) {
  const __m128i blended = _mm_avg_epu8(h, _mm_subs_epu8(d, _mm_set1_epi8(1)));
  return _mm_xor_si128(d, _mm_and_si128(_mm_xor_si128(blended, d), _mm_srai_epi32(h, 31)));
}

// The water's halves, made once when it is loaded (SoftKeepHalves): the
// whole picture, row by row, so that a row of a draw is blended in one pass
// over its span, its clear pixels with it. Rows without runs stay 0 and are
// never written, so they take no memory.
Uint32 halves[kScratchPixels];
uint32_t halvesOf = 0;  // SoftPicture::id of the picture they are of (0: none)
bool halvesWritten = false;

// The halves of the picture's rows (its width a row), or null where there
// are none or they would not give the renderer's pixels.
const Uint32* HalvesFor(const SoftPicture& picture, const SDL_Rect& from, const SoftBlend& blend) {
  if (picture.id == 0 || picture.id != halvesOf || !picture.runs) return nullptr;
  if (blend.alpha != kHalfAlpha || (blend.r & blend.g & blend.b) != 255) return nullptr;
  const PictureRuns& runs = *picture.runs;
  if (from.x < 0 || from.y < 0 || from.x + from.w > runs.width || from.y + from.h > runs.height) return nullptr;
  return halves;
}

// ---- Pictures kept as runs ----

// The first run of row y that ends after column x.
uint32_t FirstRunAfter(const PictureRuns& runs, int y, int x) {
  const PictureRun* begin = runs.runs.data() + runs.rowRuns[y];
  const PictureRun* end = runs.runs.data() + runs.rowRuns[y + 1];
  const PictureRun* found =
      std::upper_bound(begin, end, x, [](int column, const PictureRun& run) { return column < run.x + run.length; });
  return static_cast<uint32_t>(found - runs.runs.data());
}

// Whether the picture has a row y (a cell cut past the picture's edge has
// clear rows there).
bool HasRow(const PictureRuns& runs, int y) { return y >= 0 && y < runs.height; }

// The keyed put of a row, the commonest draw (the background layers, the
// sprites), in a loop of its own.
void PutRunsKeyed(const PictureRuns& runs, int y, uint32_t startRun, int first, int end, Uint32* to) {
  const PictureRun* run = runs.runs.data() + startRun;
  const PictureRun* rowEnd = runs.runs.data() + runs.rowRuns[y + 1];
  const Uint32* pixels = runs.pixels.data();
  for (; run < rowEnd; ++run) {
    const int runEnd = run->x + run->length;
    if (runEnd <= first) continue;
    if (run->x >= end) break;
    const int a = std::max<int>(run->x, first), b = std::min(runEnd, end);
    const Uint32* from = pixels + run->offset + (a - run->x);
    if (run->holes)
      KeyedRow(from, to + (a - first), b - a);
    else
      std::memcpy(to + (a - first), from, (b - a) * sizeof(Uint32));
  }
}

// Puts columns [first, end) of row y on the frame, `to` where column `first`
// lands, run by run: the clear pixels between runs are never looked at,
// except by a plain copy, which puts them too.
void PutRuns(const PictureRuns& runs, int y, uint32_t startRun, int first, int end, Uint32* to, RowOp op,
             const BlendLanes& lanes) {
  if (op == RowOp::Keyed) {
    if (HasRow(runs, y)) PutRunsKeyed(runs, y, startRun, first, end, to);
    return;
  }
  int filled = first;  // a plain copy has put every column before this one
  auto fillTo = [&](int column) {
    if (op == RowOp::Copy && column > filled) std::fill(to + (filled - first), to + (column - first), kClearPixel);
    filled = std::max(filled, column);
  };
  if (HasRow(runs, y)) {
    for (uint32_t r = startRun; r < runs.rowRuns[y + 1]; ++r) {
      const PictureRun& run = runs.runs[r];
      if (run.x + run.length <= first) continue;
      if (run.x >= end) break;
      const int a = std::max<int>(run.x, first), b = std::min<int>(run.x + run.length, end);
      const Uint32* from = runs.pixels.data() + run.offset + (a - run.x);
      Uint32* at = to + (a - first);
      fillTo(a);
      filled = b;
      switch (op) {
        case RowOp::Copy: std::memcpy(at, from, (b - a) * sizeof(Uint32)); break;
        case RowOp::Keyed: break;  // put by PutRunsKeyed, above
        case RowOp::Blend: BlendRow(from, at, b - a, lanes); break;
        case RowOp::Add: AddRow(from, at, b - a, lanes); break;
      }
    }
  }
  fillTo(end);
}

// The same, mirrored: source column c lands at to[end - 1 - c].
void PutRunsMirrored(const PictureRuns& runs, int y, uint32_t startRun, int first, int end, Uint32* to,
                     RowOp op, const BlendLanes& lanes) {
  if (op == RowOp::Copy) std::fill(to, to + (end - first), kClearPixel);
  if (!HasRow(runs, y)) return;
  for (uint32_t r = startRun; r < runs.rowRuns[y + 1]; ++r) {
    const PictureRun& run = runs.runs[r];
    if (run.x + run.length <= first) continue;
    if (run.x >= end) break;
    const int a = std::max<int>(run.x, first), b = std::min<int>(run.x + run.length, end);
    const Uint32* from = runs.pixels.data() + run.offset + (a - run.x);
    Uint32* at = to + (end - b);
    const int count = b - a;
    if (op == RowOp::Copy || (op == RowOp::Keyed && !run.holes)) {
      for (int i = 0; i < count; ++i) at[i] = from[count - 1 - i];
      continue;
    }
    for (int i = 0; i < count; ++i) mirroredRow[i] = from[count - 1 - i];
    switch (op) {
      case RowOp::Keyed: KeyedRow(mirroredRow, at, count); break;
      case RowOp::Blend: BlendRow(mirroredRow, at, count, lanes); break;
      default: AddRow(mirroredRow, at, count, lanes); break;
    }
  }
}

// Columns [x, x + count) of row y: in the picture, or read back from its runs.
const Uint32* SourceRow(const SoftPicture& picture, int y, int x, int count) {
  if (!picture.runs) return picture.pixels + y * picture.pitch + x;
  ReadRunsRow(*picture.runs, y, x, count, wideRow);
  return wideRow;
}

// The picture's rectangle as whole pixels in `out` (w * h of them).
void ReadRunsRect(const PictureRuns& runs, const SDL_Rect& rect, Uint32* out) {
  for (int y = 0; y < rect.h; ++y) ReadRunsRow(runs, rect.y + y, rect.x, rect.w, out + y * rect.w);
}

// ---- Putting a rectangle on the frame ----

// Puts the picture's rectangle `from` on the frame at (x, y), clipped to the
// frame, mirrored left to right when asked. `rows`, when given, holds the
// spans of the rows from `from.y` on, measured from column `spanLeft`.
void PutRect(SDL_Surface* target, const SoftPicture& picture, SDL_Rect from, int x, int y,
             const RowSpan* rows, int spanLeft, const SoftBlend& blend, bool mirrored) {
  // Clip to the frame. Mirrored, the frame's left edge cuts the source's
  // right columns and its right edge the source's left columns.
  const int cutLeft = std::max(0, -x), cutRight = std::max(0, x + from.w - target->w);
  if (mirrored) {
    from.x += cutRight;
  } else {
    from.x += cutLeft;
  }
  from.w -= cutLeft + cutRight;
  x += cutLeft;
  if (y < 0) {
    from.y -= y;
    from.h += y;
    if (rows) rows -= y;
    y = 0;
  }
  from.h = std::min(from.h, target->h - y);
  if (from.w <= 0 || from.h <= 0) return;

  const RowOp op = OpFor(blend);
  const BlendLanes lanes = LanesFor(blend);
  const Uint32* halves = op == RowOp::Blend && !mirrored ? HalvesFor(picture, from, blend) : nullptr;
  const int targetPitch = target->pitch / 4;
  Uint32* frame = static_cast<Uint32*>(target->pixels);
  for (int row = 0; row < from.h; ++row) {
    int first = from.x, end = from.x + from.w;
    bool solid = op == RowOp::Copy;
    if (rows && op != RowOp::Copy) {
      first = std::max(first, spanLeft + rows[row].first);
      end = std::min(end, spanLeft + rows[row].end);
      if (first >= end) continue;
      solid = op == RowOp::Keyed && rows[row].solid;
    }
    const int count = end - first;
    // Where the source's first column lands: mirrored, its last one lands there.
    const int toColumn = mirrored ? x + (from.x + from.w - end) : x + (first - from.x);
    Uint32* to = frame + (y + row) * targetPitch + toColumn;
    if (halves) {
      BlendHalfRow(halves + (from.y + row) * picture.runs->width + first, to, count);
      continue;
    }
    if (picture.runs) {
      const PictureRuns& runs = *picture.runs;
      const int y = from.y + row;
      // Where the row's runs reach the draw: known for a cell, else searched.
      const uint32_t start = !HasRow(runs, y) ? 0 : rows ? rows[row].run : FirstRunAfter(runs, y, first);
      if (mirrored)
        PutRunsMirrored(runs, y, start, first, end, to, op, lanes);
      else
        PutRuns(runs, y, start, first, end, to, op, lanes);
      continue;
    }
    const Uint32* source = picture.pixels + (from.y + row) * picture.pitch + first;
    if (mirrored) {
      for (int i = 0; i < count; ++i) mirroredRow[i] = source[count - 1 - i];
      source = mirroredRow;
    }
    if (solid) {
      std::memcpy(to, source, count * sizeof(Uint32));
      continue;
    }
    switch (op) {
      case RowOp::Copy: std::memcpy(to, source, count * sizeof(Uint32)); break;
      case RowOp::Keyed: KeyedRow(source, to, count); break;
      case RowOp::Blend: BlendRow(source, to, count, lanes); break;
      case RowOp::Add: AddRow(source, to, count, lanes); break;
    }
  }
}

// ---- Scaling ----
// Nearest sampling in 16.16 steps from the middle of the first step, as the
// renderer scales.

Uint32 ScaleStep(int from, int to) { return static_cast<Uint32>((from << 16) / to); }

// The first of the steps 0, 1, 2, ... whose sample (16.16, from the middle
// of the first step) reaches source column `column`.
int FirstStepAt(int column, Uint32 step) {
  const long long wanted = (static_cast<long long>(column) << 16) - step / 2;
  return wanted <= 0 ? 0 : static_cast<int>((wanted + step - 1) / step);
}

// Puts the source scaled to dest's size, mirrored when asked, straight on the
// frame: each visible row is sampled into a row buffer and put from there.
// `rows` (the cell's spans from the source's first row, measured from column
// `spanLeft`) lets clear rows go, and the columns of a row that sample only
// clear pixels.
void PutScaled(SDL_Surface* target, const SoftPicture& picture, const SDL_Rect& from,
               const SDL_Rect& dest, const RowSpan* rows, int spanLeft, const SoftBlend& blend, bool mirrored) {
  const int firstColumn = std::max(0, -dest.x), endColumn = std::min(dest.w, target->w - dest.x);
  const int firstRow = std::max(0, -dest.y), endRow = std::min(dest.h, target->h - dest.y);
  if (firstColumn >= endColumn || firstRow >= endRow) return;
  const Uint32 stepX = ScaleStep(from.w, dest.w), stepY = ScaleStep(from.h, dest.h);
  const RowOp op = OpFor(blend);
  const BlendLanes lanes = LanesFor(blend);
  const int targetPitch = target->pitch / 4;
  Uint32* frame = static_cast<Uint32*>(target->pixels);
  for (int y = firstRow; y < endRow; ++y) {
    const int sourceRow = static_cast<int>((stepY / 2 + static_cast<Uint32>(y) * stepY) >> 16);
    // The source columns [spanFirst, spanEnd) of the row that are not clear
    // (all of them for a plain copy, which puts the clear ones too), and the
    // steps across dest that sample them.
    int spanFirst = 0, spanEnd = from.w;
    if (rows && op != RowOp::Copy) {
      const RowSpan& span = rows[sourceRow];
      spanFirst = std::max(0, spanLeft + span.first - from.x);
      spanEnd = std::min(from.w, spanLeft + span.end - from.x);
      if (spanFirst >= spanEnd) continue;
    }
    const int firstStep = FirstStepAt(spanFirst, stepX);
    const int endStep = std::min(dest.w, FirstStepAt(spanEnd, stepX));
    // Mirrored, step c lands on column dest.w - 1 - c.
    const int first = std::max(firstColumn, mirrored ? dest.w - endStep : firstStep);
    const int end = std::min(endColumn, mirrored ? dest.w - firstStep : endStep);
    if (first >= end) continue;
    const Uint32* source = SourceRow(picture, from.y + sourceRow, from.x + spanFirst, spanEnd - spanFirst);
    const int count = end - first;
    const int step = mirrored ? dest.w - 1 - first : first;  // of the first column put
    Uint32 at = stepX / 2 + static_cast<Uint32>(step) * stepX - (static_cast<Uint32>(spanFirst) << 16);
    if (mirrored) {
      for (int i = 0; i < count; ++i, at -= stepX) mirroredRow[i] = source[at >> 16];
    } else {
      for (int i = 0; i < count; ++i, at += stepX) mirroredRow[i] = source[at >> 16];
    }
    Uint32* to = frame + (dest.y + y) * targetPitch + dest.x + first;
    switch (op) {
      case RowOp::Copy: std::memcpy(to, mirroredRow, count * sizeof(Uint32)); break;
      case RowOp::Keyed: KeyedRow(mirroredRow, to, count); break;
      case RowOp::Blend: BlendRow(mirroredRow, to, count, lanes); break;
      case RowOp::Add: AddRow(mirroredRow, to, count, lanes); break;
    }
  }
}

void ScaleInto(const SoftPicture& picture, const SDL_Rect& from, int w, int h, Uint32* out) {
  const Uint32 stepX = ScaleStep(from.w, w), stepY = ScaleStep(from.h, h);
  Uint32 posY = stepY / 2;
  for (int y = 0; y < h; ++y, posY += stepY) {
    const Uint32* row = SourceRow(picture, from.y + static_cast<int>(posY >> 16), from.x, from.w);
    Uint32 posX = stepX / 2;
    for (int x = 0; x < w; ++x, posX += stepX) out[y * w + x] = row[posX >> 16];
  }
}

// ---- Turning ----

struct Turn {
  SDL_Rect box{};     // where the turned picture lies, from the draw's corner
  int quarter = -1;   // 0 to 3 for a whole number of quarter turns, else -1
  int sine = 0, cosine = 0;  // 16.16
};

// The box a w x h picture turned by `degrees` about (cx, cy) covers, found
// by turning the centres of its corner pixels.
Turn TurnFor(int w, int h, double degrees, float cx, float cy) {
  const double radians = degrees * (M_PI / 180.0);
  const double s = std::sin(radians), c = std::cos(radians);
  double xs[4], ys[4];
  const double cornersX[4] = {0.5, w - 0.5, 0.5, w - 0.5};
  const double cornersY[4] = {0.5, 0.5, h - 0.5, h - 0.5};
  for (int i = 0; i < 4; ++i) {
    double x = cornersX[i] - cx, y = cornersY[i] - cy;
    xs[i] = c * x - s * y + cx;
    ys[i] = s * x + c * y + cy;
  }
  auto lowest = [](const double* v) {
    return std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
  };
  auto highest = [](const double* v) {
    return std::max(std::max(v[0], v[1]), std::max(v[2], v[3]));
  };
  const int minX = static_cast<int>(std::floor(lowest(xs)));
  const int maxX = static_cast<int>(std::ceil(highest(xs)));
  const int minY = static_cast<int>(std::floor(lowest(ys)));
  const int maxY = static_cast<int>(std::ceil(highest(ys)));
  Turn turn;
  turn.box = {minX, minY, maxX - minX, maxY - minY};
  double sine = -s, cosine = c;  // the sampling walks back from the frame
  const int quarters = static_cast<int>(degrees / 90);
  if (quarters == degrees / 90) {
    turn.quarter = ((quarters % 4) + 4) % 4;
    if (turn.quarter & 1) {
      turn.box.w = h;
      turn.box.h = w;
      cosine = 0;
      sine = turn.quarter == 1 ? -1 : 1;
    } else {
      turn.box.w = w;
      turn.box.h = h;
      cosine = turn.quarter == 0 ? 1 : -1;
      sine = 0;
    }
  }
  turn.sine = static_cast<int>(sine * 65536.0);
  turn.cosine = static_cast<int>(cosine * 65536.0);
  return turn;
}

// A whole number of quarter turns: a walk over the source with fixed steps.
void TurnQuarters(const Uint32* source, int pitch, int w, int h, const Turn& turn, bool mirrored,
                  Uint32* out) {
  int step = mirrored ? -1 : 1;
  int stepX = 0, stepRow = 0, signX = 1, signY = 1;
  switch (turn.quarter) {
    case 0: stepX = step; stepRow = pitch - w * stepX; break;
    case 1: stepX = -pitch; stepRow = step - stepX * h; signY = -1; break;
    case 2: stepX = -step; stepRow = -w * stepX - pitch; signX = signY = -1; break;
    default: stepX = pitch; stepRow = -stepX * h - step; signX = -1; break;
  }
  if (mirrored) signX = -signX;
  long at = 0;  // an index: the walk steps past the picture's edge between rows
  if (signX < 0) at += w - 1;
  if (signY < 0) at += static_cast<long>(h - 1) * pitch;
  for (int y = 0; y < turn.box.h; ++y, at += stepRow)
    for (int x = 0; x < turn.box.w; ++x, at += stepX) out[y * turn.box.w + x] = source[at];
}

// Rounded down and up, for a divisor above 0.
long long FloorDivide(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long long CeilDivide(long long a, long long b) { return -FloorDivide(-a, b); }

// The steps x in [*first, *end) (already within some range) at which
// start + x * step lies in [0, limit): where a walk across a row of the box
// is inside the source along one axis.
void KeepInside(long long start, long long step, long long limit, int* first, int* end) {
  long long a = *first, b = *end;
  if (step == 0) {
    if (start < 0 || start >= limit) b = a;
  } else if (step > 0) {
    a = std::max(a, CeilDivide(-start, step));
    b = std::min(b, FloorDivide(limit - 1 - start, step) + 1);
  } else {
    a = std::max(a, CeilDivide(start - (limit - 1), -step));
    b = std::min(b, FloorDivide(start, -step) + 1);
  }
  *first = static_cast<int>(a);
  *end = static_cast<int>(std::max(a, b));
}

// Any other angle: every pixel of the box samples the source at its turned
// centre in 16.16, nearest; pixels that fall outside stay clear. Only the
// part of each row that falls inside is made (found from the walk's steps,
// exactly); `rows` gets it as the row's span, and the rest of `out` is left
// as it was, never to be read.
void TurnAny(const Uint32* source, int pitch, int w, int h, const Turn& turn, bool mirrored,
             float cx, float cy, Uint32* out, RowSpan* rows) {
  constexpr int kHalf = 1 << 15;
  const int fixedCx = static_cast<int>(cx * 65536.0), fixedCy = static_cast<int>(cy * 65536.0);
  const int sine = turn.sine, cosine = turn.cosine;
  for (int y = 0; y < turn.box.h; ++y) {
    const double fromX = turn.box.x + 0 + 0.5 - cx;
    const double fromY = turn.box.y + y + 0.5 - cy;
    int sx = static_cast<int>((cosine * fromX - sine * fromY) + fixedCx - kHalf);
    int sy = static_cast<int>((sine * fromX + cosine * fromY) + fixedCy - kHalf);
    int first = 0, end = turn.box.w;
    KeepInside(sx, cosine, static_cast<long long>(w) << 16, &first, &end);
    KeepInside(sy, sine, static_cast<long long>(h) << 16, &first, &end);
    rows[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end), false};
    Uint32* to = out + y * turn.box.w;
    sx += first * cosine;
    sy += first * sine;
    if (mirrored) {
      for (int x = first; x < end; ++x, sx += cosine, sy += sine)
        to[x] = source[(sy >> 16) * pitch + (w - 1 - (sx >> 16))];
    } else {
      for (int x = first; x < end; ++x, sx += cosine, sy += sine) to[x] = source[(sy >> 16) * pitch + (sx >> 16)];
    }
  }
}

// Scales (when the sizes differ) and turns the draw's source into `out`,
// setting `box` to where it lies from the draw's corner and `rows` to the
// spans of its rows (null when every pixel of the box is made). False when
// it is too large for the scratch pictures.
bool MakeTurnedOnce(const SoftDraw& draw, bool scaled, Uint32* out, SDL_Rect* box, const RowSpan** rows) {
  *rows = nullptr;
  const SDL_Rect& dest = draw.dest;
  SoftPicture sized = draw.picture;
  SDL_Rect sizedRect = draw.source;
  if (scaled) {
    ScaleInto(draw.picture, draw.source, dest.w, dest.h, scaledScratch);
    sized = {scaledScratch, dest.w, dest.w, dest.h, 0};
    sizedRect = {0, 0, dest.w, dest.h};
  } else if (draw.picture.runs) {
    if (draw.source.w * draw.source.h > kScratchPixels) return false;
    // The shots of a kind turn the same cell each their own way: it is read
    // back from its runs once.
    const bool same = draw.picture.id != 0 && runsSourceOf.picture == draw.picture.id &&
                      SDL_RectEquals(&runsSourceOf.source, &draw.source);
    if (!same) {
      runsSourceOf = {draw.picture.id, draw.source};
      ReadRunsRect(*draw.picture.runs, draw.source, runsSource);
    }
    sized = {runsSource, draw.source.w, draw.source.w, draw.source.h, 0};
    sizedRect = {0, 0, draw.source.w, draw.source.h};
  }
  const float cx = dest.w / 2.0f, cy = dest.h / 2.0f;
  const Turn turn = TurnFor(dest.w, dest.h, draw.degrees, cx, cy);
  *box = turn.box;
  if (turn.box.w <= 0 || turn.box.h <= 0) return true;
  if (turn.box.w * turn.box.h > kScratchPixels || turn.box.w > UINT16_MAX || turn.box.h > kTurnedRows)
    return false;
  const Uint32* from = sized.pixels + sizedRect.y * sized.pitch + sizedRect.x;
  if (turn.quarter >= 0) {
    TurnQuarters(from, sized.pitch, dest.w, dest.h, turn, draw.mirrored, out);
    return true;
  }
  TurnAny(from, sized.pitch, dest.w, dest.h, turn, draw.mirrored, cx, cy, out, turnedRows);
  *rows = turnedRows;
  return true;
}

// Turned draws made lately, by what each was made from: a shot is drawn
// twice over (blended, then added) with the same turn, and a shot flying
// straight keeps its turn from frame to frame; each is made once while it
// is kept. Only small ones are kept, the least recently used given up first,
// in room made once (play allocates nothing).
constexpr int kTurnsKept = 32;
constexpr int kLargestTurnKept = 64 * 64;  // pixels of its box
constexpr int kTallestTurnKept = 128;      // rows of its box
struct TurnedMade {
  uint32_t picture = 0;  // SoftPicture::id (0: an empty place)
  SDL_Rect source{};
  int w = 0, h = 0;
  double degrees = 0.0;
  bool mirrored = false;
  SDL_Rect box{};
  bool spans = false;  // `rows` holds the spans of its rows
  uint64_t lastUse = 0;
  Uint32 pixels[kLargestTurnKept];
  RowSpan rows[kTallestTurnKept];
};
TurnedMade turnsKept[kTurnsKept];
uint64_t turnUses = 0;

bool SameTurn(const TurnedMade& made, const SoftDraw& draw) {
  return made.picture != 0 && made.picture == draw.picture.id && SDL_RectEquals(&made.source, &draw.source) &&
         made.w == draw.dest.w && made.h == draw.dest.h && made.degrees == draw.degrees &&
         made.mirrored == draw.mirrored;
}

// The draw's source scaled and turned (MakeTurnedOnce), from the turns kept
// when it is there; `pixels` gets where it lies (turnedScratch or a kept
// copy).
bool MakeTurned(const SoftDraw& draw, bool scaled, const Uint32** pixels, SDL_Rect* box, const RowSpan** rows) {
  ++turnUses;
  TurnedMade* oldest = &turnsKept[0];
  for (TurnedMade& made : turnsKept) {
    if (SameTurn(made, draw)) {
      made.lastUse = turnUses;
      *box = made.box;
      *pixels = made.pixels;
      *rows = made.spans ? made.rows : nullptr;
      return true;
    }
    if (made.lastUse < oldest->lastUse) oldest = &made;
  }
  if (!MakeTurnedOnce(draw, scaled, turnedScratch, box, rows)) return false;
  *pixels = turnedScratch;
  const int area = std::max(0, box->w) * std::max(0, box->h);
  if (draw.picture.id == 0 || area > kLargestTurnKept || box->h > kTallestTurnKept) return true;
  TurnedMade& made = *oldest;
  made.picture = draw.picture.id;
  made.source = draw.source;
  made.w = draw.dest.w;
  made.h = draw.dest.h;
  made.degrees = draw.degrees;
  made.mirrored = draw.mirrored;
  made.box = *box;
  made.spans = *rows != nullptr;
  made.lastUse = turnUses;
  std::copy(turnedScratch, turnedScratch + area, made.pixels);
  if (made.spans) std::copy(*rows, *rows + box->h, made.rows);
  *pixels = made.pixels;
  if (made.spans) *rows = made.rows;
  return true;
}

void RowSpansOf(const Uint32* pixels, int pitch, const SDL_Rect& cell, RowSpan* rows) {
  for (int y = 0; y < cell.h; ++y) {
    const Uint32* row = pixels + (cell.y + y) * pitch + cell.x;
    int first = 0, end = cell.w;
    while (first < end && !(row[first] & kAlphaMask)) ++first;
    while (end > first && !(row[end - 1] & kAlphaMask)) --end;
    bool solid = true;
    for (int x = first; x < end && solid; ++x) solid = (row[x] & kAlphaMask) != 0;
    rows[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end), solid};
  }
}

}  // namespace

uint32_t NewSoftPictureId() {
  static uint32_t lastId = 0;
  return ++lastId;
}

std::vector<RowSpan> CellRowSpans(const SoftPicture& picture, const SDL_Rect& cell) {
  std::vector<RowSpan> rows(std::max(0, cell.h));
  if (!picture.runs) {
    // A picture smaller than its strip says has nothing past its edges: only
    // the part of the cell inside it is read, the rest stays empty.
    SDL_Rect inside = cell;
    inside.w = std::clamp(picture.width - cell.x, 0, std::max(0, cell.w));
    inside.h = std::clamp(picture.height - cell.y, 0, std::max(0, cell.h));
    if (cell.x >= 0 && cell.y >= 0 && inside.w > 0 && inside.h > 0)
      RowSpansOf(picture.pixels, picture.pitch, inside, rows.data());
    return rows;
  }
  // From the cell's rows read back, one at a time.
  const PictureRuns& runs = *picture.runs;
  std::vector<Uint32> row(std::max(0, cell.w));
  for (int y = 0; y < cell.h; ++y) {
    ReadRunsRow(runs, cell.y + y, cell.x, cell.w, row.data());
    RowSpansOf(row.data(), 0, {0, 0, cell.w, 1}, &rows[y]);
    if (HasRow(runs, cell.y + y)) rows[y].run = FirstRunAfter(runs, cell.y + y, cell.x + rows[y].first);
  }
  return rows;
}

void AppendRunsRow(PictureRuns* runs, const Uint32* row) {
  runs->rowRuns.push_back(static_cast<uint32_t>(runs->runs.size()));
  const int width = runs->width;
  auto opaque = [row](int x) { return (row[x] & kAlphaMask) != 0; };
  for (int x = 0; x < width;) {
    if (!opaque(x)) {
      ++x;
      continue;
    }
    // The run goes on over clear gaps of up to kKeptGap pixels.
    int end = x;
    bool holes = false;
    for (;;) {
      while (end < width && opaque(end)) ++end;
      int next = end;
      while (next < width && next - end <= kKeptGap && !opaque(next)) ++next;
      if (next >= width || next - end > kKeptGap) break;
      holes = true;
      end = next;
    }
    PictureRun run;
    run.x = static_cast<uint16_t>(x);
    run.length = static_cast<uint16_t>(end - x);
    run.offset = static_cast<uint32_t>(runs->pixels.size());
    run.holes = holes;
    runs->runs.push_back(run);
    runs->pixels.insert(runs->pixels.end(), row + x, row + end);
    x = end;
  }
}

void FinishRuns(PictureRuns* runs) {
  runs->rowRuns.push_back(static_cast<uint32_t>(runs->runs.size()));
  runs->rowRuns.shrink_to_fit();
  runs->runs.shrink_to_fit();
  runs->pixels.shrink_to_fit();
}

bool MakeHalves(const Uint32* from, Uint32* halves, int count) {
  for (int i = 0; i < count; ++i) {
    if ((from[i] & kAlphaMask) && !CanHalve(from[i])) return false;
    halves[i] = HalfOf(from[i]);
  }
  return true;
}

void BlendHalfRow(const Uint32* halves, Uint32* to, int count) {
  int i = 0;
#ifdef MORVANE_AVX2
  if (softBlitEightWide) i = BlendHalfRowAvx2(halves, to, count);
#endif
  for (; i + 4 <= count; i += 4) Store(to + i, BlendHalf(Load(halves + i), Load(to + i)));
  for (; i < count; ++i) StoreOne(to + i, BlendHalf(LoadOne(halves + i), LoadOne(to + i)));
}

bool SoftKeepHalves(const SoftPicture& picture) {
  halvesOf = 0;
  if (!picture.runs || picture.id == 0) return false;
  const PictureRuns& runs = *picture.runs;
  if (static_cast<size_t>(runs.width) * runs.height > kScratchPixels) return false;
  if (halvesWritten) std::fill(std::begin(halves), std::end(halves), 0u);  // another picture's rows
  halvesWritten = true;
  for (int y = 0; y < runs.height; ++y) {
    if (runs.rowRuns[y] == runs.rowRuns[y + 1]) continue;
    Uint32* row = halves + y * runs.width;
    ReadRunsRow(runs, y, 0, runs.width, row);
    if (!MakeHalves(row, row, runs.width)) return false;
  }
  halvesOf = picture.id;
  return true;
}

void BlendPictureRow(const Uint32* from, Uint32* to, int count, Uint8 alpha) {
  SoftBlend blend;
  blend.alpha = alpha;
  BlendRow(from, to, count, LanesFor(blend));
}

void ReadRunsRow(const PictureRuns& runs, int y, int x, int count, Uint32* out) {
  std::fill(out, out + count, kClearPixel);
  if (!HasRow(runs, y)) return;
  for (uint32_t r = FirstRunAfter(runs, y, x); r < runs.rowRuns[y + 1]; ++r) {
    const PictureRun& run = runs.runs[r];
    if (run.x >= x + count) break;
    const int a = std::max<int>(run.x, x), b = std::min<int>(run.x + run.length, x + count);
    std::memcpy(out + (a - x), runs.pixels.data() + run.offset + (a - run.x), (b - a) * sizeof(Uint32));
  }
}

bool SoftDrawImage(SDL_Surface* target, const SoftDraw& draw) {
  if (softBlitDisabled || (!draw.picture.pixels && !draw.picture.runs)) return false;
  const SoftBlend& blend = draw.blend;
  // An unblended draw copies every pixel as it is; tinting one is left to
  // the renderer.
  if (blend.mode == SDL_BLENDMODE_NONE && (blend.r & blend.g & blend.b & blend.alpha) != 255)
    return false;
  const SDL_Rect& source = draw.source;
  const SDL_Rect& dest = draw.dest;
  if (dest.w <= 0 || dest.h <= 0 || source.w <= 0 || source.h <= 0) return false;
  const bool scaled = dest.w != source.w || dest.h != source.h;
  if (draw.picture.runs && source.w > kWidestRow) return false;
  // A whole number of full turns without mirroring is a plain copy.
  const bool turned = draw.mirrored || static_cast<int>(draw.degrees / 360) != draw.degrees / 360;
  const RowSpan* sourceRows = draw.rows ? draw.rows + (source.y - draw.cell.y) : nullptr;
  // Plain and mirrored draws, scaled or not, go straight from the picture.
  if (!turned || (draw.mirrored && draw.degrees == 0.0)) {
    if (scaled) {
      PutScaled(target, draw.picture, source, dest, sourceRows, draw.cell.x, blend, draw.mirrored);
    } else {
      PutRect(target, draw.picture, source, dest.x, dest.y, sourceRows, draw.cell.x, blend,
              draw.mirrored);
    }
    return true;
  }
  // A turned draw without blending clears what it covers first: left to the
  // renderer.
  if (blend.mode == SDL_BLENDMODE_NONE) return false;
  if (dest.w * dest.h > kScratchPixels) return false;
  SDL_Rect box;
  const RowSpan* rows = nullptr;
  const Uint32* turnedPixels = nullptr;
  if (!MakeTurned(draw, scaled, &turnedPixels, &box, &rows)) return false;
  if (box.w <= 0 || box.h <= 0) return true;
  const SoftPicture made{turnedPixels, box.w, box.w, box.h, 0};
  PutRect(target, made, {0, 0, box.w, box.h}, dest.x + box.x, dest.y + box.y, rows, 0, blend, false);
  return true;
}

namespace {

// The fade's arithmetic, as the renderer fills: the colour premultiplied
// once; each frame channel keeps (255 - a) * d / 255 of itself, rounded
// down (ScaleBytes), and gains the colour (a in alpha); the sum never
// passes 255.
struct FadeLanes {
  __m128i factor, added;
};

FadeLanes FadeLanesFor(const FrameFade& fade) {
  auto times = [&fade](unsigned c) { return c * fade.a / 255; };
  const Uint32 colour = static_cast<Uint32>(fade.a) << 24 | times(fade.r) << 16 | times(fade.g) << 8 | times(fade.b);
  const unsigned kept = 255u - fade.a;
  return {FactorFor(kept), _mm_set1_epi32(static_cast<int>(colour))};
}

__m128i Faded(__m128i d, const FadeLanes& lanes) { return _mm_add_epi8(ScaleBytes(d, lanes.factor), lanes.added); }

}  // namespace

void FadeRow(const Uint32* from, Uint32* to, int count, const FrameFade& fade) {
  const FadeLanes lanes = FadeLanesFor(fade);
  int i = 0;
  for (; i + 4 <= count; i += 4) Store(to + i, Faded(Load(from + i), lanes));
  for (; i < count; ++i) StoreOne(to + i, Faded(LoadOne(from + i), lanes));
}

void DoubleRow(const Uint32* from, Uint32* upper, Uint32* lower, int count, const FrameFade& fade) {
  const FadeLanes lanes = FadeLanesFor(fade);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    __m128i four = Load(from + i);
    if (fade.on) four = Faded(four, lanes);
    const __m128i left = _mm_unpacklo_epi32(four, four), right = _mm_unpackhi_epi32(four, four);
    Store(upper + 2 * i, left);
    Store(upper + 2 * i + 4, right);
    Store(lower + 2 * i, left);
    Store(lower + 2 * i + 4, right);
  }
  for (; i < count; ++i) {
    __m128i one = LoadOne(from + i);
    if (fade.on) one = Faded(one, lanes);
    const __m128i pair = _mm_unpacklo_epi32(one, one);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(upper + 2 * i), pair);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lower + 2 * i), pair);
  }
}

bool SoftFillBlended(SDL_Surface* target, const SDL_Rect& box, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  if (softBlitDisabled) return false;
  SDL_Rect clipped;
  if (!SDL_IntersectRect(&box, &target->clip_rect, &clipped)) return true;
  if (a == 0) return true;  // the frame keeps every channel whole
  const FrameFade fade{true, r, g, b, a};
  for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
    Uint32* row = static_cast<Uint32*>(target->pixels) + y * (target->pitch / 4) + clipped.x;
    FadeRow(row, row, clipped.w, fade);
  }
  return true;
}
