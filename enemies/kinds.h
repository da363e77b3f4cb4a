// The enemy kinds: one row each in kEnemyKinds (kinds.cpp) holding what the
// game and its tools know of a kind: its pool, how it moves, its boxes, the
// damage it does on touch, its modes, its sheets and its functions. The
// per-frame passes (update, drawing, hits, deaths) walk the table.
//
// A new kind: its name in MORVANE_ENEMY_KINDS here, its functions declared
// below, its row, its place in the hit and explosion orders and its area
// sheets in kinds.cpp, its behaviour in a file of its own. The build stops
// (kinds.cpp's static_asserts) while a row or an order misses a kind or holds
// one twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/platform.h"
#include "player/weapons.h"

struct EnemyRecord;

// Pool order, which is also the order of the update and of the state dump.
// A kind's name is its enumerator's in lower case (KindBoss1 is "boss1"):
// the stem of its sprite files, its name in the room files and in the state
// dump. The list is kept here, not in the rows, because the room compiler
// reads the names before the game is built.
#define MORVANE_ENEMY_KINDS(X) \
  X(Yajiallt) X(Haritt) X(Bkallf) X(Boss1) X(Hallf) X(Sallf) \
  X(Fallf) X(Kallf) X(Rallf) X(Wallf) X(Zallf) X(Wiallf)

#define MORVANE_KIND_ENUMERATOR(Name) Kind##Name,
enum EnemyKind { MORVANE_ENEMY_KINDS(MORVANE_KIND_ENUMERATOR) kEnemyKindCount };
#undef MORVANE_KIND_ENUMERATOR

// The names, each ended by a zero, lowered from the enumerators.
#define MORVANE_KIND_TEXT(Name) #Name "\0"
inline constexpr char kEnemyKindEnumeratorText[] = MORVANE_ENEMY_KINDS(MORVANE_KIND_TEXT);
#undef MORVANE_KIND_TEXT
inline constexpr std::array<char, sizeof kEnemyKindEnumeratorText> kEnemyKindNameText = [] {
  std::array<char, sizeof kEnemyKindEnumeratorText> text{};
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = kEnemyKindEnumeratorText[i];
    text[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return text;
}();
inline constexpr std::array<const char*, kEnemyKindCount> kEnemyKindNames = [] {
  std::array<const char*, kEnemyKindCount> names{};
  size_t at = 0;
  for (const char*& name : names) {
    name = &kEnemyKindNameText[at];
    while (kEnemyKindNameText[at] != '\0') ++at;
    ++at;
  }
  return names;
}();

// ---- Pool sizes ----
constexpr int kPoolSlots = 20;    // every kind but the spike blocks
constexpr int kHarittSlots = 64;  // the spike blocks come in crowds

// How a kind gets about.
enum class EnemyMovement : uint8_t {
  Stays,   // never moves (the arrow sign)
  Walks,   // walks and falls through the terrain, turning round at walls
  Slides,  // slides through the terrain, resting and turning at any contact
  Flies,   // flies through walls and floors alike
};

// A length that grows with the large byte L: (growth * L + base) * size,
// where base is 1 for a terrain body and 0.5 for the half extents of a box.
struct GrowingSize {
  float growth;
  float size;
};

// The box player shots must touch: half width either side of x, extents above
// and below y, each (growth L + 0.5) times its size.
struct ShotBox {
  GrowingSize halfWidth, above, below;
};

// The box that hurts the player on touch, and the damage it does:
// base + perVariant * variant + perLarge * large.
struct ContactBox {
  GrowingSize halfWidth, extent;  // extent above and below y
  int base, perVariant, perLarge;
};

// A block of sheet cells: `slots` variant slots of `cells` cells each, slot v
// at v * cells, cut from files of across x down cells of cellSize pixels.
// firstSlot is the slot a kind's variant 0 reads (a kind that borrows another
// kind's block). A block with common set is loaded once at start-up, not by
// the area sets.
struct SheetBlock {
  ImageHandle* handles = nullptr;  // null: the kind has no picture at this size
  int slots = 0;
  int cells = 0;
  int across = 0, down = 0;
  int cellSize = 0;
  int firstSlot = 0;
  bool common = false;
};

// What a player shot does to an enemy it touches.
enum class ShotEffect : uint8_t {
  Hurts,          // takes hit points, flashes, dies at 0
  Clangs,         // the clang sound, no damage; the shot still bursts or explodes
  PassesThrough,  // as if the enemy were not there
};

// The hit flash after a hit: an additive copy of the cell for 12 drawings.
enum class HitFlash : uint8_t { Never, Always, WhenSmall };

// ---- How a kind is drawn ----
// A run of sheet cells: `count` cells from `first`, each shown `frames` frames
// of its clock (the frame counter, or the enemy's own timer where the kind's
// drawing says so).
struct CellStrip {
  int first, count, frames;
};
constexpr int kStripsPerLook = 5;
// A kind's pictures at one size: its strips, and the cell shown while it is
// in the air (-1: none; the flyers keep other things in `airborne`).
struct SheetLook {
  CellStrip strips[kStripsPerLook];
  int airborneCell = -1;
};
// The way a kind's cells face; an enemy facing the other way is mirrored.
enum class SheetFaces : uint8_t { Right, Left };
// The strip a mode shows: `strip` while the behaviour clock (modulo `cycle`
// when that is not 0) is below `until`, then `later`. strip -1: the mode
// shows nothing.
struct ModeLook {
  int strip = -1, later = -1, until = 0, cycle = 0;
};
constexpr int kModeLooks = 8;  // modes 0-7 have a look each; the later modes show mode 7's
using ModeLooks = std::array<ModeLook, kModeLooks>;
constexpr ModeLook kShowsNothing{};
constexpr ModeLook Shows(int strip) { return {strip, strip, 0, 0}; }
constexpr ModeLook ShowsUntil(int strip, int later, int until) { return {strip, later, until, 0}; }
constexpr ModeLook ShowsInCycle(int strip, int later, int until, int cycle) {
  return {strip, later, until, cycle};
}
// The looks of modes 0, 1, ... in turn; every mode after the last listed
// shows the last one.
constexpr ModeLooks LooksByMode(std::initializer_list<ModeLook> looks) {
  ModeLooks byMode{};
  int m = 0;
  for (const ModeLook& look : looks) byMode[m++] = look;
  for (; m < kModeLooks; ++m) byMode[m] = byMode[m - 1];
  return byMode;
}

// Bit m set: mode m has a behaviour.
constexpr uint64_t Modes(std::initializer_list<int> modes) {
  uint64_t bits = 0;
  for (int m : modes) bits |= uint64_t{1} << m;
  return bits;
}
constexpr uint64_t ModesUpTo(int last) {
  uint64_t bits = 0;
  for (int m = 0; m <= last; ++m) bits |= uint64_t{1} << m;
  return bits;
}

struct EnemyKindRow {
  EnemyKind kind;           // the row's own kind: row k is kind k's
  const char* what;         // the kind in plain words
  EnemyRecord* slots;       // its pool
  int slotCount;
  EnemyMovement movement;
  bool boss;                // a boss's death sound; explodes only when large
  GrowingSize bodyWidth, bodyHeight;  // the terrain body, (growth L + 1) times size
  ShotBox shotBox;
  ContactBox contact;       // zero size: never touches the player
  uint64_t modes;           // the modes a room may place it in
  SheetBlock sheet, largeSheet;
  SheetFaces faces;
  SheetLook look, largeLook;
  // The strip of each mode for the kinds drawn by their modes alone (draw
  // null); the others' drawing picks strips by its own rules.
  ModeLooks modeLooks;
  HitFlash hitFlash;
  bool coversOthers;        // drawn after every other kind (the spike blocks)
  bool invulnerable;        // shots always clang on it
  void (*update)(EnemyRecord& e, int slot);  // one active frame
  void (*draw)(const EnemyRecord& e);        // one drawing; null: by its mode looks
  // What a shot of the weapon in hand does; null: every shot hurts (unless
  // invulnerable).
  ShotEffect (*shotEffect)(const EnemyRecord& e, const WeaponClassRow& weapon);
};

extern const EnemyKindRow kEnemyKinds[kEnemyKindCount];

// ---- The orders of the passes over several kinds ----
// Back to front: pool order, then the kinds that cover the others.
extern const std::array<int, kEnemyKindCount> kEnemyDrawOrder;
// Shots and the player's body test the kinds in this order: every kind with a
// shot box or a contact box, once.
extern const int kEnemyHitOrder[];
extern const int kEnemyHitOrderLength;
// Death explosions, large ones first (a boss only large): also the order of
// the drop rolls. Every kind a shot can hurt, once.
extern const int kEnemyExplosionOrder[];
extern const int kEnemyExplosionOrderLength;

// One block of an area's enemy sheets: the kind and size whose block it
// fills, and the file stem of each variant slot, or null.
struct AreaSheets {
  int area;
  int kind;
  bool large;
  const char* stems[3];
};
extern const AreaSheets kAreaSheets[];
extern const int kAreaSheetsLength;

// ---- Reading a row ----
inline const EnemyKindRow& KindRow(int kind) { return kEnemyKinds[kind]; }
inline bool ModeAllowed(int kind, int mode) {
  return kind >= 0 && kind < kEnemyKindCount && mode >= 0 && mode < 64 &&
         (kEnemyKinds[kind].modes >> mode & 1) != 0;
}
// The block an enemy of this kind and size draws from.
inline const SheetBlock& SheetOf(int kind, int large) {
  return large != 0 ? kEnemyKinds[kind].largeSheet : kEnemyKinds[kind].sheet;
}
inline const SheetLook& LookOf(int kind, int large) {
  return large != 0 ? kEnemyKinds[kind].largeLook : kEnemyKinds[kind].look;
}
float BodyWidth(int kind, int large);
float BodyHeight(int kind, int large);

// ---- Each kind's functions (in common_kinds.cpp, rallf.cpp, wiallf.cpp,
// bosses.cpp and draw_enemies.cpp; the kinds drawn by their mode looks have
// no drawing of their own) ----
void UpdateYajiallt(EnemyRecord& e, int slot);
void UpdateHaritt(EnemyRecord& e, int slot);
void UpdateHallf(EnemyRecord& e, int slot);
void UpdateSallf(EnemyRecord& e, int slot);
void UpdateFallf(EnemyRecord& e, int slot);
void UpdateKallf(EnemyRecord& e, int slot);
void UpdateWallf(EnemyRecord& e, int slot);
void UpdateZallf(EnemyRecord& e, int slot);
void UpdateWiallf(EnemyRecord& e, int slot);
void UpdateRallf(EnemyRecord& e, int slot);
void UpdateBoss1(EnemyRecord& e, int slot);
void UpdateBkallf(EnemyRecord& e, int slot);

void DrawYajiallt(const EnemyRecord& e);
void DrawHaritt(const EnemyRecord& e);
void DrawKallf(const EnemyRecord& e);
void DrawWiallf(const EnemyRecord& e);
void DrawRallf(const EnemyRecord& e);
void DrawBoss1(const EnemyRecord& e);
void DrawBkallf(const EnemyRecord& e);

ShotEffect RallfShotEffect(const EnemyRecord& e, const WeaponClassRow& weapon);  // hurtsWraiths only
ShotEffect Boss1ShotEffect(const EnemyRecord& e, const WeaponClassRow& weapon);  // clangs on guard
