// Save slots: fileN.dat (208 bytes) and startN.dat (13 bytes), little-endian.
//
// Both files are written atomically (a temporary file beside them, flushed,
// then renamed over the old one), and the previous good save of a slot is
// kept beside it as fileN.dat.bak. A save file is loaded only when every value
// in it is one the game itself can write; otherwise the slot's backup is used
// when sound, or the damaged files are moved aside and the slot is empty. A
// file that cannot be read is reported and left alone, and nothing is saved
// over it. Every failed save is reported on stderr with what failed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "player/weapons.h"

constexpr uint8_t kEmptySlotRoom = 220;
// 188 bytes and a level (4 bytes) per weapon slot: 208 with the five weapons.
// A new weapon changes the file's format: files saved before would no longer load.
constexpr int kSaveFileSize = 188 + 4 * kWeaponSlots;
constexpr int kStartFileSize = 13;

// Where a sound save may place the player (the command line's --warp keeps to
// them too, so that a warped game saves what loads again).
constexpr int kFirstRoom = 1;
constexpr int kLastRoom = 51;
// The camera stays in the widest scroll range of any room.
constexpr int kLowestCameraX = 1920;
constexpr int kHighestCameraX = 4480;
// The player's y is kept by a side exit: above the screen after a jump, below
// it over a pit; a dying player is respawned once it passes y 1000.
constexpr int kLowestEntryY = -1000;
constexpr int kHighestEntryY = 1000;
// Side exits place the player at the screen's edges, top and bottom exits keep
// the screen x; one screen of slack either side still stays on the grid.
constexpr int kLowestScreenX = -640;
constexpr int kHighestScreenX = 1280;

extern int summaryMaxLife[4];
extern int summaryLife[4];
extern uint8_t summaryRoom[4];   // 220 = empty slot
// The slot holds a file that cannot be read (or a damaged one that cannot be
// moved aside): it is neither loaded nor offered as a new game.
extern bool summaryBlocked[4];
extern int summaryReserved[4];

// Values of the save file that nothing in the game reads: they are held only
// to be written back unchanged. Loading a file replaces them; a new game
// keeps them.
struct ReservedSaveValues {
  int block[11];   // offset 2
  int at46;        // offset 46
  int at50;        // offset 50
  int at186;       // offset 186
  int tail[4];     // offset 190
};
extern ReservedSaveValues reservedSaveValues;

// Everything one save file holds (MORVANE_SAVE_FIELDS below gives the order
// of the file).
struct SaveRecord {
  uint8_t currentRoom;
  uint8_t checkpointRoom;
  ReservedSaveValues reserved;
  uint8_t progressFlags[64];
  int weaponLevels[kWeaponSlots];
  int wingLevel;
  int maxLife;
  int life;
  int coins;
  int lives;
  int entryCameraX;
  int entryY;
  int checkpointCameraX;
  int checkpointY;
  int entryScreenX;
  int checkpointScreenX;
  int currentArea;
  uint8_t difficulty;
  uint8_t selectedSlot;
};

// ---- The files' layout: one table for the writer, the loader and the tests ----
// FIELD(Name, member) for every value of fileN.dat in file order; each
// stands right after the one before, as wide as the record's member (a byte
// for uint8_t, four little-endian bytes for int) and as many as it holds.
#define MORVANE_SAVE_FIELDS(FIELD)        \
  FIELD(CurrentRoom, currentRoom)         \
  FIELD(CheckpointRoom, checkpointRoom)   \
  FIELD(ReservedBlock, reserved.block)    \
  FIELD(ReservedAt46, reserved.at46)      \
  FIELD(ReservedAt50, reserved.at50)      \
  FIELD(ProgressFlags, progressFlags)     \
  FIELD(WeaponLevels, weaponLevels)       \
  FIELD(WingLevel, wingLevel)             \
  FIELD(MaxLife, maxLife)                 \
  FIELD(Life, life)                       \
  FIELD(Coins, coins)                     \
  FIELD(Lives, lives)                     \
  FIELD(EntryCameraX, entryCameraX)       \
  FIELD(EntryY, entryY)                   \
  FIELD(CheckpointCameraX, checkpointCameraX) \
  FIELD(CheckpointY, checkpointY)         \
  FIELD(EntryScreenX, entryScreenX)       \
  FIELD(CheckpointScreenX, checkpointScreenX) \
  FIELD(CurrentArea, currentArea)         \
  FIELD(ReservedAt186, reserved.at186)    \
  FIELD(ReservedTail, reserved.tail)      \
  FIELD(Difficulty, difficulty)           \
  FIELD(SelectedSlot, selectedSlot)

// startN.dat, the title's summary of the save: written, never read back.
#define MORVANE_START_FIELDS(FIELD) \
  FIELD(MaxLife, maxLife)           \
  FIELD(Life, life)                 \
  FIELD(CurrentRoom, currentRoom)   \
  FIELD(Reserved, reserved.block[10])

// Where a field stands in its file: `count` values of `width` bytes from
// byte `offset`.
struct FileSpan {
  int offset;
  int width;
  int count;
  constexpr int End() const { return offset + width * count; }
};

// SaveLives, StartLife, ...: a field's index in its layout.
#define MORVANE_SAVE_ENUM(name, member) Save##name,
#define MORVANE_START_ENUM(name, member) Start##name,
enum SaveField { MORVANE_SAVE_FIELDS(MORVANE_SAVE_ENUM) kSaveFieldCount };
enum StartField { MORVANE_START_FIELDS(MORVANE_START_ENUM) kStartFieldCount };
#undef MORVANE_SAVE_ENUM
#undef MORVANE_START_ENUM

// The width and count of a record member.
template <typename Member>
constexpr FileSpan SpanOf() {
  using Value = std::remove_all_extents_t<std::remove_cvref_t<Member>>;
  constexpr int width = sizeof(Value);
  static_assert(std::is_integral_v<Value> && (width == 1 || width == 4),
                "the save files hold bytes and 32-bit integers");
  return {0, width, static_cast<int>(sizeof(std::remove_cvref_t<Member>)) / width};
}

// The fields' spans, one after the other from byte 0.
template <size_t N>
constexpr std::array<FileSpan, N> Consecutive(std::array<FileSpan, N> spans) {
  int offset = 0;
  for (FileSpan& span : spans) {
    span.offset = offset;
    offset = span.End();
  }
  return spans;
}

#define MORVANE_FIELD_SPAN(name, member) SpanOf<decltype(SaveRecord{}.member)>(),
constexpr std::array<FileSpan, kSaveFieldCount> kSaveLayout =
    Consecutive(std::array<FileSpan, kSaveFieldCount>{MORVANE_SAVE_FIELDS(MORVANE_FIELD_SPAN)});
constexpr std::array<FileSpan, kStartFieldCount> kStartLayout =
    Consecutive(std::array<FileSpan, kStartFieldCount>{MORVANE_START_FIELDS(MORVANE_FIELD_SPAN)});
#undef MORVANE_FIELD_SPAN
static_assert(kSaveLayout[kSaveFieldCount - 1].End() == kSaveFileSize);
static_assert(kStartLayout[kStartFieldCount - 1].End() == kStartFileSize);

void MarkSummariesEmpty();
// Writes the save file and then the start file of selectedSlot, and the
// time played beside them (front/play_time.h), only when the record is one
// the loader takes (never a save that would not load again). A save that
// lands shows GAME SAVED; one that fails says why. Returns whether the new
// save is in place.
bool SaveGame();
// Reads the save file of selectedSlot (or its backup when the file is
// damaged) into the game. selectedSlot itself stays as chosen. Returns false
// and changes nothing when neither file holds a sound save, or when the slot
// holds a file that cannot be read.
bool LoadGame();
// Fills the four summaries from the slots' saves; a slot without a sound save
// (or backup) is empty, and its damaged files are moved aside; a slot with a
// file that cannot be read (or kept aside) is marked in summaryBlocked.
void ReadSlotSummaries();

// The file forms, for the functions above and for tests.
// From the game's globals; a game left during the game over holds what its
// continue gives.
SaveRecord CaptureSaveRecord();
void EncodeSaveRecord(const SaveRecord& record, uint8_t out[kSaveFileSize]);
void DecodeSaveRecord(const uint8_t in[kSaveFileSize], SaveRecord* record);
void EncodeStartFile(const SaveRecord& record, uint8_t out[kStartFileSize]);
// The one rule of what a save may hold, for the writer and the loader alike:
// true when every value that indexes or bounds something is one the game
// itself can write.
bool IsSoundSave(const SaveRecord& record);
// A record as the loader takes it: an older version's game-over save (lives
// -1) is read as the continue that was under way, then judged by the one
// rule. True when it is a sound save.
bool TakeLoadedRecord(SaveRecord* record);
