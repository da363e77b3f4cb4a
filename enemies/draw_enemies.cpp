// Drawing every active enemy: the cell of its sheet by kind, size, mode and
// clock, plain or mirrored, the additive hit flash and the boss's red blink.
#include <cstdint>

#include "core/angles.h"
#include "core/assets.h"
#include "core/clock.h"
#include "enemies/behaviour.h"
#include "enemies/enemy.h"
#include "platform/platform.h"
#include "world/camera.h"

// ---- Hit flash ----
constexpr int kFlashLast = 12;  // the counter runs 2..13, one additive re-draw each

// ---- Boss low-health blink: red while fc mod 100 is in the two windows ----
constexpr int kBlinkCycle = 100;
// The boss is red for phases 0 to 14 and 40 to 54, so 30 frames out of every 100.
constexpr int kBlinkFirstEnd = 15;
constexpr int kBlinkSecondStart = 40;
constexpr int kBlinkSecondEnd = 55;
constexpr int kBoss1LowHp = 500;     // below this
constexpr int kBkallfLowHp = 1200;   // at or below this
constexpr float kBkallfScale = 1.5f;

// ---- Translucent rallf ----
constexpr int kRallfOpacity = 192;
constexpr int kRallfLurkOpacity = 96;  // the ambusher while it waits

// Cells lie row by row, one row of block.cells handles per variant slot. With firstSlot 2, variant
// 1 and 31 cells a row, cell 5 is handle 3 * 31 + 5 = 98.
ImageHandle SheetCell(const SheetBlock& block, int variant, int cell) {
  const int slot = block.firstSlot + variant;
  // A negative variant needs its own test, since a positive firstSlot could still bring the slot
  // into range on another block's row. The cell test keeps an index from running into the next
  // variant's row, and lets callers pass cell -1 for a mode that has no picture.
  if (block.handles == nullptr || variant < 0 || slot >= block.slots || cell < 0 ||
      cell >= block.cells) {
    return -1;
  }
  return block.handles[slot * block.cells + cell];
}

// Half is half the cell's edge, so the record's position is the middle of a 128 or 64 pixel
// picture. Only x scrolls: a small enemy at x 500 with the camera at 300 is drawn from 500 - 32 -
// 300 = 168.
void BlitCentred(const EnemyRecord& e, ImageHandle image, bool big, bool mirrored) {
  float half = big ? 64.0f : 32.0f;
  int x = static_cast<int>(e.x - half - cameraX);
  int y = static_cast<int>(e.y - half);
  if (mirrored) {
    BlitImageMirrored(x, y, image, 1);
  } else {
    BlitImage(x, y, image, 1);
  }
}

// Adds the same picture on top of the one already drawn, so it has to follow the plain draw with
// the same image, size and mirroring. The blend mode outlasts the call and is put back to opaque
// for whatever is drawn next.
void DrawFlash(const EnemyRecord& e, ImageHandle image, bool big, bool mirrored) {
  if (e.hitFlash == 0) return;
  SetBlendMode(BlendAdd, 255);
  BlitCentred(e, image, big, mirrored);
  SetBlendMode(BlendOpaque, 0);
}

void DrawWithFlash(const EnemyRecord& e, ImageHandle image, bool big, bool mirrored) {
  BlitCentred(e, image, big, mirrored);
  DrawFlash(e, image, big, mirrored);
}

// The phase comes from the global frame counter, not the boss's timer. Frame 245 gives phase 45,
// inside the second window; frame 220 gives phase 20, which is plain.
static bool BossBlinks(bool lowHp) {
  int phase = frameCounter % kBlinkCycle;
  bool blinkOn = phase < kBlinkFirstEnd || (phase >= kBlinkSecondStart && phase < kBlinkSecondEnd);
  return lowHp && blinkOn;
}

// ---- Reading a kind's looks ----

// The cell of a strip at a clock.
static int StripCell(const CellStrip& strip, int clock) {
  return strip.first + (clock / strip.frames) % strip.count;
}

// The jump cell in the air, else the strip of the enemy's mode, on the frame
// counter; -1 for a mode that shows nothing.
static int ModeCell(int kind, const EnemyRecord& e) {
  const SheetLook& look = LookOf(kind, e.large);
  if (look.airborneCell >= 0 && e.airborne == 1) return look.airborneCell;
  const ModeLook& m = KindRow(kind).modeLooks[e.mode < kModeLooks ? e.mode : kModeLooks - 1];
  if (m.strip < 0) return -1;
  const int clock = m.cycle != 0 ? e.timer % m.cycle : e.timer;
  return StripCell(look.strips[clock < m.until ? m.strip : m.later], frameCounter);
}

// Facing away from the way its sheet faces, an enemy is drawn mirrored.
static bool FacesAwayFromSheet(int kind, const EnemyRecord& e) {
  return e.facing == (KindRow(kind).faces == SheetFaces::Right ? 0 : 1);
}

static bool IsBig(const SheetBlock& block) { return block.cellSize == 128; }

// A kind drawn by its mode looks alone.
static void DrawByModeLooks(int kind, const EnemyRecord& e) {
  const SheetBlock& block = SheetOf(kind, e.large);
  DrawWithFlash(e, SheetCell(block, e.variant, ModeCell(kind, e)), IsBig(block),
                FacesAwayFromSheet(kind, e));
}

// ---- The kinds with drawings of their own ----

void DrawYajiallt(const EnemyRecord& e) {
  static const float kAngleByMode[4] = {-kHalfPi, 0.0f, kHalfPi, kPi};
  if (e.mode > 3) return;
  const int cell = StripCell(LookOf(KindYajiallt, 0).strips[0], frameCounter);
  BlitImageScaledRotated(static_cast<int>(e.x - cameraX), static_cast<int>(e.y), 1.0,
                         kAngleByMode[e.mode], SheetCell(SheetOf(KindYajiallt, 0), 0, cell), 1, 0);
}

void DrawBkallf(const EnemyRecord& e) {
  enum { Crossing, Hovering, Swooping };
  const SheetLook& look = LookOf(KindBkallf, 1);
  int fc = frameCounter;
  int cell = -1;
  constexpr int kRight = kBkallfRightward;
  switch (e.mode) {
    case BkallfHover: case BkallfFans: case BkallfStream: case BkallfRings: case BkallfTripleFans:
      cell = StripCell(look.strips[Hovering], fc);
      break;
    case BkallfHighWave: case BkallfLowWave: case BkallfBombRun:
    case BkallfHighWave + kRight: case BkallfLowWave + kRight: case BkallfBombRun + kRight:
      cell = StripCell(look.strips[Crossing], fc);
      break;
    case BkallfSwoop: case BkallfSwoop + kRight: cell = StripCell(look.strips[Swooping], fc); break;
    default: break;
  }
  ImageHandle image = SheetCell(SheetOf(KindBkallf, 1), 0, cell);
  int x = static_cast<int>(e.x - cameraX);
  int y = static_cast<int>(e.y);
  int mirrored = FacesAwayFromSheet(KindBkallf, e) ? 1 : 0;
  bool tinted = BossBlinks(e.hp <= kBkallfLowHp);
  if (tinted) SetBrightness(255, 150, 150);
  BlitImageScaledRotated(x, y, kBkallfScale, 0.0, image, 1, mirrored);
  if (tinted) SetBrightness(255, 255, 255);
  if (e.hitFlash == 0) return;
  SetBlendMode(BlendAdd, 255);
  BlitImageScaledRotated(x, y, kBkallfScale, 0.0, image, 1, mirrored);
  SetBlendMode(BlendOpaque, 0);
}

void DrawBoss1(const EnemyRecord& e) {
  enum { Walking, Standing, Shooting, Throwing, Guarding };
  const SheetLook& look = LookOf(KindBoss1, 1);
  int fc = frameCounter, t = e.timer;
  int cell;
  if (e.airborne == 1) cell = look.airborneCell;
  else if (e.mode == Boss1Guard) cell = StripCell(look.strips[Guarding], fc);
  else if (e.mode == Boss1WalkLeft || e.mode == Boss1WalkRight) cell = StripCell(look.strips[Walking], fc);
  else if (e.mode == Boss1Shoot) cell = StripCell(look.strips[Shooting], t);
  else if (e.mode == Boss1Boomerangs && t % 400 < 200) cell = StripCell(look.strips[Throwing], t);
  else cell = StripCell(look.strips[Standing], fc);
  ImageHandle image = SheetCell(SheetOf(KindBoss1, 1), 0, cell);
  bool mirrored = FacesAwayFromSheet(KindBoss1, e);
  bool tinted = BossBlinks(e.hp < kBoss1LowHp);
  if (tinted) SetBrightness(255, 150, 150);
  BlitCentred(e, image, true, mirrored);
  if (tinted) SetBrightness(255, 255, 255);
  DrawFlash(e, image, true, mirrored);
}

// Mirrored by the way it flies; while it hovers it looks at the player (the
// flash keeps the flight's rule).
void DrawKallf(const EnemyRecord& e) {
  const SheetBlock& block = SheetOf(KindKallf, e.large);
  ImageHandle image = SheetCell(block, e.variant, ModeCell(KindKallf, e));
  bool byVx = e.vx >= 0;
  bool mirrored = e.mode == 1 && e.timer < 300 ? FacesAwayFromSheet(KindKallf, e) : byVx;
  BlitCentred(e, image, IsBig(block), mirrored);
  DrawFlash(e, image, IsBig(block), byVx);
}

void DrawRallf(const EnemyRecord& e) {
  enum { Lurking, Hovering, Diving };
  const SheetLook& look = LookOf(KindRallf, e.large);
  int fc = frameCounter;
  bool big = IsBig(SheetOf(KindRallf, e.large));
  int u = e.mode % 10;
  int phase = e.airborne;  // the ambusher keeps its phase here
  bool lurking = false;
  int cell = -1;
  bool mirrored = e.vx >= 0;
  if (u <= 5 || u == 9) {
    cell = StripCell(look.strips[Hovering], fc);
  } else if ((u == 6 || u == 7) && phase == 0) {
    cell = StripCell(look.strips[Lurking], fc);
    mirrored = FacesAwayFromSheet(KindRallf, e);
    lurking = true;
  } else if ((u == 6 || u == 7) && phase == 1) {
    cell = StripCell(look.strips[Diving], fc);
    mirrored = FacesAwayFromSheet(KindRallf, e);
  } else if (u == 7 && phase == 2) {
    cell = StripCell(look.strips[Diving], fc);
  } else if (u == 6 && phase == 2) {
    cell = StripCell(look.strips[Hovering], fc);
  }
  ImageHandle image = SheetCell(SheetOf(KindRallf, e.large), e.variant, cell);
  SetBlendMode(BlendAlpha, lurking ? kRallfLurkOpacity : kRallfOpacity);
  BlitCentred(e, image, big, mirrored);
  SetBlendMode(BlendOpaque, 0);
  if (e.hitFlash == 0) return;
  // A large one still waiting flashes as a faint copy rather than a bright one.
  if (e.large != 0 && lurking) {
    SetBlendMode(BlendAlpha, kRallfLurkOpacity);
  } else {
    SetBlendMode(BlendAdd, 255);
  }
  BlitCentred(e, image, big, mirrored);
  SetBlendMode(BlendOpaque, 0);
}

void DrawWiallf(const EnemyRecord& e) {
  enum { Resting, Walking, Hurrying, Striking, Riding };
  if (e.large != 0) return;
  const SheetLook& look = LookOf(KindWiallf, 0);
  int fc = frameCounter, t = e.timer;
  int u = e.mode % 10;
  int p = t % 800;
  bool windowA = p < 70 || (p >= 160 && p < 230) || (p >= 320 && p < 390);
  bool windowB = p < 80 || (p >= 160 && p < 240) || (p >= 320 && p < 400);
  int rest = StripCell(look.strips[Resting], t);
  int strike = StripCell(look.strips[Striking], t);
  int cell = -1;
  if (e.airborne == 1) cell = (u == 3 || u == 4) && windowA ? strike : look.airborneCell;
  else if (u == 0) cell = windowB ? strike : rest;
  else if (u == 1) cell = StripCell(look.strips[Walking], fc);
  else if (u == 2) cell = t % 560 < 160 ? StripCell(look.strips[Hurrying], fc) : t % 560 < 310 ? strike : rest;
  else if (u == 4 && p >= 480 && p < 710) cell = strike;
  else if (u == 3 || u == 4) cell = windowB ? strike : rest;
  else if (u == 6 && p >= 480 && p < 710) cell = strike;
  else if (u == 5 || u == 6) cell = rest;
  else cell = StripCell(look.strips[Riding], t);  // the flyers, 7 to 9
  DrawWithFlash(e, SheetCell(SheetOf(KindWiallf, 0), e.variant, cell), true,
                FacesAwayFromSheet(KindWiallf, e));
}

void DrawHaritt(const EnemyRecord& e) {
  if (e.variant > 2) return;
  BlitCentred(e, haritt[e.variant], false, false);
}

void DrawEnemies() {
  for (int kind : kEnemyDrawOrder) {
    EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      const EnemyRecord& e = pool.slots[slot];
      if (e.state != EnemyActive) continue;
      if (KindRow(kind).draw != nullptr) {
        KindRow(kind).draw(e);
      } else {
        DrawByModeLooks(kind, e);
      }
    }
  }
}

// The flash runs on every enemy drawn with one: not the arrow signs, the
// spike blocks or a large wiallf (which has no picture).
static bool ShowsHitFlash(int kind, const EnemyRecord& e) {
  switch (KindRow(kind).hitFlash) {
    case HitFlash::Always: return true;
    case HitFlash::WhenSmall: return e.large == 0;
    default: return false;
  }
}

void AdvanceHitFlashes() {
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      EnemyRecord& e = pool.slots[slot];
      // Zero means no flash, so it must be skipped here; counting it up would start a flash on an
      // enemy that was not hit.
      if (e.state != EnemyActive || e.hitFlash == 0 || !ShowsHitFlash(kind, e)) continue;
      e.hitFlash += 1;
      if (e.hitFlash > kFlashLast) e.hitFlash = 0;
    }
  }
}
