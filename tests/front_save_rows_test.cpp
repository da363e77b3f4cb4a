// The file list's rows: what a used row tells of its save, the time played
// kept beside it, and ERASE.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/input.h"
#include "core/session.h"
#include "front/erase.h"
#include "front/play_time.h"
#include "front/save_rows.h"
#include "front/saves.h"
#include "front/title.h"
#include "front_test_support.h"
#include "headless_fixture.h"
#include "platform/file_io.h"
#include "player/player.h"
#include "world/area.h"

namespace {

constexpr PadBits kAttack = ButtonBit(1);
constexpr PadBits kJump = ButtonBit(2);

class SaveRows : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    attackMask = kAttack;
    jumpMask = kJump;
    MarkSummariesEmpty();
    ClearSaveFolder();
  }

  // Saves a game in room 12 of the first area at NORMAL with 3 lives, 42
  // coins and the given time played into slot.
  void SaveAGame(int slot, int64_t millis) {
    ResetPlayerProgress();
    currentRoom = 12;
    checkpointRoom = 1;
    currentArea = 0;
    difficulty = DifficultyNormal;
    player.lives = 3;
    player.coins = 42;
    entryCameraX = checkpointCameraX = 1920;
    entryY = checkpointY = 300;
    entryScreenX = checkpointScreenX = 320;
    selectedSlot = static_cast<uint8_t>(slot);
    playMillis = millis;
    SaveGame();
  }

  void Press(PadBits pressed) {
    padPressed = pressed;
    UpdateFileErase();
  }
};

TEST(PlayTime, TextAndFile) {
  const struct {
    const char* text;
    int64_t seconds;
  } files[] = {
      {"0\n", 0},         {"3723\n", 3723},    {"", kUnknownPlayTime},  {"12", kUnknownPlayTime},
      {"1x\n", kUnknownPlayTime}, {"-5\n", kUnknownPlayTime}, {"\n", kUnknownPlayTime},
      {"99999999999999999\n", kUnknownPlayTime},
  };
  for (const auto& f : files) EXPECT_EQ(ParsePlayTime(f.text), f.seconds) << f.text;
  EXPECT_EQ(PlayTimeText(5), "0:05");
  EXPECT_EQ(PlayTimeText(754), "12:34");
  EXPECT_EQ(PlayTimeText(3723), "1:02:03");
}

TEST(SaveRowText, TellsWhatTheSaveHolds) {
  SaveRecord save{};
  save.currentRoom = 12;
  save.checkpointRoom = 1;
  save.currentArea = 5;
  save.difficulty = DifficultyVeryHard;
  save.lives = 3;
  save.coins = 42;
  EXPECT_EQ(SaveRowDetails(save, 3723),
            "TWILIGHT WOOD  ROOM 12  VERY HARD  LIVES 3  COINS 42  1:02:03");
  EXPECT_EQ(SaveRowDetails(save, kUnknownPlayTime),
            "TWILIGHT WOOD  ROOM 12  VERY HARD  LIVES 3  COINS 42");
  save.currentRoom = 52;  // past the last room: it goes on at its checkpoint
  save.lives = -1;        // closed during its game over
  EXPECT_EQ(SaveRowDetails(save, 0), "VERDANT VALE  ROOM 1  VERY HARD  LIVES 0  COINS 42  0:00");
}

// The row of a saved game comes from the save itself and its time file; a
// damaged time file shows no time, and the save still loads.
TEST_F(SaveRows, ASavedGameShowsItsPlaceAndTime) {
  SaveAGame(1, 754'900);
  EXPECT_EQ(ReadBytes(SaveFile("time2.dat")), std::vector<uint8_t>({'7', '5', '4', '\n'}));
  ReadSlotSummaries();
  EXPECT_EQ(slotSaves[1].currentRoom, 12);
  EXPECT_EQ(SaveRowDetails(slotSaves[1], slotPlaySeconds[1]),
            "VERDANT VALE  ROOM 12  NORMAL  LIVES 3  COINS 42  12:34");
  EXPECT_EQ(slotPlaySeconds[0], kUnknownPlayTime);

  for (const char* damaged : {"12:34\n", "", "99999999999999999999\n"}) {
    WriteBytes(SaveFile("time2.dat"),
               std::vector<uint8_t>(damaged, damaged + std::strlen(damaged)));
    ReadSlotSummaries();
    EXPECT_EQ(slotPlaySeconds[1], kUnknownPlayTime) << damaged;
    EXPECT_EQ(summaryRoom[1], 12) << damaged;
    selectedSlot = 1;
    EXPECT_TRUE(LoadGame()) << damaged;
  }
  // A continued game counts on from its time; one without a time from zero.
  StartPlayTime(true, 1);
  EXPECT_EQ(playMillis, 0);
  WriteBytes(SaveFile("time2.dat"), {'6', '0', '\n'});
  StartPlayTime(true, 1);
  EXPECT_EQ(playMillis, 60'000);
  StartPlayTime(false, 1);
  EXPECT_EQ(playMillis, 0);
}

// A time file that cannot be written is told as a save's failure is; the
// save itself lands.
TEST_F(SaveRows, AnUnwritableTimeFileIsTold) {
  std::filesystem::create_directory(TemporaryPathFor(SaveFile("time1.dat")));
  testing::internal::CaptureStderr();
  SaveAGame(0, 1000);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("time played"), std::string::npos) << said;
  EXPECT_EQ(ReadBytes(SaveFile("file1.dat")).size(), static_cast<size_t>(kSaveFileSize));
}

TEST_F(SaveRows, EraseAsksAndMovesTheFilesAside) {
  SaveAGame(1, 5000);
  SaveAGame(1, 6000);  // a backup too
  ReadSlotSummaries();
  ASSERT_TRUE(Exists(SaveFile("file2.dat.bak")));
  titleState = TitleFiles;
  fileCursor = kEraseRow;
  eraseStep = EraseOff;

  Press(kJump);
  EXPECT_EQ(eraseStep, EraseChoosing);
  EXPECT_EQ(fileCursor, 0);
  Press(kJump);  // file 1 is empty: nothing to erase
  EXPECT_EQ(eraseStep, EraseChoosing);
  Press(kPadDown);
  Press(kJump);
  EXPECT_EQ(eraseStep, EraseConfirming);
  EXPECT_EQ(eraseConfirmCursor, 0);  // NO first
  Press(kJump);  // NO
  EXPECT_EQ(eraseStep, EraseChoosing);
  EXPECT_TRUE(Exists(SaveFile("file2.dat")));
  EXPECT_EQ(summaryRoom[1], 12);
  Press(kJump);
  Press(kAttack);  // back from the question too
  EXPECT_EQ(eraseStep, EraseChoosing);
  EXPECT_TRUE(Exists(SaveFile("file2.dat")));

  Press(kJump);
  Press(kPadDown);
  Press(kJump);  // YES
  EXPECT_EQ(eraseStep, EraseOff);
  EXPECT_EQ(summaryRoom[1], kEmptySlotRoom);
  for (const char* name : {"file2.dat", "file2.dat.bak", "start2.dat", "time2.dat"}) {
    EXPECT_FALSE(Exists(SaveFile(name))) << name;
    EXPECT_TRUE(Exists(SaveFile(std::string(name) + ".erased"))) << name;
  }
  // Erased again later, the first copies stay.
  SaveAGame(1, 7000);
  EXPECT_TRUE(EraseSlot(1));
  EXPECT_TRUE(Exists(SaveFile("file2.dat.erased2")));
  EXPECT_EQ(ReadBytes(SaveFile("time2.dat.erased")), std::vector<uint8_t>({'6', '\n'}));

  // The attack goes back: from choosing to the ERASE row, from there to the main menu.
  fileCursor = kEraseRow;
  Press(kJump);
  Press(kAttack);
  EXPECT_EQ(eraseStep, EraseOff);
  EXPECT_EQ(fileCursor, kEraseRow);
  Press(kAttack);
  EXPECT_EQ(titleState, TitleMainMenu);
}

}  // namespace
