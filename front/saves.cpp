// Save slots: four slots of two little-endian files each, fileN.dat with
// everything needed to resume and startN.dat with the title's summary. The
// file list takes its summaries from the checked saves themselves, so a row
// always shows what will load, even after a crash between the two writes.
#include "front/saves.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/session.h"
#include "front/pause.h"
#include "front/play_time.h"
#include "front/save_rows.h"
#include "front/title.h"
#include "platform/file_io.h"
#include "platform/notice.h"
#include "platform/platform.h"
#include "player/player.h"
#include "world/area.h"
#include "world/room.h"

// ---- What a sound save may hold: every value the game itself can write ----
constexpr int kRoomPastTheEnd = 52;      // room 51's left exit; it has no loader
constexpr int kLowestMaxLife = kStartLife;
constexpr int kHighestMaxLife = 48;      // with every life-up collected
constexpr int kMostCoins = 99;           // the hundredth coin becomes a life
constexpr int kFewestLives = 0;
// A game closed during the game over by an older version holds -1: read as
// the continue that was under way, it is then a save like any other.
constexpr int kOlderGameOverLives = -1;
constexpr int kHardestDifficulty = DifficultyVeryHard;
constexpr int kAreas[] = {0, 1, 5};

constexpr int kMostDamagedCopies = 1000;  // fileN.dat.damaged, .damaged2, ...
constexpr int kSavedNoticeMillis = 1500;  // GAME SAVED: brief, it shows at every room

int summaryMaxLife[4];
int summaryLife[4];
uint8_t summaryRoom[4];
bool summaryBlocked[4];
int summaryReserved[4];

// The values a game has when no save file was loaded during the run.
ReservedSaveValues reservedSaveValues = {
    {620, 620, 210, 210, 1, 1, 1, 1, 1, 1, 1}, 0, 0, 10, {0, 0, 0, 0}};

void MarkSummariesEmpty() {
  for (uint8_t& room : summaryRoom) room = kEmptySlotRoom;
  for (bool& blocked : summaryBlocked) blocked = false;
}

// ---- The files, by their layout (kSaveLayout, kStartLayout) ----

// Writes a member's values at its span, little-endian.
template <typename Value>
static void Put(uint8_t* file, FileSpan span, const Value& value) {
  if constexpr (std::is_array_v<Value>) {
    for (int i = 0; i < span.count; ++i) Put(file, {span.offset + i * span.width, span.width, 1}, value[i]);
  } else {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < span.width; ++i) file[span.offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

template <typename Value>
static void Get(const uint8_t* file, FileSpan span, Value& value) {
  if constexpr (std::is_array_v<Value>) {
    for (int i = 0; i < span.count; ++i) Get(file, {span.offset + i * span.width, span.width, 1}, value[i]);
  } else {
    uint32_t bits = 0;
    for (int i = 0; i < span.width; ++i) bits |= static_cast<uint32_t>(file[span.offset + i]) << (8 * i);
    value = static_cast<Value>(bits);
  }
}

void EncodeSaveRecord(const SaveRecord& r, uint8_t out[kSaveFileSize]) {
#define PUT(name, member) Put(out, kSaveLayout[Save##name], r.member);
  MORVANE_SAVE_FIELDS(PUT)
#undef PUT
}

void DecodeSaveRecord(const uint8_t in[kSaveFileSize], SaveRecord* r) {
#define GET(name, member) Get(in, kSaveLayout[Save##name], r->member);
  MORVANE_SAVE_FIELDS(GET)
#undef GET
}

void EncodeStartFile(const SaveRecord& r, uint8_t out[kStartFileSize]) {
#define PUT(name, member) Put(out, kStartLayout[Start##name], r.member);
  MORVANE_START_FIELDS(PUT)
#undef PUT
}

// What the game over's continue gives: the checkpoint's room and place, full
// life, three lives and no coins (weapons, wings and flags stay).
static void TakeTheContinue(SaveRecord* r) {
  r->currentRoom = r->checkpointRoom;
  r->entryCameraX = r->checkpointCameraX;
  r->entryY = r->checkpointY;
  r->entryScreenX = r->checkpointScreenX;
  r->life = r->maxLife;
  r->coins = 0;
  r->lives = kContinueLives;
}

SaveRecord CaptureSaveRecord() {
  SaveRecord r;
  r.currentRoom = currentRoom;
  r.checkpointRoom = checkpointRoom;
  r.reserved = reservedSaveValues;
  std::memcpy(r.progressFlags, progressFlags, sizeof r.progressFlags);
  for (int s = 0; s < kWeaponSlots; ++s) r.weaponLevels[s] = player.weaponLevels[s];
  r.wingLevel = player.wingLevel;
  r.maxLife = player.maxLife;
  r.life = player.life;
  r.coins = player.coins;
  r.lives = player.lives;
  r.entryCameraX = entryCameraX;
  r.entryY = entryY;
  r.checkpointCameraX = checkpointCameraX;
  r.checkpointY = checkpointY;
  r.entryScreenX = entryScreenX;
  r.checkpointScreenX = checkpointScreenX;
  r.currentArea = currentArea;
  r.difficulty = difficulty;
  r.selectedSlot = selectedSlot;
  if (gameState == GameOver) TakeTheContinue(&r);
  return r;
}

// ---- Checking a loaded save ----

static bool InRange(int value, int low, int high) { return value >= low && value <= high; }

static bool IsArea(int area) {
  for (int known : kAreas) {
    if (area == known) return true;
  }
  return false;
}

static bool IsPlace(int cameraX, int y, int screenX) {
  return InRange(cameraX, kLowestCameraX, kHighestCameraX) &&
         InRange(y, kLowestEntryY, kHighestEntryY) &&
         InRange(screenX, kLowestScreenX, kHighestScreenX);
}

bool IsSoundSave(const SaveRecord& r) {
  if (!InRange(r.currentRoom, kFirstRoom, kRoomPastTheEnd)) return false;
  // The checkpoint is always a room with a loader: the game goes on there.
  if (!InRange(r.checkpointRoom, kFirstRoom, kLastRoom)) return false;
  if (!InRange(r.weaponLevels[0], 0, kTopWeaponLevel)) return false;  // the sword is always owned
  for (int s = 1; s < kWeaponSlots; ++s) {
    if (!InRange(r.weaponLevels[s], -1, kTopWeaponLevel)) return false;
  }
  if (!InRange(r.wingLevel, 0, kTopWingLevel)) return false;
  if (!InRange(r.maxLife, kLowestMaxLife, kHighestMaxLife)) return false;
  if (!InRange(r.life, 0, r.maxLife)) return false;  // a game saved while dying holds 0
  if (!InRange(r.coins, 0, kMostCoins)) return false;
  if (r.lives < kFewestLives) return false;
  if (!IsArea(r.currentArea)) return false;
  if (r.difficulty > kHardestDifficulty) return false;
  return IsPlace(r.entryCameraX, r.entryY, r.entryScreenX) &&
         IsPlace(r.checkpointCameraX, r.checkpointY, r.checkpointScreenX);
}

// ---- Files ----

static std::string SlotPath(const char* stem, int slot) {
  std::string name = std::string(stem) + std::to_string(slot + 1) + ".dat";
  return SavePath(name.c_str());
}

static std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

bool TakeLoadedRecord(SaveRecord* record) {
  if (record->lives == kOlderGameOverLives) TakeTheContinue(record);
  return IsSoundSave(*record);
}

enum class SaveFileState { Missing, Unreadable, Damaged, Sound };

// Reads one save file; only a file of exactly one sound save counts (an
// older version's game-over save read as its continue). A file that cannot
// be read is not damaged: it may hold the newest save, so it is
// reported and left alone.
static SaveFileState ReadSaveFile(const std::string& path, SaveRecord* record,
                                  uint8_t bytes[kSaveFileSize]) {
  uint8_t buffer[kSaveFileSize + 1];
  size_t got = 0;
  std::string reason;
  switch (ReadSmallFile(path, buffer, sizeof buffer, &got, &reason)) {
    case ReadOutcome::Missing: return SaveFileState::Missing;
    case ReadOutcome::Unreadable:
      ShowNotice(FileName(path) + " UNREADABLE: " + reason,
                 "cannot read " + path + " (" + reason + "); it is left as it is");
      return SaveFileState::Unreadable;
    case ReadOutcome::Read: break;
  }
  if (got != static_cast<size_t>(kSaveFileSize)) return SaveFileState::Damaged;
  DecodeSaveRecord(buffer, record);
  if (!TakeLoadedRecord(record)) return SaveFileState::Damaged;
  std::memcpy(bytes, buffer, kSaveFileSize);
  return SaveFileState::Sound;
}

// Renames a damaged file out of the way under a name no older copy holds.
// Returns false when it could not be kept aside: it must then stay where it
// is, and nothing may be saved over it.
static bool MoveAside(const std::string& path) {
  for (int n = 1; n <= kMostDamagedCopies; ++n) {
    std::string target = path + ".damaged" + (n > 1 ? std::to_string(n) : "");
    if (RenameWithoutReplacing(path, target)) {
      std::fprintf(stderr, "morvane: %s is damaged; it was kept as %s\n", path.c_str(),
                   target.c_str());
      return true;
    }
    if (errno != EEXIST) {
      std::fprintf(stderr, "morvane: %s is damaged and cannot be moved aside (%s); it is left as it is\n",
                   path.c_str(), std::strerror(errno));
      return false;
    }
  }
  std::fprintf(stderr,
               "morvane: %s is damaged and cannot be moved aside: %d damaged copies are kept "
               "already; it is left as it is\n",
               path.c_str(), kMostDamagedCopies);
  return false;
}

// What a slot offers the title: its save, a new game, or nothing while it
// holds a file that cannot be read or kept aside.
enum class SlotState { Empty, Sound, Blocked };

// The slot's save: the file itself when sound, else its backup when sound.
// With neither, the damaged files are moved aside and the slot is empty.
static SlotState ReadSlot(int slot, SaveRecord* record) {
  uint8_t bytes[kSaveFileSize];
  std::string path = SlotPath("file", slot);
  SaveFileState state = ReadSaveFile(path, record, bytes);
  if (state == SaveFileState::Sound) return SlotState::Sound;
  // The unread file may be newer than the backup: going on from the backup
  // would push it out at the next save.
  if (state == SaveFileState::Unreadable) return SlotState::Blocked;
  std::string backup = path + ".bak";
  SaveFileState backupState = ReadSaveFile(backup, record, bytes);
  if (backupState == SaveFileState::Unreadable) return SlotState::Blocked;
  if (backupState == SaveFileState::Sound) {
    std::fprintf(stderr, "morvane: %s is %s; its backup is used\n", path.c_str(),
                 state == SaveFileState::Missing ? "missing" : "damaged");
    return SlotState::Sound;
  }
  bool kept = true;
  if (state == SaveFileState::Damaged) kept = MoveAside(path) && kept;
  if (backupState == SaveFileState::Damaged) kept = MoveAside(backup) && kept;
  return kept ? SlotState::Empty : SlotState::Blocked;
}

// The last part of a failure ("writing: No space left on device"), for a
// line on screen.
static std::string ShortReason(const std::string& failure) {
  size_t colon = failure.rfind(": ");
  return colon == std::string::npos ? failure : failure.substr(colon + 2);
}

// Writes one file of a slot atomically and says what failed: "<before>PATH
// was not written (why)<after>" with `screen` and the reason on screen, or
// that only the folder could not be flushed (the file is in place but a power
// cut could still take it back: said on screen too). Returns whether the new
// bytes are in place; *safe (when given) whether they are on the disk.
static bool WriteReporting(const std::string& path, const uint8_t* bytes, size_t size,
                           const char* before, const char* after, const char* screen,
                           bool* safe = nullptr) {
  std::string failure;
  bool landed = WriteFileAtomically(path, bytes, size, &failure);
  if (safe) *safe = landed && failure.empty();
  if (!landed) {
    ShowNotice(std::string(screen) + ": " + ShortReason(failure),
               before + path + " was not written (" + failure + ")" + after);
  } else if (!failure.empty()) {
    ShowNotice("SAVED, BUT NOT YET SAFE ON DISK",
               path + " was written, but " + failure + "; a power cut could still undo it");
  }
  return landed;
}

// Reads what stands at path before a write replaces it. False when it must
// stay: a file that cannot be read may be the newest save, and a damaged one
// is kept aside for whoever wants to look at it, never overwritten.
static bool MayReplace(const std::string& path, SaveFileState* state,
                       uint8_t bytes[kSaveFileSize]) {
  SaveRecord record;
  *state = ReadSaveFile(path, &record, bytes);
  if (*state == SaveFileState::Unreadable) return false;
  return *state != SaveFileState::Damaged || MoveAside(path);
}

// The save about to be replaced becomes the backup, unless the backup's
// place holds a file that cannot be read or kept aside.
static void KeepPreviousSave(const std::string& path, const uint8_t previous[kSaveFileSize]) {
  std::string backup = path + ".bak";
  SaveFileState state;
  uint8_t oldBytes[kSaveFileSize];
  if (!MayReplace(backup, &state, oldBytes)) {
    ShowNotice("BACKUP NOT KEPT", "the previous save is not kept as " + FileName(backup) +
                                      "; the game is saved without it");
    return;
  }
  WriteReporting(backup, previous, kSaveFileSize, "the backup ", "; the game is saved without it",
                 "BACKUP NOT KEPT");
}

// The values that place and keep the player, for a message.
static std::string DescribePlay(const SaveRecord& r) {
  return "room " + std::to_string(r.currentRoom) + ", checkpoint " +
         std::to_string(r.checkpointRoom) + ", life " + std::to_string(r.life) + " of " +
         std::to_string(r.maxLife) + ", lives " + std::to_string(r.lives) + ", coins " +
         std::to_string(r.coins) + ", area " + std::to_string(r.currentArea);
}

bool SaveGame() {
  SaveRecord record = CaptureSaveRecord();
  // Never a save the loader would refuse: the slot keeps the one before.
  if (!IsSoundSave(record)) {
    ShowNotice("GAME NOT SAVED: PLAY OUT OF BOUNDS",
               "cannot save the game: " + DescribePlay(record) +
                   " is not what a save may hold; the slot keeps its previous save");
    return false;
  }
  // Another copy of the game that took the folder meanwhile keeps its saves.
  std::string taken;
  if (!SaveFolderStillLocked(&taken)) {
    ShowNotice("NOT SAVED: ANOTHER COPY HAS THE SAVES", "cannot save the game: " + taken);
    return false;
  }
  uint8_t bytes[kSaveFileSize];
  EncodeSaveRecord(record, bytes);
  uint8_t start[kStartFileSize];
  EncodeStartFile(record, start);

  std::string path = SlotPath("file", selectedSlot);
  SaveFileState state;
  uint8_t previousBytes[kSaveFileSize];
  if (!MayReplace(path, &state, previousBytes)) {
    ShowNotice("GAME NOT SAVED: " + FileName(path) + " IS KEPT",
               "cannot save the game: " + path + " is not replaced; the game was not saved");
    return false;
  }
  if (state == SaveFileState::Sound) KeepPreviousSave(path, previousBytes);

  bool safe = false;
  if (!WriteReporting(path, bytes, kSaveFileSize, "cannot save the game: ",
                      "; it holds the previous save", "GAME NOT SAVED", &safe))
    return false;
  if (safe) ShowNotice("GAME SAVED", "", kSavedNoticeMillis);
  WriteReporting(SlotPath("start", selectedSlot), start, kStartFileSize,
                 "the game was saved, but its summary ", "", "SUMMARY NOT WRITTEN");
  SavePlayTime(selectedSlot);
  return true;
}

bool LoadGame() {
  SaveRecord r;
  if (ReadSlot(selectedSlot, &r) != SlotState::Sound) return false;
  currentRoom = r.currentRoom;
  checkpointRoom = r.checkpointRoom;
  reservedSaveValues = r.reserved;
  std::memcpy(progressFlags, r.progressFlags, sizeof progressFlags);
  for (int s = 0; s < kWeaponSlots; ++s) player.weaponLevels[s] = r.weaponLevels[s];
  player.wingLevel = r.wingLevel;
  player.maxLife = r.maxLife;
  player.life = r.life;
  player.coins = r.coins;
  player.lives = r.lives;
  entryCameraX = r.entryCameraX;
  entryY = r.entryY;
  checkpointCameraX = r.checkpointCameraX;
  checkpointY = r.checkpointY;
  entryScreenX = r.entryScreenX;
  checkpointScreenX = r.checkpointScreenX;
  currentArea = r.currentArea;
  difficulty = r.difficulty;
  // selectedSlot stays the slot chosen on the title screen: a file copied
  // from another slot must not make the next save overwrite that slot.

  // Room 52 has no loader: the game goes on at its checkpoint.
  if (currentRoom == kRoomPastTheEnd) {
    currentRoom = checkpointRoom;
    entryCameraX = checkpointCameraX;
    entryY = checkpointY;
    entryScreenX = checkpointScreenX;
    int area = AreaOfRoom(checkpointRoom);
    if (IsArea(area)) currentArea = area;
  }
  return true;
}

void ReadSlotSummaries() {
  for (int slot = 0; slot < 4; ++slot) {
    SaveRecord r;
    SlotState state = ReadSlot(slot, &r);
    summaryBlocked[slot] = state == SlotState::Blocked;
    if (state != SlotState::Sound) {
      summaryRoom[slot] = kEmptySlotRoom;
      continue;
    }
    // The summary is what the slot's start file holds for this save.
    summaryMaxLife[slot] = r.maxLife;
    summaryLife[slot] = r.life;
    summaryRoom[slot] = r.currentRoom;
    summaryReserved[slot] = r.reserved.block[10];
    slotSaves[slot] = r;
  }
  ReadSlotPlayTimes();
}
