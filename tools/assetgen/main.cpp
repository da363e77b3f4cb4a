// assetgen OUT_DIR CONTENT_DIR [--preview DIR]
// Draws every picture the game loads into OUT_DIR; with --preview, also a
// PNG contact sheet per picture (cells numbered) into DIR for review.
#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen.h"

// Tiny 3 x 5 digits for the cell numbers of contact sheets.
static const char* kTinyDigits[10] = {"111101101101111", "010110010010111", "111001111100111",
                                      "111001111001111", "101101111001001", "111100111001111",
                                      "111100111101111", "111001001010010", "111101111101111",
                                      "111101111001111"};

// Paints a black box from one pixel above and left of (x, y), then the digits, 4 pixels apart;
// "12" gets a box 10 wide and 7 high. Pixels outside w x h are skipped. The pitch is in pixels,
// and the number must not be negative, since a minus sign has no entry in the digit table.
static void PutTinyNumber(uint32_t* out, int pitch, int w, int h, int x, int y, int number) {
  std::string text = std::to_string(number);
  int width = static_cast<int>(text.size()) * 4 + 1;
  for (int j = -1; j < 6; ++j)
    for (int i = -1; i < width; ++i)
      if (x + i >= 0 && y + j >= 0 && x + i < w && y + j < h) out[(y + j) * pitch + x + i] = 0xFF000000u;
  for (size_t k = 0; k < text.size(); ++k)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 3; ++i)
        if (kTinyDigits[text[k] - '0'][j * 3 + i] == '1') {
          int px = x + static_cast<int>(k) * 4 + i, py = y + j;
          if (px >= 0 && py >= 0 && px < w && py < h) out[py * pitch + px] = 0xFFFFFF60u;
        }
}

// A contact sheet: small pictures doubled, key pixels as a dark checkerboard,
// a grid between cells and each cell's number in its corner.
static void WritePreview(const AssetContext& context, const std::string& gamePath,
                         const Canvas& picture, int cellW, int cellH) {
  // Separators become underscores so all previews lie in one folder: bmp\black.bmp is saved as
  // bmp_black.bmp.png.
  std::string name = gamePath;
  for (char& ch : name)
    if (ch == '\\' || ch == '/') ch = '_';
  // With an error code the call reports failure instead of throwing; the preview is then skipped
  // without counting as a write failure.
  std::error_code error;
  std::filesystem::create_directories(context.previewDir, error);
  if (error) return;
  const int zoom = picture.width <= 512 && picture.height <= 512 ? 2 : 1;
  // A cell size of zero, or one covering the whole picture, gives a plain sheet with no grid or
  // numbers.
  const bool cells = cellW > 0 && cellH > 0 && (cellW < picture.width || cellH < picture.height);
  const int gap = cells ? 1 : 0;
  const int across = cells ? picture.width / cellW : 1, down = cells ? picture.height / cellH : 1;
  const int cw = cells ? cellW : picture.width, ch = cells ? cellH : picture.height;
  // Each cell brings one gap and a last gap closes the edge: 8 cells of 64 at zoom 2 need 8 x 129
  // + 1 = 1033 pixels.
  const int outW = across * (cw * zoom + gap) + gap, outH = down * (ch * zoom + gap) + gap;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  auto* out = static_cast<uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  // Fills everything with the grid colour; the cells drawn next leave the gaps uncovered, and
  // those become the lines.
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) out[y * pitch + x] = 0xFF8080A0u;
  for (int cy = 0; cy < down; ++cy)
    for (int cx = 0; cx < across; ++cx) {
      const int ox = gap + cx * (cw * zoom + gap), oy = gap + cy * (ch * zoom + gap);
      for (int y = 0; y < ch * zoom; ++y)
        for (int x = 0; x < cw * zoom; ++x) {
          Rgb p = picture.Get(cx * cw + x / zoom, cy * ch + y / zoom);
          // Key pixels show as a dark checkerboard so shapes read against it.
          if (p == kKey) p = ((x / 8 + y / 8) & 1) ? 0x303040 : 0x404050;
          // The top byte is set to make the pixel opaque in the ARGB surface.
          out[(oy + y) * pitch + ox + x] = 0xFF000000u | p;
        }
      // Drawn after the cell's pixels, which would otherwise cover it. The offset of 1 puts the
      // box's edge exactly on the cell's corner.
      if (cells) PutTinyNumber(out, pitch, outW, outH, ox + 1, oy + 1, cy * across + cx);
    }
  std::string path = context.previewDir + "/" + name + ".png";
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

static std::atomic<int> writeFailures{0};  // pictures that could not be written (any thread)

void ReportWriteFailure() { ++writeFailures; }

// The result tells only whether the BMP was written. A failure is also counted for main's exit
// code, and the preview is still attempted.
bool WritePicture(const AssetContext& context, const std::string& gamePath, const Canvas& picture,
                  int cellW, int cellH) {
  std::string relative = gamePath;
  for (char& ch : relative)
    if (ch == '\\') ch = '/';
  bool ok = WriteBmp(context.outDir + "/" + relative, picture);
  if (!ok) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", relative.c_str());
    ReportWriteFailure();
  }
  if (!context.previewDir.empty()) WritePreview(context, gamePath, picture, cellW, cellH);
  return ok;
}

int main(int argc, char** argv) {
  AssetContext context;
  std::vector<std::string> positional;
  bool badOption = false;
  for (int i = 1; i < argc; ++i) {
    // A final --preview with no folder after it fails this test and falls through to the next one,
    // which rejects it as a bad option.
    if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) context.previewDir = argv[++i];
    else if (argv[i][0] == '-') badOption = true;
    else positional.push_back(argv[i]);
  }
  if (badOption || positional.size() != 2) {
    std::fprintf(stderr, "usage: assetgen OUT_DIR CONTENT_DIR [--preview DIR]\n");
    return 2;
  }
  context.outDir = positional[0];
  context.contentDir = positional[1];
  auto start = std::chrono::steady_clock::now();
  WriteCharacterPictures(context);
  WriteWorldPictures(context);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The count is read after both writers return, so any threads they start must be finished by
  // then. Exit codes are 2 for bad usage, 1 for failed pictures and 0 for success.
  if (writeFailures) {
    std::fprintf(stderr, "assetgen: %d pictures could not be written\n", writeFailures.load());
    return 1;
  }
  std::printf("assetgen: pictures written in %.2f s\n", seconds);
  return 0;
}
