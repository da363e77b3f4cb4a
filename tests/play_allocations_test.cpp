// Play allocates nothing: every record lives in fixed arrays, so ten
// thousand frames of busy play (shots, explosions, drops) make no call of
// the global operator new. Room changes may allocate and are left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <cstdlib>
#include <new>

#include "enemies/enemy.h"
#include "player/pickups.h"
#include "player/shots.h"
#include "tests/play_session.h"

namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<long long> allocationCount{0};

void* Allocate(std::size_t size, bool nothrow) {
  if (countingAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1);
  void* p = std::malloc(size ? size : 1);
  if (!p && !nothrow) throw std::bad_alloc();
  return p;
}
}  // namespace

// The whole test binary allocates through these; only the frames under
// watch count.
void* operator new(std::size_t size) { return Allocate(size, false); }
void* operator new[](std::size_t size) { return Allocate(size, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, true); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int kPlayFrames = 10000;

struct BusyRoom {
  int room, cameraX, y, screenX;
};

TEST(PlayAllocations, BusyPlayMakesNoAllocation) {
  // The counter sees the game's allocations (a direct call is never elided).
  allocationCount = 0;
  countingAllocations = true;
  ::operator delete(::operator new(16));
  countingAllocations = false;
  ASSERT_EQ(allocationCount, 1);

  // The room with the most enemies and a boss room.
  const BusyRoom rooms[] = {{8, 1920, 200, 320}, {24, 1920, 200, 320}};
  for (const BusyRoom& r : rooms) {
    SCOPED_TRACE("room " + std::to_string(r.room));
    ASSERT_TRUE(StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, kPlayFrames)));
    WarpIntoRoom(r.room, r.cameraX, r.y, r.screenX, true);

    long long allocations = 0, roomChanges = 0, firstAllocatingFrame = -1;
    int mostShots = 0, mostEnemies = 0, mostPickups = 0;
    for (int frame = 0; frame < kPlayFrames; ++frame) {
      allocationCount = 0;
      countingAllocations = true;
      FrameEnd end = RunPlayFrame();
      countingAllocations = false;
      if (end == FrameEnd::ReturnToTitle) break;
      if (end == FrameEnd::Restarted) {
        ++roomChanges;
        continue;
      }
      if (allocationCount > 0 && firstAllocatingFrame < 0) firstAllocatingFrame = frame;
      allocations += allocationCount;
      mostShots = std::max(mostShots, CountLiveShots());
      int enemies = 0;
      for (const EnemyPool& pool : enemyPools)
        for (int slot = 0; slot < pool.slotCount; ++slot) enemies += pool.slots[slot].state != 0;
      mostEnemies = std::max(mostEnemies, enemies);
      int drops = 0;
      for (const Pickup& p : pickups) drops += p.active != 0;
      mostPickups = std::max(mostPickups, drops);
    }
    StopPlaySession();

    EXPECT_EQ(allocations, 0) << "first allocating frame " << firstAllocatingFrame;
    // The play was busy: shots flew and enemies were about.
    EXPECT_GT(mostShots, 0);
    EXPECT_GT(mostEnemies, 0);
    RecordProperty("room_changes", static_cast<int>(roomChanges));
    std::printf("room %d: most shots %d, enemies %d, pickups %d, room changes %lld\n", r.room,
                mostShots, mostEnemies, mostPickups, roomChanges);
  }
}

}  // namespace
