// Which sound each hit and each pickup plays, on the virtual mixer.
#include <string>
#include <vector>

#include "core/assets.h"
#include "core/clock.h"
#include "core/session.h"
#include "enemies_fixture.h"
#include "headless_fixture.h"
#include "enemies/hits.h"

namespace {

class CombatSounds : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ResetEnemyWorld();
    for (auto& [name, handle] : Sounds()) {
      WriteWav("se/" + name + ".wav", 500);
      *handle = LoadSoundFile(("se\\" + name + ".wav").c_str(), 3, -1);
      ASSERT_GE(*handle, 0) << name;
    }
  }
  void TearDown() override {
    for (auto& entry : Sounds()) *entry.second = -1;
    HeadlessTest::TearDown();
  }

  static std::vector<std::pair<std::string, SoundHandle*>> Sounds() {
    return {{"js6b", &js6b},   {"js7b", &js7b},   {"js8b", &js8b},   {"js9b", &js9b},
            {"js10b", &js10b}, {"js11b", &js11b}, {"js12b", &js12b}, {"js14b", &js14b},
            {"js16b", &js16b}, {"js17b", &js17b}, {"js18b", &js18b}};
  }

  // The names of the sounds playing now; then silence for the next case.
  static std::string Playing() {
    std::string names;
    for (auto& [name, handle] : Sounds()) {
      if (IsSoundPlaying(*handle)) names += (names.empty() ? "" : " ") + name;
      StopSound(*handle);
    }
    return names;
  }
};

TEST_F(CombatSounds, HitsSoundByOutcome) {
  const struct { int kind; uint8_t mode; int hp; int weaponId; const char* sounds; } cases[] = {
      {KindHallf, 0, 100, 0, "js6b"},     // hurt
      {KindHallf, 0, 10, 0, "js7b"},      // killed
      {KindBkallf, 0, 10, 0, "js16b"},    // a boss killed
      {KindHaritt, 0, 100, 0, "js14b"},   // untouchable
      {KindBoss1, 1, 100, 20, "js14b"},   // guarding
      {KindWallf, 0, 100, 40, "js6b js11b"},   // a bomb goes off and hurts at once
      {KindHaritt, 0, 100, 40, "js11b js14b"},
  };
  for (auto c : cases) {
    ResetEnemyWorld();
    frameCounter = 120;
    player.weaponId = c.weaponId;
    EnemyRecord& e = Place(c.kind, 0, 500, 200, c.mode);
    e.hp = c.hp;
    PlayerShot& s = playerShots[0];
    s.x = 500;
    s.y = 200;
    s.active = 1;
    HitEnemiesWithShots();
    EXPECT_EQ(Playing(), c.sounds) << kEnemyKindNames[c.kind] << " hp " << c.hp;
  }
}

TEST_F(CombatSounds, PickupsAndContactsSound) {
  const struct { uint8_t kind, grade, tag; int coins; const char* sounds; } cases[] = {
      {Heart, 0, 0, 0, "js10b"},        {Coin, 2, 0, 95, "js9b js12b"},
      {Coin, 0, 0, 50, "js9b"},         {WeaponItem, 1, 3, 0, "js18b"},
      {Wing, 0, 6, 0, "js18b"},         {LifeUp, 0, 9, 0, "js17b"}};
  for (auto c : cases) {
    ResetEnemyWorld();
    player.coins = c.coins;
    SpawnPickup(c.grade, c.tag, c.kind, player.screenX, player.y);
    CollectPickups();
    EXPECT_EQ(Playing(), c.sounds) << int(c.kind);
  }
  // A touch that leaves the player standing plays the hurt sound; one that empties life does not.
  for (int life : {20, 3}) {
    ResetEnemyWorld();
    player.life = life;
    Place(KindHallf, 0, player.screenX, player.y);
    CheckEnemyContact();
    EXPECT_EQ(Playing(), life == 20 ? "js8b" : "") << life;
  }
}

}  // namespace
