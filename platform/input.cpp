// The message pump, the clock, the keyboard and the game pad, scripted input
// and input recording.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/file_io.h"
#include "platform/input_script.h"
#include "platform/os.h"
#include "platform/platform_internal.h"
#include "platform/settings.h"
#include "platform/touch.h"

namespace {

constexpr int kVirtualFrameMillis = 5;   // headless clock step per pump
#ifndef __EMSCRIPTEN__
constexpr Uint32 kAwayCheckMillis = 100;  // a minimised game still hears SIGTERM this soon
#endif
constexpr Sint16 kStickDeadZone = 12000;  // of 32767
constexpr Sint16 kTriggerThreshold = 16000;

struct KeyBinding {
  SDL_Scancode key;
  PadBits bit;
};

// Arrows are the directions; Z X C A S D Q W buttons 1-8; Enter (and P) 9;
// Backspace 10.
constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_DOWN, 0x1},     {SDL_SCANCODE_LEFT, 0x2},       {SDL_SCANCODE_RIGHT, 0x4},
    {SDL_SCANCODE_UP, 0x8},       {SDL_SCANCODE_Z, 0x10},         {SDL_SCANCODE_X, 0x20},
    {SDL_SCANCODE_C, 0x40},       {SDL_SCANCODE_A, 0x80},         {SDL_SCANCODE_S, 0x100},
    {SDL_SCANCODE_D, 0x200},      {SDL_SCANCODE_Q, 0x400},        {SDL_SCANCODE_W, 0x800},
    {SDL_SCANCODE_RETURN, 0x1000}, {SDL_SCANCODE_KP_ENTER, 0x1000}, {SDL_SCANCODE_P, 0x1000},
    {SDL_SCANCODE_BACKSPACE, 0x2000}};

struct PadBinding {
  SDL_GameControllerButton button;
  PadBits bit;
};

constexpr PadBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x1},     {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x2},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x4},    {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x8},
    {SDL_CONTROLLER_BUTTON_X, 0x10},            {SDL_CONTROLLER_BUTTON_A, 0x20},
    {SDL_CONTROLLER_BUTTON_Y, 0x40},            {SDL_CONTROLLER_BUTTON_B, 0x80},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
    {SDL_CONTROLLER_BUTTON_START, 0x1000},      {SDL_CONTROLLER_BUTTON_BACK, 0x2000}};

SDL_GameController* pad = nullptr;
// The frame (pump index) in which the pad in use was unplugged with no other
// to take its place; -1 for none.
long long padLostFrame = -1;
long long awayFrame = -1;  // the pump that came back from a wait while away
std::vector<ScriptChange> script;
bool scriptContinuesFromThisRoom = false;  // the script's CONTINUE-FROM line
std::FILE* recordFile = nullptr;
bool recordWhole = true;  // every change reached the record file
PadBits lastRecordedWord = 0;
bool lastRecordedEscape = false;
PumpHook pumpHook = nullptr;
SaveNowHook saveNowHook = nullptr;
FrameStartHook frameStartHook = nullptr;
PageHiddenHook pageHiddenHook = nullptr;
SavesTransferHook savesTransferHook = nullptr;
bool frameLimitReached = false;
// The frame whose input word is still to be recorded (-1 = none): it is
// written once the word the frame reads is known, after the events pumped
// again at the frame's start.
long long pendingRecordFrame = -1;
bool padInUse = false;  // the newest press was the pad's
PadBits lastPadWord = 0, lastKeysWord = 0;
// Enter pressed for Alt+Enter stays out of the input word until released, so
// the full-screen chord never pauses the game.
bool enterTakenByChord = false;
const auto clockStart = std::chrono::steady_clock::now();

void OpenFirstPad() {
  if (pad) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) {
      pad = SDL_GameControllerOpen(i);
      if (pad) return;
    }
}

PadBits DeviceWord() {
  if (!platform.window) return 0;
  PadBits word = 0;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  bool chord = enterTakenByChord || (SDL_GetModState() & KMOD_ALT);
  for (const KeyBinding& binding : kKeys) {
    bool enter = binding.key == SDL_SCANCODE_RETURN || binding.key == SDL_SCANCODE_KP_ENTER;
    if (keys[binding.key] && !(enter && chord)) word |= binding.bit;
  }
  PadBits keysWord = word;
  if (pad) {
    for (const PadBinding& binding : kPadButtons)
      if (SDL_GameControllerGetButton(pad, binding.button)) word |= binding.bit;
    Sint16 x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    Sint16 y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    if (x < -kStickDeadZone) word |= 0x2;
    if (x > kStickDeadZone) word |= 0x4;
    if (y < -kStickDeadZone) word |= 0x8;
    if (y > kStickDeadZone) word |= 0x1;
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerThreshold)
      word |= 0x400;
    if (SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerThreshold)
      word |= 0x800;
  }
  // The device of the newest press, to name buttons as the player knows them.
  PadBits padWord = word & ~keysWord;
  if (padWord & ~lastPadWord) padInUse = true;
  if (keysWord & ~lastKeysWord) padInUse = false;
  lastPadWord = padWord;
  lastKeysWord = keysWord;
  word |= TouchWord();
  if (padLostFrame >= 0 && padLostFrame == platform.pumps - 1) word |= kPadLostBit;
  if (awayFrame >= 0 && awayFrame == platform.pumps - 1) word |= kPadLostBit;
  return word;
}

bool DeviceEscape() {
  if (!platform.window) return false;
  return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE] != 0;
}

// The script's change in force in the current frame (the last pump's index).
const ScriptChange* ScriptNow() {
  long long frame = platform.pumps - 1;
  const ScriptChange* current = nullptr;
  size_t lo = 0, hi = script.size();
  while (lo < hi) {  // last change with change.frame <= frame
    size_t mid = (lo + hi) / 2;
    if (script[mid].frame <= frame) {
      current = &script[mid];
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return current;
}

// While minimised or hidden (a page in a background tab), or after losing the
// focus it had when the player wants the game to pause then, the window
// waits with the sound paused: the game neither runs nor catches up
// meanwhile. Back, the frame's word carries the pause request (when the
// player wants it), so play opens its pause menu (and a record keeps it).
bool Away() {
  if (!platform.window || platform.scripted || platformOptions.headless) return false;
  Uint32 flags = SDL_GetWindowFlags(platform.window);
  bool unseen = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  bool unfocused = platform.everFocused && !(flags & SDL_WINDOW_INPUT_FOCUS);
  return unseen || (activeSettings.pauseWhenUnfocused && unfocused);
}

void WaitWhileAway() {
#ifndef __EMSCRIPTEN__
  if (!Away()) return;
  if (activeSettings.pauseWhenUnfocused) awayFrame = platform.pumps - 1;
  PauseAudio(true);
  SDL_Event event;
  // Woken now and then to see whether the game was asked to end meanwhile.
  while (!platform.closed && Away() && !OsQuitRequested()) {
    if (!SDL_WaitEventTimeout(&event, kAwayCheckMillis)) continue;
    if (event.type == SDL_QUIT) platform.closed = true;
    HandleInputEvent(event);
  }
  PauseAudio(false);
#endif
  // A page cannot wait inside a frame: its frames rest instead (RestingWhileAway).
}

}  // namespace

bool LoadScript() {
  scriptContinuesFromThisRoom = false;
  if (platformOptions.inputScript.empty()) {
    script.clear();
  } else {
    // Read whole, from a regular file only (a FIFO or a device could block or
    // never end), and no longer than any script a run could need.
    std::vector<uint8_t> bytes(kLongestInputScript + 1);
    size_t size = 0;
    std::string reason = "no such file";
    if (ReadSmallFile(platformOptions.inputScript, bytes.data(), bytes.size(), &size, &reason) !=
        ReadOutcome::Read) {
      std::fprintf(stderr, "morvane: cannot read the input script %s: %s\n",
                   platformOptions.inputScript.c_str(), reason.c_str());
      return false;
    }
    if (size > kLongestInputScript) {
      std::fprintf(stderr, "morvane: the input script %s is longer than %zu bytes\n",
                   platformOptions.inputScript.c_str(), kLongestInputScript);
      return false;
    }
    std::string text(bytes.begin(), bytes.begin() + static_cast<long>(size));
    std::string error;
    if (!ParseInputScript(text, &script, &error, &scriptContinuesFromThisRoom)) {
      std::fprintf(stderr, "morvane: %s: %s\n", platformOptions.inputScript.c_str(), error.c_str());
      return false;
    }
  }
  if (!platformOptions.recordFile.empty()) {
    recordFile = std::fopen(platformOptions.recordFile.c_str(), "w");
    if (!recordFile) {
      std::fprintf(stderr, "morvane: cannot write the record file %s\n",
                   platformOptions.recordFile.c_str());
      return false;
    }
    lastRecordedWord = 0;
    lastRecordedEscape = false;
    recordWhole = true;
  }
  return true;
}

void StartInput() {
  SetPointerInPlay(false);  // a start (again, in the same process) is no play
  if (!platform.window) return;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // A finger works the touch controls; it does not also click as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  OpenFirstPad();
}

bool RecordWasWritten() { return recordWhole; }

bool StartingContinueChoice() {
  bool thisRoom =
      platform.scripted ? scriptContinuesFromThisRoom : activeSettings.continueFromThisRoom;
  if (recordFile && thisRoom) {
    std::fputs(kContinueFromLine, recordFile);
    std::fputs("\n", recordFile);
    std::fflush(recordFile);
  }
  return thisRoom;
}

void StopInput() {
  FlushInputRecord();
  if (pad) SDL_GameControllerClose(pad);
  pad = nullptr;
  padLostFrame = -1;
  ReleaseAllTouches();
  awayFrame = -1;
  if (recordFile) recordWhole = FinishOutputFile(recordFile, platformOptions.recordFile, "record file");
  recordFile = nullptr;
  pumpHook = nullptr;
  frameStartHook = nullptr;
  pageHiddenHook = nullptr;
  savesTransferHook = nullptr;
  frameLimitReached = false;
}

void HandleInputEvent(const SDL_Event& event) {
  HandleTouchEvent(event);
  switch (event.type) {
    case SDL_QUIT:
      platform.closed = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) platform.everFocused = true;
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) platform.closed = true;
      if (event.window.event == SDL_WINDOWEVENT_RESIZED) NoteWindowResized();
      break;
    case SDL_KEYDOWN: {
      SDL_Scancode key = event.key.keysym.scancode;
      bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
      if (enter && (event.key.keysym.mod & KMOD_ALT)) enterTakenByChord = true;
      if (event.key.repeat) break;
      if (key == SDL_SCANCODE_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) ToggleFullScreen();
      if (key == SDL_SCANCODE_F12) TakeNumberedScreenshot();
      break;
    }
    case SDL_KEYUP:
      if (event.key.keysym.scancode == SDL_SCANCODE_RETURN ||
          event.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
        enterTakenByChord = false;
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) NotePointerMoved();  // a finger is no pointer
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenFirstPad();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad && event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))) {
        SDL_GameControllerClose(pad);
        pad = nullptr;
        OpenFirstPad();
        if (!pad) padLostFrame = platform.pumps - 1;
      }
      break;
    default:
      break;
  }
}

void RecordInput(long long frame) {
  if (!recordFile) return;
  PadBits word = platform.scripted ? ReadPadBits(4097) : DeviceWord();
  bool escape = platform.scripted ? IsKeyHeld(1) != 0 : DeviceEscape();
  if (word == lastRecordedWord && escape == lastRecordedEscape) return;
  std::string line = FormatScriptLine(frame, word, escape);
  std::fputs(line.c_str(), recordFile);
  std::fflush(recordFile);
  lastRecordedWord = word;
  lastRecordedEscape = escape;
}

void FlushInputRecord() {
  if (pendingRecordFrame < 0) return;
  RecordInput(pendingRecordFrame);
  pendingRecordFrame = -1;
}

int PumpWindowMessages() {
  // The frame before read its word before these events: it is recorded first.
  FlushInputRecord();
  long long index = platform.pumps;
  if (pumpHook) pumpHook(index);
  platform.pumps += 1;
  ServiceMusic();
  if (platform.window) {
    BeginTouchFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleInputEvent(event);
    WaitWhileAway();
    UpdatePointer();
  }
  // SIGTERM, SIGHUP, the console closed: as the window's close.
  if (OsQuitRequested()) platform.closed = true;
  if (platformOptions.frameLimit >= 0 && index >= platformOptions.frameLimit)
    frameLimitReached = true;
  if (!platform.closed && !frameLimitReached) pendingRecordFrame = index;
  DecideFrameDrawing(false);
  return (platform.closed || frameLimitReached) ? 1 : 0;
}

int NowMillis() {
  if (platformOptions.headless) return static_cast<int>(platform.pumps * kVirtualFrameMillis);
#ifdef __EMSCRIPTEN__
  return WebClockMillis();
#endif
  auto since = std::chrono::steady_clock::now() - clockStart;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SleepUntilMillis(int millis) {
  if (platformOptions.headless) return;  // the virtual clock moves only at a pump
#ifdef __EMSCRIPTEN__
  WebWaitUntil(millis);
  return;
#endif
  OsSleepUntil(clockStart + std::chrono::milliseconds(millis));
}

bool StepTimeHasCome(int dueAt, int followingDueAt) {
#ifdef __EMSCRIPTEN__
  if (!platformOptions.headless) return WebStepTimeHasCome(dueAt, followingDueAt);
#endif
  (void)dueAt;
  (void)followingDueAt;
  return true;
}

int IsKeyHeld(int keyCode) {
  if (keyCode != 1) return 0;
  if (platform.scripted) {
    const ScriptChange* change = ScriptNow();
    return change && change->escape ? 1 : 0;
  }
  return DeviceEscape() ? 1 : 0;
}

PadBits ReadPadBits(int) {
  if (platform.scripted) {
    const ScriptChange* change = ScriptNow();
    return change ? change->word : 0;
  }
  return DeviceWord();
}

long long PumpCount() { return platform.pumps; }

bool PadIsInUse() { return !platform.scripted && padInUse; }

bool TouchIsInUse() { return !platform.scripted && TouchControlsShown(); }

void SetScriptedWord(long long frame, PadBits word) {
  while (!script.empty() && script.back().frame >= frame) script.pop_back();
  PadBits current = script.empty() ? 0 : script.back().word;
  if (word != current || script.empty()) script.push_back({frame, word, false});
}

const std::vector<ScriptChange>& ScriptedChanges() { return script; }

void SetScriptedChanges(const std::vector<ScriptChange>& changes) { script = changes; }

std::string ScriptedInputText() {
  std::string text;
  for (const ScriptChange& change : script)
    text += FormatScriptLine(change.frame, change.word, change.escape);
  return text;
}

void TakePlatformSnapshot(PlatformSnapshot* out) {
  out->pumps = platform.pumps;
  out->mixer = SaveMixerPlays();
}

void RestorePlatformSnapshot(const PlatformSnapshot& in) {
  platform.pumps = in.pumps;
  RestoreMixerPlays(in.mixer);
}
void SetPumpHook(PumpHook hook) { pumpHook = hook; }

void SetSaveNowHook(SaveNowHook hook) { saveNowHook = hook; }

void SaveNow() {
  if (saveNowHook) saveNowHook();
}

// The frame starts: the events that came during the wait are taken in now,
// just before the frame reads its input, so a key pressed during the wait
// counts in this frame and not the next.
void NoteFrameStart() {
  if (platform.window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleInputEvent(event);
  }
  FlushInputRecord();
  if (frameStartHook) frameStartHook();
}

void SetFrameStartHook(FrameStartHook hook) { frameStartHook = hook; }

void SetPageHiddenHook(PageHiddenHook hook) { pageHiddenHook = hook; }

void SetSavesTransferHook(SavesTransferHook hook) { savesTransferHook = hook; }

#ifdef __EMSCRIPTEN__
void NotePageHidden() {
  if (pageHiddenHook) pageHiddenHook();
}

bool SavesCanTransfer() { return savesTransferHook != nullptr; }

bool TransferSaves(SavesTransfer kind, const std::string& path, std::string* message) {
  return savesTransferHook(kind, path, message);
}
#endif

#ifdef __EMSCRIPTEN__
// The page's side of WaitWhileAway, asked before each of the browser's
// frames: while away no pass runs (the events are still taken in); the
// first pass back carries the pause request, as on the desktop.
bool RestingWhileAway() {
  static bool resting = false;
  if (platform.closed || !Away()) {
    if (resting) PauseAudio(false);
    resting = false;
    return false;
  }
  if (!resting) {
    if (activeSettings.pauseWhenUnfocused) awayFrame = platform.pumps;
    PauseAudio(true);
    resting = true;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleInputEvent(event);
  return true;
}
#else
int RunFrames(bool (*frame)(), int (*finish)()) {
  while (frame()) {
  }
  return finish();
}
#endif

bool NothingToExitTo() {
#ifdef __EMSCRIPTEN__
  // A test run ends there as on the desktop, so that its outputs are written.
  return !platform.closed && !frameLimitReached && !WebTestRun();
#else
  return false;
#endif
}
