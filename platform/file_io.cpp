// Reading and writing the game's small files with every failure named.
#include "platform/file_io.h"

#include "platform/os.h"
#include "platform/platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/os.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemporarySuffix = ".tmp";

std::string Because(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Closes fd, keeping the errno of an earlier failure.
void CloseQuietly(int fd) {
  int reason = errno;
  close(fd);
  errno = reason;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t wrote = write(fd, bytes, size);
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (wrote == 0) {  // a write that makes no progress: the disk is full
      errno = ENOSPC;
      return false;
    }
    bytes += wrote;
    size -= static_cast<size_t>(wrote);
  }
  return true;
}

// The game's own files in a save folder; only their temporaries are removed.
bool IsOwnFileName(const std::string& name) {
  if (name == "config.dat" || name == "settings.json") return true;
  for (const char* stem : {"file", "start", "time"}) {
    for (char slot = '1'; slot <= '4'; ++slot) {
      std::string dat = std::string(stem) + slot + ".dat";
      if (name == dat || name == dat + ".bak") return true;
    }
  }
  return false;
}

}  // namespace

ReadOutcome ReadSmallFile(const std::string& path, uint8_t* buffer, size_t capacity,
                          size_t* size, std::string* reason) {
  *size = 0;
  // Non-blocking, so that a FIFO or a device never hangs the game.
  int fd = OsOpenForReading(path);
  if (fd < 0) {
    if (errno == ENOENT) return ReadOutcome::Missing;
    *reason = std::strerror(errno);
    return ReadOutcome::Unreadable;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    *reason = std::strerror(errno);
    CloseQuietly(fd);
    return ReadOutcome::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = "not a regular file";
    close(fd);
    return ReadOutcome::Unreadable;
  }
  while (*size < capacity) {
    ssize_t got = read(fd, buffer + *size, capacity - *size);
    if (got < 0) {
      if (errno == EINTR) continue;
      *reason = std::strerror(errno);
      CloseQuietly(fd);
      return ReadOutcome::Unreadable;
    }
    if (got == 0) break;
    *size += static_cast<size_t>(got);
  }
  close(fd);  // nothing was written: a failed close loses nothing
  return ReadOutcome::Read;
}

std::string TemporaryPathFor(const std::string& path) {
  return path + kTemporarySuffix + "-" + std::to_string(OsProcessId());
}

bool WriteFileAtomically(const std::string& path, const void* bytes, size_t size,
                         std::string* failure) {
  failure->clear();
  std::string temporary = TemporaryPathFor(path);
  int fd = OsCreateForWriting(temporary);
  if (fd < 0) {
    *failure = Because("creating the temporary file");
    return false;
  }
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), size);
  if (!ok) *failure = Because("writing");
  if (ok && OsFlushFile(fd) != 0) {
    ok = false;
    *failure = Because("flushing to the disk");
  }
  if (ok) {
    if (close(fd) != 0) {
      ok = false;
      *failure = Because("closing");
    }
  } else {
    CloseQuietly(fd);
  }
  if (ok && !OsReplaceFile(temporary, path)) {
    ok = false;
    *failure = Because("renaming into place");
  }
  if (!ok) {
    int reason = errno;
    OsRemoveFile(temporary);
    errno = reason;
    return false;
  }
  std::string folder = OsPathText(OsPath(path).parent_path());
  bool flushed = OsFlushFolder(folder.empty() ? "." : folder, failure);
#ifdef __EMSCRIPTEN__
  // In a web page the file is written only once the browser's storage has
  // it: until then a reload would bring back the file before.
  if (!flushed) return false;
#endif
  (void)flushed;  // elsewhere the file is in place: the folder's flush only hardens it
  return true;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  return OsRenameWithoutReplacing(from, to);
}

bool FlushFolderOf(const std::string& path, std::string* failure) {
  std::string folder = OsPathText(OsPath(path).parent_path());
  return OsFlushFolder(folder.empty() ? "." : folder, failure);
}

bool MoveAsideNumbered(const std::string& path, const char* suffix, int most, std::string* kept,
                       std::string* why) {
  for (int n = 1; n <= most; ++n) {
    *kept = path + suffix + (n > 1 ? std::to_string(n) : "");
    if (RenameWithoutReplacing(path, *kept)) return true;
    if (errno != EEXIST) {
      *why = std::strerror(errno);
      return false;
    }
  }
  *why = std::to_string(most) + " damaged copies are kept already";
  return false;
}

void RemoveStaleTemporaries(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(OsPath(folder), error)) {
    std::string name = OsPathText(entry.path().filename());
    size_t mark = name.rfind(kTemporarySuffix);
    if (mark == std::string::npos || !IsOwnFileName(name.substr(0, mark))) continue;
    // ".tmp" alone (as older versions named it), or ".tmp-" and a process number.
    std::string tail = name.substr(mark + std::strlen(kTemporarySuffix));
    if (!tail.empty() && (tail[0] != '-' || tail.size() == 1 ||
                          tail.find_first_not_of("0123456789", 1) != std::string::npos))
      continue;
    if (!entry.is_regular_file(error)) continue;
    fs::remove(entry.path(), error);
  }
}

bool FinishOutputFile(std::FILE* file, const std::string& path, const char* what) {
  bool written = std::ferror(file) == 0;
  std::string why = written ? "" : "a write failed";
  if (std::fflush(file) != 0 && why.empty()) why = std::strerror(errno);
  if (std::fclose(file) != 0 && why.empty()) why = std::strerror(errno);
  if (why.empty()) return true;
  unlink(path.c_str());
  ReportProblem("cannot write the %s %s (%s); the file is removed", what, path.c_str(), why.c_str());
  return false;
}
