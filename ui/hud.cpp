// The status strip along the top of the screen (life bar, weapon, coins,
// lives) and the area-name banner that slides across on entering an area.
#include "ui/hud.h"

#include <algorithm>

#include "core/assets.h"
#include "core/session.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/area.h"

// ---- Status strip ----
constexpr int kStripY = 2;
constexpr int kDigitY = 5;
constexpr int kLifeBarX = 16;
constexpr int kLifeBarHeight = 32;
constexpr int kPixelsPerLife = 8;
constexpr int kWeaponX = 410;
constexpr int kCoinIconX = 480;
constexpr int kCoinIconCell = 43;        // a cell of the third coin strip
constexpr int kCoinTensX = 505;
constexpr int kCoinUnitsX = 525;
constexpr int kFaceX = 560;
constexpr int kLivesTensX = 586;
constexpr int kLivesUnitsX = 606;
constexpr int kFirstDigitCell = 33;
constexpr int kGlyphCells = 43;

// ---- Area banner ----
constexpr int kBannerStep = 2;           // clock per frame
constexpr int kBannerY = 96;
constexpr int kBannerSlideInEnd = 256;   // slides in from the left while fading in
constexpr int kBannerDriftEnd = 512;     // drifts slowly, opaque
constexpr int kBannerEnd = 768;          // slid on to the right while fading out
constexpr int kBannerDriftX = 128;
constexpr int kBannerDriftSlowness = 16;
constexpr int kAreaCells = 6;

uint8_t areaBannerActive;
int areaBannerTimer;

// Below zero (the lives while the last is lost) reads 00 until the game
// over's box covers it.
int HudDigitCell(int value, int place) { return kFirstDigitCell + (std::max(value, 0) / place) % 10; }

BannerPose AreaBannerPose(int t) {
  if (t >= kBannerEnd) return {false, 0, 0};
  if (t < kBannerSlideInEnd) return {true, t - 128, t};
  if (t < kBannerDriftEnd) return {true, (t - kBannerSlideInEnd) / kBannerDriftSlowness + kBannerDriftX, 255};
  return {true, t - 368, std::min(255, kBannerEnd - t)};
}

static void DrawDigit(int value, int place, int x) {
  int cell = HudDigitCell(value, place);
  if (cell >= 0 && cell < kGlyphCells) BlitImage(x, kDigitY, fontm[cell], 1);
}

static void DrawLifeBar() {
  int maxWidth = kPixelsPerLife * player.maxLife;
  int lifeWidth = kPixelsPerLife * player.life;
  if (maxWidth > 0) BlitImageRegion(kLifeBarX, kStripY, 0, 0, maxWidth, kLifeBarHeight, lifeb[1], 1, 0);
  // A life of 0 or below draws no fill.
  if (lifeWidth > 0) BlitImageRegion(kLifeBarX, kStripY, 0, 0, lifeWidth, kLifeBarHeight, lifeb[0], 1, 0);
}

static void DrawWeapon() {
  int slot = player.weaponSlot;
  if (slot < 0 || slot >= kWeaponSlots) return;
  int level = player.weaponLevels[slot];
  if (level >= 0 && level <= kTopWeaponLevel) {
    BlitImage(kWeaponX, kStripY, buki[WeaponIconOf(slot, level)], 1);
  }
}

void StartAreaBanner() {
  areaBannerActive = 1;
  areaBannerTimer = 0;
}

void AdvanceAreaBanner() {
  if (!areaBannerActive) return;
  areaBannerTimer += kBannerStep;
  if (!AreaBannerPose(areaBannerTimer).drawn) {
    areaBannerTimer = 0;
    areaBannerActive = 0;
  }
}

static void DrawAreaBanner() {
  BannerPose pose = AreaBannerPose(areaBannerTimer);
  if (!pose.drawn) return;
  if (currentArea >= 0 && currentArea < kAreaCells) {
    if (pose.opacity < 255) SetBlendMode(BlendAlpha, pose.opacity);
    BlitImage(pose.x, kBannerY, areaall[currentArea], 1);
  }
  SetBlendMode(BlendOpaque, 0);
}

void DrawHud() {
  DrawLifeBar();
  DrawWeapon();
  BlitImage(kCoinIconX, kStripY, coinCells[kCoinIconCell], 1);
  DrawDigit(player.coins, 10, kCoinTensX);
  DrawDigit(player.coins, 1, kCoinUnitsX);
  BlitImage(kFaceX, kStripY, face[0], 1);
  DrawDigit(player.lives, 10, kLivesTensX);
  DrawDigit(player.lives, 1, kLivesUnitsX);
  if (areaBannerActive && gameState != Paused) DrawAreaBanner();  // the pause menu needs the room
}
