// The loading screen and the common pictures and sounds it loads.
#include "app/loading.h"

#include <cstdio>

#include "core/assets.h"
#include "core/clock.h"
#include "platform/notice.h"
#include "player/weapons.h"
#include "world/music.h"

// ---- Loading screen timing ----
constexpr int kLoadPass = 127;      // the pass (the 128th) that loads everything
// Passes count from 0 to 255. UpdateLoadingScreen returns false on pass 255, because 255 + 1 is no
// longer below 256.
constexpr int kLoadingPasses = 256;
constexpr int kLogoX = 64;
constexpr int kLogoY = 90;
constexpr int kLoadingFontSize = 24;

static SoundHandle LoadSound(const char* path) { return LoadSoundFile(path, 3, -1); }

void LoadCommonSounds() {
  decideSound = LoadSound("se\\senntaku.wav");
  selectSound = LoadSound("se\\select.wav");
  cancelSound = LoadSound("se\\cancel.wav");
  // Slot n - 1 holds the handle of sound n, so the order here must follow the file numbers;
  // swapping two entries would swap their sounds without any error.
  SoundHandle* numbered[18] = {&js1b, &js2a, &js3b,  &js4b,  &js5b,  &js6b,
                               &js7b, &js8b, &js9b,  &js10b, &js11b, &js12b,
                               &js13b, &js14b, &js15b, &js16b, &js17b, &js18b};
  for (int n = 1; n <= 18; ++n) {
    char path[32];
    // Number 2 is the one file with an "a" suffix: n = 2 gives se\js2a.wav and n = 18 gives
    // se\js18b.wav, 12 characters that fit easily in path.
    std::snprintf(path, sizeof path, "se\\js%d%s.wav", n, n == 2 ? "a" : "b");
    *numbered[n - 1] = LoadSound(path);
  }
  gameoverSound = LoadSound("se\\gameover.wav");
}

void LoadCommonImagesA() {
  musicTracks[1] = LoadSound("bgm\\mboss1.wav");
  LoadImageStrip("bmap\\areaall.bmp", 6, 2, 3, 256, 128, areaall);
  LoadImageStrip("bmap\\face.bmp", 1, 1, 1, 32, 32, face);
  LoadImageStrip("bmap\\fontm.bmp", 43, 10, 5, 32, 32, fontm);
  // The notices draw with these glyphs, so they are handed over only once fontm has been filled.
  SetNoticeGlyphs(fontm);
  LoadImageStrip("bmap\\fontb.bmp", 43, 10, 5, 64, 64, fontb);
  LoadImageStrip("bmap\\jda.bmp", 8, 4, 2, 32, 32, jda);
  LoadImageStrip("bmap\\attack.bmp", 6, 4, 2, 32, 32, attack);
  LoadImageStrip("bmap\\boom.bmp", 25, 5, 5, 128, 128, boom);
  LoadImageStrip("bmap\\lifeb.bmp", 2, 1, 2, 384, 32, lifeb);
  LoadImageStrip("bmap\\lifem.bmp", 2, 1, 2, 192, 16, lifem);
  // Three sheets of 20 cells share one array: cells 0 to 19, 20 to 39 and 40 to 59. The coins
  // below are laid out the same way.
  LoadImageStrip("bmap\\lifeia.bmp", 20, 5, 4, 32, 32, lifeCells);
  LoadImageStrip("bmap\\lifeib.bmp", 20, 5, 4, 32, 32, lifeCells + 20);
  LoadImageStrip("bmap\\lifeic.bmp", 20, 5, 4, 32, 32, lifeCells + 40);
  LoadImageStrip("bmap\\khaneall.bmp", 3, 1, 3, 64, 32, khaneall);
  LoadImageStrip("bmap\\coin1.bmp", 20, 5, 4, 32, 32, coinCells);
  LoadImageStrip("bmap\\coin2.bmp", 20, 5, 4, 32, 32, coinCells + 20);
  LoadImageStrip("bmap\\coin3.bmp", 20, 5, 4, 32, 32, coinCells + 40);
  LoadImageStrip("bmap\\tama.bmp", 32, 8, 4, 16, 16, tama);
  LoadImageStrip("bmap\\tamab.bmp", 16, 4, 4, 32, 32, tamab);
}

void LoadCommonImagesB() {
  LoadWeaponPictures();
  LoadImageStrip("bmap\\haritt.bmp", 3, 3, 1, 64, 64, haritt);
  LoadImageStrip("bmap\\yajiallt.bmp", 20, 5, 4, 32, 32, yajiallt);
  LoadImageStrip("bmap\\acoall.bmp", 256, 16, 16, 128, 128, acoall);
  waterImage = LoadImageFile("bmp\\water.bmp");
  // Needs the handle from the line above, so the picture must be loaded first.
  KeepHalfOpacity(waterImage);
}

void LoadCommonImagesC() { titlePicture = LoadImageFile("bmap\\tatiaco.bmp"); }

static void DrawWhiteScreen() {
  DrawBoxShape(0, 0, kScreenWidth, kScreenHeight, MakeColor(255, 255, 255), 1);
}

// A still frame with the batch's text in the overlay, shown while it loads.
static void ShowLoadingText(const char* text) {
  // Presents its own frame at once, because the batch that follows blocks until it is done and the
  // normal draw step is skipped on that pass.
  ClearBackBuffer();
  DebugClear();
  DrawWhiteScreen();
  BlitImage(kLogoX, kLogoY, splashImage, 1);
  DebugPrintf("%s", text);
  PresentFrame();
}

// The logo fades in over 127 passes, stands, then fades out from 125.
int LoadingLogoOpacity(int pass) {
  // Pass 0 gives 2 and pass 126 gives 254. After the full 255 of the loading pass, pass 128 gives
  // 381 - 256 = 125, pass 190 gives 1 and pass 191 gives -1, so the logo stays hidden from there
  // on.
  if (pass < kLoadPass) return 2 * (pass + 1);
  if (pass == kLoadPass) return 255;
  return 381 - 2 * pass;
}

static int loadingPass;  // the pass of the loading screen in progress

void BeginLoadingScreen() {
  SetFontSize(kLoadingFontSize);
  lastFrameTime = NowMillis();
  // One before the first pass: UpdateLoadingScreen adds 1 before it does anything, so its first
  // call runs pass 0.
  loadingPass = -1;
}

bool UpdateLoadingScreen() {
  loadingPass += 1;
  if (loadingPass == kLoadPass) {
    ShowLoadingText("LOADING");
    LoadCommonSounds();
    ShowLoadingText("LOADING.");
    LoadCommonImagesA();
    ShowLoadingText("LOADING..");
    LoadCommonImagesB();
    ShowLoadingText("LOADING...");
    LoadCommonImagesC();
    // Removes the last batch's picture and text, so that neither carries over into the fade-out.
    ClearBackBuffer();
    DebugClear();
  }
  return loadingPass + 1 < kLoadingPasses;
}

// The pass that loads shows only its batches' still frames.
void DrawLoadingScreen() {
  if (loadingPass == kLoadPass) return;
  ClearBackBuffer();
  DrawWhiteScreen();
  int opacity = LoadingLogoOpacity(loadingPass);
  if (opacity > 0) {
    if (opacity < 255) SetBlendMode(BlendAlpha, opacity);
    BlitImage(kLogoX, kLogoY, splashImage, 1);
    // Blending stays set until it is changed, so it goes back to opaque for whatever is drawn
    // next.
    SetBlendMode(BlendOpaque, 0);
  }
}
