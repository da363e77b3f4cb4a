// State shared by the platform's own files (never included by game code).
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/platform.h"

struct PlatformState {
  bool started = false;
  bool scripted = false;           // input comes from a script
  SDL_Window* window = nullptr;
  // The 640 x 480 back buffer, drawn in software, in a window as headless:
  // what tests and screenshots see is what the player sees.
  SDL_Surface* frame = nullptr;
  SDL_Renderer* renderer = nullptr;        // SDL's software renderer on `frame`
  SDL_Renderer* windowRenderer = nullptr;  // a GPU renderer that scales the frame into the window
  SDL_Texture* windowTexture = nullptr;    // the frame's streaming texture on it
  SDL_Surface* presented = nullptr;        // copy of the last presented frame
  bool drawing = true;             // this frame's drawing is done (false: nobody would see it)
  bool audioOpen = false;          // a real audio device is playing
  bool closed = false;             // the window was closed: for good
  bool everFocused = false;        // the window has had the keyboard focus
  std::string gameDir;             // folder of the executable
  std::vector<std::string> dataDirs;  // searched after --data-dir: the game folder, then installed data
  bool installed = false;          // the game folder holds no data: the data are installed elsewhere
  std::string saveDir;             // the save folder in use
  bool saveDirIsTemporary = false;
  bool saveDirRefused = false;     // start-up failed on the save folder
  long long pumps = 0;             // PumpWindowMessages calls so far
};

extern PlatformState platform;

// Files
void InitPaths();
bool InitSaveFolder();           // says why on failure
void CleanUpSaveFolder();
// The save folder's lock, held from start-up to shutdown, so that two copies
// of the game never save into one folder at once. False with the reason when
// another copy holds it or it cannot be taken; true with a warning in *why
// when the folder cannot be locked at all (the game plays on without).
bool LockSaveFolder(const std::string& folder, std::string* why);
void UnlockSaveFolder();
// The user's own folder for the game's saves (it may not exist yet); false
// with the reason when the environment names none.
bool FindUserDataFolder(std::string* folder, std::string* why);
// Shows a message to the player in a box of its own when there is a display
// (stderr has it already); for a failure that ends the game before its window.
void ShowStartupProblem(const std::string& text);
// Asset files
// Opens an asset file for reading: a regular file of at most maxBytes, its
// size in *size. Anything else is reported once by name and gives -1.
int OpenAssetFile(const std::string& resolvedPath, size_t maxBytes, size_t* size);
// The same, as a stream for SDL's loaders (closed by the loader); nullptr
// when the file cannot serve, reported.
SDL_RWops* OpenAssetStream(const std::string& resolvedPath, size_t maxBytes);
// The largest picture and sound files the game opens: far above any the
// game ships, far below what would exhaust memory.
constexpr size_t kLargestPictureFile = 64u << 20;
constexpr size_t kLargestSoundFile = 64u << 20;
// Music is streamed, never held whole: a long WAV a player puts in its place
// plays too.
constexpr size_t kLargestMusicFile = 1u << 30;
// Audio
// Mix levels of the real mixer (SDL_mixer volumes, 0-128), which the volume
// settings scale. The music files peak 6 dB under the effect files; these
// levels set the balance heard in play: the music clearly under the effects,
// and a busy fight's peaks under full scale before the limiter acts.
constexpr int kMusicBaseVolume = 96;
constexpr int kSoundBaseVolume = 64;
// The output limiter: peaks above the knee are bent smoothly towards the
// ceiling, never past it; the gain comes back over the release time.
constexpr float kLimiterKneeDb = -4.0f;
constexpr float kLimiterCeilingDb = -1.0f;
constexpr float kLimiterReleaseSeconds = 0.08f;
// The last stage of the real mixer (audio thread): limits the mixed signed
// 16-bit samples in place, `channels` to a frame as set by the reset.
void LimitOutput(void* unused, Uint8* stream, int bytes);
void ResetOutputLimiter(int channels);
void StartAudio();
void StopAudio();
void PauseAudio(bool paused);
// Ends a finished music fade: the faded stream is logged as stopped, and a
// track that waited for the fade starts (called at every pump).
void ServiceMusic();
void ReadMixerVolumes(int* music, int* sound, bool* mute);  // as the mixer holds them
std::string SaveMixerPlays();             // the virtual mixer's plays, as bytes
void RestoreMixerPlays(const std::string& bytes);
// Input
bool LoadScript();
void StartInput();
void StopInput();
void HandleInputEvent(const SDL_Event& event);
void RecordInput(long long frame);
// Writes the input word of the frame that began, once it is known.
void FlushInputRecord();
bool RecordWasWritten();         // after StopInput: false when the record file failed (said, removed)
void NotePointerMoved();         // the mouse moved over the window
void UpdatePointer();            // at every pump: hides the pointer once it has rested
bool PointerShown();
// Window
bool DisplayIsVisible();         // false for video drivers that show nothing
bool StartVideo();               // SDL's video, refused when it shows nothing
std::string NoDisplayReason();   // the displays tried, for the message of none found
bool OpenWindow();               // the window and what shows the frame in it
void ShowWindowIcon();           // the game's icon on the window (kept when the file is missing)
void ShowFrameInWindow();        // the back buffer scaled and centred, then shown
// Whether the frame now beginning goes to the display at its refresh (the
// time of the next refresh is then taken as spoken for).
bool DisplayIsDue();
// Copies `source` (ARGB) into `target` (32-bit, same layout) at `place`,
// each pixel repeated `scale` times across and down, with `fade` blended in
// when given and on.
struct FrameFade;
void ScaleFrameWhole(const SDL_Surface* source, SDL_Surface* target, SDL_Point place, int scale,
                     const FrameFade* fade = nullptr);
void ToggleFullScreen();         // and remembers the choice
void ApplyFullScreen(bool full); // full screen or back to the window, nothing remembered
void ApplyWindowScale();         // the window to activeSettings' scale, nothing remembered
void NoteWindowResized();        // remembers the scale the player gave the window
SDL_Rect FrameRectIn(int width, int height);  // where the frame goes in an output of that size
bool GlNameIsSoftware(const char* name);  // llvmpipe and the like
// A display that goes away (the X server gone, the window destroyed, the
// session ending) saves play through SaveNow, then ends the game.
void WatchDisplayConnection();
// X without a window manager: full screen by hand, or back to `windowed`.
void MatchWindowWithoutManager(const SDL_Rect& windowed);
#ifdef __EMSCRIPTEN__
// The page (platform/web.cpp)
int WebClockMillis();            // the game's clock: its steps', never far behind real time
void WebWaitUntil(int millis);   // moves the game's clock to millis once real time has reached it
// Whether real time has reached dueAt; notes whether the pass then due is the
// last of the page's frame (followingDueAt not reached yet): the one shown.
bool WebStepTimeHasCome(int dueAt, int followingDueAt);
bool WebFrameIsShown();          // the frame now beginning is the one the page shows
// Before each of the browser's frames: true while the page is away (hidden,
// or its focus lost when the player wants a pause then): no pass runs.
bool RestingWhileAway();
void WebSetFullScreen(bool full);  // the page's game area in full screen, or back
bool WebFullScreen();
bool WebTestRun();               // started from the address: it ends at EXIT as on the desktop
void NotePageHidden();           // the page was hidden: the game's hook saves
// The page's EXPORT SAVES or IMPORT SAVES, by the game's hook (once the
// game has given one: it is not there during the loading screen).
bool SavesCanTransfer();
bool TransferSaves(SavesTransfer kind, const std::string& path, std::string* message);
// Fetches the page's file at `url` (relative to the page) into the file
// system at `path` while the game goes on; `arrived` is called with `path`
// once it is there (fetched) or cannot be had.
void WebFetchFile(const std::string& url, const std::string& path,
                  void (*arrived)(const char* path, bool fetched));
#endif
// Video
// Settles whether the frame now beginning is drawn: at the pump, and again
// at a clear (`atClear`), which may only turn the drawing on.
void DecideFrameDrawing(bool atClear);
void TakeNumberedScreenshot();
void ReleaseTextCache();
void DrawDebugOverlay();
// The notices over a software copy of the finished frame (platform/notice.h).
void DrawNoticesOnSurface(SDL_Surface* frame);
// The frame to show: the game's frame, or its copy with the notices in force
// drawn over it. A fade over the whole frame still waiting is put on the
// frame first, unless `fade` asks for it, to be blended in by the copy
// (`fade` is off when none waits).
SDL_Surface* ShownFrame(FrameFade* fade = nullptr);
