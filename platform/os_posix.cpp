// Linux and other POSIX systems: paths are bytes, renames are atomic, and
// fontconfig knows the fonts.
#include "platform/os.h"

#include <fcntl.h>
#include <signal.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as fopen does

// Set by the quit signals' handler; read at every frame.
volatile sig_atomic_t quitRequested = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A first request is noted for the next frame; a second one (the game did
// not end) ends it at once, as the signal would have without the watch.
void OnQuitSignal(int number) {
  if (quitRequested) {
    signal(number, SIG_DFL);
    raise(number);
    return;
  }
  quitRequested = 1;
}

// Reads errno as it stands, so call it straight after the step that failed.
[[maybe_unused]] std::string Because(const char* step) {  // the page has no use for it
  return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

void OsStartProcess(int*, char***) {}

void OsWatchQuitRequests() {
#ifndef __EMSCRIPTEN__
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the save under way goes on
  for (int number : kQuitSignals) sigaction(number, &action, nullptr);
  // A write past the file-size limit fails with EFBIG, and one into a pipe
  // nobody reads (a closed terminal's tee) with EPIPE: both are failed
  // writes the game reports, not the end of the game.
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
#endif
}

bool OsQuitRequested() { return quitRequested != 0; }

void OsNoteGameEnded() {}

std::filesystem::path OsPath(const std::string& utf8) { return std::filesystem::path(utf8); }

std::string OsPathText(const std::filesystem::path& path) { return path.string(); }

int OsAccess(const std::string& path, int mode) { return access(path.c_str(), mode); }

std::FILE* OsOpenFile(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

// Without O_NONBLOCK, opening a FIFO that has no writer would wait for one.
int OsOpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// An existing file is emptied by the open itself, before anything is written.
int OsCreateForWriting(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
}

// Asks about the open descriptor, not a path, so the answer holds even if the name now leads to
// another file. On failure the outputs are left untouched.
bool OsFileFacts(int fd, bool* regular, long long* size) {
  struct stat info;
  if (fstat(fd, &info) != 0) return false;
  *regular = S_ISREG(info.st_mode);
  *size = info.st_size;
  return true;
}

int OsFlushFile(int fd) { return fsync(fd); }

// The page's own OsFlushFolder, OsRenameWithoutReplacing and
// OsFindJapaneseFont are in web.cpp.
#ifndef __EMSCRIPTEN__
bool OsFlushFolder(const std::string& folder, std::string* failure) {
  // A rename changes the folder's own entries, so the folder itself needs a descriptor to sync.
  // O_DIRECTORY makes the open fail on anything else.
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    *failure = Because("opening the folder to flush it");
    return false;
  }
  if (fsync(fd) != 0 && errno != EINVAL) {  // EINVAL: a file system that cannot sync folders
    *failure = Because("flushing the folder");
    // close may change errno, so it is put back afterwards for the caller.
    int reason = errno;
    close(fd);
    errno = reason;
    return false;
  }
  if (close(fd) != 0) {
    *failure = Because("closing the folder");
    return false;
  }
  return true;
}

#endif

// Both names must be on the same file system, since rename does not copy between them.
bool OsReplaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

#ifndef __EMSCRIPTEN__
bool OsRenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Just these two errors mean the flag or the call is unsupported. Others, such as EEXIST for a
  // taken name, are final.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the no-replace rename: a hard link never replaces.
  if (link(from.c_str(), to.c_str()) != 0) return false;
  // After the link both names lead to one file. If the old name cannot be removed, the new one is
  // withdrawn, and errno keeps the first failure's reason.
  if (unlink(from.c_str()) != 0) {
    int reason = errno;
    unlink(to.c_str());
    errno = reason;
    return false;
  }
  return true;
}

#endif

bool OsRemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

// mkdtemp overwrites the six X's in place, so it needs a writable string, and the finished name is
// read back from it.
bool OsMakeUniqueFolder(const std::filesystem::path& base, const char* prefix, std::string* path) {
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return false;
  *path = pattern;
  return true;
}

long long OsProcessId() { return getpid(); }

// Seconds and nanoseconds join in one number: 2 s and 5 ns give 2000000005.
bool OsFileStamp(const std::string& path, long long* size, long long* time) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return false;
  *size = info.st_size;
  *time = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
  return true;
}

#ifndef __EMSCRIPTEN__
std::string OsFindJapaneseFont() {
  std::string found;
  if (!FcInit()) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
  // Both substitutions must come before FcFontMatch, which expects a completed pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    FcLangSet* langs = nullptr;
    // The match is merely the closest font and may lack Japanese, so its languages are checked
    // before its file is accepted.
    bool japanese = FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                    FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
    // The file name belongs to match, so it is copied into found before match is destroyed.
    if (japanese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      found = reinterpret_cast<const char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}
#endif

// steady_clock is CLOCK_MONOTONIC here: the deadline is slept to as it
// stands, so a late start of the sleep does not make it end later.
void OsSleepUntil(std::chrono::steady_clock::time_point deadline) {
  auto since = deadline.time_since_epoch();
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec at{};
  at.tv_sec = static_cast<time_t>(seconds.count());
  at.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}
