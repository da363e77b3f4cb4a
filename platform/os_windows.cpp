// Windows: UTF-8 paths inside the game become UTF-16 at the system's calls,
// files are bytes (never text mode), a rename over an existing file is
// MoveFileExW's, and the Japanese font is the one shipped beside the game.
#include "platform/os.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

// The font shipped in the game folder (VL Gothic, with its licence beside it).
constexpr const char* kShippedFont = "fonts\\VL-Gothic-Regular.ttf";
// How many names a new temporary folder tries before giving up.
constexpr int kTemporaryNameTries = 100;
// FILETIME counts 100-nanosecond steps.
constexpr long long kNanosecondsPerFileTimeStep = 100;
// Windows ends a process a few seconds after its console closes or the
// session ends; the handler waits for the game's closing save up to this.
constexpr DWORD kLongestClosingWaitMillis = 4000;
constexpr DWORD kClosingCheckMillis = 10;

// Set by the console's handler (a thread of its own); read at every frame.
std::atomic<bool> quitRequested{false};
std::atomic<bool> gameEnded{false};

// Ctrl+C and Ctrl+Break ask the game to end at its next frame (a second one
// is left to Windows, which ends the game at once). The console closing, the
// user logging off and the system shutting down end the process once the
// handler returns: it waits for the game's closing save first.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  bool again = quitRequested.exchange(true);
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return again ? FALSE : TRUE;
  for (DWORD waited = 0; !gameEnded && waited < kLongestClosingWaitMillis;
       waited += kClosingCheckMillis)
    Sleep(kClosingCheckMillis);
  return TRUE;
}

std::wstring Widen(const std::string& text) {
  if (text.empty()) return std::wstring();
  int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string text(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                      nullptr, nullptr);
  return text;
}

// errno for the last failed Windows call, so that messages read as on Linux.
void SetErrnoFromLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      errno = EACCES;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    default:
      errno = EIO;
  }
}

// Points a standard stream at the parent's console when it has nowhere to go.
void ReopenOnConsole(DWORD which, std::FILE* stream) {
  HANDLE handle = GetStdHandle(which);
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return;  // redirected: keep it
  if (std::freopen("CONOUT$", "wt", stream)) std::setvbuf(stream, nullptr, _IONBF, 0);
}

}  // namespace

void OsStartProcess(int* argc, char*** argv) {
  _fmode = _O_BINARY;  // every file the game opens holds bytes, not text
  // A GUI program has no console: started from a terminal, it borrows that
  // one for --help, --version and errors; started from Explorer, nothing shows.
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  bool missing = out == nullptr || out == INVALID_HANDLE_VALUE || err == nullptr ||
                 err == INVALID_HANDLE_VALUE;
  if (missing && AttachConsole(ATTACH_PARENT_PROCESS)) {
    ReopenOnConsole(STD_OUTPUT_HANDLE, stdout);
    ReopenOnConsole(STD_ERROR_HANDLE, stderr);
  }
  // The arguments as UTF-8, whatever the system's code page.
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return;
  texts.clear();
  for (int i = 0; i < count; ++i) texts.push_back(Narrow(wide[i]));
  LocalFree(wide);
  pointers.clear();
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  *argc = count;
  *argv = pointers.data();
}

void OsWatchQuitRequests() { SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool OsQuitRequested() { return quitRequested; }

void OsNoteGameEnded() { gameEnded = true; }

std::filesystem::path OsPath(const std::string& utf8) { return std::filesystem::path(Widen(utf8)); }

std::string OsPathText(const std::filesystem::path& path) { return Narrow(path.wstring()); }

int OsAccess(const std::string& path, int mode) {
  constexpr int kExecuteBit = 1;  // X_OK, which _waccess refuses
  return _waccess(Widen(path).c_str(), mode & ~kExecuteBit);
}

std::FILE* OsOpenFile(const std::string& path, const char* mode) {
  std::wstring wideMode = Widen(mode);
  if (wideMode.find(L'b') == std::wstring::npos) wideMode += L'b';
  return _wfopen(Widen(path).c_str(), wideMode.c_str());
}

int OsOpenForReading(const std::string& path) {
  return _wopen(Widen(path).c_str(), _O_RDONLY | _O_BINARY);
}

int OsCreateForWriting(const std::string& path) {
  return _wopen(Widen(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}

bool OsFileFacts(int fd, bool* regular, long long* size) {
  struct _stat64 info;
  if (_fstat64(fd, &info) != 0) return false;
  *regular = (info.st_mode & _S_IFMT) == _S_IFREG;
  *size = info.st_size;
  return true;
}

int OsFlushFile(int fd) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (!FlushFileBuffers(handle)) {
    SetErrnoFromLastError();
    return -1;
  }
  return 0;
}

// MoveFileExW with MOVEFILE_WRITE_THROUGH returns only once the rename is on
// the disk; a folder cannot be flushed on its own.
bool OsFlushFolder(const std::string&, std::string*) { return true; }

bool OsReplaceFile(const std::string& from, const std::string& to) {
  if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  SetErrnoFromLastError();
  return false;
}

bool OsRenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  SetErrnoFromLastError();
  return false;
}

bool OsRemoveFile(const std::string& path) {
  if (DeleteFileW(Widen(path).c_str())) return true;
  SetErrnoFromLastError();
  return false;
}

bool OsMakeUniqueFolder(const std::filesystem::path& base, const char* prefix, std::string* path) {
  static std::atomic<unsigned> counter{0};
  const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    unsigned long long seed = GetTickCount64() * 2654435761ULL ^ (GetCurrentProcessId() << 16) ^
                              (counter++ * 40503ULL);
    std::string name = prefix;
    for (int i = 0; i < 6; ++i, seed /= 36) name += letters[seed % 36];
    std::filesystem::path folder = base / Widen(name);
    if (CreateDirectoryW(folder.c_str(), nullptr)) {
      *path = OsPathText(folder);
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  SetErrnoFromLastError();
  return false;
}

long long OsProcessId() { return GetCurrentProcessId(); }

bool OsFileStamp(const std::string& path, long long* size, long long* time) {
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &info)) return false;
  *size = static_cast<long long>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
  long long steps = static_cast<long long>(info.ftLastWriteTime.dwHighDateTime) << 32 |
                    info.ftLastWriteTime.dwLowDateTime;
  *time = steps * kNanosecondsPerFileTimeStep;
  return true;
}

std::string OsFindJapaneseFont() {
  std::string path = ResolveAssetPath(kShippedFont);
  DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  return path;
}

// A high-resolution waitable timer (Windows 10 1803 and later) wakes once,
// within a fraction of a millisecond of its time. Where the system has none,
// the thread sleeps until a millisecond before the deadline (the timer's
// resolution), then naps in short steps.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
namespace {
constexpr auto kCoarseSleepMargin = std::chrono::microseconds(1000);
constexpr auto kCoarseNap = std::chrono::microseconds(200);
constexpr long long kNanosecondsPerTimerStep = 100;
}  // namespace

void OsSleepUntil(std::chrono::steady_clock::time_point deadline) {
  static HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                               TIMER_ALL_ACCESS);
  auto left = deadline - std::chrono::steady_clock::now();
  if (left <= left.zero()) return;
  if (timer) {
    LARGE_INTEGER due;
    due.QuadPart = -std::max<long long>(
        1, std::chrono::duration_cast<std::chrono::nanoseconds>(left).count() / kNanosecondsPerTimerStep);
    if (SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
      WaitForSingleObject(timer, INFINITE);
      return;
    }
  }
  if (left > kCoarseSleepMargin)
    std::this_thread::sleep_for(left - kCoarseSleepMargin);
  else
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kCoarseNap));
}
