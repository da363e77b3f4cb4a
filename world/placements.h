// The ordered placement lists of the rooms: every enemy and pickup a room's
// loader puts down, in the order it puts them. The table is generated at
// build time from the room text files of the level content.
#pragma once

#include <cstdint>

enum PlacementType : uint8_t { PlaceEnemy = 0, PlacePickup = 1 };

struct Placement {
  uint8_t type;       // PlacementType
  uint8_t kind;       // EnemyKind or PickupKind
  uint8_t variant;    // enemy: colour sheet 0-2
  uint8_t large;      // enemy: 1 = large sheet
  uint8_t mode;       // enemy: behaviour mode
  uint8_t dropTable;  // enemy: drop table rolled at death
  uint8_t grade;      // pickup: coin class or weapon slot
  uint8_t tag;        // pickup: heart size, or progressFlags index of a unique item
  int32_t hp;         // enemy: hit points
  float x;            // world pixels
  float y;
};

// Room r's placements are kPlacements[kRoomPlacementStart[r]] up to
// kRoomPlacementStart[r + 1]; rooms 1..51, a room without a list has none.
extern const Placement kPlacements[];
extern const int kRoomPlacementStart[53];
