// The assist's CONTINUE FROM in real play: a player standing in room 7 loses
// every life to its enemies; the game over goes on at the last area entry,
// or with THIS ROOM in room 7 itself.
#include <gtest/gtest.h>

#include "tests/play_session.h"

namespace {

constexpr int kRoom = 7;
constexpr int kMostFrames = 30000;  // four lives lost and the game over, with room to spare

TEST(AssistPlay, AGameOverContinuesInTheRoomWhereItHappened) {
  for (bool thisRoom : {false, true}) {
    ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR, ""));
    WarpIntoRoom(kRoom, 1920, 100, 320, false);
    // The area was entered at the game's start, rooms before.
    checkpointRoom = kNewGameRoom;
    checkpointCameraX = kNewGameCameraX;
    checkpointY = kNewGameY;
    checkpointScreenX = kNewGameScreenX;
    continueFromThisRoom = thisRoom;
    bool over = false;
    for (int frame = 0; frame < kMostFrames && !(over && gameState == Playing); ++frame) {
      RunPlayFrame(FrameDrawing::Off);
      over = over || gameState == GameOver;
    }
    ASSERT_TRUE(over) << "no game over in room " << kRoom;
    EXPECT_EQ(gameState, Playing);
    EXPECT_EQ(currentRoom, thisRoom ? kRoom : kNewGameRoom) << thisRoom;
    EXPECT_EQ(checkpointRoom, thisRoom ? kRoom : kNewGameRoom) << thisRoom;
    EXPECT_EQ(player.lives, 3);
    StopPlaySession();
  }
  continueFromThisRoom = false;
}

}  // namespace
