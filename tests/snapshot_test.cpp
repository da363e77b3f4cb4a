// A snapshot restored and played again with the same input gives the same
// state at every frame: here across a room change into the first boss's room,
// the boss fight and a death with its respawn, and across an area change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/snapshot.h"
#include "app/state_dump.h"
#include "enemies/enemy.h"
#include "player/shots.h"
#include "world/area.h"
#include "tests/play_session.h"

namespace {

constexpr int kFrames = 2000;

std::vector<uint64_t> PlayDigests(int frames) {
  std::vector<uint64_t> digests;
  for (int f = 0; f < frames; ++f) {
    RunPlayFrame();
    digests.push_back(StateDigest());
  }
  return digests;
}

int BossState() {
  const EnemyPool& pool = enemyPools[KindBoss1];
  for (int s = 0; s < pool.slotCount; ++s)
    if (pool.slots[s].state != 0) return pool.slots[s].state;
  return 0;
}

TEST(Snapshot, RestoredPlayRepeatsEveryFrame) {
  // Walk right out of room 23 into the boss's room, then fight on busily.
  std::string script = "0 RIGHT\n" + BusyPlayScript(400, 3000);
  ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR, script));
  WarpIntoRoom(23, 2560, 387, 560, true);
  player.life = 1;  // the first hit kills: a death and a respawn within the run

  GameSnapshot start;
  TakeSnapshot(&start);
  const int livesBefore = player.lives;
  bool bossAwake = false;
  std::vector<uint64_t> first;
  for (int f = 0; f < kFrames; ++f) {
    RunPlayFrame();
    first.push_back(StateDigest());
    bossAwake = bossAwake || (currentRoom == 24 && BossState() == 1);
  }
  // The run did what the test is about.
  EXPECT_EQ(currentRoom, 24);
  EXPECT_TRUE(bossAwake);
  EXPECT_LT(player.lives, livesBefore);

  RestoreSnapshot(start);
  EXPECT_EQ(currentRoom, 23);
  const std::vector<uint64_t> second = PlayDigests(kFrames);
  for (int f = 0; f < kFrames; ++f) ASSERT_EQ(first[f], second[f]) << "frame " << f << " differs";

  // A snapshot taken in the middle restores over a later room.
  RestoreSnapshot(start);
  PlayDigests(600);
  GameSnapshot middle;
  TakeSnapshot(&middle);
  const std::vector<uint64_t> fromMiddle = PlayDigests(300);
  RestoreSnapshot(middle);
  EXPECT_EQ(PlayDigests(300), fromMiddle);
  StopPlaySession();
}

TEST(Snapshot, RestoresAcrossAnAreaChange) {
  // From room 25 right into room 26, the first room of the next area.
  ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR, "0 RIGHT\n"));
  WarpIntoRoom(25, 1920, 387, 560, true);
  GameSnapshot start;
  TakeSnapshot(&start);
  const std::vector<uint64_t> first = PlayDigests(400);
  EXPECT_EQ(currentRoom, 26);
  EXPECT_EQ(currentArea, 1);
  RestoreSnapshot(start);
  EXPECT_EQ(currentArea, 0);
  EXPECT_EQ(PlayDigests(400), first);
  StopPlaySession();
}

// Drawing is only drawing: the same frames without it move the game exactly
// as the drawn ones do, byte for byte: in a busy room where shots burst on
// enemies that explode and drop, and at a boss that flashes under the hits.
TEST(Snapshot, FramesWithoutDrawingPlayTheSameGame) {
  for (int room : {5, 45}) {
    ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, 3000)));
    WarpIntoRoom(room, 1920, 200, 320, true);
    GameSnapshot start;
    TakeSnapshot(&start);
    bool burst = false, flash = false, exploded = false;
    // A hash of every byte of the game's globals after every frame.
    auto play = [&](FrameDrawing drawing) {
      std::vector<size_t> states;
      GameSnapshot now;
      for (int f = 0; f < kFrames; ++f) {
        RunPlayFrame(drawing);
        for (const PlayerShot& shot : playerShots) burst = burst || shot.burst != 0;
        for (const EnemyPool& pool : enemyPools)
          for (int s = 0; s < pool.slotCount; ++s) {
            flash = flash || (pool.slots[s].state == 1 && pool.slots[s].hitFlash > 1);
            exploded = exploded || pool.slots[s].state == 2;
          }
        TakeSnapshot(&now);
        states.push_back(std::hash<std::string>{}(now.globals));
      }
      return states;
    };
    const std::vector<size_t> drawn = play(FrameDrawing::On);
    EXPECT_TRUE(burst) << room;
    EXPECT_TRUE(room == 5 ? exploded : flash) << room;
    RestoreSnapshot(start);
    const std::vector<size_t> undrawn = play(FrameDrawing::Off);
    for (int f = 0; f < kFrames; ++f)
      ASSERT_EQ(drawn[f], undrawn[f]) << "room " << room << ": frame " << f << " differs";
    StopPlaySession();
  }
}

}  // namespace
