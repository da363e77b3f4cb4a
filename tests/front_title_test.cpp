#include <gtest/gtest.h>

#include <fstream>

#include "core/assets.h"
#include "core/input.h"
#include "core/session.h"
#include "front/key_config.h"
#include "front/saves.h"
#include "front/title.h"
#include "front_test_support.h"
#include "headless_fixture.h"
#include "platform/glyph_cells.h"
#include "player/player.h"
#include "ui/hud.h"

namespace {

constexpr PadBits kJump = ButtonBit(2);
constexpr PadBits kAttack = ButtonBit(1);

class Title : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    MarkSummariesEmpty();
    keyConfig[0] = 1;
    keyConfig[1] = 2;
    keyConfig[2] = 3;
    ApplyKeyConfig();
    BeginTitleScreen();
  }

  // Starts the platform again with scripted input from its first frame.
  void RestartWithScript(const std::string& script) {
    PlatformShutdown();
    std::string path = (fixtureDir / "script.txt").string();
    std::ofstream(path) << script;
    platformOptions.inputScript = path;
    ASSERT_TRUE(PreparePlatformOptions());
    ASSERT_EQ(PlatformStartup(), 0);
  }

  TitleOutcome Press(PadBits word) {
    padPressed = word;
    return UpdateTitleFrame();
  }
};

// One key press per frame through the menus, with every save file empty.
TEST_F(Title, MenusFollowTheKeys) {
  const struct {
    const char* what;
    PadBits pressed;
    int state, mainCursor, fileCursor, difficultyCursor;
  } steps[] = {
      {"nothing pressed", 0, TitleWaiting, 0, 0, 0},
      {"a direction alone does not move a cursor yet", kPadRight, TitleWaiting, 0, 0, 0},
      {"jump leaves the wait and does nothing else", kJump | kPadDown, TitleMainMenu, 0, 0, 0},
      {"down", kPadDown, TitleMainMenu, 1, 0, 0},
      {"down", kPadDown, TitleMainMenu, 2, 0, 0},
      {"down", kPadDown, TitleMainMenu, 3, 0, 0},
      {"down wraps over four rows", kPadDown, TitleMainMenu, 0, 0, 0},
      {"up wraps", kPadUp, TitleMainMenu, 3, 0, 0},
      {"up", kPadUp, TitleMainMenu, 2, 0, 0},
      {"up", kPadUp, TitleMainMenu, 1, 0, 0},
      {"up", kPadUp, TitleMainMenu, 0, 0, 0},
      {"attack goes back to the wait", kAttack, TitleWaiting, 0, 0, 0},
      {"up also leaves the wait", kPadUp, TitleMainMenu, 0, 0, 0},
      {"GAME MODE", kJump, TitleFiles, 0, 0, 0},
      {"up wraps over the files to ERASE", kPadUp, TitleFiles, 0, 4, 0},
      {"down wraps back", kPadDown, TitleFiles, 0, 0, 0},
      {"down", kPadDown, TitleFiles, 0, 1, 0},
      {"an empty file asks for the difficulty, NORMAL first", kJump, TitleDifficulty, 0, 1, 2},
      {"up", kPadUp, TitleDifficulty, 0, 1, 1},
      {"back to the files", kAttack, TitleFiles, 0, 1, 1},
      {"NORMAL is chosen first again", kJump, TitleDifficulty, 0, 1, 2},
      {"down", kPadDown, TitleDifficulty, 0, 1, 3},
      {"back", kAttack, TitleFiles, 0, 1, 3},
      {"back to the main menu", kAttack, TitleMainMenu, 0, 1, 3},
      {"down", kPadDown, TitleMainMenu, 1, 1, 3},
      {"KEY CONFIG", kJump, TitleKeyConfig, 1, 1, 3},
      {"keys go to the key configuration now", kPadUp, TitleKeyConfig, 1, 1, 3},
  };
  for (auto s : steps) {
    EXPECT_EQ(Press(s.pressed), TitleOutcome::Stay) << s.what;
    EXPECT_EQ(titleState, s.state) << s.what;
    EXPECT_EQ(mainCursor, s.mainCursor) << s.what;
    EXPECT_EQ(fileCursor, s.fileCursor) << s.what;
    EXPECT_EQ(difficultyCursor, s.difficultyCursor) << s.what;
  }
  EXPECT_EQ(keyConfigCursor, 4);  // the last UP moved the key configuration's row

  // Its save-and-exit row leads back to the main menu.
  Press(kJump);
  EXPECT_EQ(titleState, TitleMainMenu);
}

// Enter and Start (the pause button) do what jump does on the title.
TEST_F(Title, PauseButtonDecidesAsJumpDoes) {
  const struct {
    const char* what;
    PadBits pressed;
    int state;
  } steps[] = {
      {"leaves the wait", kPadPause, TitleMainMenu},
      {"GAME MODE", kPadPause, TitleFiles},
      {"an empty file", kPadPause, TitleDifficulty},
      {"attack still goes back", kAttack, TitleFiles},
      {"back to the main menu", kAttack, TitleMainMenu},
      {"down to KEY CONFIG", kPadDown, TitleMainMenu},
      {"down to OPTIONS", kPadDown, TitleMainMenu},
      {"OPTIONS", kPadPause, TitleOptions},
  };
  for (auto s : steps) {
    EXPECT_EQ(Press(s.pressed), TitleOutcome::Stay) << s.what;
    EXPECT_EQ(titleState, s.state) << s.what;
  }
}

// While the title waits, a faint prompt blinks under the picture.
TEST_F(Title, WaitingShowsABlinkingPrompt) {
  WriteSolidBmp("bmap/fontm.bmp", 320, 160, 0xFFFFFF);
  LoadImageStrip("bmap\\fontm.bmp", 43, 10, 5, 32, 32, fontm);
  auto promptLit = [](int clock) {
    cursorClock = clock;
    ClearBackBuffer();
    DrawTitleMenus();
    return ReadBackPixel(300, 425) != 0;  // inside the S of PRESS, above EXIT
  };
  EXPECT_TRUE(promptLit(0));
  EXPECT_TRUE(promptLit(139));
  EXPECT_FALSE(promptLit(140));
  EXPECT_FALSE(promptLit(199));
  EXPECT_TRUE(promptLit(200));
  Press(kJump);
  EXPECT_FALSE(promptLit(0)) << "the main menu shows no prompt";
  for (ImageHandle& glyph : fontm) glyph = -1;
}

TEST_F(Title, ExitQuits) {
  Press(kJump);
  Press(kPadUp);
  EXPECT_EQ(Press(kJump), TitleOutcome::Quit);
  EXPECT_EQ(startGame, 0);
}

TEST_F(Title, NewGameOnAnEmptyFile) {
  reservedSaveValues.at46 = 1234;  // a new game keeps the last loaded file's values
  Press(kJump);
  Press(kJump);              // GAME MODE
  Press(kPadDown);
  Press(kPadDown);           // file 3
  Press(kJump);              // difficulty list
  Press(kPadDown);           // HARD
  long long pumpsBefore = PumpCount();
  EXPECT_EQ(Press(kJump), TitleOutcome::StartGame);
  EXPECT_EQ(PumpCount() - pumpsBefore, 381);  // the whole opening ran
  EXPECT_EQ(startGame, 1);
  EXPECT_EQ(continuingGame, 0);
  EXPECT_EQ(selectedSlot, 2);
  EXPECT_EQ(difficulty, 3);
  EXPECT_EQ(currentRoom, 1);
  EXPECT_EQ(player.lives, 3);
  EXPECT_EQ(player.life, 20);
  EXPECT_EQ(player.weaponSlot, 0);
  EXPECT_EQ(areaBannerActive, 1);
  EXPECT_EQ(checkpointCameraX, 1936);
  EXPECT_EQ(reservedSaveValues.at46, 1234);
}

TEST_F(Title, UsedFileIsContinued) {
  // A game saved in slot 2, then a different game in memory.
  ResetForNewGame();
  currentRoom = 30;
  player.coins = 45;
  difficulty = 0;
  selectedSlot = 1;
  SaveGame();
  ResetForNewGame();
  player.weaponSlot = 3;
  areaBannerActive = 1;
  difficulty = 2;

  Press(kJump);
  Press(kJump);  // GAME MODE reads the summaries
  EXPECT_EQ(summaryRoom[1], 30);
  Press(kPadDown);
  EXPECT_EQ(Press(kJump), TitleOutcome::StartGame);
  EXPECT_EQ(startGame, 1);
  EXPECT_EQ(continuingGame, 1);
  EXPECT_EQ(selectedSlot, 1);
  EXPECT_EQ(currentRoom, 30);
  EXPECT_EQ(player.coins, 45);
  EXPECT_EQ(difficulty, 0);
  EXPECT_EQ(player.weaponSlot, 0);
  EXPECT_EQ(areaBannerActive, 0);
}

TEST_F(Title, FileDamagedAfterTheListWasReadStaysOnTheList) {
  ResetForNewGame();
  selectedSlot = 0;
  SaveGame();
  Press(kJump);
  Press(kJump);
  ASSERT_EQ(summaryRoom[0], 1);
  WriteBytes(SaveFile("file1.dat"), {1, 2, 3});
  EXPECT_EQ(Press(kJump), TitleOutcome::Stay);
  EXPECT_EQ(titleState, TitleFiles);
  EXPECT_EQ(summaryRoom[0], kEmptySlotRoom);  // now offered as a new game
}

// A slot holding a file that cannot be read is shown as such; choosing it
// neither continues nor starts a game, and it is read again each time.
TEST_F(Title, UnreadableFileIsNeitherContinuedNorStartedAnew) {
  std::filesystem::create_directory(SaveFile("file1.dat"));  // unreadable for every user
  testing::internal::CaptureStderr();
  Press(kJump);
  Press(kJump);  // GAME MODE
  EXPECT_TRUE(summaryBlocked[0]);
  EXPECT_EQ(Press(kJump), TitleOutcome::Stay);
  EXPECT_EQ(titleState, TitleFiles);  // still the file list, not the difficulty list
  std::filesystem::remove(SaveFile("file1.dat"));
  EXPECT_EQ(Press(kJump), TitleOutcome::Stay);  // read again: now empty
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(summaryBlocked[0]);
  EXPECT_EQ(Press(kJump), TitleOutcome::Stay);
  EXPECT_EQ(titleState, TitleDifficulty);  // a new game on it at last
}

// The whole title loop on scripted keys: four jump presses start a game on
// file 1 at NORMAL, after the opening's 381 frames.
TEST_F(Title, ScriptedNewGame) {
  RestartWithScript("2 B2\n3 -\n4 B2\n5 -\n6 B2\n7 -\n8 B2\n9 -\n");
  RunTitleScreen();
  EXPECT_EQ(startGame, 1);
  EXPECT_EQ(continuingGame, 0);
  EXPECT_EQ(selectedSlot, 0);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(PumpCount(), 9 + 381);
}

TEST_F(Title, EscapeQuitsAtOnce) {
  RestartWithScript("0 ESC\n");
  RunTitleScreen();
  EXPECT_EQ(startGame, 0);
  EXPECT_EQ(PumpCount(), 1);
}

// Escape in the key configuration quits without keeping what was changed.
TEST_F(Title, EscapeInTheKeyConfigurationKeepsTheOldKeys) {
  RestartWithScript("2 B2\n3 -\n4 DOWN\n5 -\n6 B2\n7 -\n8 B5\n9 -\n10 ESC\n");
  RunTitleScreen();
  EXPECT_EQ(startGame, 0);
  EXPECT_EQ(titleState, TitleKeyConfig);
  EXPECT_EQ(keyConfig[0], 5);  // changed on the screen ...
  EXPECT_EQ(attackMask, ButtonBit(1));  // ... but not in force
  EXPECT_FALSE(Exists(SaveFile("config.dat")));
}

TEST(Glyphs, CellsOfLettersDigitsAndMarks) {
  const struct { char c; int cell; } cases[] = {
      {'A', 0}, {'Z', 25}, {'0', 33}, {'9', 42}, {' ', -1}, {'a', -1},
      {'.', 26}, {'+', 31}, {'-', 32}, {'!', -1}};
  for (auto c : cases) EXPECT_EQ(GlyphCell(c.c), c.cell) << c.c;
}

}  // namespace
