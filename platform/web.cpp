// The game in a web browser: the page's clock and its frames, the saves kept
// in the browser's storage, the tab's hold on them, the save when the page is
// hidden, EXPORT SAVES and IMPORT SAVES, the music fetched beside the page,
// and full screen through the page (web/page.html and web/app.js do their
// half).
//
// A page cannot sleep: the browser calls the game's frame function at each
// of its animation frames, which runs the steps that fell due since (5 ms
// each at full speed) one after another, and returns. The game's clock is
// that of its steps: it moves 5 ms per step as long as the steps keep up with
// real time, and gives up what it has fallen behind by beyond a few frames
// (a tab in the background, a slow machine) instead of racing to catch up.
// Nothing waits inside a frame: the browser's storage and the music's
// download answer later, by callbacks.
#include <emscripten.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/notice.h"
#include "platform/os.h"
#include "platform/platform_internal.h"

namespace {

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
bool lastDueStep = true;   // the step about to run is the last of the page's frame
double pageFrameStart = 0.0;  // when the browser's frame in progress began
bool shownThisPageFrame = false;

bool (*gameFrame)() = nullptr;
int (*gameFinish)() = nullptr;
void (*fetchArrived)(const char* path, bool fetched) = nullptr;  // the music's (platform/audio.cpp)

void FetchArrived(const char* path) { fetchArrived(path, true); }
void FetchFailed(const char* path) { fetchArrived(path, false); }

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

// Writes the save folder through to the browser's storage, after the write
// under way if there is one (the storage takes one at a time). The game goes
// on meanwhile: a refusal is told by MorvaneStorageFailed, with the
// browser's reason in Module.morvaneStorageError. A closing page gets no
// time to wait for the storage: there the page keeps the folder at once its
// own way (morvaneKeepClosingSaves, web/app.js), also for a write still
// under way (morvaneSettleSync), so that the whole save is done before the
// page goes.
EM_JS(void, WebSyncSaveFolder, (), {
  var M = Module;
  if (M.morvanePageClosing) {
    if (!(M.morvaneKeepClosingSaves && M.morvaneKeepClosingSaves())) {
      M.morvaneStorageError = "the page closed";
      M._MorvaneStorageFailed();
    }
    return;
  }
  if (M.morvaneSyncing) {
    M.morvaneSyncAgain = true;
    return;
  }
  M.morvaneSyncing = true;
  M.morvaneSettleSync = function() {
    if (M.morvaneKeepClosingSaves) M.morvaneKeepClosingSaves();
  };
  var sync = function() {
    M.morvaneSyncAgain = false;
    FS.syncfs(false, function(error) {
      if (error) {
        M.morvaneStorageError = String(error.message || error);
        if (M.morvaneRunning) M._MorvaneStorageFailed();
      } else if (M.morvaneSaved) {
        M.morvaneSaved();
      }
      if (M.morvaneSyncAgain) return sync();
      M.morvaneSyncing = false;
      M.morvaneSettleSync = null;
      var waiting = M.morvaneAfterSync || [];
      M.morvaneAfterSync = [];
      waiting.forEach(function(then) { then(error ? String(error.message || error) : ""); });
    });
  };
  sync();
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

// Told once the browser's storage has what the transfer wrote (an import's
// files): a refusal there makes it a failed one.
EM_JS(void, WebSavesTransferDone, (int done, const char* message), {
  var text = UTF8ToString(message);
  var tell = function(storageError) {
    if (!Module.morvaneTransferDone) return;
    if (done && storageError) {
      Module.morvaneTransferDone(false, "NOT IMPORTED: writing the saves into the browser's storage: " + storageError);
    } else {
      Module.morvaneTransferDone(done !== 0, text);
    }
  };
  if (Module.morvaneSyncing) (Module.morvaneAfterSync = Module.morvaneAfterSync || []).push(tell);
  else tell("");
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

// The page's EXPORT SAVES or IMPORT SAVES, once the game has given its hook.
static void TakeSavesTransfer() {
  if (!SavesCanTransfer()) return;  // the page's ask waits for the game
  int asked = WebTakeSavesTransfer();
  if (asked == 0) return;
  std::string message;
  bool done = TransferSaves(asked == kImportAsked ? SavesTransfer::Import : SavesTransfer::Export,
                            kSavesTransferFile, &message);
  WebSavesTransferDone(done ? 1 : 0, message.c_str());
}

void WebWaitUntil(int millis) {
  // The frame function runs a step only once it is due (WebStepTimeHasCome):
  // real time has reached millis, and the game's clock moves there.
  double real = RealMillis();
  if (real < millis) return;  // (the caller looks at the clock again)
  if (gameClock < millis) gameClock = millis;
  LetGoOfLag(real);
}

// A page's frame ends after the step it shows: the browser shows the canvas
// only once the frame function returns. Steps that take longer than real
// time (a slow machine) so give the page its frames, as a drawn frame at
// least every kLongestUndrawnMillis, and the game's clock lets go of the lag.
bool WebStepTimeHasCome(int dueAt, int followingDueAt) {
  double real = RealMillis();
  if (shownThisPageFrame || real - pageFrameStart >= kLongestUndrawnMillis) return false;
  lastDueStep = real < followingDueAt;
  return real >= dueAt;
}

// The frame now beginning is the last the page's frame runs (the page shows
// only that one), or nothing has been drawn for a while.
bool WebFrameIsShown() {
  double real = RealMillis();
  if (lastDueStep || real - lastDrawnAt >= kLongestUndrawnMillis) {
    lastDrawnAt = real;
    shownThisPageFrame = true;
    return true;
  }
  return false;
}

// The browser's animation frame: the page's asks, then the steps due. The
// game's end ends the page's run with its status.
static void RunPageFrame() {
  int status = 1;
  try {
    pageFrameStart = RealMillis();
    shownThisPageFrame = false;
    if (RestingWhileAway()) return;
    TakeSavesTransfer();
    if (gameFrame()) return;
    status = gameFinish();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: stopped: %s\n", error.what());
  }
  emscripten_cancel_main_loop();
  std::exit(status);
}

int RunFrames(bool (*frame)(), int (*finish)()) {
  gameFrame = frame;
  gameFinish = finish;
  emscripten_set_main_loop(RunPageFrame, 0, 1);  // never returns
  return 1;
}

// What the page calls.
extern "C" {

// The page was hidden (another app, the tab closing, the phone locking): the
// game saves as a closed window does, between two of its frames.
EMSCRIPTEN_KEEPALIVE void MorvanePageHidden() { NotePageHidden(); }

// The browser's storage refused a write of the save folder: the files it
// holds are those before it.
EMSCRIPTEN_KEEPALIVE void MorvaneStorageFailed() {
  char* reason = WebLastStorageError();
  ShowNotice("GAME NOT SAVED: THE BROWSER REFUSED IT",
             std::string("cannot save the game: writing the saves into the browser's storage: ") +
                 reason + "; the storage keeps the files it had before");
  std::free(reason);
}

}  // extern "C"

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

// The page's files hold the rename at once; the browser's storage gets it
// next (a refusal is told when it comes: MorvaneStorageFailed).
bool OsFlushFolder(const std::string& folder, std::string*) {
  if (InSaveFolder(folder)) WebSyncSaveFolder();  // a test's folder lives only in the page
  return true;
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

void WebFetchFile(const std::string& url, const std::string& path,
                  void (*arrived)(const char* path, bool fetched)) {
  std::string folder = path.substr(0, path.rfind('/'));
  if (!folder.empty()) mkdir(folder.c_str(), 0755);
  // Asked for under the build's version, as every file of the page: the
  // service worker keeps it for offline play, and no other build's file loads.
  char* version = WebBuildVersion();
  std::string versioned = url + (*version ? std::string("?v=") + version : std::string());
  std::free(version);
  fetchArrived = arrived;
  emscripten_async_wget(versioned.c_str(), path.c_str(), FetchArrived, FetchFailed);
}
