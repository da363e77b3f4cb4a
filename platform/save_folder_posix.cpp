// What the save folder needs from a POSIX system: the user's data folder, and
// a lock that keeps a second copy of the game out of a folder in use.
#include <fcntl.h>
#include <sys/file.h>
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

int lockFd = -1;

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
  std::string path = folder + "/" + kLockFileName;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kLockFileMode);
  if (fd < 0) {
    *why = std::string("cannot make its lock file ") + kLockFileName + ": " + std::strerror(errno);
    return false;
  }
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    *why = errno == EWOULDBLOCK ? "another copy of the game is using it"
                                : std::string("cannot lock it: ") + std::strerror(errno);
    close(fd);
    return false;
  }
  lockFd = fd;
  return true;
}

void UnlockSaveFolder() {
  if (lockFd < 0) return;
  close(lockFd);  // closing lets go of the lock
  lockFd = -1;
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
