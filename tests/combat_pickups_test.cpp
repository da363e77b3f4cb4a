/*
 * Follows a drop from the roll at an enemy's death, through the pickup pool, to its effect on the
 * player. The death functions draw from the shared rngState and put a drop in the slot at
 * pickupInsertIndex; CollectPickups then takes what the player overlaps and changes life, coins,
 * weapons, wing or progressFlags. Cases that expect slot 0 need an empty pool with the index at 0.
 * A roll is steered by setting rngState directly before the call that draws.
 */
#include "enemies/deaths.h"
#include "enemies_fixture.h"

using Pickups = EnemyWorld;

// A generator state whose next value mod 100 is r.
static uint32_t StateRolling(int r) {
  // Tries seeds from 0 upward. r must lie in 0 to 99, or the search never ends. The trial draw has
  // already moved rngState on, so the caller has to store the returned seed to get the roll.
  for (uint32_t state = 0;; ++state) {
    rngState = state;
    if (rand15() % 100 == r) return state;
  }
}

struct Drop {
  bool any;
  uint8_t kind, grade, tag;
};

static Drop RollOnce(int table, int r) {
  std::memset(pickups, 0, sizeof pickups);
  pickupInsertIndex = 0;
  EnemyRecord e{};
  // State 2 with deathTimer still 0 is the first frame of the explosion, the one that rolls.
  e.state = 2;
  e.dropTable = static_cast<uint8_t>(table);
  e.x = 700;
  e.y = 100;
  // Set last, so that no other draw comes between the seed and the roll.
  rngState = StateRolling(r);
  AdvanceEnemyDeath(e);
  const Pickup& p = pickups[0];
  return {p.active == 1, p.kind, p.grade, p.tag};
}

TEST_F(Pickups, DropTablesAtTheEdgesOfTheirRanges) {
  const Drop none{false, 0, 0, 0};
  const Drop coin0{true, Coin, 0, 0}, coin1{true, Coin, 1, 0}, coin2{true, Coin, 2, 0};
  const Drop small{true, Heart, 0, 0}, large{true, Heart, 0, 1};
  // In table 3, a roll of 19 gives nothing, 20 a coin, 74 a small heart, 75 a large one and 80 a
  // better coin. Tables 8 and 255 stand for numbers without drops.
  const struct { int table, r; Drop drop; } cases[] = {
      {0, 79, none},  {0, 80, coin0},  {0, 99, coin0},
      {1, 69, none},  {1, 70, coin0},  {1, 89, coin0},  {1, 90, small},
      {2, 49, none},  {2, 50, coin0},  {2, 70, small},  {2, 90, coin1},
      {3, 10, none},  {3, 19, none},   {3, 20, coin0},  {3, 50, small},  {3, 74, small},
      {3, 75, large}, {3, 77, large},  {3, 79, large},  {3, 80, coin1},
      {4, 0, coin0},  {4, 30, small},  {4, 60, large},  {4, 70, coin1},  {4, 90, coin2},
      {5, 9, coin0},  {5, 10, small},  {5, 40, large},  {5, 60, coin1},  {5, 80, coin2},
      {6, 29, small}, {6, 30, large},  {6, 60, coin1},  {6, 70, coin2},
      {7, 29, small}, {7, 30, large},  {7, 69, large},  {7, 70, coin2},
      {8, 50, none},  {255, 99, none}};
  for (auto c : cases) {
    Drop got = RollOnce(c.table, c.r);
    EXPECT_EQ(got.any, c.drop.any) << "table " << c.table << " r " << c.r;
    // Without a drop the other fields mean nothing.
    if (!got.any || !c.drop.any) continue;
    EXPECT_EQ(got.kind, c.drop.kind) << "table " << c.table << " r " << c.r;
    EXPECT_EQ(got.grade, c.drop.grade) << "table " << c.table << " r " << c.r;
    EXPECT_EQ(got.tag, c.drop.tag) << "table " << c.table << " r " << c.r;
  }
}

TEST_F(Pickups, BossRewardsLieAtTheirPlaceAndComeOnce) {
  const struct { int table; uint8_t flag; uint8_t kind; float x, y; } cases[] = {
      {10, 2, WeaponItem, 2240, 192}, {11, 6, Wing, 2240, 128}};
  for (auto c : cases) {
    for (bool taken : {false, true}) {
      // A set flag means that the reward was collected before, so it must not appear again.
      progressFlags[c.flag] = taken;
      std::memset(pickups, 0, sizeof pickups);
      pickupInsertIndex = 0;
      EnemyRecord boss{};
      boss.state = 2;
      boss.large = 1;
      boss.dropTable = static_cast<uint8_t>(c.table);
      // The boss dies far from the reward's place, so a drop left at its body would fail the
      // position checks.
      boss.x = 300;
      boss.y = 50;
      uint32_t before = rngState;
      AdvanceEnemyDeath(boss);
      EXPECT_NE(rngState, before);  // the roll is drawn all the same
      EXPECT_EQ(pickups[0].active, taken ? 0 : 1) << c.table;
      if (taken) continue;
      EXPECT_EQ(pickups[0].kind, c.kind);
      // The tag carries the flag's index to CollectPickups, which sets that flag and so keeps the
      // reward from coming back.
      EXPECT_EQ(pickups[0].tag, c.flag);
      EXPECT_FLOAT_EQ(pickups[0].x, c.x);
      EXPECT_FLOAT_EQ(pickups[0].y, c.y);
      if (c.kind == WeaponItem) {
        // For a weapon item the grade is the weapon slot, here weaponLevels[2].
        EXPECT_EQ(pickups[0].grade, 2);
      }
    }
  }
}

TEST_F(Pickups, TheExplosionRollsOnceAndFreesTheSlotAfter64Frames) {
  EnemyRecord& e = Place(KindHallf, 4, 300, 200);
  e.state = 2;
  e.dropTable = 0;
  int frames = 0;
  while (e.state == 2 && frames < 1000) {
    uint32_t before = rngState;
    AdvanceEnemyDeaths();
    // The state must change on the first frame and on no later one; a second draw would mean a
    // second drop and would shift later random results.
    EXPECT_EQ(rngState != before, frames == 0) << frames;
    ++frames;
  }
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(e.deathTimer, 0);
}

TEST_F(Pickups, LargeExplosionsRollBeforeSmallOnes) {
  // A small fallf in slot 0 and a large zallf in slot 9: the large one draws first.
  EnemyRecord& small = Place(KindFallf, 0, 100, 100);
  EnemyRecord& large = Place(KindZallf, 9, 900, 100, 0, 0, 1);
  small.state = large.state = 2;
  small.dropTable = large.dropTable = 4;  // table 4 always drops
  AdvanceEnemyDeaths();
  // Pool slots fill in the order of the rolls, so slot 0 shows who drew first.
  EXPECT_FLOAT_EQ(pickups[0].x, 900.0f);
  EXPECT_FLOAT_EQ(pickups[1].x, 100.0f);
}

TEST_F(Pickups, ThePoolWrapsAfter64) {
  // Makes 65 pickups: number 64 lands on slot 0 again, over the oldest, and leaves the insert
  // index at 1.
  for (int i = 0; i <= 64; ++i) SpawnPickup(0, 0, Coin, static_cast<float>(i), 10);
  EXPECT_FLOAT_EQ(pickups[0].x, 64.0f);
  EXPECT_EQ(pickupInsertIndex, 1);
  EXPECT_FLOAT_EQ(pickups[1].vy, -2.7f);
  EXPECT_EQ(pickups[1].airborne, 1);
  FreeAllPickups();
  EXPECT_EQ(pickupInsertIndex, 0);
  for (const Pickup& p : pickups) EXPECT_EQ(p.active, 0);
}

TEST_F(Pickups, CollectingTakesEffectByKind) {
  struct Before { int life, maxLife, coins, lives, weapon2, wing; };
  // A flag of -1 matches no index, so all 64 flags must then stay 0.
  struct After { int life, maxLife, coins, lives, weapon2, wing; int flag; };
  // Coin grades 0, 1 and 2 are worth 1, 3 and 7, and 100 coins become a life: 95 + 7 = 102 leaves
  // 2 coins and one more life. A weapon level of -1 means not owned; the item raises it to 0 but
  // leaves a level of 2 alone. A LifeUp adds 4 to the maximum and fills life up to it.
  const struct { uint8_t kind, grade, tag; Before before; After after; } cases[] = {
      {Heart, 0, 0, {20, 20, 0, 2, -1, 0}, {20, 20, 0, 2, -1, 0, -1}},
      {Heart, 0, 0, {10, 20, 0, 2, -1, 0}, {14, 20, 0, 2, -1, 0, -1}},
      {Heart, 0, 1, {10, 20, 0, 2, -1, 0}, {20, 20, 0, 2, -1, 0, -1}},
      {Coin, 0, 0, {20, 20, 41, 2, -1, 0}, {20, 20, 42, 2, -1, 0, -1}},
      {Coin, 1, 0, {20, 20, 41, 2, -1, 0}, {20, 20, 44, 2, -1, 0, -1}},
      {Coin, 2, 0, {20, 20, 95, 2, -1, 0}, {20, 20, 2, 3, -1, 0, -1}},
      {Coin, 0, 0, {20, 20, 99, 2, -1, 0}, {20, 20, 0, 3, -1, 0, -1}},
      {WeaponItem, 2, 2, {20, 20, 0, 2, -1, 0}, {20, 20, 0, 2, 0, 0, 2}},
      {WeaponItem, 2, 2, {20, 20, 0, 2, 2, 0}, {20, 20, 0, 2, 2, 0, 2}},
      {Wing, 0, 6, {20, 20, 0, 2, -1, 0}, {20, 20, 0, 2, -1, 1, 6}},
      {LifeUp, 0, 9, {11, 20, 0, 2, -1, 0}, {24, 24, 0, 2, -1, 0, 9}}};
  for (const auto& c : cases) {
    // Run again for each case, to clear the pool, the flags and the player.
    SetUp();
    player.life = c.before.life;
    player.maxLife = c.before.maxLife;
    player.coins = c.before.coins;
    player.lives = c.before.lives;
    player.weaponLevels[2] = c.before.weapon2;
    player.wingLevel = c.before.wing;
    SpawnPickup(c.grade, c.tag, c.kind, cameraX + player.screenX, player.y);
    CollectPickups();
    EXPECT_EQ(pickups[0].active, 0);
    EXPECT_EQ(player.life, c.after.life) << int(c.kind);
    EXPECT_EQ(player.maxLife, c.after.maxLife) << int(c.kind);
    EXPECT_EQ(player.coins, c.after.coins) << int(c.kind);
    EXPECT_EQ(player.lives, c.after.lives) << int(c.kind);
    EXPECT_EQ(player.weaponLevels[2], c.after.weapon2) << int(c.kind);
    EXPECT_EQ(player.wingLevel, c.after.wing) << int(c.kind);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(progressFlags[i], i == c.after.flag) << i;
  }
}

TEST_F(Pickups, TheCollectionBoxIsStrictAndShorterWhenCrouching) {
  // A coin (half size 11) level with the player's head, 20 above the centre.
  for (uint8_t crouching : {0, 1}) {
    SetUp();
    player.crouching = crouching;
    // The coin's lower edge is 20 - 11 = 9 above the player's centre, so the crouching box must
    // not reach higher than that.
    SpawnPickup(0, 0, Coin, cameraX + player.screenX, player.y - 20);
    CollectPickups();
    EXPECT_EQ(player.coins, crouching ? 0 : 1) << int(crouching);
  }
  // Side by side: touching edges do not count.
  SetUp();
  // The edges meet at 17, the coin's 11 plus 6 for the player; 16.9 overlaps. cameraX is left out
  // here, which relies on SetUp putting it at 0.
  SpawnPickup(0, 0, Coin, player.screenX + 17, player.y);
  SpawnPickup(0, 0, Coin, player.screenX - 16.9f, player.y);
  CollectPickups();
  EXPECT_EQ(pickups[0].active, 1);
  EXPECT_EQ(pickups[1].active, 0);
}

TEST_F(Pickups, OutOfRangeFieldsAreTakenWithoutEffect) {
  // A weapon item of no weapon slot, a flag index past the flags, a coin of no
  // value class and a third wing: consumed, and nothing else changes.
  player.wingLevel = 2;
  // 64 is the first index past the flags, and the wing level is already 2.
  const struct { uint8_t kind, grade, tag; } cases[] = {
      {WeaponItem, 9, 200}, {Coin, 5, 0}, {Wing, 0, 64}, {7, 0, 0}};
  for (auto c : cases) SpawnPickup(c.grade, c.tag, c.kind, player.screenX, player.y);
  // Drawing gets the same odd records and has to come through them; no result is checked.
  DrawPickups();
  CollectPickups();
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(pickups[slot].active, 0) << slot;
  EXPECT_EQ(pickups[3].active, 1);  // a kind that does not exist cannot be taken
  EXPECT_EQ(player.coins, 0);
  EXPECT_EQ(player.wingLevel, 2);
  // Not compared with one value, since a level is -1 when not owned and 0 when first owned.
  for (int level : player.weaponLevels) EXPECT_LE(level, 0);
  for (uint8_t flag : progressFlags) EXPECT_EQ(flag, 0);
}
