#include <gtest/gtest.h>

#include <fstream>

#include "app/screens.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/session.h"
#include "front/button_names.h"
#include "front/key_config.h"
#include "front/menu_keys.h"
#include "front/options.h"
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
  EXPECT_EQ(PumpCount() - pumpsBefore, 0);  // the opening is a screen of its own, next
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
  RunTitleAlone();
  EXPECT_EQ(startGame, 1);
  EXPECT_EQ(continuingGame, 0);
  EXPECT_EQ(PumpCount(), 9 + 381) << "nine frames of the title, then the opening's";
  EXPECT_EQ(selectedSlot, 0);
  EXPECT_EQ(difficulty, 2);
  EXPECT_EQ(PumpCount(), 9 + 381);
}

// Every title screen with each key that chooses or goes back: Escape, Enter,
// the pad's B (which the touch controls' BACK also presses) and jump. Esc
// and B go back one screen; on the main menu and the wait Escape quits.
TEST_F(Title, EscapeEnterAndBackOnEveryScreen) {
  constexpr PadBits kEscape = 0;  // stands for the Escape key in the table
  constexpr PadBits kEnter = kPadPause;
  constexpr int kQuit = -1, kGame = -2;
  const std::vector<PadBits> waiting = {}, mainMenu = {kJump}, files = {kJump, kJump},
                             difficulty = {kJump, kJump, kJump},
                             keys = {kJump, kPadDown, kJump},
                             keysSaveRow = {kJump, kPadDown, kJump, kPadUp},
                             options = {kJump, kPadDown, kPadDown, kJump},
                             optionsBack = {kJump, kPadDown, kPadDown, kJump, kPadUp},
                             controls = {kJump, kPadDown, kPadDown, kJump, kPadUp, kPadUp, kJump};
  const struct {
    const char* screen;
    const std::vector<PadBits>* path;
    PadBits key;
    const char* keyName;
    int next;  // a TitleState, kQuit or kGame
    bool controlsOpen = false;
  } cases[] = {
      {"the wait", &waiting, kEscape, "Esc", kQuit},
      {"the wait", &waiting, kEnter, "Enter", TitleMainMenu},
      {"the wait", &waiting, kPadBack, "B", TitleWaiting},
      {"main menu", &mainMenu, kEscape, "Esc", kQuit},
      {"main menu", &mainMenu, kEnter, "Enter", TitleFiles},
      {"main menu", &mainMenu, kPadBack, "B", TitleWaiting},
      {"files", &files, kEscape, "Esc", TitleMainMenu},
      {"files", &files, kEnter, "Enter", TitleDifficulty},
      {"files", &files, kPadBack, "B", TitleMainMenu},
      {"difficulty", &difficulty, kEscape, "Esc", TitleFiles},
      {"difficulty", &difficulty, kEnter, "Enter", kGame},
      {"difficulty", &difficulty, kPadBack, "B", TitleFiles},
      {"key config, attack row", &keys, kEscape, "Esc", TitleMainMenu},
      {"key config, attack row", &keys, kEnter, "Enter", TitleKeyConfig},  // pauses, is no action's
      {"key config, attack row", &keys, kPadBack, "B", TitleKeyConfig},    // assigned, not back
      {"key config, save row", &keysSaveRow, kEscape, "Esc", TitleMainMenu},
      {"key config, save row", &keysSaveRow, kEnter, "Enter", TitleMainMenu},
      {"key config, save row", &keysSaveRow, kPadBack, "B", TitleMainMenu},
      {"key config, save row", &keysSaveRow, kJump, "jump", TitleMainMenu},
      {"options", &options, kEscape, "Esc", TitleMainMenu},
      {"options", &options, kEnter, "Enter", TitleOptions},
      {"options", &options, kPadBack, "B", TitleMainMenu},
      {"options, BACK", &optionsBack, kEnter, "Enter", TitleMainMenu},
      {"controls page", &controls, kEscape, "Esc", TitleOptions},
      {"controls page", &controls, kEnter, "Enter", TitleOptions},
      {"controls page", &controls, kPadBack, "B", TitleOptions},
      {"controls page", &controls, kPadUp, "UP", TitleOptions, true},
  };
  for (const auto& c : cases) {
    BeginTitleScreen();
    for (PadBits step : *c.path) ASSERT_EQ(Press(step), TitleOutcome::Stay) << c.screen;
    escapePressed = c.key == kEscape;
    TitleOutcome outcome = Press(c.key);
    std::string what = std::string(c.screen) + " + " + c.keyName;
    int next = outcome == TitleOutcome::Quit        ? kQuit
               : outcome == TitleOutcome::StartGame ? kGame
                                                    : titleState;
    EXPECT_EQ(next, c.next) << what;
    if (next == TitleOptions) {
      EXPECT_EQ(controlsShown, c.controlsOpen) << what;
    }
    if (c.path == &keysSaveRow && c.key != kEnter && c.key != kJump) {
      EXPECT_FALSE(Exists(SaveFile("config.dat"))) << what << ": left unsaved";
    }
    std::filesystem::remove(SaveFile("config.dat"));
    escapePressed = false;
  }
}

// Escape leaves the key configuration unsaved, with the buttons it had on
// entry shown again next time.
TEST_F(Title, EscapeLeavesTheKeyConfigurationUnsaved) {
  Press(kJump);
  Press(kPadDown);
  Press(kJump);  // KEY CONFIG
  Press(ButtonBit(5));  // attack on button 5
  EXPECT_EQ(keyConfig[0], 5);
  escapePressed = true;
  Press(0);
  EXPECT_EQ(titleState, TitleMainMenu);
  EXPECT_EQ(keyConfig[0], 1);
  EXPECT_EQ(attackMask, ButtonBit(1));
  EXPECT_FALSE(Exists(SaveFile("config.dat")));
}

// A held direction moves a menu's cursor once, then again after 0.4 s and
// about 12 times a second: over one second held, nine moves in all.
TEST_F(Title, HeldDirectionsRepeat) {
  Press(kJump);  // the main menu, four rows
  int moves = 0;
  uint8_t last = mainCursor;
  PadBits held = 0;
  for (int frame = 0; frame < 200; ++frame) {  // 200 frames of 5 ms
    padPressed = kPadDown & ~held;
    padHeld = held = kPadDown;
    UpdateTitleFrame();
    if (mainCursor != last) moves += 1;
    if (frame == 79) {
      EXPECT_EQ(moves, 1) << "no repeat before 0.4 s";
    }
    last = mainCursor;
  }
  EXPECT_EQ(moves, 9);
  padHeld = 0;
  padPressed = 0;
  UpdateTitleFrame();
  padPressed = padHeld = kPadDown;
  UpdateTitleFrame();
  EXPECT_EQ(menuRepeatFrames, 0) << "a new press starts the delay afresh";
}

TEST_F(Title, EscapeQuitsAtOnce) {
  RestartWithScript("0 ESC\n");
  RunTitleAlone();
  EXPECT_EQ(startGame, 0);
  EXPECT_EQ(PumpCount(), 1);
}

// On scripted keys: Escape in the key configuration goes back to the main
// menu without keeping what was changed, and Escape there quits.
TEST_F(Title, EscapeInTheKeyConfigurationGoesBackThenQuits) {
  RestartWithScript("2 B2\n3 -\n4 DOWN\n5 -\n6 B2\n7 -\n8 B5\n9 -\n10 ESC\n11 -\n12 ESC\n");
  RunTitleAlone();
  EXPECT_EQ(startGame, 0);
  EXPECT_EQ(PumpCount(), 13);
  EXPECT_EQ(titleState, TitleMainMenu);
  EXPECT_EQ(keyConfig[0], 1);  // changed on the screen, then put back
  EXPECT_EQ(attackMask, ButtonBit(1));
  EXPECT_FALSE(Exists(SaveFile("config.dat")));
}

// One name per button, as KEY CONFIG, CONTROLS and the hints show it.
TEST(ButtonNames, KeyAndPadFaceOfEachButton) {
  const struct {
    PadBits mask;
    const char* controls;
  } cases[] = {
      {ButtonBit(1), "Z, PAD X"},   {ButtonBit(2), "X, PAD A"},
      {ButtonBit(4), "A, PAD B"},   {ButtonBit(8), "W, PAD RT"},
      {ButtonBit(9), "ENTER, PAD START"}, {ButtonBit(10), "BACKSPACE, PAD BACK"},
      {0, "NONE"},                  {ButtonBit(1) | ButtonBit(2), "NONE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlsOf(c.mask), c.controls) << c.mask;
  EXPECT_STREQ(KeyName(11), "");
  EXPECT_STREQ(PadName(0), "");
}

TEST(Glyphs, CellsOfLettersDigitsAndMarks) {
  const struct { char c; int cell; } cases[] = {
      {'A', 0}, {'Z', 25}, {'0', 33}, {'9', 42}, {' ', -1}, {'a', -1},
      {'.', 26}, {'+', 31}, {'-', 32}, {'!', -1}};
  for (auto c : cases) EXPECT_EQ(GlyphCell(c.c), c.cell) << c.c;
}

}  // namespace
