// What the save folder needs from a POSIX system: the user's data folder, and
// a lock that keeps a second copy of the game out of a folder in use.
//
// The lock is taken on the folder itself, which no file deleted inside it
// can undo, and on its lock file, which older versions of the game take.
// Where a folder cannot be locked (some network file systems), the lock
// file alone serves: it must still be the file named morvane.lock, checked
// when it is taken and before each save, since a file deleted while locked
// would let a second copy lock a new one. Where nothing can be locked at all
// (ENOLCK: a network file system without its lock service), the game plays
// and warns that two copies could overwrite each other's saves.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/platform_internal.h"

namespace {

// Held by the copy of the game that uses the folder; the system lets go of
// it when that copy ends, however it ends.
constexpr const char* kLockFileName = "morvane.lock";
constexpr mode_t kLockFileMode = 0644;
// Where the user's data folder keeps the game's saves, as SDL names it.
constexpr const char* kUserFolderTail = "/morvane/morvane/";

int lockFd = -1;      // the lock file, locked
int folderFd = -1;    // the folder, locked (-1 where folders cannot be locked)
std::string lockPath;
// Taking a lock file deleted between its open and its lock is tried again.
constexpr int kLockAttempts = 5;

// Errors that say no lock of this kind can be had here (rather than that
// another copy holds it).
bool LocksUnavailable(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL ||
         error == EBADF || error == ENOSYS;
}

// Whether fd is the file now named path.
bool IsFileNamed(int fd, const std::string& path) {
  struct stat held {}, named {};
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

enum class LockResult { Taken, Busy, Unavailable, Failed };

// Opens and locks the lock file at path until the locked file is the one
// named path. *fd holds it when Taken.
LockResult LockFileNamed(const std::string& path, int* fd, std::string* why) {
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    int opened = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
    if (opened < 0) {
      *why = std::string("cannot make its lock file ") + kLockFileName + ": " + std::strerror(errno);
      return LockResult::Failed;
    }
    int result;
    while ((result = flock(opened, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
      int error = errno;
      close(opened);
      if (error == EWOULDBLOCK) return LockResult::Busy;
      *why = std::string("cannot lock it: ") + std::strerror(error);
      return LocksUnavailable(error) ? LockResult::Unavailable : LockResult::Failed;
    }
    if (IsFileNamed(opened, path)) {
      *fd = opened;
      return LockResult::Taken;
    }
    close(opened);  // deleted or replaced meanwhile: that lock keeps nobody out
  }
  *why = std::string("its lock file ") + kLockFileName + " keeps being replaced";
  return LockResult::Failed;
}

// An environment variable that names a folder: set, and an absolute path.
// An empty or relative one names no folder (it would put the saves at the
// root of the file system, or wherever the game happens to be started).
const char* AbsoluteFolderVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? value : nullptr;
}

}  // namespace

bool LockSaveFolder(const std::string& folder, std::string* why) {
  UnlockSaveFolder();
  why->clear();
  constexpr const char* kBusy = "another copy of the game is using it";
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    int result;
    while ((result = flock(dir, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
      folderFd = dir;
    } else {
      int error = errno;
      close(dir);
      if (error == EWOULDBLOCK) {
        *why = kBusy;
        return false;
      }
    }
  }
  lockPath = folder + "/" + kLockFileName;
  switch (LockFileNamed(lockPath, &lockFd, why)) {
    case LockResult::Taken: return true;
    case LockResult::Busy: *why = kBusy; break;
    case LockResult::Unavailable:
      if (folderFd >= 0) {  // the folder's lock serves alone
        why->clear();
        return true;
      }
      *why = "the folder cannot be locked here (" + *why +
             "): a second copy of the game on it could overwrite this one's saves";
      return true;
    case LockResult::Failed: break;
  }
  UnlockSaveFolder();
  return false;
}

bool SaveFolderStillLocked(std::string* why) {
  if (folderFd >= 0 || lockFd < 0) return true;  // the folder's own lock, or none to be had
  if (IsFileNamed(lockFd, lockPath)) return true;
  // The locked file was deleted or replaced: take the one named now, unless
  // another copy of the game has.
  int fd = -1;
  std::string reason;
  switch (LockFileNamed(lockPath, &fd, &reason)) {
    case LockResult::Taken:
      close(lockFd);
      lockFd = fd;
      return true;
    case LockResult::Busy:
      *why = "another copy of the game has taken the save folder (its lock file " +
             std::string(kLockFileName) + " was replaced)";
      return false;
    default:
      *why = "the save folder's lock file " + std::string(kLockFileName) +
             " was removed and cannot be taken again (" + reason + ")";
      return false;
  }
}

void UnlockSaveFolder() {
  // Closing lets go of a lock.
  if (lockFd >= 0) close(lockFd);
  if (folderFd >= 0) close(folderFd);
  lockFd = folderFd = -1;
}

bool FindUserDataFolder(std::string* folder, std::string* why) {
  if (const char* data = AbsoluteFolderVariable("XDG_DATA_HOME")) {
    *folder = std::string(data) + kUserFolderTail;
  } else if (const char* home = AbsoluteFolderVariable("HOME")) {
    *folder = std::string(home) + "/.local/share" + kUserFolderTail;
  } else {
    *why = "neither XDG_DATA_HOME nor HOME names a folder";
    return false;
  }
  return true;
}
