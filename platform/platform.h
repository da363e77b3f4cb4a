// The platform seam: every service the game takes from the machine.
//
// Free functions with integer handles (-1 = none, draws or plays nothing).
// No game code outside platform/ includes SDL; everything the game needs
// from SDL2, SDL2_mixer, SDL2_ttf and SDL2_image goes through this header.
// Coordinates are pixels of the 640 x 480 back buffer, x right, y down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The back buffer every picture of the game is drawn to.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

using ImageHandle = int;
using SoundHandle = int;
using PadBits = uint32_t;

// ---- Run options (set from the command line before PlatformStartup) ----

struct PlatformOptions {
  bool headless = false;          // no window, virtual clock and mixer
  long long frameLimit = -1;      // pump call N and later report closed (-1 = none)
  std::string inputScript;        // scripted input instead of keyboard and pad
  std::string recordFile;         // write every change of the input word here
  std::string screenshotFile;     // PNG of the last presented frame, at exit
  std::string dataDir;            // overlay searched before the game folder
  std::string saveDir;            // save folder named outright
  bool drawNothing = false;       // headless tools: no pixel is drawn (play never reads one)
  // Overrides of the settings file for one run (-1 = as the file says).
  int fullScreen = -1;            // 1 full screen, 0 in a window
  int windowScale = -1;           // whole scale of the window, 1 to kMaxWindowScale
  int musicVolume = -1;           // percent
  int soundVolume = -1;           // percent
  int mute = -1;                  // 1 = no sound at all
};
constexpr int kMaxWindowScale = 8;
extern PlatformOptions platformOptions;

// Reads the input script and opens the record file before start-up. On a bad
// script or an unwritable file it prints why and returns false (exit 2).
bool PreparePlatformOptions();

// ---- Start-up and shutdown ----

void SetWindowCaption(const char* text);
void SetWindowedFlag(int windowed);
void SetLogFileEnabled(int enabled);
// The game's program started again only to ask which GL the machine has
// (the window's start does so on Windows, so that the GL libraries leave
// with that process): main returns the answer. -1 for any other run.
constexpr const char* kGlProbeArgument = "--probe-gl-child";
int RunAsGlProbe(int argc, char** argv);
int PlatformStartup();                    // -1 = failure
// Whether the last PlatformStartup failed on the save folder (in use by
// another copy of the game, or not to be found or made) rather than on the
// window: the run then ends with exit code 1, not -1.
bool SaveFolderRefused();
// The save folder alone, with no window or sound (--export-saves,
// --import-saves): found, made and locked as at start-up; false when it is
// refused, said why.
bool OpenSaveFolderAlone();
void CloseSaveFolderAlone();
void SetArchiveUseFlag(int use);
void SetArchiveExtension(const char* ext);
void SetDrawTarget(int target);           // -2 = back buffer
void SetWaitForVSync(int wait);
bool PlatformShutdown();                  // writes --screenshot (false: it failed), releases all

// ---- Window, clock and input ----

int PumpWindowMessages();                 // nonzero from the window's close on
int NowMillis();                          // virtual in headless runs: 5 ms per pump
// Sleeps until NowMillis reaches millis, in one wake-up (the system's
// absolute-deadline sleep). Never sleeps headless.
void SleepUntilMillis(int millis);
// Whether a step due at dueAt (the one after it at followingDueAt) may run
// now: always on a desktop and headless, where SleepUntilMillis waits for
// it; in a web page once real time has reached it.
bool StepTimeHasCome(int dueAt, int followingDueAt);
// Runs the game's passes: frame() until it returns false, then finish()
// gives the exit status. On a desktop this returns that status. In a web
// page the browser calls frame() at each of its animation frames (frame runs
// the steps due and returns) and the page ends with finish()'s status: this
// never returns.
int RunFrames(bool (*frame)(), int (*finish)());
int IsKeyHeld(int keyCode);               // 1 = Escape
PadBits ReadPadBits(int source);          // 4097 = keyboard and pad 1
// Set in the word for the one frame in which the only game pad in use was
// unplugged, or the window came back after a wait for its lost focus (a bit
// above the ten buttons, so recordings keep it): play pauses.
constexpr PadBits kPadLostBit = 0x4000;
// The buttons the touch controls' ATTACK, JUMP and WEAPON press: those the
// key configuration gives the three actions.
void SetTouchActionButtons(PadBits attack, PadBits jump, PadBits weaponChange);
// The mouse pointer hides while playing, and shows again for a while when
// the mouse moves; on the title and its menus it always shows.
void SetPointerInPlay(bool playing);
// Whether the last button pressed was the game pad's rather than a key (for
// naming buttons to the player); false in scripted runs.
bool PadIsInUse();
// Whether the touch controls show (the newest press was a touch: a key or a
// pad button hides them); false in scripted runs.
bool TouchIsInUse();
// Where this run's game overs continue: the --input script's choice, else
// the player's setting; --record writes it before the first change.
bool StartingContinueChoice();
long long PumpCount();                    // PumpWindowMessages calls made so far
using PumpHook = void (*)(long long pumpIndex);
void SetPumpHook(PumpHook hook);          // called at each pump before it returns
// Play in progress saved at once, for an end that leaves no time to finish
// the frame (the display lost, the session ending; the web page hidden). The
// game installs what saving means; the platform calls it, then may end.
using SaveNowHook = void (*)();
void SetSaveNowHook(SaveNowHook hook);
void SaveNow();
// The frame wait has ended: a frame starts. The window's events that came
// during the wait are taken in (the input read next sees them); the hook
// (for the pacing benchmark) is told each start.
void NoteFrameStart();
using FrameStartHook = void (*)();
void SetFrameStartHook(FrameStartHook hook);
// The web page was hidden (another app, the tab closed, the phone locked):
// the hook saves as a closed window does, while the game waits for the
// page, and play goes on when the page is shown again. Never on the desktop.
using PageHiddenHook = void (*)();
void SetPageHiddenHook(PageHiddenHook hook);
// The web page's EXPORT SAVES and IMPORT SAVES, run while the game waits for
// the page: the hook writes every save into the file at path, or takes the
// saves from it; false with the reason in *message (web only).
enum class SavesTransfer { Export, Import };
using SavesTransferHook = bool (*)(SavesTransfer kind, const std::string& path, std::string* message);
void SetSavesTransferHook(SavesTransferHook hook);
// The web page has nothing to exit to: while its game runs, the title's EXIT
// and Escape begin the title again. False on the desktop, in a test run
// started from the address, and once the run has ended (a closed window, the
// frame limit).
bool NothingToExitTo();

// ---- Drawing ----

uint32_t MakeColor(int r, int g, int b);
void ClearBackBuffer();
void PresentFrame();
ImageHandle LoadImageFile(const char* path);
// A picture drawn over much of the frame at half opacity every frame (the
// water): what its blend needs is made once, now.
void KeepHalfOpacity(ImageHandle handle);
void LoadImageStrip(const char* path, int count, int across, int down,
                    int cellWidth, int cellHeight, ImageHandle* out);
void FreeImage(ImageHandle handle, int unused);
void FreeAllImages(int unused);
void BlitImage(int x, int y, ImageHandle handle, int keyed);
void BlitImageMirrored(int x, int y, ImageHandle handle, int keyed);
void BlitImageScaledRotated(int centreX, int centreY, double scale, double angle,
                            ImageHandle handle, int keyed, int mirrored);
void BlitImageRegion(int x, int y, int srcX, int srcY, int width, int height,
                     ImageHandle handle, int keyed, int mirrored);
void DrawBoxShape(int x1, int y1, int x2, int y2, uint32_t color, int filled);
void DrawTextFormatted(int x, int y, uint32_t color, const char* format, ...);
void SetFontSize(int size);
int FontSize();                           // the size SetFontSize set
void SetFontWeight(int weight);
enum BlendMode { BlendOpaque = 0, BlendAlpha = 1, BlendAdd = 2 };
void SetBlendMode(int mode, int amount);  // a BlendMode; amount 0-255 (alpha or strength)
void SetBrightness(int r, int g, int b);
void DebugPrintf(const char* format, ...);
void DebugClear();
bool GetImageSize(ImageHandle handle, int* width, int* height);

// ---- Sound ----

SoundHandle LoadSoundFile(const char* path, int maxPlays, int unused);
void FreeSound(SoundHandle handle, int unused);
void FreeAllSounds(int unused);
// How PlaySound plays a sound: once, or looped until stopped; and from its
// start (the only way the game plays one).
enum SoundPlayType { PlayOnce = 1, PlayLooped = 3 };
enum SoundStart { FromStart = 1 };
void PlaySound(SoundHandle handle, int playType, int fromStart);
void StopSound(SoundHandle handle);
int IsSoundPlaying(SoundHandle handle);
// Music and effect volumes, 0-100 of their mix levels; mute silences all
// output. Kept for sounds loaded later; may be called before start-up.
void SetAudioVolumes(int musicPercent, int soundPercent, bool mute);

// ---- The window's size ----

// The largest whole scale of the frame a window on this screen can take (at
// least 1; kMaxWindowScale without a window).
int LargestWindowScale();

// ---- Files ----

// The host path of an asset written as "bmap\\face.bmp": the --data-dir overlay
// first, then the game folder (the executable's folder).
std::string ResolveAssetPath(const char* path);
// The save folder (created at start-up): --save-dir, a fresh temporary folder
// for scripted and headless runs, "savedata" in the game folder when it is
// writable, otherwise the user's data folder.
const std::string& SaveFolder();
// Whether this copy of the game still holds its save folder, asked before
// each save: a lock file deleted or replaced meanwhile is taken again unless
// another copy has taken it. False with the reason.
bool SaveFolderStillLocked(std::string* why);
std::string SavePath(const char* fileName);

// ---- Reports ----

// One line on standard error, "morvane: " and the text: what went wrong and
// what the game does about it. Every failure the player must hear of goes
// through here.
void ReportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A picture, sound or terrain file that is missing, unreadable or damaged:
// reported once per file and run, whatever asks for it again.
void ReportAssetProblem(const std::string& path, const std::string& why);
// Reads an asset file whole: only a regular file of at most maxBytes (a FIFO
// or a device never blocks the game). A missing, unreadable or oversized
// file, or one there is no memory for, is reported by name and gives false.
bool ReadAssetFile(const std::string& resolvedPath, size_t maxBytes, std::vector<uint8_t>* bytes);

// ---- Tests and tools ----

// Sets the scripted input word from `frame` on, dropping every later change:
// a tool that plays the game frame by frame writes its input here.
void SetScriptedWord(long long frame, PadBits word);
// The scripted input as it stands, and back: a tool that goes back to a
// snapshot puts back the input that led there.
struct ScriptChange;
const std::vector<ScriptChange>& ScriptedChanges();
void SetScriptedChanges(const std::vector<ScriptChange>& changes);
// The scripted input as script text ("FRAME WORD" lines), for --input.
std::string ScriptedInputText();

// The platform's share of a game snapshot: the frame clock (pump count) and
// what the virtual mixer is playing. Headless runs only.
struct PlatformSnapshot {
  long long pumps = 0;
  std::string mixer;  // the virtual mixer's plays, as bytes
};
void TakePlatformSnapshot(PlatformSnapshot* out);
void RestorePlatformSnapshot(const PlatformSnapshot& in);
// What the player sees of the window, for the state dump.
struct DisplayReport {
  std::string renderer;             // the SDL renderer in use ("software", "opengl", ...)
  bool fullScreen = false;
  int windowWidth = 0, windowHeight = 0;  // drawable size when the last frame was shown
  int frameX = 0, frameY = 0;             // where the last frame was shown, and its size
  int frameWidth = 0, frameHeight = 0;
  int musicVolume = 0, soundVolume = 0;   // percent in force
  bool mute = false;
  int mixerMusic = 0, mixerSound = 0;     // percent as the mixer (real or virtual) plays them
  bool mixerMute = false;
  bool pointerShown = true;               // the mouse pointer over the window
};
DisplayReport ReadDisplayReport();

// Reads one pixel of the back buffer as 0xRRGGBB (headless renderer).
uint32_t ReadBackPixel(int x, int y);
bool WriteBackBufferPng(const char* path);
