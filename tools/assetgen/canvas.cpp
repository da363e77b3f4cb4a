/*
 * Draws hard-edged shapes into a Canvas, finishes sprites with outlines and rim light, mixes
 * colours and encodes the result as a BMP. The key colour marks transparency throughout: the
 * outline and rim passes find a sprite's edge by looking for it. Draw first, then call Outline,
 * then one of the RimLit functions, because those take the outermost opaque ring for the outline.
 * Shapes and rim passes write through Canvas::Set, which drops pixels outside the picture, so they
 * need no clipping of their own. WriteBmp tries the palette encoder first and falls back to 24
 * bits when that returns nothing.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

void FillRect(Canvas& c, int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) c.Set(i, j, colour);
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb colour) {
  // A zero radius would divide by zero below, so a flat ellipse draws nothing.
  if (rx <= 0 || ry <= 0) return;
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // The pixel's centre is tested, not its corner. With cx = 2 and rx = 2, column 0 has its
      // centre at 0.5 and gives dx = -0.75, inside; column 4 gives 1.25, outside. The middle rows
      // so cover columns 0 to 3, evenly about cx.
      float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) c.Set(x, y, colour);
    }
}

void FillCircle(Canvas& c, float cx, float cy, float r, Rgb colour) {
  FillEllipse(c, cx, cy, r, r, colour);
}

// Bresenham's line in whole numbers, with both end points drawn. From (0, 0) to (2, 1), err starts
// at 1 and the pixels are (0, 0), (1, 1) and (2, 1).
void DrawLine(Canvas& c, int x0, int y0, int x1, int y1, Rgb colour) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    c.Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the same e2, taken before err changes, so one pass may step in x and y
    // together and give a diagonal move.
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void FillCapsule(Canvas& c, float x0, float y0, float x1, float y1, float radius, Rgb colour) {
  int minX = static_cast<int>(std::floor(std::min(x0, x1) - radius));
  int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + radius));
  int minY = static_cast<int>(std::floor(std::min(y0, y1) - radius));
  int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + radius));
  float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // t is the place on the segment nearest to the pixel centre, 0 at the start and 1 at the
      // end. The clamp gives the round caps, and a segment of no length keeps t = 0 and becomes a
      // disc.
      float t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0f, 1.0f) : 0.0f;
      float ex = px - t * vx, ey = py - t * vy;
      if (ex * ex + ey * ey <= radius * radius) c.Set(x, y, colour);
    }
}

// Scanline fill by the even-odd rule: where the outline crosses itself, areas enclosed twice stay
// unpainted. `xy` holds x, y pairs, at least one of them, and the last point joins the first.
void FillPolygon(Canvas& c, const float* xy, int points, Rgb colour) {
  float minY = xy[1], maxY = xy[1];
  for (int i = 1; i < points; ++i) {
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    float sy = y + 0.5f;
    std::vector<float> crossings;
    for (int i = 0; i < points; ++i) {
      float ax = xy[2 * i], ay = xy[2 * i + 1];
      float bx = xy[2 * ((i + 1) % points)], by = xy[2 * ((i + 1) % points) + 1];
      // Each edge owns its upper end but not its lower one, so a corner exactly on the sample line
      // is counted once where the outline passes through it. This keeps the number of crossings
      // even. Level edges never match, so by - ay is not zero in the division.
      if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
        crossings.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit, and the pixels with centres between them are
    // filled. Crossings at 1.2 and 3.6 give columns 1 to 3, with centres 1.5 to 3.5.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f));
           x <= static_cast<int>(std::floor(crossings[i + 1] - 0.5f)); ++x)
        c.Set(x, y, colour);
  }
}

void Outline(Canvas& c, Rgb colour) {
  // Tests read this copy, so an outline pixel just set cannot count as sprite and make the outline
  // spread.
  Canvas source = c;
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (source.Get(x, y) != kKey) continue;
      bool touches = false;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        int nx = x + dx[k], ny = y + dy[k];
        // Neighbours already in the outline colour do not count, so a second call with the same
        // colour adds no second ring.
        if (source.Inside(nx, ny) && source.Get(nx, ny) != kKey && source.Get(nx, ny) != colour)
          touches = true;
      }
      if (touches) c.Set(x, y, colour);
    }
}

// The rim light: the edge pixels just inside the outline are lifted to a
// luminance of kRimLuminance (canvas.h) at least, in their own hue (scaled up
// until a channel reaches full scale, then mixed toward white), so that they
// stand about 7:1 against the dark walls and woods; the outline itself is
// deepened toward black by this share, so that it stands 7:1 against skies a
// little less light.
constexpr float kOutlineDeepening = 0.5f;
constexpr float kRimTintShare = 0.75f;  // of a rim tint in the rim's colour
constexpr int kRimSearchSteps = 24;  // halvings when seeking the rim's tone

// Relative luminance from 0 (black) to 1 (white). The sRGB channels are made linear first, since
// the weights hold only for linear light.
static float Luminance(Rgb c) {
  auto linear = [](int v) {
    float x = v / 255.0f;
    return x <= 0.04045f ? x / 12.92f : std::pow((x + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(RedOf(c)) + 0.7152f * linear(GreenOf(c)) + 0.0722f * linear(BlueOf(c));
}

static Rgb Scaled(Rgb c, float k) {
  // The cap matters because MakeRgb keeps only the low eight bits: 256 would wrap round to 0.
  auto channel = [k](int v) { return std::min(255, static_cast<int>(std::lround(v * k))); };
  return MakeRgb(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
}

// The least lift of `c` in its own hue that reaches `target` luminance.
static Rgb LiftedTo(Rgb c, float target) {
  if (Luminance(c) >= target) return c;
  const int top = std::max({RedOf(c), GreenOf(c), BlueOf(c)});
  // Brings the strongest channel to 255, the brightest this hue gets by scaling. Black has no hue
  // to keep, so white stands in and the division by zero is avoided.
  Rgb full = top > 0 ? Scaled(c, 255.0f / top) : MakeRgb(255, 255, 255);
  float lo = 0, hi = 1;
  if (Luminance(full) >= target) {
    // Scaling alone is enough: seek the factor.
    hi = 255.0f / std::max(top, 1);
    // Factor 1 is known to be too dark and `hi` bright enough. The halving keeps both true, so the
    // result is taken from `hi`, which meets the target.
    lo = 1;
    for (int i = 0; i < kRimSearchSteps; ++i) {
      float mid = (lo + hi) / 2;
      (Luminance(Scaled(c, mid)) >= target ? hi : lo) = mid;
    }
    Rgb out = Scaled(c, hi);
    return out == kKey ? MakeRgb(254, 0, 254) : out;
  }
  // Full scale is still too dark, so the search is for the share of white. Pure blue has a
  // luminance of only 0.0722 and needs this branch to reach 0.6.
  for (int i = 0; i < kRimSearchSteps; ++i) {
    float mid = (lo + hi) / 2;
    (Luminance(Mix(full, 0xFFFFFF, mid)) >= target ? hi : lo) = mid;
  }
  return Mix(full, 0xFFFFFF, hi);
}

Canvas RimLit(const Canvas& c, float rimLuminance, Rgb rimTint) {
  Canvas lit = c;
  auto opaque = [&](int x, int y) { return c.Get(x, y) != kKey; };
  // An opaque pixel with a key pixel on one of its four sides. Get returns the key outside the
  // canvas, so sprite pixels on the canvas border count as outline too.
  auto outline = [&](int x, int y) {
    return opaque(x, y) && (!opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1));
  };
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      if (!opaque(x, y)) continue;
      // Pixels are read from `c` and written to `lit`, so those already changed do not affect how
      // later ones are sorted into outline, rim and inside.
      Rgb p = c.Get(x, y);
      if (outline(x, y)) {
        lit.Set(x, y, Mix(p, 0x000000, kOutlineDeepening));
        continue;
      }
      // Pixels with no outline pixel beside them are the sprite's inside and keep their colour;
      // the rim is one pixel wide.
      if (!outline(x - 1, y) && !outline(x + 1, y) && !outline(x, y - 1) && !outline(x, y + 1)) continue;
      lit.Set(x, y, LiftedTo(rimTint == kKey ? p : Mix(p, rimTint, kRimTintShare), rimLuminance));
    }
  return lit;
}

// The complementary hue at the same lightness and saturation.
static Rgb Complement(Rgb c) {
  // Taking each channel from the sum of the largest and smallest swaps those two and keeps the
  // range. (200, 50, 100) has the sum 250 and becomes (50, 200, 150); a grey comes back unchanged.
  const int sum = std::max({RedOf(c), GreenOf(c), BlueOf(c)}) + std::min({RedOf(c), GreenOf(c), BlueOf(c)});
  Rgb out = MakeRgb(sum - RedOf(c), sum - GreenOf(c), sum - BlueOf(c));
  return out == kKey ? MakeRgb(254, 0, 254) : out;
}

// The ring just inside the outline, every second pixel of it (a checkerboard).
static bool OnRimChecker(const Canvas& c, int x, int y) {
  auto opaque = [&](int i, int j) { return c.Get(i, j) != kKey; };
  auto outline = [&](int i, int j) {
    return opaque(i, j) && (!opaque(i - 1, j) || !opaque(i + 1, j) || !opaque(i, j - 1) || !opaque(i, j + 1));
  };
  // Pixels with an even x + y keep the tone RimLit gave them, and the odd ones take the second.
  if (!opaque(x, y) || outline(x, y) || (x + y) % 2 == 0) return false;
  return outline(x - 1, y) || outline(x + 1, y) || outline(x, y - 1) || outline(x, y + 1);
}

// The complement is taken from the unlit pixel in `c` and then lifted to the same luminance, so
// the two rim tones differ in hue and not in brightness alone.
Canvas RimLitTwoHues(const Canvas& c) {
  Canvas lit = RimLit(c);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (OnRimChecker(c, x, y)) lit.Set(x, y, LiftedTo(Complement(c.Get(x, y)), kRimLuminance));
  return lit;
}

// `second` is stored as given, with no lift, so passing the key would cut holes in the rim.
Canvas RimLitTwoTones(const Canvas& c, float rimLuminance, Rgb second, Rgb rimTint) {
  Canvas lit = RimLit(c, rimLuminance, rimTint);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      if (OnRimChecker(c, x, y)) lit.Set(x, y, second);
  return lit;
}

// Only exact matches change. To swap two colours, go through a third one, or the second call also
// changes the pixels of the first.
void Recolour(Canvas& c, Rgb from, Rgb to) {
  for (Rgb& p : c.pixels)
    if (p == from) p = to;
}

void Paste(Canvas& dst, const Canvas& src, int x, int y, bool mirrored) {
  for (int j = 0; j < src.height; ++j)
    for (int i = 0; i < src.width; ++i) {
      // Mirrored reads the columns from the right: in a source 8 wide, i = 0 takes column 7. x and
      // y may be negative, as Set clips.
      Rgb p = src.Get(mirrored ? src.width - 1 - i : i, j);
      if (p != kKey) dst.Set(x + i, y + j, p);
    }
}

Rgb Mix(Rgb a, Rgb b, float t) {
  // t belongs in 0 to 1: it is not clamped here, and MakeRgb would wrap a channel that leaves 0 to
  // 255.
  auto lerp = [t](int u, int v) { return static_cast<int>(std::lround(u + (v - u) * t)); };
  Rgb out = MakeRgb(lerp(RedOf(a), RedOf(b)), lerp(GreenOf(a), GreenOf(b)), lerp(BlueOf(a), BlueOf(b)));
  return out == kKey ? MakeRgb(254, 0, 254) : out;  // never produce the key by accident
}

Rgb Shade(Rgb base, float amount) {
  // Shadows lean toward deep blue-violet, lights toward warm yellow.
  return amount < 0 ? Mix(base, MakeRgb(24, 16, 48), -amount) : Mix(base, MakeRgb(255, 244, 200), amount);
}

float Hash01(int x, int y, int seed) {
  // Unsigned arithmetic makes overflow and negative coordinates wrap in a defined way, so the same
  // input gives the same value on each run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // A float holds 24 bits exactly, so the largest result stays just below 1 and is not rounded up
  // to it.
  return (h & 0xFFFFFF) / 16777216.0f;
}

static void PutLe(std::vector<unsigned char>& out, uint32_t v, int bytes) {
  // Lowest byte first, whatever the machine's own order: 0x1234 in two bytes is written as 0x34,
  // 0x12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kRle8 = 1;          // BI_RLE8
constexpr int kMaxPaletteColours = 256;
constexpr int kLongestRun = 255;       // one RLE8 count byte
constexpr int kShortestLiteral = 3;    // absolute mode holds 3 to 255 pixels

// The file's headers: the picture's pixel data (`imageBytes` of it) follows
// the palette of `colours` entries.
std::vector<unsigned char> BmpHeaders(const Canvas& c, int bitsPerPixel, uint32_t compression,
                                      uint32_t imageBytes, int colours) {
  // Where the pixel data starts: 54 bytes with no palette, 1078 with 256 colours. The caller must
  // append exactly that many palette entries, then imageBytes of pixels, or the sizes written here
  // are wrong.
  const uint32_t offset = kFileHeaderBytes + kInfoHeaderBytes + 4u * colours;
  std::vector<unsigned char> out;
  out.reserve(offset + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, offset + imageBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, offset, 4);
  PutLe(out, kInfoHeaderBytes, 4);
  PutLe(out, c.width, 4);
  PutLe(out, c.height, 4);  // positive: rows bottom-up, as RLE needs
  PutLe(out, 1, 2);
  PutLe(out, bitsPerPixel, 2);
  PutLe(out, compression, 4);
  PutLe(out, imageBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, colours, 4);
  PutLe(out, 0, 4);
  return out;
}

std::vector<unsigned char> TrueColourBmp(const Canvas& c) {
  // BMP rows are padded to whole groups of four bytes: 5 pixels take 15 bytes and are stored as
  // 16.
  const int rowBytes = (c.width * 3 + 3) & ~3;
  std::vector<unsigned char> out =
      BmpHeaders(c, 24, kUncompressed, static_cast<uint32_t>(rowBytes) * c.height, 0);
  for (int y = c.height - 1; y >= 0; --y) {
    for (int x = 0; x < c.width; ++x) {
      Rgb p = c.Get(x, y);
      out.push_back(static_cast<unsigned char>(BlueOf(p)));
      out.push_back(static_cast<unsigned char>(GreenOf(p)));
      out.push_back(static_cast<unsigned char>(RedOf(p)));
    }
    for (int pad = c.width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

// One row of palette indices as RLE8: runs of one colour as (count, index),
// stretches of differing pixels in absolute mode, then the end of the line.
void EncodeRle8Row(const unsigned char* row, int width, std::vector<unsigned char>& out) {
  auto runAt = [&](int x) {
    int n = 1;
    while (x + n < width && n < kLongestRun && row[x + n] == row[x]) ++n;
    return n;
  };
  // The row 7 7 7 1 2 3 becomes 3 7 for the run, 0 3 1 2 3 0 for the literal with its padding, and
  // 0 0 for the end of the line.
  int x = 0;
  while (x < width) {
    int run = runAt(x);
    if (run >= 2) {
      out.push_back(static_cast<unsigned char>(run));
      out.push_back(row[x]);
      x += run;
      continue;
    }
    // A literal stretch lasts until the next run of two or more.
    int end = x + 1;
    while (end < width && end - x < kLongestRun && runAt(end) < 2) ++end;
    int count = end - x;
    // After a zero byte, the counts 0, 1 and 2 mean end of line, end of picture and a jump, so one
    // or two lone pixels are written as runs of one.
    if (count < kShortestLiteral) {
      for (int i = x; i < end; ++i) {
        out.push_back(1);
        out.push_back(row[i]);
      }
    } else {
      out.push_back(0);
      out.push_back(static_cast<unsigned char>(count));
      out.insert(out.end(), row + x, row + end);
      if (count % 2) out.push_back(0);  // absolute mode keeps to whole words
    }
    x = end;
  }
  out.push_back(0);
  out.push_back(0);  // end of line
}

// The picture with a palette of its own colours (ascending, so the bytes do
// not depend on the drawing order): uncompressed or RLE8, whichever is
// smaller. Empty when it has more than 256 colours.
std::vector<unsigned char> IndexedBmp(const Canvas& c) {
  std::vector<Rgb> palette(c.pixels);
  // Sorting comes first because unique drops only neighbouring duplicates and lower_bound below
  // needs ascending order.
  std::sort(palette.begin(), palette.end());
  palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
  if (palette.size() > kMaxPaletteColours) return {};
  const int colours = static_cast<int>(palette.size());
  std::vector<unsigned char> indices(c.pixels.size());
  for (size_t i = 0; i < c.pixels.size(); ++i)
    indices[i] = static_cast<unsigned char>(
        std::lower_bound(palette.begin(), palette.end(), c.pixels[i]) - palette.begin());

  const int rowBytes = (c.width + 3) & ~3;
  std::vector<unsigned char> raw, rle;
  raw.reserve(static_cast<size_t>(rowBytes) * c.height);
  // Both encodings are built in the same bottom-up pass. Only the uncompressed rows get padding;
  // RLE rows end with their own marker.
  for (int y = c.height - 1; y >= 0; --y) {
    const unsigned char* row = indices.data() + static_cast<size_t>(y) * c.width;
    raw.insert(raw.end(), row, row + c.width);
    raw.resize(raw.size() + (rowBytes - c.width), 0);
    EncodeRle8Row(row, c.width, rle);
  }
  rle.push_back(0);
  rle.push_back(1);  // end of the picture
  // On a tie the uncompressed form is kept.
  const bool packed = rle.size() < raw.size();
  const std::vector<unsigned char>& pixels = packed ? rle : raw;
  std::vector<unsigned char> out = BmpHeaders(c, 8, packed ? kRle8 : kUncompressed,
                                              static_cast<uint32_t>(pixels.size()), colours);
  // A palette entry is four bytes: blue, green, red and a zero.
  for (Rgb colour : palette) {
    out.push_back(static_cast<unsigned char>(BlueOf(colour)));
    out.push_back(static_cast<unsigned char>(GreenOf(colour)));
    out.push_back(static_cast<unsigned char>(RedOf(colour)));
    out.push_back(0);
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

}  // namespace

bool WriteBmp(const std::string& path, const Canvas& c) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error) return false;
  std::vector<unsigned char> out = IndexedBmp(c);
  // IndexedBmp's result holds at least the headers when it succeeds, so empty can only mean too
  // many colours.
  if (out.empty()) out = TrueColourBmp(c);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // fclose comes first so that the file is closed even after a short write. Its result counts,
  // since buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && ok;
}

Canvas MakeSheet(const std::vector<Canvas>& cells, int across, int down, int cellW, int cellH) {
  Canvas sheet(across * cellW, down * cellH);
  // Cells fill the sheet row by row: with 8 across, cell 10 lands in column 2 of row 1. Cells
  // beyond the grid are dropped, and places without a cell stay transparent. A cell larger than
  // cellW by cellH spills into its neighbours.
  for (size_t i = 0; i < cells.size() && i < size_t(across * down); ++i)
    Paste(sheet, cells[i], static_cast<int>(i % across) * cellW, static_cast<int>(i / across) * cellH);
  return sheet;
}
