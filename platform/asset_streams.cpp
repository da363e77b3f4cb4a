// Asset files handed to SDL's loaders as streams, once the file is known to
// be a regular one of a sane size.
#include <unistd.h>

#include <cstdio>

#include "platform/platform_internal.h"

SDL_RWops* OpenAssetStream(const std::string& resolvedPath, size_t maxBytes) {
  size_t size = 0;
  int fd = OpenAssetFile(resolvedPath, maxBytes, &size);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (!file) {
    close(fd);
    ReportAssetProblem(resolvedPath, "no memory to open it");
    return nullptr;
  }
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
  if (!stream) {
    std::fclose(file);
    ReportAssetProblem(resolvedPath, std::string("unreadable: ") + SDL_GetError());
  }
  return stream;
}
