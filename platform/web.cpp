// The game in a web browser: the page's clock and the game's yield to the
// page, the saves kept in the browser's storage, the tab's hold on them, and
// full screen through the page (web/index.html does its half).
//
// The game's loops wait on the 5 ms clock as everywhere; a page cannot sleep,
// so the wait hands the thread back to the browser until its next animation
// frame, and the steps that fell due meanwhile then run one after another.
// The game's clock is that of its steps: it moves 5 ms per step as long as
// the steps keep up with real time, and gives up what it has fallen behind
// by beyond a few frames (a tab in the background, a slow machine) instead of
// racing to catch up.
#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os.h"
#include "platform/platform_internal.h"

namespace {

constexpr int kFrameMillis = 5;
// How far the game's clock may fall behind real time before it lets go.
constexpr double kLargestLagMillis = 50.0;
// A frame is drawn at least this often, even when the steps run behind.
constexpr double kLongestUndrawnMillis = 33.0;
// Where the page keeps the saves (the page mounts the browser's storage there).
constexpr const char* kSaveFolder = "/savedata";

double clockStart = -1.0;  // emscripten_get_now() at the first look
double gameClock = 0.0;    // the game's clock, in milliseconds
double lastDrawnAt = -1e9;

double RealMillis() {
  double now = emscripten_get_now();
  if (clockStart < 0.0) clockStart = now;
  return now - clockStart;
}

// Keeps the game's clock within kLargestLagMillis of real time.
void LetGoOfLag(double real) {
  if (real - gameClock > kLargestLagMillis) gameClock = real;
}

bool InSaveFolder(const std::string& path) {
  return path == kSaveFolder || path.rfind(std::string(kSaveFolder) + "/", 0) == 0;
}

}  // namespace

// Resumes at the browser's next animation frame (a hidden tab gets none: the
// game then rests until it is shown again).
EM_ASYNC_JS(void, WebAwaitAnimationFrame, (), {
  await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

// Writes the save folder through to the browser's storage; 1 when done,
// else 0 with the browser's reason kept for WebLastStorageError.
EM_ASYNC_JS(int, WebSyncSaveFolder, (), {
  return await new Promise(function(resolve) {
    FS.syncfs(false, function(error) {
      Module.morvaneStorageError = error ? String(error.message || error) : "";
      resolve(error ? 0 : 1);
    });
  });
});

EM_JS(char*, WebLastStorageError, (), {
  return stringToNewUTF8(Module.morvaneStorageError || "unknown reason");
});

// Whether this tab holds the saves (the page asks the browser for the lock
// before the game starts).
EM_JS(int, WebHoldsSaves, (), { return Module.morvaneHoldsSaves ? 1 : 0; });

EM_JS(void, WebAskFullScreen, (int full), {
  if (Module.morvaneSetFullScreen) Module.morvaneSetFullScreen(full != 0);
});

EM_JS(int, WebIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });

int WebClockMillis() {
  LetGoOfLag(RealMillis());
  return static_cast<int>(gameClock);
}

void WebWaitUntil(int millis) {
  double real = RealMillis();
  if (real < millis) {
    WebAwaitAnimationFrame();
    return;  // the caller looks at the clock again
  }
  if (gameClock < millis) gameClock = millis;
  LetGoOfLag(real);
}

void WebRestWhileAway() { WebAwaitAnimationFrame(); }

// The frame now beginning is the last before the game waits for the page
// (the page shows only that one), or nothing has been drawn for a while.
bool WebFrameIsShown() {
  double real = RealMillis();
  if (real - gameClock < kFrameMillis || real - lastDrawnAt >= kLongestUndrawnMillis) {
    lastDrawnAt = real;
    return true;
  }
  return false;
}

void WebSetFullScreen(bool full) { WebAskFullScreen(full ? 1 : 0); }

bool WebFullScreen() { return WebIsFullScreen() != 0; }

// ---- What the other systems' files give, the page's way ----

// The font shipped in the page's data, as on Windows.
std::string OsFindJapaneseFont() {
  std::string path = ResolveAssetPath("fonts\\VL-Gothic-Regular.ttf");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return "";
  std::fclose(file);
  return path;
}

// The page's files have no rename that refuses to replace, nor hard links;
// only this tab writes its folders (the saves' lock keeps other tabs out),
// so a look before the rename cannot be overtaken.
bool OsRenameWithoutReplacing(const std::string& from, const std::string& to) {
  struct stat info;
  if (stat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// A rename is done once the browser's storage has it; false with the
// browser's reason.
bool OsFlushFolder(const std::string& folder, std::string* failure) {
  if (!InSaveFolder(folder)) return true;  // a test's folder lives only in the page
  if (WebSyncSaveFolder()) return true;
  char* reason = WebLastStorageError();
  *failure = std::string("writing the saves into the browser's storage: ") + reason;
  free(reason);
  return false;
}

// Only the saves' folder is shared between tabs; a test's lives in its page.
bool LockSaveFolder(const std::string& folder, std::string* why) {
  if (!InSaveFolder(folder) || WebHoldsSaves()) return true;
  *why = "another copy of the game is using it (the game is open in another tab or window)";
  return false;
}

void MatchWindowWithoutManager(const SDL_Rect&) {}  // the browser keeps the page's window

void UnlockSaveFolder() {}  // the browser lets go when the tab closes

bool FindUserDataFolder(std::string* folder, std::string*) {
  *folder = kSaveFolder;
  return true;
}

bool WebFetchFile(const std::string& url, const std::string& path) {
  std::string folder = path.substr(0, path.rfind('/'));
  if (!folder.empty()) mkdir(folder.c_str(), 0755);
  emscripten_wget(url.c_str(), path.c_str());
  struct stat fetched;
  return stat(path.c_str(), &fetched) == 0;
}
