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

// ---- Per kind ----

void DrawYajiallt(const EnemyRecord& e) {
  static const float kAngleByMode[4] = {-kHalfPi, 0.0f, kHalfPi, kPi};
  // The angle table has entries for modes 0 to 3 only, so a higher mode must leave before the
  // lookup.
  if (e.mode > 3) return;
  BlitImageScaledRotated(static_cast<int>(e.x - cameraX), static_cast<int>(e.y), 1.0,
                         kAngleByMode[e.mode], yajiallt[(frameCounter / 6) % 20], 1, 0);
}

void DrawBkallf(const EnemyRecord& e) {
  int fc = frameCounter;
  int cell = -1;
  constexpr int kRight = kBkallfRightward;
  switch (e.mode) {
    case BkallfHover: case BkallfFans: case BkallfStream: case BkallfRings: case BkallfTripleFans:
      cell = 10 + (fc / 12) % 10;  // hovering, slow wings
      break;
    // Each crossing mode has a rightward twin, kRight higher. Both use the same cells, and facing
    // alone decides the mirroring.
    case BkallfHighWave: case BkallfLowWave: case BkallfBombRun:
    case BkallfHighWave + kRight: case BkallfLowWave + kRight: case BkallfBombRun + kRight:
      cell = (fc / 6) % 10;  // flying across
      break;
    case BkallfSwoop: case BkallfSwoop + kRight: cell = 10 + (fc / 6) % 10; break;
    default: break;
  }
  ImageHandle image = SheetCell(SheetOf(KindBkallf, 1), 0, cell);
  int x = static_cast<int>(e.x - cameraX);
  int y = static_cast<int>(e.y);
  int mirrored = e.facing != 0 ? 1 : 0;
  bool tinted = BossBlinks(e.hp <= kBkallfLowHp);
  // The tint covers the plain draw only. Brightness is restored before the flash and before other
  // sprites, which would otherwise turn red too.
  if (tinted) SetBrightness(255, 150, 150);
  BlitImageScaledRotated(x, y, kBkallfScale, 0.0, image, 1, mirrored);
  if (tinted) SetBrightness(255, 255, 255);
  if (e.hitFlash == 0) return;
  SetBlendMode(BlendAdd, 255);
  BlitImageScaledRotated(x, y, kBkallfScale, 0.0, image, 1, mirrored);
  SetBlendMode(BlendOpaque, 0);
}

void DrawBoss1(const EnemyRecord& e) {
  int fc = frameCounter, t = e.timer;
  int cell;
  // The airborne pose wins over every mode. Shooting and boomerangs share cells 20 to 29, but
  // boomerangs step through them at half the pace and only in the first 200 of each 400 timer
  // steps; after that the boss falls through to the idle strip at 10.
  if (e.airborne == 1) cell = 30;
  else if (e.mode == Boss1Guard) cell = 31;
  else if (e.mode == Boss1WalkLeft || e.mode == Boss1WalkRight) cell = (fc / 12) % 10;
  else if (e.mode == Boss1Shoot) cell = 20 + (t / 5) % 10;
  else if (e.mode == Boss1Boomerangs && t % 400 < 200) cell = 20 + (t / 10) % 10;
  else cell = 10 + (fc / 12) % 10;
  ImageHandle image = SheetCell(SheetOf(KindBoss1, 1), 0, cell);
  bool mirrored = e.facing == 0;
  bool tinted = BossBlinks(e.hp < kBoss1LowHp);
  if (tinted) SetBrightness(255, 150, 150);
  BlitCentred(e, image, true, mirrored);
  if (tinted) SetBrightness(255, 255, 255);
  DrawFlash(e, image, true, mirrored);
}

void DrawHallf(const EnemyRecord& e) {
  int fc = frameCounter;
  bool big = e.large != 0;
  // Large sheets have strips of 10 cells and small ones strips of 20 shown for half as long, so
  // both loop in 120 frames. The airborne cell follows the three strips: 30 when large, 60 when
  // small.
  int cell = -1;
  if (e.airborne == 1) cell = big ? 30 : 60;
  else if (e.mode == 0 || e.mode == 2) cell = big ? (fc / 12) % 10 : (fc / 6) % 20;
  else if (e.mode == 1 || e.mode == 3) cell = big ? 10 + (fc / 12) % 10 : 20 + (fc / 6) % 20;
  else if (e.mode >= 4 && e.mode <= 6) cell = big ? 20 + (fc / 12) % 10 : 40 + (fc / 6) % 20;
  ImageHandle image = SheetCell(SheetOf(KindHallf, e.large), e.variant, cell);
  DrawWithFlash(e, image, big, e.facing == 0);
}

void DrawSallf(const EnemyRecord& e) {
  bool big = e.large != 0;
  int cell = e.airborne == 1 ? 20 : (frameCounter / 6) % 20;
  ImageHandle image = SheetCell(SheetOf(KindSallf, e.large), e.variant, cell);
  // Mirrored when facing right, the reverse of hallf's rule.
  DrawWithFlash(e, image, big, e.facing == 1);
}

void DrawFallf(const EnemyRecord& e) {
  // The limits 400, 230 and 130 repeat kFallfSlowUntil, kFallfCycle and kFallfWaitFrames, which
  // steer UpdateFallf; change them together or the picture leaves the movement. In mode 0 the fast
  // strip already starts at 400, while the enemy still rests until 600.
  int fc = frameCounter, t = e.timer;
  int cell;
  if (e.airborne == 1) cell = 30;
  else if (e.mode == 0) cell = t < 400 ? (fc / 12) % 10 : 10 + (fc / 6) % 10;
  else cell = t % 230 < 130 ? 20 + (fc / 12) % 10 : 10 + (fc / 6) % 10;
  DrawWithFlash(e, SheetCell(SheetOf(KindFallf, 0), e.variant, cell), true, e.facing == 0);
}

void DrawKallf(const EnemyRecord& e) {
  int fc = frameCounter;
  bool big = e.large != 0;
  int cell = -1;
  bool byVx = e.vx >= 0;
  bool mirrored = byVx;
  if (e.mode == 0 || e.mode == 2 || e.mode == 3) {
    cell = big ? (fc / 4) % 10 : (fc / 2) % 20;
  } else if (e.mode == 1) {
    cell = big ? 10 + (fc / 4) % 10 : 20 + (fc / 2) % 20;
    // While it hovers it looks at the player; the flash keeps the vx rule.
    if (e.timer < 300) mirrored = e.facing == 1;
  }
  ImageHandle image = SheetCell(SheetOf(KindKallf, e.large), e.variant, cell);
  BlitCentred(e, image, big, mirrored);
  DrawFlash(e, image, big, byVx);
}

void DrawRallf(const EnemyRecord& e) {
  int fc = frameCounter;
  bool big = e.large != 0;
  // Only the last digit of the mode picks the picture, so modes 6 and 16 look alike.
  int u = e.mode % 10;
  int phase = e.airborne;  // the ambusher keeps its phase here
  bool lurking = false;
  int cell = -1;
  // Flight direction decides the mirroring, except in phases 0 and 1 of the ambush, which use
  // facing instead.
  bool mirrored = e.vx >= 0;
  if (u <= 5 || u == 9) {
    cell = big ? 10 + (fc / 12) % 10 : 20 + (fc / 6) % 20;
  } else if ((u == 6 || u == 7) && phase == 0) {
    cell = big ? (fc / 12) % 10 : (fc / 6) % 20;
    mirrored = e.facing == 1;
    lurking = true;
  } else if ((u == 6 || u == 7) && phase == 1) {
    cell = big ? 20 + (fc / 6) % 10 : 40 + (fc / 3) % 20;
    mirrored = e.facing == 1;
  } else if (u == 7 && phase == 2) {
    cell = big ? 20 + (fc / 6) % 10 : 40 + (fc / 3) % 20;
  } else if (u == 6 && phase == 2) {
    cell = big ? 10 + (fc / 12) % 10 : 20 + (fc / 6) % 20;
  }
  ImageHandle image = SheetCell(SheetOf(KindRallf, e.large), e.variant, cell);
  SetBlendMode(BlendAlpha, lurking ? kRallfLurkOpacity : kRallfOpacity);
  BlitCentred(e, image, big, mirrored);
  SetBlendMode(BlendOpaque, 0);
  if (e.hitFlash == 0) return;
  // A large one still waiting flashes as a faint copy rather than a bright one.
  if (big && lurking) {
    SetBlendMode(BlendAlpha, kRallfLurkOpacity);
  } else {
    SetBlendMode(BlendAdd, 255);
  }
  BlitCentred(e, image, big, mirrored);
  SetBlendMode(BlendOpaque, 0);
}

void DrawWallf(const EnemyRecord& e) {
  // The limits 200 and 300 match the sprint start and lurk cycle in UpdateWallf.
  int fc = frameCounter, t = e.timer;
  bool big = e.large != 0;
  int cell = -1;
  if (e.airborne == 1) {
    cell = big ? 30 : 60;
  } else if (e.mode == 0 || e.mode == 1) {
    if (t < 200) cell = big ? (fc / 12) % 10 : (fc / 6) % 20;
    else cell = big ? 10 + (fc / 6) % 10 : 20 + (fc / 3) % 20;
  } else if (e.mode == 2) {
    if (t % 300 < 200) cell = big ? 20 + (fc / 12) % 10 : 40 + (fc / 6) % 20;
    else cell = big ? 10 + (fc / 6) % 10 : 20 + (fc / 3) % 20;
  }
  ImageHandle image = SheetCell(SheetOf(KindWallf, e.large), e.variant, cell);
  DrawWithFlash(e, image, big, e.facing == 1);
}

void DrawZallf(const EnemyRecord& e) {
  int fc = frameCounter, t = e.timer;
  bool big = e.large != 0;
  // Cells of the three strips: walk, stand and aim, run.
  int walk = big ? (fc / 12) % 10 : (fc / 6) % 20;
  // Aiming runs at half the pace of the other strips, one loop in 240 frames.
  int aim = big ? 10 + (fc / 24) % 10 : 20 + (fc / 12) % 20;
  int run = big ? 20 + (fc / 12) % 10 : 40 + (fc / 6) % 20;
  int cell = -1;
  if (e.airborne == 1) cell = big ? 30 : 60;
  else if (e.mode == 0 || e.mode == 1) cell = walk;
  else if (e.mode == 2) cell = t < 300 ? walk : run;
  else if (e.mode == 3) cell = t % 350 < 200 ? aim : run;
  else if (e.mode == 4 || e.mode == 5) cell = aim;
  ImageHandle image = SheetCell(SheetOf(KindZallf, e.large), e.variant, cell);
  DrawWithFlash(e, image, big, e.facing == 0);
}

void DrawWiallf(const EnemyRecord& e) {
  if (e.large != 0) return;
  int fc = frameCounter, t = e.timer;
  int u = e.mode % 10;
  int p = t % 800;
  // Three strikes start 160 steps apart in an 800-step cycle. Airborne ones use the 70-step
  // windows, grounded ones the 80-step windows: at p 75 a grounded enemy still strikes while an
  // airborne one shows cell 50.
  bool windowA = p < 70 || (p >= 160 && p < 230) || (p >= 320 && p < 390);
  bool windowB = p < 80 || (p >= 160 && p < 240) || (p >= 320 && p < 400);
  int rest = (t / 12) % 10;
  // It runs on the enemy's own timer, so each strike opens on cell 30: at t 160, 160 / 8 is 20,
  // and 20 % 10 is 0. Ten cells of 8 steps fill the 80-step window exactly.
  int strike = 30 + (t / 8) % 10;
  int cell = -1;
  if (e.airborne == 1) cell = (u == 3 || u == 4) && windowA ? strike : 50;
  else if (u == 0) cell = windowB ? strike : rest;
  else if (u == 1) cell = 10 + (fc / 6) % 20;
  else if (u == 2) cell = t % 560 < 160 ? 10 + (fc / 4) % 20 : t % 560 < 310 ? strike : rest;
  else if (u == 4 && p >= 480 && p < 710) cell = strike;
  else if (u == 3 || u == 4) cell = windowB ? strike : rest;
  else if (u == 6 && p >= 480 && p < 710) cell = strike;
  else if (u == 5 || u == 6) cell = rest;
  else cell = 40 + (t / 12) % 10;  // the flyers, 7 to 9
  DrawWithFlash(e, SheetCell(SheetOf(KindWiallf, 0), e.variant, cell), true, e.facing == 0);
}

void DrawHaritt(const EnemyRecord& e) {
  if (e.variant > 2) return;
  BlitCentred(e, haritt[e.variant], false, false);
}

void DrawEnemies() {
  // Later kinds paint over earlier ones, and within a pool higher slots paint over lower ones.
  for (int kind : kEnemyDrawOrder) {
    EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      const EnemyRecord& e = pool.slots[slot];
      if (e.state == EnemyActive) KindRow(kind).draw(e);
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
