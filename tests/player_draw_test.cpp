// What the player and its shots put on screen, and which shot sounds play,
// checked on the headless renderer and mixer.
#include <algorithm>
#include <functional>
#include <iterator>

#include "core/assets.h"
#include "core/clock.h"
#include "core/session.h"
#include "headless_fixture.h"
#include "player_test_support.h"

using namespace player_test;

namespace {

// Sets the player or one shot to a known state, draws it over black and reads single pixels back.
// The two picture tests run every case twice: first with a picture only in the expected slot, then
// with one in every other slot, so a wrong slot fails in one pass or the other. The sound test
// spawns a shot beside a given number of live ones, then checks both the sound and the count. The
// picture tables and sound handles are globals shared with the game code, so the fixture puts them
// back to -1 after each test.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

class PlayerDraw : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const uint32_t marked[] = {kWhite, kRed};  // the red end shows mirroring
    WriteBmp("bmap/marked.bmp", 2, 1, marked);
    WriteSolidBmp("bmap/white.bmp", 8, 8, kWhite);
    markedImage = LoadImageFile("bmap\\marked.bmp");
    whiteImage = LoadImageFile("bmap\\white.bmp");
    // A failed load must stop here, because -1 also means an empty slot and the checks that
    // nothing shows would then pass for no reason.
    ASSERT_GE(markedImage, 0);
    ASSERT_GE(whiteImage, 0);
  }
  // Handles loaded by one test mean nothing to the next, so every table and sound handle this
  // fixture's tests fill is emptied.
  void TearDown() override {
    std::fill(std::begin(acoall), std::end(acoall), -1);
    ClearShotImages(-1);
    js1b = js2a = js3b = js4b = js5b = -1;
    HeadlessTest::TearDown();
  }
  void ClearScreen() {
    // A blend mode left by the previous drawing would also apply to the box, and the old picture
    // could shine through.
    SetBlendMode(0, 0);
    DrawBoxShape(0, 0, 640, 480, MakeColor(0, 0, 0), 1);
  }
  // With -1 this empties the shot tables; the second pass of the shot test passes a picture
  // instead to fill them all.
  static void ClearShotImages(ImageHandle value) {
    std::fill(std::begin(jda), std::end(jda), value);
    std::fill(std::begin(attack), std::end(attack), value);
    std::fill(std::begin(swordCells), std::end(swordCells), value);
    std::fill(std::begin(lazer), std::end(lazer), value);
    std::fill(std::begin(malltCells), std::end(malltCells), value);
    std::fill(std::begin(bakuall), std::end(bakuall), value);
  }

  ImageHandle markedImage = -1;
  ImageHandle whiteImage = -1;
};

// The blink cases use frames 252 and 258, which are 0 and 6 in a cycle of 12: the first is hidden,
// the second shown.
TEST_F(PlayerDraw, EachPoseDrawsItsCellAtItsPlace) {
  // The player stands at screen x 200, y 300.5: cells go to x 136 and
  // y 300 + the pose's offset. cell -1: nothing of the player is drawn.
  const struct {
    const char* name;
    std::function<void()> setup;
    int cell, offsetY;
    bool mirrored;
  } cases[] = {
      {"idle", [] { player.facingLeft = 1; }, 5, -95, true},
      {"walk right", [] { player.vx = 1.2f; player.facingLeft = 1; }, 33, -97, false},
      {"walk left", [] { player.vx = -1.2f; }, 33, -97, true},
      {"crouch", [] { player.crouching = 1; }, 100, -96, false},
      {"glide", [] { player.airborne = 1; player.glideState = 2; }, 191, -97, false},
      {"rise", [] { player.airborne = 1; player.vy = -2.0f; }, 114, -97, false},
      {"ground attack",
       [] { player.attacking = 1; player.attackState = GroundPlain; player.attackTimer = 12; },
       62, -95, false},
      {"crouch attack",
       [] { player.attacking = 1; player.crouching = 1; player.attackState = CrouchAttack; },
       101, -96, false},
      {"air attack, last cell",
       [] {
         player.airborne = 1;
         player.attacking = 1;
         player.attackState = AirDown;
         player.attackTimer = 44;
         player.facingLeft = 1;
       },
       170, -95, true},
      {"air state on the ground",
       [] { player.attacking = 1; player.attackState = AirPlain; }, -1, -95, false},
      {"paused", [] { gameState = Paused; player.facingLeft = 1; }, 0, -95, true},
      {"knocked down", [] { player.dyingState = 2; player.hurtTimer = 10; frameCounter = 3; },
       197, -97, false},
      {"knocked down, hidden", [] { player.dyingState = 2; frameCounter = 2; }, -1, -97, false},
      {"blink hidden", [] { player.hurtTimer = 150; frameCounter = 252; }, -1, -95, false},
      {"blink shown", [] { player.hurtTimer = 150; frameCounter = 258; }, 5, -95, false},
      {"dying", [] { player.dyingState = 1; player.hurtTimer = 5; }, 201, -97, false},
  };
  for (const auto& c : cases) {
    const int x = 136, y = 300 + c.offsetY;
    // First only the expected cell exists, then every cell but it: the pose
    // shows in the first pass and nothing may show in the second.
    for (int pass = 0; pass < 2; ++pass) {
      // Drawing a pose also advances its timers, so the second pass needs a fresh world to see the
      // same state as the first.
      ResetPlayerWorld();
      player.screenX = 200;
      player.y = 300.5f;
      c.setup();
      for (int cell = 0; cell < 256; ++cell) {
        // For cell 5 the first pass fills only slot 5 and the second all but slot 5. For cell -1
        // no slot matches, so the first pass leaves the table empty and the second fills it.
        acoall[cell] = (cell == c.cell) == (pass == 0) ? markedImage : -1;
      }
      ClearScreen();
      AdvancePlayerPose();
      DrawPlayer();
      const uint32_t left = ReadBackPixel(x, y), right = ReadBackPixel(x + 1, y);
      if (pass == 0 && c.cell >= 0) {
        EXPECT_EQ(left, c.mirrored ? kRed : kWhite) << c.name;
        EXPECT_EQ(right, c.mirrored ? kWhite : kRed) << c.name;
      } else if (c.cell >= 0 || pass == 1) {
        // The first pass of a cell -1 case is not checked, since an empty table shows black
        // whatever the code does.
        EXPECT_EQ(left | right, 0u) << c.name << " pass " << pass;
      }
    }
  }
}

TEST_F(PlayerDraw, ShotsDrawTheCurrentWeaponsPicture) {
  struct ImageSlot {
    // Points into the game's own table, so writing through it changes the slot that the drawing
    // reads.
    ImageHandle* cells;
    int index;
  };
  const struct {
    int weaponId, active, burst, blastTimer;
    ImageSlot image;  // cells nullptr: nothing is drawn
  } cases[] = {
      {0, 1, 0, 0, {jda, 0}},
      {21, 1, 0, 0, {jda, 1}},
      {1, 1, 13, 0, {attack, 1}},
      {11, 1, 0, 0, {swordCells, 25}},  // frame 256: wave cell 5 of level 1
      {32, 1, 0, 0, {lazer, 2}},
      {41, 1, 0, 0, {malltCells, 15}},
      {40, 2, 0, 30, {bakuall, 10}},
      {12, 2, 0, 30, {nullptr, 0}},  // only a bomb explodes
  };
  for (const auto& c : cases) {
    for (int pass = 0; pass < 2; ++pass) {
      ResetPlayerWorld();
      cameraX = 1000;
      frameCounter = 256;
      player.weaponId = c.weaponId;
      // World x 1300.7 less the camera's 1000 gives 300.7, and y is 200.2, hence the pixel read at
      // 300, 200.
      playerShots[3] = PlayerShot{1300.7f, 200.2f, 0, 1, 0, c.blastTimer, 0,
                                  static_cast<int8_t>(c.burst), static_cast<int8_t>(c.active)};
      ClearShotImages(pass == 0 ? -1 : whiteImage);
      // Runs after the whole table is set, as it makes the one exception to it. Cases without a
      // picture have no exception and must stay black in both passes.
      if (c.image.cells) c.image.cells[c.image.index] = pass == 0 ? whiteImage : -1;
      ClearScreen();
      DrawPlayerShots();
      SetBlendMode(0, 0);
      const bool drawn = ReadBackPixel(300, 200) != 0;
      EXPECT_EQ(drawn, pass == 0 && c.image.cells != nullptr)
          << c.weaponId << " active " << c.active << " pass " << pass;
    }
  }
}

TEST_F(PlayerDraw, ShotSoundsPlayBeforeOrAfterTheCap) {
  WriteWav("se/shot.wav", 200);
  const struct {
    int weaponId, live, direction;
    SoundHandle* sound;
    bool plays;
    int added;
  } cases[] = {
      {0, 120, Forward, &js1b, true, 0},  // the slash sounds even when capped
      {0, 10, Up, &js1b, true, 1},
      {10, 2, Forward, &js2a, false, 0},  // a capped wave is silent
      {10, 1, Up, &js2a, true, 0},        // an uncapped wave sounds, though nothing flies up
      {20, 0, Forward, &js5b, true, 3},
      {31, 2, Forward, &js3b, true, 0},
      {42, 2, Forward, &js4b, true, 0},
      {13, 0, Forward, &js2a, false, 0},  // no such weapon: silence
  };
  for (const auto& c : cases) {
    ResetPlayerWorld();
    // Only the expected handle gets a sound, so a spawn that reaches for another weapon's handle
    // leaves this one silent.
    js1b = js2a = js3b = js4b = js5b = -1;
    *c.sound = LoadSoundFile("se\\shot.wav", 3, -1);
    ASSERT_GE(*c.sound, 0);
    // Fills the pool from its end: 120 live shots take slots 127 down to 8 and leave 0 to 7 free,
    // so a refused shot is due to the cap and not to a full pool.
    for (int i = 0; i < c.live; ++i) playerShots[127 - i].active = 1;
    SpawnPlayerShot(c.weaponId, c.direction);
    EXPECT_EQ(IsSoundPlaying(*c.sound), c.plays ? 1 : 0) << c.weaponId << " live " << c.live;
    EXPECT_EQ(CountLiveShots(), c.live + c.added) << c.weaponId << " live " << c.live;
    // The next case sets the handles to -1, after which this sound could no longer be freed
    // through them.
    FreeSound(*c.sound, 0);
  }
}

}  // namespace
