// The bodies of a room: what a room load clears away and puts in. The room
// loader of the world calls these through the hooks InstallRoomContent sets.
#pragma once

struct Placement;

// Hands ClearRoomBodies and PlaceRoomBody to the room loader; once at
// start-up, before the first room is loaded.
void InstallRoomContent();
// Every shot, enemy and pickup gone; the player's attack ended, the player in
// the air at the entry values, not dying.
void ClearRoomBodies();
// One placement of the room's list: an enemy, or a pickup unless skipped.
void PlaceRoomBody(const Placement& placement);
// True for a placed unique item (weapon item, life-up, wing) whose progress
// flag is already set: re-entering its room does not offer it again.
bool IsPlacementSkipped(const Placement& placement);
