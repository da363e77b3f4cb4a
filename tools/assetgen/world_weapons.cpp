// The weapons' pictures: each weapon's icons, one row of buki per weapon in
// slot order with one icon per level, and the shots of the weapons whose
// shots have pictures of their own (the slash and the spread's pellets are
// jda cells, shared with the enemies' blades, in world_effects.cpp).
//
// A new weapon: its icon and its shots' writer here, and its row in kWeapons.
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "player/weapons.h"
#include "world_common.h"

constexpr float kTau = 6.2831853f;
constexpr int kLevels = 3;

// ---- Icons: 64 x 32, the level's gems at the right ----
static const Rgb kLevelGem[3] = {0x5CC8F0, 0x8CF060, 0xF86CD8};

static void DrawLevelPips(Canvas& c, int level) {
  for (int i = 0; i <= level; ++i) {
    int x = 50 - i * 6, y = 24;
    const float diamond[] = {float(x), float(y - 3), x + 3.0f, float(y), float(x), y + 3.0f,
                             x - 3.0f, float(y)};
    FillPolygon(c, diamond, 4, kLevelGem[level]);
    c.Set(x - 1, y - 1, 0xFFFFFF);
  }
}

// The sword, pointing right.
static void DrawSwordIcon(Canvas& icon, int level) {
  static const Rgb kBlade[3] = {0xB8C4D0, 0x9CD8F0, 0xF0D070};
  const Tones blade = MakeTones(kBlade[level]);
  const Tones grip = MakeTones(0x7A4A2A);
  const float edge[] = {20, 12, 52, 12, 60, 16, 52, 20, 20, 20};
  FillPolygon(icon, edge, 5, blade.base);
  FillRect(icon, 20, 12, 32, 2, blade.light);
  FillRect(icon, 20, 18, 32, 2, blade.mid);
  DrawLine(icon, 22, 16, 50, 16, blade.dark);  // fuller
  FillRect(icon, 16, 7, 4, 18, MakeTones(0xD8A040).base);  // guard
  FillRect(icon, 16, 7, 4, 2, MakeTones(0xD8A040).light);
  FillRect(icon, 5, 14, 11, 5, grip.base);
  for (int x = 6; x < 16; x += 3) FillRect(icon, x, 14, 1, 5, grip.dark);
  FillCircle(icon, 4, 16.5f, 3, MakeTones(0xD8A040).base);
}

// The wave: a crescent of water light.
static void DrawWaveIcon(Canvas& icon, int level) {
  const Tones w = MakeTones(level == 2 ? 0x70E0FF : level == 1 ? 0x58B8F8 : 0x4898E8);
  FillCircle(icon, 30, 16, 14, w.base);
  FillCircle(icon, 24, 16, 13, kKey);
  FillCircle(icon, 33, 12, 5, w.light);
  FillCircle(icon, 30, 11, 4, w.base);
  FillCircle(icon, 22, 16, 12, kKey);
  for (int i = 0; i < 3; ++i) FillCapsule(icon, 8 + i * 4, 10 + i * 6, 20 + i * 2, 10 + i * 6, 1, w.mid);
}

// The spread: three pellets fanning out from a muzzle ring.
static void DrawSpreadIcon(Canvas& icon, [[maybe_unused]] int level) {
  const Tones p = MakeTones(0xF8A048);
  FillCircle(icon, 12, 16, 6, MakeTones(0x8A90A0).base);
  FillCircle(icon, 12, 16, 3, MakeTones(0x8A90A0).dark);
  for (int i = -1; i <= 1; ++i) {
    FillCapsule(icon, 20, 16 + i * 2, 34, 16 + i * 7, 1, p.mid);
    FillCircle(icon, 38, 16 + i * 8.5f, 4, p.base);
    FillCircle(icon, 37, 15 + i * 8.5f, 1.6f, p.light);
  }
}

// The laser: a crystal rod with a bright core.
static void DrawLaserIcon(Canvas& icon, int level) {
  const Tones l = MakeTones(level == 2 ? 0xFF60C0 : level == 1 ? 0x60FF90 : 0xFF5050);
  const float rod[] = {6, 16, 12, 10, 50, 10, 58, 16, 50, 22, 12, 22};
  FillPolygon(icon, rod, 6, l.base);
  FillRect(icon, 12, 10, 38, 3, l.light);
  FillRect(icon, 12, 19, 38, 3, l.mid);
  FillRect(icon, 12, 15, 40, 2, 0xFFFFF0);
}

// The bomb with a lit fuse.
static void DrawBombIcon(Canvas& icon, [[maybe_unused]] int level) {
  const Tones b = MakeTones(0x404A68);
  FillCircle(icon, 28, 18, 10, b.dark);
  FillCircle(icon, 27, 17, 8.5f, b.base);
  FillCircle(icon, 24, 14, 3, b.light);
  FillRect(icon, 33, 6, 5, 4, MakeTones(0xB0A080).base);
  DrawLine(icon, 36, 5, 40, 2, 0x8A6A40);
  FillCircle(icon, 41, 2.5f, 2, 0xFFD040);
  icon.Set(41, 2, 0xFFFFFF);
}

// ---- lazer: the beam by level, pointing right ----
static void DrawLaserCell(Canvas& c, int level) {
  static const Rgb kBeam[3] = {0xFF5050, 0x50FF90, 0xFF60D0};
  const Tones b = MakeTones(kBeam[level]);
  const float half = 3.0f + level * 1.5f;
  Canvas l(64, 32);
  FillCapsule(l, 6, 16, 58, 16, half, b.mid);
  FillCapsule(l, 8, 15.5f, 58, 15.5f, half - 1.2f, b.base);
  FillCapsule(l, 10, 15.5f, 59, 15.5f, std::max(0.8f, half - 2.6f), b.light);
  FillRect(l, 14, 15, 44, 1, 0xFFFFFF);
  Outline(l, Shade(kBeam[level], -0.7f));
  Paste(c, l, 0, 0);
}

// ---- swordall: the wave by level; 20 cells of one rolling cycle ----
static void DrawWaveCell(Canvas& c, int level, int frame) {
  static const Rgb kWater[3] = {0x4A9CF0, 0x40D8E8, 0xB080FF};
  const Tones w = MakeTones(kWater[level]);
  const float phase = kTau * frame / 20.0f;
  const float size = 22 + level * 3;
  Canvas s(64, 64);
  // A crescent front bowed to the right, lighter at its leading edge, with
  // foam rolling along it.
  FillEllipse(s, 30, 32, size * 0.62f, size, w.mid);
  FillEllipse(s, 30, 32, size * 0.56f, size * 0.97f, w.base);
  FillEllipse(s, 31, 32, size * 0.5f, size * 0.95f, w.light);
  FillEllipse(s, 27, 32, size * 0.5f, size * 0.95f, w.base);
  FillEllipse(s, 19, 32, size * 0.58f, size * 0.97f, kKey);
  for (int k = 0; k < 4; ++k) {
    float v = std::fmod(frame / 20.0f + k / 4.0f, 1.0f);
    float y = 32 + (v * 2 - 1) * size * 0.8f;
    float dx = std::sqrt(std::max(0.0f, 1 - (y - 32) * (y - 32) / (size * size)));
    float x = 30 + size * 0.56f * dx - 2;
    FillCircle(s, x, y, 1.8f, 0xF4FCFF);
  }
  // Three spray trails behind the front, breathing with the cycle.
  for (int k = -1; k <= 1; ++k) {
    float y = 32 + k * size * 0.45f;
    float len = 7 + 3 * std::sin(phase + k * 2.1f);
    float x1 = 19 + size * 0.58f * std::sqrt(std::max(0.0f, 1 - std::pow(k * 0.45f, 2.0f)));
    FillCapsule(s, x1 - len, y, x1, y, 1.2f, w.base);
    s.Set(static_cast<int>(x1 - len - 3), static_cast<int>(y), w.mid);
  }
  Outline(s, Shade(kWater[level], -0.72f));
  Paste(c, s, 0, 0);
}

// ---- mallt: the bomb in flight by level, fuse fire trailing left ----
static void DrawBombShotCell(Canvas& c, int level, int frame) {
  static const Rgb kShell[3] = {0x505A78, 0x6A4A78, 0x7A5030};
  const Tones shell = MakeTones(kShell[level]);
  const float r = 9 + level;
  const float flick = std::sin(kTau * frame / 10.0f);
  Canvas b(64, 64);
  // Flame tail: three tongues that flicker in turn.
  for (int k = 0; k < 3; ++k) {
    float len = 12 + 4 * std::sin(kTau * frame / 10.0f + k * 2.1f);
    float y = 32 + (k - 1) * 3.5f;
    FillCapsule(b, 34 - r - len, y, 34 - r + 2, y, 2.6f - std::fabs(k - 1.0f) * 0.6f,
                k == 1 ? 0xFFB040 : 0xF06428);
  }
  FillCapsule(b, 34 - r - 6 - flick, 32, 34 - r, 32, 1.2f, 0xFFF0A0);
  FillCircle(b, 36, 32, r, shell.mid);
  FillCircle(b, 35, 31, r * 0.8f, shell.base);
  FillCircle(b, 33, 28.5f, r * 0.3f, shell.light);
  b.Set(32, 27, 0xFFFFFF);
  // A band and a spike on the nose.
  FillRect(b, static_cast<int>(36 + r * 0.3f), static_cast<int>(32 - r * 0.9f), 2,
           static_cast<int>(r * 1.8f), shell.dark);
  const float nose[] = {36 + r - 1, 29, 36 + r + 4, 32, 36 + r - 1, 35};
  FillPolygon(b, nose, 3, 0xD8D0C0);
  Outline(b, 0x1A1428);
  Paste(c, b, 0, 0);
}

// ---- Shot strips ----
// The picture strip the game's row of the weapon names, drawn cell by cell.
static void WriteRowStrip(const AssetContext& context, WeaponClass weapon, int strip,
                          const std::function<void(Canvas&, int)>& drawCell) {
  const PictureStrip& s = kWeaponClasses[weapon - 1].pictures[strip];
  WriteStrip(context, s.file, s.across * s.down, s.across, s.down, s.cellWidth, s.cellHeight, drawCell);
}

static void WriteWaveShots(const AssetContext& context) {
  for (int level = 0; level < kLevels; ++level)
    WriteRowStrip(context, Wave, level, [level](Canvas& cell, int i) { DrawWaveCell(cell, level, i); });
}

static void WriteLaserShots(const AssetContext& context) { WriteRowStrip(context, Laser, 0, DrawLaserCell); }

static void WriteBombShots(const AssetContext& context) {
  for (int level = 0; level < kLevels; ++level)
    WriteRowStrip(context, Bomb, level, [level](Canvas& cell, int i) { DrawBombShotCell(cell, level, i); });
}

// ---- One row per weapon, in the game's slot order ----
struct WeaponPictures {
  void (*drawIcon)(Canvas& icon, int level);
  void (*writeShots)(const AssetContext& context);  // null: its shots are jda cells
};

static const WeaponPictures kWeapons[] = {
    {DrawSwordIcon, nullptr},
    {DrawWaveIcon, WriteWaveShots},
    {DrawSpreadIcon, nullptr},
    {DrawLaserIcon, WriteLaserShots},
    {DrawBombIcon, WriteBombShots},
};
constexpr int kSlots = static_cast<int>(std::size(kWeapons));
static_assert(kSlots == kWeaponSlots, "kWeapons: one row per weapon slot of the game");

static void DrawWeaponIcon(Canvas& c, int slot, int level) {
  Canvas icon(c.width, c.height);
  kWeapons[slot].drawIcon(icon, level);
  DrawLevelPips(icon, level);
  Outline(icon, 0x20142E);
  Paste(c, icon, 0, 0);
}

void WriteWeaponPictures(const AssetContext& context) {
  WriteStrip(context, "bmap\\buki.bmp", kLevels * kSlots, kLevels, kSlots, 64, 32,
             [](Canvas& cell, int i) { DrawWeaponIcon(cell, i / kLevels, i % kLevels); });
  for (const WeaponPictures& weapon : kWeapons) {
    if (weapon.writeShots != nullptr) weapon.writeShots(context);
  }
}
