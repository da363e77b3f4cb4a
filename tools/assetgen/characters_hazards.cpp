// The spiked block "haritt" (3 cells of 64 x 64, one look per strength) and
// the arrow sign "yajiallt" (20 cells of 32 x 32, a wooden board with a chalk
// arrow pointing right; a glint runs along the arrow from tail to tip).
#include "characters.h"
#include "characters_being.h"
#include "enemies/kinds.h"

namespace {

constexpr int kBlockCell = 64;
const float kBlockHalf = kEnemyKinds[KindHaritt].bodyHeight.size / 2;
constexpr float kSpikeLength = 8.0f;
constexpr int kSignCell = 32;
const int kSignCells = kEnemyKinds[KindYajiallt].sheet.cells;
constexpr int kSignAcross = 5, kSignDown = 4;

struct BlockLook {
  Ramp block, panel, spike, rivet;
  Rgb glow, line;
};

BlockLook Block(int variant) {
  // Iron, heated bronze, cursed obsidian.
  const Rgb blocks[kVariants] = {MakeRgb(128, 136, 152), MakeRgb(170, 104, 56), MakeRgb(62, 50, 78)};
  const Rgb spikes[kVariants] = {MakeRgb(214, 222, 232), MakeRgb(255, 180, 80), MakeRgb(230, 60, 80)};
  const Rgb glows[kVariants] = {MakeRgb(90, 100, 120), MakeRgb(255, 140, 40), MakeRgb(200, 90, 255)};
  BlockLook l;
  l.block = MakeRamp(blocks[variant]);
  l.panel = MakeRamp(Shade(blocks[variant], -0.15f));
  l.spike = MakeRamp(spikes[variant]);
  l.rivet = MakeRamp(Shade(blocks[variant], 0.35f));
  l.glow = glows[variant];
  l.line = MakeRgb(24, 18, 34);
  return l;
}

Canvas DrawBlock(int variant) {
  BlockLook look = Block(variant);
  Figure f = NewFigure(kBlockCell, kBlockCell, look.line);
  const Vec c = {kBlockCell / 2.0f, kBlockCell / 2.0f};
  const float h = kBlockHalf - 1.0f;
  // Three spikes on each side.
  for (int side = 0; side < 4; ++side) {
    Vec out = Polar(1.0f, side * 90.0f), along = {-out.y, out.x};
    for (int k = -1; k <= 1; ++k) {
      Vec base = c + out * h + along * (k * 9.5f);
      PartPolygon(f, {base - along * 3.6f, base + out * kSpikeLength, base + along * 3.6f});
    }
  }
  EndPart(f, look.spike, Edges(1, 1, true));
  // The block: bevelled, with a sunken panel, rivets and a mark by strength.
  PartRect(f, static_cast<int>(c.x - h), static_cast<int>(c.y - h), static_cast<int>(2 * h), static_cast<int>(2 * h));
  EndPart(f, look.block, Edges(2, 2, true));
  PartRect(f, static_cast<int>(c.x - h + 5), static_cast<int>(c.y - h + 5), static_cast<int>(2 * h - 10),
           static_cast<int>(2 * h - 10));
  EndPart(f, {look.panel.lo, look.panel.mid, look.panel.hi, look.panel.hi}, Edges(1, 1), false);
  for (int k = 0; k < 4; ++k) {
    Vec corner = c + Vec{(k & 1 ? 1.0f : -1.0f) * (h - 2.5f), (k & 2 ? 1.0f : -1.0f) * (h - 2.5f)};
    PartEllipse(f, corner, 1.6f, 1.6f);
    EndPart(f, look.rivet, Edges(1, 1), false);
  }
  if (variant == 0) {
    Stroke(f, c + Vec{-5, -5}, c + Vec{4, 4}, look.panel.deep);
    Stroke(f, c + Vec{4, -5}, c + Vec{-5, 4}, look.panel.deep);
  } else {
    // A hot core (bronze) or a cursed eye (obsidian) in the panel.
    PartEllipse(f, c, 4.5f, variant == 2 ? 3.0f : 4.5f);
    EndPartFlat(f, look.glow);
    PartEllipse(f, c, 2.0f, variant == 2 ? 2.4f : 2.0f);
    EndPartFlat(f, variant == 2 ? look.line : Mix(look.glow, MakeRgb(255, 255, 220), 0.7f));
    if (variant == 2)
      for (int k = 0; k < 4; ++k) {  // cracks leaking light
        Vec d = Polar(1.0f, 45.0f + k * 90.0f);
        Stroke(f, c + d * 6.0f, c + d * 11.0f + Vec{d.y * 2, -d.x * 2}, look.glow);
      }
  }
  FinishFigure(f);
  return f.art;
}

// A square board of weathered planks, nailed at its corners, with a chalk
// arrow painted on it: wood and chalk, nothing gold or glowing, so that it
// never passes for a coin, a heart or an item.
Canvas DrawSign(int frame) {
  const Rgb line = MakeRgb(36, 24, 16);
  Figure f = NewFigure(kSignCell, kSignCell, line);
  const Ramp wood = MakeRamp(MakeRgb(120, 84, 52));
  const Ramp nail = MakeRamp(MakeRgb(96, 96, 104));
  const Ramp chalk = MakeRamp(MakeRgb(232, 226, 206));
  PartRect(f, 3, 4, 26, 24);
  EndPart(f, wood, Edges(1, 2, true));
  for (int y : {12, 20}) Stroke(f, Vec{4, float(y)}, Vec{27, float(y)}, wood.lo);  // the planks' seams
  for (Vec at : {Vec{6, 7}, Vec{25, 7}, Vec{6, 24}, Vec{25, 24}}) Dot(f, at, nail.hi);
  // The arrow: a shaft and a head pointing right; a glint sweeps it.
  PartRect(f, 7, 14, 10, 4);
  PartPolygon(f, {{16.0f, 9.0f}, {25.5f, 16.0f}, {16.0f, 23.0f}});
  EndPart(f, chalk, Edges(1, 1), false);
  int glintX = 4 + frame * 24 / kSignCells;  // the glint sweeps from tail to tip
  for (int y = 0; y < kSignCell; ++y)
    for (int x = glintX; x < glintX + 2; ++x) {
      Rgb p = f.art.Get(x + (y - 16) / 3, y);
      if (p == chalk.mid || p == chalk.hi || p == chalk.lo) f.art.Set(x + (y - 16) / 3, y, MakeRgb(255, 255, 250));
    }
  FinishFigure(f);
  return f.art;
}

}  // namespace

static void WriteHazardPictures(const AssetContext& context) {
  std::vector<Canvas> blocks;
  for (int v = 0; v < kVariants; ++v) blocks.push_back(RimLit(DrawBlock(v)));
  WriteSheet(context, "haritt", blocks, kVariants, 1, kBlockCell, kBlockCell);
  std::vector<Canvas> signs;
  for (int i = 0; i < kSignCells; ++i) signs.push_back(DrawSign(i));
  WriteSheet(context, "yajiallt", signs, kSignAcross, kSignDown, kSignCell, kSignCell);
}

static const CharacterSheetWriter kWriter("hazards", WriteHazardPictures);
