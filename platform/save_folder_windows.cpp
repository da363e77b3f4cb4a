// What the save folder needs from Windows: the user's data folder, and a lock
// that keeps a second copy of the game out of a folder in use.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <SDL.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/os.h"
#include "platform/platform_internal.h"

namespace {

// Held by the copy of the game that uses the folder; Windows lets go of it
// when that copy ends, however it ends.
constexpr const char* kLockFileName = "morvane.lock";
// The lock covers the file's first byte (it may lie past the end).
constexpr DWORD kLockedBytes = 1;

int lockFd = -1;

}  // namespace

bool LockSaveFolder(const std::string& folder, std::string* why) {
  UnlockSaveFolder();
  std::string path = folder + "/" + kLockFileName;
  int fd = _wopen(OsPath(path).c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
  if (fd < 0) {
    *why = std::string("cannot make its lock file ") + kLockFileName + ": " + std::strerror(errno);
    return false;
  }
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  OVERLAPPED from{};
  if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, kLockedBytes, 0,
                  &from)) {
    DWORD error = GetLastError();
    *why = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING
               ? std::string("another copy of the game is using it")
               : "cannot lock it: Windows error " + std::to_string(error);
    _close(fd);
    return false;
  }
  lockFd = fd;
  return true;
}

// An open lock file cannot be deleted or replaced on Windows: it is the one.
bool SaveFolderStillLocked(std::string*) { return true; }

void UnlockSaveFolder() {
  if (lockFd < 0) return;
  _close(lockFd);  // closing lets go of the lock
  lockFd = -1;
}

// The user's roaming application data, %APPDATA%\morvane\morvane\, as SDL
// names it (it makes the folder).
bool FindUserDataFolder(std::string* folder, std::string* why) {
  char* pref = SDL_GetPrefPath("morvane", "morvane");
  if (!pref) {
    *why = std::string("no user data folder: ") + SDL_GetError();
    return false;
  }
  *folder = pref;
  SDL_free(pref);
  return true;
}
