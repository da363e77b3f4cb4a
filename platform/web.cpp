// The game in a web browser: the page's clock and the game's yield to the
// page, the saves kept in the browser's storage, the tab's hold on them, the
// save when the page is hidden, EXPORT SAVES and IMPORT SAVES, and full
// screen through the page (web/page.html and web/app.js do their half).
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
// The file the page and the game pass the saves in (the page's memory).
constexpr const char* kSavesTransferFile = "/tmp/morvane-saves";
constexpr int kImportAsked = 2;  // (1 asks for the export)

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
// game then rests until it is shown again), or at once when the page is
// hidden (the page calls morvaneWake), so that the game can save.
EM_ASYNC_JS(void, WebAwaitAnimationFrame, (), {
  await new Promise(function(resolve) {
    Module.morvaneWake = resolve;
    requestAnimationFrame(function() { resolve(); });
  });
  Module.morvaneWake = null;
});

// Whether the page was hidden since the last look (the page sets it).
EM_JS(int, WebTakePageHidden, (), {
  var hidden = Module.morvanePageHidden ? 1 : 0;
  Module.morvanePageHidden = false;
  return hidden;
});

// Writes the save folder through to the browser's storage; 1 when done,
// else 0 with the browser's reason kept for WebLastStorageError. A closing
// page gets no time to wait for the storage: there the page keeps the folder
// at once its own way (morvaneKeepClosingSaves, web/app.js), also for a
// write already waiting, so that the whole save is done before the page goes.
EM_ASYNC_JS(int, WebSyncSaveFolder, (), {
  var closing = function() {
    return Module.morvaneKeepClosingSaves && Module.morvaneKeepClosingSaves() ? null
                                                                              : new Error("the page closed");
  };
  return await new Promise(function(resolve) {
    var settled = false;
    var settle = function(error) {
      if (settled) return;
      settled = true;
      Module.morvaneSettleSync = null;
      Module.morvaneStorageError = error ? String(error.message || error) : "";
      if (!error && Module.morvaneSaved) Module.morvaneSaved();
      resolve(error ? 0 : 1);
    };
    if (Module.morvanePageClosing) return settle(closing());
    Module.morvaneSettleSync = function() { settle(closing()); };
    FS.syncfs(false, settle);
  });
});

// The build's version the page's files are asked for under ("" without one).
EM_JS(char*, WebBuildVersion, (), {
  return stringToNewUTF8((window.morvaneApp && morvaneApp.version) || "");
});

EM_JS(char*, WebLastStorageError, (), {
  return stringToNewUTF8(Module.morvaneStorageError || "unknown reason");
});

// Whether this tab holds the saves (the page asks the browser for the lock
// before the game starts).
EM_JS(int, WebHoldsSaves, (), { return Module.morvaneHoldsSaves ? 1 : 0; });
// A run started from the page's address (a test run), not a player's page.
EM_JS(int, WebRunsATest, (), { return (window.morvaneApp && morvaneApp.testRun) ? 1 : 0; });

// The page's EXPORT SAVES (1) or IMPORT SAVES (2) asked for since the last
// look, and the file the page's memory holds for it; 0 for none.
EM_JS(int, WebTakeSavesTransfer, (), {
  var kind = Module.morvaneTransferKind || 0;
  Module.morvaneTransferKind = 0;
  return kind;
});

EM_JS(void, WebSavesTransferDone, (int done, const char* message), {
  if (Module.morvaneTransferDone) Module.morvaneTransferDone(done !== 0, UTF8ToString(message));
});

// Lets go of the saves' lock: the game has ended, another tab may have them.
EM_JS(void, WebReleaseSaves, (), {
  if (Module.morvaneReleaseSaves) Module.morvaneReleaseSaves();
});

EM_JS(void, WebAskFullScreen, (int full), {
  if (Module.morvaneSetFullScreen) Module.morvaneSetFullScreen(full != 0);
});

EM_JS(int, WebIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });

int WebClockMillis() {
  LetGoOfLag(RealMillis());
  return static_cast<int>(gameClock);
}

// Hands the thread to the page; a page hidden meanwhile is saved for, and
// the saves are exported or imported when the page asked for it.
static void AwaitPage() {
  WebAwaitAnimationFrame();
  if (WebTakePageHidden()) NotePageHidden();
  if (!SavesCanTransfer()) return;  // the page's ask waits for the game
  int asked = WebTakeSavesTransfer();
  if (asked == 0) return;
  std::string message;
  bool done = TransferSaves(asked == kImportAsked ? SavesTransfer::Import : SavesTransfer::Export,
                            kSavesTransferFile, &message);
  WebSavesTransferDone(done ? 1 : 0, message.c_str());
}

void WebWaitUntil(int millis) {
  double real = RealMillis();
  if (real < millis) {
    AwaitPage();
    return;  // the caller looks at the clock again
  }
  if (gameClock < millis) gameClock = millis;
  LetGoOfLag(real);
}

void WebRestWhileAway() { AwaitPage(); }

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

bool WebTestRun() { return WebRunsATest() != 0; }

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

void UnlockSaveFolder() { WebReleaseSaves(); }  // the game has ended: another tab may have them

bool SaveFolderStillLocked(std::string*) { return true; }  // the Web Lock is the tab's

bool FindUserDataFolder(std::string* folder, std::string*) {
  *folder = kSaveFolder;
  return true;
}

bool WebFetchFile(const std::string& url, const std::string& path) {
  std::string folder = path.substr(0, path.rfind('/'));
  if (!folder.empty()) mkdir(folder.c_str(), 0755);
  // Asked for under the build's version, as every file of the page: the
  // service worker keeps it for offline play, and no other build's file loads.
  char* version = WebBuildVersion();
  std::string versioned = url + (*version ? std::string("?v=") + version : std::string());
  std::free(version);
  emscripten_wget(versioned.c_str(), path.c_str());
  struct stat fetched;
  return stat(path.c_str(), &fetched) == 0;
}
