#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/session.h"
#include "front/saves.h"
#include "front/title.h"
#include "front_test_support.h"
#include "headless_fixture.h"
#include "platform/file_io.h"
#include "player/player.h"
#include "world/area.h"

namespace {

// A game in the middle of play with a distinct value in every field.
void SetDistinctGame() {
  currentRoom = 37;
  checkpointRoom = 26;
  for (int i = 0; i < 11; ++i) reservedSaveValues.block[i] = 1000 + i;
  reservedSaveValues.at46 = 2046;
  reservedSaveValues.at50 = -2050;
  reservedSaveValues.at186 = 2186;
  for (int i = 0; i < 4; ++i) reservedSaveValues.tail[i] = 2190 + i;
  std::memset(progressFlags, 0, sizeof progressFlags);
  progressFlags[0] = 1;
  progressFlags[63] = 1;
  const int levels[5] = {2, 1, -1, 0, 2};
  for (int s = 0; s < 5; ++s) player.weaponLevels[s] = levels[s];
  player.wingLevel = 1;
  player.maxLife = 44;
  player.life = 30;
  player.coins = 57;
  player.lives = 12;
  entryCameraX = 1920;
  entryY = 300;
  checkpointCameraX = 2560;
  checkpointY = 200;
  entryScreenX = 3;
  checkpointScreenX = 637;
  currentArea = 1;
  difficulty = 4;
  selectedSlot = 2;
}

int IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
  return static_cast<int>(bits);
}

int ValueOf(const std::vector<uint8_t>& bytes, SaveField field) {
  const FileSpan span = kSaveLayout[field];
  return span.width == 1 ? bytes[span.offset] : IntAt(bytes, span.offset);
}

// Writes one value of the field (the first, or of an array's index), as
// wide as the file holds it.
void Poke(std::vector<uint8_t>* bytes, SaveField field, int value, int index = 0) {
  const FileSpan span = kSaveLayout[field];
  const int at = span.offset + index * span.width;
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < span.width; ++i) (*bytes)[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

// A save the game could have written, as file bytes.
std::vector<uint8_t> SoundSaveBytes(uint8_t slotByte = 0) {
  SetDistinctGame();
  SaveRecord record = CaptureSaveRecord();
  record.selectedSlot = slotByte;
  std::vector<uint8_t> bytes(kSaveFileSize);
  EncodeSaveRecord(record, bytes.data());
  return bytes;
}

class Saves : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    MarkSummariesEmpty();
  }
};

// The format as players' files hold it, byte for byte: the offsets are
// written out here, not taken from the layout table.
TEST_F(Saves, FieldsLandAtTheirOffsets) {
  SetDistinctGame();
  SaveGame();
  std::vector<uint8_t> file = ReadBytes(SaveFile("file3.dat"));
  ASSERT_EQ(file.size(), 208u);
  EXPECT_EQ(file[0], 37);
  EXPECT_EQ(file[1], 26);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(IntAt(file, 2 + 4 * i), 1000 + i) << i;
  EXPECT_EQ(file[54], 1);
  EXPECT_EQ(file[55], 0);
  EXPECT_EQ(file[117], 1);
  const struct { size_t offset; int value; } ints[] = {
      {46, 2046}, {50, -2050}, {118, 2},   {122, 1},   {126, -1},  {130, 0},   {134, 2},
      {138, 1},   {142, 44},   {146, 30},  {150, 57},  {154, 12},  {158, 1920}, {162, 300},
      {166, 2560}, {170, 200}, {174, 3},   {178, 637}, {182, 1},   {186, 2186}, {190, 2190},
      {194, 2191}, {198, 2192}, {202, 2193}};
  for (auto c : ints) EXPECT_EQ(IntAt(file, c.offset), c.value) << "offset " << c.offset;
  EXPECT_EQ(file[206], 4);
  EXPECT_EQ(file[207], 2);

  std::vector<uint8_t> start = ReadBytes(SaveFile("start3.dat"));
  ASSERT_EQ(start.size(), 13u);
  EXPECT_EQ(IntAt(start, 0), 44);
  EXPECT_EQ(IntAt(start, 4), 30);
  EXPECT_EQ(start[8], 37);
  EXPECT_EQ(IntAt(start, 9), 1010);  // the last of the eleven reserved integers

  // Only the file of the slot in use is touched, and no temporary is left.
  EXPECT_FALSE(Exists(SaveFile("file1.dat")));
  EXPECT_FALSE(Exists(TemporaryPathFor(SaveFile("file3.dat"))));
  EXPECT_FALSE(Exists(TemporaryPathFor(SaveFile("start3.dat"))));
}

TEST_F(Saves, LoadedFileIsWrittenBackByteForByte) {
  std::vector<uint8_t> written = SoundSaveBytes(0);
  WriteBytes(SaveFile("file1.dat"), written);

  // Another game in memory, with other reserved values.
  ResetForNewGame();
  reservedSaveValues = {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 7, 7, 7, {7, 7, 7, 7}};
  selectedSlot = 0;
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(currentRoom, 37);
  EXPECT_EQ(checkpointRoom, 26);
  EXPECT_EQ(player.weaponLevels[2], -1);
  EXPECT_EQ(player.maxLife, 44);
  EXPECT_EQ(player.lives, 12);
  EXPECT_EQ(entryScreenX, 3);
  EXPECT_EQ(currentArea, 1);
  EXPECT_EQ(difficulty, 4);
  EXPECT_EQ(reservedSaveValues.block[10], 1010);
  EXPECT_EQ(progressFlags[63], 1);

  SaveGame();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), written);
}

TEST_F(Saves, FileFromAnotherSlotKeepsTheChosenSlot) {
  WriteBytes(SaveFile("file1.dat"), SoundSaveBytes(3));  // says it belongs to slot 4
  selectedSlot = 0;
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(selectedSlot, 0);
  SaveGame();
  EXPECT_FALSE(Exists(SaveFile("file4.dat")));
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat"))[207], 0);
}

TEST_F(Saves, SummariesComeFromSoundSaves) {
  SetDistinctGame();
  selectedSlot = 1;
  SaveGame();
  ReadSlotSummaries();
  EXPECT_EQ(summaryRoom[0], kEmptySlotRoom);
  EXPECT_EQ(summaryRoom[1], 37);
  EXPECT_EQ(summaryMaxLife[1], 44);
  EXPECT_EQ(summaryLife[1], 30);
  EXPECT_EQ(summaryReserved[1], 1010);
  EXPECT_EQ(summaryRoom[2], kEmptySlotRoom);
  EXPECT_EQ(summaryRoom[3], kEmptySlotRoom);
}

// Values the game itself writes in unusual moments load as they are.
TEST_F(Saves, UnusualButPossibleValuesLoad) {
  const struct {
    const char* what;
    SaveField field;
    int value;
    const int* loaded;
  } cases[] = {
      {"saved while dying", SaveLife, 0, &player.life},
      {"left after a jump", SaveEntryY, -60, &entryY},
      {"left over a pit", SaveEntryY, 575, &entryY},
      {"every life-up", SaveMaxLife, 48, &player.maxLife},
  };
  for (auto c : cases) {
    std::vector<uint8_t> bytes = SoundSaveBytes();
    Poke(&bytes, c.field, c.value);
    WriteBytes(SaveFile("file1.dat"), bytes);
    ResetForNewGame();
    selectedSlot = 0;
    EXPECT_TRUE(LoadGame()) << c.what;
    EXPECT_EQ(*c.loaded, c.value) << c.what;
  }
}

// A game left during the game over holds what its continue gives, and so
// does one an older version saved then (lives -1, life 0): either loads at the
// checkpoint with full life, three lives and no coins, and plays on.
TEST_F(Saves, GameOverSaveHoldsTheContinue) {
  auto expectTheContinue = [](const char* what) {
    EXPECT_EQ(currentRoom, 26) << what;
    EXPECT_EQ(entryCameraX, 2560) << what;
    EXPECT_EQ(entryY, 200) << what;
    EXPECT_EQ(entryScreenX, 637) << what;
    EXPECT_EQ(player.life, 44) << what;
    EXPECT_EQ(player.lives, 3) << what;
    EXPECT_EQ(player.coins, 0) << what;
    EXPECT_EQ(player.weaponLevels[4], 2) << what;
  };
  SetDistinctGame();
  selectedSlot = 0;
  gameState = GameOver;
  player.life = 0;
  player.lives = -1;
  ASSERT_TRUE(SaveGame());
  gameState = Playing;
  std::vector<uint8_t> written = ReadBytes(SaveFile("file1.dat"));
  EXPECT_EQ(ValueOf(written, SaveLives), 3);
  ResetForNewGame();
  ASSERT_TRUE(LoadGame());
  expectTheContinue("saved during the game over");

  std::vector<uint8_t> older = SoundSaveBytes();
  Poke(&older, SaveLife, 0);
  Poke(&older, SaveLives, -1);
  WriteBytes(SaveFile("file1.dat"), older);
  ResetForNewGame();
  selectedSlot = 0;
  ASSERT_TRUE(LoadGame());
  expectTheContinue("an older version's game-over save");
}

// The writer keeps to the loader's rule: play it would refuse is never
// written, the slot keeps its save, and the refusal is said.
TEST_F(Saves, PlayTheLoaderWouldRefuseIsNeverWritten) {
  const std::vector<uint8_t> good = SoundSaveBytes(0);
  WriteBytes(SaveFile("file1.dat"), good);
  const struct {
    const char* what;
    int* field;
    int value;
  } cases[] = {
      {"coins past 99", &player.coins, 100},
      {"lives below the game over", &player.lives, -2},
      {"the game over's lives outside it", &player.lives, -1},
      {"life above max life", &player.life, 45},
      {"entry far below the room", &entryY, 5000},
  };
  for (const auto& c : cases) {
    SetDistinctGame();
    selectedSlot = 0;
    *c.field = c.value;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveGame()) << c.what;
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), good) << c.what;
    EXPECT_NE(said.find("cannot save the game"), std::string::npos) << c.what << ": " << said;
  }
}

TEST_F(Saves, RoomPastTheEndContinuesAtTheCheckpoint) {
  std::vector<uint8_t> bytes = SoundSaveBytes();
  Poke(&bytes, SaveCurrentRoom, 52);
  WriteBytes(SaveFile("file1.dat"), bytes);
  selectedSlot = 0;
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(currentRoom, 26);
  EXPECT_EQ(entryCameraX, 2560);
  EXPECT_EQ(entryY, 200);
  EXPECT_EQ(entryScreenX, 637);
}

// A file the game could not have written is never loaded: the slot is offered
// as a new game and the file is kept aside, byte for byte.
TEST_F(Saves, DamagedFilesAreMovedAsideAndNeverLoaded) {
  auto with = [](SaveField field, int value, int index = 0) {
    std::vector<uint8_t> bytes = SoundSaveBytes();
    Poke(&bytes, field, value, index);
    return bytes;
  };
  std::vector<uint8_t> garbage(kSaveFileSize);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
  std::vector<uint8_t> shortFile = SoundSaveBytes();
  shortFile.resize(100);
  std::vector<uint8_t> longFile = SoundSaveBytes();
  longFile.push_back(0);

  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"garbage", garbage},
      {"short", shortFile},
      {"empty", {}},
      {"longer than a save", longFile},
      {"room 200", with(SaveCurrentRoom, 200)},
      {"room 0", with(SaveCurrentRoom, 0)},
      {"checkpoint room 52", with(SaveCheckpointRoom, 52)},
      {"huge maximum life", with(SaveMaxLife, 0x7FFFFFFF)},
      {"life above the maximum", with(SaveLife, 45)},
      {"negative life", with(SaveLife, -1)},
      {"100 coins", with(SaveCoins, 100)},
      {"lives -2", with(SaveLives, -2)},
      {"no sword", with(SaveWeaponLevels, -1)},
      {"weapon level 3", with(SaveWeaponLevels, 3, 3)},
      {"wing level 3", with(SaveWingLevel, 3)},
      {"area 2", with(SaveCurrentArea, 2)},
      {"difficulty 5", with(SaveDifficulty, 5)},
      {"camera far right", with(SaveEntryCameraX, 100000)},
      {"player far below", with(SaveCheckpointY, 1 << 30)},
  };
  for (const auto& c : cases) {
    ClearSaveFolder();
    WriteBytes(SaveFile("file1.dat"), c.bytes);
    ResetForNewGame();
    ReadSlotSummaries();
    EXPECT_EQ(summaryRoom[0], kEmptySlotRoom) << c.what;
    EXPECT_FALSE(Exists(SaveFile("file1.dat"))) << c.what;
    EXPECT_EQ(ReadBytes(SaveFile("file1.dat.damaged")), c.bytes) << c.what;

    // Loading what is left changes nothing of the game in memory.
    selectedSlot = 0;
    EXPECT_FALSE(LoadGame()) << c.what;
    EXPECT_EQ(currentRoom, 1) << c.what;
    EXPECT_EQ(player.maxLife, 20) << c.what;
  }
}

TEST_F(Saves, SecondDamagedCopyDoesNotReplaceTheFirst) {
  WriteBytes(SaveFile("file1.dat"), {1, 2, 3});
  ReadSlotSummaries();
  WriteBytes(SaveFile("file1.dat"), {4, 5});
  ReadSlotSummaries();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.damaged")), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.damaged2")), (std::vector<uint8_t>{4, 5}));
}

TEST_F(Saves, DamagedSaveFallsBackToThePreviousGoodOne) {
  SetDistinctGame();
  selectedSlot = 0;
  player.coins = 11;
  SaveGame();
  std::vector<uint8_t> first = ReadBytes(SaveFile("file1.dat"));
  player.coins = 22;
  SaveGame();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.bak")), first);

  // The newest save is cut short; the previous one is what loads.
  std::vector<uint8_t> cut = ReadBytes(SaveFile("file1.dat"));
  cut.resize(150);
  WriteBytes(SaveFile("file1.dat"), cut);
  ReadSlotSummaries();
  EXPECT_EQ(summaryRoom[0], 37);
  player.coins = 0;
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(player.coins, 11);

  // The next save keeps the damaged file aside and the good backup as it is.
  player.coins = 33;
  SaveGame();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.damaged")), cut);
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.bak")), first);
  player.coins = 0;
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(player.coins, 33);
}

TEST_F(Saves, MissingSaveFallsBackToItsBackup) {
  WriteBytes(SaveFile("file2.dat.bak"), SoundSaveBytes(1));
  ReadSlotSummaries();
  EXPECT_EQ(summaryRoom[1], 37);
  selectedSlot = 1;
  EXPECT_TRUE(LoadGame());
}

TEST_F(Saves, InterruptedSaveNeverReplacesAGoodOne) {
  std::vector<uint8_t> good = SoundSaveBytes(0);
  WriteBytes(SaveFile("file1.dat"), good);
  WriteBytes(TemporaryPathFor(SaveFile("file1.dat")), {9, 9, 9});  // a save cut off before its rename
  ReadSlotSummaries();
  EXPECT_EQ(summaryRoom[0], 37);
  selectedSlot = 0;
  ASSERT_TRUE(LoadGame());
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), good);
  SaveGame();
  EXPECT_FALSE(Exists(TemporaryPathFor(SaveFile("file1.dat"))));
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), good);
}

// Every failed save is reported, not only the first of a run.
TEST_F(Saves, UnwritableSaveKeepsTheOldFileAndSaysSoEachTime) {
  std::vector<uint8_t> good = SoundSaveBytes(0);
  WriteBytes(SaveFile("file1.dat"), good);
  std::filesystem::create_directory(TemporaryPathFor(SaveFile("file1.dat")));  // no file can be made there
  selectedSlot = 0;
  player.coins = 99;
  testing::internal::CaptureStderr();
  SaveGame();
  SaveGame();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), good);
  size_t first = said.find("cannot save the game");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_NE(said.find("cannot save the game", first + 1), std::string::npos) << said;
}

// When only the backup or only the summary cannot be written, the save still
// lands, and the message says what failed instead of "cannot save".
TEST_F(Saves, PartialFailureSaysWhatFailed) {
  const struct {
    const char* blocked;   // a folder stands where this file's temporary would go
    const char* expected;  // in the message
  } cases[] = {
      {"file1.dat.bak", "the backup"},
      {"start1.dat", "its summary"},
  };
  for (const auto& c : cases) {
    ClearSaveFolder();
    WriteBytes(SaveFile("file1.dat"), SoundSaveBytes(0));
    std::filesystem::create_directory(TemporaryPathFor(SaveFile(c.blocked)));
    selectedSlot = 0;
    player.coins = 77;
    testing::internal::CaptureStderr();
    SaveGame();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(c.expected), std::string::npos) << c.blocked << ": " << said;
    EXPECT_EQ(said.find("cannot save"), std::string::npos) << c.blocked << ": " << said;
    EXPECT_EQ(ValueOf(ReadBytes(SaveFile("file1.dat")), SaveCoins), 77) << c.blocked;
    std::filesystem::remove(SaveFile(c.blocked));
  }
}

// Something in a slot's place that cannot be read may be the newest save: it
// is never moved, never loaded past, and never saved over, and the slot is
// not offered as a new game while it is there.
TEST_F(Saves, UnreadableFileBlocksItsSlot) {
  std::vector<uint8_t> older = SoundSaveBytes(0);
  const struct {
    const char* what;
    const char* unreadable;  // file1.dat or its backup
    bool withBackup;         // a sound backup beside an unreadable save
  } cases[] = {
      {"unreadable save, sound backup", "file1.dat", true},
      {"unreadable save alone", "file1.dat", false},
      {"missing save, unreadable backup", "file1.dat.bak", false},
  };
  for (const auto& c : cases) {
    ClearSaveFolder();
    // A folder reads as unreadable for every user, root included.
    std::filesystem::create_directory(SaveFile(c.unreadable));
    if (c.withBackup) WriteBytes(SaveFile("file1.dat.bak"), older);
    testing::internal::CaptureStderr();
    ReadSlotSummaries();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(summaryBlocked[0]) << c.what;
    EXPECT_NE(said.find("cannot read"), std::string::npos) << c.what << ": " << said;
    selectedSlot = 0;
    ResetForNewGame();
    EXPECT_FALSE(LoadGame()) << c.what;

    player.coins = 66;
    testing::internal::CaptureStderr();
    SaveGame();
    said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile(c.unreadable))) << c.what;
    EXPECT_FALSE(Exists(SaveFile(std::string(c.unreadable) + ".damaged"))) << c.what;
    if (c.withBackup) {
      EXPECT_EQ(ReadBytes(SaveFile("file1.dat.bak")), older) << c.what;
    }
    if (std::string(c.unreadable) == "file1.dat") {
      EXPECT_NE(said.find("not saved"), std::string::npos) << c.what << ": " << said;
    } else {
      // The save itself can land; only the backup's place is left alone.
      EXPECT_EQ(IntAt(ReadBytes(SaveFile("file1.dat")), 150), 66) << c.what;
    }
  }
  std::filesystem::remove(SaveFile("file1.dat.bak"));

  // Once it can be read again, the slot is what it holds.
  ClearSaveFolder();
  WriteBytes(SaveFile("file1.dat"), older);
  ReadSlotSummaries();
  EXPECT_FALSE(summaryBlocked[0]);
  EXPECT_EQ(summaryRoom[0], 37);
}

// A sound save with an unreadable backup: the new save lands and the
// unreadable backup is left alone.
TEST_F(Saves, UnreadableBackupIsNeverReplaced) {
  WriteBytes(SaveFile("file1.dat"), SoundSaveBytes(0));
  std::filesystem::create_directory(SaveFile("file1.dat.bak"));
  selectedSlot = 0;
  player.coins = 55;
  testing::internal::CaptureStderr();
  SaveGame();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(std::filesystem::is_directory(SaveFile("file1.dat.bak")));
  EXPECT_EQ(IntAt(ReadBytes(SaveFile("file1.dat")), 150), 55);
  EXPECT_NE(said.find("without it"), std::string::npos) << said;
  std::filesystem::remove(SaveFile("file1.dat.bak"));
}

// A damaged file that cannot be kept aside is never overwritten: the slot is
// blocked and the save refused.
TEST_F(Saves, DamagedFileThatCannotBeKeptIsNeverOverwritten) {
  const std::vector<uint8_t> damaged = {1, 2, 3};
  WriteBytes(SaveFile("file1.dat"), damaged);
  WriteBytes(SaveFile("file1.dat.damaged"), {0});
  for (int n = 2; n <= 1000; ++n) WriteBytes(SaveFile("file1.dat.damaged" + std::to_string(n)), {0});
  testing::internal::CaptureStderr();
  ReadSlotSummaries();
  EXPECT_TRUE(summaryBlocked[0]);
  SetDistinctGame();
  selectedSlot = 0;
  SaveGame();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")), damaged);
  EXPECT_NE(said.find("not saved"), std::string::npos) << said;
}

// A damaged backup beside a sound save is kept aside, not overwritten, when
// the next save makes a new backup.
TEST_F(Saves, DamagedBackupIsKeptAsideBeforeANewBackup) {
  std::vector<uint8_t> good = SoundSaveBytes(0);
  WriteBytes(SaveFile("file1.dat"), good);
  WriteBytes(SaveFile("file1.dat.bak"), {7, 7});
  selectedSlot = 0;
  player.coins = 44;
  SaveGame();
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.bak.damaged")), (std::vector<uint8_t>{7, 7}));
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat.bak")), good);
  EXPECT_EQ(IntAt(ReadBytes(SaveFile("file1.dat")), 150), 44);
}

// Temporaries a crash left behind (named as this version or an older one
// names them) are removed when the save folder is opened; other files, and
// folders of the same names, are not touched.
TEST_F(Saves, StaleTemporariesAreRemovedWhenTheFolderIsOpened) {
  std::filesystem::path folder = fixtureDir / "saves";
  std::filesystem::create_directories(folder / "file3.dat.tmp");
  const char* gone[] = {"file1.dat.tmp", "file4.dat.bak.tmp-4321", "start2.dat.tmp",
                        "config.dat.tmp", "settings.json.tmp-77"};
  const char* kept[] = {"notes.tmp", "file9.dat.tmp", "file3.dat.tmp", "file2.dat.tmp-x",
                        "file2.dat.tmp-", "config.dat.tmp-1.old"};
  for (const char* name : gone) WriteBytes((folder / name).string(), {1});
  for (const char* name : kept)
    if (!Exists((folder / name).string())) WriteBytes((folder / name).string(), {1});
  PlatformShutdown();
  platformOptions.saveDir = folder.string();
  ASSERT_EQ(PlatformStartup(), 0);
  for (const char* name : gone) EXPECT_FALSE(Exists((folder / name).string())) << name;
  for (const char* name : kept) EXPECT_TRUE(Exists((folder / name).string())) << name;
}

}  // namespace
