// The bodies of a room: what a room load clears away and puts in. The room
// loader of the world calls these through the hooks InstallRoomContent sets.
#pragma once

struct Placement;

// Hands ClearRoomBodies and PlaceRoomBodies to the room loader and
// LoadEnemySheets to the area sets; once at start-up, before the first area
// and room are loaded.
void InstallRoomContent();
// Every shot, enemy and pickup gone; the player's attack ended, the player in
// the air at the entry values, not dying.
void ClearRoomBodies();
// The room's placement list in order: enemies, and pickups unless skipped.
void PlaceRoomBodies(int room);
// True for a placed unique item (weapon item, life-up, wing) whose progress
// flag is already set: re-entering its room does not offer it again.
bool IsPlacementSkipped(const Placement& placement);
// Releases every enemy sheet and loads those of an area (sheets.cpp).
void LoadEnemySheets(int area);
// Marks every enemy sheet empty without releasing anything (InstallRoomContent).
void ForgetEnemySheets();
