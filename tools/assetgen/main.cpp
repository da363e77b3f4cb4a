// assetgen OUT_DIR CONTENT_DIR [--preview DIR]
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assetgen.h"

static void WritePreview(const AssetContext& context, const std::string& gamePath,
                         const Canvas& picture) {
  std::string name = gamePath;
  for (char& ch : name)
    if (ch == '\\' || ch == '/') ch = '_';
  std::filesystem::create_directories(context.previewDir);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                        SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  auto* out = static_cast<uint32_t*>(surface->pixels);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      Rgb p = picture.Get(x, y);
      // Key pixels show as a dark checkerboard so shapes read against it.
      if (p == kKey) p = ((x / 8 + y / 8) & 1) ? 0x303040 : 0x404050;
      out[y * (surface->pitch / 4) + x] = 0xFF000000u | p;
    }
  std::string path = context.previewDir + "/" + name + ".png";
  IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
}

bool WritePicture(const AssetContext& context, const std::string& gamePath, const Canvas& picture,
                  int, int) {
  std::string relative = gamePath;
  for (char& ch : relative)
    if (ch == '\\') ch = '/';
  bool ok = WriteBmp(context.outDir + "/" + relative, picture);
  if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", relative.c_str());
  if (!context.previewDir.empty()) WritePreview(context, gamePath, picture);
  return ok;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: assetgen OUT_DIR CONTENT_DIR [--preview DIR]\n");
    return 2;
  }
  AssetContext context{argv[1], argv[2], ""};
  for (int i = 3; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--preview") == 0) context.previewDir = argv[i + 1];
  auto start = std::chrono::steady_clock::now();
  WriteCharacterPictures(context);
  WriteWorldPictures(context);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: pictures written in %.2f s\n", seconds);
  return 0;
}
