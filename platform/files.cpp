// Where assets are found and where saves go.
#include <SDL.h>

#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/os.h"
#include "platform/platform_internal.h"

namespace fs = std::filesystem;

namespace {

// Where an installed game keeps its data, relative to the executable: the
// Debian layout (/usr/games with /usr/share/games/morvane), then the plain
// one (bin/ with share/morvane).
const char* const kInstalledDataFolders[] = {"../share/games/morvane", "../share/morvane"};
// The warning of a save folder without a lock stays longer than a notice.
constexpr int kUnlockedNoticeMillis = 8000;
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
    // Anything of that name in the overlay is the file meant, even one that
    // is not a regular file: it is then named, as in the game folder, not
    // passed over for the game folder's copy.
    fs::path overlay = OsPath(platformOptions.dataDir) / OsPath(relative);
    std::error_code error;
    if (fs::exists(fs::symlink_status(overlay, error))) return OsPathText(overlay);
  }
  for (const std::string& folder : platform.dataDirs) {
    fs::path candidate = OsPath(folder) / OsPath(relative);
    if (IsFile(candidate)) return OsPathText(candidate);
  }
  return OsPathText(OsPath(platform.gameDir) / OsPath(relative));
}

namespace {

// Why folder cannot hold the saves (it is made when missing), or "".
std::string UnusableFolderReason(const std::string& folder) {
  std::error_code error;
  fs::create_directories(OsPath(folder), error);
  if (error) return error.message();
  if (!FolderIsWritable(OsPath(folder))) return "nothing can be written there";
  return "";
}

// A fresh folder of its own under the system's temporary folder.
bool MakeTemporaryFolder(std::string* folder, std::string* why) {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  const char* named = std::getenv("TMPDIR");
  std::string shown = named ? std::string("TMPDIR '") + named + "'" : "the temporary folder";
  if (error) {
    *why = shown + ": " + error.message();
    return false;
  }
  if (!OsMakeUniqueFolder(base, "morvane-", folder)) {
    *why = shown + " (" + OsPathText(base) + "): " + std::strerror(errno);
    return false;
  }
  return true;
}

// The save folder the run uses, or false with the reason.
bool ChooseSaveFolder(std::string* folder, std::string* why) {
  if (!platformOptions.saveDir.empty()) {
    *folder = platformOptions.saveDir;
    *why = UnusableFolderReason(*folder);
    if (why->empty()) return true;
    *why = "cannot use the save folder " + *folder + ": " + *why;
    return false;
  }
  if (platformOptions.headless || platform.scripted) {
    if (!MakeTemporaryFolder(folder, why)) {
      *why = "cannot make a temporary save folder in " + *why + "; --save-dir DIR names one";
      return false;
    }
    platform.saveDirIsTemporary = true;
    return true;
  }
  fs::path beside = OsPath(platform.gameDir) / "savedata";
  if (!platform.installed && FolderIsWritable(beside)) {
    *folder = OsPathText(beside);
    return true;
  }
  if (!FindUserDataFolder(folder, why)) {
    *why = "no folder for the saves: " + *why + "; --save-dir DIR names one";
    return false;
  }
  std::string unusable = UnusableFolderReason(*folder);
  if (unusable.empty()) return true;
  *why = "cannot use the save folder " + *folder + ": " + unusable + "; --save-dir DIR names another";
  return false;
}

}  // namespace

void ShowStartupProblem(const std::string& text) {
  // A scripted window is a test: nobody would close the box.
  if (platformOptions.headless || platform.scripted || !SDL_WasInit(SDL_INIT_VIDEO)) return;
#ifdef __EMSCRIPTEN__
  return;  // the page shows why the game ended in its own words
#endif
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "morvane", text.c_str(), nullptr);
}

// The save folder: named outright, a fresh temporary one for headless and
// scripted runs, "savedata" beside the game when the game folder holds the
// data and is writable, otherwise the user's data folder. An installed game
// never writes beside its executable, even when run by root. The folder is
// locked for the whole run: a second copy of the game on the same folder
// does not start, and only the copy holding the lock clears away what a
// crashed save left behind.
bool InitSaveFolder() {
  platform.saveDirIsTemporary = false;
  platform.saveDirRefused = false;
  std::string folder, why;
  if (!ChooseSaveFolder(&folder, &why)) {
    ReportProblem("%s", why.c_str());
    ShowStartupProblem(why);
    platform.saveDirRefused = true;
    return false;
  }
  platform.saveDir = folder;
  why.clear();
  if (!LockSaveFolder(folder, &why)) {
    std::string text = "the save folder " + folder + " is not used: " + why +
                       (why.find("another copy") == 0 ? "; close that copy first" : "");
    ReportProblem("%s", text.c_str());
    ShowStartupProblem(text);
    CleanUpSaveFolder();
    platform.saveDirRefused = true;
    return false;
  }
  if (!why.empty())  // no lock to be had: the player must know what that risks
    ShowNotice("SAVE FOLDER NOT LOCKED: RUN ONE COPY ONLY", "the save folder " + folder +
                                                                " is used without a lock: " + why,
               kUnlockedNoticeMillis);
  RemoveStaleTemporaries(platform.saveDir);
  if (!platform.saveDirIsTemporary) std::printf("morvane: saves in %s\n", platform.saveDir.c_str());
  return true;
}

bool OpenSaveFolderAlone() {
  InitPaths();
  return InitSaveFolder();
}

void CloseSaveFolderAlone() { CleanUpSaveFolder(); }

void CleanUpSaveFolder() {
  UnlockSaveFolder();
  if (!platform.saveDirIsTemporary) return;
  std::error_code error;
  fs::remove_all(OsPath(platform.saveDir), error);
  platform.saveDirIsTemporary = false;
}

bool SaveFolderRefused() { return platform.saveDirRefused; }

const std::string& SaveFolder() { return platform.saveDir; }

std::string SavePath(const char* fileName) {
  return OsPathText(OsPath(platform.saveDir) / OsPath(fileName));
}
