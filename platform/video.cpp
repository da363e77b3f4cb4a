// The window, the back buffer, pictures and everything drawn on them.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <vector>

#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/os.h"
#include "platform/platform_internal.h"
#include "platform/touch.h"
#include "platform/settings.h"
#include "platform/picture_store.h"
#include "platform/soft_blit.h"

PlatformState platform;
PlatformOptions platformOptions;

namespace {

// The frame shown is the copy with the notices over it (CopyPresentedFrame).
bool noticesOverFrame = false;

// ---- The fade over the whole frame ----
// A blended fill of the whole frame (the room's fade-in) is kept here
// instead of being put on the frame at once, and blended in when the frame
// is next drawn on, read or copied: the copy to the window blends it on the
// way, so that the fade costs no pass of its own over the frame. An opaque
// copy (the far background of the next frame) takes the part it covers out
// of the fade's columns, row by row, so that a frame drawn anew over a
// frame never shown never pays for its fade.
FrameFade pendingFade;
int fadeFrom[kScreenHeight], fadeTo[kScreenHeight];  // the columns each row still owes
bool fadeWhole = false;  // every row still owes all of its columns

void StartFrameFade(const FrameFade& fade) {
  pendingFade = fade;
  std::fill(std::begin(fadeFrom), std::end(fadeFrom), 0);
  std::fill(std::begin(fadeTo), std::end(fadeTo), kScreenWidth);
  fadeWhole = true;
}

void FadeColumns(int y, int from, int to) {
  auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(platform.frame->pixels) + y * platform.frame->pitch);
  FadeRow(row + from, row + from, to - from, pendingFade);
}

void SettleFrameFade() {
  if (!pendingFade.on) return;
  pendingFade.on = false;
  for (int y = 0; y < kScreenHeight; ++y)
    if (fadeFrom[y] < fadeTo[y]) FadeColumns(y, fadeFrom[y], fadeTo[y]);
}

// `rect` was just covered by an opaque copy: the fade is no longer owed
// there. A copy inside a row's columns leaves two parts: the right one
// takes the fade at once.
void CoverFrameFade(const SDL_Rect& rect) {
  const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
  SDL_Rect covered;
  if (!SDL_IntersectRect(&rect, &whole, &covered)) return;
  fadeWhole = false;
  const int left = covered.x, right = covered.x + covered.w;
  for (int y = covered.y; y < covered.y + covered.h; ++y) {
    int& from = fadeFrom[y];
    int& to = fadeTo[y];
    if (right <= from || left >= to) continue;
    if (left <= from) {
      from = std::min(to, right);
    } else if (right >= to) {
      to = left;
    } else {
      FadeColumns(y, right, to);
      to = left;
    }
  }
}

constexpr Uint32 kKeyColour = 0xFF00FF;

// ---- Pictures ----
constexpr int kMaxImages = 8192;     // handles: one per cell of every strip
constexpr int kMaxTextures = 1024;   // one per loaded file

struct TextureSlot {
  bool loaded = false;
  SDL_Texture* texture = nullptr;  // made only for a draw the software path leaves to the renderer
  int handles = 0;                 // live handles that share it
  int width = 0, height = 0;
  // The picture's pixels, drawn in software: magenta pixels carry alpha 0,
  // their colour kept.
  StoredPicture* pixels = nullptr;
};

struct ImageSlot {
  bool used = false;
  int texture = 0;
  SDL_Rect source{};
  std::vector<RowSpan> rows;  // where each row of the cell is not clear
};

TextureSlot textures[kMaxTextures];
ImageSlot images[kMaxImages];

// ---- Draw state ----
int blendMode = 0;
int blendAmount = 255;
Uint8 brightR = 255, brightG = 255, brightB = 255;

// ---- Text ----
constexpr int kTextCacheSize = 64;
constexpr int kMaxTextLength = 256;
constexpr int kMaxFontSizes = 8;

struct CachedText {
  char text[kMaxTextLength] = {};
  int size = 0, weight = 0;
  uint32_t colour = 0;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  unsigned lastUse = 0;
};

struct SizedFont {
  int size = 0;
  TTF_Font* font = nullptr;
};

std::string fontPath;
bool fontSearched = false;
SizedFont fonts[kMaxFontSizes];
CachedText textCache[kTextCacheSize];
unsigned textClock = 0;
int fontSize = 16;
int fontWeight = 0;
char overlayText[1024] = {};


void ApplyBlend(SDL_Texture* texture, bool keyed) {
  SDL_SetTextureColorMod(texture, brightR, brightG, brightB);
  if (blendMode == 0) {
    SDL_SetTextureAlphaMod(texture, 255);
    // Unkeyed opaque draws copy every pixel, the key colour included.
    SDL_SetTextureBlendMode(texture, keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  } else {
    SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(blendAmount));
    SDL_SetTextureBlendMode(texture, blendMode == 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD);
  }
}

// A picture's pixel as it is drawn: the key colour with alpha 0, any other
// colour with alpha 255.
Uint32 KeyedPixel(Uint32 rgb) { return rgb == kKeyColour ? rgb : (rgb | 0xFF000000u); }

// Reads a bitmap into its opaque runs, a row at a time: an 8-bit picture
// (every picture the game ships) through its palette, any other through an
// ARGB copy. The whole picture is never held at 32 bits.
bool DecodeRuns(const std::string& resolved, PictureRuns* runs) {
  SDL_RWops* file = OpenAssetStream(resolved, kLargestPictureFile);
  if (!file) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(file, 1);
  if (!loaded) {
    ReportAssetProblem(resolved, std::string("not loaded (") + SDL_GetError() + ")");
    return false;
  }
  SDL_Palette* palette = loaded->format->palette;
  SDL_Surface* argb = nullptr;
  if (loaded->format->BitsPerPixel != 8 || !palette) {
    argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) return false;
    loaded = nullptr;
  }
  SDL_Surface* source = argb ? argb : loaded;
  // An index past the palette reads as black, as SDL's conversion reads it.
  Uint32 colours[256];
  std::fill(std::begin(colours), std::end(colours), KeyedPixel(0));
  if (!argb)
    for (int i = 0; i < palette->ncolors && i < 256; ++i) {
      const SDL_Color& c = palette->colors[i];
      colours[i] = KeyedPixel(static_cast<Uint32>(c.r) << 16 | c.g << 8 | c.b);
    }
  runs->width = source->w;
  runs->height = source->h;
  std::vector<Uint32> row(source->w);
  SDL_LockSurface(source);
  for (int y = 0; y < source->h; ++y) {
    const Uint8* bytes = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
    if (argb) {
      const Uint32* pixels = reinterpret_cast<const Uint32*>(bytes);
      for (int x = 0; x < source->w; ++x) row[x] = KeyedPixel(pixels[x] & 0xFFFFFF);
    } else {
      for (int x = 0; x < source->w; ++x) row[x] = colours[bytes[x]];
    }
    AppendRunsRow(runs, row.data());
  }
  SDL_UnlockSurface(source);
  SDL_FreeSurface(source);
  FinishRuns(runs);
  return true;
}

void DestroyTexture(TextureSlot& slot) {
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (slot.pixels) ReleasePicture(slot.pixels);
  slot = TextureSlot{};
}

SoftPicture PictureOf(const TextureSlot& slot) {
  if (!slot.pixels) return {};
  return {nullptr, 0, slot.width, slot.height, slot.pixels->id, &slot.pixels->runs};
}

// The renderer's texture of a picture, made on first need (from the
// picture's whole pixels, read back from its runs) when the software path
// leaves a draw to the renderer.
SDL_Texture* TextureOf(TextureSlot& slot) {
  if (slot.texture || !slot.pixels) return slot.texture;
  const PictureRuns& runs = slot.pixels->runs;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, runs.width, runs.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!whole) return nullptr;
  SDL_LockSurface(whole);
  for (int y = 0; y < runs.height; ++y)
    ReadRunsRow(runs, y, 0, runs.width,
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(whole->pixels) + y * whole->pitch));
  SDL_UnlockSurface(whole);
  slot.texture = SDL_CreateTextureFromSurface(platform.renderer, whole);
  SDL_FreeSurface(whole);
  return slot.texture;
}

int LoadTexture(const char* path) {
  int slot = -1;
  for (int i = 0; i < kMaxTextures; ++i)
    if (!textures[i].loaded) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  std::string resolved = ResolveAssetPath(path);
  StoredPicture* stored = AcquirePicture(resolved, DecodeRuns);
  if (!stored) {
    // A file already named has said why; otherwise SDL's reason is told
    // (mostly that memory ran out).
    ReportAssetProblem(resolved, std::string("not loaded (") + SDL_GetError() + ")");
    return -1;
  }
  textures[slot] = {true, nullptr, 0, stored->runs.width, stored->runs.height, stored};
  return slot;
}

int NewHandle(int texture, SDL_Rect source) {
  for (int i = 0; i < kMaxImages; ++i)
    if (!images[i].used) {
      images[i] = {true, texture, source, {}};
      const TextureSlot& slot = textures[texture];
      bool whole =
          source.x == 0 && source.y == 0 && source.w == slot.width && source.h == slot.height;
      images[i].rows = whole ? WholePictureRows(slot.pixels) : CellRowSpans(PictureOf(slot), source);
      textures[texture].handles += 1;
      return i;
    }
  return -1;
}

const ImageSlot* Image(ImageHandle handle) {
  if (handle < 0 || handle >= kMaxImages || !images[handle].used) return nullptr;
  return &images[handle];
}

// The blend the renderer would be told for a draw (as ApplyBlend sets it).
SoftBlend CurrentBlend(bool keyed) {
  SoftBlend blend;
  blend.r = brightR;
  blend.g = brightG;
  blend.b = brightB;
  if (blendMode == 0) {
    blend.alpha = 255;
    blend.mode = keyed ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
  } else {
    blend.alpha = static_cast<Uint8>(blendAmount);
    blend.mode = blendMode == 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_ADD;
  }
  return blend;
}

void DrawImage(const ImageSlot* image, const SDL_Rect& source, const SDL_Rect& dest, double degrees,
               bool mirrored, bool keyed) {
  if (!platform.drawing) return;
  TextureSlot& slot = textures[image->texture];
  // The picture is drawn in software, after whatever the renderer still has
  // queued.
  SoftDraw draw{PictureOf(slot), image->source, image->rows.data(), source, dest,
                degrees, mirrored, CurrentBlend(keyed)};
  const SoftBlend& blend = draw.blend;
  const bool opaqueCopy = blend.mode == SDL_BLENDMODE_NONE && degrees == 0.0 &&
                          (blend.r & blend.g & blend.b & blend.alpha) == 255;
  const bool covers = pendingFade.on && opaqueCopy;
  if (!covers) SettleFrameFade();
  SDL_RenderFlush(platform.renderer);
  if (SoftDrawImage(platform.frame, draw)) {
    if (covers) CoverFrameFade(dest);
    return;
  }
  SettleFrameFade();  // the renderer draws over the frame as it is shown
  SDL_Texture* texture = TextureOf(slot);
  if (!texture) return;
  ApplyBlend(texture, keyed);
  SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  if (degrees == 0.0 && !mirrored)
    SDL_RenderCopy(platform.renderer, texture, &source, &dest);
  else
    SDL_RenderCopyEx(platform.renderer, texture, &source, &dest, degrees, nullptr, flip);
}

// ---- Text ----

void FindFont() {
  fontSearched = true;
  fontPath = OsFindJapaneseFont();
}

TTF_Font* FontOfSize(int size) {
  if (!fontSearched) FindFont();
  if (fontPath.empty()) return nullptr;
  for (SizedFont& sized : fonts)
    if (sized.font && sized.size == size) return sized.font;
  for (SizedFont& sized : fonts)
    if (!sized.font) {
      sized.font = TTF_OpenFont(fontPath.c_str(), size);
      sized.size = size;
      return sized.font;
    }
  return nullptr;
}

// The rendered picture of a text: made once, then reused from the cache.
CachedText* RenderedText(const char* text, uint32_t colour) {
  ++textClock;
  CachedText* oldest = &textCache[0];
  for (CachedText& entry : textCache) {
    if (entry.texture && entry.size == fontSize && entry.weight == fontWeight &&
        entry.colour == colour && std::strcmp(entry.text, text) == 0) {
      entry.lastUse = textClock;
      return &entry;
    }
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }
  TTF_Font* font = FontOfSize(fontSize);
  if (!font || text[0] == '\0') return nullptr;
  TTF_SetFontStyle(font, fontWeight >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  SDL_Color sdlColour{static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                      static_cast<Uint8>(colour), 255};
  SDL_Surface* surface = TTF_RenderUTF8_Solid(font, text, sdlColour);
  if (!surface) return nullptr;
  if (oldest->texture) SDL_DestroyTexture(oldest->texture);
  oldest->texture = SDL_CreateTextureFromSurface(platform.renderer, surface);
  oldest->width = surface->w;
  oldest->height = surface->h;
  SDL_FreeSurface(surface);
  std::snprintf(oldest->text, sizeof oldest->text, "%s", text);
  oldest->size = fontSize;
  oldest->weight = fontWeight;
  oldest->colour = colour;
  oldest->lastUse = textClock;
  return oldest->texture ? oldest : nullptr;
}

void DrawText(int x, int y, uint32_t colour, const char* text) {
  if (!platform.drawing) return;
  SettleFrameFade();
  CachedText* rendered = RenderedText(text, colour);
  if (!rendered) return;
  SDL_Rect dest{x, y, rendered->width, rendered->height};
  ApplyBlend(rendered->texture, true);
  SDL_RenderCopy(platform.renderer, rendered->texture, nullptr, &dest);
}

// The copy of the frame kept for the screenshot at exit, and shown in place
// of the frame while a notice is in force: the notices are drawn over the
// copy, never into the frame the game goes on drawing on.
void CopyPresentedFrame() {
  noticesOverFrame = AnyNoticeInForce();
  if (platformOptions.screenshotFile.empty() && !noticesOverFrame) return;
  if (!fadeWhole) SettleFrameFade();
  if (pendingFade.on) {
    // The copy takes the fade on the way; the frame keeps it waiting.
    SDL_Surface* from = platform.frame;
    SDL_Surface* to = platform.presented;
    for (int y = 0; y < from->h; ++y)
      FadeRow(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch),
              reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch), from->w, pendingFade);
  } else {
    SDL_BlitSurface(platform.frame, nullptr, platform.presented, nullptr);
  }
  DrawNoticesOnSurface(platform.presented);
}

// Whatever is drawn over the finished frame, outside the game's state, just
// before it is shown (and copied for the screenshot).
void DrawOverFrame() {
  DrawDebugOverlay();
}

}  // namespace

// ---- Notices over the finished frame ----

// On a software copy of the frame (the headless frame kept for --screenshot):
// drawn there only while a notice is in force, so every other copy stays the
// frame the game drew.
void DrawNoticesOnSurface(SDL_Surface* frame) {
  NoticeLayout layout;
  if (!LayOutNotices(&layout)) return;
  SDL_LockSurface(frame);
  for (int y = std::max(0, layout.bandTop); y < std::min(frame->h, layout.bandBottom); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame->pixels) + y * frame->pitch);
    for (int x = 0; x < frame->w; ++x) {
      Uint32 p = row[x];
      auto dim = [](Uint32 channel) { return channel * (255 - kNoticeBandAlpha) / 255; };
      row[x] = 0xFF000000u | dim((p >> 16) & 255) << 16 | dim((p >> 8) & 255) << 8 | dim(p & 255);
    }
  }
  SDL_UnlockSurface(frame);
  for (const NoticeGlyph& glyph : layout.glyphs) {
    const ImageSlot* image = Image(glyph.cell);
    if (!image || !textures[image->texture].pixels) continue;
    SDL_Rect dest{glyph.x, glyph.y, image->source.w, image->source.h};
    SoftDraw draw{PictureOf(textures[image->texture]), image->source, image->rows.data(),
                  image->source, dest, 0.0, false, SoftBlend{}};
    SoftDrawImage(frame, draw);
  }
}

SDL_Surface* ShownFrame(FrameFade* fade) {
  if (noticesOverFrame) {
    if (fade) fade->on = false;
    return platform.presented;
  }
  if (!fade || !fadeWhole) SettleFrameFade();
  if (fade) *fade = pendingFade;
  return platform.frame;
}

// ---- Start-up and shutdown ----

void SetWindowCaption(const char*) {}
void SetWindowedFlag(int) {}
void SetLogFileEnabled(int) {}
void SetArchiveUseFlag(int) {}
void SetArchiveExtension(const char*) {}
void SetDrawTarget(int) {}
void SetWaitForVSync(int) {}

// The window shows the game's icon (drawn with the other pictures); without
// the file the window keeps the desktop's default icon.
constexpr const char* kWindowIconFile = "icon\\morvane-64.png";

void ShowWindowIcon() {
  SDL_Surface* icon = IMG_Load(ResolveAssetPath(kWindowIconFile).c_str());
  if (!icon) return;
  SDL_SetWindowIcon(platform.window, icon);
  SDL_FreeSurface(icon);
}

// A PNG made in memory: SDL_image does not say when a write of the file
// fails, so the bytes are written by the game's own checked write.
struct PngInMemory {
  std::vector<uint8_t> bytes;
  bool failed = false;  // no memory for them
};

static size_t WritePngBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* png = static_cast<PngInMemory*>(stream->hidden.unknown.data1);
  const auto* from = static_cast<const uint8_t*>(data);
  try {
    png->bytes.insert(png->bytes.end(), from, from + size * count);
  } catch (const std::bad_alloc&) {
    png->failed = true;
    return 0;
  }
  return count;
}

static Sint64 PngBytesSize(SDL_RWops* stream) {
  return static_cast<Sint64>(static_cast<PngInMemory*>(stream->hidden.unknown.data1)->bytes.size());
}

// Writes surface to path as a PNG, whole or not at all (through a temporary
// file and a rename); false with the reason.
static bool SavePngWhole(SDL_Surface* surface, const std::string& path, std::string* why) {
  PngInMemory png;
  SDL_RWops* stream = SDL_AllocRW();
  if (!surface || !stream) {
    *why = SDL_GetError();
    if (stream) SDL_FreeRW(stream);
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = PngBytesSize;
  stream->write = WritePngBytes;
  stream->hidden.unknown.data1 = &png;
  bool made = IMG_SavePNG_RW(surface, stream, 0) == 0 && !png.failed;
  SDL_FreeRW(stream);
  if (!made) {
    *why = png.failed ? "no memory for the picture" : SDL_GetError();
    return false;
  }
  return WriteFileAtomically(path, png.bytes.data(), png.bytes.size(), why);
}

// The --screenshot file at the end of the run.
static bool WriteScreenshot(const std::string& path) {
  std::string why;
  if (SavePngWhole(platform.presented, path, &why)) return true;
  ReportProblem("cannot write the screenshot %s (%s)", path.c_str(), why.c_str());
  return false;
}

bool PreparePlatformOptions() {
  platform.scripted = !platformOptions.inputScript.empty();
  return LoadScript();
}

int PlatformStartup() {
  if (platform.started) return 0;
  InitPaths();
  // The game watches SIGTERM and SIGINT itself (with SIGHUP), from the
  // moment a request can be answered with a save: until then, in a message
  // box of a failed start say, they end it as they would any program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!platformOptions.headless && !StartVideo()) return -1;
  if (!InitSaveFolder()) {
    SDL_Quit();
    return -1;
  }
  LoadSettings();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (platformOptions.headless && SDL_Init(0) != 0) return -1;
  // One drawing path for every run: the frame is drawn in software, then
  // shown in the window (when there is one) as a whole.
  platform.frame =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!platform.frame) return -1;
  platform.renderer = SDL_CreateSoftwareRenderer(platform.frame);
  if (!platform.renderer) return -1;
  platform.drawing = !platformOptions.drawNothing;
  if (!platformOptions.headless && !OpenWindow()) {
    CleanUpSaveFolder();
    return -1;
  }
  platform.presented =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!platform.presented) {
    ReportProblem("cannot start: %s", SDL_GetError());
    return -1;
  }
  if (TTF_Init() != 0) std::fprintf(stderr, "morvane: text is off: %s\n", TTF_GetError());
  // The settings' volumes first: the audio start applies them (a test's
  // MORVANE_VOLUMES, read there, wins).
  SetAudioVolumes(activeSettings.musicVolume, activeSettings.soundVolume, activeSettings.mute);
  StartAudio();
  StartInput();
  OsWatchQuitRequests();
#ifndef __EMSCRIPTEN__
  if (platform.window) WatchDisplayConnection();  // the page tells of its own end
#endif
  platform.started = true;
  return 0;
}

bool PlatformShutdown() {
  if (!platform.started) return true;
  bool written = true;
  if (!platformOptions.screenshotFile.empty()) written = WriteScreenshot(platformOptions.screenshotFile);
  ClearNotices();
  noticesOverFrame = false;
  FreeAllImages(0);
  ClearPictureStore();
  FreeAllSounds(0);
  ReleaseTextCache();
  StopAudio();
  StopInput();
  written = RecordWasWritten() && written;
  CleanUpSaveFolder();
  OsNoteGameEnded();
  if (TTF_WasInit()) TTF_Quit();
  SDL_FreeSurface(platform.presented);
  ReleaseTouchOverlay();
  if (platform.windowTexture) SDL_DestroyTexture(platform.windowTexture);
  if (platform.windowRenderer) SDL_DestroyRenderer(platform.windowRenderer);
  SDL_DestroyRenderer(platform.renderer);
  if (platform.window) SDL_DestroyWindow(platform.window);
  SDL_FreeSurface(platform.frame);
  SDL_Quit();
  platform = PlatformState{};
  return written;
}

// ---- Back buffer ----

uint32_t MakeColor(int r, int g, int b) {
  return (static_cast<uint32_t>(r & 255) << 16) | (static_cast<uint32_t>(g & 255) << 8) |
         static_cast<uint32_t>(b & 255);
}

// Whether this frame is drawn is settled as it begins (at the pump); a clear
// begins a whole new picture, so a frame left undrawn so far is drawn from
// here when the display has become due meanwhile (a long load between two
// still frames).
void DecideFrameDrawing(bool atClear) {
  if (platformOptions.drawNothing) {
    platform.drawing = false;
    return;
  }
  // Headless runs and runs that keep a screenshot draw every frame.
  if (!platform.window || !platformOptions.screenshotFile.empty()) {
    platform.drawing = true;
    return;
  }
  if (atClear && platform.drawing) return;
  platform.drawing = DisplayIsDue();
}

void ClearBackBuffer() {
  DecideFrameDrawing(true);
  if (!platform.drawing) return;
  pendingFade.on = false;  // the clear covers the whole frame
  SDL_SetRenderDrawBlendMode(platform.renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(platform.renderer, 0, 0, 0, 255);
  SDL_RenderClear(platform.renderer);
}

void PresentFrame() {
  if (!platform.drawing) return;
  AdvanceNotices(NowMillis());
  DrawOverFrame();
  SDL_RenderFlush(platform.renderer);
  CopyPresentedFrame();
  if (platform.window) ShowFrameInWindow();
}

void TakeNumberedScreenshot() {
  for (int n = 1; n < 10000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "screenshot%04d.png", n);
    std::string path = SavePath(name);
    if (SDL_RWops* existing = SDL_RWFromFile(path.c_str(), "rb")) {
      SDL_RWclose(existing);
      continue;
    }
    if (WriteBackBufferPng(path.c_str())) {
      std::printf("morvane: screenshot %s\n", path.c_str());
      // The file, then where it went on a line of its own.
      const std::string in = "IN ";
      ShowNotice("SAVED " + std::string(name), "");
      ShowNotice(in + FolderForNotice(SaveFolder(), kNoticeLineCharacters - in.size()), "");
    } else {
      ShowNotice("SCREENSHOT NOT WRITTEN", "cannot write the screenshot " + path);
    }
    return;
  }
}

uint32_t ReadBackPixel(int x, int y) {
  SettleFrameFade();
  Uint32 pixel = 0;
  SDL_Rect one{x, y, 1, 1};
  SDL_RenderReadPixels(platform.renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel & 0xFFFFFF;
}

bool WriteBackBufferPng(const char* path) {
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  SettleFrameFade();
  SDL_RenderReadPixels(platform.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                       shot->pitch);
  std::string why;
  bool ok = SavePngWhole(shot, path, &why);
  SDL_FreeSurface(shot);
  return ok;
}

// ---- Pictures ----

ImageHandle LoadImageFile(const char* path) {
  int texture = LoadTexture(path);
  if (texture < 0) return -1;
  ImageHandle handle = NewHandle(texture, {0, 0, textures[texture].width, textures[texture].height});
  if (handle < 0) DestroyTexture(textures[texture]);
  return handle;
}

void KeepHalfOpacity(ImageHandle handle) {
  if (const ImageSlot* image = Image(handle)) SoftKeepHalves(PictureOf(textures[image->texture]));
}

void LoadImageStrip(const char* path, int count, int across, int down, int cellWidth,
                    int cellHeight, ImageHandle* out) {
  for (int i = 0; i < count; ++i) out[i] = -1;
  int texture = LoadTexture(path);
  if (texture < 0) return;
  // Cells are cut left to right, then top to bottom, up to the count.
  for (int i = 0; i < count && i < across * down; ++i) {
    SDL_Rect cell{(i % across) * cellWidth, (i / across) * cellHeight, cellWidth, cellHeight};
    out[i] = NewHandle(texture, cell);
  }
  if (textures[texture].handles == 0) DestroyTexture(textures[texture]);
}

void FreeImage(ImageHandle handle, int) {
  if (!Image(handle)) return;
  ImageSlot& image = images[handle];
  TextureSlot& texture = textures[image.texture];
  image = ImageSlot{};
  if (--texture.handles == 0) DestroyTexture(texture);
}

void FreeAllImages(int) {
  for (ImageSlot& image : images) image = ImageSlot{};
  for (TextureSlot& texture : textures) DestroyTexture(texture);
}

bool GetImageSize(ImageHandle handle, int* width, int* height) {
  const ImageSlot* image = Image(handle);
  if (!image) return false;
  *width = image->source.w;
  *height = image->source.h;
  return true;
}

void BlitImage(int x, int y, ImageHandle handle, int keyed) {
  const ImageSlot* image = Image(handle);
  if (!image) return;
  SDL_Rect dest{x, y, image->source.w, image->source.h};
  DrawImage(image, image->source, dest, 0.0, false, keyed != 0);
}

void BlitImageMirrored(int x, int y, ImageHandle handle, int keyed) {
  const ImageSlot* image = Image(handle);
  if (!image) return;
  SDL_Rect dest{x, y, image->source.w, image->source.h};
  DrawImage(image, image->source, dest, 0.0, true, keyed != 0);
}

void BlitImageScaledRotated(int centreX, int centreY, double scale, double angle,
                            ImageHandle handle, int keyed, int mirrored) {
  const ImageSlot* image = Image(handle);
  if (!image || scale <= 0.0) return;
  int w = static_cast<int>(std::lround(image->source.w * scale));
  int h = static_cast<int>(std::lround(image->source.h * scale));
  SDL_Rect dest{centreX - w / 2, centreY - h / 2, w, h};
  DrawImage(image, image->source, dest, angle * 180.0 / M_PI, mirrored != 0, keyed != 0);
}

void BlitImageRegion(int x, int y, int srcX, int srcY, int width, int height, ImageHandle handle,
                     int keyed, int mirrored) {
  const ImageSlot* image = Image(handle);
  if (!image || width <= 0 || height <= 0) return;
  // The region is clipped to the cell it is taken from.
  SDL_Rect source{image->source.x + srcX, image->source.y + srcY, width, height};
  SDL_Rect cell = image->source;
  SDL_Rect clipped;
  if (!SDL_IntersectRect(&source, &cell, &clipped)) return;
  SDL_Rect dest{x + (clipped.x - source.x), y + (clipped.y - source.y), clipped.w, clipped.h};
  if (mirrored) dest.x = x + (source.x + source.w) - (clipped.x + clipped.w);
  DrawImage(image, clipped, dest, 0.0, mirrored != 0, keyed != 0);
}

void DrawBoxShape(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  if (!platform.drawing) return;
  SettleFrameFade();
  Uint8 r = static_cast<Uint8>(((color >> 16) & 255) * brightR / 255);
  Uint8 g = static_cast<Uint8>(((color >> 8) & 255) * brightG / 255);
  Uint8 b = static_cast<Uint8>((color & 255) * brightB / 255);
  SDL_BlendMode mode = blendMode == 0   ? SDL_BLENDMODE_NONE
                       : blendMode == 1 ? SDL_BLENDMODE_BLEND
                                        : SDL_BLENDMODE_ADD;
  SDL_SetRenderDrawBlendMode(platform.renderer, mode);
  SDL_SetRenderDrawColor(platform.renderer, r, g, b,
                         static_cast<Uint8>(blendMode == 0 ? 255 : blendAmount));
  SDL_Rect box{x1, y1, x2 - x1, y2 - y1};
  if (box.w <= 0 || box.h <= 0) return;
  if (filled && mode == SDL_BLENDMODE_BLEND) {
    // Drawn in software, after whatever the renderer still has queued.
    SDL_RenderFlush(platform.renderer);
    SDL_Rect covered;
    const SDL_Rect whole{0, 0, kScreenWidth, kScreenHeight};
    if (!softBlitDisabled && blendAmount > 0 && SDL_IntersectRect(&box, &platform.frame->clip_rect, &covered) &&
        SDL_RectEquals(&covered, &whole)) {
      StartFrameFade({true, r, g, b, static_cast<Uint8>(blendAmount)});
      return;
    }
    if (SoftFillBlended(platform.frame, box, r, g, b, static_cast<Uint8>(blendAmount))) return;
  }
  if (filled)
    SDL_RenderFillRect(platform.renderer, &box);
  else
    SDL_RenderDrawRect(platform.renderer, &box);
}

void SetBlendMode(int mode, int amount) {
  blendMode = (mode == 1 || mode == 2) ? mode : 0;
  blendAmount = amount < 0 ? 0 : amount > 255 ? 255 : amount;
}

void SetBrightness(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v); };
  brightR = clamp(r);
  brightG = clamp(g);
  brightB = clamp(b);
}

// ---- Text ----

void SetFontSize(int size) { fontSize = size > 0 ? size : 16; }
int FontSize() { return fontSize; }
void SetFontWeight(int weight) { fontWeight = weight; }

void DrawTextFormatted(int x, int y, uint32_t color, const char* format, ...) {
  char text[kMaxTextLength];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  DrawText(x, y, color, text);
}

void DebugPrintf(const char* format, ...) {
  size_t used = std::strlen(overlayText);
  va_list args;
  va_start(args, format);
  std::vsnprintf(overlayText + used, sizeof overlayText - used, format, args);
  va_end(args);
}

void DebugClear() { overlayText[0] = '\0'; }

// The overlay shows in white with a dark edge so it reads on any frame.
void DrawDebugOverlay() {
  if (overlayText[0] == '\0') return;
  int savedMode = blendMode, savedAmount = blendAmount;
  Uint8 savedR = brightR, savedG = brightG, savedB = brightB;
  SetBlendMode(0, 0);
  SetBrightness(255, 255, 255);
  const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& offset : offsets) DrawText(2 + offset[0], 2 + offset[1], 0x000000, overlayText);
  DrawText(2, 2, 0xFFFFFF, overlayText);
  blendMode = savedMode;
  blendAmount = savedAmount;
  brightR = savedR;
  brightG = savedG;
  brightB = savedB;
}

void ReleaseTextCache() {
  for (CachedText& entry : textCache) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry = CachedText{};
  }
  for (SizedFont& sized : fonts) {
    if (sized.font) TTF_CloseFont(sized.font);
    sized = SizedFont{};
  }
}
