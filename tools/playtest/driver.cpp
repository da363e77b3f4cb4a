// The game played frame by frame through its own code: the title at program
// start, then RunPlayFrame with the tool's input, made legal for a pad.
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "app/game.h"
#include "app/play_frame.h"
#include "app/run_options.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "player/player.h"
#include "player/shots.h"
#include "playtest.h"

namespace {

// The title as a player goes through it: wake the menu, GAME MODE, file 1,
// the difficulty (the cursor starts at NORMAL), confirm.
constexpr int kTitleFirstPress = 300;
constexpr int kTitlePressStep = 20;
constexpr int kTitlePressLength = 10;
constexpr int kNormal = 2;

DriverState state;
uint8_t lastEnemyState[kEnemyKindCount][64];

std::string TitleScript(int difficulty) {
  std::vector<const char*> presses = {"B2", "B2", "B2"};
  for (int d = kNormal; d < difficulty; ++d) presses.push_back("DOWN");
  for (int d = kNormal; d > difficulty; --d) presses.push_back("UP");
  presses.push_back("B2");
  std::string text;
  int frame = kTitleFirstPress;
  for (const char* press : presses) {
    text += std::to_string(frame) + " " + press + "\n";
    text += std::to_string(frame + kTitlePressLength) + " -\n";
    frame += kTitlePressStep;
  }
  return text;
}

// A button may go down only kMinPressGap frames after its last press began,
// and must stay down kMinPressFrames.
uint32_t Legal(uint32_t wanted, long long frame) {
  uint32_t word = 0;
  for (int bit = 0; bit < 16; ++bit) {
    const uint32_t mask = 1u << bit;
    const bool down = state.word & mask;
    if (down) {
      if ((wanted & mask) || frame - state.pressStart[bit] < kMinPressFrames) word |= mask;
    } else if ((wanted & mask) && frame - state.pressStart[bit] >= kMinPressGap) {
      word |= mask;
      state.pressStart[bit] = frame;
    }
  }
  return word;
}

// Enemies that began dying this frame, in every pool.
int NewlyDefeated() {
  int count = 0;
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount && slot < 64; ++slot) {
      const uint8_t now = pool.slots[slot].state;
      if (now == 2 && lastEnemyState[kind][slot] != 2) ++count;
      lastEnemyState[kind][slot] = now;
    }
  }
  return count;
}

void Tally() {
  if (state.rooms.empty() || state.rooms.back().room != currentRoom) {
    state.rooms.push_back({});
    state.rooms.back().room = currentRoom;
  }
  RoomFigures& figures = state.rooms.back();
  figures.frames += 1;
  if (player.lives < state.lastLives) {
    figures.livesLost += state.lastLives - player.lives;
  } else if (player.life < state.lastLife) {
    figures.damage += state.lastLife - player.life;
  }
  figures.defeated += NewlyDefeated();
  figures.shots += (shotInsertIndex - state.lastShots + 128) % 128;
  state.lastLife = player.life;
  state.lastLives = player.lives;
  state.lastShots = shotInsertIndex;
}

}  // namespace

bool StartGame(const std::string& gameDir, int difficulty) {
  // Every game starts from the program's own starting values (the random
  // generator at 1 above all), however many games this process has played.
  static GameSnapshot programStart;
  static bool taken = false;
  if (!taken) {
    TakeSnapshot(&programStart);
    taken = true;
  }
  RestoreGlobals(programStart);

  const std::string script = (std::filesystem::temp_directory_path() /
                              ("morvane-playtest-" + std::to_string(::getpid()) + ".txt")).string();
  std::FILE* out = std::fopen(script.c_str(), "w");
  if (!out) return false;
  std::fputs(TitleScript(difficulty).c_str(), out);
  std::fclose(out);

  platformOptions = PlatformOptions{};
  platformOptions.headless = true;
  platformOptions.dataDir = gameDir;
  platformOptions.inputScript = script;
  // The search looks at the game state only, so nothing is drawn: the same
  // frames, many times faster.
  platformOptions.drawNothing = true;
  runOptions = RunOptions{};
  int started = StartProgram();
  std::remove(script.c_str());
  if (started != 0) return false;
  PrepareMainLoop();
  bool warp = false;
  if (!BeginPlay(&warp)) return false;
  state = DriverState{};
  for (int bit = 0; bit < 16; ++bit) state.pressStart[bit] = -kMinPressGap;
  state.lastLife = player.life;
  state.lastLives = player.lives;
  state.lastShots = shotInsertIndex;
  NewlyDefeated();
  return true;
}

void StopGame() { EndProgram(); }

long long Frame() { return PumpCount(); }

bool Step(uint32_t wanted) {
  const long long frame = PumpCount();
  const uint32_t word = Legal(wanted, frame);
  state.word = word;
  SetScriptedWord(frame, word);
  const uint8_t room = currentRoom;
  const FrameEnd end = RunPlayFrame();
  Tally();
  return end == FrameEnd::Presented && room == currentRoom;
}

void Save(Checkpoint* out) {
  TakeSnapshot(&out->game);
  out->driver = state;
  out->input = ScriptedChanges();
}

void Restore(const Checkpoint& in) {
  RestoreSnapshot(in.game);
  state = in.driver;
  SetScriptedChanges(in.input);
  // The enemy tally compares with the restored pools.
  NewlyDefeated();
}

const DriverState& Driver() { return state; }

bool PadReady() {
  if (state.word != 0) return false;
  for (long long start : state.pressStart)
    if (PumpCount() - start < kMinPressGap) return false;
  return true;
}

std::string RouteScript() { return ScriptedInputText(); }
