// Where assets are found and where saves go.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_io.h"
#include "platform/platform_internal.h"

namespace fs = std::filesystem;

namespace {

bool FolderIsWritable(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return false;
  fs::path probe = folder / ".write-test";
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (!file) return false;
  std::fclose(file);
  fs::remove(probe, error);
  return true;
}

}  // namespace

void InitPaths() {
  char* base = SDL_GetBasePath();
  platform.gameDir = base ? base : "./";
  SDL_free(base);
}

std::string ResolveAssetPath(const char* path) {
  std::string relative = path;
  for (char& ch : relative)
    if (ch == '\\') ch = '/';
  if (!platformOptions.dataDir.empty()) {
    fs::path overlay = fs::path(platformOptions.dataDir) / relative;
    std::error_code error;
    if (fs::is_regular_file(overlay, error)) return overlay.string();
  }
  return (fs::path(platform.gameDir) / relative).string();
}

// The save folder: named outright, a fresh temporary one for headless and
// scripted runs, "savedata" beside the game when writable, otherwise the
// user's data folder.
bool InitSaveFolder() {
  platform.saveDirIsTemporary = false;
  if (!platformOptions.saveDir.empty()) {
    if (!FolderIsWritable(platformOptions.saveDir)) {
      std::fprintf(stderr, "morvane: cannot use the save folder %s\n", platformOptions.saveDir.c_str());
      return false;
    }
    platform.saveDir = platformOptions.saveDir;
  } else if (platformOptions.headless || platform.scripted) {
    std::string pattern = (fs::temp_directory_path() / "morvane-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    platform.saveDir = pattern;
    platform.saveDirIsTemporary = true;
  } else if (FolderIsWritable(fs::path(platform.gameDir) / "savedata")) {
    platform.saveDir = (fs::path(platform.gameDir) / "savedata").string();
  } else {
    char* pref = SDL_GetPrefPath("morvane", "morvane");
    if (!pref) return false;
    platform.saveDir = pref;
    SDL_free(pref);
    if (!FolderIsWritable(platform.saveDir)) return false;
  }
  RemoveStaleTemporaries(platform.saveDir);
  if (!platform.saveDirIsTemporary) std::printf("morvane: saves in %s\n", platform.saveDir.c_str());
  return true;
}

void CleanUpSaveFolder() {
  if (!platform.saveDirIsTemporary) return;
  std::error_code error;
  fs::remove_all(platform.saveDir, error);
}

const std::string& SaveFolder() { return platform.saveDir; }

std::string SavePath(const char* fileName) {
  return (fs::path(platform.saveDir) / fileName).string();
}
