// The enemy kinds table: one row per kind, the pools it owns, the orders of
// the passes over several kinds, and the sheets each area loads.
#include "enemies/kinds.h"

#include <array>

#include "core/assets.h"
#include "enemies/behaviour.h"
#include "enemies/enemy.h"

namespace {

// ---- Pools ----
EnemyRecord yajialltSlots[kPoolSlots];
// The only pool with its own slot count. HitEnemiesWithShots leaves such pools out of its
// slot-by-slot pass and walks them whole afterwards, so the count in the row must match this
// array.
EnemyRecord harittSlots[kHarittSlots];
// Even a boss gets a full pool: the slot-by-slot hit pass indexes every pool whose row says
// kPoolSlots up to that many slots, and ExplodingPoolsAreUsual refuses another size for a kind
// that explodes.
EnemyRecord bkallfSlots[kPoolSlots];
EnemyRecord boss1Slots[kPoolSlots];
// Static storage starts zeroed and state 0 is EnemyFree, so every slot of these pools is free
// before the first reset.
EnemyRecord hallfSlots[kPoolSlots];
EnemyRecord sallfSlots[kPoolSlots];
EnemyRecord fallfSlots[kPoolSlots];
EnemyRecord kallfSlots[kPoolSlots];
EnemyRecord rallfSlots[kPoolSlots];
EnemyRecord wallfSlots[kPoolSlots];
EnemyRecord zallfSlots[kPoolSlots];
EnemyRecord wiallfSlots[kPoolSlots];

// ---- Sheet cells: three variant slots per kind and size ----
ImageHandle hallfCells[3 * 61], hallfLargeCells[3 * 31];
// 21 cells per variant at both sizes: the inching strip takes cells 0-19 and the hop is cell 20.
ImageHandle sallfCells[3 * 21], sallfLargeCells[3 * 21];
// The fallf row names this array for its small and its large sheet alike, so both sizes read the
// same handles.
ImageHandle fallfCells[3 * 31];  // 128-pixel cells, for both sizes
// The large cells serve two kinds: the bkallf row reads this block from slot 1, which begins at
// handle 22, and has no storage of its own. Changing the 22 moves both kinds.
ImageHandle kallfCells[3 * 42], kallfLargeCells[3 * 22];
// No cell beyond the three strips, 3 x 20 small and 3 x 10 large, since the rallf looks name no
// airborne cell.
ImageHandle rallfCells[3 * 60], rallfLargeCells[3 * 30];
// 61 is three strips of 20 plus the leap at cell 60; 31 is three strips of 10 plus the leap at
// cell 30.
ImageHandle wallfCells[3 * 61], wallfLargeCells[3 * 31];
ImageHandle zallfCells[3 * 61], zallfLargeCells[3 * 31];
// Cells 0-49 hold the strips and cell 50 the jump.
ImageHandle wiallfCells[3 * 51];  // 128-pixel cells; a large wiallf has no picture
// A single slot, as the boss has no colour variants: cells 0-29 are the strips, 30 is the airborne
// cell and 31 the guard.
ImageHandle boss1Cells[32];

// Three variant slots of 64-pixel cells in strips of 8 x 8, or of 128-pixel
// cells in strips of 8 x 4; the slot's cell count follows from the storage.
template <int N>
constexpr SheetBlock Small(ImageHandle (&handles)[N]) {
  // N / 3 below rounds down, so without this an array of 62 handles would pass as 20 cells a slot
  // and leave two handles outside every slot.
  static_assert(N % 3 == 0, "three variant slots");
  // For hallfCells N is 183, which gives 61 cells a slot, within the 64 that 8 x 8 holds.
  return {handles, 3, N / 3, 8, 8, 64};
}
template <int N>
constexpr SheetBlock Large(ImageHandle (&handles)[N]) {
  // The same guard against a remainder as in Small.
  static_assert(N % 3 == 0, "three variant slots");
  // For hallfLargeCells N is 93, which gives 31 cells a slot, within the 32 that 8 x 4 holds.
  return {handles, 3, N / 3, 8, 4, 128};
}

// Another kind's block, read from its slot `first` on.
constexpr SheetBlock FromSlot(SheetBlock block, int first) {
  // The block arrives by value, so the owner's row keeps its own first slot. The cell count per
  // slot is unchanged, and the strip checks below hold for the borrower too.
  block.firstSlot = first;
  return block;
}

// Its null handles mark a size without a picture; LooksFitTheirSheets skips the strips of such a
// size.
constexpr SheetBlock kNoSheet{};
// With growth 0 the large byte drops out: Fixed(32) is a half extent of 16 in the hit boxes and a
// full 32 in BodyWidth, for either size.
constexpr GrowingSize Fixed(float size) { return {0.0f, size}; }
// The flyers' bodies never meet the terrain; the level tools take their
// picture's middle.
constexpr GrowingSize kFlyerBody = Fixed(32);
// A box of size 0 is still a point that a shot's box can cover. What keeps shots off such a kind
// is its absence from kEnemyHitOrder, which InHitOrder decides from these sizes.
constexpr ShotBox kNeverShot{};
// The same holds for contact: the zero sizes keep the kind out of the hit order, so
// CheckEnemyContact never visits its pool, and a row with this box relies on that.
constexpr ContactBox kHarmless{};

}  // namespace

// Sizes of a box are full widths and heights: a half extent is (growth L +
// 0.5) times the size, so a fixed half width of 15 is written Fixed(30).
constexpr EnemyKindRow kEnemyKinds[kEnemyKindCount] = {
    {.kind = KindYajiallt,
     .what = "arrow sign: points the way, turned by its mode; harmless",
     .slots = yajialltSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Stays,
     .boss = false, .bodyWidth = kFlyerBody, .bodyHeight = kFlyerBody,
     .shotBox = kNeverShot, .contact = kHarmless, .modes = ModesUpTo(3),
     .sheet = {yajiallt, 1, 20, 0, 0, 32, 0, true}, .largeSheet = kNoSheet,
     .faces = SheetFaces::Right, .look = {{{0, 20, 6}}}, .largeLook = {}, .modeLooks = {},
     .hitFlash = HitFlash::Never, .coversOthers = false, .invulnerable = false,
     .update = UpdateYajiallt, .draw = DrawYajiallt,
     .shotEffect = nullptr},
    {.kind = KindHaritt,
     .what = "spike block: slides until it bumps, rests, slides back; never hurt",
     .slots = harittSlots, .slotCount = kHarittSlots, .movement = EnemyMovement::Slides,
     .boss = false, .bodyWidth = Fixed(32), .bodyHeight = Fixed(32),
     .shotBox = {Fixed(32), Fixed(32), Fixed(32)},
     .contact = {Fixed(32), Fixed(32), 6, 4, 0}, .modes = ModesUpTo(4),
     .sheet = {haritt, 3, 1, 0, 0, 64, 0, true}, .largeSheet = kNoSheet,
     .faces = SheetFaces::Right, .look = {}, .largeLook = {}, .modeLooks = {},  // cell: variant
     .hitFlash = HitFlash::Never, .coversOthers = true, .invulnerable = true,
     .update = UpdateHaritt, .draw = DrawHaritt, .shotEffect = nullptr},
    {.kind = KindBkallf,
     .what = "the bat lord, boss of the second area: hovers and crosses the screen firing",
     .slots = bkallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Flies,
     .boss = true, .bodyWidth = kFlyerBody, .bodyHeight = kFlyerBody,
     .shotBox = {Fixed(54), Fixed(64), Fixed(64)},
     .contact = {Fixed(54), Fixed(64), 4, 0, 0}, .modes = Modes({0}),
     .sheet = kNoSheet, .largeSheet = FromSlot(Large(kallfLargeCells), 1),  // bkallf2
     .faces = SheetFaces::Left, .look = {},
     .largeLook = {{{0, 10, 6}, {10, 10, 12}, {10, 10, 6}}},  // crossing, hovering, swooping
     .modeLooks = {},
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateBkallf, .draw = DrawBkallf,
     .shotEffect = nullptr},
    {.kind = KindBoss1,
     .what = "the warlord, boss of the first area: hops, guards, shoots and throws",
     .slots = boss1Slots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = true, .bodyWidth = Fixed(42), .bodyHeight = Fixed(108),
     .shotBox = {Fixed(42), Fixed(108), Fixed(108)},
     .contact = {Fixed(42), Fixed(108), 4, 0, 0}, .modes = Modes({0}),
     .sheet = kNoSheet, .largeSheet = {boss1Cells, 1, 32, 8, 4, 128},
     .faces = SheetFaces::Right, .look = {},
     // walk, stand, shoot and throw (on its timer), guard
     .largeLook = {{{0, 10, 12}, {10, 10, 12}, {20, 10, 5}, {20, 10, 10}, {31, 1, 1}}, 30},
     .modeLooks = {},
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateBoss1, .draw = DrawBoss1,
     .shotEffect = Boss1ShotEffect},
    {.kind = KindHallf,
     .what = "goblin skirmisher: walks, hops and lobs spinning blades",
     .slots = hallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = false, .bodyWidth = {0.84f, 16}, .bodyHeight = {0.84f, 60},
     .shotBox = {{0.42f, 16}, {0.42f, 60}, {0.42f, 60}},
     .contact = {{0.42f, 16}, {0.42f, 60}, 3, 1, 2}, .modes = ModesUpTo(6),
     .sheet = Small(hallfCells), .largeSheet = Large(hallfLargeCells),
     .faces = SheetFaces::Right,
     .look = {{{0, 20, 6}, {20, 20, 6}, {40, 20, 6}}, 60},  // walk, run, throw; the jump
     .largeLook = {{{0, 10, 12}, {10, 10, 12}, {20, 10, 12}}, 30},
     .modeLooks = LooksByMode({Shows(0), Shows(1), Shows(0), Shows(1), Shows(2), Shows(2), Shows(2),
                               kShowsNothing}),
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateHallf, .draw = nullptr,
     .shotEffect = nullptr},
    {.kind = KindSallf,
     .what = "caterpillar: inches along in surges, some hop",
     .slots = sallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = false, .bodyWidth = {0.94f, 41}, .bodyHeight = {1.14f, 17},
     .shotBox = {{0.45f, 41}, {0.82f, 17}, {0.92f, 17}},
     .contact = {{0.42f, 41}, {0.42f, 17}, 3, 1, 2}, .modes = ModesUpTo(3),
     .sheet = Small(sallfCells), .largeSheet = Large(sallfLargeCells),
     .faces = SheetFaces::Left,
     .look = {{{0, 20, 6}}, 20}, .largeLook = {{{0, 20, 6}}, 20},  // inching; the hop
     .modeLooks = LooksByMode({Shows(0)}),
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateSallf, .draw = nullptr,
     .shotEffect = nullptr},
    {.kind = KindFallf,
     .what = "strider bird: stalks, waits, then charges",
     .slots = fallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = false, .bodyWidth = Fixed(30), .bodyHeight = Fixed(96),
     .shotBox = {Fixed(30), Fixed(96), Fixed(96)},
     .contact = {Fixed(30), Fixed(96), 4, 1, 0}, .modes = ModesUpTo(1),
     .sheet = Large(fallfCells), .largeSheet = Large(fallfCells),
     .faces = SheetFaces::Right,
     .look = {{{0, 10, 12}, {10, 10, 6}, {20, 10, 12}}, 30},  // walk, charge, wary; the jump
     .largeLook = {{{0, 10, 12}, {10, 10, 6}, {20, 10, 12}}, 30},
     .modeLooks = LooksByMode({ShowsUntil(0, 1, 400), ShowsInCycle(2, 1, 130, 230)}),
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateFallf, .draw = nullptr,
     .shotEffect = nullptr},
    {.kind = KindKallf,
     .what = "bat: darts at the player, waves along or hovers and swoops",
     .slots = kallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Flies,
     .boss = false, .bodyWidth = kFlyerBody, .bodyHeight = kFlyerBody,
     .shotBox = {{0.42f, 24}, {0.42f, 32}, {0.42f, 32}},
     .contact = {{0.42f, 24}, {0.42f, 32}, 3, 1, 2}, .modes = ModesUpTo(3),
     .sheet = Small(kallfCells), .largeSheet = Large(kallfLargeCells),
     .faces = SheetFaces::Left,
     .look = {{{0, 20, 2}, {20, 20, 2}}}, .largeLook = {{{0, 10, 4}, {10, 10, 4}}},  // flight, hover
     .modeLooks = LooksByMode({Shows(0), Shows(1), Shows(0), Shows(0), kShowsNothing}),
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateKallf, .draw = DrawKallf,
     .shotEffect = nullptr},
    {.kind = KindRallf,
     .what = "wraith, drawn see-through: homes in, hovers and fires, or lurks and dives",
     .slots = rallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Flies,
     .boss = false, .bodyWidth = kFlyerBody, .bodyHeight = kFlyerBody,
     .shotBox = {{0.40f, 32}, {0.40f, 50}, {0.40f, 50}},
     .contact = {{0.40f, 32}, {0.40f, 50}, 3, 1, 2},
     .modes = Modes({0, 1, 6, 7, 16, 17, 19, 26, 27, 29, 36, 37, 39}),
     .sheet = Small(rallfCells), .largeSheet = Large(rallfLargeCells),
     .faces = SheetFaces::Left,
     .look = {{{0, 20, 6}, {20, 20, 6}, {40, 20, 3}}},  // lurking, hovering, diving
     .largeLook = {{{0, 10, 12}, {10, 10, 12}, {20, 10, 6}}}, .modeLooks = {},
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateRallf, .draw = DrawRallf,
     .shotEffect = RallfShotEffect},
    {.kind = KindWallf,
     .what = "boar: trots, then sprints and leaps, or lurks and charges",
     .slots = wallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = false, .bodyWidth = {0.9f, 52}, .bodyHeight = {0.9f, 36},
     .shotBox = {{0.45f, 52}, {0.45f, 36}, {0.45f, 36}},
     .contact = {{0.40f, 52}, {0.40f, 36}, 4, 1, 2}, .modes = ModesUpTo(2),
     .sheet = Small(wallfCells), .largeSheet = Large(wallfLargeCells),
     .faces = SheetFaces::Left,
     .look = {{{0, 20, 6}, {20, 20, 3}, {40, 20, 6}}, 60},  // trot, sprint, lurk; the leap
     .largeLook = {{{0, 10, 12}, {10, 10, 6}, {20, 10, 12}}, 30},
     .modeLooks = LooksByMode(
         {ShowsUntil(0, 1, 200), ShowsUntil(0, 1, 200), ShowsInCycle(2, 1, 200, 300), kShowsNothing}),
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateWallf, .draw = nullptr,
     .shotEffect = nullptr},
    {.kind = KindZallf,
     .what = "armoured gunner: walks, runs, or stands and fires its orb cannon",
     .slots = zallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = false, .bodyWidth = {0.9f, 28}, .bodyHeight = {0.85f, 58},
     .shotBox = {{0.45f, 28}, {0.45f, 58}, {0.45f, 58}},
     .contact = {{0.40f, 28}, {0.40f, 58}, 4, 1, 2}, .modes = ModesUpTo(5),
     .sheet = Small(zallfCells), .largeSheet = Large(zallfLargeCells),
     .faces = SheetFaces::Right,
     .look = {{{0, 20, 6}, {20, 20, 12}, {40, 20, 6}}, 60},  // walk, stand and aim, run; the jump
     .largeLook = {{{0, 10, 12}, {10, 10, 24}, {20, 10, 12}}, 30},
     .modeLooks = LooksByMode({Shows(0), Shows(0), ShowsUntil(0, 2, 300), ShowsInCycle(1, 2, 200, 350),
                               Shows(1), Shows(1), kShowsNothing}),
     .hitFlash = HitFlash::Always, .coversOthers = false, .invulnerable = false,
     .update = UpdateZallf, .draw = nullptr,
     .shotEffect = nullptr},
    {.kind = KindWiallf,
     .what = "witch: stands, walks or hops casting volleys, or rides her staff across",
     .slots = wiallfSlots, .slotCount = kPoolSlots, .movement = EnemyMovement::Walks,
     .boss = false, .bodyWidth = {0.9f, 26}, .bodyHeight = {0.85f, 66},
     .shotBox = {Fixed(26), Fixed(66), Fixed(66)},
     .contact = {Fixed(26), Fixed(66), 3, 1, 0},
     .modes = Modes({5, 10, 11, 13, 14, 15, 16, 17, 18, 20, 23, 24, 27, 28, 30, 33, 34, 40, 44}),
     .sheet = {wiallfCells, 3, 51, 8, 8, 128}, .largeSheet = kNoSheet,
     .faces = SheetFaces::Right,
     // rest and strike (on its timer), walk, hurried walk, ride (on its timer); the jump
     .look = {{{0, 10, 12}, {10, 20, 6}, {10, 20, 4}, {30, 10, 8}, {40, 10, 12}}, 50},
     .largeLook = {}, .modeLooks = {},
     .hitFlash = HitFlash::WhenSmall, .coversOthers = false, .invulnerable = false,
     .update = UpdateWiallf, .draw = DrawWiallf,
     .shotEffect = nullptr},
};

// Built at compile time from the rows, so the pools are usable before any run-time initialiser. It
// is not const, because the insert indices change during play.
constinit std::array<EnemyPool, kEnemyKindCount> enemyPools = [] {
  std::array<EnemyPool, kEnemyKindCount> pools{};
  // Row number and pool number are the same index, which RowsAreTheirKinds guarantees. The closing
  // 0 is the insert index, and haritt's starts at 0 here as well.
  for (int kind = 0; kind < kEnemyKindCount; ++kind)
    pools[kind] = {kEnemyKinds[kind].slots, kEnemyKinds[kind].slotCount, 0};
  return pools;
}();

// Later entries are drawn over earlier ones, so the kinds that cover others go last. Within each
// group the table's order stands; at present haritt alone covers others and ends the list.
const std::array<int, kEnemyKindCount> kEnemyDrawOrder = [] {
  std::array<int, kEnemyKindCount> order{};
  int at = 0;
  // Each row matches exactly one of the two passes, so the index ends at kEnemyKindCount and no
  // entry keeps its initial 0 by accident.
  for (bool covering : {false, true})
    for (const EnemyKindRow& row : kEnemyKinds)
      if (row.coversOthers == covering) order[at++] = row.kind;
  return order;
}();

// The bosses after the others, the spike blocks last.
constexpr int kEnemyHitOrder[] = {KindHallf, KindSallf,  KindFallf, KindKallf,  KindRallf, KindWallf,
                                  KindZallf, KindWiallf, KindBoss1, KindBkallf, KindHaritt};
// Taken here, where the array's full type is known, so the length follows the list: 11 entries
// now, every kind but yajiallt.
const int kEnemyHitOrderLength = sizeof kEnemyHitOrder / sizeof kEnemyHitOrder[0];

// Haritt is left out because it is invulnerable, yajiallt because it has no shot box. The checks
// below test who is in the list, not the sequence, so a reordering compiles without complaint.
constexpr int kEnemyExplosionOrder[] = {KindBkallf, KindBoss1, KindFallf,  KindHallf, KindKallf,
                                        KindRallf,  KindSallf, KindWiallf, KindWallf, KindZallf};
// Ten entries, counted from the array so that adding a kind needs no second edit.
const int kEnemyExplosionOrderLength = sizeof kEnemyExplosionOrder / sizeof kEnemyExplosionOrder[0];

// ---- The table checks itself ----
namespace {

// Growth needs no test, because the size multiplies the whole expression: (growth L + 0.5) times 0
// is 0 at either size.
constexpr bool HasSize(const GrowingSize& g) { return g.size != 0.0f; }
// Shots can touch it: its shot box has a size.
constexpr bool CanBeShot(const EnemyKindRow& row) {
  // Width and upper extent must both be set; the lower extent is not consulted. Haritt counts as
  // shootable here although it is never hurt, since shots still clang on it.
  return HasSize(row.shotBox.halfWidth) && HasSize(row.shotBox.above);
}
// Only the box counts, not the damage: a row with a box and zero damage would still need its place
// in the hit order.
constexpr bool TouchesPlayer(const EnemyKindRow& row) {
  return HasSize(row.contact.halfWidth) && HasSize(row.contact.extent);
}

// Code everywhere indexes the table by kind without searching, so a swapped pair of rows would
// give each kind the other's pool and boxes. Rows missing at the end are caught too: they are
// zero-filled, so their kind and their null pointers fail the test.
constexpr bool RowsAreTheirKinds() {
  for (int k = 0; k < kEnemyKindCount; ++k)
    if (kEnemyKinds[k].kind != k || kEnemyKinds[k].what == nullptr || kEnemyKinds[k].slots == nullptr ||
        kEnemyKinds[k].update == nullptr)
      return false;
  return true;
}

// A strip shown lies inside its sheet, and a kind without a drawing of its
// own has a look for mode 0.
constexpr bool StripFits(const CellStrip& strip, const SheetBlock& sheet) {
  // first + count is one past the last cell, so equality is allowed. The warlord's guard strip
  // {31, 1, 1} ends at 32 in a sheet of 32 cells and just fits.
  return strip.count > 0 && strip.frames > 0 && strip.first >= 0 &&
         strip.first + strip.count <= sheet.cells;
}
// The sheet's cell count is that of one variant slot, so a single check covers every colour.
constexpr bool LookFits(const SheetLook& look, const SheetBlock& sheet) {
  // A strip with count 0 is an unused place in the look and is passed over here;
  // LooksFitTheirSheets rejects it if a mode shows it.
  for (const CellStrip& strip : look.strips)
    if (strip.count != 0 && !StripFits(strip, sheet)) return false;
  // This is a cell index, not an end, so it must be strictly below the count: hallf's 60 in 61
  // cells is the last one allowed.
  return look.airborneCell < sheet.cells;
}
// First every row's strips are measured against its sheets; then the rows without a draw function
// are checked mode by mode, since their pictures come from the mode looks alone.
constexpr bool LooksFitTheirSheets() {
  for (const EnemyKindRow& row : kEnemyKinds) {
    // A size without a sheet is not judged, so a boss with only large pictures may leave its small
    // look empty.
    if (row.sheet.handles != nullptr && !LookFits(row.look, row.sheet)) return false;
    if (row.largeSheet.handles != nullptr && !LookFits(row.largeLook, row.largeSheet)) return false;
    // A kind that draws itself may leave its mode looks empty, as boss1 and haritt do, so the
    // tests below would reject it wrongly.
    if (row.draw != nullptr) continue;
    if (row.modeLooks[0].strip < 0) return false;
    for (const ModeLook& m : row.modeLooks) {
      // A negative strip marks an entry that shows nothing. Skipping it also keeps the negative
      // number from being used as an index below.
      if (m.strip < 0) continue;
      // An entry carries two strip numbers, and both must exist, as either may be the one drawn.
      for (int s : {m.strip, m.later}) {
        // Tested before s is used as an index. Otherwise the build would stop on an out-of-range
        // access instead of reaching the assertion's message.
        if (s >= kStripsPerLook) return false;
        // Here an empty strip is an error, because a mode points at it.
        if (row.sheet.handles != nullptr && row.look.strips[s].count == 0) return false;
        // One strip number serves both sizes, so the two looks must list their strips in the same
        // positions: hallf's throw is strip 2 in each, {40, 20, 6} small and {20, 10, 12} large.
        if (row.largeSheet.handles != nullptr && row.largeLook.strips[s].count == 0) return false;
      }
    }
  }
  return true;
}

// The order holds each kind that should be in it exactly once, and no other.
template <int N, typename Belongs>
constexpr bool HoldsOnce(const int (&order)[N], Belongs belongs) {
  // Walking the kinds rather than the list lets one count find a missing kind as well as a
  // repeated one.
  for (int k = 0; k < kEnemyKindCount; ++k) {
    int seen = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (int kind : order) seen += kind == k;
    // A missing kind gives 0 against 1, a repeated one 2 against 1, and one that does not belong 1
    // against 0.
    if (seen != (belongs(kEnemyKinds[k]) ? 1 : 0)) return false;
  }
  return true;
}

// HitEnemiesWithShots and CheckEnemyContact share one order, so either box is enough to need a
// place in it.
constexpr bool InHitOrder(const EnemyKindRow& row) { return CanBeShot(row) || TouchesPlayer(row); }
// The explosion pass visits the usual pool size of each kind.
constexpr bool Explodes(const EnemyKindRow& row) { return CanBeShot(row) && !row.invulnerable; }
// Haritt's different pool size does not matter here, because an invulnerable kind is not in the
// explosion order.
constexpr bool ExplodingPoolsAreUsual() {
  for (int kind : kEnemyExplosionOrder)
    if (kEnemyKinds[kind].slotCount != kPoolSlots) return false;
  return true;
}

// The checks after this one look rows up by kind, so their answers mean something only if this one
// holds.
static_assert(RowsAreTheirKinds(),
              "kEnemyKinds: row k must be kind k's, with its what, pool, update and draw "
              "(a kind of MORVANE_ENEMY_KINDS has no row, or the rows are out of order)");
// A new strip or a smaller cell array that breaks the fit stops the build here rather than showing
// a wrong cell in play.
static_assert(LooksFitTheirSheets(),
              "each kind's strips lie inside its sheets, and a kind drawn by its mode looks "
              "has a strip at both sizes for each mode it shows");
// A kind left out would still move and be drawn, but shots would pass through it and its body
// would not hurt the player.
static_assert(HoldsOnce(kEnemyHitOrder, InHitOrder),
              "kEnemyHitOrder must hold every kind with a shot box or a contact box once, and no other");
// HurtEnemy only marks an enemy as dying and clears its clock; a kind missing from this order
// would have no explosion pass to carry its death on.
static_assert(HoldsOnce(kEnemyExplosionOrder, Explodes),
              "kEnemyExplosionOrder must hold every kind a shot can hurt once, and no other");
// A larger pool would hold dying enemies in slots that the explosion pass does not visit.
static_assert(ExplodingPoolsAreUsual(), "the kinds that explode have kPoolSlots slots");

}  // namespace

// Loaded in this order, each area's blocks; a block not listed for an area
// stays empty there.
const AreaSheets kAreaSheets[] = {
    {0, KindBoss1, true, {"1bossall", nullptr, nullptr}},
    {0, KindFallf, false, {"fallf2", nullptr, nullptr}},  // a variant-0 fallf shows fallf2 here
    {0, KindHallf, false, {"hallf1", nullptr, nullptr}},
    {0, KindHallf, true, {"hballf1", "hballf2", nullptr}},
    {0, KindKallf, false, {"kallf1", nullptr, nullptr}},
    {0, KindRallf, false, {"rallf1", nullptr, nullptr}},
    {0, KindSallf, false, {"sallf1", nullptr, nullptr}},
    {0, KindSallf, true, {"bsallf1", nullptr, nullptr}},
    {0, KindWiallf, false, {"wiallf1", nullptr, nullptr}},

    {1, KindHallf, false, {"hallf1", "hallf2", nullptr}},
    {1, KindHallf, true, {"hballf1", "hballf2", nullptr}},
    {1, KindSallf, false, {"sallf1", "sallf2", nullptr}},
    {1, KindSallf, true, {"bsallf1", "bsallf2", nullptr}},
    {1, KindKallf, false, {"kallf1", "kallf2", nullptr}},
    {1, KindKallf, true, {"bkallf1", "bkallf2", nullptr}},  // the room-45 boss uses slot 1
    {1, KindRallf, false, {"rallf1", "rallf2", nullptr}},
    {1, KindRallf, true, {"brallf1", nullptr, nullptr}},
    {1, KindWiallf, false, {"wiallf1", "wiallf2", nullptr}},
    {1, KindZallf, false, {"zallf1", nullptr, nullptr}},
    {1, KindZallf, true, {nullptr, "bzallf2", nullptr}},
    {1, KindWallf, false, {"wallf1", nullptr, nullptr}},

    {5, KindHallf, false, {"hallf1", "hallf2", "hallf3"}},
    {5, KindHallf, true, {"hballf1", "hballf2", "hballf3"}},
    {5, KindRallf, false, {"rallf1", "rallf2", "rallf3"}},
    {5, KindRallf, true, {"brallf1", "brallf2", "brallf3"}},
    {5, KindWiallf, false, {"wiallf1", "wiallf2", "wiallf3"}},
};
// 26 entries now: nine for area 0, twelve for area 1 and five for area 5.
const int kAreaSheetsLength = sizeof kAreaSheets / sizeof kAreaSheets[0];

// The kind indexes the table directly and must lie in 0 to kEnemyKindCount - 1; large is meant to
// be 0 or 1, as any higher number would go on growing the body.
float BodyWidth(int kind, int large) {
  const GrowingSize& w = kEnemyKinds[kind].bodyWidth;
  // This is a full width, hence + 1 where the hit boxes add 0.5 for a half. A large hallf is (0.84
  // + 1) x 16 = 29.44 wide, and its shot box reaches (0.42 + 0.5) x 16 = 14.72 to each side,
  // exactly half.
  return (w.growth * large + 1.0f) * w.size;
}

float BodyHeight(int kind, int large) {
  const GrowingSize& h = kEnemyKinds[kind].bodyHeight;
  // For sallf this gives 17 when small and (1.14 + 1) x 17 = 36.38 when large.
  return (h.growth * large + 1.0f) * h.size;
}
