// The state dump: every key tests and tools rely on, written at exit.
#include "app/state_dump.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "core/clock.h"
#include "core/random.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "front/pause.h"
#include "front/title.h"
#include "platform/file_io.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/music.h"
#include "world/room.h"

using nlohmann::json;

// The shortest text that reads back as the same float, as a JSON number.
static json Float(float value) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
#else
  // A standard library without the float to_chars (the web's): the fewest
  // digits that read back the same; these are the correctly rounded ones.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
#endif
  return std::strtod(text, nullptr);
}

static json Exit(const RoomExit& exit) {
  return {{"cameraX", exit.cameraX},
          {"targetRoom", exit.targetRoom},
          {"enabled", exit.enabled},
          {"screenX", exit.screenX}};
}

static json Player() {
  return {{"screenX", Float(player.screenX)},
          {"worldX", Float(player.screenX + cameraX)},
          {"y", Float(player.y)},
          {"vx", Float(player.vx)},
          {"vy", Float(player.vy)},
          {"airborne", player.airborne},
          {"crouching", player.crouching},
          {"facingLeft", player.facingLeft},
          {"life", player.life},
          {"maxLife", player.maxLife},
          {"lives", player.lives},
          {"coins", player.coins},
          {"weaponSlot", player.weaponSlot},
          {"weaponLevels", player.weaponLevels},
          {"wingLevel", player.wingLevel},
          {"dyingState", player.dyingState},
          {"hurtTimer", player.hurtTimer},
          {"attacking", player.attacking},
          {"attackState", player.attackState},
          {"attackTimer", Float(player.attackTimer)}};
}

static json Enemies() {
  json list = json::array();
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      const EnemyRecord& e = pool.slots[slot];
      if (e.state == EnemyFree) continue;
      list.push_back({{"kind", kEnemyKindNames[kind]},
                      {"slot", slot},
                      {"state", e.state},
                      {"x", Float(e.x)},
                      {"y", Float(e.y)},
                      {"hp", e.hp},
                      {"mode", e.mode},
                      {"variant", e.variant},
                      {"large", e.large},
                      {"facing", e.facing},
                      {"timer", e.timer}});
    }
  }
  return list;
}

static json Pickups() {
  json list = json::array();
  for (int slot = 0; slot < 64; ++slot) {
    const Pickup& p = pickups[slot];
    if (p.active == 0) continue;
    list.push_back({{"slot", slot},
                    {"kind", p.kind},
                    {"grade", p.grade},
                    {"tag", p.tag},
                    {"x", Float(p.x)},
                    {"y", Float(p.y)}});
  }
  return list;
}

static json Music() {
  json playing = json::array();
  for (int track = 0; track < 8; ++track) {
    if (musicTracks[track] != -1 && IsSoundPlaying(musicTracks[track])) playing.push_back(track);
  }
  return playing;
}

static json StateJson() {
  int liveEnemyShots = 0;
  for (const EnemyShot& shot : enemyShots) liveEnemyShots += shot.active != 0;
  json state = {
      {"frame", PumpCount()},
      {"gameState", gameState},
      {"frameCounter", frameCounter},
      {"currentRoom", currentRoom},
      {"currentArea", currentArea},
      {"cameraX", Float(cameraX)},
      {"difficulty", difficulty},
      {"selectedSlot", selectedSlot},
      {"titleState", titleState},
      {"gameOverTimer", gameOverTimer},
      {"rng", rngState},
      {"entry", {{"cameraX", entryCameraX}, {"y", entryY}, {"screenX", entryScreenX}}},
      {"checkpoint",
       {{"room", checkpointRoom},
        {"cameraX", checkpointCameraX},
        {"y", checkpointY},
        {"screenX", checkpointScreenX}}},
      {"areaBanner", {{"active", areaBannerActive}, {"timer", areaBannerTimer}}},
      {"music", Music()},
      {"player", Player()},
      {"progressFlags", progressFlags},
      {"enemies", Enemies()},
      {"pickups", Pickups()},
      {"playerShots", CountLiveShots()},
      {"enemyShots", liveEnemyShots},
      {"exits",
       {{"left", Exit(leftExit)},
        {"right", Exit(rightExit)},
        {"top", Exit(topExit)},
        {"bottom", Exit(bottomExit)}}},
  };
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
  state["display"] = Display();
  // Beside the digest's keys, as the display is: the continue choice shows in
  // the checkpoints it sets, the pace in nothing the game holds.
  state["assist"] = {{"continueFromThisRoom", continueFromThisRoom},
                     {"gameSpeed", activeSettings.gameSpeed}};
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
  state.erase("frame");
  std::string text = state.dump();
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < text.size(); ++i) {
    hash ^= static_cast<unsigned char>(text[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

static std::FILE* traceFile;
static std::string tracePath;

// At every pump the state left by the frame before is written.
static void TracePump(long long pumpIndex) {
  if (!traceFile || pumpIndex == 0) return;
  std::fprintf(traceFile, "%lld %016llx\n", pumpIndex - 1,
               static_cast<unsigned long long>(StateDigest()));
}

bool OpenTrace(const char* path) {
  traceFile = std::fopen(path, "w");
  if (!traceFile) return false;
  tracePath = path;
  SetPumpHook(TracePump);
  return true;
}

bool CloseTrace() {
  if (!traceFile) return true;
  TracePump(PumpCount());
  bool whole = FinishOutputFile(traceFile, tracePath, "trace file");
  traceFile = nullptr;
  return whole;
}
