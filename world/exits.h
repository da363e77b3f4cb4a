// Room exits and transitions.
#pragma once

// Returns true when an exit fired and a room was loaded (the frame restarts).
bool CheckRoomExits();
