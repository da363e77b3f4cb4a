// Keys of play beyond the game's own buttons: Escape pauses as Enter does,
// and Escape or the pad's B goes back to play from the pause menu.
#include <gtest/gtest.h>

#include "core/input.h"
#include "core/session.h"
#include "front/pause.h"
#include "play_session.h"

namespace {

TEST(PlayKeys, EscapePausesAndEscapeOrBResume) {
  ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR,
                               "300 ESC\n302 -\n310 ESC\n312 -\n320 B9\n322 -\n324 DOWN\n326 -\n"
                               "330 B4\n332 -\n340 B9\n342 -\n"));
  WarpIntoRoom(kNewGameRoom, kNewGameCameraX, kNewGameY, kNewGameScreenX, false);
  const struct {
    long long frame;
    int state;
    const char* what;
  } looks[] = {
      {299, Playing, "standing in play"},
      {305, Paused, "Escape pauses"},
      {315, Playing, "Escape goes back to play"},
      {325, Paused, "Enter pauses"},
      {335, Playing, "B goes back to play"},
      {345, Paused, "and the menu opens on RETURN again"},
  };
  for (const auto& look : looks) {
    while (PumpCount() <= look.frame) RunPlayFrame(FrameDrawing::Off);
    EXPECT_EQ(gameState, look.state) << look.what;
  }
  EXPECT_EQ(pauseCursor, 0);
  StopPlaySession();
}

}  // namespace
