// Telling the player what went wrong: one line each on standard error, and
// asset files read so that a damaged or odd one is named, never a hang.
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "platform/os.h"
#include "platform/platform.h"

namespace {

// Asset files already reported this run: a missing room background is named
// once, not at every visit of the room.
std::set<std::string> reportedAssets;

}  // namespace

void ReportProblem(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "morvane: %s\n", text);
  std::fflush(stderr);
}

void ReportAssetProblem(const std::string& path, const std::string& why) {
  if (!reportedAssets.insert(path).second) return;
  ReportProblem("%s: %s; the game plays on with nothing in its place", path.c_str(), why.c_str());
}

int OpenAssetFile(const std::string& resolvedPath, size_t maxBytes, size_t* size) {
  // Non-blocking, so that opening a FIFO returns at once.
  int fd = OsOpenForReading(resolvedPath);
  if (fd < 0) {
    ReportAssetProblem(resolvedPath, errno == ENOENT ? "missing" : std::strerror(errno));
    return -1;
  }
  bool regular = false;
  long long fileSize = 0;
  std::string why;
  if (!OsFileFacts(fd, &regular, &fileSize)) {
    why = std::strerror(errno);
  } else if (!regular) {
    why = "not a regular file";
  } else if (static_cast<unsigned long long>(fileSize) > maxBytes) {
    why = "too large (" + std::to_string(fileSize) + " bytes, at most " +
          std::to_string(maxBytes) + ")";
  }
  if (!why.empty()) {
    close(fd);
    ReportAssetProblem(resolvedPath, why);
    return -1;
  }
  *size = static_cast<size_t>(fileSize);
  return fd;
}

bool ReadAssetFile(const std::string& resolvedPath, size_t maxBytes, std::vector<uint8_t>* bytes) {
  bytes->clear();
  size_t size = 0;
  int fd = OpenAssetFile(resolvedPath, maxBytes, &size);
  if (fd < 0) return false;
  std::string why;
  try {
    bytes->resize(size);
  } catch (const std::bad_alloc&) {
    why = "no memory to load it";
  }
  size_t got = 0;
  while (why.empty() && got < bytes->size()) {
    ssize_t n = read(fd, bytes->data() + got, bytes->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n == 0) why = "shorter than its size says";
    if (n > 0) got += static_cast<size_t>(n);
  }
  close(fd);
  if (!why.empty()) {
    bytes->clear();
    ReportAssetProblem(resolvedPath, why);
    return false;
  }
  return true;
}
