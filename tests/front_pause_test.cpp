#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "core/assets.h"
#include "core/input.h"
#include "core/session.h"
#include "front/options.h"
#include "front/pause.h"
#include "front_test_support.h"
#include "headless_fixture.h"
#include "player/player.h"
#include "ui/hud.h"

namespace {

constexpr PadBits kAttack = ButtonBit(1);
constexpr PadBits kJump = ButtonBit(2);
constexpr PadBits kWeaponChange = ButtonBit(3);

class PauseAndGameOver : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Set after the base SetUp, so that these bindings are the ones in force during the test.
    attackMask = kAttack;
    jumpMask = kJump;
    weaponChangeMask = kWeaponChange;
  }
};

TEST_F(PauseAndGameOver, PauseMenuKeys) {
  const struct {
    const char* what;
    int cursor;
    PadBits pressed;
    bool toTitle;
    int state, cursorAfter;
  } cases[] = {
      {"RETURN resumes", 0, kJump, false, Playing, 0},
      {"DOWN and jump on RETURN resume and move the cursor", 0, kJump | kPadDown, false, Playing, 1},
      {"SAVE AND EXIT goes to the title with the cursor reset", 1, kJump | kPadUp, true, Paused, 0},
      {"DOWN", 0, kPadDown, false, Paused, 1},
      {"DOWN", 1, kPadDown, false, Paused, 2},
      {"DOWN wraps", 3, kPadDown, false, Paused, 0},
      {"UP wraps", 0, kPadUp, false, Paused, 3},
      {"UP", 1, kPadUp, false, Paused, 0},
      {"attack does not leave", 0, kAttack, false, Paused, 0},
      {"the pause button chooses RETURN as jump does", 0, kPadPause, false, Playing, 0},
      {"the pause button chooses SAVE AND EXIT too", 1, kPadPause, true, Paused, 0},
  };
  for (auto c : cases) {
    gameState = Paused;
    pauseCursor = c.cursor;
    padPressed = c.pressed;
    int clock = pauseClock;
    EXPECT_EQ(UpdatePauseMenu(), c.toTitle) << c.what;
    EXPECT_EQ(gameState, c.state) << c.what;
    EXPECT_EQ(pauseCursor, c.cursorAfter) << c.what;
    EXPECT_EQ(pauseClock, clock + 1) << c.what;
  }
  // The drawing decides nothing.
  gameState = Paused;
  pauseCursor = PauseReturn;
  padPressed = kJump;
  DrawPauseMenu();
  EXPECT_EQ(gameState, Paused);
}

// OPTIONS from the pause menu: a volume changed there is heard at once and
// kept in the settings file when the screen is left; CONTROLS shows its page
// and comes back. Neither leaves the pause.
TEST_F(PauseAndGameOver, OptionsAndControlsFromThePauseMenu) {
  gameState = Paused;
  pauseScreen = PauseScreenMenu;
  pauseCursor = PauseOptions;
  padPressed = kJump;
  EXPECT_FALSE(UpdatePauseMenu());
  EXPECT_EQ(pauseScreen, PauseScreenOptions);
  padPressed = kPadLeft;  // on MUSIC
  UpdatePauseMenu();
  EXPECT_EQ(ReadDisplayReport().mixerMusic, 90);
  padPressed = kAttack;
  UpdatePauseMenu();
  EXPECT_EQ(pauseScreen, PauseScreenMenu);
  EXPECT_EQ(gameState, Paused);
  std::ifstream file(SavePath("settings.json"));
  std::string settings((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(settings.find(R"("musicVolume": 90)"), std::string::npos) << settings;

  pauseCursor = PauseControls;
  padPressed = kPadPause;
  UpdatePauseMenu();
  EXPECT_EQ(pauseScreen, PauseScreenControls);
  EXPECT_TRUE(controlsShown);
  padPressed = kJump;
  UpdatePauseMenu();
  EXPECT_EQ(pauseScreen, PauseScreenMenu);
  EXPECT_EQ(gameState, Paused);
  EXPECT_EQ(pauseCursor, PauseControls);
}

// Runs the game over from its start with the given presses (at these values
// of the frame's timer) and returns the frame on which play went on.
int ContinueFrame(PadBits pressed, const std::set<int>& atTimes) {
  gameState = GameOver;
  gameOverTimer = 0;
  for (int frame = 1; frame <= 2000; ++frame) {
    padPressed = atTimes.count(gameOverTimer + 1) ? pressed : 0;
    if (UpdateGameOver()) return frame;
  }
  return -1;
}

// A press skips to the fade-out only while GAME OVER stands, frames 512-767.
TEST_F(PauseAndGameOver, GameOverSkipOnlyWhileTheWordsStand) {
  const PadBits kAll = kJump | kAttack | kWeaponChange;
  const struct {
    const char* what;
    PadBits pressed;
    int t, timerAfter;
  } cases[] = {
      {"first frame", kAll, 1, 1},
      {"while the words fade in", kAll, 511, 511},
      {"jump as the words stand", kJump, 512, 768},
      {"attack", kAttack, 600, 768},
      {"weapon change on the last frame", kWeaponChange, 767, 768},
      {"during the fade-out", kAll, 769, 769},
      {"the pause button is no skip", kPadPause | kPadDown | kPadUp, 600, 600},
  };
  for (auto c : cases) {
    gameState = GameOver;
    gameOverTimer = c.t - 1;
    padPressed = c.pressed;
    EXPECT_FALSE(UpdateGameOver()) << c.what;
    EXPECT_EQ(gameOverTimer, c.timerAfter) << c.what;
  }
  // Skipped as early as possible, play goes on 768 frames after the start.
  EXPECT_EQ(ContinueFrame(kJump, {512}), 768);
}

TEST_F(PauseAndGameOver, GameOverSoundAtFrame128) {
  WriteWav("se/gameover.wav", 2000);
  gameoverSound = LoadSoundFile("se\\gameover.wav", 3, -1);
  gameState = GameOver;
  gameOverTimer = 0;
  padPressed = 0;
  for (int t = 1; t <= 127; ++t) UpdateGameOver();
  EXPECT_EQ(IsSoundPlaying(gameoverSound), 0);
  UpdateGameOver();
  EXPECT_EQ(IsSoundPlaying(gameoverSound), 1);
}

// A game over continues at the checkpoint of the last area entry, or with
// the assist's CONTINUE FROM THIS ROOM in the room where it happened.
TEST_F(PauseAndGameOver, ContinueAtTheCheckpoint) {
  for (bool thisRoom : {false, true}) {
    continueFromThisRoom = thisRoom;
    currentRoom = 30;
    player.dyingState = 1;
    player.hurtTimer = 300;
    player.maxLife = 28;
    player.life = 0;
    player.coins = 42;
    player.lives = -1;
    player.weaponLevels[1] = 2;
    checkpointRoom = 26;
    checkpointCameraX = 1920;
    checkpointY = 300;
    checkpointScreenX = 3;
    entryCameraX = 3200;
    entryY = 100;
    entryScreenX = 600;
    areaBannerActive = 0;
    areaBannerTimer = 50;

    ASSERT_EQ(ContinueFrame(0, {}), 1024);
    EXPECT_EQ(gameState, Playing);
    EXPECT_EQ(player.dyingState, 0);
    EXPECT_EQ(player.hurtTimer, 0);
    EXPECT_EQ(player.life, 28);
    EXPECT_EQ(player.coins, 0);
    EXPECT_EQ(player.lives, 3);
    EXPECT_EQ(player.weaponLevels[1], 2);  // weapons survive
    EXPECT_EQ(entryCameraX, thisRoom ? 3200 : 1920);
    EXPECT_EQ(entryY, thisRoom ? 100 : 300);
    EXPECT_EQ(entryScreenX, thisRoom ? 600 : 3);
    EXPECT_EQ(currentRoom, thisRoom ? 30 : 26);
    EXPECT_EQ(checkpointRoom, thisRoom ? 30 : 26);  // and the next game over too
    EXPECT_EQ(areaBannerActive, 1);
    EXPECT_EQ(areaBannerTimer, 0);
  }
  continueFromThisRoom = false;
}

}  // namespace
