// The list of the game state. A global added to the game gets a row here:
// TRACED when tests and tools read it from the digest's keys (a new key there
// changes every recorded replay digest), GLOBAL otherwise; or, when it is no
// simulation, a line in the unlisted globals with the reason.
#include "app/state_list.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/clock.h"
#include "core/input.h"
#include "core/random.h"
#include "core/session.h"
#include "enemies/enemy.h"
#include "enemies/enemy_shots.h"
#include "front/assist.h"
#include "front/erase.h"
#include "front/key_config.h"
#include "front/menu_keys.h"
#include "front/options.h"
#include "front/pause.h"
#include "front/play_time.h"
#include "front/save_rows.h"
#include "front/saves.h"
#include "front/title.h"
#include "front/touch_options.h"
#include "player/pickups.h"
#include "player/player.h"
#include "player/shots.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/collision.h"
#include "world/room.h"

using nlohmann::json;

// Gives the JSON number the fewest digits that still read back as the same float. 0.1f becomes the
// text "0.1" and then the double 0.1; widening the float directly would put 0.10000000149011612
// into the dump and the digest.
json DumpFloat(float value) {
  char text[32];
#if defined(__cpp_lib_to_chars)
  // to_chars writes no terminator, so one is put at result.ptr for the strtod below. The shortest
  // form of a float takes about 15 characters, which leaves room for it in the 32.
  auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
#else
  // A standard library without the float to_chars (the web's): the fewest
  // digits that read back the same; these are the correctly rounded ones.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits bring back every finite float, so the loop ends with a match at the
    // latest there. 1.5 prints as "2" with one digit, which fails the comparison, then as "1.5"
    // with two, which passes. A NaN equals nothing, so it runs through all nine rounds and keeps
    // its last text.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
#endif
  // Read as a double on purpose: strtof would give the float again, and its widening would bring
  // the long digits back.
  return std::strtod(text, nullptr);
}

namespace {

// ---- How a global is copied and shown ----

template <typename T>
json ToJson(const T& value) {
  // Float has to be tested first, since is_arithmetic below accepts it too and would pass it on
  // without DumpFloat.
  if constexpr (std::is_same_v<T, float>) {
    return DumpFloat(value);
  } else if constexpr (std::is_array_v<T>) {
    json list = json::array();
    // Calls itself for each element, so an array of arrays becomes a list of lists and floats at
    // any depth still go through DumpFloat.
    for (const auto& element : value) list.push_back(ToJson(element));
    return list;
  } else {
    // Stops the build when a struct is listed with TRACED or GLOBAL; such a row needs TRACED_AS or
    // GLOBAL_AS with a function that names the fields.
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>,
                  "a record needs a show function of its own");
    // An enum arrives in the JSON as its underlying number, so renumbering the values of a traced
    // enum changes the digest.
    return value;
  }
}

// The global is a template argument, which gives every global a function of its own without
// parameters; that is what lets a table row hold it as its show function.
template <auto& global>
json Show() {
  return ToJson(global);
}

// The reference keeps the global's full type, so sizeof counts a whole array and not a pointer.
// The block points at the live global: TakeSnapshot reads through it and RestoreGlobals writes
// through it with memcpy. A global listed this way must therefore hold its data in itself, because
// the target of a pointer inside it would not be copied.
template <auto& global>
void Whole(std::vector<StateBytes>* out) {
  out->push_back({&global, sizeof global});
}

// ---- Records, as the dump shows them ----

json ShowPlayer() {
  // worldX is worked out here and is no field of the player: with screenX 100 and cameraX 400 it
  // shows 500. A field left out of this list is missing from the digest but still in the snapshot,
  // as the row copies the whole record.
  return {{"screenX", DumpFloat(player.screenX)},
          {"worldX", DumpFloat(player.screenX + cameraX)},
          {"y", DumpFloat(player.y)},
          {"vx", DumpFloat(player.vx)},
          {"vy", DumpFloat(player.vy)},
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
          {"attackTimer", DumpFloat(player.attackTimer)}};
}

// One body for the four exits; the list instantiates it once for each, with the exit as the
// template argument.
template <const RoomExit& exit>
json ShowExit() {
  return {{"cameraX", exit.cameraX},
          {"targetRoom", exit.targetRoom},
          {"enabled", exit.enabled},
          {"screenX", exit.screenX}};
}

// Every kind's records; a pool's storage and size are fixed by the kinds
// table, so only its records and its next slot change.
void EnemyRecordBytes(std::vector<StateBytes>* out) {
  // Adds one block for each pool, so this single row of the list stands for many blocks. The slots
  // lie outside the pool record, and slotCount gives their number; free slots are copied along
  // with the used ones.
  for (const EnemyPool& pool : enemyPools)
    out->push_back({pool.slots, sizeof(EnemyRecord) * static_cast<size_t>(pool.slotCount)});
}

// Copies insertIndex alone, because a restore of the whole pool would also write over its slots
// pointer and slotCount. The pool is taken by non-const reference since the restore writes through
// this address.
void EnemyPoolBytes(std::vector<StateBytes>* out) {
  for (EnemyPool& pool : enemyPools) out->push_back({&pool.insertIndex, sizeof pool.insertIndex});
}

// Goes by kind and then by slot, so equal states give the same list and the same digest.
json ShowEnemies() {
  json list = json::array();
  for (int kind = 0; kind < kEnemyKindCount; ++kind) {
    const EnemyPool& pool = enemyPools[kind];
    for (int slot = 0; slot < pool.slotCount; ++slot) {
      const EnemyRecord& e = pool.slots[slot];
      // What a freed slot still holds stays out of the digest. The entries close up, so the slot
      // number is written into each: with slots 0 and 3 in use, the list has two entries, marked 0
      // and 3.
      if (e.state == EnemyFree) continue;
      list.push_back({{"kind", kEnemyKindNames[kind]},
                      {"slot", slot},
                      {"state", e.state},
                      {"x", DumpFloat(e.x)},
                      {"y", DumpFloat(e.y)},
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

// Keyed by the kind's name, so two kinds with one name would leave only the later one in the dump.
json ShowEnemyPools() {
  json next = json::object();
  for (int kind = 0; kind < kEnemyKindCount; ++kind)
    next[kEnemyKindNames[kind]] = {{"insertIndex", enemyPools[kind].insertIndex}};
  return next;
}

json ShowPickups() {
  json list = json::array();
  // The bound is written out here and must not exceed the length of pickups.
  for (int slot = 0; slot < 64; ++slot) {
    const Pickup& p = pickups[slot];
    // As with the enemies, an unused slot adds nothing, and the entry's own slot number tells
    // where it lies.
    if (p.active == 0) continue;
    list.push_back({{"slot", slot},
                    {"kind", p.kind},
                    {"grade", p.grade},
                    {"tag", p.tag},
                    {"x", DumpFloat(p.x)},
                    {"y", DumpFloat(p.y)}});
  }
  return list;
}

// Only the number of live shots enters the digest. Two runs whose shots differ just in position
// keep equal digests until the count or another traced value parts; the snapshot still holds the
// shots in full.
json ShowPlayerShots() { return CountLiveShots(); }

json ShowEnemyShots() {
  int live = 0;
  // The comparison adds 1 for a live shot and 0 for a free one.
  for (const EnemyShot& shot : enemyShots) live += shot.active != 0;
  return live;
}

// One text per row of cells, as the terrain files write them ('0' empty,
// '1' solid, '2' platform).
json ShowCollisionGrid() {
  json rows = json::array();
  for (int r = 0; r < kGridRows; ++r) {
    std::string row(kGridColumns, '?');
    for (int c = 0; c < kGridColumns; ++c) {
      // The grid is stored row by row, so a step down in the same column is kGridColumns further
      // on.
      int cell = collisionGrid[r * kGridColumns + c];
      // A value outside 0 to 9 has no single digit and leaves the '?' the row was filled with.
      // Each cell thus stays one character wide, and a character's position is its column.
      if (cell >= 0 && cell <= 9) row[c] = static_cast<char>('0' + cell);
    }
    rows.push_back(row);
  }
  return rows;
}

// A record, which ToJson refuses, so its fields are named here.
json ShowReservedSaveValues() {
  const ReservedSaveValues& r = reservedSaveValues;
  return {{"block", r.block}, {"at46", r.at46}, {"at50", r.at50}, {"at186", r.at186}, {"tail", r.tail}};
}

// Each save the file list was read from, as its file's bytes in hex.
json ShowSlotSaves() {
  json list = json::array();
  for (const SaveRecord& record : slotSaves) {
    uint8_t bytes[kSaveFileSize];
    EncodeSaveRecord(record, bytes);
    std::string hex;
    for (uint8_t byte : bytes) {
      char two[3];
      // Two digits with a leading zero, and the terminator as the third character: 10 gives "0a".
      // Without the zero, the bytes could not be told apart in the joined text.
      std::snprintf(two, sizeof two, "%02x", byte);
      hex += two;
    }
    list.push_back(hex);
  }
  return list;
}

// ---- The list ----

#define TRACED(global, key) StateGlobal{#global, Whole<global>, key, true, Show<global>}
// For a traced global that needs its own show function; the snapshot still takes its bytes whole.
#define TRACED_AS(global, key, show) StateGlobal{#global, Whole<global>, key, true, show}
// The name is turned into text and joined to the prefix, so GLOBAL(mainCursor) gets the key
// "/globals/mainCursor". Renaming the global renames its key in the dump.
#define GLOBAL(global) StateGlobal{#global, Whole<global>, "/globals/" #global, false, Show<global>}
#define GLOBAL_AS(global, show) StateGlobal{#global, Whole<global>, "/globals/" #global, false, show}

// Each row gives the name, the function that lists its bytes, the JSON pointer of its key, whether
// it is traced, and the function that shows it. Keys with a common start share an object:
// "/entry/y" and "/entry/screenX" both land in "entry". No two rows may have the same key, or the
// later value replaces the earlier. Moving a row changes the byte order of a snapshot but not the
// digest, since nlohmann::json keeps object keys sorted.
const StateGlobal kStateGlobals[] = {
    // frame loop, session and progress
    GLOBAL(lastFrameTime),
    TRACED(gameState, "/gameState"),
    TRACED(frameCounter, "/frameCounter"),
    TRACED(currentRoom, "/currentRoom"),
    TRACED(entryCameraX, "/entry/cameraX"),
    TRACED(entryY, "/entry/y"),
    TRACED(entryScreenX, "/entry/screenX"),
    TRACED(checkpointRoom, "/checkpoint/room"),
    TRACED(checkpointCameraX, "/checkpoint/cameraX"),
    TRACED(checkpointY, "/checkpoint/y"),
    TRACED(checkpointScreenX, "/checkpoint/screenX"),
    TRACED(progressFlags, "/progressFlags"),
    GLOBAL(shotLimitByWeapon),
    GLOBAL(pauseCursor),
    TRACED(difficulty, "/difficulty"),
    GLOBAL(roomResetRequest),
    TRACED(rngState, "/rng"),
    // the continue choice shows in the checkpoints it sets
    StateGlobal{"continueFromThisRoom", Whole<continueFromThisRoom>,
                "/assist/continueFromThisRoom", false, Show<continueFromThisRoom>},
    GLOBAL(playMillis),
    GLOBAL(playTimeCountedAt),
    // input
    GLOBAL(padHeld),
    GLOBAL(padPressed),
    GLOBAL(keyConfig),
    GLOBAL(attackMask),
    GLOBAL(jumpMask),
    GLOBAL(weaponChangeMask),
    GLOBAL(keyConfigCursor),
    GLOBAL(keyConfigOnEntry),
    GLOBAL(escapeHeld),
    GLOBAL(escapePressed),
    GLOBAL(menuRepeatFrames),
    // title, options, saves, pause, game over, banner
    TRACED(titleState, "/titleState"),
    GLOBAL(mainCursor),
    GLOBAL(fileCursor),
    GLOBAL(difficultyCursor),
    GLOBAL(titleCamera),
    GLOBAL(cursorClock),
    GLOBAL(openingFrame),
    TRACED(selectedSlot, "/selectedSlot"),
    GLOBAL(startGame),
    GLOBAL(continuingGame),
    GLOBAL(optionsCursor),
    GLOBAL(controlsShown),
    GLOBAL(optionsMusicOn),
    GLOBAL(assistShown),
    GLOBAL(assistCursor),
    GLOBAL(touchOptionsShown),
    GLOBAL(touchOptionsCursor),
    GLOBAL(summaryMaxLife),
    GLOBAL(summaryLife),
    GLOBAL(summaryRoom),
    GLOBAL(summaryBlocked),
    GLOBAL(summaryReserved),
    GLOBAL_AS(slotSaves, ShowSlotSaves),
    GLOBAL(slotPlaySeconds),
    GLOBAL_AS(reservedSaveValues, ShowReservedSaveValues),
    GLOBAL(eraseStep),
    GLOBAL(eraseConfirmCursor),
    GLOBAL(pauseClock),
    GLOBAL(pauseScreen),
    GLOBAL(padLostPause),
    TRACED(gameOverTimer, "/gameOverTimer"),
    TRACED(areaBannerActive, "/areaBanner/active"),
    TRACED(areaBannerTimer, "/areaBanner/timer"),
    // world
    TRACED(currentArea, "/currentArea"),
    TRACED(cameraX, "/cameraX"),
    GLOBAL_AS(collisionGrid, ShowCollisionGrid),
    TRACED_AS(rightExit, "/exits/right", ShowExit<rightExit>),
    TRACED_AS(leftExit, "/exits/left", ShowExit<leftExit>),
    TRACED_AS(topExit, "/exits/top", ShowExit<topExit>),
    TRACED_AS(bottomExit, "/exits/bottom", ShowExit<bottomExit>),
    GLOBAL(leftScrollLimit),
    GLOBAL(rightScrollLimit),
    GLOBAL(farLayerDivisor),
    GLOBAL(middleLayerDivisor),
    GLOBAL(panelLayerDivisor),
    GLOBAL(fadeInCounter),
    // player, shots, pickups, enemies, projectiles
    TRACED_AS(player, "/player", ShowPlayer),
    TRACED_AS(playerShots, "/playerShots", ShowPlayerShots),
    GLOBAL(shotInsertIndex),
    TRACED_AS(pickups, "/pickups", ShowPickups),
    GLOBAL(pickupInsertIndex),
    StateGlobal{"enemyPools", EnemyPoolBytes, "/globals/enemyPools", false, ShowEnemyPools},
    StateGlobal{"enemyRecords", EnemyRecordBytes, "/enemies", true, ShowEnemies},
    TRACED_AS(enemyShots, "/enemyShots", ShowEnemyShots),
    GLOBAL(enemyShotInsertIndex),
};

#undef TRACED
#undef TRACED_AS
#undef GLOBAL
#undef GLOBAL_AS

// Each line pairs a name with the reason it has no row of its own above. A star stands for the
// rest of a name, so one line can cover a family of globals.
const UnlistedGlobal kUnlistedGlobals[] = {
    {"*Slots", "each kind's enemy records: the list's enemyRecords, through enemyPools"},
    // pictures and sounds: loading makes them, a snapshot reloads them
    {"*Cells", "picture handles"},
    {"*Images", "picture handles"},
    {"*Sound", "sound handles"},
    {"js*", "sound handles"},
    {"acoall", "picture handles"},      {"areaall", "picture handles"},
    {"attack", "picture handles"},      {"bakuall", "picture handles"},
    {"boom", "picture handles"},        {"buki", "picture handles"},
    {"face", "picture handles"},        {"fontb", "picture handles"},
    {"fontm", "picture handles"},       {"haritt", "picture handles"},
    {"jda", "picture handles"},         {"khaneall", "picture handles"},
    {"lazer", "picture handles"},       {"lifeb", "picture handles"},
    {"lifem", "picture handles"},       {"splashImage", "picture handles"},
    {"tama", "picture handles"},        {"tamab", "picture handles"},
    {"titlePicture", "picture handles"}, {"waterImage", "picture handles"},
    {"yajiallt", "picture handles"},    {"middleLayerImage", "picture handles"},
    {"musicTracks", "sound handles"},
    {"poseCells", "the cells the player's drawing shows this frame, chosen anew every frame"},
    {"poseCellCount", "the cells the player's drawing shows this frame, chosen anew every frame"},
    {"titleBannerShown", "what this frame's drawing shows, recorded by its update"},
    {"keyConfigShown", "what this frame's drawing shows, recorded by its update"},
    {"gameOverShown", "what this frame's drawing shows, recorded by its update"},
    // hooks installed at start
    {"areaSheetsHook", "a hook installed at start"},
    {"roomContentHooks", "hooks installed at start"},
    {"contacts", "what the terrain move under way met; every move starts it afresh"},
    // the pace, the run and presentation
    {"stepMicros", "the pace in real time (assist's game speed); a step does the same at any pace"},
    {"owedMicros", "the pace in real time (assist's game speed); a step does the same at any pace"},
    {"teaching", "hints: words said on screen, never what the game does"},
    {"shown", "hints: words said on screen, never what the game does"},
    {"log", "hints: words said on screen, never what the game does"},
    {"playInProgress", "the main loop's own: true throughout the play a snapshot is taken in"},
    {"screen", "the frame function's own: play throughout the play a snapshot is taken in"},
    {"alone", "the run's configuration (a screen run by itself, in tools and tests)"},
    {"loadingPass", "the loading screen's own: it runs once, before any play"},
    {"saveAtRoomEntry", "the run's configuration (tools and benchmarks never save)"},
    {"runOptions", "the run's configuration (the command line)"},
    {"traceFile", "the trace being written"},
    {"tracePath", "the trace being written"},
    {"CLI::*", "the command-line library's own"},
    {"std::*", "the standard library's own"},
};

}  // namespace

// A view of the static table, not a copy, so it stays valid for as long as the program runs.
std::span<const StateGlobal> StateGlobals() { return kStateGlobals; }

std::span<const UnlistedGlobal> UnlistedGlobals() { return kUnlistedGlobals; }

// Built anew on each call, from traced and untraced rows alike. A snapshot holds the bytes end to
// end without names or sizes, so taking and restoring must get the same blocks in the same order:
// with sizes 4, 4 and 64, the third block is read from offset 8. A pool whose slotCount changed in
// between would shift everything after it.
std::vector<StateBytes> StateByteBlocks() {
  std::vector<StateBytes> blocks;
  for (const StateGlobal& global : kStateGlobals) global.bytes(&blocks);
  return blocks;
}
