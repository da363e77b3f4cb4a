// Pictures drawn straight on the headless frame. SDL's software renderer
// blends every pixel of a draw through a generic per-pixel path, builds a new
// surface for every rotated or mirrored draw, and covers the whole rectangle
// of a picture even where it is clear. These loops give the very same pixels
// (the same nearest sampling, the same turn, the same blend arithmetic) but
// skip the clear rows and columns, reuse two scratch buffers, and blend with
// small tables made once per blend setting.
#include "platform/soft_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool softBlitDisabled = false;

namespace {

// ---- Scratch pictures ----
// A scaled or turned cell is made here before it is blended; a larger one is
// left to the renderer.
constexpr int kScratchSide = 640;
constexpr int kScratchPixels = kScratchSide * kScratchSide;
Uint32 scaledScratch[kScratchPixels];
Uint32 turnedScratch[kScratchPixels];

constexpr Uint32 kAlphaMask = 0xFF000000u;

// ---- Blend tables ----
// For one blend setting: the source channel after colour and alpha
// modulation, and what remains of a destination channel under it.
struct BlendTables {
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  Uint8 alpha = 0, r = 0, g = 0, b = 0;
  Uint8 sourceR[256], sourceG[256], sourceB[256];
  Uint8 kept[256];
};

constexpr int kBlendTableCount = 8;
BlendTables blendTables[kBlendTableCount];
int nextBlendTable = 0;

// The renderer's arithmetic for an opaque source pixel: colour modulation,
// then premultiplication by the modulated alpha, all divided down by 255.
void FillTables(BlendTables& t, const SoftBlend& blend) {
  t.mode = blend.mode;
  t.alpha = blend.alpha;
  t.r = blend.r;
  t.g = blend.g;
  t.b = blend.b;
  const unsigned a = blend.alpha;  // 255 * alpha / 255
  for (unsigned c = 0; c < 256; ++c) {
    unsigned r = c * blend.r / 255, g = c * blend.g / 255, b = c * blend.b / 255;
    if (a < 255) {
      r = r * a / 255;
      g = g * a / 255;
      b = b * a / 255;
    }
    t.sourceR[c] = static_cast<Uint8>(r);
    t.sourceG[c] = static_cast<Uint8>(g);
    t.sourceB[c] = static_cast<Uint8>(b);
    t.kept[c] = static_cast<Uint8>((255 - a) * c / 255);
  }
}

const BlendTables& TablesFor(const SoftBlend& blend) {
  for (const BlendTables& t : blendTables)
    if (t.mode == blend.mode && t.alpha == blend.alpha && t.r == blend.r && t.g == blend.g &&
        t.b == blend.b)
      return t;
  BlendTables& t = blendTables[nextBlendTable];
  nextBlendTable = (nextBlendTable + 1) % kBlendTableCount;
  FillTables(t, blend);
  return t;
}

// ---- Row operations ----
// Each puts `count` source pixels on `to`. Clear source pixels leave the
// frame as it is in every mode but the plain copy.

enum class RowOp { Copy, Keyed, Blend, Add };

RowOp OpFor(const SoftBlend& blend) {
  bool modulated = blend.alpha != 255 || blend.r != 255 || blend.g != 255 || blend.b != 255;
  if (blend.mode == SDL_BLENDMODE_NONE) return RowOp::Copy;
  if (blend.mode == SDL_BLENDMODE_ADD) return RowOp::Add;
  return modulated ? RowOp::Blend : RowOp::Keyed;
}

void KeyedRow(const Uint32* from, Uint32* to, int count) {
  for (int i = 0; i < count; ++i) {
    Uint32 s = from[i];
    to[i] = (s & kAlphaMask) ? s : to[i];
  }
}

void BlendRow(const Uint32* from, Uint32* to, int count, const BlendTables& t) {
  const Uint32 alphaPart = t.alpha;
  for (int i = 0; i < count; ++i) {
    Uint32 s = from[i];
    if (!(s & kAlphaMask)) continue;
    Uint32 d = to[i];
    Uint32 r = t.sourceR[(s >> 16) & 255] + t.kept[(d >> 16) & 255];
    Uint32 g = t.sourceG[(s >> 8) & 255] + t.kept[(d >> 8) & 255];
    Uint32 b = t.sourceB[s & 255] + t.kept[d & 255];
    Uint32 a = alphaPart + t.kept[d >> 24];
    to[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
}

void AddRow(const Uint32* from, Uint32* to, int count, const BlendTables& t) {
  for (int i = 0; i < count; ++i) {
    Uint32 s = from[i];
    if (!(s & kAlphaMask)) continue;
    Uint32 d = to[i];
    Uint32 r = std::min<Uint32>(255, t.sourceR[(s >> 16) & 255] + ((d >> 16) & 255));
    Uint32 g = std::min<Uint32>(255, t.sourceG[(s >> 8) & 255] + ((d >> 8) & 255));
    Uint32 b = std::min<Uint32>(255, t.sourceB[s & 255] + (d & 255));
    to[i] = (d & kAlphaMask) | (r << 16) | (g << 8) | b;
  }
}

// Puts a picture's rectangle `from` on the frame at (x, y), clipped to the
// frame. `rows`, when given, holds the spans of the rows from `from.y` on,
// measured from `spanLeft`.
void PutRect(SDL_Surface* target, const SoftPicture& picture, SDL_Rect from, int x, int y,
             const RowSpan* rows, int spanLeft, const SoftBlend& blend) {
  // Clip to the frame, moving the source with the destination.
  if (x < 0) {
    from.x -= x;
    from.w += x;
    x = 0;
  }
  if (y < 0) {
    from.y -= y;
    from.h += y;
    if (rows) rows -= y;
    y = 0;
  }
  from.w = std::min(from.w, target->w - x);
  from.h = std::min(from.h, target->h - y);
  if (from.w <= 0 || from.h <= 0) return;

  const RowOp op = OpFor(blend);
  const BlendTables* tables = (op == RowOp::Blend || op == RowOp::Add) ? &TablesFor(blend) : nullptr;
  const int targetPitch = target->pitch / 4;
  Uint32* frame = static_cast<Uint32*>(target->pixels);
  for (int row = 0; row < from.h; ++row) {
    int first = from.x, end = from.x + from.w;
    if (rows && op != RowOp::Copy) {
      first = std::max(first, spanLeft + rows[row].first);
      end = std::min(end, spanLeft + rows[row].end);
      if (first >= end) continue;
    }
    const Uint32* source = picture.pixels + (from.y + row) * picture.pitch + first;
    Uint32* to = frame + (y + row) * targetPitch + x + (first - from.x);
    const int count = end - first;
    switch (op) {
      case RowOp::Copy: std::memcpy(to, source, count * sizeof(Uint32)); break;
      case RowOp::Keyed: KeyedRow(source, to, count); break;
      case RowOp::Blend: BlendRow(source, to, count, *tables); break;
      case RowOp::Add: AddRow(source, to, count, *tables); break;
    }
  }
}

// ---- Scaling ----
// Nearest sampling in 16.16 steps from the middle of the first step, as the
// renderer scales.
void ScaleInto(const SoftPicture& picture, const SDL_Rect& from, int w, int h, Uint32* out) {
  const Uint32 stepX = static_cast<Uint32>((from.w << 16) / w);
  const Uint32 stepY = static_cast<Uint32>((from.h << 16) / h);
  Uint32 posY = stepY / 2;
  for (int y = 0; y < h; ++y, posY += stepY) {
    const Uint32* row = picture.pixels + (from.y + static_cast<int>(posY >> 16)) * picture.pitch + from.x;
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
  auto lowest = [](const double* v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); };
  auto highest = [](const double* v) { return std::max(std::max(v[0], v[1]), std::max(v[2], v[3])); };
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

// Any other angle: every pixel of the box samples the source at its turned
// centre in 16.16, nearest; pixels that fall outside stay clear.
void TurnAny(const Uint32* source, int pitch, int w, int h, const Turn& turn, bool mirrored,
             float cx, float cy, Uint32* out) {
  constexpr int kHalf = 1 << 15;
  const int fixedCx = static_cast<int>(cx * 65536.0), fixedCy = static_cast<int>(cy * 65536.0);
  const int sine = turn.sine, cosine = turn.cosine;
  std::fill(out, out + turn.box.w * turn.box.h, 0u);
  for (int y = 0; y < turn.box.h; ++y) {
    const double fromX = turn.box.x + 0 + 0.5 - cx;
    const double fromY = turn.box.y + y + 0.5 - cy;
    int sx = static_cast<int>((cosine * fromX - sine * fromY) + fixedCx - kHalf);
    int sy = static_cast<int>((sine * fromX + cosine * fromY) + fixedCy - kHalf);
    Uint32* to = out + y * turn.box.w;
    for (int x = 0; x < turn.box.w; ++x, sx += cosine, sy += sine) {
      int px = sx >> 16, py = sy >> 16;
      if (static_cast<unsigned>(px) < static_cast<unsigned>(w) &&
          static_cast<unsigned>(py) < static_cast<unsigned>(h)) {
        if (mirrored) px = w - 1 - px;
        to[x] = source[py * pitch + px];
      }
    }
  }
}

}  // namespace

std::vector<RowSpan> CellRowSpans(const SoftPicture& picture, const SDL_Rect& cell) {
  std::vector<RowSpan> rows(std::max(0, cell.h));
  for (int y = 0; y < cell.h; ++y) {
    const Uint32* row = picture.pixels + (cell.y + y) * picture.pitch + cell.x;
    int first = 0, end = cell.w;
    while (first < end && !(row[first] & kAlphaMask)) ++first;
    while (end > first && !(row[end - 1] & kAlphaMask)) --end;
    rows[y] = {static_cast<uint16_t>(first), static_cast<uint16_t>(end)};
  }
  return rows;
}

bool SoftDrawImage(SDL_Surface* target, const SoftDraw& draw) {
  if (softBlitDisabled || !draw.picture.pixels) return false;
  const SoftBlend& blend = draw.blend;
  // An unblended draw copies every pixel as it is; tinting one is left to
  // the renderer.
  if (blend.mode == SDL_BLENDMODE_NONE && (blend.r & blend.g & blend.b & blend.alpha) != 255)
    return false;
  const SDL_Rect& source = draw.source;
  const SDL_Rect& dest = draw.dest;
  if (dest.w <= 0 || dest.h <= 0 || source.w <= 0 || source.h <= 0) return false;
  const bool scaled = dest.w != source.w || dest.h != source.h;
  // A whole number of full turns without mirroring is a plain copy.
  const bool turned = draw.mirrored || static_cast<int>(draw.degrees / 360) != draw.degrees / 360;
  if (!turned && !scaled) {
    PutRect(target, draw.picture, source, dest.x, dest.y, draw.rows + (source.y - draw.cell.y),
            draw.cell.x, draw.blend);
    return true;
  }
  if (dest.w * dest.h > kScratchPixels) return false;

  // The cell at the size drawn.
  SoftPicture sized = draw.picture;
  SDL_Rect sizedRect = source;
  if (scaled) {
    ScaleInto(draw.picture, source, dest.w, dest.h, scaledScratch);
    sized = {scaledScratch, dest.w, dest.w, dest.h};
    sizedRect = {0, 0, dest.w, dest.h};
  }
  if (!turned) {
    PutRect(target, sized, sizedRect, dest.x, dest.y, nullptr, 0, draw.blend);
    return true;
  }
  // A turned draw without blending clears what it covers first: left to the
  // renderer.
  if (draw.blend.mode == SDL_BLENDMODE_NONE) return false;
  const float cx = dest.w / 2.0f, cy = dest.h / 2.0f;
  const Turn turn = TurnFor(dest.w, dest.h, draw.degrees, cx, cy);
  if (turn.box.w <= 0 || turn.box.h <= 0) return true;
  if (turn.box.w * turn.box.h > kScratchPixels) return false;
  const Uint32* from = sized.pixels + sizedRect.y * sized.pitch + sizedRect.x;
  if (turn.quarter >= 0)
    TurnQuarters(from, sized.pitch, dest.w, dest.h, turn, draw.mirrored, turnedScratch);
  else
    TurnAny(from, sized.pitch, dest.w, dest.h, turn, draw.mirrored, cx, cy, turnedScratch);
  const SoftPicture turned_picture{turnedScratch, turn.box.w, turn.box.w, turn.box.h};
  PutRect(target, turned_picture, {0, 0, turn.box.w, turn.box.h}, dest.x + turn.box.x,
          dest.y + turn.box.y, nullptr, 0, draw.blend);
  return true;
}
