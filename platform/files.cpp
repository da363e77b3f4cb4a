// Where assets are found and where saves go.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_io.h"
#include "platform/os.h"
#include "platform/platform_internal.h"

namespace fs = std::filesystem;

namespace {

// Where an installed game keeps its data, relative to the executable: the
// Debian layout (/usr/games with /usr/share/games/morvane), then the plain
// one (bin/ with share/morvane).
const char* const kInstalledDataFolders[] = {"../share/games/morvane", "../share/morvane"};
// A file every complete set of game data holds: room 1's terrain.
const char* const kDataMarker = "data/1.col";

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool FolderIsWritable(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return false;
  fs::path probe = folder / ".write-test";
  std::FILE* file = OsOpenFile(OsPathText(probe), "wb");
  if (!file) return false;
  std::fclose(file);
  fs::remove(probe, error);
  return true;
}

}  // namespace

// The game folder first, so that a build folder or an unpacked copy keeps
// its own data, then the installed data folders that exist.
void InitPaths() {
  char* base = SDL_GetBasePath();
  platform.gameDir = base ? base : "./";
  SDL_free(base);
  platform.dataDirs = {platform.gameDir};
  for (const char* folder : kInstalledDataFolders) {
    fs::path installed = (OsPath(platform.gameDir) / folder).lexically_normal();
    std::error_code error;
    if (fs::is_directory(installed, error)) platform.dataDirs.push_back(OsPathText(installed));
  }
  platform.installed =
      !IsFile(OsPath(platform.gameDir) / kDataMarker) && platform.dataDirs.size() > 1;
}

// The first of the overlay, the game folder and the installed data folders
// that holds the file; the game folder's path when none does, so that a
// message about a missing file names the place a player would look first.
std::string ResolveAssetPath(const char* path) {
  std::string relative = path;
  for (char& ch : relative)
    if (ch == '\\') ch = '/';
  if (!platformOptions.dataDir.empty()) {
    fs::path overlay = OsPath(platformOptions.dataDir) / OsPath(relative);
    if (IsFile(overlay)) return OsPathText(overlay);
  }
  for (const std::string& folder : platform.dataDirs) {
    fs::path candidate = OsPath(folder) / OsPath(relative);
    if (IsFile(candidate)) return OsPathText(candidate);
  }
  return OsPathText(OsPath(platform.gameDir) / OsPath(relative));
}

// The save folder: named outright, a fresh temporary one for headless and
// scripted runs, "savedata" beside the game when the game folder holds the
// data and is writable, otherwise the user's data folder. An installed game
// never writes beside its executable, even when run by root.
bool InitSaveFolder() {
  platform.saveDirIsTemporary = false;
  if (!platformOptions.saveDir.empty()) {
    if (!FolderIsWritable(OsPath(platformOptions.saveDir))) {
      std::fprintf(stderr, "morvane: cannot use the save folder %s\n", platformOptions.saveDir.c_str());
      return false;
    }
    platform.saveDir = platformOptions.saveDir;
  } else if (platformOptions.headless || platform.scripted) {
    if (!OsMakeTemporaryFolder("morvane-", &platform.saveDir)) return false;
    platform.saveDirIsTemporary = true;
  } else if (!platform.installed && FolderIsWritable(OsPath(platform.gameDir) / "savedata")) {
    platform.saveDir = OsPathText(OsPath(platform.gameDir) / "savedata");
  } else {
    char* pref = SDL_GetPrefPath("morvane", "morvane");
    if (!pref) return false;
    platform.saveDir = pref;
    SDL_free(pref);
    if (!FolderIsWritable(OsPath(platform.saveDir))) return false;
  }
  RemoveStaleTemporaries(platform.saveDir);
  if (!platform.saveDirIsTemporary) std::printf("morvane: saves in %s\n", platform.saveDir.c_str());
  return true;
}

void CleanUpSaveFolder() {
  if (!platform.saveDirIsTemporary) return;
  std::error_code error;
  fs::remove_all(OsPath(platform.saveDir), error);
}

const std::string& SaveFolder() { return platform.saveDir; }

std::string SavePath(const char* fileName) {
  return OsPathText(OsPath(platform.saveDir) / OsPath(fileName));
}
