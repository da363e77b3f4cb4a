/* A fault-injection shim for the game's file calls, loaded with LD_PRELOAD.
 *
 * Only calls on paths under FAULT_DIR (and on descriptors opened there) are
 * counted, per kind: open read write fsync close rename unlink. Settings:
 *
 *   FAULT_DIR     the save folder (required; without it nothing is counted)
 *   FAULT_CALL    the kind of call to fail, or "any" with FAULT_MODE=kill
 *   FAULT_AT      its occurrence to fail, counting from 1
 *   FAULT_ERRNO   ENOSPC, EIO or EACCES (default EIO)
 *   FAULT_MODE    once:  only that occurrence fails (default)
 *                 short: that write writes half its bytes and says so
 *                 full:  that write is short and every later one fails with
 *                        ENOSPC, as on a disk that has just filled up
 *                 kill:  SIGKILL the process just before that call
 *   FAULT_COUNTS  a file that receives "KIND COUNT" lines at exit
 *   FAULT_FILE    only paths that contain this text are counted (one file of
 *                 the folder: "settings.json")
 *   FAULT_SLOW_FSYNC_MS  every fsync of the folder's files first sleeps this
 *                 long, as on a slow disk (counted or failed as usual)
 *   FAULT_FLOCK   every flock fails with this error (ENOLCK, EINVAL), as on a
 *                 file system without locks; FAULT_FLOCK_FOLDER only those
 *                 on folders, as where files lock but folders do not
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

enum Kind { kOpen, kRead, kWrite, kFsync, kClose, kRename, kUnlink, kKinds };
static const char* const kKindNames[kKinds] = {"open",  "read",   "write", "fsync",
                                               "close", "rename", "unlink"};

enum Mode { kOnce, kShort, kFull, kKill };

#define kMostDescriptors 4096

static int configured;
static const char* folder;
static size_t folderLength;
static const char* onlyFile;
static long slowFsyncMillis;
static int faultKind = -1;  /* -1: none; kKinds: any kind (kill only) */
static long faultAt;
static int faultErrno = EIO;
static int mode = kOnce;
static long counts[kKinds];
static long anyCount;
static int diskFull;
static char tracked[kMostDescriptors];

static void Configure(void) {
  if (configured) return;
  configured = 1;
  folder = getenv("FAULT_DIR");
  if (folder) folderLength = strlen(folder);
  onlyFile = getenv("FAULT_FILE");
  const char* slow = getenv("FAULT_SLOW_FSYNC_MS");
  if (slow) slowFsyncMillis = atol(slow);
  const char* call = getenv("FAULT_CALL");
  const char* at = getenv("FAULT_AT");
  if (call && at) {
    for (int k = 0; k < kKinds; ++k)
      if (strcmp(call, kKindNames[k]) == 0) faultKind = k;
    if (strcmp(call, "any") == 0) faultKind = kKinds;
    faultAt = atol(at);
  }
  const char* code = getenv("FAULT_ERRNO");
  if (code && strcmp(code, "ENOSPC") == 0) faultErrno = ENOSPC;
  if (code && strcmp(code, "EACCES") == 0) faultErrno = EACCES;
  const char* how = getenv("FAULT_MODE");
  if (how && strcmp(how, "short") == 0) mode = kShort;
  if (how && strcmp(how, "full") == 0) mode = kFull;
  if (how && strcmp(how, "kill") == 0) mode = kKill;
}

static int InFolder(const char* path) {
  Configure();
  return folder && path && strncmp(path, folder, folderLength) == 0 &&
         (!onlyFile || strstr(path, onlyFile));
}

static int IsTracked(int fd) { return fd >= 0 && fd < kMostDescriptors && tracked[fd]; }

/* Counts one call of kind; returns 1 when this one is to fail. */
static int Hit(int kind) {
  long seen = ++counts[kind];
  ++anyCount;
  if (mode == kKill) {
    if ((faultKind == kKinds && anyCount == faultAt) || (faultKind == kind && seen == faultAt))
      kill(getpid(), SIGKILL);
    return 0;
  }
  return faultKind == kind && seen == faultAt;
}

typedef int (*OpenCall)(const char*, int, ...);
typedef ssize_t (*ReadCall)(int, void*, size_t);
typedef ssize_t (*WriteCall)(int, const void*, size_t);
typedef int (*FdCall)(int);
typedef int (*RenameCall)(const char*, const char*);
typedef int (*RenameAt2Call)(int, const char*, int, const char*, unsigned);
typedef int (*UnlinkCall)(const char*);
typedef int (*FlockCall)(int, int);

/* The libc function that this shim stands in front of. */
#define REAL(name, type) \
  static type real_##name; \
  if (!real_##name) real_##name = (type)dlsym(RTLD_NEXT, #name)

static int OpenCommon(const char* path, int flags, mode_t perms, OpenCall real) {
  if (!InFolder(path)) return real(path, flags, perms);
  if (Hit(kOpen)) {
    errno = faultErrno;
    return -1;
  }
  int fd = real(path, flags, perms);
  if (fd >= 0 && fd < kMostDescriptors) tracked[fd] = 1;
  return fd;
}

/* open and open64 take a mode only when they may create the file. */
#define OPEN_WRAPPER(name)                                   \
  int name(const char* path, int flags, ...) {               \
    REAL(name, OpenCall);                                    \
    mode_t perms = 0;                                        \
    if (flags & (O_CREAT | O_TMPFILE)) {                     \
      va_list args;                                          \
      va_start(args, flags);                                 \
      perms = va_arg(args, mode_t);                          \
      va_end(args);                                          \
    }                                                        \
    return OpenCommon(path, flags, perms, real_##name);      \
  }
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)

ssize_t read(int fd, void* buffer, size_t size) {
  REAL(read, ReadCall);
  if (IsTracked(fd) && Hit(kRead)) {
    errno = faultErrno;
    return -1;
  }
  return real_read(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  REAL(write, WriteCall);
  if (!IsTracked(fd)) return real_write(fd, buffer, size);
  if (diskFull) {
    ++counts[kWrite];
    errno = ENOSPC;
    return -1;
  }
  if (Hit(kWrite)) {
    if (mode == kOnce) {
      errno = faultErrno;
      return -1;
    }
    if (mode == kFull) diskFull = 1;
    return real_write(fd, buffer, size / 2);  /* short */
  }
  return real_write(fd, buffer, size);
}

int fsync(int fd) {
  REAL(fsync, FdCall);
  if (IsTracked(fd) && slowFsyncMillis > 0) {
    struct timespec pause = {slowFsyncMillis / 1000, (slowFsyncMillis % 1000) * 1000000L};
    nanosleep(&pause, NULL);
  }
  if (IsTracked(fd) && Hit(kFsync)) {
    errno = faultErrno;
    return -1;
  }
  return real_fsync(fd);
}

int close(int fd) {
  REAL(close, FdCall);
  if (!IsTracked(fd)) return real_close(fd);
  tracked[fd] = 0;
  int fail = Hit(kClose);
  int result = real_close(fd);  /* the descriptor is gone either way, as on Linux */
  if (fail) {
    errno = faultErrno;
    return -1;
  }
  return result;
}

int rename(const char* from, const char* to) {
  REAL(rename, RenameCall);
  if (InFolder(to) && Hit(kRename)) {
    errno = faultErrno;
    return -1;
  }
  return real_rename(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  REAL(renameat2, RenameAt2Call);
  if (InFolder(to) && Hit(kRename)) {
    errno = faultErrno;
    return -1;
  }
  return real_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
  REAL(unlink, UnlinkCall);
  if (InFolder(path) && Hit(kUnlink)) {
    errno = faultErrno;
    return -1;
  }
  return real_unlink(path);
}

static int ErrnoNamed(const char* name) {
  if (!name) return 0;
  if (strcmp(name, "ENOLCK") == 0) return ENOLCK;
  if (strcmp(name, "EINVAL") == 0) return EINVAL;
  if (strcmp(name, "EBADF") == 0) return EBADF;
  return EIO;
}

int flock(int fd, int operation) {
  REAL(flock, FlockCall);
  int every = ErrnoNamed(getenv("FAULT_FLOCK"));
  int folders = ErrnoNamed(getenv("FAULT_FLOCK_FOLDER"));
  struct stat info;
  if (every || (folders && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))) {
    errno = every ? every : folders;
    return -1;
  }
  return real_flock(fd, operation);
}

__attribute__((destructor)) static void WriteCounts(void) {
  const char* out = getenv("FAULT_COUNTS");
  if (!out) return;
  FILE* file = fopen(out, "w");
  if (!file) return;
  for (int k = 0; k < kKinds; ++k) fprintf(file, "%s %ld\n", kKindNames[k], counts[k]);
  fclose(file);
}
