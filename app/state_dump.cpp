// The state dump: every global of the state list (app/state_list.cpp) and
// what the platform shows, written at exit; the digest of its traced part
// per frame.
#include "app/state_dump.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/state_list.h"
#include "platform/file_io.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "world/music.h"

using nlohmann::json;

static json Music() {
  json playing = json::array();
  for (int track = 0; track < 8; ++track) {
    // A handle of -1 is ruled out before the platform is asked. The list holds track indices, not
    // handles, so tracks 0 and 3 playing give [0, 3].
    if (musicTracks[track] != -1 && IsSoundPlaying(musicTracks[track])) playing.push_back(track);
  }
  return playing;
}

// The digest's keys: the traced globals of the state list, the music and the
// frame.
static json StateJson() {
  json state = {{"frame", PumpCount()}, {"music", Music()}};
  for (const StateGlobal& global : StateGlobals())
    if (global.traced) state[json::json_pointer(global.key)] = global.show();
  return state;
}

// What the player sees of the window; not part of the game state, so traces
// leave it out.
static json Display() {
  DisplayReport shown = ReadDisplayReport();
  return {{"renderer", shown.renderer},
          {"fullScreen", shown.fullScreen},
          {"window", {shown.windowWidth, shown.windowHeight}},
          {"frame", {shown.frameX, shown.frameY, shown.frameWidth, shown.frameHeight}},
          {"musicVolume", shown.musicVolume},
          {"soundVolume", shown.soundVolume},
          {"mute", shown.mute},
          {"pointerShown", shown.pointerShown},
          {"mixer", {{"music", shown.mixerMusic}, {"sound", shown.mixerSound}, {"mute", shown.mixerMute}}}};
}

std::string StateDumpJson() {
  json state = StateJson();
  // Beside the digest's keys: the display, the pace (held in nothing the
  // game holds) and every other global of the list.
  state["display"] = Display();
  state["assist"]["gameSpeed"] = activeSettings.gameSpeed;
  for (const StateGlobal& global : StateGlobals())
    if (!global.traced) state[json::json_pointer(global.key)] = global.show();
  return state.dump(2) + "\n";
}

// Written whole or not at all: a failed write leaves no cut-off file.
bool WriteStateDump(const char* path) {
  std::string text = StateDumpJson();
  std::string failure;
  bool ok = WriteFileAtomically(path, text.data(), text.size(), &failure);
  if (!ok) ReportProblem("cannot write the state dump %s (%s)", path, failure.c_str());
  return ok;
}

// FNV-1a over the whole state but its frame number, so two runs that part
// show the first frame where their states differ.
uint64_t StateDigest() {
  json state = StateJson();
  // Only the pump count goes; frameCounter is part of the game state and still counts towards the
  // digest.
  state.erase("frame");
  std::string text = state.dump();
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < text.size(); ++i) {
    // Without the cast a byte of 0x80 or more could be sign-extended and flip the upper bits of
    // the hash on platforms where char is signed.
    hash ^= static_cast<unsigned char>(text[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Null means no trace is open; TracePump and CloseTrace both do nothing then.
static std::FILE* traceFile;
static std::string tracePath;

// At every pump the state left by the frame before is written.
static void TracePump(long long pumpIndex) {
  // Pump 0 has no frame before it. Pump 1 writes the line for frame 0, pump 2 the line for frame
  // 1.
  if (!traceFile || pumpIndex == 0) return;
  std::fprintf(traceFile, "%lld %016llx\n", pumpIndex - 1,
               static_cast<unsigned long long>(StateDigest()));
}

bool OpenTrace(const char* path) {
  traceFile = std::fopen(path, "w");
  if (!traceFile) return false;
  tracePath = path;
  // Hooked in only once the file is open, so a failed open leaves no hook behind.
  SetPumpHook(TracePump);
  return true;
}

// Must run before the sounds are freed and the platform shuts down, as EndProgram does: the last
// digest still asks which music plays.
bool CloseTrace() {
  if (!traceFile) return true;
  // A frame is written at the pump after it, and the last frame has none, so its line is written
  // here.
  TracePump(PumpCount());
  bool whole = FinishOutputFile(traceFile, tracePath, "trace file");
  // A second call then finds no trace and returns true.
  traceFile = nullptr;
  return whole;
}
